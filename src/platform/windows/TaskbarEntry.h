#pragma once
// The program's entry in Windows' task bar: a window of its own, titled with the program file's
// name, that owns every top-level window of the program, which so get no entry of their own.
// Clicking the entry, Alt+Tab and its "Close" reach the owned windows. Nothing on other systems
// and other platforms of the toolkit.

class QWidget;

// A top-level window once its native window exists, before it is first shown; the first one
// makes the entry.
void ownByTaskbarEntry(QWidget& window);

// Once every window is gone, before the toolkit goes.
void endTaskbarEntry();
