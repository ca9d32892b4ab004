#pragma once
// A text box whose selection can be dragged out, one drag at a time for the whole program.
//
// Works round Qt 6.4's text boxes (QWidgetTextControl with QDrag, seen with 6.4.2; no fixing
// release known): a drag of the selection runs an event loop of its own until the button is
// released, and the input queued behind that release is still delivered while the loop unwinds,
// also to a message box that a click among it opens, which then runs inside that loop. The
// toolkit's drag manager (QDragManager) holds one drag for the whole program: a second drag
// started meanwhile, from any text box, is refused with a warning and never freed, with the copy
// of the text it carries. So a move that reaches a text box while a text box's move is being
// handled is dropped. So is a move that claims the left button while the toolkit knows it is up:
// the text box makes those up itself, on its selection-scrolling timer, and a drag started from
// one would wait for a release that never comes.

#include <QMouseEvent>

namespace textdrags {

// Whether a text box is to take the move; if so, it handles it within a MoveUnderWay.
bool takesMove(const QMouseEvent& event);

// Marks a text box's move as being handled, for as long as it lives.
class MoveUnderWay {
public:
    MoveUnderWay();
    ~MoveUnderWay();
    MoveUnderWay(const MoveUnderWay&) = delete;
    MoveUnderWay& operator=(const MoveUnderWay&) = delete;
};

} // namespace textdrags

template <class TextBox>
class TTextDragSource : public TextBox {
public:
    using TextBox::TextBox;

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!textdrags::takesMove(*event)) {
            event->accept();
            return;
        }
        const textdrags::MoveUnderWay underWay;
        TextBox::mouseMoveEvent(event);
    }
};
