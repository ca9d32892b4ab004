#pragma once
// A multi-line, read-only text box: the user can focus it, move the caret, select and copy,
// but not change it. Tab leaves it.

#include "controls/Control.h"

#include <QPlainTextEdit>

class TMemo : public TControl<QPlainTextEdit> {
public:
    TMemo(QWidget* parent, const TControlSettings& settings, const TScaler& scale);

protected:
    bool event(QEvent* event) override;
    // Works round Qt 6.4's text box (QWidgetTextControl with QDrag, seen with 6.4.2; no fixing
    // release known): a drag of the selection runs an event loop of its own until the button is
    // released, and the input queued behind that release is still delivered while the loop
    // unwinds. A move among it would start a second drag before the first has ended: the toolkit
    // refuses it with a warning and never frees the refused drag and the copy of the text it
    // carries.
    void mouseMoveEvent(QMouseEvent* event) override;
};
