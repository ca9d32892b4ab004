// On a screen with larger text (120 dpi, a 1.25 scale) the window scales as a whole:
// positions, sizes, fonts and client area, once. Either the toolkit scales device pixels, or,
// where its own scaling is off, the window scales itself by its base font's text height.

#include "support/FormFixture.h"
#include "support/TestMain.h"

#include <QFontInfo>

class TestScaling : public QObject {
    Q_OBJECT

private slots:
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
