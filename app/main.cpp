#include "app/ProgramVersion.h"
#include "app/VantorApp.h"
#include "options/export/OptExports.h"

#include <cstdio>

int main()
{
    std::printf("%ls %ls\n", kProgramTitle, static_cast<LPCTSTR>(GetProgramVersion(true)));
    std::fflush(stdout);
    COptExports::Install();
    CVantorApp app;
    return app.InitInstance() ? app.Run() : app.ExitInstance();
}
