#pragma once
// A raised box filled with button face, its caption centred both ways.

#include "controls/Control.h"

#include <QLabel>

class TPanel : public TControl<QLabel> {
public:
    TPanel(QWidget* parent, const TControlSettings& settings, const TScaler& scale);

protected:
    void paintEvent(QPaintEvent* event) override;
};
