/*
 * Shows the cell as static text and takes its value from a drop list of ticks. A drop creates the
 * list, has the cell's fill callback put the entries in, and places it; while it exists the
 * current text is read from its ticks. Closing goes through the kit's picked handling, and a
 * successful store marks the control as modified. The button's shown state is set anew at each
 * draw, because one button serves the cells this control draws.
 */
#include "grid/list/ListCtrlComboCheck.h"

#include "grid/list/ListCtrlComboButton.h"
#include "grid/list/ListCtrlComboCheckList.h"
#include "platform/gdi/DrawText.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/controls/GridEditWindow.h"
#include "platform/mfc/DC.h"
#include "platform/ui/windows/WindowState.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

constexpr int kCheckButtonWidth = 19;
constexpr int kCheckListSize = 200;

}  // namespace

IMPLEMENT_DYNAMIC(CListCtrlComboCheck, CGXCheckListComboBox)

CListCtrlComboCheck::CListCtrlComboCheck(CGXGridCore* grid)
    : CGXCheckListComboBox(grid)
{
    auto button = std::make_unique<CListCtrlComboButton>();
    // SetButton takes ownership, so the plain pointer is kept first to reach the button's own
    // setters later.
    m_button = button.get();
    SetButton(std::move(button));
}

CRect CListCtrlComboCheck::GetTextRect(int row, int col, const CRect* rect, const CGXStyle* style)
{
    CRect text = CGXEditControl::GetTextRect(row, col, rect, style);
    if (!Grid()->IsCurrentCell(row, col))
        return text;
    if (g_bRightToLeft)
        text.left = std::min<int>(text.right, text.left + kListButtonRoom);
    else
        text.right = std::max<int>(text.left, text.right - kListButtonRoom);
    return text;
}

void CListCtrlComboCheck::Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style)
{
    // A printed page shows the text alone, even for the current cell.
    const bool current = Grid()->IsCurrentCell(row, col) && !Grid()->GetProperties().IsPrinting();
    // The ticks are picked in the list: the edit never shows.
    if (current && IsActive())
        if (CGXEditWindow* const edit = GetEditWindow(); edit && edit->GetSafeHwnd())
            edit->ShowWindow(SW_HIDE);
    CGXStatic::Draw(dc, rect, row, col, style);
    m_button->SetShown(current);
    if (current)
        m_button->Draw(dc, GetButtonRect(rect));
}

int CListCtrlComboCheck::ButtonHeight(const CGXStyle& style) const
{
    // Zero means not measured yet. The first style asked for sets the height kept for later calls,
    // and the minimum of 1 below keeps a measured height from reading as zero.
    if (m_fontHeight == 0) {
        CClientDC screen(Grid()->GetGridWnd());
        CFont* const before = Grid()->SelectFontForStyle(&screen, style);
        m_fontHeight = std::max(1, static_cast<int>(screen.GetTextExtent(CString(L"A")).cy));
        screen.SelectObject(before);
    }
    return m_fontHeight + 2;
}

CRect CListCtrlComboCheck::GetButtonRect(const CRect& rect) const
{
    // Only the current cell shows the button, so its style places it.
    int row = -1;
    int col = -1;
    // Without a current cell an empty style is used, which places the button at the top.
    const CGXStyle style = Grid()->GetCurrentCell(row, col) ? Grid()->LookupStyleRowCol(row, col) : CGXStyle();
    // With a text height of 14 the height is 16: in a cell from 10 to 40 the top is 10, 17 when
    // centred or 24 at the bottom.
    const int height = std::min<int>(ButtonHeight(style), rect.Height());
    int top = rect.top;
    switch (style.m_verticalAlignment.value_or(DT_TOP)) {
    case DT_VCENTER: top += (rect.Height() - height) / 2; break;
    case DT_BOTTOM: top = rect.bottom - height; break;
    default: break;
    }
    if (g_bRightToLeft)
        return {rect.left + 1, top, std::min<int>(rect.right - 1, rect.left + kCheckButtonWidth), top + height - 1};
    // A cell from 100 to 200 has its button from 181 to 199, or from 101 to 119 right to left; the
    // inner limit keeps it inside a narrow cell.
    return {std::max<int>(rect.right - kCheckButtonWidth, rect.left + 1), top, rect.right - 1, top + height - 1};
}

BOOL CListCtrlComboCheck::OnChar(int, int, UINT)
{
    return FALSE;
}

CString CListCtrlComboCheck::GetCurrentText(int row, int col) const
{
    // The cast also gives null when no list exists, and the stored value answers then.
    if (const auto* const list = dynamic_cast<const CListCtrlComboCheckList*>(GetDropList()))
        return list->GetTickedText();
    return Grid()->LookupStyleRowCol(row, col).m_value.value_or(CString());
}

void CListCtrlComboCheck::ShowDropList(bool show)
{
    // Dropping again would delete the list that asks.
    if (!show)
        OnListPicked();
    else if (!IsDropped())
        DropList(GetEditRow(), GetEditCol());
}

std::unique_ptr<CGXComboListBox> CListCtrlComboCheck::CreateDropList(CWnd* parent, UINT)
{
    auto list = std::make_unique<CListCtrlComboCheckList>(*this);
    list->CreateDrop(parent);
    return list;
}

BOOL CListCtrlComboCheck::DropList(int row, int col)
{
    // The owner's fill ticks the entries itself; the kit's ticking would overwrite the items.
    return CGXComboBox::DropList(row, col);
}

void CListCtrlComboCheck::FillDropList(CListBox* list, int row, int col, const CGXStyle& style)
{
    // Without item data or a callback the list stays empty.
    const GXFillCallback fill = style.m_itemData ? style.m_itemData->GetFill() : nullptr;
    if (fill)
        fill(this, Grid(), row, col, style.m_value.value_or(CString()), list);
}

CRect CListCtrlComboCheck::GetDropRect(int row, int col, int) const
{
    CRect drop = CGXComboBox::GetDropRect(row, col, kCheckListSize);
    // The width is fixed whatever the cell's, so right to left the drop keeps its right edge and
    // grows leftwards.
    if (g_bRightToLeft)
        drop.left = drop.right - kCheckListSize;
    else
        drop.right = drop.left + kCheckListSize;
    return drop;
}

BOOL CListCtrlComboCheck::StoreSelection(int row, int col)
{
    if (!CGXCheckListComboBox::StoreSelection(row, col))
        return FALSE;
    SetModified(true);
    return TRUE;
}
