// The program on a real X server under a real window manager, driven by real input events and
// read back through the X server: what a user at the desktop sees and does.

#include "DesktopFile.h"
#include "KeptImage.h"
#include "RunningProgram.h"
#include "VirtualDesktop.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>

#include <csignal>
#include <memory>
#include <vector>

namespace {

const QSize kLargeScreen(1600, 1200);
const QSize kClientSize(448, 812);
constexpr int kCloseTimeoutMs = 1000;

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

qsizetype differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    qsizetype count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStringList missing;
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "import", "wmctrl", "xclip"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                missing << QString::fromLatin1(tool);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing tools: ") + missing.join(QLatin1Char(' '))));
        QVERIFY2(QFileInfo(qEnvironmentVariable("MORVANE_PROGRAM")).isExecutable(), "MORVANE_PROGRAM is not set");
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
        QVERIFY2(program->waitForExit(kCloseTimeoutMs), "still running a second after the request to close");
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
    }

    void keyboardReachesTheControls()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, copied);
        RunningProgram* program = launch();
        QVERIFY2(program, qPrintable(m_failure));
        QVERIFY(program->activate());
        QVERIFY(press(keys + QStringList{"ctrl+a", "ctrl+c"}));
        QTRY_COMPARE_WITH_TIMEOUT(clipboard(), copied, 3000);
    }

    void windowIsPlacedOnTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("centred on a large screen") << kLargeScreen;
        QTest::newRow("top edge at the top of a low screen") << QSize(1024, 600);
    }

    void windowIsPlacedOnTheScreen()
    {
        QFETCH(QSize, screen);
        QVERIFY2(openDesktop(screen), qPrintable(m_failure));
        RunningProgram* program = launch();
        QVERIFY2(program, qPrintable(m_failure));
        QCOMPARE(program->clientGeometry().size(), kClientSize);
        const QRect frame = program->frameGeometry();
        const QString where = QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                                  .arg(frame.x())
                                  .arg(frame.y())
                                  .arg(frame.width())
                                  .arg(frame.height())
                                  .arg(screen.width())
                                  .arg(screen.height());
        QVERIFY2(placedOnAxis(frame.x(), frame.width(), screen.width()), qPrintable(where));
        QVERIFY2(placedOnAxis(frame.y(), frame.height(), screen.height()), qPrintable(where));
    }

    void maximisingKeepsEveryControlInPlace()
    {
        RunningProgram* program = launch();
        QVERIFY2(program, qPrintable(m_failure));
        const QImage before = program->settledClientImage();
        QVERIFY2(!before.isNull(), "the client area is not wholly on the screen");
        QVERIFY(m_desktop->run({"wmctrl", "-i", "-r", program->window(), "-b", "add,maximized_vert,maximized_horz"}));
        QVERIFY2(QTest::qWaitFor([&] { return program->clientGeometry().width() > kClientSize.width(); }, 5000),
                 "the window manager did not maximise the window");
        const QImage after = program->settledClientImage();
        QVERIFY(after.width() > before.width() && after.height() > before.height());

        const qsizetype moved = differingPixels(after.copy(QRect(QPoint(), kClientSize)), before);
        QVERIFY2(moved == 0, qPrintable(QStringLiteral("%1 pixels differ: %2 and %3")
                                            .arg(moved)
                                            .arg(keep(before, QStringLiteral("before-maximising")),
                                                 keep(after, QStringLiteral("maximised")))));
        const QRgb buttonFace = before.pixel(0, 0);  // the window's own background
        qsizetype otherColoured = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                otherColoured += (x >= kClientSize.width() || y >= kClientSize.height()) && after.pixel(x, y) != buttonFace;
        QVERIFY2(otherColoured == 0, qPrintable(QStringLiteral("%1 pixels of the added area are not button face: %2")
                                                    .arg(otherColoured)
                                                    .arg(keep(after, QStringLiteral("maximised")))));
    }

    void resizingIsUndone_data()
    {
        QTest::addColumn<QSize>("requested");
        QTest::newRow("larger") << QSize(600, 900);
        QTest::newRow("smaller") << QSize(300, 400);
    }

    void resizingIsUndone()
    {
        QFETCH(QSize, requested);
        RunningProgram* program = launch();
        QVERIFY2(program, qPrintable(m_failure));
        QVERIFY(m_desktop->run({"xdotool", "windowsize", program->window(), QString::number(requested.width()),
                                QString::number(requested.height())}));
        QTest::qWait(500);
        QTRY_COMPARE_WITH_TIMEOUT(program->clientGeometry().size(), kClientSize, 3000);
    }

    // The task bar's entry is named after the program file, the title bar after the caption.
    void desktopNamesTheProgram_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::newRow("WM_CLASS") << "WM_CLASS" << "\"pMorvane1\", \"pMorvane1\"";
        QTest::newRow("WM_ICON_NAME") << "WM_ICON_NAME" << "\"pMorvane1\"";
        QTest::newRow("_NET_WM_ICON_NAME") << "_NET_WM_ICON_NAME" << "\"pMorvane1\"";
        QTest::newRow("_NET_WM_NAME") << "_NET_WM_NAME" << "\"Morvane-Problem (V1.2)\"";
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
        QCOMPARE(QLatin1Char('"') + entry.value(QStringLiteral("StartupWMClass")) + QLatin1Char('"'), instanceAndClass.last());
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
        const QRect frame = plain->frameGeometry();
        const QImage look = plain->settledClientImage();
        QVERIFY2(!look.isNull(), "the client area is not wholly on the screen");
        plain->sendSignal(SIGTERM);
        QVERIFY(plain->waitForExit(kCloseTimeoutMs));

        RunningProgram* withJunk = launch({"-reverse", "-style", "windows", "-stylesheet", styleSheet.fileName(),
                                           "-platform", "offscreen", "-geometry", "10x10+0+0", "--foo"});
        QVERIFY2(withJunk, qPrintable(m_failure));
        QCOMPARE(withJunk->frameGeometry(), frame);
        const QImage junkLook = withJunk->settledClientImage();
        const qsizetype changed = differingPixels(junkLook, look);
        QVERIFY2(changed == 0, qPrintable(QStringLiteral("%1 pixels differ: %2 and %3")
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
        QVERIFY(first->waitForExit(kCloseTimeoutMs));
        QCOMPARE(first->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(clientWindows(), QList<quint32>{second->windowId()}, 3000);
        QTest::qWait(300);
        QVERIFY(second->isRunning());
    }

private:
    bool openDesktop(QSize screen)
    {
        m_desktop = std::make_unique<VirtualDesktop>();
        if (!m_desktop->start(screen)) {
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
    std::vector<std::unique_ptr<RunningProgram>> m_programs;
    QString m_failure;
};

QTEST_GUILESS_MAIN(TestDesktop)

#include "test_desktop.moc"
