// The theme icons: the program icon's 32 x 32 pixels, each PNG pixel the colour of the grid's pixel
// it falls in (whole squares at whole factors, no colour added at 48), and one rectangle for each
// run of equal pixels in the scalable picture.

#include <QtTest>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QXmlStreamReader>

namespace {

constexpr int gridSize = 32;

QImage programIcon()
{
    return QImage(QStringLiteral(PROGRAM_ICON)).convertToFormat(QImage::Format_RGB32);
}

QString themeIcon(const QString& folder, const QString& extension)
{
    return QStringLiteral(THEME_ICON_DIR "/%1/" APP_ID ".%2").arg(folder, extension);
}

int runsIn(const QImage& image)
{
    int runs = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            runs += x == 0 || image.pixel(x, y) != image.pixel(x - 1, y);
    return runs;
}

QSet<QRgb> colours(const QImage& image)
{
    QSet<QRgb> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            found.insert(image.pixel(x, y));
    return found;
}

int wholeAttribute(const QXmlStreamAttributes& attributes, const QString& name)
{
    bool ok = false;
    const int value = attributes.value(name).toInt(&ok);
    return ok ? value : -1;
}

} // namespace

class ThemeIcons : public QObject {
    Q_OBJECT

private slots:
    void pngIsTheGridsNearestPixels_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : {32, 48, 64, 128, 256})
            QTest::addRow("%dx%d", size, size) << size;
    }

    void pngIsTheGridsNearestPixels()
    {
        QFETCH(int, size);
        const QImage grid = programIcon();
        QCOMPARE(grid.size(), QSize(gridSize, gridSize));
        const QString path = themeIcon(QStringLiteral("%1x%1").arg(size), QStringLiteral("png"));
        QCOMPARE(QImageReader(path).format(), QByteArray("png"));
        const QImage icon = QImage(path).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(icon.size(), QSize(size, size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb nearest = grid.pixel(x * gridSize / size, y * gridSize / size);
                if (icon.pixel(x, y) != nearest)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, its pixel in the grid %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(QColor(icon.pixel(x, y)).name(), QColor(nearest).name())));
            }
        QCOMPARE(colours(icon), colours(grid));
    }

    void svgIsOneRectanglePerRun()
    {
        QFile file(themeIcon(QStringLiteral("scalable"), QStringLiteral("svg")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader svg(&file);
        QVERIFY(svg.readNextStartElement());
        QCOMPARE(svg.name(), QLatin1String("svg"));
        QCOMPARE(svg.attributes().value(QLatin1String("viewBox")), QLatin1String("0 0 32 32"));

        // Every rectangle a whole run of one row, each pixel covered once.
        QImage drawn(gridSize, gridSize, QImage::Format_ARGB32);
        drawn.fill(Qt::transparent);
        int rectangles = 0;
        while (svg.readNextStartElement()) {
            QCOMPARE(svg.name(), QLatin1String("rect"));
            const QXmlStreamAttributes attributes = svg.attributes();
            const int x = wholeAttribute(attributes, QStringLiteral("x"));
            const int y = wholeAttribute(attributes, QStringLiteral("y"));
            const int width = wholeAttribute(attributes, QStringLiteral("width"));
            QCOMPARE(wholeAttribute(attributes, QStringLiteral("height")), 1);
            QVERIFY(x >= 0 && y >= 0 && y < gridSize && width > 0 && x + width <= gridSize);
            const QColor fill(attributes.value(QLatin1String("fill")).toString());
            QVERIFY(fill.isValid());
            for (int column = x; column < x + width; ++column) {
                QCOMPARE(drawn.pixelColor(column, y), QColor(Qt::transparent));
                drawn.setPixelColor(column, y, fill);
            }
            ++rectangles;
            svg.skipCurrentElement();
        }
        QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));

        const QImage grid = programIcon();
        QCOMPARE(drawn.convertToFormat(QImage::Format_RGB32), grid);
        QCOMPARE(rectangles, runsIn(grid));
    }
};

QTEST_GUILESS_MAIN(ThemeIcons)
#include "test_theme_icons.moc"
