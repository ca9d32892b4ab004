// The window's fixed size and its place under the window managers of the desktops schools run,
// one window manager a run (MORVANE_WINDOW_MANAGER names it), driven by real pointer and keys.

#include "ImageDifference.h"
#include "KeptImage.h"
#include "Prerequisites.h"
#include "RunningProgram.h"
#include "VirtualDesktop.h"
#include "X11Client.h"
#include "XlibScript.h"
#include "support/Deadline.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <optional>

namespace {

const QSize kLargeScreen(1600, 1200);
const QSize kLowScreen(1366, 768);
const QSize kClientSize(448, 812);

// How each window manager starts headless, and how a hand resizes a window there. Those that can
// work without compositing do (xfwm4, metacity, kwin): a busy compositor shows a window late, and
// the screen is then not yet the window's picture.
struct WindowManager {
    QString name{};
    QStringList command{};
    QStringList companion{}; // started on the display first
    // Where a press on the bottom and on the right edge starts a resize, in pixels beyond the
    // client area: inside the visible border, or on the invisible one where the border is thin or
    // none. No edges: the window has no border to drag there.
    std::optional<QPoint> edges{};
    QString modifier{}; // held for a drag anywhere in the window that resizes it
    QString modifierButton{};
    QStringList keyboardResize{}; // keys that start resizing by keyboard
    QString noKeyboardResize{}; // why a keyboard resize cannot be made here, if it cannot
    // Settings that start every window maximised: file under the home, and its text.
    QString maximisedFile{};
    QByteArray maximisedRule{};
    // Why the window keeps the window manager's size while its keyboard resize runs, if it does.
    QString ownSizeWhileResizing{};
};

// openbox's own settings, with or without a rule that starts every window maximised.
QByteArray openboxSettings(bool maximised)
{
    QFile defaults(QStringLiteral("/etc/xdg/openbox/rc.xml"));
    if (!defaults.open(QIODevice::ReadOnly))
        return {};
    QByteArray configuration = defaults.readAll();
    if (maximised)
        configuration.replace("<applications>",
                              "<applications><application class=\"*\" type=\"normal\">"
                              "<maximized>yes</maximized></application>");
    return configuration;
}

QList<WindowManager> windowManagers()
{
    QList<WindowManager> all;
    const QString noKeys = QStringLiteral("this window manager has no key or menu entry that resizes a window");
    all << WindowManager{.name = "openbox",
                         .command = {"openbox", "--config-file", "openbox-rules.xml"},
                         .edges = QPoint(1, 3),
                         .modifier = "alt",
                         .modifierButton = "3",
                         .keyboardResize = {"alt+space", "z"}, // the window menu's Resi_ze
                         .maximisedFile = "openbox-rules.xml"};
    all << WindowManager{.name = "icewm",
                         .command = {"icewm"},
                         .modifier = "alt",
                         .modifierButton = "3",
                         .keyboardResize = {"alt+F8"},
                         .maximisedFile = ".icewm/winoptions",
                         .maximisedRule = "pMorvane1.startMaximized: 1\n"};
    all << WindowManager{.name = "xfwm4",
                         .command = {"xfwm4", "--compositor=off"},
                         .edges = QPoint(3, 3),
                         .modifier = "alt",
                         .modifierButton = "3",
                         .keyboardResize = {"alt+F8"},
                         .ownSizeWhileResizing =
                             "xfwm4 carries out no request of the window's own size while its resize runs"};
    all << WindowManager{.name = "metacity",
                         .command = {"metacity", "--replace", "--no-composite"},
                         .edges = QPoint(5, 5),
                         .modifier = "super",
                         .modifierButton = "2",
                         .keyboardResize = {"alt+F8"}};
    all << WindowManager{.name = "marco",
                         .command = {"marco", "--replace"},
                         .edges = QPoint(2, 2),
                         .modifier = "alt",
                         .modifierButton = "3",
                         .keyboardResize = {"alt+F8"}};
    all << WindowManager{.name = "kwin_x11",
                         .command = {"env", "KWIN_COMPOSE=N", "kwin_x11", "--replace"},
                         .companion = {"kglobalaccel5"},
                         .edges = QPoint(2, 2),
                         .modifier = "super",
                         .modifierButton = "3",
                         .keyboardResize = {"alt+F8"},
                         .ownSizeWhileResizing =
                             "kwin_x11 carries out no request of the window's own size while its resize runs"};
    all << WindowManager{.name = "mutter",
                         .command = {"mutter", "--x11", "--replace"},
                         .edges = QPoint(5, 5),
                         .modifier = "super",
                         .modifierButton = "2",
                         .keyboardResize = {"alt+F8"}};
    all << WindowManager{.name = "fluxbox",
                         .command = {"fluxbox"},
                         .modifier = "alt",
                         .modifierButton = "3",
                         .noKeyboardResize = noKeys,
                         .maximisedFile = ".fluxbox/apps",
                         .maximisedRule = "[app] (class=pMorvane1)\n  [Maximized] {yes}\n[end]\n"};
    return all;
}

std::optional<WindowManager> chosenWindowManager()
{
    const QString name = qEnvironmentVariable("MORVANE_WINDOW_MANAGER");
    for (const WindowManager& manager : windowManagers())
        if (manager.name == name)
            return manager;
    return std::nullopt;
}

enum class Gesture {
    BottomEdge,
    RightEdge,
    Corner,
    ModifierDrag,
    Keyboard,
    MoveResizeRequest,
    OtherClientLarger,
    OtherClientNarrower,
};

// Within a pixel of the middle of the screen, or, where the work area is too small, at its start.
bool placedOnAxis(int frameStart, int frameLength, int screenLength, int areaStart, int areaLength)
{
    if (frameLength >= areaLength)
        return frameStart == areaStart;
    return std::abs(frameStart - (screenLength - frameLength) / 2.0) <= 1.0 && frameStart >= areaStart
        && frameStart + frameLength <= areaStart + areaLength;
}

QString describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

class TestWindowManagers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const std::optional<WindowManager> manager = chosenWindowManager();
        QVERIFY2(manager, "MORVANE_WINDOW_MANAGER names none of the window managers this test knows");
        m_manager = *manager;
        const QString missing = missingPrerequisites({"Xvfb", "xdotool", "xprop", "xwininfo", "import", "wmctrl"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        const QString program =
            m_manager.command.first() == QLatin1String("env") ? m_manager.command.at(2) : m_manager.command.first();
        QVERIFY2(!QStandardPaths::findExecutable(program).isEmpty(),
                 qPrintable(program + QStringLiteral(" is not installed")));
    }

    // Programs first: they must not outlive the X server they draw on.
    void cleanup()
    {
        m_program.reset();
        m_desktop.reset();
    }

    // Frame included: in the middle of the screen where it fits, its top at the work area's top
    // where it does not, whatever the scale, and out of a panel's way.
    void windowIsPlaced_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("dock");
        for (const int dpi : {96, 120, 144}) {
            QTest::addRow("1600x1200, %d dpi", dpi) << kLargeScreen << dpi << 0;
            QTest::addRow("1366x768, %d dpi", dpi) << kLowScreen << dpi << 0;
        }
        QTest::newRow("1366x768, 32-pixel panel at the top") << kLowScreen << 96 << 32;
        QTest::newRow("1600x1200 at 192 dpi, 32-pixel panel at the top") << kLargeScreen << 192 << 32;
    }

