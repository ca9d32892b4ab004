#include "Contrast.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

double luminance(const QColor& colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

QRgb mostCommon(const QImage& image, int top, int bottom)
{
    QHash<QRgb, int> counts;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    return std::max_element(counts.cbegin(), counts.cend()).key();
}

TextContrast measure(const QImage& image, int top, int bottom)
{
    TextContrast result;
    result.top = top;
    result.background = QColor::fromRgb(mostCommon(image, top, bottom));
    result.text = result.background;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = QColor::fromRgb(image.pixel(x, y));
            const double ratio = contrastRatio(pixel, result.background);
            if (ratio > result.ratio) {
                result.ratio = ratio;
                result.text = pixel;
            }
        }
    return result;
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TextContrast textContrast(const QImage& region)
{
    return measure(region, 0, region.height() - 1);
}

QList<TextContrast> bandContrasts(const QImage& region, int minHeight)
{
    QList<TextContrast> bands;
    int start = 0;
    QRgb background = region.height() > 0 ? mostCommon(region, 0, 0) : 0;
    for (int y = 1; y <= region.height(); ++y) {
        const QRgb row = y < region.height() ? mostCommon(region, y, y) : ~background;
        if (row == background)
            continue;
        if (y - start >= minHeight)
            bands << measure(region, start, y - 1);
        start = y;
        background = row;
    }
    return bands;
}

QList<int> textLineHeights(const QImage& region)
{
    const QColor background = textContrast(region).background;
    QList<int> heights;
    int run = 0;
    for (int y = 0; y <= region.height(); ++y) {
        bool ink = false;
        for (int x = 0; y < region.height() && x < region.width() && !ink; ++x)
            ink = contrastRatio(QColor::fromRgb(region.pixel(x, y)), background) >= 3.0;
        if (ink) {
            ++run;
        } else if (run > 0) {
            heights << run;
            run = 0;
        }
    }
    return heights;
}
