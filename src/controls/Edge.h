#pragma once
// 1-pixel 3D edges along the outermost pixels of a rectangle, drawn on whole device pixels. At
// a fractional scale a line drawn at a fractional position lands on a pixel row that the
// toolkit rounds out of the control, or under a neighbour: the frame loses a side.

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QTransform>

class QPainter;

class EdgePainter {
public:
    // The painter is switched to device pixels until this goes.
    explicit EdgePainter(QPainter& painter);
    ~EdgePainter();
    EdgePainter(const EdgePainter&) = delete;
    EdgePainter& operator=(const EdgePainter&) = delete;

    // The device pixels the toolkit paints for a rectangle of the control's own coordinates.
    QRect pixels(const QRect& logical) const;
    // A line of one design pixel, in whole device pixels: one at least, more at larger scales.
    int line() const { return m_line; }
    // The top and left sides in one colour, the right and bottom sides in the other.
    void drawEdge(const QRect& pixels, const QColor& topLeft, const QColor& bottomRight);
    // Pixel art centred in a rectangle of the control's own coordinates, each of its pixels a
    // square of whole device pixels: blurred or uneven otherwise.
    void drawArt(const QRect& logical, const QPixmap& art);

private:
    QPainter& m_painter;
    QTransform m_toDevice;
    int m_line;
};
