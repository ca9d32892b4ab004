#include "VirtualDesktop.h"

#include "X11Client.h"

#include "support/FreeDisplay.h"

#include <QFile>
#include <QRegularExpression>

#include <csignal>
#include <memory>
#include <optional>

namespace {

int number(const QString& text, const QString& label)
{
    const QRegularExpression line(QRegularExpression::escape(label) + QStringLiteral(":\\s*(-?\\d+)"));
    return line.match(text).captured(1).toInt();
}

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).trimmed() : QString();
}

} // namespace

// A display nobody else uses. Should another server take it meanwhile, this one says it cannot
// listen there, and the next number is tried.
bool VirtualDesktop::startServer(QSize screen)
{
    FreeDisplays displays;
    QString said;
    while (const std::optional<int> free = displays.next()) {
        const int number = *free;
        auto server = std::make_unique<OwnedProcess>();
        // A file, not a pipe: all the server said is there once it has written its number.
        const QString log = m_home.filePath(QStringLiteral("xvfb-%1.log").arg(number));
        server->setStandardErrorFile(log);
        // -displayfd 1: the server writes the display's number to standard output once it listens.
        // -noreset: a server that resets when its last client leaves refuses the next one meanwhile.
        server->start(QStringLiteral("Xvfb"),
                      {QStringLiteral(":%1").arg(number), QStringLiteral("-displayfd"), QStringLiteral("1"),
                       QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"), QStringLiteral("-noreset")});
        QByteArray display;
        const bool ready = deadline::waitFor(
            [&] {
                display += server->readAllStandardOutput();
                return display.endsWith('\n') || server->state() == QProcess::NotRunning;
            },
            deadline::kStartMs);
        said = fileText(log);
        if (!ready) {
            m_failure = QStringLiteral("Xvfb did not listen on :%1 in time: %2").arg(number).arg(said);
            return false;
        }
        if (display.endsWith('\n') && !said.contains(QStringLiteral("SocketCreateListener() failed"))) {
            m_server = std::move(server);
            m_display = QStringLiteral(":%1").arg(number);
            return true;
        }
    }
    m_failure = QStringLiteral("Xvfb found no free display; last it said: %1").arg(said);
    return false;
}

bool VirtualDesktop::start(QSize screen, const QStringList& windowManager, const QStringList& companion)
{
    if (!startServer(screen))
        return false;

    // Nothing of the caller's desktop may leak in: no other display or bus, no window-manager
    // settings.
    m_environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY", "SESSION_MANAGER",
                             "DBUS_SESSION_BUS_ADDRESS", "KDE_FULL_SESSION"})
        m_environment.remove(QString::fromLatin1(name));
    m_environment.insert(QStringLiteral("DISPLAY"), m_display);
    m_environment.insert(QStringLiteral("HOME"), m_home.path());
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());

    if (!m_bus.start(m_environment)) {
        m_failure = m_bus.failure();
        return false;
    }
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());

    // A window manager built on the toolkit draws on this X server, whatever else could be reached.
    QProcessEnvironment managerEnvironment = m_environment;
    managerEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (!companion.isEmpty()) {
        m_companion.setProcessEnvironment(managerEnvironment);
        m_companion.setProcessChannelMode(QProcess::MergedChannels);
        m_companion.start(companion.first(), companion.mid(1));
        if (!m_companion.waitForStarted(deadline::scaled(deadline::kStartMs))) {
            m_failure = QStringLiteral("%1 did not start").arg(companion.first());
            return false;
        }
    }
    m_windowManager.setProcessEnvironment(managerEnvironment);
    m_windowManager.setProcessChannelMode(QProcess::MergedChannels);
    m_windowManager.start(windowManager.first(), windowManager.mid(1));
    if (!waitForWindowManager()) {
        m_failure = m_windowManager.state() == QProcess::NotRunning
            ? QStringLiteral("%1 ended with exit code %2 before it took over the screen of %3: %4")
                  .arg(windowManager.first())
                  .arg(m_windowManager.exitCode())
                  .arg(m_display, QString::fromLocal8Bit(m_windowManager.readAll()).trimmed())
            : QStringLiteral("%1 did not take over the screen within %2 ms")
                  .arg(windowManager.first())
                  .arg(deadline::scaled(deadline::kStartMs));
        return false;
    }
    // The first key from the test's keyboard has the server announce a new keyboard, and the
    // window manager answers by dropping all its key bindings and making them anew, one by one:
    // a bound key pressed meanwhile reaches the focused window instead. So a key bound to nothing
    // goes first, and the desktop is handed over once the window manager has dealt with it.
    if (!run({QStringLiteral("xdotool"), QStringLiteral("key"), QStringLiteral("shift")})
        || !X11Client(m_display).windowManagerCaughtUp(deadline::scaled(deadline::kReactionMs))) {
        m_failure = QStringLiteral("%1 did not take the first key in time").arg(windowManager.first());
        return false;
    }
    return true;
}

