#pragma once
// Follows the first top-level window that maps after the watch starts, from its creation until
// its content has settled, and tells when that content was first on screen complete. Frames a
// window manager puts around it are the manager's windows, not the program's, and are passed
// over.
//
// Complete means: the window's pixels, read back from the server, equal the pixels it shows
// once nothing has drawn into it for a quiet period. The moment of a reading is that of the
// last damage the server reported before serving it (sequence numbers order the two), so a
// reading that happens to come late does not make the frame look early or late.

#include "WindowReader.h"
#include "XSession.h"

#include <xcb/damage.h>

#include <map>
#include <optional>
#include <vector>

class TopLevelWatch {
public:
    explicit TopLevelWatch(XSession& session);
    ~TopLevelWatch();
    TopLevelWatch(const TopLevelWatch&) = delete;
    TopLevelWatch& operator=(const TopLevelWatch&) = delete;

    // When the settled content was first on screen complete.
    Clock::time_point waitForSettledContent(Clock::duration quiet, Clock::time_point deadline);
    xcb_window_t window() const { return m_window; }
    // Damage on the watched window; other events are dropped.
    bool isOwnDamage(const ReceivedEvent& received) const;

private:
    struct Drawn {
        std::uint32_t sequence;
        Clock::time_point at;
    };
    struct Reading {
        std::size_t fingerprint;
        Clock::time_point showsDrawingOf;
    };

    void handle(const ReceivedEvent& received);
    void drainQueued();
    void readContent();
    bool drawnSinceLastReading() const;

    XSession& m_session;
    WindowReader m_reader;
    std::optional<std::uint32_t> m_windowManagerBase;
    std::map<xcb_window_t, xcb_damage_damage_t> m_candidates;  // created, not yet mapped
    xcb_window_t m_window = 0;
    xcb_damage_damage_t m_damage = 0;
    std::uint16_t m_width = 0;
    std::uint16_t m_height = 0;
    std::vector<Drawn> m_drawn;
    std::vector<Reading> m_readings;
    std::uint32_t m_lastReadingSequence = 0;
};
