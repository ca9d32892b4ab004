#include "controls/Edge.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

EdgePainter::EdgePainter(QPainter& painter)
    : m_painter(painter),
      m_toDevice(painter.deviceTransform()),
      m_line(std::max(1, static_cast<int>(std::lround(m_toDevice.m22()))))
{
    m_painter.save();
    m_painter.setWorldTransform(m_toDevice.inverted() * m_painter.worldTransform());
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setPen(Qt::NoPen);
}

EdgePainter::~EdgePainter()
{
    m_painter.restore();
}

// The toolkit clips a control to its corners rounded to whole device pixels.
QRect EdgePainter::pixels(const QRect& logical) const
{
    const QRectF device = m_toDevice.mapRect(QRectF(logical));
    return QRect(
        QPoint(static_cast<int>(std::lround(device.left())), static_cast<int>(std::lround(device.top()))),
        QPoint(static_cast<int>(std::lround(device.right())) - 1, static_cast<int>(std::lround(device.bottom())) - 1));
}

void EdgePainter::drawArt(const QRect& logical, const QPixmap& art)
{
    // The nearest whole factor, rounded down from one half: larger, the art would crowd its
    // neighbours.
    const int factor = std::max(1, static_cast<int>(std::floor(m_toDevice.m22() + 0.25)));
    const QPixmap scaled =
        factor == 1 ? art : art.scaled(art.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QRect box = pixels(logical);
    m_painter.drawPixmap(box.left() + (box.width() - scaled.width()) / 2,
                         box.top() + (box.height() - scaled.height()) / 2, scaled);
}

void EdgePainter::drawEdge(const QRect& pixels, const QColor& topLeft, const QColor& bottomRight)
{
    const int w = m_line;
    m_painter.fillRect(QRect(pixels.left(), pixels.top(), pixels.width(), w), topLeft);
    m_painter.fillRect(QRect(pixels.left(), pixels.top(), w, pixels.height()), topLeft);
    m_painter.fillRect(QRect(pixels.right() - w + 1, pixels.top(), w, pixels.height()), bottomRight);
    m_painter.fillRect(QRect(pixels.left(), pixels.bottom() - w + 1, pixels.width(), w), bottomRight);
}
