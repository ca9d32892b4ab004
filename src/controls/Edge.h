#pragma once
// A 1-pixel 3D edge along the outermost pixels of a rectangle: raised or lowered.

#include <QColor>
#include <QSize>

class QPainter;

void drawEdge(QPainter& painter, QSize size, const QColor& topLeft, const QColor& bottomRight);
