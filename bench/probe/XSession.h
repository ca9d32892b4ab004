#pragma once
// One connection to the X server with the extensions the probes rely on: DAMAGE to see what a
// client draws, MIT-SHM to read a window's content without copying it through the socket,
// XTEST to send input that takes the same path as a real mouse.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

using Clock = std::chrono::steady_clock;

struct FreeEvent {
    void operator()(xcb_generic_event_t* event) const { std::free(event); }
};

struct ReceivedEvent {
    std::unique_ptr<xcb_generic_event_t, FreeEvent> event;
    Clock::time_point at; // when it left the socket, the only clock the probes trust

    std::uint8_t type() const { return event->response_type & 0x7f; }
    // The last of our own requests the server had processed when it sent the event.
    std::uint32_t sequence() const { return event->full_sequence; }
};

class XSession {
public:
    explicit XSession(const char* display);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    xcb_connection_t* connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    bool isDamageNotify(const ReceivedEvent& received) const;

    // An event already read, or one waiting on the socket; none once the deadline has passed.
    std::optional<ReceivedEvent> waitEvent(Clock::time_point deadline);
    std::optional<ReceivedEvent> pollEvent();

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    std::uint8_t m_damageEventBase = 0;
};
