/*
 * Keeps the bars docked along one side in a flat list of rows and turns that list into window
 * positions. The docking methods first take a bar out of the dock bar that holds it, then put it
 * in the list and adopt it; none of them lays the rows out. CalcFixedLayout does that, measuring
 * each row through RowSizes and moving windows only when the current layout carries a deferred
 * position handle. InsertIndexOf goes the other way, from a rectangle to a list index, by reading
 * where the bars' windows are now.
 */
#include "platform/mfc/DockBar.h"

#include "platform/mfc/values/InvalidArgException.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowStyles.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

namespace {

// The overlap of neighbouring bars and rows, and where the first one starts.
constexpr int kDockOverlap = 2;

// The bar's rectangle in its parent's client area.
CRect PlaceInParent(const CControlBar* bar)
{
    CRect rect;
    bar->GetWindowRect(rect);
    ::MapWindowPoints(nullptr, ::GetParent(bar->m_hWnd), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

}  // namespace

CDockBar::CDockBar(BOOL floating) : m_bFloating(floating)
{
    // The leading null lets every bar have an entry before it, which RemoveControlBar reads
    // without a range check.
    m_arrBars.Add(nullptr);
}

BOOL CDockBar::Create(CWnd* parent, DWORD style, UINT id)
{
    return CreateBar(parent, style, id);
}

CSize CDockBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    AFX_SIZEPARENTPARAMS* const layout = CurrentLayout();
    // Without a layout, or with one that has no hDWP, the same pass only measures.
    const bool moving = layout != nullptr && layout->hDWP != nullptr;
    // A floating dock bar's bars fill its frame: no borders to overlap.
    const int overlap = m_bFloating ? 0 : kDockOverlap;
    int length = kStretchedBarLength;
    if (layout != nullptr)
        length = horz ? layout->rect.right - layout->rect.left : layout->rect.bottom - layout->rect.top;
    // With an overlap of 2, rows 26 and 30 thick lie at -2 to 24 and 22 to 52, and the total is
    // 52. Adding the overlap back at the end also makes a dock bar without rows 0 thick.
    int across = -overlap;
    int longest = 0;
    INT_PTR rowStart = 1;
    for (INT_PTR index = 1; index < m_arrBars.GetSize(); ++index) {
        if (m_arrBars[index] != nullptr)
            continue;
        // A row: the sizes of its shown bars first, as its thickness is the thickest of them.
        const std::vector<CSize> sizes = RowSizes(rowStart, index, length, horz);
        int thickness = 0;
        for (const CSize& size : sizes)
            thickness = std::max(thickness, static_cast<int>(horz ? size.cy : size.cx));
        int along = -overlap;
        for (INT_PTR bar = rowStart; bar < index; ++bar) {
            CControlBar* const docked = m_arrBars[bar];
            if (docked->IsVisible()) {
                const CSize size = sizes[static_cast<size_t>(bar - rowStart)];
                const int extent = horz ? size.cx : size.cy;
                // Bars 100 and 60 long start at -2 and 96; on a side of 120 the second is cut to
                // 24. A bar that starts past the end gets 0, not a negative length.
                const int cut = std::max(0, std::min(extent, RowEnd(length) - along));
                if (moving) {
                    const CRect place = horz ? CRect(along, across, along + cut, across + thickness)
                                             : CRect(across, along, across + thickness, along + cut);
                    ::SetWindowPos(docked->m_hWnd, nullptr, place.left, place.top, place.Width(), place.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
                }
                // Moves on by the full extent, not the cut one, so the longest row is measured as
                // if nothing had been cut.
                along += extent - overlap;
            }
            if (layout != nullptr)
                docked->RecalcDelayShow(layout);
        }
        longest = std::max(longest, along + overlap);
        // A row with only hidden bars adds nothing; taking the overlap off for it would pull the
        // next row back by 2.
        if (thickness > 0)
            across += thickness - overlap;
        rowStart = index + 1;
    }
    const int thickness = across + overlap;
    const int extent = stretch ? length : longest;
    return horz ? CSize(extent, thickness) : CSize(thickness, extent);
}

// Gives one size per entry, hidden bars included, because the caller finds a bar's size by its
// distance from the row's start. The length is not used here; it is there for overrides.
std::vector<CSize> CDockBar::RowSizes(INT_PTR first, INT_PTR end, int, BOOL horz)
{
    std::vector<CSize> sizes;
    for (INT_PTR bar = first; bar < end; ++bar)
        sizes.push_back(m_arrBars[bar]->IsVisible() ? m_arrBars[bar]->LayoutSize(FALSE, horz) : CSize(0, 0));
    return sizes;
}

void CDockBar::DockControlBar(CControlBar* bar, LPCRECT rect)
{
    if (bar == nullptr)
        AfxThrowInvalidArgException();
    // Taken out before the index is worked out: a bar that moves within this dock bar shifts the
    // entries after it, and its row may go.
    if (bar->m_pDockBar != nullptr)
        bar->m_pDockBar->RemoveControlBar(bar);
    if (rect == nullptr) {
        Insert(bar, m_arrBars.GetSize(), true);
        return;
    }
    // The rectangle comes in screen coordinates and is converted in a copy, as the caller's is
    // const.
    CRect inside(rect);
    ScreenToClient(inside);
    bool newRow = true;
    const INT_PTR index = InsertIndexOf(inside, newRow);
    Insert(bar, index, newRow);
}

void CDockBar::AppendControlBar(CControlBar* bar, BOOL newRow)
{
    if (bar == nullptr)
        AfxThrowInvalidArgException();
    if (bar->m_pDockBar != nullptr)
        bar->m_pDockBar->RemoveControlBar(bar);
    const INT_PTR end = m_arrBars.GetSize();
    // Entry 0 is null but ends no row, hence end > 1. With [null, A, null], B joins the row at
    // index 2 and gives [null, A, B, null]; with only [null], B gets a new row even when none was
    // asked for.
    const bool lastRowEnded = end > 1 && m_arrBars[end - 1] == nullptr;
    // The last row's end stays after the bar.
    Insert(bar, newRow || !lastRowEnded ? end : end - 1, newRow || !lastRowEnded);
}

void CDockBar::Insert(CControlBar* bar, INT_PTR index, bool newRow)
{
    // A list emptied by its owner may have lost its leading null.
    if (m_arrBars.GetSize() == 0 || m_arrBars[0] != nullptr) {
        m_arrBars.InsertAt(0, nullptr);
        ++index;
    }
    // The row's end goes in first; the bar, inserted at the same index, then pushes it one further
    // and stands before it.
    if (newRow)
        m_arrBars.InsertAt(index, nullptr);
    m_arrBars.InsertAt(index, bar);
    Adopt(bar);
}

void CDockBar::ArrangeControlBars(const std::vector<CControlBar*>& bars)
{
    // All the bars leave their old places first, so that none of them is still in m_arrBars when
    // the remaining rows are copied below.
    for (CControlBar* const bar : bars)
        if (bar != nullptr && bar->m_pDockBar != nullptr)
            bar->m_pDockBar->RemoveControlBar(bar);
    CArray<CControlBar*, CControlBar*> arranged;
    arranged.Add(nullptr);
    // Empty rows are dropped, and every row ends with a null entry.
    const auto add = [&arranged](CControlBar* bar) {
        const bool rowEnd = bar == nullptr;
        // The last entry can be read at any time, as arranged starts with a null. For A, null,
        // null, B and an old list [null, C, null], the result is [null, A, null, B, null, C,
        // null].
        if (!rowEnd || arranged[arranged.GetSize() - 1] != nullptr)
            arranged.Add(bar);
    };
    std::vector<CControlBar*> added;
    for (CControlBar* const bar : bars) {
        // A bar named twice keeps its first place.
        if (bar != nullptr && std::find(added.begin(), added.end(), bar) != added.end())
            continue;
        add(bar);
        if (bar != nullptr)
            added.push_back(bar);
    }
    add(nullptr);
    for (INT_PTR index = 0; index < m_arrBars.GetSize(); ++index)
        add(m_arrBars[index]);
    add(nullptr);
    m_arrBars.RemoveAll();
    m_arrBars.Append(arranged);
    for (CControlBar* const bar : added)
        Adopt(bar);
}

void CDockBar::Adopt(CControlBar* bar)
{
    // Only the alignment bits are replaced; the bar's other style bits stay.
    bar->m_dwStyle = (bar->m_dwStyle & ~CBRS_ALIGN_ANY) | (m_dwStyle & CBRS_ALIGN_ANY);
    if (::GetParent(bar->m_hWnd) != m_hWnd)
        bar->SetParent(this);
    bar->m_pDockBar = this;
    // Each bar adopted sets the title, so with several the last one's text remains.
    if (m_bFloating) {
        CString title;
        bar->GetWindowText(title);
        SetWindowText(title);
    }
}

BOOL CDockBar::RemoveControlBar(CControlBar* bar)
{
    INT_PTR index = 1;
    while (index < m_arrBars.GetSize() && m_arrBars[index] != bar)
        ++index;
    if (index >= m_arrBars.GetSize())
        return FALSE;
    // Taking A from [null, A, null, B, null] leaves two nulls side by side, and the second is
    // dropped to give [null, B, null]. Taking it from [null, A, B, null] leaves B in its row.
    m_arrBars.RemoveAt(index);
    // The row's end goes with its last bar.
    if (m_arrBars[index - 1] == nullptr && index < m_arrBars.GetSize() && m_arrBars[index] == nullptr)
        m_arrBars.RemoveAt(index);
    bar->m_pDockBar = nullptr;
    // A floating frame goes with its last bar, once the caller that moved the bar is done.
    if (m_bFloating && GetDockedCount() == 0)
        GetParent()->PostMessage(WM_CLOSE);
    return TRUE;
}

int CDockBar::GetDockedCount() const
{
    int count = 0;
    for (INT_PTR index = 0; index < m_arrBars.GetSize(); ++index)
        if (m_arrBars[index] != nullptr)
            ++count;
    return count;
}

int CDockBar::GetDockedVisibleCount() const
{
    int count = 0;
    for (INT_PTR index = 0; index < m_arrBars.GetSize(); ++index)
        if (m_arrBars[index] != nullptr && m_arrBars[index]->IsVisible())
            ++count;
    return count;
}

// Walks the rows in order and compares the rectangle's middle with each row's extent across the
// side. The index returned suits Insert: a row's start for a new row before it, a bar's own index
// to go in front of that bar, or the row's null entry to go last in the row.
INT_PTR CDockBar::InsertIndexOf(const CRect& rect, bool& newRow) const
{
    const bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    // The middle across: a rectangle taken from a bar overlaps the next row by the rows' overlap.
    const int across = horz ? (rect.top + rect.bottom) / 2 : (rect.left + rect.right) / 2;
    const int along = horz ? rect.left : rect.top;
    INT_PTR rowStart = 1;
    for (INT_PTR index = 1; index < m_arrBars.GetSize(); ++index) {
        if (m_arrBars[index] != nullptr)
            continue;
        // Start values beyond any real place, so that the row's first bar sets both. Hidden bars
        // count as well, with the place their windows have.
        int first = kStretchedBarLength;
        int last = -kStretchedBarLength;
        for (INT_PTR bar = rowStart; bar < index; ++bar) {
            const CRect place = PlaceInParent(m_arrBars[bar]);
            first = std::min(first, static_cast<int>(horz ? place.top : place.left));
            last = std::max(last, static_cast<int>(horz ? place.bottom : place.right));
        }
        if (across < first) {
            newRow = true;
            return rowStart;
        }
        // Where two rows overlap, the earlier one wins: with rows at -2 to 24 and 22 to 52, a
        // middle of 23 falls in the first. A middle of -10 has already made a new row before it,
        // and 60 gets past both to a new row at the end.
        if (across < last) {
            newRow = false;
            for (INT_PTR bar = rowStart; bar < index; ++bar) {
                const CRect place = PlaceInParent(m_arrBars[bar]);
                // With bars starting at -2 and 96, a rectangle that starts at 50 goes in at the
                // second bar's index, between the two.
                if ((horz ? place.left : place.top) > along)
                    return bar;
            }
            return index;
        }
        rowStart = index + 1;
    }
    newRow = true;
    return m_arrBars.GetSize();
}