    void windowIsPlaced()
    {
        QFETCH(QSize, screen);
        QFETCH(int, dpi);
        QFETCH(int, dock);
        QVERIFY2(openDesktop(screen, dpi), qPrintable(m_failure));
        std::unique_ptr<OwnedProcess> panel;
        if (dock) {
            panel = std::make_unique<OwnedProcess>();
            QVERIFY2(startPanel(*panel, screen.width(), dock), qPrintable(m_failure));
        }
        QVERIFY2(launch(), qPrintable(m_failure));
        const QRect area(0, dock, screen.width(), screen.height() - dock);
        const auto placed = [&] {
            const QRect frame = m_program->frameGeometry();
            return placedOnAxis(frame.x(), frame.width(), screen.width(), area.x(), area.width())
                && placedOnAxis(frame.y(), frame.height(), screen.height(), area.y(), area.height());
        };
        QVERIFY2(deadline::waitFor(placed),
                 qPrintable(QStringLiteral("frame %1 on %2x%3, work area %4")
                                .arg(describe(m_program->frameGeometry()))
                                .arg(screen.width())
                                .arg(screen.height())
                                .arg(describe(area))));
    }

    // Each message box is centred, frame included.
    void messageBoxIsCentred_data()
    {
        QTest::addColumn<int>("dpi");
        for (const int dpi : {96, 144})
            QTest::addRow("%d dpi", dpi) << dpi;
    }

