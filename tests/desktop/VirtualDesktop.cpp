#include "VirtualDesktop.h"

#include <QRegularExpression>
#include <QTest>

#include <csignal>

namespace {

constexpr int kStartTimeoutMs = 10000;

int number(const QString& text, const QString& label)
{
    const QRegularExpression line(QRegularExpression::escape(label) + QStringLiteral(":\\s*(-?\\d+)"));
    return line.match(text).captured(1).toInt();
}

} // namespace

bool VirtualDesktop::start(QSize screen, const QStringList& windowManager)
{
    // -displayfd 1: the server picks a free display and writes its number to standard output.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    QByteArray display;
    while (!display.endsWith('\n') && m_server.waitForReadyRead(kStartTimeoutMs))
        display += m_server.readAllStandardOutput();
    if (!display.endsWith('\n')) {
        m_failure = QStringLiteral("Xvfb gave no display number: %1").arg(m_server.errorString());
        return false;
    }

    // Nothing of the caller's desktop may leak in: no other display, no window-manager settings.
    m_environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY", "SESSION_MANAGER"})
        m_environment.remove(QString::fromLatin1(name));
    m_environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(display.trimmed()));
    m_environment.insert(QStringLiteral("HOME"), m_home.path());
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());

    m_windowManager.setProcessEnvironment(m_environment);
    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager.setStandardOutputFile(QProcess::nullDevice());
    m_windowManager.start(windowManager.first(), windowManager.mid(1));
    if (!m_windowManager.waitForStarted(kStartTimeoutMs) || !waitForWindowManager()) {
        m_failure = QStringLiteral("%1 did not take over the screen").arg(windowManager.first());
        return false;
    }
    return true;
}

// A window manager announces itself with _NET_SUPPORTING_WM_CHECK on the root window.
bool VirtualDesktop::waitForWindowManager() const
{
    return QTest::qWaitFor(
        [this] {
            const auto answer = run({QStringLiteral("xprop"), QStringLiteral("-root"), QStringLiteral("-notype"),
                                     QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            return answer && answer->contains("window id #");
        },
        kStartTimeoutMs);
}

std::optional<QByteArray> VirtualDesktop::run(const QStringList& command, int timeoutMs) const
{
    QProcess tool;
    tool.setProcessEnvironment(m_environment);
    tool.setStandardErrorFile(QProcess::nullDevice());
    tool.start(command.first(), command.mid(1));
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        tool.waitForFinished(1000);
        return std::nullopt;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return tool.readAllStandardOutput();
}

QImage VirtualDesktop::grabScreen() const
{
    const auto png = run({QStringLiteral("import"), QStringLiteral("-window"), QStringLiteral("root"),
                          QStringLiteral("png:-")});
    return png ? QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGB32) : QImage();
}

QRect VirtualDesktop::windowGeometry(const QString& window) const
{
    const QString info =
        QString::fromUtf8(run({QStringLiteral("xwininfo"), QStringLiteral("-id"), window}).value_or(QByteArray()));
    return QRect(number(info, QStringLiteral("Absolute upper-left X")),
                 number(info, QStringLiteral("Absolute upper-left Y")), number(info, QStringLiteral("Width")),
                 number(info, QStringLiteral("Height")));
}

bool VirtualDesktop::endServer()
{
    m_server.sendSignal(SIGTERM);
    return m_server.waitForFinished(kStartTimeoutMs);
}
