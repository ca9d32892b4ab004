#include "resource_script.h"

namespace artgen {

std::string resourceScript(const std::string& iconFile)
{
    return "#include <winresrc.h>\n"
           "\n"
           "LANGUAGE LANG_GERMAN, SUBLANG_GERMAN\n"
           "MAINICON ICON \""
        + iconFile + "\"\n";
}

} // namespace artgen
