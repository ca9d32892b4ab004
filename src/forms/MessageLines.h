#pragma once
// How a message box lays out its text: a line wider than half the screen wraps, at blanks
// only, so that a web or mail address is never split (the toolkit would break after "/" and
// "-"); a word wider than that moves whole to a line of its own and the box grows to hold it,
// as far as the toolkit lets the box grow on the screen.

#include <QChar>

class QLabel;
class QMessageBox;
class QString;

// Where the box wraps a line it shows a line separator; the text's own line breaks stay line
// feeds.
inline constexpr QChar kWrapped = QChar::LineSeparator;

// Gives the box's text label `text` (lines separated by line feeds), wrapped, and the width
// that holds its longest line.
void layOutMessageText(QMessageBox& box, QLabel& label, const QString& text);
