// The ready-pixel copies of the glyphs and the icon show exactly what their bitmap and icon
// files show, with a glyph's olive background made transparent.

#include "artwork_paths.h"
#include "artwork_pixels.h"

#include <QImage>
#include <QTest>

class TestPixelFiles : public QObject {
    Q_OBJECT

private slots:
    void pixelsMatchTheirFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("pixels");
        QTest::addColumn<bool>("glyph");
        QTest::newRow("retry") << artwork::retryGlyph << QByteArray(artwork::retryGlyphPixels) << true;
        QTest::newRow("ignore") << artwork::ignoreGlyph << QByteArray(artwork::ignoreGlyphPixels) << true;
        QTest::newRow("help") << artwork::helpGlyph << QByteArray(artwork::helpGlyphPixels) << true;
        QTest::newRow("close") << artwork::closeGlyph << QByteArray(artwork::closeGlyphPixels) << true;
        QTest::newRow("icon") << artwork::programIcon << QByteArray(artwork::programIconPixels) << false;
    }

    void pixelsMatchTheirFiles()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, pixels);
        QFETCH(bool, glyph);
        const QImage decoded = QImage(file).convertToFormat(QImage::Format_ARGB32);
        const QImage ready = pixelsFromResource(pixels.constData()).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!decoded.isNull());
        QCOMPARE(ready.size(), decoded.size());
        int transparent = 0;
        for (int y = 0; y < decoded.height(); ++y) {
            for (int x = 0; x < decoded.width(); ++x) {
                const bool olive = decoded.pixel(x, y) == qRgb(128, 128, 0);
                const QRgb expected = glyph && olive ? 0u : decoded.pixel(x, y);
                QCOMPARE(ready.pixel(x, y), expected);
                transparent += qAlpha(ready.pixel(x, y)) == 0;
            }
        }
        QCOMPARE(transparent > 0, glyph); // the icon is opaque all over
    }

    void anythingElseIsNoPixels()
    {
        QVERIFY(pixelsFromResource(artwork::tickPicture).isNull());
        QVERIFY(pixelsFromResource(":/artwork/none.pixels").isNull());
    }
};

QTEST_MAIN(TestPixelFiles)
#include "test_pixel_files.moc"
