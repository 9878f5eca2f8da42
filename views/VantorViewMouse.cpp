// A press in one of the view's grids, as the view hears of it after the grid: an Alt+click is a step
// of the tutorial that shows how lessons are picked up.

#include "views/VantorView.h"

#include "app/VantorTutorialCheckPoint.h"
#include "grid/cells/GridCells.h"
#include "platform/ui/input/KeyState.h"

namespace {

constexpr UINT kAltClickTutorialStep = 60213;
constexpr UINT kAltClickedStep = 60216;
constexpr UINT kAltClickedListStep = 60217;
constexpr UINT kAltClickedGridStep = 60218;

}  // namespace

void CVantorView::OnGridLButtonDown(CGridBase* grid, UINT /*flags*/, int /*x*/, int /*y*/)
{
    ReportAltClick(*grid);
}

bool CVantorView::ReportAltClick(CGridBase& grid)
{
    if (::GetKeyState(VK_MENU) >= 0)
        return false;
    // The tutorial's balloon points at its own window, then at where the lesson goes next.
    NotifyTutorialCheckPoint({kAltClickTutorialStep, kAltClickedStep, this, RECT{}, nullptr});
    const CVantorActivitiesList* const list = IsSidePaneVisible() ? GetActivitiesList() : nullptr;
    const HWND listWindow = list != nullptr ? list->GetDropWindow() : nullptr;
    if (listWindow != nullptr)
        NotifyTutorialCheckPoint({kAltClickTutorialStep, kAltClickedListStep, this, RECT{}, listWindow});
    else
        NotifyTutorialCheckPoint({kAltClickTutorialStep, kAltClickedGridStep, this, RECT{}, grid.GetSafeHwnd()});
    return true;
}
