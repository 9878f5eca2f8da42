#include "app/ProgramVersion.h"

#include <cstdio>

int main()
{
    std::printf("%ls %ls\n", kProgramTitle, static_cast<LPCTSTR>(GetProgramVersion(true)));
    return 0;
}
