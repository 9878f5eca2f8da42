#include "platform/grid/controls/GridCheckComboListBox.h"

#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/SystemColors.h"
#include "platform/grid/controls/GridComboBox.h"
#include "platform/mfc/DC.h"
#include "platform/ui/OwnerDraw.h"

namespace {

constexpr int kBoxSize = 11;

}  // namespace

void CGXCheckComboListBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    CDC* const dc = CDC::FromHandle(item->hDC);
    const CRect rect = item->rcItem;
    const bool selected = item->itemState & ODS_SELECTED;
    dc->FillSolidRect(&rect, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const COLORREF ink = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const CRect box(rect.left + 2, rect.top + (rect.Height() - kBoxSize) / 2, rect.left + 2 + kBoxSize,
        rect.top + (rect.Height() - kBoxSize) / 2 + kBoxSize);
    dc->FillSolidRect(&box, GetSysColor(COLOR_WINDOW));
    dc->Draw3dRect(&box, ink, ink);
    if (item->itemData) {
        CRect tick = box;
        tick.DeflateRect(3, 3);
        dc->FillSolidRect(&tick, GetSysColor(COLOR_WINDOWTEXT));
    }
    if (static_cast<int>(item->itemID) < 0 || static_cast<int>(item->itemID) >= GetCount())
        return;
    RECT text{box.right + 4, rect.top, rect.right, rect.bottom};
    const int modeBefore = dc->SetBkMode(TRANSPARENT);
    const COLORREF colourBefore = dc->SetTextColor(ink);
    dc->DrawText(CGXComboBox::EntryText(*this, static_cast<int>(item->itemID)), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc->SetTextColor(colourBefore);
    dc->SetBkMode(modeBefore);
}
