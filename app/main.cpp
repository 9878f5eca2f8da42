#include "app/ProgramVersion.h"

#include <cstdio>

int main()
{
    std::printf("%ls %ls\n", kProgramTitle, GetProgramVersion(true).c_str());
    return 0;
}
