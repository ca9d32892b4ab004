#include "SessionBus.h"

#include "support/Deadline.h"

bool SessionBus::start(const QProcessEnvironment& environment)
{
    // --nofork keeps the daemon our child; it prints its address once it listens.
    m_daemon.setProcessEnvironment(environment);
    m_daemon.setStandardErrorFile(QProcess::nullDevice());
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    const bool printed = deadline::waitFor(
        [this] { return m_daemon.canReadLine() || m_daemon.state() == QProcess::NotRunning; }, deadline::kStartMs);
    m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    if (m_address.isEmpty()) {
        m_failure = printed ? QStringLiteral("the session bus (dbus-daemon) ended: %1").arg(m_daemon.errorString())
                            : QStringLiteral("the session bus (dbus-daemon) gave no address within %1 ms")
                                  .arg(deadline::scaled(deadline::kStartMs));
        return false;
    }
    return true;
}
