// The program started on a Wayland desktop without a platform chosen by the user: X11 through
// the desktop's X server where there is one, so that the window can be placed and framed as it
// asks; the Wayland compositor itself where there is none.

#include "BusyProcessor.h"
#include "OwnedProcess.h"
#include "Prerequisites.h"
#include "VirtualDesktop.h"
#include "WestonCompositor.h"
#include "support/CaughtSignals.h"
#include "support/Deadline.h"
#include "support/ShutdownSignalling.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <memory>

Q_DECLARE_METATYPE(Aim)

namespace {

const QSize kScreen(1600, 1200);
const QString kTitle = QStringLiteral("Morvane-Problem (V1.2)");
const QByteArray kTitled = QStringLiteral(".set_title(\"%1\")").arg(kTitle).toUtf8();

// With WAYLAND_DEBUG=1 every request and event a client exchanges with the compositor is a line
// of its standard error, opened by a time stamp in brackets.
bool isProtocolTrace(const QByteArray& line)
{
    return line.startsWith('[');
}

QByteArray linesWhere(const QByteArray& text, bool (*keep)(const QByteArray&))
{
    QByteArray kept;
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty() && keep(line))
            kept += line + '\n';
    return kept;
}

} // namespace

class TestWaylandSession : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString missing = missingPrerequisites();
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        if (const QString unavailable = WestonCompositor::unavailableHere(); !unavailable.isEmpty())
            QSKIP(qPrintable(unavailable));
    }

    // Torn down in reverse: the program before the displays it is connected to.
    void init()
    {
        m_runtime = std::make_unique<QTemporaryDir>();
        m_compositor = std::make_unique<WestonCompositor>();
        QVERIFY2(m_compositor->startHeadless(m_runtime->path()), qPrintable(m_compositor->failure()));
        m_desktop = std::make_unique<VirtualDesktop>();
        QVERIFY2(m_desktop->start(kScreen), qPrintable(m_desktop->failure()));
        m_program = std::make_unique<OwnedProcess>();
        m_errors.clear();
    }

    void cleanup()
    {
        m_program.reset();
        m_desktop.reset();
        m_compositor.reset();
        m_runtime.reset();
    }

    void prefersTheXServerOfAWaylandSession()
    {
        QVERIFY2(launch(waylandSession(true)), toolkitMessages().constData());
        const QStringList search{QStringLiteral("xdotool"), QStringLiteral("search"), QStringLiteral("--name"),
                                 QStringLiteral("^%1$").arg(QRegularExpression::escape(kTitle))};
        QString window;
        const bool shown = deadline::waitFor(
            [&] {
                window = QString::fromLatin1(m_desktop->run(search).value_or(QByteArray()).split('\n').first());
                return !window.isEmpty() || !isRunning();
            },
            deadline::kStartMs);
        if (!shown || window.isEmpty())
            QFAIL(readErrors().contains("xdg_toplevel") ? "the window went to the Wayland compositor instead"
                                                        : "no window of that title appeared on the X server");
        QCOMPARE(m_desktop->windowProperty(window, QStringLiteral("_NET_WM_PID")),
                 QString::number(m_program->processId()));
        const QString windowClass = m_desktop->windowProperty(window, QStringLiteral("WM_CLASS"));
        QVERIFY2(windowClass.contains(QStringLiteral("\"pMorvane1\"")), qPrintable(windowClass));
        QVERIFY2(endsOnSigterm(), qPrintable(m_program->errorString()));
        QVERIFY2(linesWhere(m_errors, isProtocolTrace).isEmpty(), "the program talked to the Wayland compositor");
        QVERIFY2(toolkitMessages().isEmpty(), toolkitMessages().constData());
    }

    void fallsBackToTheCompositorWithoutAnXServer()
    {
        QVERIFY2(launch(waylandSession(false)), toolkitMessages().constData());
        // The main window has become a top-level surface of the compositor's.
        QVERIFY2(reachesTheCompositor(), toolkitMessages().constData());
        // Named by its desktop file, so that the compositor finds its menu entry and icon. The
        // name may follow the title in a later piece of the trace.
        const QByteArray named = ".set_app_id(\"org.morvane.Problem\")";
        deadline::waitFor([&] { return readErrors().contains(named) || !isRunning(); });
        QVERIFY2(m_errors.contains(named),
                 linesWhere(m_errors, [](const QByteArray& line) { return line.contains("set_app_id"); }).constData());
        const QRegularExpression boundCompositor(
            QStringLiteral("-> wl_registry@\\d+\\.bind\\(\\d+, \"wl_compositor\""));
        QVERIFY(boundCompositor.match(QString::fromUtf8(m_errors)).hasMatch());
        QVERIFY2(endsOnSigterm(), qPrintable(m_program->errorString()));
        QVERIFY2(toolkitMessages().isEmpty(), toolkitMessages().constData());
    }

    // A shutdown signal that comes while the window is still being set up, on a busy machine,
    // aimed at the process or at its main thread, also with a second one a few milliseconds
    // later: every start ends, and with 0.
    void endsOnEveryShutdownSignal_data()
    {
        QTest::addColumn<Aim>("aim");
        QTest::addColumn<bool>("twice");
        QTest::newRow("once to the process") << Aim::Process << false;
        QTest::newRow("once to the main thread") << Aim::MainThread << false;
        QTest::newRow("twice to the process") << Aim::Process << true;
        QTest::newRow("twice to the main thread") << Aim::MainThread << true;
    }

    void endsOnEveryShutdownSignal()
    {
        QFETCH(Aim, aim);
        QFETCH(bool, twice);
        const BusyProcessor busy;
        busy.confine(m_compositor->processId());
        constexpr int kStarts = 20;
        for (int start = 1; start <= kStarts; ++start) {
            m_program = std::make_unique<OwnedProcess>();
            m_errors.clear();
            QVERIFY2(launch(waylandSession(false)), toolkitMessages().constData());
            QVERIFY2(reachesTheCompositor(), toolkitMessages().constData());
            // From 2 to 9 ms between the two.
            const std::chrono::microseconds gap = twice ? std::chrono::milliseconds(2 + start % 8)
                                                        : std::chrono::microseconds::zero();
            QVERIFY2(endsOnSigterm(aim, gap),
                     qPrintable(QStringLiteral("start %1 of %2: %3")
                                    .arg(QString::number(start), QString::number(kStarts),
                                         isRunning() ? QStringLiteral("still running")
                                                     : QString::fromLocal8Bit(toolkitMessages()))));
        }
    }

    // Both platforms are tried, and neither answers.
    void failsInOneLineWhereNoDisplayAnswers()
    {
        QProcessEnvironment environment = waylandSession(false);
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("nobody-listens"));
        // launch() gives up once the program has ended.
        QVERIFY2(!launch(environment), "the program came up without a display");
        QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program->exitCode(), 1);
        readErrors();
        const QList<QByteArray> lines = toolkitMessages().trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith("pMorvane1: "), lines.first().constData());
    }

