// Starts one program on the display, waits for its first top-level window to show its settled
// content, and prints one line: wall time from start to the complete frame, CPU time, peak
// resident memory, and the fingerprint of that frame's pixels (to compare with the frame
// expected of the program).
//
//   startup_probe DISPLAY QUIET_MS PROGRAM [ARGS...]

#include "ProbeMain.h"
#include "SettledProgram.h"

#include <chrono>
#include <cstdio>

namespace {
constexpr auto kDeadline = std::chrono::seconds(30);

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}
} // namespace

int main(int argc, char* argv[])
{
    return probeMain(argc, argv, "QUIET_MS", [](const char* display, int quietMs, char** command) {
        SettledProgram program(display, command, std::chrono::milliseconds(quietMs), kDeadline);
        const ResourceUse use = program.process.killAndReap();
        const Clock::time_point start = program.process.startedAt();
        std::printf("%.3f %.3f %ld %zx\n", msBetween(start, program.settled.complete), use.cpuMs, use.peakRssKiB,
                    program.settled.fingerprint);
    });
}
