#pragma once
// A message box's text can be taken away: it is selectable with the mouse and the keyboard,
// and Ctrl+C or its context menu copies the selection or, with nothing selected, the whole
// text. Always the text alone, as plain text, its lines as the box shows them.

class QLabel;
class QMessageBox;

void makeMessageTextCopyable(QMessageBox& box, QLabel& label);
