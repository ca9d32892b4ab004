#include "controls/Memo.h"

#include "controls/Edge.h"
#include "platform/AnsiQt.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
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

// A move that arrives while a memo's move is still being handled comes from the event loop of the
// drag that move started: that drag is over but not yet unwound, so the move is dropped. So is a
// move that claims the left button while the toolkit knows it is up: the text box makes those up
// itself, on its selection-scrolling timer, and a drag started from one would wait for a release
// that never comes.
void TMemo::mouseMoveEvent(QMouseEvent* event)
{
    // One for all memos: the toolkit's drag manager (QDragManager) holds one drag for the whole
    // program, and the queued move may be any memo's.
    static bool moveUnderWay = false;
    const bool buttonUp = (event->buttons() & Qt::LeftButton) && !(QGuiApplication::mouseButtons() & Qt::LeftButton);
    if (moveUnderWay || buttonUp) {
        event->accept();
        return;
    }
    const QScopedValueRollback underWay(moveUnderWay, true);
    QPlainTextEdit::mouseMoveEvent(event);
}