    void messageBoxIsCentred()
    {
        QFETCH(int, dpi);
        QVERIFY2(openDesktop(kLargeScreen, dpi), qPrintable(m_failure));
        QVERIFY2(launch(), qPrintable(m_failure));
        QVERIFY(m_program->activate());
        QVERIFY(press({"alt+i"}));
        QString box;
        QVERIFY2(deadline::waitFor([&] { return !(box = activeBox()).isEmpty(); }), "no box became active");
        const auto frameOf = [&] {
            const QStringList sides =
                m_desktop->windowProperty(box, QStringLiteral("_NET_FRAME_EXTENTS")).split(QStringLiteral(", "));
            return sides.size() != 4 ? QRect()
                                     : m_desktop->windowGeometry(box).marginsAdded(QMargins(
                                         sides[0].toInt(), sides[2].toInt(), sides[1].toInt(), sides[3].toInt()));
        };
        const auto centred = [&] {
            const QRect frame = frameOf();
            return !frame.isNull()
                && placedOnAxis(frame.x(), frame.width(), kLargeScreen.width(), 0, kLargeScreen.width())
                && placedOnAxis(frame.y(), frame.height(), kLargeScreen.height(), 0, kLargeScreen.height());
        };
        QVERIFY2(deadline::waitFor(centred), qPrintable(QStringLiteral("box frame %1").arg(describe(frameOf()))));
        QVERIFY(press({"Return"}));
    }

    // However a hand or another program resizes the window, the window manager's change happens
    // (seen in the server's reports) and the window is back at its size within half a second of
    // the hand letting go, with nothing left unpainted.
    void resizingIsUndone_data()
    {
        QTest::addColumn<int>("gesture");
        // icewm and fluxbox draw no resize handles round this window: no edge to drag.
        if (m_manager.edges) {
            QTest::newRow("bottom edge") << int(Gesture::BottomEdge);
            QTest::newRow("right edge") << int(Gesture::RightEdge);
            QTest::newRow("bottom-right corner") << int(Gesture::Corner);
        }
        QTest::addRow("%s + button %s", qPrintable(m_manager.modifier), qPrintable(m_manager.modifierButton))
            << int(Gesture::ModifierDrag);
        QTest::newRow("keyboard") << int(Gesture::Keyboard);
        QTest::newRow("_NET_WM_MOVERESIZE") << int(Gesture::MoveResizeRequest);
        QTest::newRow("another client, larger") << int(Gesture::OtherClientLarger);
        QTest::newRow("another client, narrower and taller") << int(Gesture::OtherClientNarrower);
    }

