#pragma once
// Shutdown signals as the end of a session sends them: more than one, close together, to the
// process (the kernel picks a thread that takes it) or to its main thread. The process is left
// unreaped (WNOWAIT) for the caller to wait for, so that its id cannot pass to another process
// meanwhile.

#include <chrono>
#include <csignal>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

enum class Aim { Process, MainThread };

inline void sendSignal(pid_t pid, int signal, Aim aim)
{
    if (aim == Aim::MainThread)
        ::syscall(SYS_tgkill, pid, pid, signal);
    else
        ::kill(pid, signal);
}

inline bool hasEnded(pid_t pid)
{
    siginfo_t ended{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == pid;
}

inline void signalTwice(pid_t pid, int first, int again, std::chrono::microseconds gap, Aim aim = Aim::Process)
{
    const auto sent = std::chrono::steady_clock::now();
    sendSignal(pid, first, aim);
    std::this_thread::sleep_until(sent + gap);
    sendSignal(pid, again, aim);
}

// The first signal, then the other one every tenth of a millisecond until the process has
// ended, so that one falls into the tear-down however short it is. False when it has not ended
// within the deadline.
inline bool signalUntilEnded(pid_t pid, int first, int again, std::chrono::milliseconds deadline)
{
    using namespace std::chrono_literals;
    const auto giveUp = std::chrono::steady_clock::now() + deadline;
    ::kill(pid, first);
    while (std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(100us);
        if (hasEnded(pid))
            return true;
        ::kill(pid, again);
    }
    return false;
}
