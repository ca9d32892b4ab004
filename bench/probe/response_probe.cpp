// Starts the program, waits for its settled window, then clicks "Auswerten M1" again and again
// through XTEST and prints, one line per click, the milliseconds from the button's release to
// the first damage the server reports inside the result field ("timeout" when none came).
//
// The field is repainted only when its text changes, so each measured click is prepared by
// selecting "False" and then "True" in the first group: the change of selection empties the
// field, and the click then writes "Ganzer Kurs doof." into it again.
//
//   response_probe DISPLAY CLICKS PROGRAM [ARGS...]

#include "FakePointer.h"
#include "ProbeMain.h"
#include "SettledProgram.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

struct Point {
    int x, y;
};
struct Area {
    int x, y, width, height;

    bool overlaps(const xcb_rectangle_t& r) const
    {
        return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
    }
};

// Client coordinates of the main window's design.
constexpr Point kTrueItem{64 + 40, 518 + 37};
constexpr Point kFalseItem{64 + 120, 518 + 37};
constexpr Point kEvaluateButton{264 + 60, 518 + 14};
constexpr Area kResultField{264, 558, 120, 23};

constexpr int kWarmUpClicks = 20;
constexpr auto kQuiet = 5ms; // no drawing for this long: the program has caught up
constexpr auto kRepaintLimit = 1s; // a click with no repaint by then counts as lost

class Clicker {
public:
    Clicker(XSession& x, TopLevelWatch& watch, FakePointer& pointer, Point origin)
        : m_x(x), m_watch(watch), m_pointer(pointer), m_origin(origin)
    {
    }

    // Selects a radio item and waits until the program has drawn the change.
    void clickItem(Point client)
    {
        moveTo(client);
        m_pointer.press();
        waitQuiet();
        m_pointer.release();
        waitForDamage(nullptr);
        waitQuiet();
    }

    // Milliseconds from the release to the result field's repaint, or a negative value.
    double timedClick(Point client, const Area& field)
    {
        moveTo(client);
        m_pointer.press();
        waitQuiet();
        m_pointer.release();
        const Clock::time_point released = Clock::now();
        const auto repainted = waitForDamage(&field);
        waitQuiet();
        return repainted ? std::chrono::duration<double, std::milli>(*repainted - released).count() : -1.0;
    }

private:
    void moveTo(Point client)
    {
        m_pointer.moveTo(static_cast<std::int16_t>(m_origin.x + client.x),
                         static_cast<std::int16_t>(m_origin.y + client.y));
        waitQuiet();
    }

    std::optional<Clock::time_point> waitForDamage(const Area* within)
    {
        const Clock::time_point deadline = Clock::now() + kRepaintLimit;
        while (auto received = m_x.waitEvent(deadline)) {
            if (!m_watch.isOwnDamage(*received))
                continue;
            const auto* damage = reinterpret_cast<const xcb_damage_notify_event_t*>(received->event.get());
            if (!within || within->overlaps(damage->area))
                return received->at;
        }
        return std::nullopt;
    }

    void waitQuiet()
    {
        Clock::time_point deadline = Clock::now() + kQuiet;
        while (auto received = m_x.waitEvent(deadline))
            if (m_watch.isOwnDamage(*received))
                deadline = received->at + kQuiet;
    }

    XSession& m_x;
    TopLevelWatch& m_watch;
    FakePointer& m_pointer;
    Point m_origin;
};

Point originOnRoot(XSession& x, xcb_window_t window)
{
    xcb_connection_t* connection = x.connection();
    auto* reply = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, x.root(), 0, 0), nullptr);
    if (!reply)
        throw std::runtime_error("cannot place the window on the screen");
    const Point origin{reply->dst_x, reply->dst_y};
    std::free(reply);
    return origin;
}

} // namespace

int main(int argc, char* argv[])
{
    return probeMain(argc, argv, "CLICKS", [](const char* display, int clicks, char** command) {
        SettledProgram program(display, command, 500ms, 30s);
        FakePointer pointer(program.session);
        Clicker clicker(program.session, program.watch, pointer, originOnRoot(program.session, program.watch.window()));
        for (int i = 0; i < kWarmUpClicks + clicks; ++i) {
            clicker.clickItem(kFalseItem);
            clicker.clickItem(kTrueItem);
            const double ms = clicker.timedClick(kEvaluateButton, kResultField);
            if (i < kWarmUpClicks)
                continue;
            if (ms < 0)
                std::printf("timeout\n");
            else
                std::printf("%.4f\n", ms);
        }
    });
}
