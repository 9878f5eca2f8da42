#include "controls/views/CtrlSplit.h"

#include "controls/ControlMessages.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxSetRedraw.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

constexpr WORD kRowCursorId = 32645;
constexpr WORD kColumnCursorId = 32644;
constexpr WORD kBothWaysCursorId = 30979;

CCtrlSplit::GridPaneTest g_gridPaneTest = nullptr;

enum class SplitShape { Rows, Columns, BothWays };

// The program's cursor of the id, else the system's shape.
HCURSOR LoadSplitCursor(WORD id, LPCWSTR systemShape)
{
    const HCURSOR cursor = LoadCursorW(nullptr, MAKEINTRESOURCE(id));
    return cursor != nullptr ? cursor : Cursor::SystemCursor(systemShape);
}

// Loaded once for the process and kept: the splitter sets its cursor at every mouse move.
HCURSOR SplitCursor(SplitShape shape)
{
    static const std::array<HCURSOR, 3> cursors{LoadSplitCursor(kRowCursorId, IDC_SIZENS),
        LoadSplitCursor(kColumnCursorId, IDC_SIZEWE), LoadSplitCursor(kBothWaysCursorId, IDC_SIZEALL)};
    return cursors[static_cast<std::size_t>(shape)];
}

// The window's rectangle in the client coordinates of the window given.
CRect PlaceIn(const CWnd& window, HWND pane)
{
    CRect rect;
    ::GetWindowRect(pane, &rect);
    window.ScreenToClient(&rect);
    return rect;
}

}  // namespace

IMPLEMENT_DYNCREATE(CCtrlSplit, CSplitterWnd)

BEGIN_MESSAGE_MAP(CCtrlSplit, CSplitterWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_APP_HELP_LAYOUT, &CCtrlSplit::OnHelpLayout)
END_MESSAGE_MAP()

CCtrlSplit::CCtrlSplit()
{
    m_cxSplitter = m_cySplitter = 5;
    m_cxBorderShare = m_cyBorderShare = 0;
    m_cxSplitterGap = m_cySplitterGap = 5;
    m_cxBorder = m_cyBorder = 2;
}

void CCtrlSplit::SetGridPaneTest(GridPaneTest test)
{
    g_gridPaneTest = test;
}

void CCtrlSplit::SetPaneSize(int row, int pixels)
{
    m_rowSizes[row] = pixels;
}

void CCtrlSplit::SetColumnSize(int column, int pixels)
{
    m_columnSizes[column] = pixels;
}

void CCtrlSplit::SetPaneWeight(int row, int weight)
{
    m_rowSizes[row] = -weight;
}

void CCtrlSplit::SetColumnWeight(int column, int weight)
{
    m_columnSizes[column] = -weight;
}

void CCtrlSplit::RecalcPaneSizes()
{
    if (m_hWnd == nullptr || m_pRowInfo == nullptr || m_pColInfo == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    DistributeLine(m_pRowInfo.get(), m_nRows, client.Height() - (m_nRows - 1) * m_nRowGap, m_rowSizes, m_rowPercents);
    DistributeLine(
        m_pColInfo.get(), m_nCols, client.Width() - (m_nCols - 1) * m_nColumnGap, m_columnSizes, m_columnPercents);
    RecalcLayout();
}

int CCtrlSplit::GetRowPercent(int row) const
{
    return LinePercent(row, true);
}

int CCtrlSplit::GetColumnPercent(int column) const
{
    return LinePercent(column, false);
}

CWnd* CCtrlSplit::GetActivePane(int* row, int* column)
{
    CWnd* const focus = GetFocus();
    return IsChildPane(focus, row, column) ? focus : nullptr;
}

void CCtrlSplit::SetActivePane(int row, int column, CWnd* window)
{
    if (CWnd* const pane = window != nullptr ? window : GetPane(row, column))
        pane->SetFocus();
}

void CCtrlSplit::OnDrawSplitter(CDC*, ESplitType, const CRect&) {}

void CCtrlSplit::OnInvertTracker(const CRect&) {}

BOOL CCtrlSplit::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // OnNotify has sent the parent its panes' notifications already.
    if (code == CN_NOTIFY)
        return FALSE;
    CWnd* const parent = GetParent();
    return parent != nullptr && parent->OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CCtrlSplit::PreCreateWindow(CREATESTRUCT& creation)
{
    // Double clicks start a drag as presses do.
    if (creation.lpszClass == nullptr) {
        static const LPCTSTR splitClass = AfxRegisterWndClass(CS_DBLCLKS, Cursor::SystemCursor(IDC_ARROW));
        creation.lpszClass = splitClass;
    }
    creation.style |= WS_CLIPCHILDREN;
    return CSplitterWnd::PreCreateWindow(creation);
}

BOOL CCtrlSplit::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = ::SendMessage(::GetParent(m_hWnd), WM_NOTIFY, wParam, lParam);
    // The pane's own reflected handling; the parent's answer stands.
    LRESULT own = 0;
    CWnd::OnNotify(wParam, lParam, &own);
    return TRUE;
}

