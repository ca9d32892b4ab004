#include "controls/Image.h"

#include <QPainter>

TImage::TImage(QWidget* parent, const TControlSettings& settings, const TScaler& scale)
    : TControl(parent, settings, scale), m_picturePath(QString::fromLatin1(settings.Picture ? settings.Picture : ""))
{
}

void TImage::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull() && !m_picturePath.isEmpty())
        m_picture.load(m_picturePath);
    QPainter painter(this);
    painter.drawImage(rect(), m_picture);
}
