/*
 * Divides a window into a grid of panes with bars that can be dragged. A record for each row and
 * column holds its ideal, minimum and current size: RecalcLayout works out the current sizes and
 * places the panes, and hit testing, painting and dragging take their geometry from them. A drag
 * shows inverted trackers that follow the mouse, and the ideal sizes change when it is accepted.
 * Panes are found by a control id computed from row and column, so a pane must keep its id.
 */
#include "platform/mfc/frames/SplitterWnd.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/values/InvalidArgException.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/windows/DeferredPlacement.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowTree.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

namespace {

// Throws instead of returning a result, so callers may use the index straight afterwards.
void CheckSplitterIndex(int index, int count)
{
    if (index < 0 || index >= count)
        AfxThrowInvalidArgException();
}

// The start of a tracker of the length that keeps it between the two edges, the low one first.
int ClampedTrackerStart(int wanted, int low, int high, int length)
{
    // Between 50 and 100 with length 7, a wanted 120 becomes 93 and a wanted 10 becomes 50. The
    // low edge is applied last, so it wins when the range is shorter than the tracker.
    return std::max(low, std::min(wanted, high - length));
}

}  // namespace

CSplitterWnd::~CSplitterWnd()
{
    // Destroyed here, while the object is still a splitter; in the base destructor the overrides
    // of this class would no longer be reached.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int columns, DWORD style, UINT id)
{
    if (rows < 1 || rows > kMaxPanes || columns < 1 || columns > kMaxPanes || m_hWnd != nullptr)
        return FALSE;
    // The window may be sized while it is made.
    m_nRows = rows;
    m_nCols = columns;
    m_pRowInfo = std::make_unique<CRowColInfo[]>(rows);
    m_pColInfo = std::make_unique<CRowColInfo[]>(columns);
    if (CWnd::Create(nullptr, nullptr, style, CRect(0, 0, 0, 0), parent, id))
        return TRUE;
    // Leaves the object as before the call, so that creation can be tried again and the counts do
    // not promise records that are gone.
    m_nRows = 0;
    m_nCols = 0;
    m_pRowInfo.reset();
    m_pColInfo.reset();
    return FALSE;
}

BOOL CSplitterWnd::CreateView(
    int row, int column, const CRuntimeClass* viewClass, SIZE initialSize, CCreateContext* context)
{
    // GetPane throws for an index outside the grid; a cell already taken gives FALSE.
    if (GetPane(row, column) != nullptr || viewClass == nullptr || !viewClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
        return FALSE;
    // A pane that fails is left, without a window, to be deleted here.
    std::unique_ptr<CWnd> pane(static_cast<CWnd*>(viewClass->CreateObject()));
    if (pane == nullptr || !pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), initialSize),
                               this, static_cast<UINT>(IdFromRowCol(row, column)), context))
        return FALSE;
    // The pane goes with its window.
    pane.release();
    // Panes of one row share its height, so the last one made decides: 100 and then 150 leaves
    // 150. The sizes take effect at the next RecalcLayout.
    m_pRowInfo[row].nIdealSize = initialSize.cy;
    m_pColInfo[column].nIdealSize = initialSize.cx;
    return TRUE;
}

void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const
{
    // Gives the size as laid out, not the ideal that SetRowInfo writes; they differ until the next
    // layout, and after it when room is short.
    ReadInfo(InfoAt(m_pRowInfo.get(), m_nRows, row), current, minimum);
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum)
{
    WriteInfo(InfoAt(m_pRowInfo.get(), m_nRows, row), ideal, minimum);
}

void CSplitterWnd::GetColumnInfo(int column, int& current, int& minimum) const
{
    ReadInfo(InfoAt(m_pColInfo.get(), m_nCols, column), current, minimum);
}

void CSplitterWnd::SetColumnInfo(int column, int ideal, int minimum)
{
    WriteInfo(InfoAt(m_pColInfo.get(), m_nCols, column), ideal, minimum);
}

