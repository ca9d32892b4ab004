#pragma once
// What an end-to-end test needs before it starts: the tools it runs, on the PATH, and the program
// under test, named by MORVANE_PROGRAM.

#include <QString>

#include <initializer_list>

// Empty when every tool is there; otherwise which are missing, in one line.
QString missingTools(std::initializer_list<const char*> tools);

// Empty when all is there, the tools and the program; otherwise what is missing, in one line.
QString missingPrerequisites(std::initializer_list<const char*> tools = {});
