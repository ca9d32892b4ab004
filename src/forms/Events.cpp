#include "forms/Events.h"

#include "forms/Application.h"

#include <exception>

void fire(const TNotifyEvent& handler, TObject* sender)
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (const std::exception& error) {
        Application->ShowException(error.what());
    } catch (...) {
        Application->ShowException(nullptr);
    }
}
