// The program on a real X server under a real window manager, driven by real input events and
// read back through the X server: what a user at the desktop sees and does.

#include "CursorRequests.h"
#include "DesktopFile.h"
#include "ImageDifference.h"
#include "KeptImage.h"
#include "Prerequisites.h"
#include "RunningProgram.h"
#include "SizeRequests.h"
#include "VirtualDesktop.h"
#include "X11Client.h"
#include "support/Deadline.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>

namespace {

const QSize kLargeScreen(1600, 1200);
const QSize kClientSize(448, 812);

const QString kWholeCourse = QStringLiteral("Ganzer Kurs doof.");
const QString kMemM1 = QStringLiteral("if SchuelerDoof then\n"
                                      "  if LehrerDoof then EdtAusgabe1 := 'Ganzer Kurs doof.'\n"
                                      "  else EdtAusgabe1 := 'Nur Schüler doof.';");
const QString kMemM2 = QStringLiteral("if SchuelerDoof then\n"
                                      "  if LehrerDoof then EdtAusgabe2 := 'Ganzer Kurs doof.'\n"
                                      "else EdtAusgabe2 := 'Keiner doof.';");

QStringList times(int count, const QString& key)
{
    QStringList keys;
    for (int i = 0; i < count; ++i)
        keys << key;
    return keys;
}

// Centred within a pixel, or at the screen's edge when the screen is too small.
bool placedOnAxis(int frameStart, int frameLength, int screenLength)
{
    if (frameLength >= screenLength)
        return frameStart == 0;
    return std::abs(frameStart - (screenLength - frameLength) / 2.0) <= 1.0;
}

bool isPlaced(const RunningProgram& program, QSize screen)
{
    const QRect frame = program.frameGeometry();
    return placedOnAxis(frame.x(), frame.width(), screen.width())
        && placedOnAxis(frame.y(), frame.height(), screen.height());
}

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString missing = missingPrerequisites(
            {"Xvfb", "openbox", "icewm", "xdotool", "xprop", "xwininfo", "import", "wmctrl", "xclip"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    // Programs first: they must not outlive the X server they draw on.
    void cleanup()
    {
        m_programs.clear();
        m_desktop.reset();
    }

    void everyWayOfClosingEndsWithExitCodeZero_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<int>("signal");
        QTest::newRow("Alt+S") << QStringList{"xdotool", "key", "alt+s"} << 0;
        QTest::newRow("Alt+F4 through the window manager") << QStringList{"xdotool", "key", "alt+F4"} << 0;
        QTest::newRow("title-bar close (WM_DELETE_WINDOW)") << QStringList{"wmctrl", "-c", ":ACTIVE:"} << 0;
        QTest::newRow("SIGTERM") << QStringList() << SIGTERM;
        QTest::newRow("SIGHUP") << QStringList() << SIGHUP;
        QTest::newRow("SIGINT") << QStringList() << SIGINT;
    }

    void everyWayOfClosingEndsWithExitCodeZero()
    {
        QFETCH(QStringList, command);
        QFETCH(int, signal);
        RunningProgram* program = launch();
        QVERIFY2(program, qPrintable(m_failure));
        QVERIFY(program->activate());
        if (signal)
            program->sendSignal(signal);
        else
            QVERIFY(m_desktop->run(command));
        QVERIFY2(program->waitForExit(), "still running after the request to close");
        QCOMPARE(program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(program->exitCode(), 0);
    }

    // What Ctrl+A, Ctrl+C copy from the focused field after these keys tells where the focus is
    // and what the field holds.
    void keyboardReachesTheControls_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("copied");
        QTest::newRow("Tab from the first field to MemM1") << QStringList{"Tab"} << kMemM1;
        QTest::newRow("Tab to MemM2") << times(2, "Tab") << kMemM2;
        QTest::newRow("Tab wraps around past the close button to MemM2") << times(14, "Tab") << kMemM2;
        QTest::newRow("Alt+1, then Tab past both buttons to EdtAuswertenM1")
            << QStringList{"alt+1"} + times(7, "Tab") << kWholeCourse;
        QTest::newRow("Alt+2, then Shift+Tab back to EdtAuswertenM2")
            << QStringList{"alt+2"} + times(4, "shift+Tab") << kWholeCourse;
        QTest::newRow("LehrerDoof False by arrow key, Alt+2")
            << times(4, "Tab") + QStringList{"Right", "alt+2"} + times(4, "Tab") << QStringLiteral("Keiner doof.");
        // From a fresh start backwards into a radio group: on its selected item, which Space leaves
        // selected, and forward Tab goes on from there.
        QTest::newRow("Shift+Tab into LehrerDoof, Space, Alt+2, Tab to EdtAuswertenM2")
            << times(8, "shift+Tab") + QStringList{"space", "alt+2"} + times(4, "Tab") << kWholeCourse;
        QTest::newRow("Shift+Tab into SchuelerDoof, Space, Alt+1, Tab to EdtAuswertenM1")
            << times(9, "shift+Tab") + QStringList{"space", "alt+1"} + times(4, "Tab") << kWholeCourse;
    }

    void keyboardReachesTheControls()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, copied);
        RunningProgram* program = launch();
        QVERIFY2(program, qPrintable(m_failure));
        QVERIFY(program->activate());
        QVERIFY(press(keys + QStringList{"ctrl+a", "ctrl+c"}));
        QVERIFY2(deadline::waitFor([&] { return clipboard() == copied; }),
                 qPrintable(QStringLiteral("copied: ") + clipboard()));
    }

    // A drag of selected text, dropped on a button, presses nothing there: neither with each
    // event handled as it comes nor with all of them waiting while the program is busy (stopped).
    // Every pointer move is synced, so that the X server reports each event where it happened:
    // XTEST requests sent back to back have it report them all at the pointer's last position.
    void dropOfTextOnAButtonPressesNothing_data()
    {
        QTest::addColumn<QPoint>("drop");
        QTest::addColumn<bool>("busy");
        const std::pair<const char*, QPoint> buttons[] = {{"Schließen", {375, 773}},
                                                          {"Information", {224, 773}},
                                                          {"Auflösen", {73, 773}},
                                                          {"Auswerten M1", {324, 532}}};
        for (const auto& [name, drop] : buttons)
            for (const bool busy : {false, true})
                QTest::addRow("%s%s", name, busy ? ", program busy" : "") << drop << busy;
    }

    void dropOfTextOnAButtonPressesNothing()
    {
        QFETCH(QPoint, drop);
        QFETCH(bool, busy);
        RunningProgram* program = launch();
        QVERIFY2(program, qPrintable(m_failure));
        QVERIFY(program->activate());
        X11Client x11(m_desktop->display());
        QVERIFY(x11.isConnected());
        const QPoint client = program->clientGeometry().topLeft();
        const auto at = [&](QPoint point) {
            return QStringList{"mousemove", "--sync", QString::number(client.x() + point.x()),
                               QString::number(client.y() + point.y())};
        };
        // Select in MemAusgangslage, then drag from within the selection out over the window.
        const QStringList gesture = QStringList{"xdotool"} + at({223, 154}) + QStringList{"mousedown", "1"}
            + at({140, 177}) + at({310, 152}) + QStringList{"mouseup", "1"} + at({223, 154})
            + QStringList{"mousedown", "1"} + at({54, 52}) + at({204, 565}) + at(drop) + QStringList{"mouseup", "1"};
        if (busy)
            program->sendSignal(SIGSTOP);
        const bool sent = m_desktop->run(gesture).has_value();
        if (busy)
            program->sendSignal(SIGCONT);
        QVERIFY(sent);
        QVERIFY2(x11.caughtUp(program->windowId(), deadline::scaled(deadline::kReactionMs)),
                 "the program did not answer after the drop");
        QVERIFY2(program->isRunning(), "the program ended");
        QVERIFY2(activeBox(*program).isEmpty(), "a message box opened");
        // Nor was the reading evaluated: its result field has nothing to copy.
        QVERIFY(program->activate());
        QVERIFY(m_desktop->run(QStringList{"xdotool"} + at({324, 569}) + QStringList{"click", "1"}));
        QVERIFY(press({"ctrl+a", "ctrl+c"}));
        QVERIFY(x11.caughtUp(program->windowId(), deadline::scaled(deadline::kReactionMs)));
        QVERIFY2(clipboard().isEmpty(), qPrintable(QStringLiteral("EdtAuswertenM1 holds: ") + clipboard()));
    }

    void windowIsPlacedOnTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QStringList>("windowManager");
        QTest::addColumn<int>("starts");
        QTest::addColumn<int>("busyLoops");
        QTest::newRow("centred on a large screen") << kLargeScreen << QStringList{"openbox"} << 1 << 0;
        QTest::newRow("top edge at the top of a low screen") << QSize(1024, 600) << QStringList{"openbox"} << 1 << 0;
        // With the processor busy, the window manager frames the window late; every start counts.
        for (const QStringList& windowManager : {QStringList{"openbox"}, iceWm()}) {
            QTest::addRow("%s: centred, processor busy", qPrintable(windowManager.first()))
                << kLargeScreen << windowManager << 4 << 2;
            QTest::addRow("%s: 1366x768, processor busy", qPrintable(windowManager.first()))
                << QSize(1366, 768) << windowManager << 6 << 2;
        }
    }

    void windowIsPlacedOnTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(QStringList, windowManager);
        QFETCH(int, starts);
        QFETCH(int, busyLoops);
        QVERIFY2(openDesktop(screen, windowManager), qPrintable(m_failure));
        std::vector<std::unique_ptr<OwnedProcess>> loops;
        for (int i = 0; i < busyLoops; ++i) {
            loops.push_back(std::make_unique<OwnedProcess>());
            loops.back()->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        }
        for (int start = 1; start <= starts; ++start) {
            RunningProgram* program = launch();
            QVERIFY2(program, qPrintable(m_failure));
            QCOMPARE(program->clientGeometry().size(), kClientSize);
            // Placed as the window manager frames it.
            const bool placed = deadline::waitFor([&] { return isPlaced(*program, screen); });
            const QRect frame = program->frameGeometry();
            QVERIFY2(placed,
                     qPrintable(QStringLiteral("start %1: frame %2,%3 %4x%5 on %6x%7")
                                    .arg(start)
                                    .arg(frame.x())
                                    .arg(frame.y())
                                    .arg(frame.width())
                                    .arg(frame.height())
                                    .arg(screen.width())
                                    .arg(screen.height())));
            program->sendSignal(SIGTERM);
            QVERIFY(program->waitForExit());
        }
    }

    void maximisingKeepsEveryControlInPlace_data() { rowPerWindowManager(); }

    // Maximised, every control stays where it was and the added area is button face; restored,
    // the window is back at its size and its place.
    void maximisingKeepsEveryControlInPlace()
    {
        QFETCH(QStringList, windowManager);
        QVERIFY2(openDesktop(kLargeScreen, windowManager), qPrintable(m_failure));
        RunningProgram* program = launch();
        QVERIFY2(program, qPrintable(m_failure));
        const QRect frame = program->frameGeometry();
        const QImage before = program->settledClientImage();
        QVERIFY2(!before.isNull(), "the client area is not wholly on the screen");
        QVERIFY(m_desktop->run({"wmctrl", "-i", "-r", program->window(), "-b", "add,maximized_vert,maximized_horz"}));
        QVERIFY2(deadline::waitFor([&] { return program->clientGeometry().width() > kClientSize.width(); }),
                 "the window manager did not maximise the window");
        const QImage after = program->settledClientImage();
        QVERIFY(after.width() > before.width() && after.height() > before.height());

        const qsizetype moved = differingPixels(after.copy(QRect(QPoint(), kClientSize)), before);
        VERIFY_OR_KEEP(moved == 0,
                       qPrintable(QStringLiteral("%1 pixels differ: %2 and %3")
                                      .arg(moved)
                                      .arg(keep(before, QStringLiteral("before-maximising")),
                                           keep(after, QStringLiteral("maximised")))));
        const QRgb buttonFace = before.pixel(0, 0); // the window's own background
        qsizetype otherColoured = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                otherColoured +=
                    (x >= kClientSize.width() || y >= kClientSize.height()) && after.pixel(x, y) != buttonFace;
        VERIFY_OR_KEEP(otherColoured == 0,
                       qPrintable(QStringLiteral("%1 pixels of the added area are not button face: %2")
                                      .arg(otherColoured)
                                      .arg(keep(after, QStringLiteral("maximised")))));

        QVERIFY(
            m_desktop->run({"wmctrl", "-i", "-r", program->window(), "-b", "remove,maximized_vert,maximized_horz"}));
        QVERIFY2(deadline::waitFor([&] { return program->frameGeometry() == frame; }),
                 qPrintable(QStringLiteral("restored to %1x%2")
                                .arg(program->clientGeometry().width())
                                .arg(program->clientGeometry().height())));
    }

    // Maximised on one axis or both, or full screen, the window has the window manager's size on
    // each freed axis and its own on the other, and the program asks for nothing back on a freed
    // axis: a window manager that refuses such a request would hide it at the end.
    void freedAxesAreLeftToTheWindowManager_data()
    {
        QTest::addColumn<QStringList>("windowManager");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<bool>("widthFreed");
        QTest::addColumn<bool>("heightFreed");
        const struct {
            const char* name;
            QStringList states;
            bool width;
            bool height;
        } ways[] = {
            {"maximised", {"maximized_horz", "maximized_vert"}, true, true},
            {"maximised horizontally", {"maximized_horz"}, true, false},
            {"maximised vertically", {"maximized_vert"}, false, true},
            {"full screen", {"fullscreen"}, true, true},
        };
        for (const QStringList& windowManager : {QStringList{"openbox"}, iceWm()})
            for (const auto& way : ways)
                QTest::addRow("%s: %s", qPrintable(windowManager.first()), way.name)
                    << windowManager << way.states << way.width << way.height;
    }

    void freedAxesAreLeftToTheWindowManager()
    {
        QFETCH(QStringList, windowManager);
        QFETCH(QStringList, states);
        QFETCH(bool, widthFreed);
        QFETCH(bool, heightFreed);
        QVERIFY2(openDesktop(kLargeScreen, windowManager), qPrintable(m_failure));
        RunningProgram* program = launch();
        QVERIFY2(program, qPrintable(m_failure));
        SizeRequests requests(m_desktop->display(), program->windowId());
        QVERIFY2(requests.isRecording(), "the X server records no requests");
        X11Client x11(m_desktop->display());
        QVERIFY(x11.isConnected());

        QVERIFY(
            m_desktop->run({"wmctrl", "-i", "-r", program->window(), "-b", "add," + states.join(QLatin1Char(','))}));
        const auto inState = [&] {
            const QString now = program->property(QStringLiteral("_NET_WM_STATE"));
            const QSize size = x11.size(program->windowId());
            return std::all_of(states.begin(), states.end(),
                               [&](const QString& state) {
                                   return now.contains(QStringLiteral("_NET_WM_STATE_") + state.toUpper());
                               })
                && (!widthFreed || size.width() > kClientSize.width())
                && (!heightFreed || size.height() > kClientSize.height());
        };
        QVERIFY2(deadline::waitFor(inState),
                 qPrintable(QStringLiteral("%1 at %2x%3")
                                .arg(program->property(QStringLiteral("_NET_WM_STATE")))
                                .arg(x11.size(program->windowId()).width())
                                .arg(x11.size(program->windowId()).height())));
        // What the program makes of the reports it has made once it answers, and what the window
        // manager makes of a request once it answers too.
        QVERIFY2(x11.caughtUp(program->windowId(), deadline::scaled(deadline::kReactionMs)),
                 "the program or the window manager does not answer");
        const std::optional<QList<QSize>> asked = requests.untilNow(deadline::scaled(deadline::kReactionMs));
        QVERIFY2(asked, "the X server's record of the requests did not arrive");
        const bool askedBack = std::any_of(asked->begin(), asked->end(), [&](QSize size) {
            return (widthFreed && size.width() == kClientSize.width())
                || (heightFreed && size.height() == kClientSize.height());
        });
        QVERIFY2(!askedBack, qPrintable(QStringLiteral("the program asked for %1").arg(describe(*asked))));
        const QSize size = x11.size(program->windowId());
        QVERIFY2(inState() && (widthFreed || size.width() == kClientSize.width())
                     && (heightFreed || size.height() == kClientSize.height()),
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    }

    // The pointer rests where the window will show a text field, so it enters that field as the
    // window comes on the screen. The field's I-beam has been loaded from the cursor theme while
    // the window manager was mapping the window: when the program gives the field its cursor, it
    // makes none, and until then the window has had its own, which it shows off the field again.
    void textCursorIsReadyBeforeThePointerEnters()
    {
        QVERIFY2(openDesktop(kLargeScreen), qPrintable(m_failure));
        // The middle of the centred window is in one of its text fields.
        QVERIFY(m_desktop->run({"xdotool", "mousemove", QString::number(kLargeScreen.width() / 2),
                                QString::number(kLargeScreen.height() / 2)}));
        X11Client x11(m_desktop->display());
        QVERIFY(x11.isConnected());
        // Where the window manager has mapped the window before the program looks, the program
        // rightly sets no cursor on it; such a start tells nothing, and the program starts again.
        const QDeadlineTimer timeLeft(deadline::scaled(deadline::kStartMs));
        std::unique_ptr<CursorRequests> cursors;
        std::optional<CursorRequests::Account> account;
        do {
            m_programs.clear();
            cursors = std::make_unique<CursorRequests>(m_desktop->display());
            account = startOverTextField(*cursors, x11);
        } while (account && account->askedAfterMapping && account->mappedBeforeAsked && !timeLeft.hasExpired());
        QVERIFY2(account, qPrintable(m_failure));
        QVERIFY2(!account->mappedBeforeAsked,
                 "the window manager mapped the window before the program looked, each time");
        QVERIFY2(account->now && account->now != account->first,
                 "the text field under the pointer has no cursor of its own");
        QVERIFY2(account->madeSince == 0,
                 qPrintable(QStringLiteral("%1 cursor(s) made when the pointer entered").arg(account->madeSince)));
        QVERIFY2(account->nowMadeBefore, "the text field's cursor was not made before the pointer entered");
        // The toolkit gives a new window the arrow; the window still had it when the pointer entered.
        QCOMPARE(account->before, account->first);

        // The form's own corner, off every control.
        const RunningProgram& program = *m_programs.back();
        const QPoint corner = program.clientGeometry().topLeft() + QPoint(2, 2);
        QVERIFY(m_desktop->run({"xdotool", "mousemove", QString::number(corner.x()), QString::number(corner.y())}));
        const auto ownCursorBack = [&] {
            account = x11.caughtUp(program.windowId(), deadline::scaled(deadline::kReactionMs))
                ? cursors->untilNow(program.windowId(), deadline::scaled(deadline::kReactionMs))
                : std::nullopt;
            return account && account->now == account->first;
        };
        QVERIFY2(deadline::waitFor(ownCursorBack), "off the text field the window does not show its own cursor");
    }

    // The window answers closing, focus and pings; it leaves resize pacing, having no size to pace.
    void windowTakesPartInItsProtocols()
    {
        RunningProgram* program = launch();
        QVERIFY2(program, qPrintable(m_failure));
        QCOMPARE(m_desktop->windowProperty(program->window(), QStringLiteral("WM_PROTOCOLS"), QStringLiteral("32a")),
                 QStringLiteral("WM_DELETE_WINDOW, WM_TAKE_FOCUS, _NET_WM_PING"));
    }

    // Each time a box opens, its frame is in the middle of the screen, and it offers moving and
    // closing only.
    void messageBoxIsCentredEachTime_data() { rowPerWindowManager(); }

    void messageBoxIsCentredEachTime()
    {
        QFETCH(QStringList, windowManager);
        QVERIFY2(openDesktop(kLargeScreen, windowManager), qPrintable(m_failure));
        RunningProgram* program = launch();
        QVERIFY2(program, qPrintable(m_failure));
        for (int open = 1; open <= 10; ++open) {
            QVERIFY(program->activate());
            QVERIFY(press({"alt+i"}));
            QString box;
            QVERIFY2(deadline::waitFor([&] { return !(box = activeBox(*program)).isEmpty(); }), "no box became active");
            const QRect frame = settledFrame(box);
            QVERIFY2(placedOnAxis(frame.x(), frame.width(), kLargeScreen.width())
                         && placedOnAxis(frame.y(), frame.height(), kLargeScreen.height()),
                     qPrintable(QStringLiteral("open %1: frame at %2,%3, %4x%5")
                                    .arg(open)
                                    .arg(frame.x())
                                    .arg(frame.y())
                                    .arg(frame.width())
                                    .arg(frame.height())));
            if (open == 1) {
                const QString actions = m_desktop->windowProperty(box, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
                QVERIFY2(actions.contains(QStringLiteral("_NET_WM_ACTION_MOVE"))
                             && actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")),
                         qPrintable(actions));
                for (const char* action :
                     {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
                    QVERIFY2(!actions.contains(QLatin1String(action)), qPrintable(actions));
                if (windowManager != iceWm())
                    QEXPECT_FAIL("", "openbox never lets a program take minimising from a dialog", Continue);
                QVERIFY2(!actions.contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE")), qPrintable(actions));
            }
            QVERIFY(press({"Return"}));
            QVERIFY2(deadline::waitFor([&] { return activeBox(*program).isEmpty(); }), "the box did not close");
        }
    }

    // A desktop rule that starts windows minimised or maximised is followed: the window maps in
    // that state and the program does not undo it.
    void startsInTheStateTheDesktopAsksFor_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::newRow("minimised") << "<iconic>yes</iconic>";
        QTest::newRow("maximised") << "<maximized>yes</maximized>";
    }

    void startsInTheStateTheDesktopAsksFor()
    {
        QFETCH(QString, rule);
        QFile defaults(QStringLiteral("/etc/xdg/openbox/rc.xml"));
        QVERIFY(defaults.open(QIODevice::ReadOnly));
        QByteArray configuration = defaults.readAll();
        const QByteArray applications = "<applications>";
        QVERIFY(configuration.contains(applications));
        configuration.replace(applications,
                              applications + "<application class=\"*\" type=\"normal\">" + rule.toUtf8()
                                  + "</application>");
        QTemporaryFile rules;
        QVERIFY(rules.open());
        rules.write(configuration);
        rules.close();
        QVERIFY2(openDesktop(kLargeScreen, {"openbox", "--config-file", rules.fileName()}), qPrintable(m_failure));
        const bool minimised = rule.contains(QStringLiteral("iconic"));
        auto& program = *m_programs.emplace_back(std::make_unique<RunningProgram>(*m_desktop));
        if (minimised)
            program.expectMinimised();
        QVERIFY2(program.start(), qPrintable(program.failure()));
        X11Client x11(m_desktop->display());
        QVERIFY2(x11.caughtUp(program.windowId(), deadline::scaled(deadline::kReactionMs)),
                 "the program or the window manager does not answer");
        if (minimised) {
            QCOMPARE(program.windowState(), QStringLiteral("Iconic"));
            QVERIFY(program.activate());
            QVERIFY2(deadline::waitFor([&] { return program.windowState() == QStringLiteral("Normal"); }),
                     qPrintable(program.windowState()));
            QCOMPARE(program.clientGeometry().size(), kClientSize);
            const auto centred = [&] {
                const QRect frame = program.frameGeometry();
                return placedOnAxis(frame.x(), frame.width(), kLargeScreen.width())
                    && placedOnAxis(frame.y(), frame.height(), kLargeScreen.height());
            };
            QVERIFY2(deadline::waitFor(centred),
                     qPrintable(QStringLiteral("frame at %1,%2")
                                    .arg(program.frameGeometry().x())
                                    .arg(program.frameGeometry().y())));
            // The focus where the window starts it: in the starting question.
            QVERIFY(press({"ctrl+a", "ctrl+c"}));
            QVERIFY2(deadline::waitFor([&] { return clipboard().startsWith(QStringLiteral("Ausgangsfrage:")); }),
                     qPrintable(clipboard()));
        } else {
            QVERIFY(program.property(QStringLiteral("_NET_WM_STATE"))
                        .contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")));
            QVERIFY(program.clientGeometry().width() > kClientSize.width());
        }
    }

    // The task bar's entry is named after the program file, the title bar after the caption.
    void desktopNamesTheProgram_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::newRow("WM_CLASS") << "WM_CLASS"
                                  << "\"pMorvane1\", \"pMorvane1\"";
        QTest::newRow("WM_ICON_NAME") << "WM_ICON_NAME"
                                      << "\"pMorvane1\"";
        QTest::newRow("_NET_WM_ICON_NAME") << "_NET_WM_ICON_NAME"
                                           << "\"pMorvane1\"";
        QTest::newRow("_NET_WM_NAME") << "_NET_WM_NAME"
                                      << "\"Morvane-Problem (V1.2)\"";
    }

    void desktopNamesTheProgram()
    {
        QFETCH(QString, property);
        QFETCH(QString, value);
        RunningProgram* program = launch();
        QVERIFY2(program, qPrintable(m_failure));
        QCOMPARE(program->property(property), value);
    }

    // Task bars and docks match the window to its menu entry by the entry's StartupWMClass.
    void menuEntryNamesTheWindowClass()
    {
        RunningProgram* program = launch();
        QVERIFY2(program, qPrintable(m_failure));
        const QStringList instanceAndClass = program->property(QStringLiteral("WM_CLASS")).split(QStringLiteral(", "));
        QCOMPARE(instanceAndClass.size(), 2);
        const QHash<QString, QString> entry =
            desktopFileGroup(qEnvironmentVariable("MORVANE_DESKTOP_FILE"), QStringLiteral("Desktop Entry"));
        QCOMPARE(QLatin1Char('"') + entry.value(QStringLiteral("StartupWMClass")) + QLatin1Char('"'),
                 instanceAndClass.last());
    }

    // The title bar and the task bar show the program icon: one 32 x 32 image.
    void desktopShowsTheProgramIcon()
    {
        RunningProgram* program = launch();
        QVERIFY2(program, qPrintable(m_failure));
        const QString icon = program->property(QStringLiteral("_NET_WM_ICON"));
        QVERIFY2(icon.startsWith(QStringLiteral("Icon (32 x 32):")), qPrintable(icon.left(40)));
        QCOMPARE(icon.count(QStringLiteral("Icon (")), 1);
    }

    // The toolkit's own options would mirror, restyle, move or hide the window.
    void commandLineChangesNothing()
    {
        QTemporaryFile styleSheet;
        QVERIFY(styleSheet.open());
        styleSheet.write("* { background: red; color: yellow; }");
        styleSheet.close();

        RunningProgram* plain = launch();
        QVERIFY2(plain, qPrintable(m_failure));
        QVERIFY(deadline::waitFor([&] { return isPlaced(*plain, kLargeScreen); }));
        const QRect frame = plain->frameGeometry();
        const QImage look = plain->settledClientImage();
        QVERIFY2(!look.isNull(), "the client area is not wholly on the screen");
        plain->sendSignal(SIGTERM);
        QVERIFY(plain->waitForExit());

        RunningProgram* withJunk = launch({"-reverse", "-style", "windows", "-stylesheet", styleSheet.fileName(),
                                           "-platform", "offscreen", "-geometry", "10x10+0+0", "--foo"});
        QVERIFY2(withJunk, qPrintable(m_failure));
        deadline::waitFor([&] { return withJunk->frameGeometry() == frame; });
        QCOMPARE(withJunk->frameGeometry(), frame);
        const QImage junkLook = withJunk->settledClientImage();
        const qsizetype changed = differingPixels(junkLook, look);
        VERIFY_OR_KEEP(changed == 0,
                       qPrintable(QStringLiteral("%1 pixels differ: %2 and %3")
                                      .arg(changed)
                                      .arg(keep(look, QStringLiteral("without-arguments")),
                                           keep(junkLook, QStringLiteral("with-arguments")))));
    }

    void copiesRunSideBySide()
    {
        RunningProgram* first = launch();
        QVERIFY2(first, qPrintable(m_failure));
        RunningProgram* second = launch();
        QVERIFY2(second, qPrintable(m_failure));
        QCOMPARE(clientWindows(), (QList<quint32>{first->windowId(), second->windowId()}));

        QVERIFY(first->activate());
        QVERIFY(press({"alt+s"}));
        QVERIFY(first->waitForExit());
        QCOMPARE(first->exitCode(), 0);
        QVERIFY(deadline::waitFor([&] { return clientWindows() == QList<quint32>{second->windowId()}; }));
        // The second copy still answers the keyboard after the first has gone.
        QVERIFY(second->activate());
        QVERIFY(press({"Tab", "ctrl+a", "ctrl+c"}));
        QVERIFY2(deadline::waitFor([&] { return clipboard() == kMemM1; }),
                 qPrintable(QStringLiteral("copied: ") + clipboard()));
        QVERIFY(second->isRunning());
    }

private:
    static QStringList iceWm() { return {QStringLiteral("icewm")}; }

    // One row under openbox, one under icewm.
    static void rowPerWindowManager()
    {
        QTest::addColumn<QStringList>("windowManager");
        QTest::newRow("openbox") << QStringList{"openbox"};
        QTest::newRow("icewm") << iceWm();
    }

    // The program's cursor requests from its start until it has handled the pointer's entry into
    // the text field under it; nothing, with m_failure set, when it does not get there.
    std::optional<CursorRequests::Account> startOverTextField(CursorRequests& cursors, X11Client& x11)
    {
        if (!cursors.isRecording()) {
            m_failure = QStringLiteral("the X server records no requests");
            return std::nullopt;
        }
        const RunningProgram* program = launch();
        if (!program)
            return std::nullopt;
        // Framed and active: the entry came with the map, and the program has handled it once it
        // answers.
        if (!x11.caughtUp(program->windowId(), deadline::scaled(deadline::kReactionMs))) {
            m_failure = QStringLiteral("the program or the window manager does not answer");
            return std::nullopt;
        }
        const std::optional<CursorRequests::Account> account =
            cursors.untilNow(program->windowId(), deadline::scaled(deadline::kReactionMs));
        if (!account)
            m_failure = QStringLiteral("the X server's record of the requests did not arrive");
        return account;
    }

    // The program's box once it is the active window: another window of the program than its main one.
    QString activeBox(const RunningProgram& program) const
    {
        const auto active = m_desktop->run({"xdotool", "getactivewindow"});
        const auto mine =
            m_desktop->run({"xdotool", "search", "--onlyvisible", "--pid", QString::number(program.processId())});
        if (!active || !mine)
            return {};
        const QByteArray id = active->trimmed();
        return id.toUInt() != program.windowId() && mine->split('\n').contains(id) ? QString::fromLatin1(id)
                                                                                   : QString();
    }

    // The window's frame once framed and no longer moving.
    QRect settledFrame(const QString& window) const
    {
        return deadline::waitUntilSteady([&]() -> std::optional<QRect> {
                   const QStringList sides = m_desktop->windowProperty(window, QStringLiteral("_NET_FRAME_EXTENTS"))
                                                 .split(QStringLiteral(", "));
                   if (sides.size() != 4)
                       return std::nullopt;
                   const QRect frame = m_desktop->windowGeometry(window).marginsAdded(
                       QMargins(sides[0].toInt(), sides[2].toInt(), sides[1].toInt(), sides[3].toInt()));
                   return frame.isNull() ? std::nullopt : std::optional(frame);
               })
            .value_or(QRect());
    }

    static QString describe(const QList<QSize>& sizes)
    {
        QStringList parts;
        for (const QSize size : sizes)
            parts << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        return parts.join(QLatin1Char(' '));
    }

    bool openDesktop(QSize screen, const QStringList& windowManager = {QStringLiteral("openbox")})
    {
        m_desktop = std::make_unique<VirtualDesktop>();
        m_windowManager = windowManager;
        if (!m_desktop->start(screen, windowManager)) {
            m_failure = m_desktop->failure();
            return false;
        }
        return true;
    }

    // The program on the desktop opened before, or else on a new large one; null, with
    // m_failure set, when it shows no window.
    RunningProgram* launch(const QStringList& arguments = {})
    {
        if (!m_desktop && !openDesktop(kLargeScreen))
            return nullptr;
        auto& program = m_programs.emplace_back(std::make_unique<RunningProgram>(*m_desktop));
        if (!program->start(arguments)) {
            m_failure = program->failure();
            return nullptr;
        }
        return program.get();
    }

    // Real key events, to whichever window has the focus.
    bool press(const QStringList& keys) const
    {
        return m_desktop->run(QStringList{"xdotool", "key", "--delay", "30"} + keys).has_value();
    }

    QString clipboard() const
    {
        return QString::fromUtf8(
            m_desktop->run({"xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"}).value_or(""));
    }

    QList<quint32> clientWindows() const
    {
        const QByteArray list = m_desktop->run({"xprop", "-root", "-notype", "_NET_CLIENT_LIST"}).value_or("");
        QList<quint32> windows;
        const qsizetype hash = list.indexOf('#');
        if (hash >= 0)
            for (const QByteArray& id : list.mid(hash + 1).split(','))
                if (const quint32 window = id.trimmed().toUInt(nullptr, 16))
                    windows << window;
        return windows;
    }

    std::unique_ptr<VirtualDesktop> m_desktop;
    QStringList m_windowManager;
    std::vector<std::unique_ptr<RunningProgram>> m_programs;
    QString m_failure;
};

QTEST_GUILESS_MAIN(TestDesktop)

#include "test_desktop.moc"