    void resizingIsUndone()
    {
        QFETCH(int, gesture);
        if (Gesture(gesture) == Gesture::Keyboard && !m_manager.noKeyboardResize.isEmpty())
            QSKIP(qPrintable(m_manager.noKeyboardResize));
        QVERIFY2(openDesktop(kLargeScreen), qPrintable(m_failure));
        QVERIFY2(launch(), qPrintable(m_failure));
        QVERIFY(m_program->activate());
        QVERIFY(parkPointer());
        // The caret at the end of its text: the arrow keys of a keyboard resize that reach the
        // window as well (kwin reads them from the window it has the focus on) then move nothing.
        if (Gesture(gesture) == Gesture::Keyboard)
            QVERIFY(press({"ctrl+End"}));
        X11Client x11(m_desktop->display());
        QVERIFY(x11.isConnected());
        QVERIFY(x11.drawnAfterWindowManager(m_program->windowId(), deadline::scaled(deadline::kReactionMs)));
        const QRect frame = m_program->frameGeometry();
        const QImage before = paintedClientImage(x11);
        QVERIFY2(!before.isNull(), "the client area is not wholly on the screen, or still changing");

        x11.watch(m_program->windowId());
        const auto changed = [&] { return changedSize(x11); };
        bool took = false;
        for (int attempt = 0; attempt < 3 && !took; ++attempt) {
            QVERIFY2(startResizing(Gesture(gesture), x11), "the gesture could not be made");
            took = deadline::waitFor(changed, 2000);
            QVERIFY(finishResizing(Gesture(gesture)));
        }
        QVERIFY2(took, "the window manager changed nothing: the gesture did not reach it");
        QElapsedTimer sinceRelease;
        sinceRelease.start();
        QVERIFY2(deadline::waitFor([&] { return x11.size(m_program->windowId()) == kClientSize; }),
                 qPrintable(QStringLiteral("stays at %1x%2")
                                .arg(x11.size(m_program->windowId()).width())
                                .arg(x11.size(m_program->windowId()).height())));
        // Half a second on the slow machine the deadlines are made for.
        QVERIFY2(sinceRelease.elapsed() <= deadline::scaled(500),
                 qPrintable(QStringLiteral("given back after %1 ms").arg(sinceRelease.elapsed())));
        // What the window manager and the program would still do about the release is done. The
        // window compared active, as before: some window managers leave it inactive after a
        // modifier drag.
        QVERIFY(m_program->activate());
        QVERIFY(parkPointer());
        QVERIFY(x11.drawnAfterWindowManager(m_program->windowId(), deadline::scaled(deadline::kReactionMs)));
        QCOMPARE(x11.size(m_program->windowId()), kClientSize);
        QCOMPARE(m_program->frameGeometry().size(), frame.size());
        // The same picture as before, once the program has drawn what followed: a strip it never
        // paints would keep them apart.
        QImage after;
        qsizetype changedPixels = 0;
        deadline::waitFor([&] {
            after = paintedClientImage(x11);
            changedPixels = differingPixels(after, before);
            return changedPixels == 0;
        });
        // A few of the pixels that differ, after and before, on a coarse grid.
        QString probe;
        for (int y = 0; y < after.height() && probe.size() < 200; y += 97)
            for (int x = 0; x < after.width(); x += 101)
                if (after.pixel(x, y) != before.pixel(x, y))
                    probe += QStringLiteral("(%1,%2 %3 %4) ")
                                 .arg(x)
                                 .arg(y)
                                 .arg(after.pixel(x, y), 0, 16)
                                 .arg(before.pixel(x, y), 0, 16);
        QVERIFY2(changedPixels == 0,
                 qPrintable(QStringLiteral("%1 pixels differ: %2 and %3 %4")
                                .arg(changedPixels)
                                .arg(keep(before, QStringLiteral("before-resizing")),
                                     keep(after, QStringLiteral("after-resizing")), probe)));
    }

