// A session on a real X server under a real window manager, from long use to its end: drags from
// every text field in quick succession, the display going away under the program, and shutdown
// signals that come more than once.

#include "BusyProcessor.h"
#include "Prerequisites.h"
#include "RunningProgram.h"
#include "VirtualDesktop.h"
#include "support/CaughtSignals.h"
#include "support/Deadline.h"
#include "support/ResidentMemory.h"
#include "support/ShutdownSignalling.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

#include <chrono>
#include <csignal>
#include <memory>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace {

const QSize kScreen(1280, 1024);
// Two window managers, so that what holds does not rest on one's habits.
const char* const kWindowManagers[] = {"openbox", "icewm"};
const QByteArray kDisplayLostLine = "pMorvane1: Die grafische Anzeige ist nicht mehr erreichbar";

// The text fields, as the window's definition places them in the client area.
const QRect kTextFields[] = {
    {16, 136, 417, 71}, {24, 259, 401, 54}, {24, 382, 401, 54}, {264, 558, 120, 23}, {264, 638, 120, 23}};

// The sockets a process has open, as the kernel names them.
QSet<QByteArray> socketsOf(const QString& process)
{
    QSet<QByteArray> sockets;
    const QString descriptors = QStringLiteral("/proc/%1/fd/").arg(process);
    for (const QString& descriptor : QDir(descriptors).entryList(QDir::Files | QDir::System)) {
        char target[64] = {};
        const QByteArray path = QFile::encodeName(descriptors + descriptor);
        if (::readlink(path.constData(), target, sizeof target - 1) > 0
            && std::string_view(target).starts_with("socket:"))
            sockets.insert(target);
    }
    return sockets;
}

// Whether the process has connected a Unix socket of its own, to the display or the session bus,
// besides those the test handed it.
bool hasOwnUnixSocket(qint64 pid)
{
    const QSet<QByteArray> own = socketsOf(QString::number(pid)) - socketsOf(QStringLiteral("self"));
    QFile table(QStringLiteral("/proc/%1/net/unix").arg(pid));
    if (own.isEmpty() || !table.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> columns = line.simplified().split(' ');
        if (columns.size() >= 7 && own.contains("socket:[" + columns[6] + "]"))
            return true;
    }
    return false;
}

// Waits closely, so that what follows counts from the very moment the handler is in place.
bool waitUntilCaught(qint64 pid)
{
    const auto giveUp =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(deadline::scaled(deadline::kStartMs));
    while (!catchesShutdownSignals(pid) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    return catchesShutdownSignals(pid);
}

// One round of quick real input over the whole window: in every text field a drag that selects,
// then one that starts within that selection and leaves the field; between them the keys that
// evaluate and move the focus.
QStringList inputRound(QPoint client)
{
    QStringList commands;
    const auto at = [&](int x, int y) {
        return QStringList{"mousemove", QString::number(client.x() + x), QString::number(client.y() + y)};
    };
    for (const QRect& field : kTextFields) {
        const int x = field.x() + 5, y = field.center().y(), third = field.width() / 3;
        commands << at(x, y) << "mousedown"
                 << "1" << at(x + third, y) << at(x + 2 * third, y) << "mouseup"
                 << "1";
        commands << at(x + third + 5, y) << "mousedown"
                 << "1" << at(x + third + 25, y + 3) << at(x + field.width() / 2, y + 40) << "mouseup"
                 << "1";
        commands << "key"
                 << "alt+1"
                 << "alt+2"
                 << "Tab";
    }
    return commands;
}

} // namespace

