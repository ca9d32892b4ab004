// The end of a session on a real X server under a real window manager: the display going away
// under the program, and shutdown signals that come more than once.

#include "RunningProgram.h"
#include "VirtualDesktop.h"
#include "support/ShutdownSignalling.h"

#include <QFileInfo>
#include <QTest>

#include <chrono>
#include <csignal>
#include <memory>

namespace {

const QSize kScreen(1280, 1024);
constexpr int kEndTimeoutMs = 10000;
const QByteArray kDisplayLostLine = "pMorvane1: Die grafische Anzeige ist nicht mehr erreichbar";

} // namespace

class TestSessionEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(qEnvironmentVariable("MORVANE_PROGRAM")).isExecutable(), "MORVANE_PROGRAM is not set");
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

    // The server ends as at log-off (SIGTERM), or it cuts the program's connection as when a
    // session breaks (another client's KillClient).
    void losingTheDisplayEndsWithOneLine_data()
    {
        QTest::addColumn<bool>("serverEnds");
        QTest::addColumn<bool>("boxOpen");
        QTest::newRow("server ends") << true << false;
        QTest::newRow("server ends while the information box is open") << true << true;
        QTest::newRow("connection cut") << false << false;
        QTest::newRow("connection cut while the information box is open") << false << true;
    }

    void losingTheDisplayEndsWithOneLine()
    {
        QFETCH(bool, serverEnds);
        QFETCH(bool, boxOpen);
        QVERIFY2(launch(), qPrintable(m_failure));
        if (boxOpen) {
            QVERIFY(m_program->activate());
            QVERIFY(m_desktop->run({"xdotool", "key", "alt+i"}));
            const QStringList findBox{"xdotool", "search", "--onlyvisible", "--name", "^Informationen$"};
            QVERIFY2(QTest::qWaitFor([&] { return m_desktop->run(findBox).has_value(); }, kEndTimeoutMs),
                     "the information box did not open");
        }
        m_serverEnded = serverEnds;
        if (serverEnds)
            QVERIFY(m_desktop->endServer());
        else
            QVERIFY(m_desktop->run({"xkill", "-id", m_program->window()}));
        QVERIFY2(m_program->waitForExit(kEndTimeoutMs), "still running after its display went away");
        const QByteArray errors = m_program->errors();
        QVERIFY2(m_program->exitStatus() == QProcess::NormalExit, errors.constData());  // no crash, no core dump
        QCOMPARE(m_program->exitCode(), 1);
        const QList<QByteArray> lines = errors.trimmed().split('\n');
        QVERIFY2(lines.size() == 1 && lines.first().startsWith(kDisplayLostLine), errors.constData());
    }

    // Log-off may signal more than once: the second signal comes while the program is ending.
    void repeatedShutdownSignalsEndWithExitCodeZero_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("again");
        QTest::addColumn<int>("gapMs");
        const int kinds[] = {SIGTERM, SIGHUP, SIGINT};
        for (int gapMs = 2; gapMs <= 9; ++gapMs) {
            const int first = kinds[gapMs % 3], again = kinds[(gapMs / 3) % 3];
            QTest::addRow("%s, %s after %d ms", sigabbrev_np(first), sigabbrev_np(again), gapMs)
                << first << again << gapMs;
        }
    }

    void repeatedShutdownSignalsEndWithExitCodeZero()
    {
        QFETCH(int, first);
        QFETCH(int, again);
        QFETCH(int, gapMs);
        QVERIFY2(launch(), qPrintable(m_failure));
        signalTwice(static_cast<pid_t>(m_program->processId()), first, again, std::chrono::milliseconds(gapMs));
        QVERIFY(m_program->waitForExit(kEndTimeoutMs));
        const QByteArray errors = m_program->errors();
        QVERIFY2(m_program->exitStatus() == QProcess::NormalExit, errors.constData());
        QVERIFY2(m_program->exitCode() == 0, errors.constData());
        QVERIFY2(errors.isEmpty(), errors.constData());
    }

private:
    bool launch()
    {
        if (!m_desktop) {
            m_desktop = std::make_unique<VirtualDesktop>();
            if (!m_desktop->start(kScreen)) {
                m_failure = m_desktop->failure();
                m_desktop.reset();
                return false;
            }
        }
        m_program = std::make_unique<RunningProgram>(*m_desktop);
        m_program->keepErrors();
        if (!m_program->start()) {
            m_failure = m_program->failure() + QStringLiteral("; the program said: ") + QString::fromLocal8Bit(m_program->errors());
            return false;
        }
        return true;
    }

    std::unique_ptr<VirtualDesktop> m_desktop;
    std::unique_ptr<RunningProgram> m_program;
    bool m_serverEnded = false;
    QString m_failure;
};

QTEST_GUILESS_MAIN(TestSessionEnd)

#include "test_session_end.moc"
