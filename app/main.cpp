#include "app/ProgramVersion.h"
#include "app/VantorApp.h"
#include "options/export/OptExports.h"
#include "sharing/client/VantorServerConnector.h"

#include <cstdio>

int main()
{
    std::printf("%ls %ls\n", kProgramTitle, static_cast<LPCTSTR>(GetProgramVersion(true)));
    std::fflush(stdout);
    COptExports::Install();
    const CVantorSharingClientInstallation sharingClient;
    CVantorApp app;
    return app.InitInstance() ? app.Run() : app.ExitInstance();
}
