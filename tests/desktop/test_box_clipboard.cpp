// A message box's text taken away through the X clipboard and the X selection: real Ctrl+C,
// Ctrl+A and a real right click in each box of the running program, read back by another X
// client (xclip). What arrives is the message's own lines, however the box wraps them.

#include "Prerequisites.h"
#include "RunningProgram.h"
#include "VirtualDesktop.h"

#include "support/Deadline.h"

#include "texts/Texts.h"

#include <QTest>

#include <memory>

namespace {

const QString kBoxTitle = QStringLiteral("Informationen");

// A stored text as the clipboard should hold it: its lines joined by line feeds.
QString asLines(std::string_view ansiText)
{
    return QString::fromLatin1(ansiText.data(), qsizetype(ansiText.size()))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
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
        const auto boxes =
            m_desktop->run({QStringLiteral("xdotool"), QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                            QStringLiteral("--name"), QLatin1Char('^') + kBoxTitle + QLatin1Char('$')});
        if (!active || !boxes || active->trimmed().isEmpty())
            return {};
        return boxes->split('\n').contains(active->trimmed()) ? QString::fromLatin1(active->trimmed()) : QString();
    }

    // The program's windows on screen: the main window, a box, a menu.
    qsizetype shownWindows() const
    {
        const auto windows =
            m_desktop->run({QStringLiteral("xdotool"), QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                            QStringLiteral("--class"), QStringLiteral("pMorvane1")});
        return windows ? windows->trimmed().split('\n').size() : 0;
    }

    // What another client reads from the clipboard or the X selection, once it is `expected`,
    // or as it is when that does not come.
    QString selectionOnce(const QString& selection, const QString& expected) const
    {
        QString now;
        (void)deadline::waitFor([&] {
            now = QString::fromUtf8(
                m_desktop
                    ->run({QStringLiteral("xclip"), QStringLiteral("-o"), QStringLiteral("-selection"), selection,
                           QStringLiteral("-t"), QStringLiteral("UTF8_STRING")})
                    .value_or(QByteArray()));
            return now == expected;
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

    // Ctrl+C and Ctrl+A with the focus on OK, as the box opens; the right click's menu, its
    // first entry (copy) and its second (select all). Each row takes another text than the row
    // before it, or into the other selection.
    void eachBoxCopiesItsText_data()
    {
        QTest::addColumn<QString>("accessKey");
        QTest::addColumn<std::string_view>("text");
        QTest::addColumn<int>("menuEntry"); // 0: the keys instead
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("selection");
        const std::string_view explanation(Texts::Erklaerung);
        const std::string_view information(Texts::Informationen);
        QTest::newRow("explanation, Ctrl+C") << "alt+a" << explanation << 0 << "ctrl+c"
                                             << "clipboard";
        QTest::newRow("information, Ctrl+C") << "alt+i" << information << 0 << "ctrl+c"
                                             << "clipboard";
        QTest::newRow("explanation, context menu") << "alt+a" << explanation << 1 << ""
                                                   << "clipboard";
        QTest::newRow("information, Ctrl+A") << "alt+i" << information << 0 << "ctrl+a"
                                             << "primary";
        QTest::newRow("explanation, select all from the menu") << "alt+a" << explanation << 2 << ""
                                                               << "primary";
    }

    void eachBoxCopiesItsText()
    {
        QFETCH(QString, accessKey);
        QFETCH(std::string_view, text);
        QFETCH(int, menuEntry);
        QFETCH(QString, keys);
        QFETCH(QString, selection);
        QVERIFY(key(accessKey));
        QString box;
        QVERIFY2(deadline::waitFor([&] { return !(box = activeBox()).isEmpty(); }), "no box became active");
        if (menuEntry > 0) {
            // On the text, right of the icon; then the menu's first entry.
            const QString info = QString::fromUtf8(
                m_desktop->run({QStringLiteral("xwininfo"), QStringLiteral("-id"), box}).value_or(""));
            const auto number = [&](const QString& label) {
                return info.section(label + QLatin1Char(':'), 1).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
            };
            const int x = number(QStringLiteral("Absolute upper-left X")) + 80;
            const int y = number(QStringLiteral("Absolute upper-left Y")) + 20;
            const qsizetype withoutMenu = shownWindows();
            QVERIFY(m_desktop->run({QStringLiteral("xdotool"), QStringLiteral("mousemove"), QString::number(x),
                                    QString::number(y), QStringLiteral("click"), QStringLiteral("3")}));
            QVERIFY2(deadline::waitFor([&] { return shownWindows() > withoutMenu; }), "no context menu");
            for (int entry = 0; entry < menuEntry; ++entry)
                QVERIFY(key(QStringLiteral("Down")));
            QVERIFY(key(QStringLiteral("Return")));
        } else {
            QVERIFY(key(keys));
        }
        const QString copied = selectionOnce(selection, asLines(text));
        QVERIFY(key(QStringLiteral("Escape")));
        QVERIFY2(deadline::waitFor([&] { return activeBox().isEmpty(); }), "the box did not close");

        QCOMPARE(copied, asLines(text));
    }
};

QTEST_GUILESS_MAIN(TestBoxClipboard)

#include "test_box_clipboard.moc"
