#pragma once
// Static text on the window's background, drawn from the top of its rectangle, never as markup.

#include "controls/Control.h"

#include <QLabel>

class TLabel : public TControl<QLabel> {
public:
    TLabel(QWidget* parent, const TControlSettings& settings, const TScaler& scale);
};
