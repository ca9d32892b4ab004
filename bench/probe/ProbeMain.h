#pragma once
// What both probes' command lines share: DISPLAY NUMBER PROGRAM [ARGS...], the display handed on
// to the program, and failures reported as one line and a non-zero exit.

#include <functional>

using ProbeBody = std::function<void(const char* display, int number, char** program)>;

int probeMain(int argc, char* argv[], const char* numberName, const ProbeBody& body);
