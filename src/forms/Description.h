#pragma once
// A control's description for screen readers, which they read with the control: first the texts
// that introduce or mark it, as far as they are shown, then what the control says of itself. So
// a text that Tab never reaches is heard with the control it belongs to, and a mark from the
// moment it appears.

#include <QString>

#include <vector>

class QLabel;
class QWidget;

void describeBy(QWidget& control, std::vector<QLabel*> texts, QString own = {});