private:
    // The desktop's clean environment as a Wayland session sets it up, with no platform chosen.
    QProcessEnvironment waylandSession(bool withXServer) const
    {
        QProcessEnvironment environment = m_desktop->environment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!withXServer)
            environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime->path());
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), WestonCompositor::socketName());
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("1"));
        return environment;
    }

    // True once the program is up far enough to end cleanly on SIGTERM; false once it has ended.
    bool launch(const QProcessEnvironment& environment)
    {
        m_program->setProcessEnvironment(environment);
        m_program->setStandardOutputFile(QProcess::nullDevice());
        m_program->start(qEnvironmentVariable("MORVANE_PROGRAM"), {});
        if (!m_program->waitForStarted(deadline::scaled(deadline::kStartMs)))
            return false;
        const bool ready = waitUntilSignalsAreCaught(*m_program);
        readErrors();
        return ready;
    }

    bool isRunning() const { return m_program->state() != QProcess::NotRunning; }

    // The main window has named itself to the compositor.
    bool reachesTheCompositor()
    {
        deadline::waitFor([&] { return readErrors().contains(kTitled) || !isRunning(); }, deadline::kStartMs);
        return m_errors.contains(kTitled);
    }

    const QByteArray& readErrors()
    {
        m_errors += m_program->readAllStandardError();
        return m_errors;
    }

    // What the program and its toolkit said, the protocol trace left out.
    QByteArray toolkitMessages() const
    {
        return linesWhere(m_errors, [](const QByteArray& line) { return !isProtocolTrace(line); });
    }

    // A second signal follows the first after a gap that is not zero.
    bool endsOnSigterm(Aim aim = Aim::Process, std::chrono::microseconds gap = std::chrono::microseconds::zero())
    {
        const auto pid = static_cast<pid_t>(m_program->processId());
        if (gap.count() > 0)
            signalTwice(pid, SIGTERM, SIGTERM, gap, aim);
        else
            sendSignal(pid, SIGTERM, aim);
        const bool ended = m_program->waitForFinished(deadline::scaled(deadline::kReactionMs));
        readErrors();
        return ended && m_program->exitStatus() == QProcess::NormalExit && m_program->exitCode() == 0;
    }

    std::unique_ptr<QTemporaryDir> m_runtime;  // 0700, as weston and the Wayland library demand
    std::unique_ptr<WestonCompositor> m_compositor;
    std::unique_ptr<VirtualDesktop> m_desktop;
    std::unique_ptr<OwnedProcess> m_program;
    QByteArray m_errors;
};

QTEST_GUILESS_MAIN(TestWaylandSession)

#include "test_wayland_session.moc"
