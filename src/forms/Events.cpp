#include "forms/Events.h"

#include "forms/Dialogs.h"
#include "platform/AnsiQt.h"
#include "texts/Texts.h"

#include <QString>

#include <exception>
#include <string>

namespace {

// An error's text is UTF-8; the box takes Windows-1252.
void showError(const char* message)
{
    MessageDlg(message ? toAnsi(QString::fromUtf8(message)) : std::string(Texts::UnknownError), mtError, {mbOK}, 0);
}

} // namespace

void fire(const TNotifyEvent& handler, TObject* sender)
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (const std::exception& error) {
        showError(error.what());
    } catch (...) {
        showError(nullptr);
    }
}
