#include "app/VantorProgramServices.h"

#include "app/ProgramVersion.h"
#include "app/VantorApp.h"
#include "app/VantorUIThread.h"
#include "controls/CalendarDates.h"
#include "controls/FrameworkLogWindows.h"
#include "controls/message/IntelliHelpBusyWait.h"
#include "controls/message/IntelliHelpSchedWindow.h"
#include "document/VantorDoc.h"
#include "document/VantorDocDates.h"
#include "document/VantorDocLookups.h"
#include "document/VantorDocPart.h"
#include "engine/constraints/Constraints.h"
#include "foundation/data/DataObjModel.h"
#include "foundation/data/DataObjServices.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/DataTreeObjModel.h"
#include "foundation/data/UtilMessageDlg.h"
#include "foundation/log/UtilLogWindows.h"
#include "foundation/threads/UtilWaitable.h"
#include "options/Opts.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "reports/RepUserData.h"
#include "schedule/seams/SchedMessageWindow.h"

#include <utility>

namespace {

constexpr UINT kFirstProgramButtonSet = 7;
constexpr UINT kLastProgramButtonSet = 8;

std::vector<CVantorUpperServices>& UpperServices()
{
    static std::vector<CVantorUpperServices> layers;
    return layers;
}

}  // namespace

void SetUpperServices(std::vector<CVantorUpperServices> layers)
{
    UpperServices() = std::move(layers);
}

// The graphics layer installs its own seams (the colours, the locked windows, the vocabulary's strips
// and fonts) as its member is made, before the body runs.
CVantorProgramServices::CVantorProgramServices()
{
    SetDataObjServices(&m_objServices);
    SetDataObjModel(&m_referenceModel);
    SetDataTreeObjModel(&m_treeModel);
    InstallDocumentLookups();
    SetAppThreadMap(&GetUIThreadMap());
    SetLangThreadContext(&m_threadContext);
    SetAppThreadLookup(&CVantorThreadContext::GetObjAppThread);
    SetGrfxTextSettingsLookup(&m_threadContext);
    SetDataMessageBox(&ShowVantorMessageBox);
    SetTimetableFileVersion(GetProgramVersion(true));
    SetDocumentDates({&AddWeekDates, &AddMonthDates});
    SetDocPartFactories({&CConstraints::MakeForDocument, &COpts::MakeForDocument, &CRepUserData::MakeForDocument});
    InstallFrameworkLogWindows();
    InstallIntelliHelpSchedWindow();
    InstallIntelliHelpBusyWait();
    SetRestartProgram(&RestartProgram);
    // The installer of the tree controls goes here as its layer brings it.
    for (const CVantorUpperServices& layer : UpperServices())
        layer.install();
}

CVantorProgramServices::~CVantorProgramServices()
{
    for (auto layer = UpperServices().rbegin(); layer != UpperServices().rend(); ++layer)
        layer->remove();
    SetRestartProgram(nullptr);
    CWaitable::SetBusyWait(nullptr);
    SetSchedMessageWindow(nullptr);
    SetLogWindows(nullptr);
    SetDocPartFactories({});
    SetDocumentDates({});
    SetTimetableFileVersion(CString());
    SetDataMessageBox(nullptr);
    SetGrfxTextSettingsLookup(nullptr);
    SetAppThreadLookup(nullptr);
    SetLangThreadContext(nullptr);
    SetAppThreadMap(nullptr);
    RemoveDocumentLookups();
    SetDataTreeObjModel(nullptr);
    SetDataObjModel(nullptr);
    SetDataObjServices(nullptr);
}

int ShowVantorMessageBox(const CString& text, const CDataStringID& caption, UINT style)
{
    const UINT buttons = style & MB_TYPEMASK;
    if (buttons >= kFirstProgramButtonSet && buttons <= kLastProgramButtonSet)
        style = (style & ~MB_TYPEMASK) | MB_OK;
    return MessageBoxW(GetThreadMainWnd(), text, caption.GetText(), style);
}
