#include "WestonCompositor.h"

#include "VirtualDesktop.h"
#include "support/Deadline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

QString WestonCompositor::socketName()
{
    return QStringLiteral("morvane-test");
}

QProcessEnvironment WestonCompositor::clientEnvironment(QProcessEnvironment base, const QString& runtimeDirectory)
{
    base.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDirectory);
    base.insert(QStringLiteral("WAYLAND_DISPLAY"), socketName());
    return base;
}

QString WestonCompositor::unavailableHere()
{
    if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
        return QStringLiteral("weston is not installed");
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    if (platforms.entryList({QStringLiteral("libqwayland-*")}).isEmpty())
        return QStringLiteral("the toolkit's Wayland platform plugin is not installed");
    QTemporaryDir runtime;
    WestonCompositor probe;
    return probe.startHeadless(runtime.path()) ? QString()
                                               : QStringLiteral("weston cannot run here: ") + probe.failure();
}

bool WestonCompositor::startHeadless(const QString& runtimeDirectory)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    return start(runtimeDirectory, environment,
                 {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--width=1600"),
                  QStringLiteral("--height=1200"), QStringLiteral("--no-config")});
}

bool WestonCompositor::startInWindow(const QString& runtimeDirectory, const VirtualDesktop& desktop, QSize output,
                                     int scale)
{
    const QString config = QDir(runtimeDirectory).filePath(QStringLiteral("weston.ini"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)
        || file.write("[shell]\npanel-position=none\nbackground-color=0xff203040\nlocking=false\n") < 0) {
        m_failure = QStringLiteral("cannot write %1").arg(config);
        return false;
    }
    file.close();
    if (!start(runtimeDirectory, desktop.environment(),
               {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"),
                QStringLiteral("--width=%1").arg(output.width()), QStringLiteral("--height=%1").arg(output.height()),
                QStringLiteral("--scale=%1").arg(scale), QStringLiteral("--config=") + config}))
        return false;
    // The window manager now and then leaves unmapped a window that was mapped while it was still
    // starting: the window is mapped once more until it shows.
    const QStringList shown{QStringLiteral("xdotool"), QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                            QStringLiteral("--classname"), QStringLiteral("^weston-1$")};
    const bool mapped = deadline::waitFor(
        [&] {
            if (desktop.run(shown))
                return true;
            if (const QString window = outputWindow(); !window.isEmpty())
                desktop.run({QStringLiteral("xdotool"), QStringLiteral("windowmap"), window});
            return false;
        },
        deadline::kStartMs);
    if (!mapped)
        m_failure = QStringLiteral("weston's window was not shown: %1").arg(QString::fromLocal8Bit(m_said.right(600)));
    return mapped;
}

bool WestonCompositor::start(const QString& runtimeDirectory, const QProcessEnvironment& base,
                             const QStringList& arguments)
{
    // The caller's own session must not be nested into or read from.
    QProcessEnvironment environment = base;
    for (const char* name : {"WAYLAND_DISPLAY", "WAYLAND_SOCKET"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDirectory);
    m_weston.setProcessEnvironment(environment);
    m_weston.setProcessChannelMode(QProcess::MergedChannels);
    m_weston.start(QStringLiteral("weston"),
                   arguments
                       + QStringList{QStringLiteral("--socket=") + socketName(), QStringLiteral("--idle-time=0")});

    const QString socket = QDir(runtimeDirectory).filePath(socketName());
    const bool listening = deadline::waitFor(
        [&] { return m_weston.state() == QProcess::NotRunning || QFileInfo::exists(socket); }, deadline::kStartMs);
    if (listening && m_weston.state() != QProcess::NotRunning)
        return true;
    m_said += m_weston.readAll();
    const QString log = QString::fromLocal8Bit(m_said.trimmed().right(600));
    m_failure = m_weston.state() == QProcess::NotRunning
        ? QStringLiteral("weston ended with code %1: %2").arg(QString::number(m_weston.exitCode()), log)
        : QStringLiteral("weston opened no %1 in time: %2").arg(socket, log);
    return false;
}

// Weston logs the X window of each output it opens.
QString WestonCompositor::outputWindow()
{
    m_said += m_weston.readAll();
    const QRegularExpressionMatch opened = QRegularExpression(QStringLiteral("x11 output \\d+x\\d+, window id (\\d+)"))
                                               .match(QString::fromLocal8Bit(m_said));
    return opened.captured(1);
}

QRect WestonCompositor::outputOnScreen(const VirtualDesktop& desktop)
{
    const QString window = outputWindow();
    return window.isEmpty() ? QRect() : desktop.windowGeometry(window);
}