CWnd* CSplitterWnd::GetPane(int row, int column) const
{
    CheckSplitterIndex(row, m_nRows);
    CheckSplitterIndex(column, m_nCols);
    return GetDlgItem(IdFromRowCol(row, column));
}

int CSplitterWnd::IdFromRowCol(int row, int column) const
{
    // Row 1, column 2 is the first pane id plus kMaxPanes plus 2. The factor is the greatest
    // column count, not the present one, so ids do not depend on the grid's size.
    return static_cast<int>(AFX_IDW_PANE_FIRST) + row * kMaxPanes + column;
}

BOOL CSplitterWnd::IsChildPane(const CWnd* window, int* row, int* column) const
{
    // A control inside a pane is not a pane: the window must be a direct child.
    if (window == nullptr || m_hWnd == nullptr || ::GetParent(window->m_hWnd) != m_hWnd)
        return FALSE;
    // Undoes IdFromRowCol: an offset of kMaxPanes + 2 gives row 1, column 2. The row and column
    // are written on success alone.
    const int offset = window->GetDlgCtrlID() - static_cast<int>(AFX_IDW_PANE_FIRST);
    if (offset < 0 || offset / kMaxPanes >= m_nRows || offset % kMaxPanes >= m_nCols)
        return FALSE;
    if (row != nullptr)
        *row = offset / kMaxPanes;
    if (column != nullptr)
        *column = offset % kMaxPanes;
    return TRUE;
}

void CSplitterWnd::RecalcLayout()
{
    if (m_hWnd == nullptr)
        return;
    CRect inside;
    GetInsideRect(inside);
    LayOutLine(m_pRowInfo.get(), m_nRows, inside.Height(), m_cySplitterGap);
    LayOutLine(m_pColInfo.get(), m_nCols, inside.Width(), m_cxSplitterGap);
    // The panes move in one batch, so they do not pass over one another on the screen.
    HDWP batch = BeginDeferWindowPos(m_nRows * m_nCols);
    for (int row = 0; row < m_nRows; ++row) {
        for (int column = 0; column < m_nCols; ++column) {
            const HWND pane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, column));
            // An empty cell keeps its room in the grid.
            if (pane == nullptr)
                continue;
            const int height = m_pRowInfo[row].nCurSize;
            const int width = m_pColInfo[column].nCurSize;
            // A pane whose row or column has collapsed to 0 is hidden, and shown again once both
            // have a size.
            const UINT show = height > 0 && width > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
            // The batch may move to a new handle as it grows, so the returned one replaces the
            // old.
            batch = DeferWindowPos(batch, pane, nullptr, ColumnLeft(column), RowTop(row), width, height,
                SWP_NOZORDER | SWP_NOACTIVATE | show);
        }
    }
    EndDeferWindowPos(batch);
    // The bars moved with the panes.
    Invalidate();
}

CWnd* CSplitterWnd::GetActivePane(int* row, int* column)
{
    CWnd* pane = nullptr;
    if (CFrameWnd* const frame = GetParentFrame())
        pane = frame->GetActiveView();
    // The frame's active view may belong to another part of the frame, or there may be none; then
    // the window with the focus is tried.
    if (!IsChildPane(pane, row, column))
        pane = GetFocus();
    return IsChildPane(pane, row, column) ? pane : nullptr;
}

void CSplitterWnd::SetActivePane(int row, int column, CWnd* window)
{
    CWnd* const pane = window != nullptr ? window : GetPane(row, column);
    if (pane == nullptr)
        return;
    CFrameWnd* const frame = GetParentFrame();
    // A view goes through the frame, so that the frame's active view changes with it.
    if (frame != nullptr && pane->IsKindOf(RUNTIME_CLASS(CView)))
        frame->SetActiveView(static_cast<CView*>(pane));
    else
        pane->SetFocus();
}

