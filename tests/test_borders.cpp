// At every scale a desktop may choose, fractional ones too, each framed control shows its whole
// frame: one unbroken line along each of its four sides, read from the window's pixels; and the
// button glyphs and the pictures stay crisp, drawn in their own colours and no blends of them.

#include "artwork/standard_colours.h"
#include "artwork_paths.h"
#include "support/FormFixture.h"
#include "support/FrameReader.h"
#include "support/MessageBoxProbe.h"
#include "support/TestMain.h"

#include <QDir>
#include <QImage>
#include <QSet>

class TestBorders : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

private slots:
    void init() { form = showForm(); }
    void cleanup() { form.reset(); }

    void everyFrameIsWhole_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"PnlUeberschrift", "MemAusgangslage", "BvlM1", "MemM1", "BvlM2", "MemM2", "BvlAuswerten",
              "RadGrpSchuelerDoof", "RadGrpLehrerDoof", "BitBtnAuswertenM1", "EdtAuswertenM1", "BitBtnAuswertenM2",
              "EdtAuswertenM2", "BvlSteuerung", "BitBtnAufloesen", "BitBtnInformation", "BitBtnSchliessen"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void everyFrameIsWhole()
    {
        QFETCH(QString, name);
        auto* control = form->findChild<QWidget*>(name);
        QVERIFY(control);
        const QImage image = form->grab().toImage();
        const double scale = image.devicePixelRatio();
        const QRectF device(QPointF(control->mapTo(form.get(), QPoint(0, 0))) * scale, QSizeF(control->size()) * scale);
        // A group's frame starts half-way down its caption, and the caption interrupts its top line.
        double top = device.top();
        double captionEnd = device.left();
        if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
            const QFontMetrics metrics = group->fontMetrics();
            top += metrics.height() / 2 * scale;
            captionEnd += (8 + metrics.horizontalAdvance(group->Caption()) + 2) * scale;
        }
        const QStringList faults =
            missingSides(image, form->palette().color(QPalette::Window),
                         QRectF(QPointF(device.left(), top), device.bottomRight()), captionEnd, scale);
        if (!faults.isEmpty())
            image.save(QStringLiteral("%1/morvane-borders-%2-%3.png").arg(QDir::tempPath(), name).arg(scale));
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("at %1: ").arg(scale) + faults.join(QStringLiteral("; "))));
    }

    void glyphsStayCrisp()
    {
        const QImage image = form->grab().toImage();
        const double scale = image.devicePixelRatio();
        for (TBitBtn* button : {form->BitBtnAuswertenM1, form->BitBtnAuswertenM2, form->BitBtnAufloesen,
                                form->BitBtnInformation, form->BitBtnSchliessen}) {
            const QRectF device(QPointF(button->pos()) * scale, QSizeF(button->size()) * scale);
            const QImage drawn = image.copy(device.toAlignedRect());
            int glyphPixels = 0;
            QSet<QRgb> blends;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) {
                    const QColor pixel = drawn.pixelColor(x, y);
                    if (pixel.saturation() < 60)
                        continue; // the button's own greys
                    ++glyphPixels;
                    if (!standard::palette.contains(pixel))
                        blends.insert(pixel.rgb());
                }
            QVERIFY2(glyphPixels >= 40, qPrintable(button->text()));
            QVERIFY2(
                blends.isEmpty(),
                qPrintable(
                    QStringLiteral("%1 at %2: %3 blended colours").arg(button->text()).arg(scale).arg(blends.size())));
        }
    }

    // Stretched into their boxes without smoothing: only the pictures' own colours show.
    void picturesStayCrisp()
    {
        {
            MessageBoxProbe probe(CloseBy::OkButton);
            QTest::mouseClick(form->BitBtnAufloesen, Qt::LeftButton);
        }
        const QImage image = form->grab().toImage();
        const double scale = image.devicePixelRatio();
        for (const auto& [picture, path] : {std::pair{form->ImgM1Korrekt, artwork::tickPicture},
                                            std::pair{form->ImgM2Falsch, artwork::crossPicture}}) {
            QSet<QRgb> own;
            const QImage source = QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < source.height(); ++y)
                for (int x = 0; x < source.width(); ++x)
                    own.insert(source.pixel(x, y));
            const QRectF device(QPointF(picture->pos()) * scale, QSizeF(picture->size()) * scale);
            const QRect inside = device.toAlignedRect().adjusted(1, 1, -1, -1);
            int foreign = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    foreign += !own.contains(image.pixel(x, y) | 0xff000000u);
            QVERIFY2(foreign == 0,
                     qPrintable(QStringLiteral("%1 at %2: %3 pixels of blended colours")
                                    .arg(picture->objectName())
                                    .arg(scale)
                                    .arg(foreign)));
        }
    }
};

MORVANE_TEST_MAIN(TestBorders)
#include "test_borders.moc"
