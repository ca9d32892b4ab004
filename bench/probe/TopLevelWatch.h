#pragma once
// Follows the first top-level window that maps after the watch starts, from its creation until
// its content has settled, and tells when that content was first on screen complete. Frames a
// window manager puts around it are the manager's windows, not the program's, and are passed
// over.
//
// The window is read back from the server only once nothing has drawn into it for a quiet
// period: a reading while the program still draws would hold up the server it waits on. Its
// frame was complete with the last drawing before that period; whether it is the frame expected
// of the program, the caller compares by the reading's fingerprint.

#include "WindowReader.h"
#include "XSession.h"

#include <xcb/damage.h>

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

class TopLevelWatch {
public:
    explicit TopLevelWatch(XSession& session);
    ~TopLevelWatch();
    TopLevelWatch(const TopLevelWatch&) = delete;
    TopLevelWatch& operator=(const TopLevelWatch&) = delete;

    struct Settled {
        Clock::time_point complete; // the last drawing before the quiet period
        std::size_t fingerprint; // of the pixels then
    };
    Settled waitForSettledContent(Clock::duration quiet, Clock::time_point deadline);
    xcb_window_t window() const { return m_window; }
    // Damage on the watched window; other events are dropped.
    bool isOwnDamage(const ReceivedEvent& received) const;

private:
    void handle(const ReceivedEvent& received);
    void drainQueued();

    XSession& m_session;
    WindowReader m_reader;
    std::optional<std::uint32_t> m_windowManagerBase;
    std::map<xcb_window_t, xcb_damage_damage_t> m_candidates; // created, not yet mapped
    xcb_window_t m_window = 0;
    xcb_damage_damage_t m_damage = 0;
    std::uint16_t m_width = 0;
    std::uint16_t m_height = 0;
    std::vector<Clock::time_point> m_drawn;
};
