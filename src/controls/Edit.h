#pragma once
// A single-line, read-only field: focus, caret, selection and copy work; typing, deleting and
// pasting change nothing. Only the program writes its Text.

#include "controls/Control.h"

#include <QLineEdit>
#include <string>
#include <string_view>

class TEdit : public TControl<QLineEdit> {
public:
    TEdit(QWidget* parent, const TControlSettings& settings, const TScaler& scale);

    std::string Text() const;
    void SetText(std::string_view ansiText);

protected:
    using QLineEdit::setText;
    using QLineEdit::text;

    // QLineEdit draws no caret while read-only (its paintEvent, still so in Qt 6.4.2: behaviour,
    // not a bug with a fix); this field does, steady like the memos' caret, since the program
    // keeps no timer of its own to blink it.
    void paintEvent(QPaintEvent* event) override;
};
