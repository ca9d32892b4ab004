#pragma once
// Starting the toolkit where no display can be opened ends the program with one clear line and a
// failure code, instead of the toolkit's abort. Whatever else the toolkit says while starting is
// passed on once it has started. Where the user has chosen no platform, X11 comes before Wayland.

#include <QByteArray>

#include <memory>
#include <string_view>

class QApplication;

std::unique_ptr<QApplication> startToolkit(int& argc, char** argv);

// The program's one line on standard error: its file's name, then `ansiText`.
QByteArray lineOnError(std::string_view ansiText);
