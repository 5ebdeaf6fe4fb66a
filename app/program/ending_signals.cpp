/*
 * Routes the ending signals through a nonblocking socket pair: the handler writes one byte into
 * one end, and a notifier on the other end wakes the event loop, which drains it and emits ending.
 * The constructor keeps the previous actions, and the destructor puts them back before closing the
 * sockets.
 */
#include "program/ending_signals.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> kEndingSignals = {SIGTERM, SIGHUP, SIGINT};
constexpr std::size_t kDrainBytes = 64;

// Where the handler writes; only the handler and the constructor and destructor touch it.
volatile sig_atomic_t handlerWriteEnd = -1;

extern "C" void onEndingSignal(int /*signal*/) {
    // Saving and restoring errno leaves the interrupted code's error untouched; the write's result
    // is ignored, since a full buffer already holds a waiting wake-up.
    const int saved = errno;
    const char byte = 1;
    const ssize_t written = ::write(handlerWriteEnd, &byte, 1);
    static_cast<void>(written);
    errno = saved;
}

}  // namespace

EndingSignals::EndingSignals(QObject* parent) : QObject(parent) {
    static_assert(kEndingSignals.size() == kSignalCount);
    // If the pair cannot be made, no handler is installed and m_handling stays false, so the
    // signals keep their previous actions.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, m_pair.data()) != 0) {
        return;
    }
    handlerWriteEnd = m_pair[0];
    m_notifier = std::make_unique<QSocketNotifier>(m_pair[1], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &EndingSignals::received);
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        sigaction(kEndingSignals[i], &action, &m_previous[i]);
    }
    m_handling = true;
}

EndingSignals::~EndingSignals() {
    if (m_handling) {
        for (std::size_t i = 0; i < kSignalCount; ++i) {
            sigaction(kEndingSignals[i], &m_previous[i], nullptr);
        }
        handlerWriteEnd = -1;
    }
    m_notifier.reset();
    for (const int fd : m_pair) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void EndingSignals::received() {
    std::array<char, kDrainBytes> bytes{};
    // Reads until the nonblocking socket is empty, so several signals in a row give one ending.
    while (::read(m_pair[1], bytes.data(), bytes.size()) > 0) {
    }
    emit ending();
}
