#pragma once
// Fonts and colours of the window definition, turned into the toolkit's.

#include "controls/Types.h"

#include <QFont>
#include <QPalette>

class TScaler;
class QWidget;

QFont makeFont(morvane::TFontFace face, int pixelHeight);
QFont makeFont(const TFontDef& def, const TScaler& scale);

// Fixed colours replace the text roles; system colours keep the scheme's.
void applyTextColor(QWidget& widget, morvane::TColor color);
// Paints the given role with the scheme's colour for button face or window background.
void applyBackground(QWidget& widget, QPalette::ColorRole role, morvane::TColor color);
