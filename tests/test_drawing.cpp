// The artwork as the user sees it: pictures stretched into their boxes, glyphs laid out with
// their captions, the program icon on the window.

#include "support/FormFixture.h"
#include "support/MessageBoxProbe.h"
#include "support/TestMain.h"


namespace {

const QColor kPictureBackground(238, 238, 248);
const QColor kOlive(128, 128, 0);

bool isSaturated(QRgb pixel)
{
    const QColor colour = QColor::fromRgba(pixel);
    return colour.alpha() == 255 && colour.saturation() > 100 && colour.value() > 60;
}

// Columns and rows of the glyph as drawn: the only saturated pixels on a button.
QRect glyphBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isSaturated(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int firstCaptionColumn(const QImage& image, int from)
{
    for (int x = from; x < image.width(); ++x)
        for (int y = 4; y < image.height() - 4; ++y)
            if (!isSaturated(image.pixel(x, y)) && qGray(image.pixel(x, y)) < 100)
                return x;
    return -1;
}

} // namespace

class TestDrawing : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QList<TBitBtn*> buttons() const
    {
        return {form->BitBtnAuswertenM1, form->BitBtnAuswertenM2, form->BitBtnAufloesen, form->BitBtnInformation,
                form->BitBtnSchliessen};
    }

private slots:
    void init() { form = showForm(); }
    void cleanup() { form.reset(); }

    void picturesFillTheirBoxesOnTheirOwnBackground()
    {
        const QImage hidden = form->grab().toImage();
        QCOMPARE(hidden.pixelColor(form->ImgM1Korrekt->geometry().center()), form->palette().color(QPalette::Window));
        { MessageBoxProbe probe(CloseBy::OkButton); QTest::mouseClick(form->BitBtnAufloesen, Qt::LeftButton); }
        const QImage shown = form->grab().toImage();
        for (TImage* picture : {form->ImgM1Korrekt, form->ImgM2Falsch}) {
            const QRect box = picture->geometry();
            QCOMPARE(box.size(), QSize(20, 20));
            for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft()})
                QCOMPARE(shown.pixelColor(corner), kPictureBackground);
            QCOMPARE(shown.pixelColor(box.topLeft() - QPoint(1, 0)), form->palette().color(QPalette::Window));
            QCOMPARE(shown.pixelColor(box.bottomRight() + QPoint(1, 1)), form->palette().color(QPalette::Window));
            int markPixels = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QColor c = shown.pixelColor(x, y);
                    markPixels += picture == form->ImgM1Korrekt ? (c.green() > 90 && c.red() < 120 && c.blue() < 120)
                                                                : (c.red() > 120 && c.green() < 110 && c.blue() < 110);
                }
            QVERIFY2(markPixels >= 30, qPrintable(picture->objectName() + ": " + QString::number(markPixels)));
        }
    }

    void noOlivePixelShowsOnAnyButton()
    {
        for (TBitBtn* button : buttons()) {
            QVERIFY(!button->Glyph().isNull());
            const QImage image = button->grab().toImage();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    QVERIFY2(image.pixelColor(x, y) != kOlive, qPrintable(button->objectName()));
        }
    }

    // Glyph, spacing and caption form one centred block.
    void glyphAndCaptionFormACentredBlock_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("spacing");
        QTest::newRow("evaluate") << "BitBtnAuswertenM1" << 8;
        QTest::newRow("resolve") << "BitBtnAufloesen" << 4;
        QTest::newRow("close") << "BitBtnSchliessen" << 4;
    }

    void glyphAndCaptionFormACentredBlock()
    {
        QFETCH(QString, name);
        QFETCH(int, spacing);
        auto* button = form->findChild<TBitBtn*>(name);
        QCOMPARE(button->Spacing(), spacing);
        const QImage image = button->grab().toImage();
        const QRect drawn = glyphBounds(image);
        // Where the glyph's own coloured pixels lie inside its 18 x 18 cell.
        const QRect own = glyphBounds(button->Glyph().toImage());
        const int glyphLeft = drawn.left() - own.left();
        const int glyphTop = drawn.top() - own.top();
        QCOMPARE(glyphTop, (button->height() - 18) / 2);
        const QString caption = QString(button->text()).remove(QLatin1Char('&'));
        const int captionWidth = button->fontMetrics().horizontalAdvance(caption);
        QCOMPARE(glyphLeft, (button->width() - (18 + spacing + captionWidth)) / 2);
        const int captionLeft = firstCaptionColumn(image, glyphLeft + 18);
        QVERIFY2(qAbs(captionLeft - (glyphLeft + 18 + spacing)) <= 1, qPrintable(QString::number(captionLeft)));
    }

    void heldDownTheBlockMovesOnePixel()
    {
        TBitBtn* button = form->BitBtnInformation;
        const QRect normal = glyphBounds(button->grab().toImage());
        QTest::mousePress(button, Qt::LeftButton);
        const QRect pressed = glyphBounds(button->grab().toImage());
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-50, -50));  // released outside: no click
        QCOMPARE(pressed, normal.translated(1, 1));
        const QRect released = glyphBounds(button->grab().toImage());
        QCOMPARE(released, normal);
    }

    void windowCarriesTheProgramIcon()
    {
        const QImage icon = form->windowIcon().pixmap(32, 32).toImage();
        QCOMPARE(icon.size(), QSize(32, 32));
        const QColor navy(0, 0, 128);
        for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
            QCOMPARE(icon.pixelColor(corner), navy);
        QCOMPARE(QApplication::windowIcon().cacheKey() != 0, true);
    }
};

MORVANE_TEST_MAIN(TestDrawing)
#include "test_drawing.moc"