void CSplitterWnd::OnDrawSplitter(CDC* dc, ESplitType type, const CRect& rect)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    switch (type) {
    case splitBorder: {
        // A sunken edge two pixels deep.
        CRect ring = rect;
        dc->Draw3dRect(ring, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        ring.DeflateRect(1, 1);
        dc->Draw3dRect(ring, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
        break;
    }
    case splitBar:
        dc->FillSolidRect(rect, face);
        dc->Draw3dRect(rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        break;
    case splitIntersection:
        dc->FillSolidRect(rect, face);
        break;
    }
}

void CSplitterWnd::OnInvertTracker(const CRect& rect)
{
    CDC* const dc = GetDC();
    CBrush* const before = dc->SelectObject(CDC::GetHalftoneBrush());
    // Inverting through a pattern is its own undo: a second call with the same rectangle brings
    // the old pixels back. Erasing a tracker relies on this.
    dc->PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
    // The halftone brush must not stay selected when the context is given back.
    dc->SelectObject(before);
    ReleaseDC(dc);
}

BOOL CSplitterWnd::PreCreateWindow(CREATESTRUCT& creation)
{
    if (creation.lpszClass == nullptr) {
        // Registered for the first splitter that names no class; later ones reuse the name.
        static const LPCTSTR splitterClass = AfxRegisterWndClass(0, Cursor::SystemCursor(IDC_ARROW));
        creation.lpszClass = splitterClass;
    }
    return creation.lpszClass != nullptr;
}

BOOL CSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The splitter stands between the panes and the frame, so what it does not handle itself goes
    // on to its parent.
    if (!CWnd::OnCommand(wParam, lParam))
        ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, wParam, lParam);
    return TRUE;
}

BOOL CSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (!CWnd::OnNotify(wParam, lParam, result))
        *result = ::SendMessage(::GetParent(m_hWnd), WM_NOTIFY, wParam, lParam);
    return TRUE;
}

int CSplitterWnd::HitTest(CPoint point) const
{
    CRect inside;
    GetInsideRect(inside);
    if (!inside.PtInRect(point))
        return noHit;
    // The first bar across the point each way.
    int row = -1;
    CRect bar;
    // A grid of n rows has n - 1 bars, hence the candidate + 1.
    for (int candidate = 0; row < 0 && candidate + 1 < m_nRows; ++candidate) {
        GetHitRect(vSplitterBar1 + candidate, bar);
        if (bar.PtInRect(point))
            row = candidate;
    }
    int column = -1;
    for (int candidate = 0; column < 0 && candidate + 1 < m_nCols; ++candidate) {
        GetHitRect(hSplitterBar1 + candidate, bar);
        if (bar.PtInRect(point))
            column = candidate;
    }
    // Row and column are packed into one code, kMaxBars * row + column, which RowOfHit and
    // ColumnOfHit take apart by division and remainder.
    if (row >= 0 && column >= 0)
        return splitterIntersection1 + kMaxBars * row + column;
    if (row >= 0)
        return vSplitterBar1 + row;
    if (column >= 0)
        return hSplitterBar1 + column;
    return noHit;
}

void CSplitterWnd::GetHitRect(int hit, CRect& rect) const
{
    const int row = RowOfHit(hit);
    const int column = ColumnOfHit(hit);
    // Empty for a code that names no bar or one beyond the grid. StartTracking relies on this to
    // refuse a click outside the bars.
    if ((row < 0 && column < 0) || row + 1 >= m_nRows || column + 1 >= m_nCols) {
        rect.SetRectEmpty();
        return;
    }
    // A row's bar crosses the inside, a column's runs down it, and a crossing is where they meet.
    GetInsideRect(rect);
    if (row >= 0) {
        // The bar begins a border share before the pane's end: with the pane ending at 100 and a
        // share of 1, at 99. StopTracking adds the share back.
        rect.top = RowTop(row) + m_pRowInfo[row].nCurSize - m_cyBorderShare;
        rect.bottom = rect.top + m_cySplitter;
    }
    if (column >= 0) {
        rect.left = ColumnLeft(column) + m_pColInfo[column].nCurSize - m_cxBorderShare;
        rect.right = rect.left + m_cxSplitter;
    }
}

