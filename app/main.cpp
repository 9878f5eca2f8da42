/*
 * Starts the program by printing its title and version, filling the hooks through which other
 * modules get their views, panes, dialogs and services, and then running the application object.
 * Several hooks receive the address of a table or service object that is local to main, so these
 * locals must outlive the run. Hooks are therefore set before the application object exists, and
 * the ones listed at the end are cleared before the locals go out of scope.
 */
#include "app/AppSampleReport.h"
#include "app/ProgramVersion.h"
#include "app/VantorApp.h"
#include "app/VantorHeadlessExport.h"
#include "app/VantorProgramServices.h"
#include "controls/tree/CtrlTreeControls.h"
#include "export/PrintExpHeadlessExport.h"
#include "export/PrintExpMainViewServices.h"
#include "export/ShowPrintExportDialog.h"
#include "grid/cell/GridHost.h"
#include "import/ImpExportDefinitions.h"
#include "options/dialog/OptDlg.h"
#include "options/export/OptExports.h"
#include "export/PrintExpSenderView.h"
#include "quantities/ObjectQuantities.h"
#include "schedule/conflicts/SchedConflictsOrder.h"
#include "sharing/client/VantorServerConnector.h"
#include "sharing/dialogs/VantorSharingDialogServices.h"
#include "sharing/share/VantorSharedFileClient.h"
#include "views/VantorLaterDialogOpeners.h"
#include "views/VantorContentsSample.h"
#include "views/VantorView.h"
#include "views/VantorViewCreators.h"
#include "views/VantorViewGridHosts.h"
#include "views/VantorViewQuantities.h"
#include "views/bars/VantorBarMiniSchedule.h"
#include "views/bars/VantorBarObjects.h"
#include "views/bars/VantorBarTab.h"
#include "views/database/VantorDbServices.h"
#include "views/dialogs/VantorDialogServices.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarActivities.h"
#include "views/panes/VantorBarChanges.h"
#include "views/panes/VantorBarBottomSchedule.h"
#include "views/panes/VantorBarCombinations.h"
#include "views/panes/VantorBarConflicts.h"
#include "views/panes/VantorBarConstraints.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorBarMiniCalendar.h"
#include "views/panes/VantorBarMiniEngine.h"
#include "views/panes/VantorBarViolations.h"
#include "views/panes/VantorPaneCreators.h"
#include "views/panes/lists/VantorConflictsListRows.h"
#include "views/panes/properties/VantorBarMiniProperties.h"

#include <cstdio>

int main()
{
    // The cast hands printf a plain wide string pointer, since a variadic call would not convert a
    // string object to one.
    std::printf("%ls %ls\n", kProgramTitle, static_cast<LPCTSTR>(GetProgramVersion(true)));
    // Output to a pipe or file is buffered, so without the flush the line could stay unseen until
    // the program ends.
    std::fflush(stdout);
    COptExports::Install();
    // It needs a name: an unnamed temporary would be destroyed at the end of this statement
    // instead of at the end of main.
    const CImpExportDefinitions exportDefinitions;
    SetConflictsComparator(&CVantorConflictsListRows::CompareConflicts);
    const CVantorSharingClientInstallation sharingClient;
    SetSharingClientFactory(&CVantorSharedFileClient::Make);
    CVantorViewGridHosts gridHosts;
    const CCtrlTreeControls treeControls;
    SetGridHostLookup(&gridHosts);
    // Each entry pairs the function that installs a service with the one that removes it.
    SetUpperServices({{&InstallVantorDialogs, &RemoveVantorDialogs},
                      {&InstallObjectQuantities, &RemoveObjectQuantities},
                      {&InstallViewQuantityFilter, &RemoveViewQuantityFilter},
                      {&InstallSharingDialogs, &RemoveSharingDialogs},
                      {&InstallVantorDatabase, &RemoveVantorDatabase}});
    // The table is passed on by address once its last field is set, so a new creator belongs
    // before the SetVantorViewCreators call.
    CVantorViewCreators viewCreators;
    viewCreators.sidePane = &CreateSidePaneBar;
    viewCreators.miniBar = &CreateMiniBar;
    viewCreators.combinationsBar = &CreateCombinationsBar;
    viewCreators.bottomPane = &MakeVantorBarBottomSchedule;
    viewCreators.printExportDialog = &ShowPrintExportDialog;
    const CPrintExpMainViewServices exportViewServices;
    CPrintExpViewServices::Install(&exportViewServices);
    SetVantorHeadlessExport(&RunPrintExpHeadlessExport);
    SetPrintExpSendPageMakers(&GetPrintExpSenderPageMakers());
    viewCreators.modeStrip = &CreateModeStrip;
    viewCreators.reportView = &CVantorView::MakeReportView;
    SetVantorViewCreators(&viewCreators);
    CVantorPaneCreators paneCreators;
    paneCreators.objects = &MakeVantorBarObjects;
    paneCreators.activities = &MakeVantorBarActivities;
    paneCreators.conflicts = &MakeVantorBarConflicts;
    paneCreators.constraints = &MakeVantorBarConstraints;
    paneCreators.changes = &MakeVantorBarChanges;
    paneCreators.violations = &MakeVantorBarViolations;
    paneCreators.properties = &MakeVantorBarMiniProperties;
    paneCreators.calendar = &MakeVantorBarMiniCalendar;
    paneCreators.miniSchedule = &MakeVantorBarMiniSchedule;
    paneCreators.solver = &CreateSolverPane;
    paneCreators.solverNotice = &ShowSolverNotice;
    SetVantorPaneCreators(&paneCreators);
    // A local copy of the openers, in which only the options entry is replaced; the others stay as
    // returned.
    CVantorLaterDialogs laterDialogs = GetVantorLaterDialogOpeners();
    laterDialogs.options = &COptDlg::Run;
    SetVantorLaterDialogs(&laterDialogs);
    SetOptSampleReportMaker(&CAppSampleReport::Make);
    SetOptContentsSampleMaker(&CVantorContentsSample::Make);
    // Declared after the tables and service objects, so it is destroyed before them when main
    // returns.
    CVantorApp app;
    app.SetDocumentViewClass(RUNTIME_CLASS(CVantorView));
    // When InitInstance fails, the message loop is skipped and ExitInstance supplies the exit
    // code. The result is held, not returned at once, so that the hooks are cleared on both paths.
    const int result = app.InitInstance() ? app.Run() : app.ExitInstance();
    // From here on no call may rely on these hooks, though the application object itself still
    // exists until main returns.
    SetVantorLaterDialogs(nullptr);
    SetOptSampleReportMaker(nullptr);
    SetOptContentsSampleMaker(nullptr);
    SetVantorHeadlessExport(nullptr);
    SetPrintExpSendPageMakers(nullptr);
    SetVantorPaneCreators(nullptr);
    SetVantorViewCreators(nullptr);
    CPrintExpViewServices::Install(nullptr);
    SetGridHostLookup(nullptr);
    return result;
}
