// The texts are kept in Windows-1252 and meet the toolkit's strings in one conversion.

#include "platform/AnsiQt.h"
#include "texts/Texts.h"

#include <QTest>

#include <string>

class TestTexts : public QObject {
    Q_OBJECT

private slots:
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

    void textsRoundTripThroughWindows1252()
    {
        const std::string ansi = "Sch\xFCler \x80 \x84\x93";
        QCOMPARE(toQString(ansi), QStringLiteral("Sch\u00FCler \u20AC \u201E\u201C"));
        QCOMPARE(toAnsi(toQString(ansi)), ansi);
        QCOMPARE(toAnsi(QStringLiteral("\u4E00")), std::string("?"));
    }

    // Windows leaves five bytes undefined and reads each as the control character of its own
    // value; so do both conversions, and back again.
    void undefinedBytesStandForThemselves_data()
    {
        QTest::addColumn<char>("byte");
        QTest::newRow("0x81") << '\x81';
        QTest::newRow("0x8D") << '\x8D';
        QTest::newRow("0x8F") << '\x8F';
        QTest::newRow("0x90") << '\x90';
        QTest::newRow("0x9D") << '\x9D';
    }

    void undefinedBytesStandForThemselves()
    {
        QFETCH(char, byte);
        const QChar control(static_cast<unsigned char>(byte));
        QCOMPARE(toQString(std::string(1, byte)), QString(control));
        QCOMPARE(toAnsi(QString(control)), std::string(1, byte));
    }

    void compiledTextsKeepTheUndefinedBytes()
    {
        static_assert(ansi(u8"\u0081\u008D\u008F\u0090\u009D").view() == "\x81\x8D\x8F\x90\x9D");
    }

    // No two bytes read as the same character: every byte comes back as itself.
    void everyByteComesBack()
    {
        for (int value = 0; value < 256; ++value) {
            const std::string byte(1, static_cast<char>(value));
            QVERIFY2(toAnsi(toQString(byte)) == byte, qPrintable(QStringLiteral("byte 0x%1").arg(value, 2, 16)));
        }
    }
};

QTEST_APPLESS_MAIN(TestTexts)
#include "test_texts.moc"
