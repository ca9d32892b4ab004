#include "controls/Events.h"

#include <exception>

namespace {
THandlerErrorReport theReport = [](const char*) {};
}

void setHandlerErrorReport(THandlerErrorReport report)
{
    theReport = report;
}

void fire(const TNotifyEvent& handler, TObject* sender)
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (const std::exception& error) {
        theReport(error.what());
    } catch (...) {
        theReport(nullptr);
    }
}
