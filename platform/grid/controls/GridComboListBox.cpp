/*
 * Moves the selection in a combo's drop list and reports picks back to the combo. Keys arrive at
 * HandleKey from the combo or from the list's own WM_KEYDOWN. A pick or Escape makes the combo
 * destroy this window while keeping the object, so nothing after those calls may use the window.
 */
#include "platform/grid/controls/GridComboListBox.h"

#include "platform/grid/controls/GridComboBox.h"
#include "platform/mfc/ControlCreation.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowStyles.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CGXComboListBox, CListBox)
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CGXComboListBox::CGXComboListBox(CGXComboBox& combo)
    : m_combo(combo)
{
}

BOOL CGXComboListBox::CreateDrop(CWnd* owner, DWORD style)
{
    return CreateSubclassedPopup(*this, WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kComboListClassName,
        WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | style, owner);
}

int CGXComboListBox::PageEntries() const
{
    CRect client;
    GetClientRect(&client);
    // GetItemHeight can return -1 on failure; the floor of 1 keeps the division valid.
    const int height = std::max(1, GetItemHeight(0));
    return std::max(1, client.Height() / height);
}

BOOL CGXComboListBox::HandleKey(UINT key)
{
    const int last = GetCount() - 1;
    const int at = GetCurSel();
    int to = at;
    switch (static_cast<int>(key)) {
    case VK_UP: to = at < 0 ? 0 : at - 1; break;
    case VK_DOWN: to = at + 1; break;
    case VK_PRIOR: to = at - PageEntries(); break;
    case VK_NEXT: to = at + PageEntries(); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = last; break;
    case VK_RETURN: m_combo.OnListPicked(); return TRUE;
    case VK_ESCAPE: m_combo.CloseDropList(); return TRUE;
    default: return FALSE;
    }
    // The clamp handles steps past either end: Up on entry 0 gives -1 and stays at 0. An empty
    // list skips the move, yet the key still counts as handled.
    if (last >= 0)
        SetCurSel(std::clamp(to, 0, last));
    return TRUE;
}

void CGXComboListBox::OnKeyDown(UINT key, UINT repeats, UINT flags)
{
    if (!HandleKey(key))
        CListBox::OnKeyDown(key, repeats, flags);
}

void CGXComboListBox::OnLButtonUp(UINT flags, CPoint point)
{
    // The list box finishes its own handling of the release first, because the pick can destroy
    // the window.
    CListBox::OnLButtonUp(flags, point);
    m_combo.OnListClicked();
}
