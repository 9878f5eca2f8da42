// The view's keyboard commands, which act on what holds the focus: the side pane's constraints list,
// resources tree or activities list, a grid, an edit, or on the reports page the report view.

#include "views/VantorView.h"

#include "grid/cell/GridBase.h"
#include "platform/mfc/controls/Edit.h"
#include "platform/mfc/controls/RichEditCtrl.h"
#include "platform/mfc/views/RichEditView.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowTree.h"
#include "views/VantorViewBars.h"

#include <algorithm>
#include <array>

namespace {

// What a key does by its target; 0 or null for nothing.
struct KeyRoute {
    UINT key;
    UINT grid;
    UINT resourcesTree;
    UINT reportView;
    void (CVantorSidePaneBar::*constraintsList)();
    void (CVantorSidePaneBar::*activitiesList)();
};

constexpr std::array<KeyRoute, 9> kKeyRoutes{{
    {28040, 3974, 0, 0, &CVantorSidePaneBar::DeleteConstraintValues, nullptr},  // Backspace: Restore
    {27849, 3924, 0, 0, &CVantorSidePaneBar::DeleteConstraintValues, nullptr},
    {28225, 3925, 3717, 28225, &CVantorSidePaneBar::CopyConstraintValues, nullptr},
    {29517, 3926, 0, 29517, &CVantorSidePaneBar::CutConstraintValues, nullptr},
    {28226, 3927, 3360, 28226, &CVantorSidePaneBar::PasteConstraintValues, nullptr},
    {33775, 3927, 3360, 28226, &CVantorSidePaneBar::PasteConstraintValues, nullptr},
    {33617, 6548, 0, 0, nullptr, &CVantorSidePaneBar::DuplicateActivities},
    {33757, 0, 3688, 0, nullptr, nullptr},
    {33758, 0, 3687, 0, nullptr, nullptr},
}};

bool WindowHoldsFocus(const CWnd* window, HWND focus)
{
    return window != nullptr && window->m_hWnd != nullptr && (window->m_hWnd == focus || ::IsChild(window->m_hWnd, focus));
}

}  // namespace

CVantorView::KeyTarget CVantorView::FindKeyTarget() const
{
    const HWND focus = ::GetFocus();
    if (focus == nullptr)
        return KeyTarget::kNone;
    if (m_pObjectsBar != nullptr) {
        switch (m_pObjectsBar->FindFocusList(focus)) {
        case CVantorSidePaneBar::FocusList::kConstraints:
            return KeyTarget::kConstraintsList;
        case CVantorSidePaneBar::FocusList::kActivities:
            return KeyTarget::kActivitiesList;
        case CVantorSidePaneBar::FocusList::kNone:
            break;
        }
        if (WindowHoldsFocus(m_pObjectsBar->GetResourcesTree(), focus))
            return KeyTarget::kResourcesTree;
    }
    CWnd* const window = CWnd::FromHandlePermanent(focus);
    if (dynamic_cast<CGridBase*>(window) != nullptr)
        return KeyTarget::kGrid;
    if (dynamic_cast<CEdit*>(window) != nullptr || dynamic_cast<CRichEditCtrl*>(window) != nullptr
        || dynamic_cast<CRichEditView*>(window) != nullptr)
        return KeyTarget::kEdit;
    return KeyTarget::kNone;
}

void CVantorView::RouteKeyCommand(UINT key)
{
    const auto* const route = std::ranges::find(kKeyRoutes, key, &KeyRoute::key);
    if (route == kKeyRoutes.end())
        return;
    if (GetViewPage() == kPageReports) {
        if (route->reportView != 0 && m_pReportView != nullptr && m_pReportView->m_hWnd != nullptr)
            m_pReportView->SendMessage(WM_COMMAND, route->reportView, 0);
        return;
    }
    if (GetViewPage() != kPageTimetable)
        return;
    UINT command = 0;
    void (CVantorSidePaneBar::*paneAction)() = nullptr;
    switch (FindKeyTarget()) {
    case KeyTarget::kConstraintsList:
        paneAction = route->constraintsList;
        break;
    case KeyTarget::kActivitiesList:
        paneAction = route->activitiesList;
        break;
    case KeyTarget::kResourcesTree:
        command = route->resourcesTree;
        break;
    case KeyTarget::kGrid:
        command = route->grid;
        break;
    case KeyTarget::kEdit:
    case KeyTarget::kNone:
        break;
    }
    if (paneAction != nullptr)
        (m_pObjectsBar.get()->*paneAction)();
    // Sent as a menu's command is, so that a command the view disables does nothing.
    if (command != 0)
        SendMessage(WM_COMMAND, command, 0);
}

void CVantorView::OnKeyDelete(UINT key)
{
    RouteKeyCommand(key);
}

void CVantorView::OnKeyCopy()
{
    RouteKeyCommand(28225);
}

void CVantorView::OnKeyCut()
{
    RouteKeyCommand(29517);
}

void CVantorView::OnKeyPaste(UINT key)
{
    RouteKeyCommand(key);
}

void CVantorView::OnKeyDuplicate()
{
    RouteKeyCommand(33617);
}

void CVantorView::OnKeyMoveUp()
{
    RouteKeyCommand(33757);
}

void CVantorView::OnKeyMoveDown()
{
    RouteKeyCommand(33758);
}

void CVantorView::OnKeyEscape()
{
    if (FindKeyTarget() == KeyTarget::kEdit) {
        ::SendMessage(::GetFocus(), WM_CHAR, VK_ESCAPE, 0);
        return;
    }
    if (m_bFullScreen)
        OnFullScreen();
}
