/*
 * Starts weston in an environment cut off from the caller's session and waits until its socket
 * file exists or the process has ended. Either outcome ends the wait, so start() looks at the
 * process state again before it reports success. On failure it builds the message from the exit
 * code or the missing socket, plus the end of weston's log.
 */
#include "HeadlessCompositor.h"

#include "support/Deadline.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

QString HeadlessCompositor::socketName()
{
    return QStringLiteral("morvane-test");
}

bool HeadlessCompositor::start(const QString& runtimeDirectory)
{
    // The caller's own session must not be nested into or read from.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDirectory);
    m_weston.setProcessEnvironment(environment);
    // Puts standard error into the same stream, so the readAll() below gets both outputs.
    m_weston.setProcessChannelMode(QProcess::MergedChannels);
    m_weston.start(QStringLiteral("weston"),
                   {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + socketName(),
                    QStringLiteral("--width=1600"), QStringLiteral("--height=1200"), QStringLiteral("--no-config"),
                    QStringLiteral("--idle-time=0")});

    const QString socket = QDir(runtimeDirectory).filePath(socketName());
    const bool listening = deadline::waitFor(
        [&] { return m_weston.state() == QProcess::NotRunning || QFileInfo::exists(socket); }, deadline::kStartMs);
    if (listening && m_weston.state() != QProcess::NotRunning)
        return true;
    // The last 600 bytes, where the reason for an early end is likeliest.
    const QString log = QString::fromLocal8Bit(m_weston.readAll().trimmed().right(600));
    m_failure = m_weston.state() == QProcess::NotRunning
                    ? QStringLiteral("weston ended with code %1: %2").arg(QString::number(m_weston.exitCode()), log)
                    : QStringLiteral("weston opened no %1 in time: %2").arg(socket, log);
    return false;
}
