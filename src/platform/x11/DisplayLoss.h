#pragma once
// When the display goes away under the running program (the X server ends at log-off, the
// connection breaks), the toolkit gives up by calling exit() from inside its event loop; the
// forms and the toolkit would then be destroyed in the middle of event processing. Instead the
// program ends at once with the given line on standard error and a failure code, and what the
// toolkit says about the broken connection is not passed on.

#include <QByteArray>

void endOnDisplayLoss(QByteArray line);
