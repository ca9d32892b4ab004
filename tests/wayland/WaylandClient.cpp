/*
 * Runs the program with protocol tracing on and gathers its standard error in m_said, which only
 * grows. said() drains the pipe into it, and the filters go through the whole of it at each call,
 * so they return earlier lines again.
 */
#include "WaylandClient.h"

#include "support/CaughtSignals.h"
#include "support/Deadline.h"

namespace {

bool isProtocolTrace(const QByteArray& line)
{
    return line.startsWith('[');
}

} // namespace

bool WaylandClient::start(QProcessEnvironment environment)
{
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("1"));
    m_process.setProcessEnvironment(environment);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start(qEnvironmentVariable("MORVANE_PROGRAM"), {});
    if (!m_process.waitForStarted(deadline::scaled(deadline::kStartMs)))
        return false;
    const bool ready = waitUntilSignalsAreCaught(m_process);
    said();
    return ready;
}

const QByteArray& WaylandClient::said()
{
    m_said += m_process.readAllStandardError();
    return m_said;
}

QByteArray WaylandClient::linesWhere(const std::function<bool(const QByteArray&)>& keep)
{
    QByteArray kept;
    // A last line still without its line break is passed on as well, and gets one.
    for (const QByteArray& line : said().split('\n'))
        if (!line.isEmpty() && keep(line))
            kept += line + '\n';
    return kept;
}

QByteArray WaylandClient::protocolTrace()
{
    return linesWhere(isProtocolTrace);
}

QByteArray WaylandClient::toolkitMessages()
{
    return linesWhere([](const QByteArray& line) { return !isProtocolTrace(line); });
}

bool WaylandClient::endsOnSigterm(Aim aim, std::chrono::microseconds gap)
{
    const auto pid = static_cast<pid_t>(m_process.processId());
    if (gap.count() > 0)
        signalTwice(pid, SIGTERM, SIGTERM, gap, aim);
    else
        sendSignal(pid, SIGTERM, aim);
    const bool ended = m_process.waitForFinished(deadline::scaled(deadline::kReactionMs));
    said();
    // A process killed by the signal itself counts as CrashExit, so the program must handle
    // SIGTERM and return 0 within the deadline.
    return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}
