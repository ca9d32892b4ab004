// The program icon: one 32 x 32 image at 4 bits, fully opaque, drawn in
// navy, teal and white only.

#include "embedded_artwork.h"
#include "standard_colours.h"

#include <QtTest>

namespace {

constexpr int imageOffset = 22;
constexpr int paletteOffset = imageOffset + 40;
constexpr int maskOffset = paletteOffset + 16 * 4 + 512;
constexpr int last = 31;

const QString iconName = QStringLiteral("mainicon.ico");

} // namespace

class ProgramIcon : public QObject {
    Q_OBJECT

private slots:
    void directory()
    {
        const QByteArray ico = embeddedArtwork(iconName);
        QCOMPARE(ico.size(), imageOffset + 744);
        QCOMPARE(littleEndian(ico, 0, 2), 0u);
        QCOMPARE(littleEndian(ico, 2, 2), 1u);
        QCOMPARE(littleEndian(ico, 4, 2), 1u);

        QCOMPARE(littleEndian(ico, 6, 1), 32u);
        QCOMPARE(littleEndian(ico, 7, 1), 32u);
        QCOMPARE(littleEndian(ico, 8, 1), 16u);
        QCOMPARE(littleEndian(ico, 9, 1), 0u);
        QCOMPARE(littleEndian(ico, 10, 2), 1u);
        QCOMPARE(littleEndian(ico, 12, 2), 4u);
        QCOMPARE(littleEndian(ico, 14, 4), 744u);
        QCOMPARE(littleEndian(ico, 18, 4), quint32(imageOffset));
    }

    void imageHeaderAndPalette()
    {
        const QByteArray ico = embeddedArtwork(iconName);
        QCOMPARE(littleEndian(ico, imageOffset, 4), 40u);
        QCOMPARE(littleEndian(ico, imageOffset + 4, 4), 32u);
        QCOMPARE(littleEndian(ico, imageOffset + 8, 4), 64u); // colour image and mask
        QCOMPARE(littleEndian(ico, imageOffset + 12, 2), 1u);
        QCOMPARE(littleEndian(ico, imageOffset + 14, 2), 4u);
        QCOMPARE(littleEndian(ico, imageOffset + 16, 4), 0u);

        const QList<QColor> drawn{standard::navy, standard::teal, standard::white};
        for (int index = 0; index < 16; ++index)
            QCOMPARE(paletteEntry(ico, paletteOffset, index), index < drawn.size() ? drawn.at(index) : standard::black);
    }

    void maskLeavesEveryPixelOpaque()
    {
        const QByteArray ico = embeddedArtwork(iconName);
        QCOMPARE(ico.size() - maskOffset, 128);
        QCOMPARE(ico.mid(maskOffset), QByteArray(128, '\0'));
    }

    void onlyNavyTealAndWhite()
    {
        const QImage icon(artworkPath(iconName));
        QCOMPARE(icon.size(), QSize(32, 32));
        for (const QColor& colour : {standard::navy, standard::teal, standard::white})
            QVERIFY2(containsColour(icon, colour), qPrintable(colour.name()));
        const QColor stray = colourOutside(icon, {standard::navy, standard::teal, standard::white});
        QVERIFY2(!stray.isValid(), qPrintable(stray.name()));
    }

    void outlineWithCutCorners()
    {
        const QImage icon(artworkPath(iconName));
        for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            QCOMPARE(icon.pixelColor(corner), standard::navy);
        for (int along = 2; along <= last - 2; ++along) {
            for (const QPoint edge : {QPoint(along, 0), QPoint(along, last), QPoint(0, along), QPoint(last, along)})
                QCOMPARE(icon.pixelColor(edge), standard::teal);
        }
        for (const QPoint cut : {QPoint(1, 1), QPoint(last - 1, 1), QPoint(1, last - 1), QPoint(last - 1, last - 1)})
            QCOMPARE(icon.pixelColor(cut), standard::teal);
    }

    void tealBarAtTheLowerRight()
    {
        const QImage icon(artworkPath(iconName));
        // Inside the outline, in the lower right quarter, teal is the bar alone.
        QRect bar;
        for (int y = 16; y < last - 1; ++y)
            for (int x = 16; x < last - 1; ++x)
                if (icon.pixelColor(x, y) == standard::teal)
                    bar |= QRect(x, y, 1, 1);
        QCOMPARE(bar.width(), 12);
        QCOMPARE(bar.height(), 3);
        // Its ends are cut: the corners of its bounding box are not teal.
        QVERIFY(icon.pixelColor(bar.topLeft()) != standard::teal);
        QVERIFY(icon.pixelColor(bar.bottomRight()) != standard::teal);
    }
};

QTEST_MAIN(ProgramIcon)
#include "test_program_icon.moc"
