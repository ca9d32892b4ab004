#pragma once
// A program started on the display and followed until its first window's content has settled.

#include "ChildProcess.h"
#include "TopLevelWatch.h"
#include "XSession.h"

struct SettledProgram {
    SettledProgram(const char* display, char** command, Clock::duration quiet, Clock::duration limit)
        : session(display),
          watch(session),
          process(command),
          settled(watch.waitForSettledContent(quiet, Clock::now() + limit))
    {
    }

    XSession session;
    TopLevelWatch watch;
    ChildProcess process;
    TopLevelWatch::Settled settled;
};
