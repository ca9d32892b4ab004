#pragma once
// The icon Windows' own message boxes show: the system's information or error icon, at the size
// the system gives icons at the box's scale. A null image on other systems and other platforms of
// the toolkit, where a box shows the program's own drawing.

#include <QImage>

enum class BoxIconKind { Information, Error };

// `devicePixelRatio`: the scale of the screen the box is shown on. The image carries it, so that
// it takes the place of the system's icon size at 100 %.
QImage windowsBoxIcon(BoxIconKind kind, qreal devicePixelRatio);
