// The program started on a Wayland desktop without a platform chosen by the user: X11 through
// the desktop's X server where there is one, so that the window can be placed and framed as it
// asks; the Wayland compositor itself where there is none.

#include "BusyProcessor.h"
#include "Prerequisites.h"
#include "VirtualDesktop.h"
#include "WaylandClient.h"
#include "WestonCompositor.h"
#include "support/Deadline.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>

Q_DECLARE_METATYPE(Aim)

namespace {

const QSize kScreen(1600, 1200);
const QString kTitle = QStringLiteral("Morvane-Problem (V1.2)");
const QByteArray kTitled = QStringLiteral(".set_title(\"%1\")").arg(kTitle).toUtf8();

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
        m_program = std::make_unique<WaylandClient>();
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
        QVERIFY2(m_program->start(waylandSession(true)), m_program->toolkitMessages().constData());
        const QStringList search{QStringLiteral("xdotool"), QStringLiteral("search"), QStringLiteral("--name"),
                                 QStringLiteral("^%1$").arg(QRegularExpression::escape(kTitle))};
        QString window;
        const bool shown = deadline::waitFor(
            [&] {
                window = QString::fromLatin1(m_desktop->run(search).value_or(QByteArray()).split('\n').first());
                return !window.isEmpty() || !m_program->isRunning();
            },
            deadline::kStartMs);
        if (!shown || window.isEmpty())
            QFAIL(m_program->said().contains("xdg_toplevel") ? "the window went to the Wayland compositor instead"
                                                             : "no window of that title appeared on the X server");
        QCOMPARE(m_desktop->windowProperty(window, QStringLiteral("_NET_WM_PID")),
                 QString::number(m_program->process().processId()));
        const QString windowClass = m_desktop->windowProperty(window, QStringLiteral("WM_CLASS"));
        QVERIFY2(windowClass.contains(QStringLiteral("\"pMorvane1\"")), qPrintable(windowClass));
        QVERIFY2(m_program->endsOnSigterm(), qPrintable(m_program->process().errorString()));
        QVERIFY2(m_program->protocolTrace().isEmpty(), "the program talked to the Wayland compositor");
        QVERIFY2(m_program->toolkitMessages().isEmpty(), m_program->toolkitMessages().constData());
    }

    void fallsBackToTheCompositorWithoutAnXServer()
    {
        QVERIFY2(m_program->start(waylandSession(false)), m_program->toolkitMessages().constData());
        // The main window has become a top-level surface of the compositor's.
        QVERIFY2(reachesTheCompositor(), m_program->toolkitMessages().constData());
        // Named by its desktop file, so that the compositor finds its menu entry and icon. The
        // name may follow the title in a later piece of the trace.
        const QByteArray named = ".set_app_id(\"org.morvane.Problem\")";
        deadline::waitFor([&] { return m_program->said().contains(named) || !m_program->isRunning(); });
        QVERIFY2(m_program->said().contains(named),
                 m_program->linesWhere([](const QByteArray& line) { return line.contains("set_app_id"); }).constData());
        const QRegularExpression boundCompositor(
            QStringLiteral("-> wl_registry@\\d+\\.bind\\(\\d+, \"wl_compositor\""));
        QVERIFY(boundCompositor.match(QString::fromUtf8(m_program->said())).hasMatch());
        QVERIFY2(m_program->endsOnSigterm(), qPrintable(m_program->process().errorString()));
        QVERIFY2(m_program->toolkitMessages().isEmpty(), m_program->toolkitMessages().constData());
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
            m_program = std::make_unique<WaylandClient>();
            QVERIFY2(m_program->start(waylandSession(false)), m_program->toolkitMessages().constData());
            QVERIFY2(reachesTheCompositor(), m_program->toolkitMessages().constData());
            // From 2 to 9 ms between the two.
            const std::chrono::microseconds gap =
                twice ? std::chrono::milliseconds(2 + start % 8) : std::chrono::microseconds::zero();
            QVERIFY2(
                m_program->endsOnSigterm(aim, gap),
                qPrintable(QStringLiteral("start %1 of %2: %3")
                               .arg(QString::number(start), QString::number(kStarts),
                                    m_program->isRunning() ? QStringLiteral("still running")
                                                           : QString::fromLocal8Bit(m_program->toolkitMessages()))));
        }
    }

    // Both platforms are tried, and neither answers.
    void failsInOneLineWhereNoDisplayAnswers()
    {
        QProcessEnvironment environment = waylandSession(false);
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("nobody-listens"));
        m_program->start(environment);
        // It may already have ended while the start waited for its signal handling, and
        // QProcess::waitForFinished() says false for a process that is over.
        QProcess& program = m_program->process();
        QVERIFY2(program.state() == QProcess::NotRunning
                     || program.waitForFinished(deadline::scaled(deadline::kStartMs)),
                 "the program still runs without a display");
        QCOMPARE(m_program->process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program->process().exitCode(), 1);
        const QList<QByteArray> lines = m_program->toolkitMessages().trimmed().split('\n');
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
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        return WestonCompositor::clientEnvironment(environment, m_runtime->path());
    }

    // The main window has named itself to the compositor.
    bool reachesTheCompositor()
    {
        deadline::waitFor([&] { return m_program->said().contains(kTitled) || !m_program->isRunning(); },
                          deadline::kStartMs);
        return m_program->said().contains(kTitled);
    }

    std::unique_ptr<QTemporaryDir> m_runtime; // 0700, as weston and the Wayland library demand
    std::unique_ptr<WestonCompositor> m_compositor;
    std::unique_ptr<VirtualDesktop> m_desktop;
    std::unique_ptr<WaylandClient> m_program;
};

QTEST_GUILESS_MAIN(TestWaylandSession)

#include "test_wayland_session.moc"
