#include "ProbeMain.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int probeMain(int argc, char* argv[], const char* numberName, const ProbeBody& body)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s DISPLAY %s PROGRAM [ARGS...]\n", argv[0], numberName);
        return 2;
    }
    try {
        setenv("DISPLAY", argv[1], 1);
        body(argv[1], std::atoi(argv[2]), argv + 3);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", argv[0], failure.what());
        return 1;
    }
}
