#include "controls/Memo.h"

#include "controls/Edge.h"
#include "platform/AnsiQt.h"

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
    // The box paints its frame itself, on the outermost whole device pixels: the style's frame
    // at a fractional position is rounded under the text area, a child whose background then
    // covers a side. Behind the frame the box fills its own background, so that no sliver of
    // the window shows between frame and text area.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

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
