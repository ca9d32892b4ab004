#pragma once
// Source code as a listener can follow it. A screen reader reads a line without its leading
// blanks, so two readings that differ only in where a line is indented sound alike; said this
// way, each line comes with its number and how far it is indented.

#include <QString>

// The lines of `code` (line feeds between them), each with its number and indentation.
QString spokenCodeLines(const QString& code);
