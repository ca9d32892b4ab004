#pragma once
// Which of the toolkit's accessibility events reach screen readers: all but the selection changes
// of a control whose focus screen readers have not been told of yet, or have not been told it
// lost. A field selects its whole text on Tab and drops the selection on leaving inside its focus
// events (QLineEdit::focusInEvent, focusOutEvent), and the toolkit announces the new focus only
// after them (QWidget::setFocus; Qt 6.4). Orca 43 presents a selection change in any object, so
// Tab onto a filled field read its text first as a selection, then again with the focus, and
// leaving it said "Text unselected". With the focus, Orca reads the selection as it stands.

void holdBackSelectionsAroundFocus();
