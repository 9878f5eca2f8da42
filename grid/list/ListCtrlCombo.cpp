/*
 * Ties the kit's combo to the list's own button and drop list, and fits the drop to its entries.
 * Filling the list also measures it, and the drop rectangle is then widened from that measurement,
 * so the fill has to come first for the width to match. The measuring font is made once and kept
 * as a member, since the list box goes on using it.
 */
#include "grid/list/ListCtrlCombo.h"

#include "grid/list/ListCtrlComboButton.h"
#include "grid/list/ListCtrlComboList.h"
#include "platform/grid/GridCore.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/controls/ListBox.h"
#include "platform/ui/display/SystemMetrics.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

namespace {

// The kit's ids of its text-fit combo, for its edit window and its list.
constexpr UINT kTextFitComboId = 52527;
constexpr UINT kCharacterSetPhrase = 269;
constexpr int kDropHeight = 200;
// Beside the scroll bar's width, so that the widest entry shows whole.
constexpr int kEntryMargin = 5;

}  // namespace

IMPLEMENT_DYNAMIC(CListCtrlCombo, CGXComboBox)

CListCtrlCombo::CListCtrlCombo(CGXGridCore* grid)
    : CGXComboBox(grid, kTextFitComboId, kTextFitComboId)
{
    SetButton(std::make_unique<CListCtrlComboButton>());
}

CRect CListCtrlCombo::GetTextRect(int row, int col, const CRect* rect, const CGXStyle* style)
{
    // The edit's text rectangle, without the kit's room for a button.
    CRect text = CGXEditControl::GetTextRect(row, col, rect, style);
    const bool buttonRoom = Grid()->IsCurrentCell(row, col)
                            || (style ? *style : Grid()->LookupStyleRowCol(row, col)).m_comboButtonAlways.value_or(false);
    // A cell narrower than the button's room gets an empty text rectangle, not an inverted one.
    if (buttonRoom)
        text.right = std::max<int>(text.left, text.right - kListButtonRoom);
    return text;
}

std::unique_ptr<CGXComboListBox> CListCtrlCombo::CreateDropList(CWnd* parent, UINT)
{
    auto list = std::make_unique<CListCtrlComboList>(*this);
    list->CreateDrop(parent);
    return list;
}

void CListCtrlCombo::FillDropList(CListBox* list, int row, int col, const CGXStyle& style)
{
    CGXComboBox::FillDropList(list, row, col, style);
    m_widestEntry = 0;
    // Later fills reuse this font whatever their cell's style; a failed creation is tried again at
    // the next fill.
    if (!m_bFontMade) {
        LOGFONT description{};
        // CreatePointFontIndirect takes tenths of a point: size 8 becomes 80.
        description.lfHeight = style.m_fontSize.value_or(8) * 10;
        description.lfWeight = style.m_fontWeight.value_or(FW_NORMAL);
        description.lfCharSet = static_cast<BYTE>(GetPhraseInt(kCharacterSetPhrase));
        const CString face = style.m_fontFace.value_or(CString());
        // At most 31 characters are copied, and the zeroed structure supplies the terminator.
        std::copy_n(static_cast<LPCTSTR>(face), std::min(face.GetLength(), LF_FACESIZE - 1), description.lfFaceName);
        CClientDC screen(list);
        m_bFontMade = m_listFont.CreatePointFontIndirect(&description, &screen) != FALSE;
    }
    if (!m_bFontMade)
        return;
    list->SetFont(&m_listFont);
    CClientDC dc(list);
    CFont* const before = dc.SelectObject(&m_listFont);
    for (int entry = 0; entry < list->GetCount(); ++entry)
        m_widestEntry = std::max<int>(m_widestEntry, dc.GetTextExtent(EntryText(*list, entry)).cx);
    dc.SelectObject(before);
}

CRect CListCtrlCombo::GetDropRect(int row, int col, int) const
{
    CRect drop = CGXComboBox::GetDropRect(row, col, kDropHeight);
    // With a widest entry of 120 and a scroll bar of 17, fitted is 142: a drop 100 wide grows to
    // 142, one 150 wide stays.
    const int fitted = m_widestEntry + GetSystemMetrics(SM_CXVSCROLL) + kEntryMargin;
    if (fitted >= drop.Width())
        drop.right = drop.left + fitted;
    return drop;
}
