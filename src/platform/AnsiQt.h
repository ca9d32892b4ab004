#pragma once
// Where our Windows-1252 texts meet the toolkit's strings.

#include <QString>
#include <string>
#include <string_view>

QString toQString(std::string_view ansiText);
std::string toAnsi(const QString& text); // characters without a Windows-1252 form become '?'