class TestWholeSession : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString missing = missingPrerequisites();
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    // The program first: it must not outlive the X server it draws on. A desktop whose server
    // still runs serves the next case.
    void cleanup()
    {
        m_program.reset();
        if (m_serverEnded)
            m_desktop.reset();
        m_serverEnded = false;
    }

    void cleanupTestCase() { m_desktop.reset(); }

    // The toolkit delivers the input queued behind the release that ends a drag while the drag's
    // own event loop unwinds; a second drag started from it was refused with a warning and never
    // freed. A long run: MORVANE_DRAG_ROUNDS=<count>.
    void dragsFromEveryTextFieldLeaveNothingBehind_data()
    {
        QTest::addColumn<QString>("windowManager");
        for (const char* windowManager : kWindowManagers)
            QTest::newRow(windowManager) << QString::fromLatin1(windowManager);
    }

    void dragsFromEveryTextFieldLeaveNothingBehind()
    {
        QFETCH(QString, windowManager);
        QVERIFY2(launch(windowManager), qPrintable(m_failure));
        QVERIFY(m_program->activate());
        const QPoint client = m_program->clientGeometry().topLeft();
        bool given = false;
        const int asked = qEnvironmentVariableIntValue("MORVANE_DRAG_ROUNDS", &given);
        const int rounds = given ? asked : 40;
        QVERIFY(m_desktop->run(QStringList{"xdotool"} + inputRound(client))); // what the first drags set up
        QString unhandled = handledSoFar();
        QVERIFY2(unhandled.isEmpty(), qPrintable(unhandled));
        const qint64 before = residentKb(m_program->processId());
        for (int done = 0; done < rounds; done += 20) {
            QStringList commands{"xdotool"};
            for (int i = done; i < std::min(rounds, done + 20); ++i)
                commands << inputRound(client);
            QVERIFY(m_desktop->run(commands, 120000));
        }
        unhandled = handledSoFar();
        QVERIFY2(unhandled.isEmpty(), qPrintable(unhandled));
        const qint64 after = residentKb(m_program->processId());
        qInfo("%d rounds, %d drags: resident memory %lld kB before, %lld kB after", rounds,
              rounds * 2 * int(std::size(kTextFields)), before, after);
        const QByteArray errors = m_program->errors();
        QVERIFY2(errors.isEmpty(), errors.constData());
#if !defined(__SANITIZE_ADDRESS__) // the sanitizer holds freed memory back
        QVERIFY2(after - before < 4096, "resident memory grew by more than 4 MB");
#endif
    }

    // The server ends as at log-off (SIGTERM), or it cuts the program's connection as when a
    // session breaks (another client's KillClient).
    void losingTheDisplayEndsWithOneLine_data()
    {
        QTest::addColumn<QString>("windowManager");
        QTest::addColumn<bool>("serverEnds");
        QTest::addColumn<bool>("boxOpen");
        for (const char* windowManager : kWindowManagers)
            for (const bool serverEnds : {true, false})
                for (const bool boxOpen : {false, true})
                    QTest::addRow("%s: %s%s", windowManager, serverEnds ? "server ends" : "connection cut",
                                  boxOpen ? " while the information box is open" : "")
                        << QString::fromLatin1(windowManager) << serverEnds << boxOpen;
    }

    void losingTheDisplayEndsWithOneLine()
    {
        QFETCH(QString, windowManager);
        QFETCH(bool, serverEnds);
        QFETCH(bool, boxOpen);
        QVERIFY2(launch(windowManager), qPrintable(m_failure));
        if (boxOpen) {
            QVERIFY(m_program->activate());
            QVERIFY(m_desktop->run({"xdotool", "key", "alt+i"}));
            const QStringList findBox{"xdotool", "search", "--onlyvisible", "--name", "^Informationen$"};
            QVERIFY2(deadline::waitFor([&] { return m_desktop->run(findBox).has_value(); }),
                     "the information box did not open");
        }
        m_serverEnded = serverEnds;
        if (serverEnds)
            QVERIFY(m_desktop->endServer());
        else
            QVERIFY(m_desktop->run({"xkill", "-id", m_program->window()}));
        QVERIFY2(m_program->waitForExit(), "still running after its display went away");
        const QByteArray errors = m_program->errors();
        QVERIFY2(m_program->exitStatus() == QProcess::NormalExit, errors.constData()); // no crash, no core dump
        QCOMPARE(m_program->exitCode(), 1);
        const QList<QByteArray> lines = errors.trimmed().split('\n');
        QVERIFY2(lines.size() == 1 && lines.first().startsWith(kDisplayLostLine), errors.constData());
    }

    // Log-off may signal more than once: the second signal comes while the program is ending.
    void repeatedShutdownSignalsEndWithExitCodeZero_data()
    {
        QTest::addColumn<QString>("windowManager");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("again");
        QTest::addColumn<int>("gapMs");
        const int kinds[] = {SIGTERM, SIGHUP, SIGINT};
        for (int gapMs = 2; gapMs <= 9; ++gapMs) {
            const int first = kinds[gapMs % 3], again = kinds[(gapMs / 3) % 3];
            const char* windowManager = kWindowManagers[gapMs % 2];
            QTest::addRow("%s: %s, %s after %d ms", windowManager, sigabbrev_np(first), sigabbrev_np(again), gapMs)
                << QString::fromLatin1(windowManager) << first << again << gapMs;
        }
    }

    void repeatedShutdownSignalsEndWithExitCodeZero()
    {
        QFETCH(QString, windowManager);
        QFETCH(int, first);
        QFETCH(int, again);
        QFETCH(int, gapMs);
        QVERIFY2(launch(windowManager), qPrintable(m_failure));
        signalTwice(static_cast<pid_t>(m_program->processId()), first, again, std::chrono::milliseconds(gapMs));
        QVERIFY(m_program->waitForExit());
        const QByteArray errors = m_program->errors();
        QVERIFY2(m_program->exitStatus() == QProcess::NormalExit, errors.constData());
        QVERIFY2(m_program->exitCode() == 0, errors.constData());
        QVERIFY2(errors.isEmpty(), errors.constData());
    }

    // Log-off can come at any moment of the start: before the toolkit, while it connects, while the
    // window is built, mapped and shown. The handler is in place before the program connects to
    // its display (looked at on a quiet processor, the program held still for it). Then each start
    // gets one shutdown signal, at a moment from 0 ms to 150 ms after the handler showed, on a busy
    // processor. Every one ends with exit code 0 and nothing said.
    void shutdownSignalsAtEveryMomentOfTheStartEndWithExitCodeZero()
    {
        QVERIFY2(launch(QStringLiteral("openbox")), qPrintable(m_failure));
        m_program.reset();
        const int kinds[] = {SIGTERM, SIGINT, SIGHUP};
        int start = 0;
        // With `heldEarly`, the program is first held still the moment its handler shows, and
        // whether it had connected to its display by then is told there.
        const auto signalAt = [&](int moment, bool* heldEarly) {
            const int signal = kinds[start++ % 3];
            OwnedProcess program;
            program.setProcessEnvironment(m_desktop->environment());
            program.start(qEnvironmentVariable("MORVANE_PROGRAM"), {});
            QVERIFY(program.waitForStarted(deadline::scaled(deadline::kStartMs)));
            const qint64 pid = program.processId();
            QVERIFY2(waitUntilCaught(pid), "the program never caught the shutdown signals");
            if (heldEarly) {
                ::kill(static_cast<pid_t>(pid), SIGSTOP);
                *heldEarly = !hasOwnUnixSocket(pid);
                ::kill(static_cast<pid_t>(pid), SIGCONT);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(moment));
            ::kill(static_cast<pid_t>(pid), signal);
            const QString where =
                QStringLiteral("%1 at %2 ms").arg(QString::fromLatin1(sigabbrev_np(signal))).arg(moment);
            QVERIFY2(program.waitForFinished(deadline::scaled(deadline::kReactionMs)),
                     qPrintable(where + ": still running"));
            const QByteArray errors = program.readAllStandardError();
            QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(where + ": ended by the signal"));
            QVERIFY2(program.exitCode() == 0,
                     qPrintable(where + QStringLiteral(": exit code %1").arg(program.exitCode())));
            QVERIFY2(errors.isEmpty(), qPrintable(where + ": " + QString::fromLocal8Bit(errors)));
        };
        // A loaded machine may let the program run on between the look and the stop, so one start
        // of several held early enough shows the order; with the handler installed after the
        // toolkit has connected, none is.
        constexpr int kLooks = 10;
        bool heldEarly = false;
        for (int look = 0; look < kLooks && !heldEarly && !QTest::currentTestFailed(); ++look)
            signalAt(0, &heldEarly);
        QVERIFY2(heldEarly,
                 "in every start the program had connected to its display before it caught shutdown signals");
        const BusyProcessor busy;
        for (int moment = 0; moment <= 150 && !QTest::currentTestFailed(); moment += moment < 10 ? 1
                 : moment < 40                                                                   ? 3
                                                                                                 : 10)
            signalAt(moment, nullptr);
    }

