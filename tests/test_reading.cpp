// The example statement as the compiler binds it, and the texts it yields.

#include "logic/Reading.h"
#include "texts/Texts.h"

#include <QTest>

class TestReading : public QObject {
    Q_OBJECT

private slots:
    void bindsElseToInnerIf_data()
    {
        QTest::addColumn<bool>("schuelerDoof");
        QTest::addColumn<bool>("lehrerDoof");
        QTest::addColumn<QString>("reading1");
        QTest::addColumn<QString>("reading2");
        QTest::newRow("both true") << true << true << "Ganzer Kurs doof." << "Ganzer Kurs doof.";
        QTest::newRow("only Schueler") << true << false << QString::fromLatin1("Nur Sch\xFCler doof.") << "Keiner doof.";
        QTest::newRow("only Lehrer") << false << true << "-" << "-";
        QTest::newRow("neither") << false << false << "-" << "-";
    }

    void bindsElseToInnerIf()
    {
        QFETCH(bool, schuelerDoof);
        QFETCH(bool, lehrerDoof);
        QFETCH(QString, reading1);
        QFETCH(QString, reading2);
        const auto shown = [](std::optional<std::string_view> text) {
            return text ? QString::fromLatin1(text->data(), static_cast<qsizetype>(text->size())) : QStringLiteral("-");
        };
        QCOMPARE(shown(evaluate(kReading1, schuelerDoof, lehrerDoof)), reading1);
        QCOMPARE(shown(evaluate(kReading2, schuelerDoof, lehrerDoof)), reading2);
    }

    void conditionIsTrueOnlyForItemZero()
    {
        QVERIFY(conditionFromItemIndex(0));
        QVERIFY(!conditionFromItemIndex(1));
        QVERIFY(!conditionFromItemIndex(-1));
    }

    // Kept in Windows-1252: an umlaut is one character.
    void resultTextsHaveTheirLengths()
    {
        static_assert(Texts::GanzerKursDoof.size() == 17);
        static_assert(Texts::NurSchuelerDoof.size() == 17);
        static_assert(Texts::KeinerDoof.size() == 12);
        QCOMPARE(std::string_view(Texts::NurSchuelerDoof)[7], '\xFC');
        static_assert(Texts::KindClose.size() == 10);
        QCOMPARE(std::string_view(Texts::KindClose)[7], '\xDF');
    }
};

QTEST_APPLESS_MAIN(TestReading)
#include "test_reading.moc"
