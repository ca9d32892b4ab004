#pragma once
// What the desktop learns about a window beyond what the toolkit tells it.

class QWidget;

// A border that cannot be dragged to another size while the window can still be maximised.
// Call after the window is shown: the toolkit rewrites these hints while showing it.
void publishFixedBorder(QWidget& window);

// The task-bar title, from the program file's name, under both of its X11 names.
void publishIconName(QWidget& window);