void CSplitterWnd::GetInsideRect(CRect& rect) const
{
    GetClientRect(rect);
    rect.DeflateRect(m_cxBorder, m_cyBorder);
}

void CSplitterWnd::StartTracking(int hit)
{
    const int row = RowOfHit(hit);
    const int column = ColumnOfHit(hit);
    CRect bar;
    GetHitRect(hit, bar);
    if (bar.IsRectEmpty())
        return;
    // The tracker stops where either neighbour would get less than its minimum.
    GetInsideRect(m_rectLimit);
    if (row >= 0) {
        // Here the row above would have exactly its minimum height.
        m_rectLimit.top = RowTop(row) + m_pRowInfo[row].nMinSize - m_cyBorderShare;
        // Take two rows, an inside ending at 300, a minimum of 50, a gap and bar of 7 and no
        // share. The limit is 250, so the tracker starts at 243 at most, the next row at 250, and
        // 50 remain for it.
        m_rectLimit.bottom -= m_pRowInfo[row + 1].nMinSize + m_cySplitterGap + m_cyBorderShare - m_cySplitter;
    }
    if (column >= 0) {
        m_rectLimit.left = ColumnLeft(column) + m_pColInfo[column].nMinSize - m_cxBorderShare;
        m_rectLimit.right -= m_pColInfo[column + 1].nMinSize + m_cxSplitterGap + m_cxBorderShare - m_cxSplitter;
    }
    // On a crossing both bars move: the row's tracker is the first rectangle and the column's the
    // second. A single bar uses the first, whichever way it runs.
    m_bTracking2 = row >= 0 && column >= 0;
    if (m_bTracking2) {
        GetHitRect(vSplitterBar1 + row, m_rectTracker);
        GetHitRect(hSplitterBar1 + column, m_rectTracker2);
    } else {
        m_rectTracker = bar;
    }
    // The capture keeps mouse moves coming from outside the window, and the focus brings Escape to
    // OnKeyDown.
    SetCapture();
    SetFocus();
    // Nothing painted later may cover the tracker.
    RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
    m_bTracking = TRUE;
    m_htTrack = hit;
    InvertTrackers();
    SetSplitCursor(hit);
}

void CSplitterWnd::StopTracking(BOOL accept)
{
    if (!m_bTracking)
        return;
    // Cleared before the capture is released, because that sends WM_CAPTURECHANGED back here at
    // once.
    m_bTracking = FALSE;
    ReleaseCapture();
    // Inverted a second time, which erases the trackers; it has to come before the layout moves
    // the pixels under them.
    InvertTrackers();
    if (accept) {
        // The row's new end is the tracker's start with the border share put back. m_htTrack must
        // still hold the hit here, since RowTracker and ColumnTracker read it.
        if (const int row = RowOfHit(m_htTrack); row >= 0)
            TrackRowSize(RowTracker()->top + m_cyBorderShare, row);
        if (const int column = ColumnOfHit(m_htTrack); column >= 0)
            TrackColumnSize(ColumnTracker()->left + m_cxBorderShare, column);
        RecalcLayout();
    }
    m_bTracking2 = FALSE;
    m_htTrack = noHit;
}

void CSplitterWnd::SetSplitCursor(int hit)
{
    const bool rows = RowOfHit(hit) >= 0;
    const bool columns = ColumnOfHit(hit) >= 0;
    if (rows || columns)
        SetCursor(Cursor::SystemCursor(rows && columns ? IDC_SIZEALL : rows ? IDC_SIZENS : IDC_SIZEWE));
}

void CSplitterWnd::TrackRowSize(int y, int row)
{
    // The size is the distance from the row's top: an end at 102 with the top at 2 gives 100, and
    // an end above the top gives 0.
    m_pRowInfo[row].nIdealSize = std::max(0, y - RowTop(row));
}

