// A repeatable random walk of real input over the running program under a window manager: left
// clicks on every control but the one that ends the program, drags from every text field in every
// direction (also out of the window and onto the buttons), right clicks and their context menus,
// keys, and both message boxes. The program must still run at the end, having printed nothing;
// its resident memory is reported. A longer walk with another start value is
// MORVANE_REAL_START=<number> MORVANE_REAL_STEPS=<count> test_real_input.

#include "Prerequisites.h"
#include "RealInput.h"
#include "RunningProgram.h"
#include "VirtualDesktop.h"
#include "X11Client.h"
#include "support/Deadline.h"
#include "support/ResidentMemory.h"

#include <QCoreApplication>
#include <QRect>
#include <QTest>

#include <deque>
#include <memory>
#include <random>

namespace {

// X keysyms.
enum : quint32 {
    kTab = 0xff09,
    kReturn = 0xff0d,
    kEscape = 0xff1b,
    kLeft = 0xff51,
    kUp = 0xff52,
    kRight = 0xff53,
    kDown = 0xff54,
    kMenu = 0xff67,
    kF10 = 0xffc7,
    kShift = 0xffe1,
    kControl = 0xffe3,
    kAlt = 0xffe9,
    kSpace = 0x20
};

struct Control {
    const char* name;
    QRect bounds; // in the client area, as the window's definition places it
};

const Control kControls[] = {
    {"PnlUeberschrift", {16, 16, 417, 49}},
    {"LblUeberschrift", {24, 84, 394, 32}},
    {"MemAusgangslage", {16, 136, 417, 71}},
    {"BvlM1", {16, 224, 417, 105}},
    {"LblM1", {24, 232, 189, 15}},
    {"BvlM2", {16, 347, 417, 105}},
    {"LblM2", {24, 355, 189, 15}},
    {"MemM1", {24, 259, 401, 54}},
    {"MemM2", {24, 382, 401, 54}},
    {"RadGrpSchuelerDoof", {64, 518, 169, 55}},
    {"RadGrpLehrerDoof", {64, 606, 169, 55}},
    {"LblM1Korrekt", {345, 232, 53, 15}},
    {"LblM2Falsch", {345, 355, 53, 15}},
    {"BitBtnAuswertenM1", {264, 518, 120, 28}},
    {"BitBtnAuswertenM2", {264, 598, 120, 28}},
    {"EdtAuswertenM1", {264, 558, 120, 23}},
    {"EdtAuswertenM2", {264, 638, 120, 23}},
    {"BvlAuswerten", {16, 470, 417, 203}},
    {"ImgM1Korrekt", {405, 232, 20, 20}},
    {"ImgM2Falsch", {405, 355, 20, 20}},
    {"LblTest", {24, 481, 401, 20}},
    {"BitBtnInformation", {200, 755, 104, 28}},
    {"BitBtnAufloesen", {31, 755, 104, 28}},
    {"BvlSteuerung", {16, 691, 417, 105}},
    {"LblFrage", {32, 704, 383, 32}},
};
const QRect kTextFields[] = {
    {16, 136, 417, 71}, {24, 259, 401, 54}, {24, 382, 401, 54}, {264, 558, 120, 23}, {264, 638, 120, 23}};
// The one control a click on ends the program.
const QRect kSchliessen(312, 755, 104, 28);
const QPoint kInformation(252, 769), kAufloesen(83, 769);
// Inside the frames of Information and Auflösen.
const QRect kBoxButtons[] = {QRect(200, 755, 104, 28).adjusted(4, 4, -4, -4),
                             QRect(31, 755, 104, 28).adjusted(4, 4, -4, -4)};

const QSize kScreen(1280, 1024);

unsigned startValue()
{
    bool given = false;
    const unsigned value = qEnvironmentVariable("MORVANE_REAL_START").toUInt(&given);
    return given ? value : 21;
}

int stepCount()
{
    bool given = false;
    const int count = qEnvironmentVariableIntValue("MORVANE_REAL_STEPS", &given);
    return given ? count : 1500;
}

} // namespace

