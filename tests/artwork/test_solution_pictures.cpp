// The tick and the cross: a shaded mark with a grey shadow on a drawn light
// background, and no colour beyond those.

#include "embedded_artwork.h"

#include <QtTest>

namespace {

const QColor backdrop(238, 238, 248);
const QList<QColor> shadows{QColor(184, 184, 196), QColor(214, 214, 226)};

} // namespace

class SolutionPictures : public QObject {
    Q_OBJECT

private:
    static void addPictures()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<QColor>>("markShades");

        QTest::newRow("tick") << "tick.bmp"
                              << QList<QColor>{QColor(0, 102, 0), QColor(51, 204, 51), QColor(97, 220, 97)};
        QTest::newRow("cross") << "cross.bmp"
                               << QList<QColor>{QColor(140, 6, 6), QColor(204, 0, 0), QColor(222, 17, 17),
                                                QColor(255, 102, 102)};
    }

private slots:
    void backgroundFillsTheCorners_data() { addPictures(); }
    void backgroundFillsTheCorners()
    {
        QFETCH(QString, name);
        const QImage image(artworkPath(name));
        QCOMPARE(image.pixelColor(0, 0), backdrop);
        QCOMPARE(image.pixelColor(0, 27), backdrop);
        QCOMPARE(image.pixelColor(27, 27), backdrop);
        // The tick's long stroke reaches the top right corner.
        if (name != "tick.bmp")
            QCOMPARE(image.pixelColor(27, 0), backdrop);
    }

    void markAndShadowAreDrawn_data() { addPictures(); }
    void markAndShadowAreDrawn()
    {
        QFETCH(QString, name);
        QFETCH(QList<QColor>, markShades);
        const QImage image(artworkPath(name));
        for (const QColor& shade : markShades + shadows)
            QVERIFY2(containsColour(image, shade), qPrintable(shade.name()));
    }

    void onlyTheDescribedColours_data() { addPictures(); }
    void onlyTheDescribedColours()
    {
        QFETCH(QString, name);
        QFETCH(QList<QColor>, markShades);
        const QImage image(artworkPath(name));
        const QColor stray = colourOutside(image, markShades + shadows + QList{backdrop});
        QVERIFY2(!stray.isValid(), qPrintable(stray.name()));
    }

    void unusedPaletteEntriesAreZero_data() { addPictures(); }
    void unusedPaletteEntriesAreZero()
    {
        QFETCH(QString, name);
        QFETCH(QList<QColor>, markShades);
        const QByteArray bmp = embeddedArtwork(name);
        const int used = int(markShades.size() + shadows.size()) + 1;
        QCOMPARE(bmp.mid(54 + 4 * used, 4 * (256 - used)), QByteArray(4 * (256 - used), '\0'));
    }
};

QTEST_MAIN(SolutionPictures)
#include "test_solution_pictures.moc"