void CSplitterWnd::TrackColumnSize(int x, int column)
{
    m_pColInfo[column].nIdealSize = std::max(0, x - ColumnLeft(column));
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    OnDrawSplitter(&dc, splitBorder, rect);
    for (int row = 0; row + 1 < m_nRows; ++row) {
        GetHitRect(vSplitterBar1 + row, rect);
        OnDrawSplitter(&dc, splitBar, rect);
    }
    for (int column = 0; column + 1 < m_nCols; ++column) {
        GetHitRect(hSplitterBar1 + column, rect);
        OnDrawSplitter(&dc, splitBar, rect);
    }
    // Painted after the bars, so that the plain face covers the edges where they cross.
    for (int row = 0; row + 1 < m_nRows; ++row) {
        for (int column = 0; column + 1 < m_nCols; ++column) {
            GetHitRect(splitterIntersection1 + kMaxBars * row + column, rect);
            OnDrawSplitter(&dc, splitIntersection, rect);
        }
    }
}

void CSplitterWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

BOOL CSplitterWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    // Over a pane the window is that pane, and the cursor is left to the base class.
    if (window == this && hitTest == HTCLIENT) {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        if (const int hit = HitTest(point); hit != noHit) {
            SetSplitCursor(hit);
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

void CSplitterWnd::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_bTracking)
        return;
    StartTracking(HitTest(point));
    // Whether a bar was hit shows in the flag alone, as StartTracking returns nothing.
    if (!m_bTracking) {
        CWnd::OnLButtonDown(flags, point);
        return;
    }
    // Where in the bar it was gripped: pressed at 103 on a bar starting at 100, the offset is 3,
    // and a move to 150 puts the bar at 147 instead of jumping to the mouse.
    if (const CRect* const rows = RowTracker())
        m_ptTrackOffset.y = point.y - rows->top;
    if (const CRect* const columns = ColumnTracker())
        m_ptTrackOffset.x = point.x - columns->left;
}

void CSplitterWnd::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_bTracking) {
        CWnd::OnMouseMove(flags, point);
        return;
    }
    CRect* const rows = RowTracker();
    CRect* const columns = ColumnTracker();
    // Worked out on copies, since the stored rectangles are still needed to erase what is on the
    // screen.
    CRect movedRows = rows != nullptr ? *rows : CRect();
    CRect movedColumns = columns != nullptr ? *columns : CRect();
    if (rows != nullptr)
        movedRows.MoveToY(ClampedTrackerStart(
            point.y - m_ptTrackOffset.y, m_rectLimit.top, m_rectLimit.bottom, movedRows.Height()));
    if (columns != nullptr)
        movedColumns.MoveToX(ClampedTrackerStart(
            point.x - m_ptTrackOffset.x, m_rectLimit.left, m_rectLimit.right, movedColumns.Width()));
    // Without a change of place, as at a limit, redrawing would just flicker.
    if ((rows == nullptr || movedRows.EqualRect(rows)) && (columns == nullptr || movedColumns.EqualRect(columns)))
        return;
    // The order matters: erase at the old place, store the new one, then draw there.
    InvertTrackers();
    if (rows != nullptr)
        *rows = movedRows;
    if (columns != nullptr)
        *columns = movedColumns;
    InvertTrackers();
}

void CSplitterWnd::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_bTracking)
        EndTracking(TRUE);
    else
        CWnd::OnLButtonUp(flags, point);
}

void CSplitterWnd::OnKeyDown(UINT key, UINT repeats, UINT flags)
{
    if (m_bTracking && key == VK_ESCAPE)
        EndTracking(FALSE);
    else
        CWnd::OnKeyDown(key, repeats, flags);
}

void CSplitterWnd::OnCancelMode()
{
    CWnd::OnCancelMode();
    // Tested after the base call, which may have released the capture and so ended the drag
    // already.
    if (m_bTracking)
        EndTracking(FALSE);
}

void CSplitterWnd::OnCaptureChanged(CWnd* capturing)
{
    // A drag that lets the capture go itself is ending already.
    if (m_bTracking && !m_bEndingTrack && capturing != this)
        EndTracking(FALSE);
    CWnd::OnCaptureChanged(capturing);
}

