#include "export/PrintExpMainViewServices.h"

#include "app/VantorMainFrame.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "schedule/browse/SchedPropBrowse.h"
#include "views/VantorView.h"
#include "views/VantorViewBars.h"

namespace {

CVantorView* MainView()
{
    const auto* frame = dynamic_cast<CVantorMainFrame*>(CWnd::FromHandle(GetThreadMainWnd()));
    return frame != nullptr ? dynamic_cast<CVantorView*>(frame->GetView()) : nullptr;
}

CObj* FirstAccepted(CObjs& objects, const std::function<bool(const CObj&)>& accepted)
{
    for (int n = 0;; ++n) {
        CObj* object = objects.FindObj(n, true, nullptr, true);
        if (object == nullptr || !accepted || accepted(*object))
            return object;
    }
}

}  // namespace

CPrintExpViewState CPrintExpMainViewServices::GetViewState() const
{
    const CVantorView* view = MainView();
    if (view == nullptr)
        return CPrintExpViewServices::GetViewState();
    CPrintExpViewState state;
    state.page = view->GetViewPage();
    state.scheduleMode = view->GetScheduleMode();
    state.activeTable = view->GetActiveBrowse();
    return state;
}

bool CPrintExpMainViewServices::SelectPaneObject(int kind, const std::function<bool(const CObj&)>& accepted) const
{
    CVantorView* view = MainView();
    if (view == nullptr || view->GetDoc() == nullptr || view->GetDoc()->GetSchool() == nullptr)
        return false;
    if (CVantorSidePaneBar* pane = view->GetSidePane())
        pane->ShowObjectType(kind);
    CVantorMiniBar* bar = view->GetMiniBar();
    CObjs* objects = view->GetDoc()->GetSchool()->GetObjs(kind);
    CObj* object = bar != nullptr && objects != nullptr ? FirstAccepted(*objects, accepted) : nullptr;
    if (object == nullptr)
        return false;
    // What a click on the object's row in the objects tree selects.
    constexpr int kTreeObjects = 3;
    bar->ShowPropBrowse(CSchedPropBrowse(kTreeObjects, CDataObjs(CDataObj(object))));
    return true;
}

bool CPrintExpMainViewServices::PointAtPropertyRow(int propId, const CString& text, int timeout) const
{
    const CVantorView* view = MainView();
    CVantorMiniBar* bar = view != nullptr ? view->GetMiniBar() : nullptr;
    return bar != nullptr && bar->PointAtPropertyRow(propId, text, timeout);
}
