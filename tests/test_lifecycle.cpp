// The program's life: what its command line does (nothing), how it ends (always with 0).

#include "forms/Application.h"
#include "support/CaughtSignals.h"
#include "support/CloseCounter.h"
#include "support/Deadline.h"
#include "support/FreeDisplay.h"
#include "support/ShutdownSignalling.h"
#include "uMorvane1.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <optional>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>

namespace {

QString program()
{
    return qEnvironmentVariable("MORVANE_PROGRAM");
}

} // namespace

class TestLifecycle : public QObject {
    Q_OBJECT

private slots:
    // main() handed the toolkit "-reverse -style windows -stylesheet FILE -platform xcb".
    void argumentsChangeNothing()
    {
        QCOMPARE(QCoreApplication::arguments().size(), 1);
        QVERIFY(!QGuiApplication::isRightToLeft());
        QCOMPARE(qApp->styleSheet(), QString());
        QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    }

    void closeButtonEndsTheProgramOnce()
    {
        Application->CreateForm(Form1);
        QCOMPARE(Application->MainForm(), Form1);
        const CloseCounter closeRequests(*Form1);
        QTimer::singleShot(0, [] { Form1->BitBtnSchliessen->click(); });
        Application->Run(); // returns once the loop has ended
        QVERIFY(Application->Terminated());
        QCOMPARE(closeRequests.count(), 1);
        QVERIFY2(Form1->isVisible(), "the window stays until the program ends");
    }

    void shutdownSignalsEndWithExitCodeZero_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void shutdownSignalsEndWithExitCodeZero()
    {
        QFETCH(int, signal);
        QProcess process;
        process.start(program(), {});
        QVERIFY(process.waitForStarted());
        QVERIFY(waitUntilSignalsAreCaught(process));
        ::kill(static_cast<pid_t>(process.processId()), signal);
        QVERIFY(process.waitForFinished(deadline::scaled(deadline::kReactionMs)));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

    // Log-off may signal again while the program is already ending.
    void repeatedShutdownSignalsEndWithExitCodeZero_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("again");
        const std::pair<int, const char*> kinds[] = {{SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}};
        for (const auto& [first, firstName] : kinds)
            for (const auto& [again, againName] : kinds)
                QTest::addRow("%s, then %s", firstName, againName) << first << again;
    }

    void repeatedShutdownSignalsEndWithExitCodeZero()
    {
        QFETCH(int, first);
        QFETCH(int, again);
        QProcess process;
        process.start(program(), {});
        QVERIFY(process.waitForStarted());
        QVERIFY(waitUntilSignalsAreCaught(process));
        QVERIFY(signalUntilEnded(static_cast<pid_t>(process.processId()), first, again,
                                 std::chrono::milliseconds(deadline::scaled(deadline::kReactionMs))));
        QVERIFY(process.waitForFinished(deadline::scaled(deadline::kReactionMs)));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

    void withoutADisplayItSaysSoAndFails_data()
    {
        QTest::addColumn<bool>("displaySet");
        QTest::newRow("no display set") << false;
        QTest::newRow("display without a server") << true;
    }

    void withoutADisplayItSaysSoAndFails()
    {
        QFETCH(bool, displaySet);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(name));
        if (displaySet) {
            // Picked now, not once for all runs: a fixed number may be another server's by then.
            const std::optional<int> unheld = FreeDisplays().next();
            QVERIFY2(unheld, "a server holds every display number tried");
            environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(*unheld));
        }
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program(), {});
        QVERIFY(process.waitForFinished(deadline::scaled(deadline::kStartMs)));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit); // no abort, no core dump
        QCOMPARE(process.exitCode(), 1);
        const QList<QByteArray> lines = process.readAllStandardError().trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith("pMorvane1: Keine grafische Anzeige erreichbar"), lines.first().constData());
    }

    // The toolkit's own options would mirror the window, restyle it or read a file.
    void programIgnoresItsCommandLine()
    {
        QTemporaryDir dir;
        const QString styleSheet = dir.filePath(QStringLiteral("junk.qss"));
        QFile file(styleSheet);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("* { background: red; }");
        file.close();
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(styleSheet).constData(), IN_OPEN) >= 0);

        QProcess process;
        process.start(program(),
                      {"-platform", "xcb", "-reverse", "-style", "windows", "-stylesheet", styleSheet, "-geometry",
                       "10x10+5+5", "--junk", "Schüler"});
        QVERIFY(process.waitForStarted());
        QVERIFY2(waitUntilAtRest(process), process.readAllStandardError().constData());
        // The window has been shown and polished: a style sheet given to the toolkit would have
        // been read by then.
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(deadline::scaled(deadline::kReactionMs)));
        QCOMPARE(process.exitCode(), 0);
        inotify_event event;
        QCOMPARE(::read(watch, &event, sizeof event), ssize_t(-1));
        ::close(watch);
        const QByteArray errors = process.readAllStandardError();
        QVERIFY2(!errors.contains("style") && !errors.contains("xcb"), errors.constData());
    }
};

int main(int argc, char* argv[])
{
    char reverse[] = "-reverse", styleOption[] = "-style", windows[] = "windows", sheetOption[] = "-stylesheet",
         sheet[] = "/nonexistent/junk.qss", platformOption[] = "-platform", xcb[] = "xcb";
    char* junk[] = {argv[0], reverse, styleOption, windows, sheetOption, sheet, platformOption, xcb, nullptr};
    Application->Initialize(8, junk);
    TestLifecycle test;
    const int failures = QTest::qExec(&test, argc, argv);
    Application->Finalize();
    return failures;
}

#include "test_lifecycle.moc"
