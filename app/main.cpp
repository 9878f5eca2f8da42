#include "app/ProgramVersion.h"
#include "app/TitleWindow.h"
#include "platform/ui/BackEnd.h"
#include "platform/ui/HeadlessBackEnd.h"

#include <cstdio>

int main()
{
    std::printf("%ls %ls\n", kProgramTitle, static_cast<LPCTSTR>(GetProgramVersion(true)));
    std::fflush(stdout);
    if (dynamic_cast<HeadlessBackEnd*>(&BackEnd::Current()))
        return 0;
    return RunTitleWindow();
}
