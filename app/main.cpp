#include "app/ProgramVersion.h"
#include "app/VantorApp.h"
#include "app/VantorProgramServices.h"
#include "grid/cell/GridHost.h"
#include "options/export/OptExports.h"
#include "quantities/ObjectQuantities.h"
#include "schedule/conflicts/SchedConflictsOrder.h"
#include "sharing/client/VantorServerConnector.h"
#include "sharing/dialogs/VantorSharingDialogServices.h"
#include "views/VantorView.h"
#include "views/VantorViewCreators.h"
#include "views/VantorViewGridHosts.h"
#include "views/VantorViewQuantities.h"
#include "views/dialogs/VantorDialogServices.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorPaneCreators.h"
#include "views/panes/properties/VantorBarMiniProperties.h"
#include "views/panes/lists/VantorConflictsListRows.h"

#include <cstdio>

int main()
{
    std::printf("%ls %ls\n", kProgramTitle, static_cast<LPCTSTR>(GetProgramVersion(true)));
    std::fflush(stdout);
    COptExports::Install();
    SetConflictsComparator(&CVantorConflictsListRows::CompareConflicts);
    const CVantorSharingClientInstallation sharingClient;
    CVantorViewGridHosts gridHosts;
    SetGridHostLookup(&gridHosts);
    SetUpperServices({{&InstallVantorDialogs, &RemoveVantorDialogs},
                      {&InstallObjectQuantities, &RemoveObjectQuantities},
                      {&InstallViewQuantityFilter, &RemoveViewQuantityFilter},
                      {&InstallSharingDialogs, &RemoveSharingDialogs}});
    CVantorViewCreators viewCreators;
    viewCreators.sidePane = &CreateSidePaneBar;
    viewCreators.miniBar = &CreateMiniBar;
    SetVantorViewCreators(&viewCreators);
    CVantorPaneCreators paneCreators;
    paneCreators.properties = &MakeVantorBarMiniProperties;
    SetVantorPaneCreators(&paneCreators);
    CVantorApp app;
    app.SetDocumentViewClass(RUNTIME_CLASS(CVantorView));
    const int result = app.InitInstance() ? app.Run() : app.ExitInstance();
    SetVantorPaneCreators(nullptr);
    SetVantorViewCreators(nullptr);
    SetGridHostLookup(nullptr);
    return result;
}
