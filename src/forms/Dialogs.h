#pragma once
// The program's message box: a text, a kind, the button OK. Modal; returns the button that
// closed it, whichever way the user closed it.

#include "controls/Types.h"

#include <initializer_list>
#include <string_view>

namespace morvane {

enum class TMsgDlgType { Information, Error };
enum class TMsgDlgBtn { OK };

} // namespace morvane

// The text is Windows-1252 with a lone CR between lines, shown as plain text. There is no
// help system, so the help context must be 0.
morvane::TModalResult MessageDlg(std::string_view ansiText, morvane::TMsgDlgType type,
                                 std::initializer_list<morvane::TMsgDlgBtn> buttons, int helpContext);
