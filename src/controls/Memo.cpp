#include "controls/Memo.h"

#include "platform/AnsiQt.h"

#include "controls/Edge.h"

#include <QPainter>
#include <QTextOption>

TMemo::TMemo(QWidget* parent, const TControlSettings& settings, const TScaler& scale)
    : TControl(parent, settings, scale)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    applyBackground(*this, QPalette::Base, settings.Color);
    // The box paints its background and its frame itself, on whole device pixels: the text
    // area inside is a child of its own, and at a fractional scale its background, rounded
    // outward, would cover a side of the frame.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    viewport()->setAutoFillBackground(false);

    QTextOption option = document()->defaultTextOption();
    option.setAlignment(toQtAlignment(settings.Alignment));
    option.setWrapMode(QTextOption::WordWrap);
    document()->setDefaultTextOption(option);

    // Lines are kept with a lone CR between them; the text box knows line feeds.
    setPlainText(toQString(settings.Caption).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

// The frame's own paint event; the text area's arrive through the viewport.
bool TMemo::event(QEvent* event)
{
    if (event->type() != QEvent::Paint)
        return QPlainTextEdit::event(event);
    QPainter painter(this);
    EdgePainter edges(painter);
    const QColor line = palette().color(QPalette::Dark);
    edges.drawEdge(edges.pixels(rect()), line, line);
    return true;
}