private:
    // The information box opens and is closed again: every input sent before has been handled.
    // The window is made active first, as a drag that ended outside it may have left it
    // inactive.
    // Empty when the program has taken all input so far: it opens and closes its information box
    // on the keys; otherwise what it did not do.
    QString handledSoFar()
    {
        const QStringList findBox{"xdotool", "search", "--onlyvisible", "--name", "^Informationen$"};
        if (!m_program->activate())
            return QStringLiteral("the window could not be activated");
        if (!m_desktop->run({"xdotool", "key", "alt+i"})
            || !deadline::waitFor([&] { return m_desktop->run(findBox).has_value(); })) {
            // Where the key went, and whether a box was made but not shown, tell a lost key from
            // a program that did not answer.
            const QByteArray focus = m_desktop->run({"xdotool", "getwindowfocus"}).value_or("none").trimmed();
            const bool unshown = m_desktop->run({"xdotool", "search", "--name", "^Informationen$"}).has_value();
            return QStringLiteral("Alt+I opened no information box (the keyboard's focus on %1, the window %2; %3)")
                .arg(QString::number(focus.toULongLong(), 16).prepend(QStringLiteral("0x")), m_program->window(),
                     unshown ? QStringLiteral("a box was made but is not shown") : QStringLiteral("no box was made"));
        }
        if (!m_desktop->run({"xdotool", "key", "Return"})
            || !deadline::waitFor([&] { return !m_desktop->run(findBox).has_value(); }))
            return QStringLiteral("Return did not close the information box");
        return {};
    }

    bool launch(const QString& windowManager)
    {
        if (m_desktop && m_windowManager != windowManager)
            m_desktop.reset();
        if (!m_desktop) {
            m_desktop = std::make_unique<VirtualDesktop>();
            m_windowManager = windowManager;
            if (!m_desktop->start(kScreen, {windowManager})) {
                m_failure = m_desktop->failure();
                m_desktop.reset();
                return false;
            }
        }
        m_program = std::make_unique<RunningProgram>(*m_desktop);
        m_program->keepErrors();
        if (!m_program->start()) {
            m_failure = m_program->failure() + QStringLiteral("; the program said: ")
                + QString::fromLocal8Bit(m_program->errors());
            return false;
        }
        return true;
    }

    std::unique_ptr<VirtualDesktop> m_desktop;
    QString m_windowManager;
    std::unique_ptr<RunningProgram> m_program;
    bool m_serverEnded = false;
    QString m_failure;
};

QTEST_GUILESS_MAIN(TestWholeSession)

#include "test_whole_session.moc"
