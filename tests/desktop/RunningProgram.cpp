#include "RunningProgram.h"

#include "VirtualDesktop.h"

#include <QTest>

namespace {

constexpr int kWindowTimeoutMs = 10000;

QString program()
{
    return qEnvironmentVariable("MORVANE_PROGRAM");
}

} // namespace

RunningProgram::RunningProgram(const VirtualDesktop& desktop) : m_desktop(desktop) {}

bool RunningProgram::start(const QStringList& arguments)
{
    m_process.setProcessEnvironment(m_desktop.environment());
    m_process.setProcessChannelMode(m_keepErrors ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    m_process.start(program(), arguments);
    if (!m_process.waitForStarted(kWindowTimeoutMs)) {
        m_failure = QStringLiteral("%1 did not start: %2").arg(program(), m_process.errorString());
        return false;
    }
    // Polled here rather than with --sync, which looks only twice a second.
    const QStringList search{QStringLiteral("xdotool"), QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                             QStringLiteral("--pid"), QString::number(m_process.processId())};
    const auto found = [&] {
        const auto windows = m_desktop.run(search);
        m_window = windows ? windows->split('\n').first().toUInt() : 0;
        return m_window != 0;
    };
    if (!QTest::qWaitFor(found, kWindowTimeoutMs)) {
        m_failure = QStringLiteral("no window of the program appeared on the X server");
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
    const auto framedAndActive = [this] {
        const auto active = m_desktop.run({QStringLiteral("xdotool"), QStringLiteral("getactivewindow")});
        return !frameExtents().isNull() && active && active->trimmed().toUInt() == m_window;
    };
    if (!QTest::qWaitFor(framedAndActive, kWindowTimeoutMs))
        return false;
    QRect last;
    int unchanged = 0;
    return QTest::qWaitFor(
        [&] {
            const QRect now = clientGeometry();
            unchanged = now == last ? unchanged + 1 : 0;
            last = now;
            QTest::qWait(50);
            return unchanged >= 4;
        },
        kWindowTimeoutMs);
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
    const QString line = QString::fromUtf8(
        m_desktop.run({QStringLiteral("xprop"), QStringLiteral("-id"), window(), QStringLiteral("-notype"), name})
            .value_or(QByteArray()));
    const QString separator = QStringLiteral(" = ");
    const qsizetype at = line.indexOf(separator);
    return at < 0 ? QString() : line.mid(at + separator.size()).trimmed();
}

QImage RunningProgram::settledClientImage() const
{
    QImage previous;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QImage screen = m_desktop.grabScreen();
        const QRect client = clientGeometry();
        if (!screen.rect().contains(client))
            return {};
        const QImage now = screen.copy(client);
        if (now == previous)
            return now;
        previous = now;
    }
    return {};
}

bool RunningProgram::activate() const
{
    return m_desktop
        .run({QStringLiteral("xdotool"), QStringLiteral("windowactivate"), QStringLiteral("--sync"), window()})
        .has_value();
}