    // While a keyboard resize runs (the arrows pressed, Return not yet), the window manager's
    // change is undone where it lets the window ask (the frame as before), and the client area
    // shows nothing unpainted: what it showed as the resize started, and where the window
    // manager keeps a larger size until the end, the window's background beyond it.
    void keyboardResizeShowsNothingUnpainted()
    {
        if (!m_manager.noKeyboardResize.isEmpty())
            QSKIP(qPrintable(m_manager.noKeyboardResize));
        QVERIFY2(openDesktop(kLargeScreen), qPrintable(m_failure));
        QVERIFY2(launch(), qPrintable(m_failure));
        QVERIFY(m_program->activate());
        QVERIFY(parkPointer());
        QVERIFY(press({"ctrl+End"})); // arrows that reach the window move nothing (kwin)
        X11Client x11(m_desktop->display());
        QVERIFY(x11.isConnected());
        const QRect frame = m_program->frameGeometry();
        QVERIFY2(startKeyboardResize(x11), "the keyboard resize did not start");
        // Drawn as the window is while the window manager holds the keyboard: without its caret.
        const QImage before = paintedClientImage(x11);
        QVERIFY2(!before.isNull(), "the client area is not wholly on the screen, or still changing");
        const QRgb background = before.pixel(before.width() - 1, before.height() - 1);

        x11.watch(m_program->windowId());
        QVERIFY(press({"Right", "Right", "Down", "Down"}));
        QVERIFY2(deadline::waitFor([&] { return changedSize(x11); }),
                 "the window manager changed nothing: the arrows did not reach it");
        if (m_manager.ownSizeWhileResizing.isEmpty())
            QVERIFY2(deadline::waitFor([&] {
                         return x11.size(m_program->windowId()) == kClientSize && m_program->frameGeometry() == frame;
                     }),
                     qPrintable(QStringLiteral("while resizing: client %1x%2, frame %3, was %4")
                                    .arg(x11.size(m_program->windowId()).width())
                                    .arg(x11.size(m_program->windowId()).height())
                                    .arg(describe(m_program->frameGeometry()), describe(frame))));
        // Pixels that are neither what the window showed nor, beyond its size, its background.
        QImage during;
        qsizetype unpainted = 0;
        deadline::waitFor([&] {
            during = paintedClientImage(x11);
            unpainted = during.isNull() ? 1 : 0;
            for (int y = 0; y < during.height(); ++y)
                for (int x = 0; x < during.width(); ++x)
                    unpainted += during.pixel(x, y) != (before.rect().contains(x, y) ? before.pixel(x, y) : background);
            return unpainted == 0;
        });
        // Taken while the resize still ran.
        const bool running = x11.inputGrabbed();
        QVERIFY(press({"Return"}));
        VERIFY_OR_KEEP(unpainted == 0,
                       qPrintable(QStringLiteral("%1 pixels of the client area are not what it showed while resizing: "
                                                 "%2 and %3")
                                      .arg(unpainted)
                                      .arg(keep(before, QStringLiteral("before-keyboard-resize")),
                                           keep(during, QStringLiteral("during-keyboard-resize")))));
        QVERIFY2(running, "the keyboard resize ended before the picture was taken");
    }

    // Maximised the window fills the work area; restored it is back at its size and its place.
    void maximisingAndRestoring()
    {
        QVERIFY2(openDesktop(kLargeScreen), qPrintable(m_failure));
        QVERIFY2(launch(), qPrintable(m_failure));
        const QRect frame = m_program->frameGeometry();
        QVERIFY(m_desktop->run({"wmctrl", "-i", "-r", m_program->window(), "-b", "add,maximized_vert,maximized_horz"}));
        QVERIFY2(deadline::waitFor([&] {
                     const QSize size = m_program->clientGeometry().size();
                     return size.width() > kClientSize.width() && size.height() > kClientSize.height();
                 }),
                 qPrintable(QStringLiteral("not maximised: %1").arg(describe(m_program->clientGeometry()))));
        QVERIFY(
            m_desktop->run({"wmctrl", "-i", "-r", m_program->window(), "-b", "remove,maximized_vert,maximized_horz"}));
        QVERIFY2(deadline::waitFor([&] { return m_program->frameGeometry() == frame; }),
                 qPrintable(QStringLiteral("restored to frame %1, was %2")
                                .arg(describe(m_program->frameGeometry()), describe(frame))));
    }