class TestRealInput : public QObject {
    Q_OBJECT

    std::unique_ptr<VirtualDesktop> m_desktop;
    std::unique_ptr<RunningProgram> m_program;
    std::unique_ptr<RealInput> m_input;
    std::unique_ptr<X11Client> m_x11;
    std::mt19937 m_random{startValue()};
    QPoint m_client;
    std::deque<QString> m_recent;
    int m_steps = 0;
    int m_boxesOpened = 0;
    int m_menusOpened = 0;
    int m_menusLeftOpen = 0;
    int m_clicksLost = 0;
    int m_keysLost = 0;
    int m_dragsOutlived = 0;
    int m_boxesUnasked = 0;
    int m_boxesSeenLate = 0;
    qint64 m_residentAtFirstCheck = -1;
    QString m_failure;

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    QPoint pointIn(const QRect& rect) { return rect.topLeft() + QPoint(pick(rect.width()), pick(rect.height())); }

    void note(const QString& event)
    {
        ++m_steps;
        m_recent.push_back(QStringLiteral("%1: %2").arg(m_steps).arg(event));
        if (m_recent.size() > 8)
            m_recent.pop_front();
    }

    QString report(const QString& what) const
    {
        QStringList lines{
            what, QStringLiteral("start value %1, after %2 steps; the last ones:").arg(startValue()).arg(m_steps)};
        for (const QString& event : m_recent)
            lines << QStringLiteral("  ") + event;
        if (m_program && m_program->isRunning())
            lines << QStringLiteral("resident memory %1 kB after the first 1000 steps, %2 kB now")
                         .arg(m_residentAtFirstCheck)
                         .arg(residentKb(m_program->processId()));
        const QByteArray said = m_program ? m_program->errors() : QByteArray();
        if (!said.isEmpty())
            lines << QStringLiteral("the program said: ") + QString::fromLocal8Bit(said);
        return lines.join(QLatin1Char('\n'));
    }

    bool fail(const QString& what)
    {
        m_failure = !m_program || m_program->isRunning()
            ? what
            : QStringLiteral("the program ended with exit code %1 (%2)").arg(m_program->exitCode()).arg(what);
        return false;
    }

    // A point of the client area on the screen.
    QPoint screen(QPoint client) const { return m_client + client; }

    bool moveTo(QPoint client)
    {
        if (m_input->moveTo(screen(client)))
            return true;
        return fail(QStringLiteral("the pointer did not move to %1,%2").arg(client.x()).arg(client.y()));
    }

    bool clickAt(QPoint client, int button = 1)
    {
        if (!moveTo(client))
            return false;
        m_input->press(button);
        m_input->release(button);
        return true;
    }

    // A point anywhere in the client area but on the control that ends the program.
    QPoint anywhereButSchliessen()
    {
        for (;;) {
            const QPoint point(pick(448), pick(812));
            if (!kSchliessen.contains(point))
                return point;
        }
    }

    bool waitUntil(const std::function<bool()>& condition, const QString& what)
    {
        return deadline::waitFor(condition) || fail(what);
    }

    // A hand takes the next key once the window manager has given the main window back its focus.
    bool waitUntilActive()
    {
        return waitUntil([&] { return m_input->activeWindow() == m_program->windowId(); },
                         QStringLiteral("the main window did not become active again"));
    }

    // The program has handled every event sent so far, and the window manager what the program
    // asked of it meanwhile, such as framing a box.
    bool settled()
    {
        const int timeout = deadline::scaled(deadline::kReactionMs);
        return m_x11->drawnAfterWindowManager(m_program->windowId(), timeout) && m_x11->windowManagerCaughtUp(timeout);
    }

