#pragma once

#include <string>

namespace artgen {

// The Windows resource script that makes the icon the program file's icon.
std::string resourceScript(const std::string& iconFile);

} // namespace artgen
