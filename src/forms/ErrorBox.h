#pragma once
// An error that escaped an event handler, shown in an error box.

// The text is UTF-8; nullptr stands for an error without one.
void showErrorBox(const char* message);