void CCtrlSplit::StartTracking(int hit)
{
    CSplitterWnd::StartTracking(hit);
    if (!m_bTracking)
        return;
    // The panes have no minimum: the bar may go anywhere inside.
    GetInsideRect(m_rectLimit);
    // The proportions of the next resize are those that the drag leaves.
    m_rowPercents.clear();
    m_columnPercents.clear();
}

void CCtrlSplit::StopTracking(BOOL)
{
    if (!m_bTracking)
        return;
    m_bTracking = FALSE;
    ReleaseCapture();
    m_bTracking2 = FALSE;
    m_htTrack = noHit;
    ::SendMessage(::GetParent(m_hWnd), WM_APP_SPLITTER_MOVED, 0, 0);
}

void CCtrlSplit::SetSplitCursor(int hit)
{
    const bool rows = hit == vSplitterBox || RowOfHit(hit) >= 0;
    const bool columns = hit == hSplitterBox || ColumnOfHit(hit) >= 0;
    if (hit == bothSplitterBox || (rows && columns))
        ::SetCursor(SplitCursor(SplitShape::BothWays));
    else if (rows)
        ::SetCursor(SplitCursor(SplitShape::Rows));
    else if (columns)
        ::SetCursor(SplitCursor(SplitShape::Columns));
}

BOOL CCtrlSplit::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CCtrlSplit::OnPaint()
{
    CPaintDC dc(this);
    const COLORREF window = GetThemeColor(THEME_WINDOW);
    CRect border;
    GetClientRect(border);
    dc.Draw3dRect(border, window, window);
    border.DeflateRect(1, 1);
    dc.Draw3dRect(border, window, window);

    // The places of the panes that show, empty for the others.
    std::vector<CRect> places(static_cast<std::size_t>(m_nRows * m_nCols));
    const auto placeAt = [&](int row, int column) -> CRect& {
        return places[static_cast<std::size_t>(row * m_nCols + column)];
    };
    for (int row = 0; row < m_nRows; ++row) {
        for (int column = 0; column < m_nCols; ++column) {
            const CWnd* const pane = GetPane(row, column);
            if (pane == nullptr || !pane->IsWindowVisible())
                continue;
            CRect& place = placeAt(row, column);
            place = PlaceIn(*this, pane->m_hWnd);
            const bool highlighted = m_bHighlight && (g_gridPaneTest == nullptr || !g_gridPaneTest(pane));
            const COLORREF frame = highlighted ? GetThemeColor(THEME_LINE) : window;
            CRect around = place;
            around.InflateRect(1, 1);
            dc.Draw3dRect(around, frame, frame);
        }
    }
    for (int row = 0; row < m_nRows; ++row) {
        for (int column = 0; column + 1 < m_nCols; ++column) {
            const CRect& left = placeAt(row, column);
            const CRect& right = placeAt(row, column + 1);
            if (!left.IsRectEmpty() && !right.IsRectEmpty())
                dc.FillSolidRect(CRect(left.right, left.top - 1, right.left, left.bottom + 1), window);
        }
    }
    for (int column = 0; column < m_nCols; ++column) {
        for (int row = 0; row + 1 < m_nRows; ++row) {
            const CRect& upper = placeAt(row, column);
            const CRect& lower = placeAt(row + 1, column);
            if (!upper.IsRectEmpty() && !lower.IsRectEmpty())
                dc.FillSolidRect(CRect(upper.left, upper.bottom + 1, upper.right, lower.top - 1), window);
        }
    }
}

