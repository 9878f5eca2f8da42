/*
 * Creates an owner-drawn drop list, attaches themed scroll bars once its window exists, and paints
 * each entry in the list's current font. The scroll bars are detached in the destructor, while the
 * list is still whole. Drawing puts back the font it selected, as the device context belongs to
 * the caller.
 */
#include "grid/list/ListCtrlComboList.h"

#include "graphics/theme/ThemeColors.h"
#include "grid/list/ListDropScrollBars.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/grid/controls/GridComboBox.h"
#include "platform/mfc/DC.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/controls/ListBox.h"
#include "vocabulary/ProgramLanguage.h"

CListCtrlComboList::CListCtrlComboList(CGXComboBox& combo)
    : CGXComboListBox(combo)
{
}

CListCtrlComboList::~CListCtrlComboList()
{
    m_scrollBars.Detach();
}

BOOL CListCtrlComboList::CreateDrop(CWnd* owner)
{
    if (!CGXComboListBox::CreateDrop(owner, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS))
        return FALSE;
    AttachDropScrollBars(m_scrollBars, this);
    return TRUE;
}

void CListCtrlComboList::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    CClientDC dc(this);
    CFont* const before = dc.SelectObject(GetFont());
    item->itemHeight = static_cast<UINT>(dc.GetTextExtent(CString(L"A")).cy);
    dc.SelectObject(before);
}

void CListCtrlComboList::DrawItem(LPDRAWITEMSTRUCT item)
{
    CDC* const dc = CDC::FromHandle(item->hDC);
    CRect rect = item->rcItem;
    rect.left = 0;
    const bool enabled = IsWindowEnabled() != FALSE;
    // A disabled list shows no highlight, even on its selected entry.
    const bool highlighted = enabled && ((item->itemState & ODS_SELECTED) || item->itemAction == ODA_FOCUS);
    const COLORREF back = !enabled ? GetThemeColor(THEME_FRAME) : highlighted ? GetThemeColor(THEME_LINE) : RGB(255, 255, 255);
    dc->FillSolidRect(&rect, back);
    // An empty list box can ask for item -1 to show its focus; only the background and focus frame
    // are drawn then.
    if (static_cast<int>(item->itemID) >= 0 && static_cast<int>(item->itemID) < GetCount()) {
        CFont* const before = dc->SelectObject(GetFont());
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(GetThemeColor(highlighted ? THEME_TEXT_ACCENT : THEME_TEXT));
        const UINT align = g_bRightToLeft ? DT_RTLREADING | DT_RIGHT : DT_LEFT;
        dc->DrawText(CGXComboBox::EntryText(*this, static_cast<int>(item->itemID)), &rect,
            align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        dc->SelectObject(before);
    }
    // DrawFocusRect inverts pixels, so a second call would erase the frame; the fill above gives
    // it a fresh background each time.
    if (highlighted)
        dc->DrawFocusRect(&rect);
}
