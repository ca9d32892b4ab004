#pragma once
// How long a test waits for something that should happen before it calls it a failure. The base
// deadlines are meant for a small machine under load (two cores, both busy); one factor stretches
// them all: MORVANE_TEST_TIME_SCALE from the environment (a crowded CI runner, valgrind), times
// three in a sanitizer build. A test never waits a fixed time: it waits for a condition, and the
// deadline only bounds how long a failure takes to show.

#include <QTest>
#include <QtGlobal>

#include <optional>
#include <utility>

namespace deadline {

// A server, a window manager, a bus or the program coming up, up to its window being shown.
inline constexpr int kStartMs = 30000;
// The program or the desktop reacting to one input, request or signal, ending included.
inline constexpr int kReactionMs = 10000;

inline double scale()
{
#if defined(__SANITIZE_ADDRESS__)
    constexpr double kBuild = 3.0;
#else
    constexpr double kBuild = 1.0;
#endif
    static const double factor = [] {
        bool ok = false;
        const double chosen = qEnvironmentVariable("MORVANE_TEST_TIME_SCALE").toDouble(&ok);
        return ok && chosen >= 1.0 ? chosen : 1.0;
    }();
    return factor * kBuild;
}

inline int scaled(int baseMs)
{
    return qRound(baseMs * scale());
}

// True once the condition holds; false when it still does not after the scaled deadline.
template <typename Condition>
bool waitFor(Condition&& condition, int baseMs = kReactionMs)
{
    return QTest::qWaitFor(std::forward<Condition>(condition), scaled(baseMs));
}

// What `read` gives once it has given the same four times in a row, a twentieth of a second apart;
// nothing when it is still changing after the scaled deadline. A read of nothing (not there yet)
// starts the count again.
template <typename Read>
auto waitUntilSteady(Read&& read, int baseMs = kStartMs) -> decltype(read())
{
    decltype(read()) last;
    int unchanged = 0;
    const bool steady = waitFor(
        [&] {
            const auto now = read();
            unchanged = now && now == last ? unchanged + 1 : 0;
            last = now;
            QTest::qWait(50);
            return unchanged >= 4;
        },
        baseMs);
    return steady ? last : decltype(read()){};
}

} // namespace deadline
