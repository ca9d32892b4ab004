#include "controls/Edit.h"

#include "platform/AnsiQt.h"

#include <QApplication>
#include <QPainter>

TEdit::TEdit(QWidget* parent, const TControlSettings& settings, const TScaler& scale)
    : TControl(parent, settings, scale)
{
    setReadOnly(true);
    setAlignment(toQtAlignment(settings.Alignment));
    setText(toQString(settings.Caption));
    connect(this, &QLineEdit::cursorPositionChanged, this, &TEdit::restartCaret);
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
    if (!m_caretOn || !hasFocus())
        return;
    const QRect caret = cursorRect();
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    const int x = caret.center().x() + 1;
    painter.drawLine(x, caret.top(), x, caret.bottom());
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    restartCaret();
}

void TEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    m_caretBlink.stop();
    m_caretOn = false;
    update();
}

void TEdit::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_caretBlink.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    m_caretOn = !m_caretOn;
    update();
}

// The caret shows at once after a move or on focus, then blinks at the desktop's rate.
void TEdit::restartCaret()
{
    if (!hasFocus())
        return;
    m_caretOn = true;
    const int flashTime = QApplication::cursorFlashTime();
    if (flashTime > 0)
        m_caretBlink.start(flashTime / 2, this);
    else
        m_caretBlink.stop();
    update();
}