    // After a right click or the menu key: the context menu, if one opened, is closed one way or
    // another; a menu item may be chosen.
    bool handleMenu()
    {
        const bool opened = settled() && m_input->popupsMapped() > 0;
        if (!opened)
            return true;
        ++m_menusOpened;
        switch (pick(4)) {
        case 0:
            note(QStringLiteral("Escape closes the menu"));
            m_input->chord({kEscape});
            break;
        case 1:
            note(QStringLiteral("Down, Return: the first item"));
            m_input->chord({kDown});
            m_input->chord({kReturn});
            break;
        case 2: {
            note(QStringLiteral("Up, Return: the last item"));
            m_input->chord({kUp});
            m_input->chord({kReturn});
            break;
        }
        default: {
            const QPoint at = anywhereButSchliessen();
            note(QStringLiteral("click at %1,%2 beside the menu").arg(at.x()).arg(at.y()));
            if (!clickAt(at))
                return false;
            break;
        }
        }
        return closeMenus();
    }

    // A menu still open once the program has handled everything is closed by Escape, and else by
    // a click beside it; how often that was needed is counted.
    bool closeMenus()
    {
        const auto open = [&] { return settled() && m_input->popupsMapped() > 0; };
        for (int attempt = 0; attempt < 3 && open(); ++attempt) {
            ++m_menusLeftOpen;
            note(QStringLiteral("a menu left open: Escape, a click beside"));
            m_input->chord({kEscape});
            if (open() && !clickAt({440, 10}))
                return false;
        }
        return !open() || fail(QStringLiteral("a context menu stays open"));
    }

    // Whether a box is open, once settled() has returned. A click or an access key that comes
    // while a drag's own event loop unwinds (QBasicDrag in Qt 6.4, behind the drag's release)
    // opens its box only once that loop has delivered the input queued before it; the loop's first
    // read of the X server comes before that and answers the program's part of settled() early. So
    // a box not there yet is looked for once more, after another round; how often that finds one
    // is counted.
    bool boxOpen()
    {
        if (m_input->windowsManaged() > 0)
            return true;
        if (!settled() || m_input->windowsManaged() == 0)
            return false;
        ++m_boxesSeenLate;
        return true;
    }

    // After the keys or the click that open a box: it is there, takes a few keys, and closes.
    bool handleBox(bool byClick)
    {
        // A click that follows a drag at once may go to the drag's image window: the toolkit takes
        // the pointer for it (QXcbDrag in Qt 6.4) once the program gets to the move that starts the
        // drag, however late, and the X server sends that window what comes until the program has
        // handled the release. Keys go nowhere while no window is active. Such requests are
        // counted, and the window is made active again.
        if (!settled())
            return fail(QStringLiteral("the program or the window manager does not answer"));
        if (!boxOpen()) {
            ++(byClick ? m_clicksLost : m_keysLost);
            note(QStringLiteral("no box opened"));
            return recoverFocus();
        }
        ++m_boxesOpened;
        for (int keys = pick(3); keys > 0; --keys) {
            const QList<quint32> inBox[] = {{kTab}, {kShift, kTab}, {kControl, 'c'}, {kAlt, 'i'}, {kAlt, 'a'}};
            m_input->chord(inBox[pick(int(std::size(inBox)))]);
            note(QStringLiteral("a key in the box"));
        }
        if (pick(3) == 0) {
            const QPoint at = anywhereButSchliessen();
            note(QStringLiteral("click at %1,%2 on the main window behind the box").arg(at.x()).arg(at.y()));
            if (!clickAt(at))
                return false;
        }
        // Return and Space close the box on its button, Escape wherever its focus is; a click
        // behind it may have given the window manager's focus to the main window, and then the box
        // is made active again first.
        const quint32 closers[] = {kEscape, kReturn, kSpace};
        const quint32 closer = closers[pick(3)];
        note(closer == kEscape       ? QStringLiteral("Escape")
                 : closer == kReturn ? QStringLiteral("Return")
                                     : QStringLiteral("Space"));
        m_input->chord({closer});
        for (int attempt = 0; attempt < 3 && settled() && m_input->windowsManaged() > 0; ++attempt) {
            if (attempt > 0) {
                // The keys may go to a drag that outlived its release: a click ends it.
                ++m_dragsOutlived;
                note(QStringLiteral("a drag outlived its release: a click on the margin"));
                if (!clickAt({440, 4}))
                    return false;
            }
            note(QStringLiteral("the box made active, Escape"));
            m_desktop->run(
                {"xdotool", "search", "--onlyvisible", "--name", "^Informationen$", "windowactivate", "--sync"});
            m_input->chord({kEscape});
        }
        return waitUntil([&] { return m_input->windowsManaged() == 0; }, QStringLiteral("the message box stayed open"))
            && waitUntilActive();
    }

