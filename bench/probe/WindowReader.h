#pragma once
// Reads a window's pixels from the server through shared memory and fingerprints them.

#include "XSession.h"

#include <cstddef>
#include <cstdint>

struct Snapshot {
    std::size_t fingerprint;
};

class WindowReader {
public:
    WindowReader(XSession& session, std::size_t maxBytes);
    ~WindowReader();
    WindowReader(const WindowReader&) = delete;
    WindowReader& operator=(const WindowReader&) = delete;

    Snapshot read(xcb_window_t window, std::uint16_t width, std::uint16_t height);

private:
    XSession& m_session;
    std::size_t m_maxBytes;
    std::uint32_t m_segment = 0;
    void* m_memory = nullptr;
};
