#include "controls/TextDragSource.h"

#include <QGuiApplication>

namespace textdrags {
namespace {
// One for the whole program, as the toolkit's drag: a queued move may be any text box's.
bool moveUnderWay = false;
} // namespace

bool takesMove(const QMouseEvent& event)
{
    const bool buttonUp = (event.buttons() & Qt::LeftButton) && !(QGuiApplication::mouseButtons() & Qt::LeftButton);
    return !moveUnderWay && !buttonUp;
}

MoveUnderWay::MoveUnderWay()
{
    moveUnderWay = true;
}

MoveUnderWay::~MoveUnderWay()
{
    moveUnderWay = false;
}

} // namespace textdrags
