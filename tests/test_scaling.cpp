// On a screen with larger text (120 dpi, a 1.25 scale) the window scales as a whole:
// positions, sizes, fonts and client area, once. Either the toolkit scales device pixels, or,
// where its own scaling is off, the window scales itself by its base font's text height.

#include "controls/Scaler.h"
#include "support/FormFixture.h"
#include "support/TestMain.h"

#include <QFontInfo>

class TestScaling : public QObject {
    Q_OBJECT

private slots:
    // The layout was made with half pixels rounded up; truncating or rounding half to even
    // would put controls a pixel off on most screens that are not 96 dpi.
    void designPixelsRoundHalfUp_data()
    {
        QTest::addColumn<int>("actualTextHeight");
        QTest::addColumn<int>("designTextHeight");
        QTest::addColumn<int>("designPixels");
        QTest::addColumn<int>("expected");
        QTest::newRow("0.5 rounds up to 1") << 1 << 2 << 1 << 1;
        QTest::newRow("1.5 rounds up to 2") << 3 << 2 << 1 << 2;
        QTest::newRow("2.5 rounds up to 3, not to the even 2") << 5 << 2 << 1 << 3;
        QTest::newRow("4.5 rounds up to 5") << 3 << 2 << 3 << 5;
        QTest::newRow("smaller text: 4.5 rounds up to 5") << 9 << 10 << 5 << 5;
        QTest::newRow("16/13 of 2 is 2.46: down to 2") << 16 << 13 << 2 << 2;
        QTest::newRow("16/13 of 11 is 13.54: up to 14") << 16 << 13 << 11 << 14;
        QTest::newRow("16/13 of the client height 812 is 999.38: 999") << 16 << 13 << 812 << 999;
        QTest::newRow("double text height: 7 is 14") << 26 << 13 << 7 << 14;
        QTest::newRow("design height: 448 stays") << 13 << 13 << 448 << 448;
        QTest::newRow("nothing stays nothing") << 16 << 13 << 0 << 0;
    }

    void designPixelsRoundHalfUp()
    {
        QFETCH(int, actualTextHeight);
        QFETCH(int, designTextHeight);
        QFETCH(int, designPixels);
        QFETCH(int, expected);
        const TScaler scale(actualTextHeight, designTextHeight);
        QCOMPARE(scale(designPixels), expected);
        QCOMPARE(scale.rect({designPixels, designPixels, designPixels, designPixels}),
                 QRect(expected, expected, expected, expected));
    }

    void windowScalesAsAWhole()
    {
        const auto form = showForm();
        const double devicePixels = form->devicePixelRatioF();
        const double factor = devicePixels * form->width() / 448.0;
        QVERIFY2(factor > 1.15 && factor < 1.35, qPrintable(QString::number(factor)));
        QVERIFY2(devicePixels == 1.0 || form->Scaler().isIdentity(), "scaled twice");
        const auto onScreen = [devicePixels](int logical) { return logical * devicePixels; };
        const auto expected = [factor](int design) { return design * factor; };
        QVERIFY(qAbs(onScreen(form->height()) - expected(812)) <= 1.5);
        const QRect button = form->BitBtnAufloesen->geometry();
        QVERIFY(qAbs(onScreen(button.left()) - expected(31)) <= 1.5);
        QVERIFY(qAbs(onScreen(button.top()) - expected(755)) <= 1.5);
        QVERIFY(qAbs(onScreen(button.width()) - expected(104)) <= 1.5);
        QVERIFY(qAbs(onScreen(form->RadGrpLehrerDoof->y()) - expected(606)) <= 1.5);
        QVERIFY(qAbs(onScreen(QFontInfo(form->MemM1->font()).pixelSize()) - expected(11)) <= 1.5);
        QVERIFY(qAbs(onScreen(QFontInfo(form->PnlUeberschrift->font()).pixelSize()) - expected(21)) <= 1.5);
        QCOMPARE(form->grab().size(), (form->size() * devicePixels));
    }
};

MORVANE_TEST_MAIN(TestScaling)
#include "test_scaling.moc"
