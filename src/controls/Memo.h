#pragma once
// A multi-line, read-only text box: the user can focus it, move the caret, select and copy,
// but not change it. Tab leaves it.

#include "controls/Control.h"
#include "controls/TextDragSource.h"

#include <QPlainTextEdit>

class TMemo : public TControl<TTextDragSource<QPlainTextEdit>> {
public:
    TMemo(QWidget* parent, const TControlSettings& settings, const TScaler& scale);

protected:
    bool event(QEvent* event) override;
};