void CCtrlSplit::OnSize(UINT type, int cx, int cy)
{
    // Measured before the panes move.
    if (cy > 0 && m_rowPercents.empty()) {
        for (int row = 0; row < m_nRows; ++row)
            m_rowPercents[row] = GetRowPercent(row);
    }
    if (cx > 0 && m_columnPercents.empty()) {
        for (int column = 0; column < m_nCols; ++column)
            m_columnPercents[column] = GetColumnPercent(column);
    }
    CSplitterWnd::OnSize(type, cx, cy);
    RecalcPaneSizes();
}

void CCtrlSplit::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_bTracking) {
        CSplitterWnd::OnMouseMove(flags, point);
        return;
    }
    // The panes show their new sizes at once, painted in one go.
    const CGrfxSetRedraw redraw(m_hWnd, true, true);
    CSplitterWnd::OnMouseMove(flags, point);
    ApplyTracker();
}

void CCtrlSplit::OnLButtonDblClk(UINT flags, CPoint point)
{
    CSplitterWnd::OnLButtonDown(flags, point);
}

LRESULT CCtrlSplit::OnHelpLayout(WPARAM, LPARAM)
{
    RecalcPaneSizes();
    return 0;
}

void CCtrlSplit::DistributeLine(CRowColInfo* infos, int count, int space, const std::map<int, int>& sizes,
    const std::map<int, int>& percents)
{
    const auto entryOf = [](const std::map<int, int>& map, int index) -> std::optional<int> {
        const auto found = map.find(index);
        return found != map.end() ? std::optional<int>(found->second) : std::nullopt;
    };
    std::vector<int> wanted(static_cast<std::size_t>(count), -1);
    for (int index = 0; index < count; ++index) {
        if (const auto entry = entryOf(sizes, index); entry && *entry >= 0) {
            wanted[index] = *entry;
            space -= *entry;
        }
    }
    // Lines with neither a size nor a proportion share the space as they share their current sizes.
    std::vector<int> current(static_cast<std::size_t>(count), 0);
    long long currentTotal = 0;
    for (int index = 0; index < count; ++index) {
        const auto entry = entryOf(sizes, index);
        if (entry && *entry >= 0)
            continue;
        const auto weight = entry ? std::optional<int>(-*entry) : entryOf(percents, index);
        if (weight) {
            wanted[index] = static_cast<int>(static_cast<long long>(*weight) * space / 100);
        } else {
            current[index] = std::max(1, infos[index].nCurSize);
            currentTotal += current[index];
        }
    }
    for (int index = 0; index < count; ++index) {
        if (current[index] > 0)
            wanted[index] = std::max(0LL, current[index] * static_cast<long long>(space) / currentTotal);
        infos[index].nIdealSize = std::max(0, wanted[index]);
        infos[index].nMinSize = 0;
    }
}

void CCtrlSplit::ApplyTracker()
{
    // A pane ends a pixel short of the tracker's edge.
    const CRect* const rows = RowTracker();
    const CRect* const columns = ColumnTracker();
    if (rows != nullptr)
        TrackRowSize(rows->top - 1, RowOfHit(m_htTrack));
    if (columns != nullptr)
        TrackColumnSize(columns->left - 1, ColumnOfHit(m_htTrack));
    if (rows != nullptr || columns != nullptr)
        RecalcLayout();
}

int CCtrlSplit::LinePercent(int index, bool rows) const
{
    CRect client;
    GetClientRect(client);
    if (client.IsRectEmpty())
        return 0;
    const int count = rows ? m_nRows : m_nCols;
    int total = 0;
    int share = 0;
    for (int line = 0; line < count; ++line) {
        const CWnd* const pane = rows ? GetPane(line, 0) : GetPane(0, line);
        const CRect place = pane != nullptr ? PlaceIn(*this, pane->m_hWnd) : CRect();
        const int extent = rows ? place.Height() : place.Width();
        total += extent;
        if (line == index)
            share = extent;
    }
    return share * 100 / std::max(total, 1);
}
