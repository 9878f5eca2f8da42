// A program that the tests start as a child. It writes to the file that VANTOR_PROBE_RECORD names its
// current folder, the descriptors it was started with and its arguments, and exits with the code
// that VANTOR_PROBE_EXIT gives.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    std::string descriptors;
    for (int descriptor = 0; descriptor < 1024; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1)
            descriptors += std::to_string(descriptor) + ' ';
    }
    char folder[4096] = {};
    if (!getcwd(folder, sizeof folder))
        return 100;
    const char* record = std::getenv("VANTOR_PROBE_RECORD");
    if (!record)
        return 101;
    std::ofstream out(record, std::ios::binary);
    out << folder << '\n' << descriptors << '\n';
    for (int index = 0; index < argc; ++index)
        out << argv[index] << '\0';
    const char* code = std::getenv("VANTOR_PROBE_EXIT");
    return code ? std::atoi(code) : 0;
}