CSplitterWnd::CRowColInfo& CSplitterWnd::InfoAt(CRowColInfo* infos, int count, int index)
{
    CheckSplitterIndex(index, count);
    return infos[index];
}

void CSplitterWnd::ReadInfo(const CRowColInfo& info, int& current, int& minimum)
{
    current = info.nCurSize;
    minimum = info.nMinSize;
}

void CSplitterWnd::WriteInfo(CRowColInfo& info, int ideal, int minimum)
{
    info.nIdealSize = ideal;
    info.nMinSize = minimum;
}

int CSplitterWnd::RowOfHit(int hit)
{
    // The vSplitterBar codes are the bars between rows, and the hSplitterBar codes those between
    // columns.
    if (hit >= vSplitterBar1 && hit <= vSplitterBar15)
        return hit - vSplitterBar1;
    if (hit >= splitterIntersection1 && hit <= splitterIntersection225)
        return (hit - splitterIntersection1) / kMaxBars;
    return -1;
}

int CSplitterWnd::ColumnOfHit(int hit)
{
    if (hit >= hSplitterBar1 && hit <= hSplitterBar15)
        return hit - hSplitterBar1;
    if (hit >= splitterIntersection1 && hit <= splitterIntersection225)
        return (hit - splitterIntersection1) % kMaxBars;
    return -1;
}

void CSplitterWnd::LayOutLine(CRowColInfo* infos, int count, int extent, int gap)
{
    int left = extent;
    for (int index = 0; index < count; ++index) {
        CRowColInfo& info = infos[index];
        // With extent 300, gap 7 and ideals 100 and 80, the first takes 100 and leaves 193, the
        // second 80 and leaves 106, and the last gets all 106 whatever its ideal.
        int size = index + 1 == count ? left : std::min(std::max(info.nIdealSize, 0), left);
        // A size below the minimum collapses to 0 instead of being cut short. The room left turns
        // negative when gaps exceed it, which ends as 0 too.
        if (size < 0 || size < info.nMinSize)
            size = 0;
        info.nCurSize = size;
        left -= size + gap;
    }
}

int CSplitterWnd::PaneStart(const CRowColInfo* infos, int index, int start, int gap)
{
    // Sizes 100 and 80 with gap 7 and start 2 put index 2 at 196. A collapsed pane still counts
    // its gap, as in LayOutLine.
    for (int before = 0; before < index; ++before)
        start += infos[before].nCurSize + gap;
    return start;
}

void CSplitterWnd::EndTracking(BOOL accept)
{
    // Raised for the whole of StopTracking, so that the capture change it causes does not end the
    // drag a second time as refused.
    m_bEndingTrack = TRUE;
    StopTracking(accept);
    m_bEndingTrack = FALSE;
}

void CSplitterWnd::InvertTrackers()
{
    OnInvertTracker(m_rectTracker);
    if (m_bTracking2)
        OnInvertTracker(m_rectTracker2);
}

int CSplitterWnd::RowTop(int row) const
{
    CRect inside;
    GetInsideRect(inside);
    return PaneStart(m_pRowInfo.get(), row, inside.top, m_cySplitterGap);
}

int CSplitterWnd::ColumnLeft(int column) const
{
    CRect inside;
    GetInsideRect(inside);
    return PaneStart(m_pColInfo.get(), column, inside.left, m_cxSplitterGap);
}

CRect* CSplitterWnd::RowTracker()
{
    return RowOfHit(m_htTrack) >= 0 ? &m_rectTracker : nullptr;
}

CRect* CSplitterWnd::ColumnTracker()
{
    if (ColumnOfHit(m_htTrack) < 0)
        return nullptr;
    // Must agree with the rectangles StartTracking fills: the second one belongs to the column on
    // a crossing alone.
    return RowOfHit(m_htTrack) >= 0 ? &m_rectTracker2 : &m_rectTracker;
}
