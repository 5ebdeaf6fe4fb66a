// The system's font configuration, loaded on a worker thread beside the application object. The
// first font the program uses would otherwise wait for it on the main thread; only fontconfig's
// own initialisation runs there, which fontconfig makes safe on any thread.
#pragma once

#include <future>

class FontconfigAhead {
public:
    FontconfigAhead();
    ~FontconfigAhead();
    FontconfigAhead(const FontconfigAhead&) = delete;
    FontconfigAhead& operator=(const FontconfigAhead&) = delete;

    // Waits until the configuration is loaded; call before the first font is used.
    void wait();

private:
    std::future<void> m_loading;
};
