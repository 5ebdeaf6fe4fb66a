// SIGTERM, SIGHUP and SIGINT (a shutdown, a closed terminal, Ctrl+C) end the program as closing
// its last window does: the event loop stops and the notebook is written on the way out. The
// handler only writes a byte into a socket pair; the event loop reads it and says so.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <memory>

class EndingSignals : public QObject {
    Q_OBJECT

public:
    // Handles the signals from now on, until destroyed.
    explicit EndingSignals(QObject* parent = nullptr);
    ~EndingSignals() override;
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

signals:
    // One of the signals came: the program should end.
    void ending();

private:
    static constexpr std::size_t kSignalCount = 3;

    void received();

    // The handler writes into the first, the event loop reads the second.
    std::array<int, 2> m_pair{-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::array<struct sigaction, kSignalCount> m_previous{};
    bool m_handling = false;
};
