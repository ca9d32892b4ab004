// At every scale a desktop may choose, fractional ones too, each framed control shows its whole
// frame: one unbroken line along each of its four sides, read from the window's pixels; and the
// button glyphs stay crisp, drawn in their own colours and no blends of them.

#include "support/FormFixture.h"
#include "support/TestMain.h"
#include "artwork/standard_colours.h"

#include <QDir>
#include <QImage>
#include <QSet>

#include <cmath>

namespace {

enum class Side { Top, Bottom, Left, Right };

// Device pixels of the window's image along one side: the row or column nearest the edge that
// is a line throughout, or the reason there is none.
class FrameReader {
public:
    FrameReader(const QImage& image, QColor face) : m_image(image), m_face(face) {}

    // from/to: the stretch along the side, in device pixels, corners left out.
    QString missingLine(const QRectF& device, Side side, double from, double to) const
    {
        const QPoint inside = insidePoint(device, side);
        const QColor fill = m_image.pixelColor(inside);
        const int first = static_cast<int>(std::ceil(from));
        const int last = static_cast<int>(std::floor(to));
        for (const int line : candidates(device, side)) {
            bool whole = true;
            for (int along = first; along <= last && whole; ++along) {
                const QPoint at = isRow(side) ? QPoint(along, line) : QPoint(line, along);
                whole = standsOut(m_image.pixelColor(at), fill);
            }
            if (whole)
                return {};
        }
        return QStringLiteral("no whole line near the %1 edge (fill %2)")
            .arg(sideName(side), m_image.pixelColor(inside).name());
    }

private:
    static bool isRow(Side side) { return side == Side::Top || side == Side::Bottom; }

    static QString sideName(Side side)
    {
        switch (side) {
        case Side::Top: return QStringLiteral("top");
        case Side::Bottom: return QStringLiteral("bottom");
        case Side::Left: return QStringLiteral("left");
        case Side::Right: return QStringLiteral("right");
        }
        return {};
    }

    // The two outermost device rows (or columns) the control covers on that side.
    static QList<int> candidates(const QRectF& device, Side side)
    {
        switch (side) {
        case Side::Top: return {static_cast<int>(std::floor(device.top())), static_cast<int>(std::floor(device.top())) + 1};
        case Side::Left: return {static_cast<int>(std::floor(device.left())), static_cast<int>(std::floor(device.left())) + 1};
        case Side::Bottom: return {static_cast<int>(std::ceil(device.bottom())) - 1, static_cast<int>(std::ceil(device.bottom())) - 2};
        case Side::Right: return {static_cast<int>(std::ceil(device.right())) - 1, static_cast<int>(std::ceil(device.right())) - 2};
        }
        return {};
    }

    // A few device pixels inside the frame, half-way along the side: the control's own fill.
    static QPoint insidePoint(const QRectF& device, Side side)
    {
        const QPointF centre = device.center();
        const double inset = 4.0;
        switch (side) {
        case Side::Top: return QPointF(centre.x(), device.top() + inset).toPoint();
        case Side::Bottom: return QPointF(centre.x(), device.bottom() - inset).toPoint();
        case Side::Left: return QPointF(device.left() + inset, centre.y()).toPoint();
        case Side::Right: return QPointF(device.right() - inset, centre.y()).toPoint();
        }
        return {};
    }

    // A line pixel differs visibly from the window's face around the control and from the
    // control's fill inside it.
    bool standsOut(const QColor& pixel, const QColor& fill) const
    {
        const auto differs = [](const QColor& a, const QColor& b) { return std::abs(qGray(a.rgb()) - qGray(b.rgb())) >= 8; };
        return differs(pixel, m_face) && differs(pixel, fill);
    }

    const QImage& m_image;
    QColor m_face;
};

} // namespace

class TestBorders : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

private slots:
    void init() { form = showForm(); }
    void cleanup() { form.reset(); }

    void everyFrameIsWhole_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"PnlUeberschrift", "MemAusgangslage", "BvlM1", "MemM1", "BvlM2", "MemM2", "BvlAuswerten",
                                 "RadGrpSchuelerDoof", "RadGrpLehrerDoof", "BitBtnAuswertenM1", "EdtAuswertenM1",
                                 "BitBtnAuswertenM2", "EdtAuswertenM2", "BvlSteuerung", "BitBtnAufloesen",
                                 "BitBtnInformation", "BitBtnSchliessen"})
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
        const FrameReader reader(image, form->palette().color(QPalette::Window));
        // Corners may be rounded or etched; the sides between them must be whole.
        const double corner = 4.0 * scale;
        // A group's frame starts half-way down its caption, and the caption interrupts its top line.
        double top = device.top();
        double topFrom = device.left() + corner;
        if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
            const QFontMetrics metrics = group->fontMetrics();
            top += metrics.height() / 2 * scale;
            topFrom += (8 + metrics.horizontalAdvance(group->title()) + 2) * scale;
        }
        const QRectF framed(QPointF(device.left(), top), device.bottomRight());
        QStringList faults;
        for (const auto& [side, from, to] :
             {std::tuple{Side::Top, topFrom, framed.right() - corner},
              std::tuple{Side::Bottom, framed.left() + corner, framed.right() - corner},
              std::tuple{Side::Left, framed.top() + corner, framed.bottom() - corner},
              std::tuple{Side::Right, framed.top() + corner, framed.bottom() - corner}}) {
            const QString fault = reader.missingLine(framed, side, from, to);
            if (!fault.isEmpty())
                faults << fault;
        }
        if (!faults.isEmpty())
            image.save(QStringLiteral("%1/morvane-borders-%2-%3.png").arg(QDir::tempPath(), name).arg(scale));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("at %1: ").arg(scale) + faults.join(QStringLiteral("; "))));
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
                        continue;  // the button's own greys
                    ++glyphPixels;
                    if (!standard::palette.contains(pixel))
                        blends.insert(pixel.rgb());
                }
            QVERIFY2(glyphPixels >= 40, qPrintable(button->text()));
            QVERIFY2(blends.isEmpty(), qPrintable(QStringLiteral("%1 at %2: %3 blended colours")
                                                      .arg(button->text())
                                                      .arg(scale)
                                                      .arg(blends.size())));
        }
    }
};

MORVANE_TEST_MAIN(TestBorders)
#include "test_borders.moc"
