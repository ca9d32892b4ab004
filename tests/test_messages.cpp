// Resolving, the two message boxes, and how the window comes back after each.

#include "platform/AnsiQt.h"
#include "support/FormFixture.h"
#include "support/MessageBoxProbe.h"
#include "support/TestMain.h"
#include "texts/Texts.h"

#include <QScreen>

Q_DECLARE_METATYPE(CloseBy)

namespace {

QStringList storedLines(std::string_view text)
{
    return toQString(text).split(QLatin1Char('\r'));
}

} // namespace

class TestMessages : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    bool marksVisible() const
    {
        return form->LblM1Korrekt->Visible() && form->ImgM1Korrekt->Visible() && form->LblM2Falsch->Visible()
            && form->ImgM2Falsch->Visible();
    }

private slots:
    void init() { form = showForm(); }
    void cleanup() { form.reset(); }

    void resolvingShowsTheMarksBeforeTheExplanation()
    {
        bool marksWhileOpen = false;
        MessageBoxProbe probe(CloseBy::OkButton, [&](QDialog&) { marksWhileOpen = marksVisible(); });
        QTest::keyClick(form.get(), Qt::Key_A, Qt::AltModifier);
        QVERIFY(probe.seen().appeared);
        QVERIFY(marksWhileOpen);
        QVERIFY(marksVisible());
        QVERIFY(form->isVisible());
        QCOMPARE(form->LblM1Korrekt->text(), QStringLiteral("Korrekt!"));
        QCOMPARE(form->LblM2Falsch->text(), QStringLiteral("Falsch!"));
    }

    void marksStayAfterConditionsChangeAndReadingsRun()
    {
        {
            MessageBoxProbe probe(CloseBy::Escape);
            QTest::mouseClick(form->BitBtnAufloesen, Qt::LeftButton);
        }
        choose(*form->RadGrpSchuelerDoof, 1);
        choose(*form->RadGrpLehrerDoof, 1);
        QTest::mouseClick(form->BitBtnAuswertenM1, Qt::LeftButton);
        QTest::mouseClick(form->BitBtnAuswertenM2, Qt::LeftButton);
        QVERIFY(marksVisible());
        MessageBoxProbe again(CloseBy::Enter);
        QTest::mouseClick(form->BitBtnAufloesen, Qt::LeftButton);
        QVERIFY(again.seen().appeared);
        QVERIFY(marksVisible());
        QCOMPARE(form->RadGrpSchuelerDoof->ItemIndex(), 1); // nothing else changed
        QCOMPARE(textOf(*form->EdtAuswertenM1), QString());
    }

    void boxesShowTheirTextsLineByLine_data()
    {
        QTest::addColumn<QString>("accessKey");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("explanation") << "A" << storedLines(Texts::Erklaerung);
        QTest::newRow("information") << "I" << storedLines(Texts::Informationen);
    }

    void boxesShowTheirTextsLineByLine()
    {
        QFETCH(QString, accessKey);
        QFETCH(QStringList, lines);
        MessageBoxProbe probe(CloseBy::OkButton);
        QTest::keyClick(form.get(), accessKey.at(0).toLatin1(), Qt::AltModifier);
        const SeenBox& box = probe.seen();
        QVERIFY(box.appeared);
        // The message's own lines, however the box wraps them.
        QCOMPARE(box.text.split(QLatin1Char('\n')), lines);
        QCOMPARE(box.title, QStringLiteral("Informationen"));
        QCOMPARE(box.buttons, QStringList{"OK"});
        QCOMPARE(box.iconSize, QSize(32, 32));
        QVERIFY(box.centredButtons);
        QVERIFY(box.plainText);
        QVERIFY(box.fixedSize);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY2(qAbs(box.geometry.center().x() - screen.center().x()) <= 1,
                 qPrintable(QString::number(box.geometry.x())));
        QVERIFY(qAbs(box.geometry.center().y() - screen.center().y()) <= 1);
    }

    // Kept as one string with a lone CR between lines and none after the last.
    void textsAreStoredWithCarriageReturnsOnly()
    {
        for (const std::string_view text :
             {std::string_view(Texts::Erklaerung), std::string_view(Texts::Informationen)}) {
            QVERIFY(text.find('\n') == std::string_view::npos);
            QVERIFY(text.back() != '\r');
        }
        const QStringList explanation = storedLines(Texts::Erklaerung);
        const QStringList information = storedLines(Texts::Informationen);
        QCOMPARE(explanation.size(), 8);
        QCOMPARE(information.size(), 11);
        QCOMPARE(explanation[0],
                 QStringLiteral("M\u00F6glichkeit 1 stimmt: Der Else-Zweig wird auf die letzte If-Abfrage bezogen."));
        QVERIFY(explanation[7].startsWith(QStringLiteral("Weitere Informationen siehe online unter ")));
        QVERIFY(explanation[7].endsWith(QLatin1Char('.')));
        QCOMPARE(information[0], form->windowTitle());
        QCOMPARE(information[1], QStringLiteral("Demonstrationsprogramm zur Darlegung des \"Morvane\"-"));
        QVERIFY(information[10].startsWith(QStringLiteral("Kontakt: ")));
        for (const int empty : {1, 3, 6})
            QCOMPARE(explanation[empty], QString());
        for (const int empty : {3, 5, 9})
            QCOMPARE(information[empty], QString());
    }

    // The main window takes no input while a box is open; afterwards it is active again,
    // its focus where it was, whichever way the box was closed.
    void everyWayOfClosingReturnsToTheWindow_data()
    {
        QTest::addColumn<CloseBy>("how");
        QTest::newRow("OK") << CloseBy::OkButton;
        QTest::newRow("Enter") << CloseBy::Enter;
        QTest::newRow("Escape") << CloseBy::Escape;
        QTest::newRow("title-bar close") << CloseBy::TitleBarClose;
    }

    void everyWayOfClosingReturnsToTheWindow()
    {
        QFETCH(CloseBy, how);
        form->MemM1->setFocus();
        MessageBoxProbe probe(how, [this](QDialog&) {
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, form->BitBtnAuswertenM1->geometry().center());
            QTest::keyClick(form->windowHandle(), Qt::Key_1, Qt::AltModifier);
        });
        QTest::keyClick(form.get(), Qt::Key_I, Qt::AltModifier);
        QVERIFY(probe.seen().appeared);
        QCOMPARE(textOf(*form->EdtAuswertenM1), QString());
        QVERIFY(QTest::qWaitForWindowActive(form.get(), deadline::scaled(deadline::kReactionMs)));
        QCOMPARE(QApplication::activeWindow(), form.get());
        QCOMPARE(QApplication::focusWidget(), form->MemM1);
        QVERIFY(!form->LblM1Korrekt->Visible()); // the information box changes nothing
        const QWidgetList windows = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }), 1);
    }

    // A box is discarded when it closes: after many boxes, each with its text's menu opened, the
    // program holds no more widgets than before the first.
    void aClosedBoxLeavesNothingBehind()
    {
        const qsizetype before = QApplication::allWidgets().size();
        for (int open = 0; open < 20; ++open) {
            bool menuShown = false;
            MessageBoxProbe probe(open % 2 ? CloseBy::Escape : CloseBy::OkButton, [&](QDialog& box) {
                QWidget* text = boxTextWidget(box);
                QTest::mouseClick(box.windowHandle(), Qt::RightButton, {}, text->mapTo(&box, QPoint(2, 2)));
                if (QWidget* menu = QApplication::activePopupWidget()) {
                    menuShown = true;
                    menu->close();
                }
            });
            QTest::keyClick(form.get(), open % 2 ? Qt::Key_I : Qt::Key_A, Qt::AltModifier);
            QVERIFY(probe.seen().appeared);
            QVERIFY(menuShown);
        }
        QCOMPARE(QApplication::allWidgets().size(), before);
    }

    void informationNeverOpensAHelpSystem()
    {
        int windowsWhileOpen = 0;
        MessageBoxProbe probe(CloseBy::OkButton, [&](QDialog&) {
            for (QWidget* window : QApplication::topLevelWidgets())
                windowsWhileOpen += window->isVisible();
        });
        QTest::mouseClick(form->BitBtnInformation, Qt::LeftButton);
        QVERIFY(probe.seen().appeared);
        QCOMPARE(windowsWhileOpen, 2); // the main window and the box, nothing else
        QVERIFY(form->isVisible());
    }
};

MORVANE_TEST_MAIN(TestMessages)
#include "test_messages.moc"
