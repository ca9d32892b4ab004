#pragma once
// The program as a client of the test's Wayland compositor. The Wayland library writes its
// protocol trace on standard error (WAYLAND_DEBUG=1), one request or event a line opened by a
// time stamp in brackets; what the program and its toolkit say goes there too, and is kept apart.

#include "OwnedProcess.h"
#include "support/ShutdownSignalling.h"

#include <QByteArray>
#include <QProcessEnvironment>

#include <chrono>
#include <functional>

class WaylandClient {
public:
    // The program (MORVANE_PROGRAM) in the environment given, its protocol traced. True once it
    // is up far enough to end cleanly on SIGTERM; false once it has ended.
    bool start(QProcessEnvironment environment);
    OwnedProcess& process() { return m_process; }
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }

    // All of its standard error so far.
    const QByteArray& said();
    QByteArray linesWhere(const std::function<bool(const QByteArray&)>& keep);
    QByteArray protocolTrace();
    // What the program and its toolkit said, the protocol trace left out.
    QByteArray toolkitMessages();

    // SIGTERM, a second one after a gap that is not zero: true when it ended with exit code 0.
    bool endsOnSigterm(Aim aim = Aim::Process, std::chrono::microseconds gap = std::chrono::microseconds::zero());

private:
    OwnedProcess m_process;
    QByteArray m_said;
};