    bool drag()
    {
        const QRect field = kTextFields[pick(int(std::size(kTextFields)))];
        const QPoint from = pointIn(field), to = pointIn(field);
        note(QStringLiteral("select from %1,%2 to %3,%4").arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y()));
        if (!moveTo(from))
            return false;
        m_input->press(1);
        if (!moveTo(to))
            return false;
        m_input->release(1);
        if (pick(4) == 0)
            return true;
        // From within the selection, quickly, in any direction, to anywhere on the screen.
        const QPoint start((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
        const QPoint end = QPoint(pick(kScreen.width()), pick(kScreen.height())) - m_client;
        note(QStringLiteral("drag from %1,%2 to %3,%4").arg(start.x()).arg(start.y()).arg(end.x()).arg(end.y()));
        if (!moveTo(start))
            return false;
        m_input->press(1);
        for (int step = 1, steps = 1 + pick(4); step <= steps; ++step)
            if (!moveTo(start + (end - start) * step / steps))
                return false;
        m_input->release(1);
        return true;
    }

    bool key()
    {
        struct Key {
            QList<quint32> chord;
            const char* name;
        };
        static const Key keys[] = {
            {{kTab}, "Tab"},
            {{kShift, kTab}, "Shift+Tab"},
            {{kLeft}, "Left"},
            {{kRight}, "Right"},
            {{kUp}, "Up"},
            {{kDown}, "Down"},
            {{kEscape}, "Escape"},
            {{kAlt, '1'}, "Alt+1"},
            {{kAlt, '2'}, "Alt+2"},
            {{kControl, 'a'}, "Ctrl+A"},
            {{kControl, 'c'}, "Ctrl+C"},
            {{kMenu}, "Menu"},
            {{kShift, kF10}, "Shift+F10"},
        };
        const Key& chosen = keys[pick(int(std::size(keys)))];
        note(QString::fromLatin1(chosen.name));
        if (!m_input->chord(chosen.chord))
            return fail(QStringLiteral("the keyboard has no key for %1").arg(QString::fromLatin1(chosen.name)));
        return chosen.chord.first() == kMenu || chosen.chord.last() == kF10 ? handleMenu() : true;
    }

    bool openBox()
    {
        switch (pick(4)) {
        case 0:
            note(QStringLiteral("Alt+I"));
            m_input->chord({kAlt, 'i'});
            return handleBox(false);
        case 1:
            note(QStringLiteral("Alt+A"));
            m_input->chord({kAlt, 'a'});
            return handleBox(false);
        case 2: note(QStringLiteral("click on Information")); return clickAt(kInformation) && handleBox(true);
        default: note(QStringLiteral("click on Auflösen")); return clickAt(kAufloesen) && handleBox(true);
        }
    }

    bool oneEvent()
    {
        const int kind = pick(100);
        if (kind < 30) {
            const Control& control = kControls[pick(int(std::size(kControls)))];
            const QPoint at = pointIn(control.bounds);
            // Information and Auflösen open their box on a click inside their frame; on the frame
            // itself the style may not take it for one.
            const bool opensBox = kBoxButtons[0].contains(at) || kBoxButtons[1].contains(at);
            const bool onFrame = !opensBox
                && (kBoxButtons[0].adjusted(-4, -4, 4, 4).contains(at)
                    || kBoxButtons[1].adjusted(-4, -4, 4, 4).contains(at));
            if (kSchliessen.adjusted(-4, -4, 4, 4).contains(at) || onFrame)
                return true;
            note(QStringLiteral("click on %1 at %2,%3").arg(QString::fromLatin1(control.name)).arg(at.x()).arg(at.y()));
            return clickAt(at) && (!opensBox || handleBox(true));
        }
        if (kind < 55)
            return drag();
        if (kind < 65) {
            const Control& control = kControls[pick(int(std::size(kControls)))];
            const QPoint at = pointIn(control.bounds);
            note(QStringLiteral("right click on %1 at %2,%3")
                     .arg(QString::fromLatin1(control.name))
                     .arg(at.x())
                     .arg(at.y()));
            return clickAt(at, 3) && handleMenu();
        }
        if (kind < 95)
            return key();
        return openBox();
    }

    // The program still runs, has said nothing, has taken every event so far, and its window is
    // the active one for the keys that follow.
    bool checkpoint()
    {
        if (!m_program->isRunning())
            return fail(QStringLiteral("the program ended with exit code %1").arg(m_program->exitCode()));
        if (!m_x11->drawnAfterWindowManager(m_program->windowId(), deadline::scaled(deadline::kReactionMs)))
            return fail(QStringLiteral("the program does not answer"));
        if (!closeMenus())
            return false;
        QCoreApplication::processEvents(); // what the program wrote to its standard error
        const QByteArray said = m_program->errors();
        if (!said.isEmpty())
            return fail(QStringLiteral("the program said: ") + QString::fromLocal8Bit(said));
        return recoverFocus();
    }

    // The program on the desktop (started for the first case), its window active, and the test's
    // connections for input and for what the X server reports.
    bool launch()
    {
        if (!m_desktop) {
            m_desktop = std::make_unique<VirtualDesktop>();
            if (!m_desktop->start(kScreen, {QStringLiteral("openbox")}))
                return fail(m_desktop->failure());
        }
        m_program = std::make_unique<RunningProgram>(*m_desktop);
        m_program->keepErrors();
        if (!m_program->start() || !m_program->activate())
            return fail(m_program->failure());
        m_client = m_program->clientGeometry().topLeft();
        m_boxesOpened = 0;
        m_input = std::make_unique<RealInput>(m_desktop->display());
        m_x11 = std::make_unique<X11Client>(m_desktop->display());
        return (m_input->isConnected() && m_x11->isConnected())
            || fail(QStringLiteral("no connection to the X server"));
    }

    // The window is made active. Where it cannot be, either a box is open that the walk did not ask
    // for, which is closed, or a drag has outlived its release and holds the pointer and the
    // keyboard until the next one, which a click on the window's margin gives it. Both are counted.
    bool recoverFocus()
    {
        if (m_program->activate())
            return true;
        if (settled() && boxOpen()) {
            ++m_boxesUnasked;
            note(QStringLiteral("a box nobody asked for: made active, Escape"));
            m_desktop->run(
                {"xdotool", "search", "--onlyvisible", "--name", "^Informationen$", "windowactivate", "--sync"});
            m_input->chord({kEscape});
            if (!waitUntil([&] { return m_input->windowsManaged() == 0; }, QStringLiteral("the box stayed open")))
                return false;
        } else {
            ++m_dragsOutlived;
            note(QStringLiteral("a drag outlived its release: a click on the margin"));
            if (!clickAt({440, 4}))
                return false;
        }
        return m_program->activate() || fail(QStringLiteral("the window could not be activated"));
    }

private slots:
    void initTestCase()
    {
        const QString missing = missingPrerequisites({"Xvfb", "openbox", "xdotool"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    void cleanupTestCase() { m_desktop.reset(); }

    void cleanup()
    {
        m_input.reset();
        m_x11.reset();
        m_program.reset();
    }

    // Each box opened by its access key and closed by Escape a thousand times after the first ten:
    // resident memory stays within 1 MB.
    void boxesOpenedAThousandTimesHoldTheirMemory_data()
    {
        QTest::addColumn<quint32>("accessKey");
        QTest::newRow("information") << quint32('i');
        QTest::newRow("explanation") << quint32('a');
    }

    void boxesOpenedAThousandTimesHoldTheirMemory()
    {
        QFETCH(quint32, accessKey);
        QVERIFY2(launch(), qPrintable(m_failure));
        const auto openAndClose = [&](int times) {
            for (int open = 0; open < times; ++open) {
                m_input->chord({kAlt, accessKey});
                if (!waitUntil([&] { return m_input->windowsManaged() > 0; }, QStringLiteral("no box opened")))
                    return false;
                m_input->chord({kEscape});
                if (!waitUntil([&] { return m_input->windowsManaged() == 0; }, QStringLiteral("the box stayed open"))
                    || !waitUntilActive())
                    return false;
                ++m_boxesOpened;
            }
            return true;
        };
        QVERIFY2(openAndClose(10), qPrintable(m_failure));
        const qint64 before = residentKb(m_program->processId());
        QVERIFY2(openAndClose(1000), qPrintable(QStringLiteral("%1 after %2 boxes").arg(m_failure).arg(m_boxesOpened)));
        const qint64 after = residentKb(m_program->processId());
        qInfo("resident memory after 10 boxes %lld kB, after %d boxes %lld kB", before, m_boxesOpened, after);
        QVERIFY2(after - before < 1024, "resident memory grew by more than 1 MB");
        QCoreApplication::processEvents();
        const QByteArray said = m_program->errors();
        QVERIFY2(said.isEmpty(), said.constData());
    }

    void randomRealInputLeavesTheProgramRunningAndQuiet()
    {
        QVERIFY2(launch(), qPrintable(m_failure));

        const int steps = stepCount();
        constexpr int kCheckEvery = 100;
        int boxesAtFirstCheck = 0;
        while (m_steps < steps) {
            QVERIFY2(oneEvent(), qPrintable(report(m_failure)));
            if (m_steps / kCheckEvery != (m_steps - 1) / kCheckEvery || m_steps >= steps) {
                QVERIFY2(checkpoint(), qPrintable(report(m_failure)));
                if (m_residentAtFirstCheck < 0 && m_steps >= 1000) {
                    m_residentAtFirstCheck = residentKb(m_program->processId());
                    boxesAtFirstCheck = m_boxesOpened;
                }
            }
        }
        const qint64 residentAtEnd = residentKb(m_program->processId());
        qInfo("%d steps, %lld X input events; %d boxes and %d context menus opened, %d boxes seen only on a second "
              "look, %d menus left open by the key or click that should have closed them, %d clicks on a box's button "
              "and %d access keys that opened none, %d drags that outlived their release, %d boxes nobody asked for; "
              "resident memory %lld kB after the first 1000 steps, %lld kB at the end (%d boxes opened in between)",
              m_steps, m_input->eventsSent(), m_boxesOpened, m_menusOpened, m_boxesSeenLate, m_menusLeftOpen,
              m_clicksLost, m_keysLost, m_dragsOutlived, m_boxesUnasked, m_residentAtFirstCheck, residentAtEnd,
              m_boxesOpened - boxesAtFirstCheck);
        // The end is the user's: Alt+S.
        QVERIFY(m_input->chord({kAlt, 's'}));
        QVERIFY2(m_program->waitForExit(), "Alt+S did not end the program");
        QCOMPARE(m_program->exitCode(), 0);
        const QByteArray said = m_program->errors();
        QVERIFY2(said.isEmpty(), said.constData());
    }
};

QTEST_GUILESS_MAIN(TestRealInput)

#include "test_real_input.moc"
