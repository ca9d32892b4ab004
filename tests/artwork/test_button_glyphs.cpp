// The four button glyphs: the normal image beside its greyed image, both on
// the olive that buttons leave transparent.

#include "embedded_artwork.h"
#include "standard_colours.h"

#include <QtTest>

namespace {

constexpr int glyphSize = 18;

QImage normalImage(const QImage& strip)
{
    return strip.copy(0, 0, glyphSize, glyphSize);
}

QImage disabledImage(const QImage& strip)
{
    return strip.copy(glyphSize, 0, glyphSize, glyphSize);
}

} // namespace

class ButtonGlyphs : public QObject {
    Q_OBJECT

private:
    static void addGlyphs()
    {
        using namespace standard;
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<QColor>>("shapeColours");

        QTest::newRow("retry") << "BBRETRY.bmp" << QList<QColor>{green, lime, navy};
        QTest::newRow("ignore") << "BBIGNORE.bmp" << QList<QColor>{lime, navy, teal, green};
        QTest::newRow("help") << "BBHELP.bmp" << QList<QColor>{teal, aqua, navy};
        QTest::newRow("close") << "BBCLOSE.bmp"
                               << QList<QColor>{navy, fuchsia, purple, black, aqua, white, lime, gray, silver};
    }

private slots:
    void paletteIsTheStandardColours_data() { addGlyphs(); }
    void paletteIsTheStandardColours()
    {
        QFETCH(QString, name);
        const QByteArray bmp = embeddedArtwork(name);
        for (int index = 0; index < 16; ++index) {
            QCOMPARE(paletteEntry(bmp, 54, index), standard::palette.at(index));
            QCOMPARE(bmp.at(54 + 4 * index + 3), '\0');
        }
    }

    void cornersAreTransparent_data() { addGlyphs(); }
    void cornersAreTransparent()
    {
        QFETCH(QString, name);
        const QImage strip(artworkPath(name));
        for (const QImage& image : {normalImage(strip), disabledImage(strip)}) {
            const int last = glyphSize - 1;
            for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
                QCOMPARE(image.pixelColor(corner), standard::olive);
        }
    }

    void normalImageShowsItsShape_data() { addGlyphs(); }
    void normalImageShowsItsShape()
    {
        QFETCH(QString, name);
        QFETCH(QList<QColor>, shapeColours);
        const QImage normal = normalImage(QImage(artworkPath(name)));
        for (const QColor& colour : shapeColours)
            QVERIFY2(containsColour(normal, colour), qPrintable(colour.name()));
        const QColor stray = colourOutside(normal, shapeColours + QList{standard::olive});
        QVERIFY2(!stray.isValid(), qPrintable(stray.name()));
    }

    void disabledImageIsGreyed_data() { addGlyphs(); }
    void disabledImageIsGreyed()
    {
        QFETCH(QString, name);
        const QImage strip(artworkPath(name));
        const QImage disabled = disabledImage(strip);
        QVERIFY(disabled != normalImage(strip));
        QVERIFY(containsColour(disabled, standard::gray));
        const QColor stray = colourOutside(disabled, {standard::olive, standard::gray, standard::white});
        QVERIFY2(!stray.isValid(), qPrintable(stray.name()));
    }
};

QTEST_MAIN(ButtonGlyphs)
#include "test_button_glyphs.moc"
