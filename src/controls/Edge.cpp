#include "controls/Edge.h"

#include <QPainter>

void drawEdge(QPainter& painter, QSize size, const QColor& topLeft, const QColor& bottomRight)
{
    const int right = size.width() - 1;
    const int bottom = size.height() - 1;
    painter.setPen(topLeft);
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(bottomRight);
    painter.drawLine(right, 0, right, bottom);
    painter.drawLine(0, bottom, right, bottom);
}
