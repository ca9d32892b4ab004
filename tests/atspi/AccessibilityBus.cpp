#include "AccessibilityBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int kStartTimeoutMs = 10000;
constexpr int kCallTimeoutMs = 1000;
// Where Debian's at-spi2-core puts it; it is not on PATH.
const QString kAtspiLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
const QString kAtspiBusName = QStringLiteral("org.a11y.Bus");

} // namespace

bool AccessibilityBus::start(const QProcessEnvironment& desktop)
{
    m_environment = desktop;
    return startSessionBus() && startAtspiBus();
}

bool AccessibilityBus::startSessionBus()
{
    // --nofork keeps the daemon our child; it prints its address once it listens.
    m_sessionBus.setProcessEnvironment(m_environment);
    m_sessionBus.setStandardErrorFile(QProcess::nullDevice());
    m_sessionBus.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    while (!m_sessionBus.canReadLine() && m_sessionBus.waitForReadyRead(kStartTimeoutMs)) {
    }
    const QByteArray address = m_sessionBus.readLine().trimmed();
    if (address.isEmpty()) {
        m_failure = QStringLiteral("the session bus (dbus-daemon) gave no address: %1").arg(m_sessionBus.errorString());
        return false;
    }
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(address));
    return true;
}

// The launcher owns org.a11y.Bus on the session bus once the accessibility bus behind it runs;
// asking for its address then proves both answer.
bool AccessibilityBus::startAtspiBus()
{
    // Should the test itself be killed, the launcher is told with SIGTERM rather than SIGKILL:
    // only then does it take down the accessibility bus it started.
    m_atspiLauncher.setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    m_atspiLauncher.setProcessEnvironment(m_environment);
    m_atspiLauncher.setProcessChannelMode(QProcess::MergedChannels);
    m_atspiLauncher.start(kAtspiLauncher, {QStringLiteral("--launch-immediately")});
    if (!m_atspiLauncher.waitForStarted(kStartTimeoutMs)) {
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
            bus.setTimeout(kCallTimeoutMs);
            const QDBusReply<QString> reply = bus.call(QStringLiteral("GetAddress"));
            atspiAddress = reply.isValid() ? reply.value() : QString();
            return !atspiAddress.isEmpty();
        };
        settled = QTest::qWaitFor([&] { return m_atspiLauncher.state() != QProcess::Running || announced(); },
                                  kStartTimeoutMs);
    }
    QDBusConnection::disconnectFromBus(checkName);
    if (atspiAddress.isEmpty()) {
        const QString what = settled ? QStringLiteral("exited with code %1").arg(m_atspiLauncher.exitCode())
                                     : QStringLiteral("announced no bus within %1 ms").arg(kStartTimeoutMs);
        m_failure = QStringLiteral("the AT-SPI bus cannot be started: %1 %2. It said: %3")
                        .arg(kAtspiLauncher, what, QString::fromLocal8Bit(m_atspiLauncher.readAll()).trimmed());
        return false;
    }
    return true;
}
