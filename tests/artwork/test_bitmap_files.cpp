// The header fields of the six embedded BMP files, and that Qt reads them.

#include "embedded_artwork.h"

#include <QtTest>

class BitmapFiles : public QObject {
    Q_OBJECT

private:
    static void addFiles()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bitsPerPixel");
        QTest::addColumn<int>("paletteEntries");
        QTest::addColumn<int>("fileSize");
        QTest::addColumn<int>("pixelOffset");
        QTest::addColumn<int>("imageSize");

        QTest::newRow("tick") << "tick.bmp" << 28 << 28 << 8 << 256 << 1862 << 1078 << 784;
        QTest::newRow("cross") << "cross.bmp" << 28 << 28 << 8 << 256 << 1862 << 1078 << 784;
        // 36 pixels at 4 bits are 18 bytes a row, padded to 20.
        for (const char* glyph : {"BBRETRY", "BBIGNORE", "BBHELP", "BBCLOSE"})
            QTest::newRow(glyph) << QString(glyph) + ".bmp" << 36 << 18 << 4 << 16 << 478 << 118 << 360;
    }

private slots:
    void headerFields_data() { addFiles(); }
    void headerFields()
    {
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, bitsPerPixel);
        QFETCH(int, paletteEntries);
        QFETCH(int, fileSize);
        QFETCH(int, pixelOffset);
        QFETCH(int, imageSize);

        const QByteArray bmp = embeddedArtwork(name);
        QCOMPARE(bmp.size(), fileSize);
        QCOMPARE(bmp.left(2), QByteArray("BM"));
        QCOMPARE(littleEndian(bmp, 2, 4), quint32(fileSize));
        QCOMPARE(littleEndian(bmp, 6, 4), 0u);
        QCOMPARE(littleEndian(bmp, 10, 4), quint32(pixelOffset));

        QCOMPARE(littleEndian(bmp, 14, 4), 40u);
        QCOMPARE(littleEndian(bmp, 18, 4), quint32(width));
        QCOMPARE(littleEndian(bmp, 22, 4), quint32(height)); // positive: bottom-up rows
        QCOMPARE(littleEndian(bmp, 26, 2), 1u);
        QCOMPARE(littleEndian(bmp, 28, 2), quint32(bitsPerPixel));
        QCOMPARE(littleEndian(bmp, 30, 4), 0u);
        QCOMPARE(littleEndian(bmp, 34, 4), quint32(imageSize));
        QCOMPARE(littleEndian(bmp, 38, 4), 0u);
        QCOMPARE(littleEndian(bmp, 42, 4), 0u);
        QCOMPARE(littleEndian(bmp, 46, 4), quint32(paletteEntries));
        QCOMPARE(littleEndian(bmp, 50, 4), quint32(paletteEntries));
    }

    void loadsAsImage_data() { addFiles(); }
    void loadsAsImage()
    {
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(int, height);

        const QImage image(artworkPath(name));
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(width, height));
    }
};

QTEST_MAIN(BitmapFiles)
#include "test_bitmap_files.moc"
