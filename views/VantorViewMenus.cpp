// The page's Edit, View and Tools popups of the main menu, tracked by the main frame under its
// caption buttons, and what the view puts into them as they open.

#include "views/VantorView.h"

#include "app/VantorMainFrame.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/windows/WindowTree.h"

namespace {

// The page's popups follow each other in the main menu from these positions, one per page.
constexpr int kEditPopups = 3;
constexpr int kViewPopups = 6;
constexpr int kToolsPopups = 9;

}  // namespace

void CVantorView::OnEditMenu() { TrackPagePopup(ID_MENU_EDIT, kEditPopups); }
void CVantorView::OnViewMenu() { TrackPagePopup(ID_MENU_VIEW, kViewPopups); }
void CVantorView::OnToolsMenu() { TrackPagePopup(ID_MENU_TOOLS, kToolsPopups); }

void CVantorView::TrackPagePopup(UINT command, int firstPosition)
{
    if (auto* const frame = dynamic_cast<CVantorMainFrame*>(CWnd::FromHandlePermanent(GetThreadMainWnd())))
        frame->TrackMainMenuPopup(command, firstPosition + GetViewPage(), -1, -1, nullptr);
}

void CVantorView::FillFramePopup(CMenu& menu, bool switchTo)
{
    if (switchTo)
        AddCellObjectMenuItems(menu);
    else
        BuildSettingsMenu(menu, false);
}
