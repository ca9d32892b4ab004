#pragma once
// Runs an event handler. An error escaping it goes to the application's report and the program
// goes on: it must never unwind through the toolkit's event dispatch.

#include "controls/Types.h"

// Receives an escaped error's text (UTF-8), or nullptr for an error without one.
using THandlerErrorReport = void (*)(const char* message);
// Set by the application when it starts; until then an escaped error is dropped.
void setHandlerErrorReport(THandlerErrorReport report);

void fire(const TNotifyEvent& handler, TObject* sender);
