#pragma once
// A program started by the probe, ended by it, and accounted for by the kernel.

#include "XSession.h"

#include <sys/types.h>

struct ResourceUse {
    double cpuMs; // user + system
    long peakRssKiB; // ru_maxrss
};

class ChildProcess {
public:
    // argv ends with a null pointer; the child inherits the probe's environment and streams.
    explicit ChildProcess(char* const argv[]);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    Clock::time_point startedAt() const { return m_startedAt; }
    // SIGKILL, so that no shutdown work enters the account of the start-up.
    ResourceUse killAndReap();

private:
    pid_t m_pid = -1;
    Clock::time_point m_startedAt;
};
