#include "controls/Edit.h"

#include "platform/AnsiQt.h"

#include <QPainter>

TEdit::TEdit(QWidget* parent, const TControlSettings& settings, const TScaler& scale)
    : TControl(parent, settings, scale)
{
    setReadOnly(true);
    setAlignment(toQtAlignment(settings.Alignment));
    setText(toQString(settings.Caption));
    // The caret is ours to draw, so a move of it is ours to show.
    connect(this, &QLineEdit::cursorPositionChanged, this, qOverload<>(&QWidget::update));
}

std::string TEdit::Text() const
{
    return toAnsi(text());
}

void TEdit::SetText(std::string_view ansiText)
{
    const QString newText = toQString(ansiText);
    if (newText != text())
        setText(newText);
}

void TEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!hasFocus())
        return;
    const QRect caret = cursorRect();
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    const int x = caret.center().x() + 1;
    painter.drawLine(x, caret.top(), x, caret.bottom());
}
