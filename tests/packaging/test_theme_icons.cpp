// The theme icons: the program icon at each size, scaled without blending a single colour.

#include <QtTest>

#include <QImage>
#include <QImageReader>
#include <QSet>

namespace {

QSet<QRgb> coloursOf(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            colours.insert(argb.pixel(x, y));
    return colours;
}

} // namespace

class ThemeIcons : public QObject {
    Q_OBJECT

private slots:
    void sameColoursAsTheProgramIcon_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("32x32") << 32;
        QTest::newRow("48x48") << 48;
    }

    void sameColoursAsTheProgramIcon()
    {
        QFETCH(int, size);
        const QImage programIcon(QStringLiteral(PROGRAM_ICON));
        QVERIFY(!programIcon.isNull());
        const QString path = QStringLiteral(THEME_ICON_DIR "/%1x%1/" APP_ID ".png").arg(size);
        QCOMPARE(QImageReader(path).format(), QByteArray("png"));
        const QImage themeIcon(path);
        QCOMPARE(themeIcon.size(), QSize(size, size));
        QCOMPARE(coloursOf(themeIcon), coloursOf(programIcon));
        for (const QPoint corner : {QPoint(0, 0), QPoint(size - 1, size - 1)})
            QCOMPARE(themeIcon.pixel(corner), programIcon.pixel(corner * 31 / (size - 1)));
    }
};

QTEST_GUILESS_MAIN(ThemeIcons)
#include "test_theme_icons.moc"
