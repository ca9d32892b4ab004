#pragma once
// Runs an event handler. An error escaping it is reported in an error box and the program goes
// on: it must never unwind through the toolkit's event dispatch.

#include "controls/Types.h"

void fire(const TNotifyEvent& handler, TObject* sender);
