#include "app/DisplayAvailability.h"
#include "app/ProgramVersion.h"
#include "app/TitleWindow.h"
#include "app/VantorApp.h"
#include "platform/mfc/CommandLineInfo.h"

#include <cstdio>

int main()
{
    std::printf("%ls %ls\n", kProgramTitle, static_cast<LPCTSTR>(GetProgramVersion(true)));
    std::fflush(stdout);
    // A window run shows the title window until the main frame is built out.
    CVantorCommandLine line;
    line.Parse(ProcessArguments());
    if (IsDisplayShown() && !line.m_bExport && !line.m_bSaveAs && !line.m_bUpgrade)
        return RunTitleWindow();
    CVantorApp app;
    return app.InitInstance() ? app.Run() : app.ExitInstance();
}
