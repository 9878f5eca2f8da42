/*
 * Moves the selection by keyboard, finding the target cell by its place in the window and not by
 * counting rows and columns. A key press reaches KeyDown, which brings the first selected range
 * into view, scrolls if the key asks for it, then hit-tests a point and selects what lies there.
 * Scroll messages are sent, not posted, because the hit test that follows needs the scrolled
 * positions. An arrow key that finds no body cell may scroll one line and run KeyDown once more.
 */
#include "grid/cell/GridBase.h"

#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/KeyState.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

bool IsHeld(int key)
{
    // The high bit, which makes the returned value negative, means the key is down; the low bit
    // just holds the toggle state.
    return ::GetKeyState(key) < 0;
}

}  // namespace

UINT CGridBase::OnGetDlgCode()
{
    // Without these codes a dialog would take the arrow keys to move the focus. Tab is not asked
    // for and stays with the dialog.
    return static_cast<UINT>(DLGC_WANTARROWS | DLGC_WANTCHARS);
}

void CGridBase::OnKeyDown(UINT key, UINT repeats, UINT flags)
{
    KeyDown(key, repeats, flags, false);
    CWnd::OnKeyDown(key, repeats, flags);
}

// retry marks the second attempt after a one-line scroll. That attempt may not scroll again, which
// ends the recursion after one level.
void CGridBase::KeyDown(UINT key, UINT repeats, UINT flags, bool retry)
{
    // Points this far outside a cell's lines lie in its neighbour.
    const int step = 2 * m_nGridLineWidth + 1;
    const CGridCellRange primary = GetFirstSelectedRange();
    const bool hasPrimary = primary.IsValid();
    CRect rect;
    if (hasPrimary) {
        // The scroll comes first because the rectangle holds window positions, which a later
        // scroll would make stale.
        EnsureRangeVisible(primary);
        rect = GetRangeRect(primary, true);
    }
    const int headersRight = GetFixedColsWidth();
    const int headersBottom = GetFixedRowsHeight();
    const auto hit = [this](int x, int y) { return HitTestRange(x, y, false, nullptr, true); };
    const auto select = [this](const CGridCellRange& range) {
        if (range.IsValid())
            SelectRange(range, true, 1, nullptr);
    };
    const auto scrollTo = [this](UINT message, int position) {
        SendMessage(message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(position)));
    };
    const bool sidedCtrl = IsHeld(VK_LCONTROL) || IsHeld(VK_RCONTROL);

    switch (key) {
    case 'A':
        if (IsHeld(VK_CONTROL))
            select(WholeBody());
        return;
    case VK_PRIOR:
        SendMessage(WM_VSCROLL, SB_PAGEUP);
        if (hasPrimary)
            select(hit(rect.left, headersBottom + 1));
        return;
    case VK_NEXT:
        SendMessage(WM_VSCROLL, SB_PAGEDOWN);
        if (!hasPrimary)
            return;
        // Short of the end of the scroll range the selection goes to the first row below the
        // headers; at the end it goes to the last visible row, which paging alone would not reach.
        if (GetScrollPosition(true) < m_nVScrollRange)
            select(hit(rect.left, headersBottom + 1));
        else
            select(hit(rect.left, GetRangeRect(m_visibleRange, true).bottom - 1));
        return;
    case VK_HOME:
        scrollTo(WM_HSCROLL, 0);
        if (sidedCtrl)
            scrollTo(WM_VSCROLL, 0);
        if (hasPrimary)
            select(hit(headersRight + 1, sidedCtrl ? headersBottom + 1 : rect.top));
        return;
    case VK_END: {
        scrollTo(WM_HSCROLL, m_nHScrollRange);
        if (sidedCtrl)
            scrollTo(WM_VSCROLL, m_nVScrollRange);
        if (!hasPrimary)
            return;
        const CRect visible = GetRangeRect(m_visibleRange, true);
        select(hit(visible.right - 1, sidedCtrl ? visible.bottom - 1 : rect.top));
        return;
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        break;
    default:
        return;
    }

    // The cell's lines read in the window's order, which a right-to-left language mirrors.
    const bool towardStart = (key == VK_LEFT) != g_bRightToLeft;
    const bool across = key == VK_LEFT || key == VK_RIGHT;
    // Without a selection an arrow key starts at the first body cell in view.
    CPoint point(headersRight + step, headersBottom + step);
    if (hasPrimary && across)
        point = CPoint(towardStart ? rect.left - step : rect.right + step, rect.top);
    else if (hasPrimary)
        point = CPoint(rect.left, key == VK_UP ? rect.top - step : rect.bottom + step);
    const CGridCellRange result = hit(point.x, point.y);
    const bool inHeaders = result.IsValid() && ((!result.IsUnits() && result.GetLastCol() < m_nFixedCols) ||
                                                result.GetLastRow() < m_nFixedRows);
    if (result.IsValid() && !inHeaders) {
        SelectRange(result, true, 1, nullptr);
        EnsureRangeVisible(result);
        return;
    }
    // A step into the headers lands on the line that scrolls into view before them, and a step past the
    // window's end on the line that scrolls in after it, else the keys could not leave the window.
    const bool back = key == VK_UP || (across && towardStart);
    // Here the result is either a header or nothing. A header justifies a scroll when moving back,
    // nothing justifies one when moving forward, and the two other pairings stop.
    if (retry || result.IsValid() != back)
        return;
    if (across)
        SendMessage(WM_HSCROLL, back ? SB_LINELEFT : SB_LINERIGHT);
    else
        SendMessage(WM_VSCROLL, back ? SB_LINEUP : SB_LINEDOWN);
    KeyDown(key, repeats, flags, true);
}

int CGridBase::GetRowsExtra(int first, int last, bool withGridLine) const
{
    int sum = 0;
    for (int row = first; row <= last; ++row)
        sum += GetRowExtra(row, withGridLine);
    return sum;
}

int CGridBase::GetColsExtra(int first, int last, bool withGridLine) const
{
    int sum = 0;
    for (int col = first; col <= last; ++col)
        sum += GetColExtra(col, withGridLine);
    return sum;
}

void CGridBase::SetCellPending(const CGridRowCol& cell, bool pending)
{
    // The key's presence is the mark and the stored 1 carries no meaning, so clearing removes the
    // entry instead of storing 0.
    if (pending)
        m_pendingCells.SetAt(cell, 1);
    else
        m_pendingCells.RemoveKey(cell);
}
