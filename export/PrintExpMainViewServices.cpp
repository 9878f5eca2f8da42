#include "export/PrintExpMainViewServices.h"

#include "app/VantorMainFrame.h"
#include "document/VantorAppThread.h"
#include "views/VantorView.h"

CPrintExpViewState CPrintExpMainViewServices::GetViewState() const
{
    const auto* frame = dynamic_cast<CVantorMainFrame*>(CWnd::FromHandle(GetThreadMainWnd()));
    const auto* view = frame != nullptr ? dynamic_cast<CVantorView*>(frame->GetView()) : nullptr;
    if (view == nullptr)
        return CPrintExpViewServices::GetViewState();
    CPrintExpViewState state;
    state.page = view->GetViewPage();
    state.scheduleMode = view->GetScheduleMode();
    state.activeTable = view->GetActiveBrowse();
    return state;
}
