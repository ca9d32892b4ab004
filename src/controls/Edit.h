#pragma once
// A single-line, read-only field: focus, caret, selection and copy work; typing, deleting and
// pasting change nothing. Only the program writes its Text.

#include "controls/Control.h"

#include <QBasicTimer>
#include <QLineEdit>
#include <string>
#include <string_view>

class TEdit : public TControl<QLineEdit> {
public:
    TEdit(QWidget* parent, const TControlSettings& settings, const TScaler& scale);

    std::string Text() const;
    void SetText(std::string_view ansiText);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void restartCaret();

    // The toolkit draws no caret in a read-only field; this one does, blinking.
    QBasicTimer m_caretBlink;
    bool m_caretOn = false;
};
