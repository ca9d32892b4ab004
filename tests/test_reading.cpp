// The example statement as the compiler binds it, and the texts it yields.

#include "logic/Reading.h"

#include <QTest>

class TestReading : public QObject {
    Q_OBJECT

private slots:
    // The texts as they are kept, in Windows-1252.
    void bindsElseToInnerIf_data()
    {
        QTest::addColumn<bool>("schuelerDoof");
        QTest::addColumn<bool>("lehrerDoof");
        QTest::addColumn<QByteArray>("reading1");
        QTest::addColumn<QByteArray>("reading2");
        QTest::newRow("both true") << true << true << QByteArray("Ganzer Kurs doof.")
                                   << QByteArray("Ganzer Kurs doof.");
        QTest::newRow("only Schueler") << true << false << QByteArray("Nur Sch\xFCler doof.")
                                       << QByteArray("Keiner doof.");
        QTest::newRow("only Lehrer") << false << true << QByteArray("-") << QByteArray("-");
        QTest::newRow("neither") << false << false << QByteArray("-") << QByteArray("-");
    }

    void bindsElseToInnerIf()
    {
        QFETCH(bool, schuelerDoof);
        QFETCH(bool, lehrerDoof);
        QFETCH(QByteArray, reading1);
        QFETCH(QByteArray, reading2);
        const auto shown = [](std::optional<std::string_view> text) {
            return text ? QByteArray(text->data(), static_cast<qsizetype>(text->size())) : QByteArray("-");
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
};

QTEST_APPLESS_MAIN(TestReading)
#include "test_reading.moc"
