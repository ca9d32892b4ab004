#pragma once
// When a started program handles shutdown signals: it installs its handler at start, and a signal
// sent earlier would end it by the default action instead. And when it has come to rest in its
// event loop, where a signal is no longer taken at once but closes the window.

#include "support/Deadline.h"

#include <QFile>
#include <QProcess>

#include <csignal>

// The program installs its handler for one shutdown signal after the other, and may be held up
// between two of them: each one the tests send has to show before the handler counts as there.
inline bool catchesShutdownSignals(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    constexpr unsigned long long kShutdown = 1ull << (SIGTERM - 1) | 1ull << (SIGHUP - 1) | 1ull << (SIGINT - 1);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) & kShutdown) == kShutdown;
    return false;
}

// True once SIGTERM, SIGHUP and SIGINT show up among the caught signals; false when the program
// ended first or the start deadline passed.
inline bool waitUntilSignalsAreCaught(const QProcess& process)
{
    const auto settled = [&] {
        return process.state() == QProcess::NotRunning || catchesShutdownSignals(process.processId());
    };
    return deadline::waitFor(settled, deadline::kStartMs) && process.state() == QProcess::Running;
}

// The main thread waits in poll(), as the event loop does when nothing is left to handle.
inline bool restsInEventLoop(qint64 pid)
{
    QFile syscall(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!syscall.open(QIODevice::ReadOnly))
        return false;
    const QByteArray number = syscall.readAll().split(' ').first();
    return number == "7" || number == "271"; // poll, ppoll
}

// True once the program rests in its event loop; false when it ended first or the start deadline
// passed.
inline bool waitUntilAtRest(const QProcess& process)
{
    const auto settled = [&] {
        return process.state() == QProcess::NotRunning || restsInEventLoop(process.processId());
    };
    return deadline::waitFor(settled, deadline::kStartMs) && process.state() == QProcess::Running;
}
