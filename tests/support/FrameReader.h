#pragma once
// Whether a control's frame is whole in a screenshot: along each side, one row or column of
// device pixels that stands out from the window's face and from the control's fill throughout.

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <tuple>

enum class Side { Top, Bottom, Left, Right };

// Device pixels of the window's image along one side: the row or column nearest the edge that
// is a line throughout, or the reason there is none.
class FrameReader {
public:
    FrameReader(const QImage& image, QColor face) : m_image(image), m_face(face) {}

    // from/to: the stretch along the side, in device pixels, corners left out.
    QString missingLine(const QRectF& device, Side side, double from, double to, int depth = 2) const
    {
        const QPoint inside = insidePoint(device, side);
        const QColor fill = m_image.pixelColor(inside);
        const int first = static_cast<int>(std::ceil(from));
        const int last = static_cast<int>(std::floor(to));
        for (const int line : candidates(device, side, depth)) {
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

    // The outermost device rows (or columns) the control covers on that side, outside in.
    static QList<int> candidates(const QRectF& device, Side side, int depth)
    {
        QList<int> lines;
        for (int step = 0; step < depth; ++step) {
            switch (side) {
            case Side::Top: lines << static_cast<int>(std::floor(device.top())) + step; break;
            case Side::Left: lines << static_cast<int>(std::floor(device.left())) + step; break;
            case Side::Bottom: lines << static_cast<int>(std::ceil(device.bottom())) - 1 - step; break;
            case Side::Right: lines << static_cast<int>(std::ceil(device.right())) - 1 - step; break;
            }
        }
        return lines;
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
        const auto differs = [](const QColor& a, const QColor& b) {
            return std::abs(qGray(a.rgb()) - qGray(b.rgb())) >= 8;
        };
        return differs(pixel, m_face) && differs(pixel, fill);
    }

    const QImage& m_image;
    QColor m_face;
};

// The faults of a frame: frame is the control's rectangle in device pixels, where its top line
// may stand lower (a group's caption) and start further right (captionEnd); scale is the
// window's device pixels per design pixel. The top line is looked for down to topDepth rows.
inline QStringList missingSides(const QImage& image, const QColor& face, const QRectF& frame, double captionEnd,
                                double scale, int topDepth = 2)
{
    const FrameReader reader(image, face);
    // Corners may be rounded or etched; the sides between them must be whole.
    const double corner = 4.0 * scale;
    QStringList faults;
    for (const auto& [side, from, to, depth] :
         {std::tuple{Side::Top, std::max(captionEnd, frame.left()) + corner, frame.right() - corner, topDepth},
          std::tuple{Side::Bottom, frame.left() + corner, frame.right() - corner, 2},
          std::tuple{Side::Left, frame.top() + corner, frame.bottom() - corner, 2},
          std::tuple{Side::Right, frame.top() + corner, frame.bottom() - corner, 2}}) {
        const QString fault = reader.missingLine(frame, side, from, to, depth);
        if (!fault.isEmpty())
            faults << fault;
    }
    return faults;
}
