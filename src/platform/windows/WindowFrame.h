#pragma once
// The frame Windows puts round a top-level window, known before the window is shown: it follows
// from the native window's styles and its screen's resolution. Empty on other systems and
// other platforms of the toolkit.

#include <QMargins>

class QWidget;

QMargins windowsFrame(QWidget& window);
