#pragma once
// A picture stretched to fill the control exactly, opaque. It is decoded when first painted:
// the solution pictures stay hidden for most of a run.

#include "controls/Control.h"

#include <QImage>

class TImage : public TControl<QWidget> {
public:
    TImage(QWidget* parent, const TControlSettings& settings, const TScaler& scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_picturePath;
    QImage m_picture;
};
