// A message box's text taken away through the X clipboard: real Ctrl+C and a real right click
// in each box of the running program, read back by another X client (xclip).

#include "RunningProgram.h"
#include "Prerequisites.h"
#include "VirtualDesktop.h"

#include "support/Deadline.h"

#include "texts/Texts.h"

#include <QTest>

#include <memory>

namespace {

const QString kBoxTitle = QStringLiteral("Informationen");

// A stored text as the clipboard should hold it once its line breaks are set aside.
QString flowed(std::string_view ansiText)
{
    return QString::fromLatin1(ansiText.data(), qsizetype(ansiText.size())).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

} // namespace

Q_DECLARE_METATYPE(std::string_view)

class TestBoxClipboard : public QObject {
    Q_OBJECT

    std::unique_ptr<VirtualDesktop> m_desktop;
    std::unique_ptr<RunningProgram> m_program;

    bool key(const QString& keys) const
    {
        return m_desktop->run({QStringLiteral("xdotool"), QStringLiteral("key"), keys}).has_value();
    }

    // The box's window once it is the active one.
    QString activeBox() const
    {
        const auto active = m_desktop->run({QStringLiteral("xdotool"), QStringLiteral("getactivewindow")});
        const auto boxes = m_desktop->run({QStringLiteral("xdotool"), QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                           QStringLiteral("--name"), QLatin1Char('^') + kBoxTitle + QLatin1Char('$')});
        if (!active || !boxes || active->trimmed().isEmpty())
            return {};
        return boxes->split('\n').contains(active->trimmed()) ? QString::fromLatin1(active->trimmed()) : QString();
    }

    // The program's windows on screen: the main window, a box, a menu.
    qsizetype shownWindows() const
    {
        const auto windows = m_desktop->run({QStringLiteral("xdotool"), QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--class"), QStringLiteral("pMorvane1")});
        return windows ? windows->trimmed().split('\n').size() : 0;
    }

    // What another client reads from the clipboard, once its text (line breaks set aside) is
    // `expected`, or as it is when that does not come.
    QString clipboardOnce(const QString& expected) const
    {
        QString now;
        (void)deadline::waitFor(
            [&] {
                now = QString::fromUtf8(m_desktop->run({QStringLiteral("xclip"), QStringLiteral("-o"), QStringLiteral("-selection"),
                                                        QStringLiteral("clipboard"), QStringLiteral("-t"),
                                                        QStringLiteral("UTF8_STRING")})
                                            .value_or(QByteArray()));
                return QString(now).replace(QLatin1Char('\n'), QLatin1Char(' ')) == expected;
            });
        return now;
    }

private slots:
    void initTestCase()
    {
        const QString missing = missingPrerequisites({"Xvfb", "openbox", "xdotool", "xclip", "xwininfo"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        m_desktop = std::make_unique<VirtualDesktop>();
        QVERIFY2(m_desktop->start(QSize(1280, 1024)), qPrintable(m_desktop->failure()));
        m_program = std::make_unique<RunningProgram>(*m_desktop);
        QVERIFY2(m_program->start(), qPrintable(m_program->failure()));
    }

    // The program first: it must not outlive the X server it draws on.
    void cleanupTestCase()
    {
        m_program.reset();
        m_desktop.reset();
    }

    void init() { QVERIFY(m_program->activate()); }

    // Ctrl+C with the focus on OK, as the box opens; the right click's menu, its first entry.
    // Each row copies another text than the row before it.
    void eachBoxCopiesItsText_data()
    {
        QTest::addColumn<QString>("accessKey");
        QTest::addColumn<std::string_view>("text");
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("explanation, Ctrl+C") << "alt+a" << std::string_view(Texts::Erklaerung) << false;
        QTest::newRow("information, Ctrl+C") << "alt+i" << std::string_view(Texts::Informationen) << false;
        QTest::newRow("explanation, context menu") << "alt+a" << std::string_view(Texts::Erklaerung) << true;
    }

    void eachBoxCopiesItsText()
    {
        QFETCH(QString, accessKey);
        QFETCH(std::string_view, text);
        QFETCH(bool, byMenu);
        QVERIFY(key(accessKey));
        QString box;
        QVERIFY2(deadline::waitFor([&] { return !(box = activeBox()).isEmpty(); }), "no box became active");
        if (byMenu) {
            // On the text, right of the icon; then the menu's first entry.
            const QString info = QString::fromUtf8(m_desktop->run({QStringLiteral("xwininfo"), QStringLiteral("-id"), box}).value_or(""));
            const auto number = [&](const QString& label) {
                return info.section(label + QLatin1Char(':'), 1).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
            };
            const int x = number(QStringLiteral("Absolute upper-left X")) + 80;
            const int y = number(QStringLiteral("Absolute upper-left Y")) + 20;
            const qsizetype withoutMenu = shownWindows();
            QVERIFY(m_desktop->run({QStringLiteral("xdotool"), QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                                    QStringLiteral("click"), QStringLiteral("3")}));
            QVERIFY2(deadline::waitFor([&] { return shownWindows() > withoutMenu; }), "no context menu");
            QVERIFY(key(QStringLiteral("Down")));
            QVERIFY(key(QStringLiteral("Return")));
        } else {
            QVERIFY(key(QStringLiteral("ctrl+c")));
        }
        const QString copied = clipboardOnce(flowed(text));
        QVERIFY(key(QStringLiteral("Escape")));
        QVERIFY2(deadline::waitFor([&] { return activeBox().isEmpty(); }), "the box did not close");

        QCOMPARE(QString(copied).replace(QLatin1Char('\n'), QLatin1Char(' ')), flowed(text));
        QVERIFY(!copied.contains(QChar::LineSeparator) && !copied.contains(QLatin1Char('\r')));
    }
};

QTEST_GUILESS_MAIN(TestBoxClipboard)

#include "test_box_clipboard.moc"
