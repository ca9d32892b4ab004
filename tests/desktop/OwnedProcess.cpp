#include "OwnedProcess.h"

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

OwnedProcess::OwnedProcess()
{
    setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
}

OwnedProcess::~OwnedProcess()
{
    // While the leader runs, its group id cannot belong to anybody else.
    if (state() != NotRunning) {
        ::kill(-static_cast<pid_t>(processId()), SIGKILL);
        waitForFinished(2000);
    }
}

void OwnedProcess::sendSignal(int signal)
{
    if (state() != NotRunning)
        ::kill(static_cast<pid_t>(processId()), signal);
}
