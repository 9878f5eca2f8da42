/*
 * Offers the current page's saved option sets in a popup under the tab strip's settings button.
 * OnTabsSettings loads the menu, lets BuildSettingsMenu fill it, tracks it and passes the choice
 * to OnSettings or OnSavedSetting. A set's place in the options' list travels as its command id,
 * so filling and choosing must share one base.
 */
#include "views/VantorView.h"

#include "options/Opts.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/windows/WindowTree.h"
#include "views/VantorViewCommandIds.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr UINT kSettingsMenu = 20962;
// Set i of the options' list is chosen with this id plus i; the main set 0 never is.
constexpr UINT kSavedSettingBase = 33621;
constexpr UINT kLastSavedSetting = 33720;

}  // namespace

// False means that nothing was inserted, either for want of options or because no set fits the
// page.
bool CVantorView::BuildSettingsMenu(CMenu& popup, bool addSettingsItem) const
{
    const COpts* const options = GetOpts();
    if (options == nullptr)
        return false;
    const int page = GetViewPage() == kPageReports ? COptView::kTypeReports : COptView::kTypeTimetable;
    const COptView* const current = options->GetActiveView(page);
    UINT position = 0;
    // The id carries the list index, not the menu position: if sets 1 and 3 fit the page, they
    // stand at positions 0 and 1 with ids 33622 and 33624.
    for (int index = 1; index < options->GetViewCount(); ++index) {
        const COptView& set = options->GetView(index);
        if (set.m_optionsType != page)
            continue;
        // A leading bar draws the item bold.
        const CString text = (&set == current ? L"|" : L"") + set.m_name;
        popup.InsertMenu(position++, MF_BYPOSITION | MF_STRING, kSavedSettingBase + static_cast<UINT>(index), text);
    }
    if (position == 0)
        return false;
    if (addSettingsItem) {
        popup.InsertMenu(position++, MF_BYPOSITION | MF_SEPARATOR);
        popup.InsertMenu(position, MF_BYPOSITION | MF_STRING, kSettingsCommand, GetPhrase(kSettingsCommand));
    }
    return true;
}

LRESULT CVantorView::OnTabsSettings(WPARAM, LPARAM)
{
    CMenu menu;
    CMenu* const popup = menu.LoadMenu(kSettingsMenu) ? menu.GetSubMenu(0) : nullptr;
    if (popup == nullptr)
        return 0;
    popup->RemoveMenu(0, MF_BYPOSITION);
    if (!BuildSettingsMenu(*popup, true)) {
        OnSettings();
        return 0;
    }
    CCtrlTabs& strip = GetViewPage() == kPageReports ? m_reportTabs : m_browseTabs;
    CRect button;
    strip.GetButtonRect(CCtrlTabs::kSettings, &button);
    strip.ClientToScreen(&button);
    CWnd* const owner = GetTopLevelParent();
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command; dismissing
    // the menu gives 0, so no set is applied.
    const UINT chosen = static_cast<UINT>(popup->TrackPopupMenu(
        TPM_RETURNCMD | TPM_RIGHTBUTTON | (g_bRightToLeft ? TPM_RIGHTALIGN : 0),
        g_bRightToLeft ? button.right : button.left, button.bottom + 1, owner));
    strip.RefreshHover();
    if (chosen == kSettingsCommand)
        OnSettings();
    else if (chosen >= kSavedSettingBase && chosen <= kLastSavedSetting)
        OnSavedSetting(chosen);
    return 0;
}

void CVantorView::OnSavedSetting(UINT id)
{
    COpts* const options = GetOpts();
    const int index = static_cast<int>(id - kSavedSettingBase);
    // An id within the range can still lie past the end of the list: with 5 sets, 33626 gives
    // index 5 and is ignored.
    if (options == nullptr || id <= kSavedSettingBase || id > kLastSavedSetting || index >= options->GetViewCount())
        return;
    options->SetActiveView(GetViewPage() == kPageReports ? COptView::kTypeReports : COptView::kTypeTimetable, index);
    options->SetModified(true, true);
    options->UpdateViews();
}
