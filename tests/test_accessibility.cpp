// What a screen reader finds in the main window: a German name for every control it reaches,
// the buttons with their access keys, nothing for the decorative bevels.

#include "support/FormFixture.h"
#include "support/TestMain.h"

#include "forms/Announcement.h"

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
            QCOMPARE(QAccessible::queryAccessibleInterface(group->Item(0))->text(QAccessible::Name), QStringLiteral("True"));
            QCOMPARE(QAccessible::queryAccessibleInterface(group->Item(1))->text(QAccessible::Name), QStringLiteral("False"));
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
        QTest::newRow("M1 whole course") << 0 << 0 << "BitBtnAuswertenM1" << "Ganzer Kurs doof."
                                         << m1 + "Ganzer Kurs doof.";
        QTest::newRow("M2 nobody") << 0 << 1 << "BitBtnAuswertenM2" << "Keiner doof." << m2 + "Keiner doof.";
        QTest::newRow("M1 nothing") << 1 << 0 << "BitBtnAuswertenM1" << "" << m1 + nothing;
        QTest::newRow("M2 nothing") << 1 << 1 << "BitBtnAuswertenM2" << "" << m2 + nothing;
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

    void bevelsOfferNothing()
    {
        for (const char* bevel : {"BvlM1", "BvlM2", "BvlAuswerten", "BvlSteuerung"}) {
            QAccessibleInterface* accessible = accessibleOf(QString::fromLatin1(bevel));
            QVERIFY(accessible);
            QVERIFY(accessible->state().invisible);
            QCOMPARE(accessible->text(QAccessible::Name), QString());
        }
    }
};

MORVANE_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
