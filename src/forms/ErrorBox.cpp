#include "forms/ErrorBox.h"

#include "forms/Dialogs.h"
#include "platform/AnsiQt.h"
#include "texts/Texts.h"

#include <QString>

#include <string>

// An error's text is UTF-8; the box takes Windows-1252.
void showErrorBox(const char* message)
{
    MessageDlg(message ? toAnsi(QString::fromUtf8(message)) : std::string(Texts::UnknownError),
               morvane::TMsgDlgType::Error, {morvane::TMsgDlgBtn::OK}, 0);
}
