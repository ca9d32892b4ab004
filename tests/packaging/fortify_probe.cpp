// Copies into a buffer of known size an amount known only at run time: a fortified build
// checks that copy, and so calls the checking variant of memcpy.

#include <cstring>

int main(int argc, char* argv[])
{
    char buffer[16] = {};
    std::memcpy(buffer, argv[0], std::strlen(argv[0]) % sizeof buffer);
    return buffer[0] == '\0' ? argc : 0;
}