    // Started maximised by the desktop's settings, the window is restored to its size, centred.
    void startedMaximisedRestoresCentred()
    {
        if (m_manager.maximisedFile.isEmpty())
            QSKIP("this window manager has no setting that starts a window maximised");
        QVERIFY2(openDesktop(kLargeScreen, 96, true), qPrintable(m_failure));
        QVERIFY2(launch(), qPrintable(m_failure));
        QVERIFY2(
            deadline::waitFor([&] {
                return m_program->property(QStringLiteral("_NET_WM_STATE")).contains(QStringLiteral("MAXIMIZED_VERT"));
            }),
            "the window did not start maximised");
        QVERIFY(
            m_desktop->run({"wmctrl", "-i", "-r", m_program->window(), "-b", "remove,maximized_vert,maximized_horz"}));
        const auto centred = [&] {
            const QRect frame = m_program->frameGeometry();
            return m_program->clientGeometry().size() == kClientSize
                && placedOnAxis(frame.x(), frame.width(), kLargeScreen.width(), 0, kLargeScreen.width())
                && placedOnAxis(frame.y(), frame.height(), kLargeScreen.height(), 0, kLargeScreen.height());
        };
        QVERIFY2(deadline::waitFor(centred),
                 qPrintable(QStringLiteral("restored to client %1, frame %2")
                                .arg(describe(m_program->clientGeometry()), describe(m_program->frameGeometry()))));
    }

private:
    bool openDesktop(QSize screen, int dpi = 96, bool maximisedRule = false)
    {
        m_desktop = std::make_unique<VirtualDesktop>();
        QStringList command = m_manager.command;
        // Every start writes the settings: openbox's command names its file.
        if (!m_manager.maximisedFile.isEmpty()) {
            const QString path = QDir(m_desktop->home()).filePath(m_manager.maximisedFile);
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            const QByteArray rule = m_manager.name == QLatin1String("openbox") ? openboxSettings(maximisedRule)
                : maximisedRule                                                ? m_manager.maximisedRule
                                                                               : QByteArray();
            if (!file.open(QIODevice::WriteOnly) || file.write(rule) != rule.size()) {
                m_failure = QStringLiteral("%1 could not be written").arg(path);
                return false;
            }
            command.replaceInStrings(m_manager.maximisedFile, path);
        }
        if (m_manager.name == QLatin1String("kwin_x11") && !writeKwinShortcuts())
            return false;
        if (!m_desktop->start(screen, command, m_manager.companion)) {
            m_failure = m_desktop->failure();
            return false;
        }
        if (dpi != 96
            && !m_desktop->run({"xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                                QStringLiteral("Xft.dpi:\t%1\n").arg(dpi)})) {
            m_failure = QStringLiteral("the X resources could not be set");
            return false;
        }
        return true;
    }

    // kwin has no key for resizing by default: Alt+F8, as on the other desktops.
    bool writeKwinShortcuts()
    {
        const QString path = QDir(m_desktop->home()).filePath(QStringLiteral("config/kglobalshortcutsrc"));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        const QByteArray shortcuts = "[kwin]\nWindow Resize=Alt+F8,none,Resize Window\n";
        if (!file.open(QIODevice::WriteOnly) || file.write(shortcuts) != shortcuts.size()) {
            m_failure = QStringLiteral("%1 could not be written").arg(path);
            return false;
        }
        return true;
    }

    // A dock across the top of the screen that reserves its height (_NET_WM_STRUT_PARTIAL).
    bool startPanel(OwnedProcess& panel, int width, int height)
    {
        panel.setProcessEnvironment(m_desktop->environment());
        panel.start(QStringLiteral("python3"),
                    {QStringLiteral("-c"), panelScript(), QString::number(width), QString::number(height)});
        const auto reserved = [&] {
            const QString area = QString::fromUtf8(
                m_desktop->run({"xprop", "-root", "-notype", "_NET_WORKAREA"}).value_or(QByteArray()));
            return area.contains(QStringLiteral("= 0, %1,").arg(height));
        };
        if (!deadline::waitFor([&] { return reserved() || panel.state() == QProcess::NotRunning; }, deadline::kStartMs)
            || !reserved()) {
            m_failure = QStringLiteral("the panel's strut did not reach the work area");
            return false;
        }
        return true;
    }

    static QString panelScript();

    bool launch()
    {
        m_program = std::make_unique<RunningProgram>(*m_desktop);
        if (!m_program->start()) {
            m_failure = m_program->failure();
            return false;
        }
        return true;
    }

    // A hand's drag: one press, two quick motions 0.2 s apart; the release comes in
    // finishResizing, once the window manager has shown that it took the drag.
    bool startResizing(Gesture gesture, X11Client& x11) const
    {
        const QRect client = m_program->clientGeometry();
        const auto drag = [&](QPoint from, QPoint direction, const QString& button, const QStringList& before = {}) {
            const QPoint first = from + direction * 40;
            const QPoint second = from + direction * 70;
            return m_desktop->run({"xdotool", "mousemove", QString::number(from.x()), QString::number(from.y())})
                && m_desktop->run(QStringList{"xdotool"} + before
                                  + QStringList{"mousedown", button, "sleep", "0.2", "mousemove",
                                                QString::number(first.x()), QString::number(first.y()), "sleep", "0.2",
                                                "mousemove", QString::number(second.x()), QString::number(second.y())});
        };
        const QPoint edge = m_manager.edges.value_or(QPoint());
        switch (gesture) {
        case Gesture::BottomEdge:
            return drag(QPoint(client.center().x(), client.bottom() + edge.y()), QPoint(0, 1), "1");
        case Gesture::RightEdge: return drag(QPoint(client.right() + edge.x(), client.center().y()), QPoint(1, 0), "1");
        case Gesture::Corner: return drag(client.bottomRight() + edge, QPoint(1, 1), "1");
        case Gesture::ModifierDrag:
            return drag(client.bottomRight() - QPoint(30, 30), QPoint(1, 1), m_manager.modifierButton,
                        {"keydown", m_manager.modifier});
        case Gesture::Keyboard: return startKeyboardResize(x11) && press({"Right", "Right", "Down", "Down"});
        case Gesture::MoveResizeRequest: {
            // As a hand and a program do with the program's own grip: the press, the program's
            // request, then the drag, which the window manager follows from the press.
            const QPoint grip = client.bottomRight() - QPoint(4, 4);
            x11.addGrip(grip.x(), grip.y());
            const QPoint first = grip + QPoint(40, 40);
            const QPoint second = grip + QPoint(70, 70);
            return m_desktop->run(
                       {"xdotool", "mousemove", QString::number(grip.x()), QString::number(grip.y()), "mousedown", "1"})
                && x11.resizeFromGrip(m_program->windowId(), deadline::scaled(deadline::kReactionMs))
                && x11.windowManagerCaughtUp(deadline::scaled(deadline::kReactionMs))
                && m_desktop->run({"xdotool", "sleep", "0.2", "mousemove", QString::number(first.x()),
                                   QString::number(first.y()), "sleep", "0.2", "mousemove", QString::number(second.x()),
                                   QString::number(second.y())});
        }
        case Gesture::OtherClientLarger:
            return m_desktop->run({"xdotool", "windowsize", m_program->window(), "600", "900"}).has_value();
        case Gesture::OtherClientNarrower:
            return m_desktop->run({"xdotool", "windowsize", m_program->window(), "300", "900"}).has_value();
        }
        return false;
    }

    // The arrows are to come once the window manager has taken the keyboard or the pointer:
    // before, they would reach only the window's text field. A shortcut may come to it through
    // another program (kwin's through kglobalaccel), so its grab is waited for.
    bool startKeyboardResize(X11Client& x11) const
    {
        return press(m_manager.keyboardResize) && deadline::waitFor([&] {
                   return x11.windowManagerCaughtUp(deadline::scaled(deadline::kReactionMs)) && x11.inputGrabbed();
               });
    }

    // Whether the server has reported another size of the window since it was watched.
    static bool changedSize(X11Client& x11)
    {
        const QList<QSize> sizes = x11.reportedSizes();
        return std::any_of(sizes.begin(), sizes.end(), [](QSize size) { return size != kClientSize; });
    }

    bool finishResizing(Gesture gesture) const
    {
        switch (gesture) {
        case Gesture::BottomEdge:
        case Gesture::RightEdge:
        case Gesture::Corner:
        case Gesture::MoveResizeRequest: return m_desktop->run({"xdotool", "mouseup", "1"}).has_value();
        case Gesture::ModifierDrag:
            return m_desktop->run({"xdotool", "mouseup", m_manager.modifierButton, "keyup", m_manager.modifier})
                .has_value();
        case Gesture::Keyboard: return press({"Return"});
        case Gesture::OtherClientLarger:
        case Gesture::OtherClientNarrower: return true;
        }
        return false;
    }

    // The client area as the screen shows it once the same picture comes back after the program
    // and the window manager have both caught up, and once it is drawn: a compositing window
    // manager (mutter) may show a settled picture of a window it has not yet composited whole,
    // and a busy program a window it has not yet painted.
    QImage paintedClientImage(X11Client& x11) const
    {
        QImage shown;
        QImage last;
        deadline::waitFor(
            [&] {
                if (!x11.drawnAfterWindowManager(m_program->windowId(), deadline::scaled(deadline::kReactionMs)))
                    return false;
                const QImage now = m_program->settledClientImage();
                // Drawn: a window not yet painted shows one colour (black) all over.
                const bool drawn = !now.isNull() && now.pixel(0, 0) != now.pixel(now.width() / 2, now.height() / 2);
                if (drawn && now == last)
                    shown = now;
                last = now;
                return !shown.isNull();
            },
            deadline::kStartMs); // each try takes several screenshots, slow on a busy machine
        return shown;
    }

    bool press(const QStringList& keys) const
    {
        return m_desktop->run(QStringList{"xdotool", "key", "--delay", "30"} + keys).has_value();
    }

    bool parkPointer() const { return m_desktop->run({"xdotool", "mousemove", "0", "0"}).has_value(); }

    // The program's box once it is the active window.
    QString activeBox() const
    {
        const auto active = m_desktop->run({"xdotool", "getactivewindow"});
        const auto mine =
            m_desktop->run({"xdotool", "search", "--onlyvisible", "--pid", QString::number(m_program->processId())});
        if (!active || !mine)
            return {};
        const QByteArray id = active->trimmed();
        return id.toUInt() != m_program->windowId() && mine->split('\n').contains(id) ? QString::fromLatin1(id)
                                                                                      : QString();
    }

    WindowManager m_manager;
    std::unique_ptr<VirtualDesktop> m_desktop;
    std::unique_ptr<RunningProgram> m_program;
    QString m_failure;
};

// A dock window of that height across the top, reserving it; it runs until it is ended.
QString TestWindowManagers::panelScript()
{
    return xlibScript(R"(
w, h = int(sys.argv[1]), int(sys.argv[2])
win = x.XCreateSimpleWindow(d, ctypes.c_ulong(x.XDefaultRootWindow(d)), 0, 0, w, h, 0, 0, 0)
def atom(n): return ctypes.c_ulong(x.XInternAtom(d, n.encode(), 0))
def put(name, kind, values):
    data = (ctypes.c_long * len(values))(*values)
    x.XChangeProperty(d, ctypes.c_ulong(win), atom(name), atom(kind), 32, 0, data, len(values))
put("_NET_WM_WINDOW_TYPE", "ATOM", [atom("_NET_WM_WINDOW_TYPE_DOCK").value])
put("_NET_WM_STRUT", "CARDINAL", [0, 0, h, 0])
put("_NET_WM_STRUT_PARTIAL", "CARDINAL", [0, 0, h, 0, 0, 0, 0, 0, 0, w - 1, 0, 0])
x.XMapWindow(d, ctypes.c_ulong(win))
x.XFlush(d)
x.XSync(d, 0)
import signal
signal.pause()
)");
}

QTEST_GUILESS_MAIN(TestWindowManagers)

#include "test_window_managers.moc"
