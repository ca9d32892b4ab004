#pragma once
// What the desktop learns about a window beyond what the toolkit tells it.

class QWidget;

// A border without resize handles on a window that can still be maximised. Call once the
// native window exists and before it is shown: the toolkit writes its own hints when it
// creates the window, and the desktop frames the window as the hints stand when it maps.
void publishFixedBorder(QWidget& window);

// A message box's border: a title, moving and closing, nothing to minimise, maximise or resize.
// Call as for publishFixedBorder. Some window managers keep a dialog's minimise button whatever
// a program asks (openbox does).
void publishMessageBoxBorder(QWidget& window);

// The task-bar title, from the program file's name, under both of its X11 names.
void publishIconName(QWidget& window);
