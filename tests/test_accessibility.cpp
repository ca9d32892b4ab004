// What a screen reader finds in the main window: a German name for every control it reaches,
// the buttons with their access keys, the texts Tab never reaches read with the controls they
// introduce, nothing for the decorative bevels.

#include "support/FormFixture.h"
#include "support/TestMain.h"

#include "forms/Announcement.h"
#include "forms/CodeLines.h"
#include "support/MessageBoxProbe.h"

#include <QAccessible>

Q_DECLARE_METATYPE(QAccessible::Role)

class TestAccessibility : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QAccessibleInterface* accessibleOf(const QString& name) const
    {
        QWidget* widget = form->findChild<QWidget*>(name);
        return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }

private slots:
    void init() { form = showForm(); }
    void cleanup() { form.reset(); }

    void controlsHaveGermanNames_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("accessKey");
        const auto row = [](const char* control, const QString& name, QAccessible::Role role, const char* key = "") {
            QTest::newRow(control) << QString::fromLatin1(control) << name << role << QString::fromLatin1(key);
        };
        row("MemAusgangslage", "Ausgangsfrage", QAccessible::EditableText);
        row("MemM1", QStringLiteral("Quelltext von M\u00F6glichkeit 1"), QAccessible::EditableText);
        row("MemM2", QStringLiteral("Quelltext von M\u00F6glichkeit 2"), QAccessible::EditableText);
        row("EdtAuswertenM1", QStringLiteral("Ergebnis von M\u00F6glichkeit 1"), QAccessible::EditableText);
        row("EdtAuswertenM2", QStringLiteral("Ergebnis von M\u00F6glichkeit 2"), QAccessible::EditableText);
        row("ImgM1Korrekt", "Korrekt", QAccessible::Graphic);
        row("ImgM2Falsch", "Falsch", QAccessible::Graphic);
        row("RadGrpSchuelerDoof", QStringLiteral("Wert von Sch\u00FClerDoof"), QAccessible::Grouping);
        row("RadGrpLehrerDoof", "Wert von LehrerDoof", QAccessible::Grouping);
        row("BitBtnAuswertenM1", "Auswerten M1", QAccessible::Button, "Alt+1");
        row("BitBtnAuswertenM2", "Auswerten M2", QAccessible::Button, "Alt+2");
        row("BitBtnAufloesen", QStringLiteral("Aufl\u00F6sen"), QAccessible::Button, "Alt+A");
        row("BitBtnInformation", "Information", QAccessible::Button, "Alt+I");
        row("BitBtnSchliessen", QStringLiteral("Schlie\u00DFen"), QAccessible::Button, "Alt+S");
        row("PnlUeberschrift", "Morvane-Problem (V1.2)", QAccessible::StaticText);
    }

    void controlsHaveGermanNames()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, accessKey);
        QAccessibleInterface* accessible = accessibleOf(control);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->role(), role);
        if (!accessKey.isEmpty())
            QCOMPARE(accessible->text(QAccessible::Accelerator), accessKey);
    }

    void theWindowIsAWindowNamedByItsCaption()
    {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Morvane-Problem (V1.2)"));
    }

    void radioItemsAreNamedByTheirValues()
    {
        for (TRadioGroup* group : {form->RadGrpSchuelerDoof, form->RadGrpLehrerDoof}) {
            QCOMPARE(QAccessible::queryAccessibleInterface(group->Item(0))->text(QAccessible::Name),
                     QStringLiteral("True"));
            QCOMPARE(QAccessible::queryAccessibleInterface(group->Item(1))->text(QAccessible::Name),
                     QStringLiteral("False"));
            QVERIFY(QAccessible::queryAccessibleInterface(group->Item(0))->state().checked);
        }
    }

    // Focus stays on the button, the field shows what the reading assigned (or stays empty),
    // and a notification appears with the field's name and the outcome.
    void anEvaluationIsAnnounced_data()
    {
        QTest::addColumn<int>("schuelerDoof");
        QTest::addColumn<int>("lehrerDoof");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("said");
        const QString m1 = QStringLiteral("Ergebnis von M\u00F6glichkeit 1: ");
        const QString m2 = QStringLiteral("Ergebnis von M\u00F6glichkeit 2: ");
        const QString nothing = QStringLiteral("nichts zugewiesen, das Feld bleibt leer.");
        QTest::newRow("M1 whole course") << 0 << 0 << "BitBtnAuswertenM1"
                                         << "Ganzer Kurs doof." << m1 + "Ganzer Kurs doof.";
        QTest::newRow("M2 nobody") << 0 << 1 << "BitBtnAuswertenM2"
                                   << "Keiner doof." << m2 + "Keiner doof.";
        QTest::newRow("M1 nothing") << 1 << 0 << "BitBtnAuswertenM1"
                                    << "" << m1 + nothing;
        QTest::newRow("M2 nothing") << 1 << 1 << "BitBtnAuswertenM2"
                                    << "" << m2 + nothing;
    }

    void anEvaluationIsAnnounced()
    {
        QFETCH(int, schuelerDoof);
        QFETCH(int, lehrerDoof);
        QFETCH(QString, button);
        QFETCH(QString, shown);
        QFETCH(QString, said);
        choose(*form->RadGrpSchuelerDoof, schuelerDoof);
        choose(*form->RadGrpLehrerDoof, lehrerDoof);
        auto* pressed = form->findChild<TBitBtn*>(button);
        pressed->setFocus();
        auto* field = button.endsWith(QLatin1Char('1')) ? form->EdtAuswertenM1 : form->EdtAuswertenM2;

        QTest::keyClick(pressed, Qt::Key_Space);

        QCOMPARE(QApplication::focusWidget(), pressed);
        QCOMPARE(textOf(*field), shown);
        auto* announcement = form->findChild<TAnnouncement*>();
        QVERIFY(announcement);
        QVERIFY(!announcement->isVisible());
        QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcement);
        QCOMPARE(notification->role(), QAccessible::Notification);
        QCOMPARE(notification->text(QAccessible::Name), said);
    }

    // The bevels are drawn lines: not among the window's objects, and nothing where an event
    // still names one.
    void bevelsAreNotInTheWindowsTree()
    {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
        QStringList children;
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            QCOMPARE(window->indexOfChild(child), i);
            children << child->object()->objectName();
        }
        QVERIFY2(children.contains(QStringLiteral("MemM1")), qPrintable(children.join(QLatin1Char(' '))));
        for (const char* bevel : {"BvlM1", "BvlM2", "BvlAuswerten", "BvlSteuerung"}) {
            QVERIFY2(!children.contains(QLatin1String(bevel)), bevel);
            QAccessibleInterface* accessible = accessibleOf(QString::fromLatin1(bevel));
            QVERIFY(accessible->state().invisible);
            QCOMPARE(accessible->text(QAccessible::Name), QString());
            QCOMPARE(window->indexOfChild(accessible), -1);
        }
    }

    // The group's caption is its name and no item's label: Orca says the group as the container
    // it enters, and would say a label of the item once more.
    void aRadioGroupIsNamedOnce()
    {
        for (TRadioGroup* group : {form->RadGrpSchuelerDoof, form->RadGrpLehrerDoof}) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(group);
            QCOMPARE(accessible->text(QAccessible::Name), group->Caption());
            for (int item = 0; item < 2; ++item) {
                QAccessibleInterface* radio = QAccessible::queryAccessibleInterface(group->Item(item));
                QVERIFY(radio->relations(QAccessible::Label).isEmpty());
                QCOMPARE(radio->parent()->object(), group);
            }
        }
    }

    // What Orca reads after a control's name: the texts that introduce it, and for the code its
    // lines, each with how far it is indented, which the reading of a line leaves out.
    void textsTabNeverReachesAreReadWithTheirControl_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("description");
        const QString test = QStringLiteral("Testen Sie, welches Ergebnis M\u00F6glichkeit 1 und 2 erzeugen:");
        QTest::newRow("window")
            << QString()
            << QStringLiteral(
                   "Demonstrationsprogramm zum wohl bekanntesten Mehrdeutigkeits- problem in der Programmierung.");
        QTest::newRow("MemM1")
            << "MemM1"
            << QStringLiteral(
                   "M\u00F6glichkeit 1 (an einem Beispiel): Zeile 1, nicht einger\u00FCckt: if SchuelerDoof then. "
                   "Zeile 2, um zwei Stellen einger\u00FCckt: if LehrerDoof then EdtAusgabe1 := 'Ganzer Kurs doof.'. "
                   "Zeile 3, um zwei Stellen einger\u00FCckt: else EdtAusgabe1 := 'Nur Sch\u00FCler doof.';");
        QTest::newRow("MemM2")
            << "MemM2"
            << QStringLiteral(
                   "M\u00F6glichkeit 2 (an einem Beispiel): Zeile 1, nicht einger\u00FCckt: if SchuelerDoof then. "
                   "Zeile 2, um zwei Stellen einger\u00FCckt: if LehrerDoof then EdtAusgabe2 := 'Ganzer Kurs doof.'. "
                   "Zeile 3, nicht einger\u00FCckt: else EdtAusgabe2 := 'Keiner doof.';");
        QTest::newRow("BitBtnAuswertenM1") << "BitBtnAuswertenM1" << test;
        QTest::newRow("BitBtnAuswertenM2") << "BitBtnAuswertenM2" << test;
        QTest::newRow("BitBtnAufloesen") << "BitBtnAufloesen"
                                         << QStringLiteral(
                                                "\u00DCberlegen Sie, ob M\u00F6glichkeit 1 oder 2 die richtige ist. "
                                                "Klicken Sie danach zum Abgleich auf den \"Aufl\u00F6sen\"-Button.");
        QTest::newRow("MemAusgangslage") << "MemAusgangslage" << QString();
        QTest::newRow("BitBtnInformation") << "BitBtnInformation" << QString();
    }

    void textsTabNeverReachesAreReadWithTheirControl()
    {
        QFETCH(QString, control);
        QFETCH(QString, description);
        QAccessibleInterface* accessible =
            control.isEmpty() ? QAccessible::queryAccessibleInterface(form.get()) : accessibleOf(control);
        QCOMPARE(accessible->text(QAccessible::Description), description);
    }

    void indentationIsSaidInWords_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("said");
        const QString none = QStringLiteral("Zeile 1, nicht einger\u00FCckt: x");
        QTest::newRow("none") << "x" << none;
        QTest::newRow("one place") << " x" << QStringLiteral("Zeile 1, um eine Stelle einger\u00FCckt: x");
        QTest::newRow("twelve places") << QString(12, QLatin1Char(' ')) + QLatin1Char('x')
                                       << QStringLiteral("Zeile 1, um zw\u00F6lf Stellen einger\u00FCckt: x");
        QTest::newRow("thirteen places") << QString(13, QLatin1Char(' ')) + QLatin1Char('x')
                                         << QStringLiteral("Zeile 1, um 13 Stellen einger\u00FCckt: x");
        QTest::newRow("lines") << "x\n   y %1"
                               << none + QStringLiteral(". Zeile 2, um drei Stellen einger\u00FCckt: y %1");
    }

    void indentationIsSaidInWords()
    {
        QFETCH(QString, code);
        QFETCH(QString, said);
        QCOMPARE(spokenCodeLines(code), said);
    }

    // Nothing on screen shows that Ctrl+C copied the box's text; a screen reader hears it.
    void aCopyInTheBoxIsAnnounced()
    {
        QString said;
        {
            MessageBoxProbe probe(CloseBy::OkButton, [&](QDialog& box) {
                QTest::keyClick(box.focusWidget(), Qt::Key_C, Qt::ControlModifier);
                auto* announcement = box.findChild<TAnnouncement*>();
                said = announcement ? QAccessible::queryAccessibleInterface(announcement)->text(QAccessible::Name)
                                    : QStringLiteral("(nothing)");
            });
            QTest::keyClick(form->BitBtnInformation, Qt::Key_Space);
            QVERIFY(probe.seen().appeared);
        }
        QCOMPARE(said, QStringLiteral("In die Zwischenablage kopiert."));
    }

    // Each line of a memo is reported where it is drawn, below the one before: a screen reader's
    // review lays out lines by these places.
    void memoCharactersStandOnTheirOwnLines()
    {
        QAccessibleTextInterface* text = accessibleOf(QStringLiteral("MemAusgangslage"))->textInterface();
        QVERIFY(text);
        const QString whole = text->text(0, text->characterCount());
        QCOMPARE(whole, form->MemAusgangslage->toPlainText());
        int lastTop = -1;
        for (const QString& first :
             {QStringLiteral("Ausgangsfrage"), QStringLiteral("Wie wird"), QStringLiteral("if Bedingung1")}) {
            const int offset = int(whole.indexOf(first));
            const QRect place = text->characterRect(offset);
            QTextCursor cursor(form->MemAusgangslage->document());
            cursor.setPosition(offset);
            const QRect drawn = form->MemAusgangslage->cursorRect(cursor);
            QCOMPARE(place.topLeft(), form->MemAusgangslage->viewport()->mapToGlobal(drawn.topLeft()));
            QVERIFY2(place.top() > lastTop, qPrintable(first));
            QVERIFY(place.width() > 0);
            QCOMPARE(text->offsetAtPoint(place.center()), offset);
            lastTop = place.top();
        }
    }

    // Once the marks appear they are said, but only after the box has become active, so that a
    // screen reader reads the box first; and from then on the code's descriptions carry them.
    void theRevealedMarksAreSaidAfterTheBox()
    {
        const auto said = [this] {
            auto* announcement = form->findChild<TAnnouncement*>();
            return announcement ? QAccessible::queryAccessibleInterface(announcement)->text(QAccessible::Name)
                                : QString();
        };
        const QString marks = QStringLiteral("M\u00F6glichkeit 1: Korrekt! M\u00F6glichkeit 2: Falsch!");
        QString beforeActive;
        QString whileActive;
        {
            MessageBoxProbe probe(CloseBy::OkButton, [&](QDialog& box) {
                beforeActive = box.isActiveWindow() ? QStringLiteral("(already active)") : said();
                QVERIFY(QTest::qWaitForWindowActive(&box, deadline::scaled(deadline::kReactionMs)));
                deadline::waitFor([&] { return (whileActive = said()) == marks; });
            });
            QTest::keyClick(form->BitBtnAufloesen, Qt::Key_Space);
            QVERIFY(probe.seen().appeared);
        }
        QCOMPARE(beforeActive, QString());
        QCOMPARE(whileActive, marks);
        QVERIFY(accessibleOf(QStringLiteral("MemM1"))
                    ->text(QAccessible::Description)
                    .startsWith(QStringLiteral("M\u00F6glichkeit 1 (an einem Beispiel): Korrekt! Zeile 1,")));
        QVERIFY(accessibleOf(QStringLiteral("MemM2"))
                    ->text(QAccessible::Description)
                    .startsWith(QStringLiteral("M\u00F6glichkeit 2 (an einem Beispiel): Falsch! Zeile 1,")));
    }
};

MORVANE_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
