#include "RunningProgram.h"

#include "VirtualDesktop.h"

#include "support/Deadline.h"

#include <optional>

RunningProgram::RunningProgram(const VirtualDesktop& desktop)
    : m_desktop(desktop), m_program(qEnvironmentVariable("MORVANE_PROGRAM"))
{
}

bool RunningProgram::start(const QStringList& arguments)
{
    m_process.setProcessEnvironment(m_desktop.environment());
    m_process.setProcessChannelMode(m_keepErrors ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    m_process.start(m_program, arguments);
    if (!m_process.waitForStarted(deadline::scaled(deadline::kStartMs))) {
        m_failure = QStringLiteral("%1 did not start: %2").arg(m_program, m_process.errorString());
        return false;
    }
    // Polled here rather than with --sync, which looks only twice a second.
    // A minimised window is not visible: then it is the one of the program's windows that the
    // window manager has taken on (it carries WM_STATE).
    const QStringList search{QStringLiteral("xdotool"), QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                             QStringLiteral("--pid"), QString::number(m_process.processId())};
    const auto found = [&] {
        const auto windows = m_desktop.run(m_expectMinimised ? search.mid(0, 2) + search.mid(3) : search);
        m_window = 0;
        for (const QByteArray& id : windows.value_or(QByteArray()).split('\n')) {
            m_window = id.toUInt();
            if (m_window && (!m_expectMinimised || !windowState().isEmpty()))
                break;
            m_window = 0;
        }
        return m_window != 0;
    };
    if (!deadline::waitFor([&] { return found() || !isRunning(); }, deadline::kStartMs) || !m_window) {
        m_failure = isRunning()
            ? QStringLiteral("no window of the program appeared on the X server")
            : QStringLiteral("the program ended with exit code %1 before it showed a window").arg(m_process.exitCode());
        return false;
    }
    if (m_expectMinimised) {
        if (deadline::waitFor([this] { return windowState() == QStringLiteral("Iconic"); }, deadline::kStartMs))
            return true;
        m_failure = QStringLiteral("window %1 did not come up minimised").arg(window());
        return false;
    }
    if (!waitUntilSettled()) {
        m_failure = QStringLiteral("the window manager did not frame and activate window %1").arg(window());
        return false;
    }
    return true;
}

// Framed, active, and no longer moving: the program centres the window once it knows its frame.
bool RunningProgram::waitUntilSettled() const
{
    const auto active = [this] {
        const auto window = m_desktop.run({QStringLiteral("xdotool"), QStringLiteral("getactivewindow")});
        return window && window->trimmed().toUInt() == m_window;
    };
    if (!deadline::waitFor([this] { return !frameExtents().isNull(); }, deadline::kStartMs))
        return false;
    // A window manager that now and then leaves a new window without the focus (xfwm4, fluxbox)
    // has it given as a hand gives it.
    if (!deadline::waitFor(active) && !(activate() && deadline::waitFor(active)))
        return false;
    return deadline::waitUntilSteady([this] { return std::optional(clientGeometry()); }).has_value();
}

QString RunningProgram::windowState() const
{
    const QString state = QString::fromUtf8(
        m_desktop.run({QStringLiteral("xprop"), QStringLiteral("-id"), window(), QStringLiteral("WM_STATE")})
            .value_or(QByteArray()));
    const QString label = QStringLiteral("window state: ");
    const qsizetype at = state.indexOf(label);
    return at < 0 ? QString() : state.mid(at + label.size()).section(QLatin1Char('\n'), 0, 0).trimmed();
}

QRect RunningProgram::clientGeometry() const
{
    return m_desktop.windowGeometry(window());
}

// _NET_FRAME_EXTENTS: left, right, top, bottom.
QMargins RunningProgram::frameExtents() const
{
    const QStringList sides = property(QStringLiteral("_NET_FRAME_EXTENTS")).split(QStringLiteral(", "));
    if (sides.size() != 4)
        return {};
    return QMargins(sides[0].toInt(), sides[2].toInt(), sides[1].toInt(), sides[3].toInt());
}

QRect RunningProgram::frameGeometry() const
{
    return clientGeometry().marginsAdded(frameExtents());
}

QString RunningProgram::property(const QString& name) const
{
    return m_desktop.windowProperty(window(), name);
}

QImage RunningProgram::settledClientImage() const
{
    QImage previous;
    QImage settled;
    deadline::waitFor([&] {
        const QImage screen = m_desktop.grabScreen();
        const QRect client = clientGeometry();
        if (!screen.rect().contains(client))
            return true;
        const QImage now = screen.copy(client);
        if (now == previous)
            settled = now;
        previous = now;
        return !settled.isNull();
    });
    return settled;
}

bool RunningProgram::activate() const
{
    return m_desktop
        .run({QStringLiteral("xdotool"), QStringLiteral("windowactivate"), QStringLiteral("--sync"), window()})
        .has_value();
}
