#pragma once
// How well text reads against its background, measured from a screenshot: the contrast ratio of
// relative luminances (1:1 to 21:1), between a region's most common colour, taken as its
// background, and the pixel that stands out most from it, taken as its text.

#include <QColor>
#include <QImage>
#include <QList>

struct TextContrast {
    QColor background;
    QColor text;
    double ratio = 1.0;
    int top = 0; // of the region, for the report
};

double contrastRatio(const QColor& a, const QColor& b);
TextContrast textContrast(const QImage& region);
// The heights of the lines of text in a region, top to bottom: runs of rows that hold a pixel
// standing out from the background at 3:1 or more.
QList<int> textLineHeights(const QImage& region);
// The region cut into horizontal bands of one background colour each (a menu's items, one
// highlighted), the bands lower than minHeight (borders, separators) left out.
QList<TextContrast> bandContrasts(const QImage& region, int minHeight);