// A window manager announces itself with _NET_SUPPORTING_WM_CHECK on the root window.
bool VirtualDesktop::waitForWindowManager() const
{
    const auto announced = [this] {
        const auto answer = run({QStringLiteral("xprop"), QStringLiteral("-root"), QStringLiteral("-notype"),
                                 QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        return answer && answer->contains("window id #");
    };
    bool ready = false;
    deadline::waitFor(
        [&] {
            ready = m_windowManager.state() == QProcess::Running && announced();
            return ready || m_windowManager.state() == QProcess::NotRunning;
        },
        deadline::kStartMs);
    return ready;
}

std::optional<QByteArray> VirtualDesktop::run(const QStringList& command, int timeoutMs) const
{
    OwnedProcess tool;
    tool.setProcessEnvironment(m_environment);
    tool.setStandardErrorFile(QProcess::nullDevice());
    tool.start(command.first(), command.mid(1));
    if (!tool.waitForFinished(deadline::scaled(timeoutMs))) {
        tool.kill();
        tool.waitForFinished();
        return std::nullopt;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return tool.readAllStandardOutput();
}

QImage VirtualDesktop::grabScreen() const
{
    // As a bitmap: under a compositing window manager (mutter) the screen is read at 16 bits a
    // channel, which takes PNG seconds to write and read, a bitmap a twentieth of one.
    const auto bitmap =
        run({QStringLiteral("import"), QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("bmp:-")});
    return bitmap ? QImage::fromData(*bitmap, "BMP").convertToFormat(QImage::Format_RGB32) : QImage();
}

QRect VirtualDesktop::windowGeometry(const QString& window) const
{
    const QString info =
        QString::fromUtf8(run({QStringLiteral("xwininfo"), QStringLiteral("-id"), window}).value_or(QByteArray()));
    return QRect(number(info, QStringLiteral("Absolute upper-left X")),
                 number(info, QStringLiteral("Absolute upper-left Y")), number(info, QStringLiteral("Width")),
                 number(info, QStringLiteral("Height")));
}

QString VirtualDesktop::windowProperty(const QString& window, const QString& name, const QString& format) const
{
    QStringList command{QStringLiteral("xprop"), QStringLiteral("-id"), window, QStringLiteral("-notype")};
    if (!format.isEmpty())
        command << QStringLiteral("-f") << name << format;
    const QString line = QString::fromUtf8(run(command << name).value_or(QByteArray()));
    const QString separator = QStringLiteral(" = ");
    const qsizetype at = line.indexOf(separator);
    return at < 0 ? QString() : line.mid(at + separator.size()).trimmed();
}

bool VirtualDesktop::endServer()
{
    m_server->sendSignal(SIGTERM);
    return m_server->waitForFinished(deadline::scaled(deadline::kReactionMs));
}
