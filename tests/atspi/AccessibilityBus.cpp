#include "AccessibilityBus.h"

#include "support/Deadline.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// One try of the call; it is tried again until the start deadline.
constexpr int kCallTimeoutMs = 2000;
// Where Debian's at-spi2-core puts it; it is not on PATH.
const QString kAtspiLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
const QString kAtspiBusName = QStringLiteral("org.a11y.Bus");

} // namespace

// The launcher owns org.a11y.Bus on the session bus once the accessibility bus behind it runs;
// asking for its address then proves both answer.
bool AccessibilityBus::start(const QProcessEnvironment& desktop)
{
    m_environment = desktop;
    // Should the test itself be killed, the launcher is told with SIGTERM rather than SIGKILL:
    // only then does it take down the accessibility bus it started.
    m_atspiLauncher.setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    m_atspiLauncher.setProcessEnvironment(m_environment);
    m_atspiLauncher.setProcessChannelMode(QProcess::MergedChannels);
    m_atspiLauncher.start(kAtspiLauncher, {QStringLiteral("--launch-immediately")});
    if (!m_atspiLauncher.waitForStarted(deadline::scaled(deadline::kStartMs))) {
        m_failure = QStringLiteral("the AT-SPI bus cannot be started: %1 %2 (is at-spi2-core installed?)")
                        .arg(kAtspiLauncher, m_atspiLauncher.errorString());
        return false;
    }
    const QString checkName = QStringLiteral("morvane-atspi-check");
    QString atspiAddress;
    bool settled = false;
    {
        QDBusConnection session =
            QDBusConnection::connectToBus(m_environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")), checkName);
        const auto announced = [&] {
            if (!session.isConnected() || !session.interface()->isServiceRegistered(kAtspiBusName))
                return false;
            QDBusInterface bus(kAtspiBusName, QStringLiteral("/org/a11y/bus"), kAtspiBusName, session);
            bus.setTimeout(deadline::scaled(kCallTimeoutMs));
            const QDBusReply<QString> reply = bus.call(QStringLiteral("GetAddress"));
            atspiAddress = reply.isValid() ? reply.value() : QString();
            return !atspiAddress.isEmpty();
        };
        settled = deadline::waitFor([&] { return m_atspiLauncher.state() != QProcess::Running || announced(); },
                                    deadline::kStartMs);
    }
    QDBusConnection::disconnectFromBus(checkName);
    if (atspiAddress.isEmpty()) {
        const QString what = settled
            ? QStringLiteral("exited with code %1").arg(m_atspiLauncher.exitCode())
            : QStringLiteral("announced no bus within %1 ms").arg(deadline::scaled(deadline::kStartMs));
        m_failure = QStringLiteral("the AT-SPI bus cannot be started: %1 %2. It said: %3")
                        .arg(kAtspiLauncher, what, QString::fromLocal8Bit(m_atspiLauncher.readAll()).trimmed());
        return false;
    }
    return true;
}
