/*
 * Joins a kit drop list to the check-list mix-in: the window's messages are forwarded to the
 * mix-in, which reads and changes the items through the list box overrides. Requests to close go
 * to the combo instead of hiding the window here, so that the ticks are stored on the way. The
 * combo is held by reference and must outlive the list.
 */
#include "grid/list/ListCtrlComboCheckList.h"

#include "grid/list/ListCtrlComboCheck.h"
#include "grid/list/ListDropScrollBars.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr int kFontSizePercent = 75;

}  // namespace

// Windows sends a double-click message in place of a second press, so it shares the press handler
// and quick clicks all reach the mix-in.
BEGIN_MESSAGE_MAP(CListCtrlComboCheckList, CGXComboListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDown)
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CListCtrlComboCheckList::CListCtrlComboCheckList(CListCtrlComboCheck& combo)
    : CGXComboListBox(combo)
    , m_combo(combo)
{
    CCtrlComboBase::SetFont(kFontSizePercent, GetPhrase(kPhraseUiFontFaces));
}

CListCtrlComboCheckList::~CListCtrlComboCheckList()
{
    m_scrollBars.Detach();
}

BOOL CListCtrlComboCheckList::CreateDrop(CWnd* owner)
{
    // LBS_HASSTRINGS makes the owner-drawn box keep the texts itself, leaving the item data free
    // for other use.
    if (!CGXComboListBox::CreateDrop(owner, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS))
        return FALSE;
    if (g_bRightToLeft)
        ModifyStyleEx(0, WS_EX_LEFTSCROLLBAR);
    AttachDropScrollBars(m_scrollBars, this);
    return TRUE;
}

void CListCtrlComboCheckList::ShowDropDown(BOOL show)
{
    m_combo.ShowDropList(show != FALSE);
}

void CListCtrlComboCheckList::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    item->itemHeight = static_cast<UINT>(ItemHeight());
}

void CListCtrlComboCheckList::DrawItem(LPDRAWITEMSTRUCT item)
{
    CCtrlComboBase::DrawItem(item);
}

CString CListCtrlComboCheckList::GetTickedText() const
{
    CString text;
    for (int index = 0; index < GetCount(); ++index) {
        const CCtrlComboBaseItem* const item = GetItem(index);
        if (!item || item->state == 0)
            continue;
        // The break goes between entries only: A and C ticked out of A, B and C give A, a line
        // break, C; no ticks give an empty text.
        if (!text.IsEmpty())
            text += L'\n';
        CString itemText;
        GetItemText(index, itemText);
        text += itemText;
    }
    return text;
}

void CListCtrlComboCheckList::OnLButtonDown(UINT, CPoint point)
{
    OnListLButtonDown(m_hWnd, point);
}

void CListCtrlComboCheckList::OnLButtonUp(UINT, CPoint point)
{
    OnListLButtonUp(m_hWnd, point);
}

void CListCtrlComboCheckList::OnMouseMove(UINT, CPoint point)
{
    OnListMouseMove(m_hWnd, point);
}
