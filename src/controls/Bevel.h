#pragma once
// A 1-pixel lowered box frame around the controls of an area. It paints only its four lines
// and lets the mouse through to what lies inside it.

#include "controls/Control.h"

class TBevel : public TControl<QWidget> {
public:
    TBevel(QWidget* parent, const TControlSettings& settings, const TScaler& scale);

protected:
    void paintEvent(QPaintEvent* event) override;
};
