/*
 * Implements a docking bar whose edge strips can be dragged to resize it. Each position change
 * notes which dock bar is the parent and forces a frame recalculation, which decides the strips;
 * hit testing then reports them as sizing borders. A press on one starts a drag that captures the
 * mouse, works out limits, and writes new sizes into the bars of the row as the pointer moves. The
 * layout functions hand those stored sizes to the frame, either during the drag or once it ends.
 * Drag positions and limits are in screen coordinates throughout.
 */
#include "controls/bars/CtrlBarBase.h"

#include "controls/bars/SCBDockContext.h"
#include "controls/bars/VantorDockBar.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxSetRedraw.h"
#include "platform/gdi/Blits.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/DockState.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/windows/DeferredPlacement.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowTree.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CCtrlBarBase, CBaseDialogBar)

BEGIN_MESSAGE_MAP(CCtrlBarBase, CBaseDialogBar)
    ON_WM_CREATE()
    ON_WM_SETTEXT()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

namespace {

// The bars of the row that holds the bar in its dock bar, hidden ones included.
std::vector<CControlBar*> RowOf(const CControlBar& bar)
{
    // Null entries separate the rows: in {null, A, B, null, C, null} the row of B is {A, B}. A bar
    // without a dock bar, or not listed in it, gets an empty row.
    std::vector<CControlBar*> row;
    if (bar.m_pDockBar == nullptr)
        return row;
    const auto& bars = bar.m_pDockBar->m_arrBars;
    INT_PTR at = 0;
    while (at < bars.GetSize() && bars[at] != &bar)
        ++at;
    if (at == bars.GetSize())
        return row;
    INT_PTR first = at;
    while (first > 0 && bars[first - 1] != nullptr)
        --first;
    for (INT_PTR index = first; index < bars.GetSize() && bars[index] != nullptr; ++index)
        row.push_back(bars[index]);
    return row;
}

// True for edges that move sideways; every other code counts as moving up or down.
bool AcrossX(UINT edge)
{
    return edge == HTLEFT || edge == HTRIGHT;
}

}  // namespace

CCtrlBarBase::CCtrlBarBase(UINT controlId) : m_controlId(controlId == static_cast<UINT>(-1) ? kDefaultControlId : controlId) {}

BOOL CCtrlBarBase::Create(LPCTSTR title, CWnd* parent, UINT id, DWORD style)
{
    // The CBRS bits are kept here and stripped from the window style below.
    m_dwStyle = style & CBRS_ALL;
    // Registered once for all bars; CS_DBLCLKS is what makes double clicks arrive as such.
    static const LPCTSTR barClass = AfxRegisterWndClass(CS_DBLCLKS, Cursor::SystemCursor(IDC_ARROW), nullptr, nullptr);
    const UINT windowId = id == static_cast<UINT>(-1) ? m_controlId : id;
    if (!CreateEx(0, barClass, title, (style & ~CBRS_ALL) | WS_CHILD, 0, 0, 0, 0, parent != nullptr ? parent->m_hWnd : nullptr,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(windowId))))
        return FALSE;
    SetBorders(0, 0, 0, 0);
    return TRUE;
}

BOOL CCtrlBarBase::Create(LPCTSTR title, CWnd* parent, CSize size, UINT id, DWORD style)
{
    // All three states start with the same size and go their own ways as the user resizes the bar.
    m_sizeHorz = m_sizeVert = m_sizeFloat = size;
    return Create(title, parent, id, style);
}

// Creation from a dialog template is refused; the forms that take a title are the ones to use.
BOOL CCtrlBarBase::Create(CWnd*, UINT, UINT, UINT)
{
    return FALSE;
}

// Rewrites the saved docking state, moving the floating entries that list this bar. Each call
// moves them again, so it must run once per saved state. With a small caption of 22 pixels an
// entry moves 1 right and 23 down.
void CCtrlBarBase::FixFloatingStates(LPCTSTR profileName)
{
    CDockState state;
    state.LoadState(profileName);
    const auto id = static_cast<UINT>(GetDlgCtrlID());
    for (INT_PTR entry = 0; entry < state.m_arrBarInfo.GetSize(); ++entry) {
        CControlBarInfo& info = *state.m_arrBarInfo[entry];
        if (!info.m_bFloating)
            continue;
        for (INT_PTR index = 0; index < info.m_arrBarID.GetSize(); ++index) {
            if (info.m_arrBarID[index] == id) {
                // Saved before the floating frames had their small caption.
                info.m_pointPos.Offset(1, GetSystemMetrics(SM_CYSMCAPTION) + 1);
                break;
            }
        }
    }
    state.SaveState(profileName);
}

void CCtrlBarBase::BeginResize(UINT edge, CPoint point)
{
    SetCapture();
    SendMessage(WM_ENTERSIZEMOVE);
    // Nothing left to paint over the tracker once it is drawn.
    if (!m_liveResize)
        RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
    m_trackedEdge = edge;
    m_tracking = true;
    const CPoint centre = EdgeRect(edge).CenterPoint();
    m_trackPos = AcrossX(edge) ? point.x : point.y;
    // How far from the strip's centre the press was, so the tracker does not jump to the pointer:
    // a press at 300 on a strip centred at 302 gives -2.
    m_trackOffset = m_trackPos - (AcrossX(edge) ? centre.x : centre.y);
    // Both limits start at the press and are widened by the functions below; if they find no room,
    // the edge cannot move.
    m_trackMin = m_trackMax = m_trackPos;
    if (EdgeSplitsRow(edge))
        LimitsAlongRow();
    else
        LimitsAcrossRow();
    DrawResizeTracker();
}

// Bars before the edge can give up space when it moves back, bars after it when it moves on. With
// widths 300, 200 and 250, minimum 100 each, the left edge of the second can go 200 left and 100 +
// 150 = 250 right.
void CCtrlBarBase::LimitsAlongRow()
{
    std::vector<CCtrlBarBase*> bars;
    int index = -1;
    GetRowBars(bars, index);
    if (index < 0)
        return;
    const size_t split = static_cast<size_t>(index) + (m_trackedEdge == HTRIGHT || m_trackedEdge == HTBOTTOM ? 1 : 0);
    for (size_t at = 0; at < bars.size(); ++at) {
        CCtrlBarBase& bar = *bars[at];
        // The stored lengths are brought in line with the windows, because the drag takes from and
        // adds to the stored ones.
        StoredLength(bar) = Length(bar);
        const int room = std::max(0, StoredLength(bar) - MinimumLength(bar));
        if (at < split)
            m_trackMin -= room;
        else
            m_trackMax += room;
    }
}

// The whole row changes thickness together, so it can shrink only to the largest minimum among its
// visible bars and grow only into what the frame's bars leave free. For a right-docked bar 300
// wide, minimum 100, with 500 free, the left edge can go 500 left and 200 right.
void CCtrlBarBase::LimitsAcrossRow()
{
    std::vector<CCtrlBarBase*> bars;
    int index = -1;
    GetRowBars(bars, index);
    const bool horz = IsHorzDocked() != FALSE;
    CRect window;
    GetWindowRect(window);
    int largestMinimum = 0;
    for (const CCtrlBarBase* const bar : bars)
        largestMinimum = std::max(largestMinimum, static_cast<int>(horz ? bar->m_minHorz.cy : bar->m_minVert.cx));
    const int shrink = std::max(0, static_cast<int>(horz ? window.Height() : window.Width()) - largestMinimum);
    int room = 0;
    if (m_pDockSite != nullptr) {
        CRect rest;
        // reposQuery only measures the rest; no window is moved.
        m_pDockSite->RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST, reposQuery, rest);
        room = std::max(0, static_cast<int>(horz ? rest.Height() : rest.Width()));
    }
    const bool nearEdge = m_trackedEdge == HTTOP || m_trackedEdge == HTLEFT;
    m_trackMin -= nearEdge ? room : shrink;
    m_trackMax += nearEdge ? shrink : room;
}

void CCtrlBarBase::EndResize()
{
    if (!m_tracking)
        return;
    // Drawing a second time at the same position erases the tracker, so this comes before any
    // state changes.
    DrawResizeTracker();
    // Cleared before the capture is released: the release sends WM_CAPTURECHANGED, whose handler
    // would otherwise end the resize a second time.
    m_tracking = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_pDockSite != nullptr)
        m_pDockSite->DelayRecalcLayout();
    SendMessage(WM_EXITSIZEMOVE);
}

// Takes a screen point. Sizes are written straight into the bars during the drag, so however it
// ends, the last size stays.
void CCtrlBarBase::TrackResize(CPoint point)
{
    if (!m_tracking)
        return;
    const int position = std::clamp(static_cast<int>(AcrossX(m_trackedEdge) ? point.x : point.y), m_trackMin, m_trackMax);
    if (position == m_trackPos)
        return;
    // Erases the tracker at the old position, which must happen before m_trackPos changes.
    DrawResizeTracker();
    const int delta = position - m_trackPos;
    m_trackPos = position;
    if (EdgeSplitsRow(m_trackedEdge)) {
        ShareAlongRow(delta);
    } else {
        CSize& size = DockedSize();
        // The near edges grow the bar when they move back: HTLEFT moved by -20 makes it 20 wider.
        switch (m_trackedEdge) {
        case HTLEFT: size.cx -= delta; break;
        case HTRIGHT: size.cx += delta; break;
        case HTTOP: size.cy -= delta; break;
        default: size.cy += delta; break;
        }
        std::vector<CCtrlBarBase*> bars;
        int index = -1;
        GetRowBars(bars, index);
        // Visible bars of the row share one thickness; their lengths along the row are left alone.
        for (CCtrlBarBase* const bar : bars) {
            if (IsHorzDocked())
                bar->m_sizeHorz.cy = size.cy;
            else
                bar->m_sizeVert.cx = size.cx;
        }
    }
    DrawResizeTracker();
    if (m_liveResize && m_pDockSite != nullptr) {
        // Holds back the frame's redrawing until the layout is finished.
        const CGrfxSetRedraw guard(m_pDockSite->m_hWnd);
        m_pDockSite->RecalcLayout();
    }
}

// Moves length between the bars on the two sides of the edge and keeps the row's total. With 300,
// 200 and 250, minimum 100 each, and the first gap moved by 150, the second gives 100, the third
// 50, and the first becomes 450.
void CCtrlBarBase::ShareAlongRow(int delta)
{
    std::vector<CCtrlBarBase*> bars;
    int index = -1;
    GetRowBars(bars, index);
    const int split = index + (m_trackedEdge == HTRIGHT || m_trackedEdge == HTBOTTOM ? 1 : 0);
    // An edge at either end of the row has no bar on its other side to trade with.
    if (index < 0 || split <= 0 || split >= static_cast<int>(bars.size()))
        return;
    // The bar the edge moves away from grows; those it moves towards shrink, nearest first.
    const int step = delta > 0 ? 1 : -1;
    const int gainer = delta > 0 ? split - 1 : split;
    int wanted = std::abs(delta);
    for (int giver = gainer + step; wanted > 0 && giver >= 0 && giver < static_cast<int>(bars.size()); giver += step) {
        CCtrlBarBase& bar = *bars[static_cast<size_t>(giver)];
        const int given = std::clamp(StoredLength(bar) - MinimumLength(bar), 0, wanted);
        StoredLength(bar) -= given;
        wanted -= given;
    }
    // The gainer gets only what was really given, which is less than the distance when the others
    // reach their minimums.
    StoredLength(*bars[static_cast<size_t>(gainer)]) += std::abs(delta) - wanted;
}

// Inverts a halftone strip on the frame, so two calls with the same position cancel out. Each draw
// must be paired with an erase before the position changes. With live resizing the bars themselves
// show the change and nothing is drawn.
void CCtrlBarBase::DrawResizeTracker()
{
    if (m_liveResize || m_pDockSite == nullptr)
        return;
    const bool acrossX = AcrossX(m_trackedEdge);
    CRect rect = EdgeRect(m_trackedEdge);
    // An edge across the row resizes all of it, so the tracker runs the full length of the dock
    // bar.
    if (!EdgeSplitsRow(m_trackedEdge) && m_pDockBar != nullptr) {
        CRect dock;
        m_pDockBar->GetWindowRect(dock);
        if (acrossX) {
            rect.top = dock.top + 1;
            rect.bottom = dock.bottom - 1;
        } else {
            rect.left = dock.left + 1;
            rect.right = dock.right - 1;
        }
    }
    const CPoint centre = rect.CenterPoint();
    // Where the strip's centre should be now, less where the window still has it.
    const int shift = m_trackPos - m_trackOffset - (acrossX ? centre.x : centre.y);
    rect.OffsetRect(acrossX ? shift : 0, acrossX ? 0 : shift);
    CRect frame;
    m_pDockSite->GetWindowRect(frame);
    // From screen to frame window coordinates, since DCX_WINDOW puts the origin at the window's
    // corner, not the client area's.
    rect.OffsetRect(-frame.left, -frame.top);
    const HDC handle = ::GetDCEx(m_pDockSite->m_hWnd, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    CDC* const dc = CDC::FromHandle(handle);
    CBrush* const previous = dc->SelectObject(CDC::GetHalftoneBrush());
    dc->PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
    dc->SelectObject(previous);
    ::ReleaseDC(m_pDockSite->m_hWnd, handle);
}

// Paints nothing here; a derived bar draws its strips by overriding it.
void CCtrlBarBase::PaintNonClient(CDC*, CRect) {}

// Takes the strips out of the client area, which leaves them to non-client painting and hit
// testing.
void CCtrlBarBase::CalcNcClient(CRect& rect, UINT)
{
    CalcInsideRect(rect, IsHorzDocked());
    if ((m_edgeFlags & edgeLeft) != 0)
        rect.left += m_edgeWidth;
    if ((m_edgeFlags & edgeRight) != 0)
        rect.right -= m_edgeWidth;
    if ((m_edgeFlags & edgeTop) != 0)
        rect.top += m_edgeWidth;
    if ((m_edgeFlags & edgeBottom) != 0)
        rect.bottom -= m_edgeWidth;
}

// Stacks the row's visible bars from top to bottom without gaps, beginning at -2: heights 120 and
// 80 put them at -2 and 118. Only bars out of place are moved, and a new layout is requested only
// if one was.
void CCtrlBarBase::AlignBarsInRow()
{
    std::vector<CCtrlBarBase*> bars;
    int index = -1;
    GetRowBars(bars, index);
    bool moved = false;
    int top = -2;
    for (CCtrlBarBase* const bar : bars) {
        CRect place;
        bar->GetWindowRect(place);
        ::MapWindowPoints(nullptr, ::GetParent(bar->m_hWnd), reinterpret_cast<LPPOINT>(&place), 2);
        const CSize size = bar->DockedSize();
        const CRect target(CPoint(place.left, top), size);
        if (target != place) {
            bar->MoveWindow(target, TRUE);
            moved = true;
        }
        top = target.bottom;
    }
    if (moved && m_pDockSite != nullptr)
        m_pDockSite->DelayRecalcLayout();
}

void CCtrlBarBase::EnableDocking(DWORD sides)
{
    m_dwDockStyle = sides & CBRS_ALIGN_ANY;
    // Made once; later calls change only the allowed sides.
    if (m_pDockContext == nullptr)
        m_pDockContext = std::make_unique<CSCBDockContext>(this);
    // An owner never set stands for the parent: kept as the owner once a dock bar is the parent.
    if (GetOwner() == GetParent())
        SetOwner(GetParent());
}

// Goes by the dock bar id noted at the last position change, so a bar with no dock bar as its
// parent also counts as floating.
BOOL CCtrlBarBase::IsFloating() const
{
    return !IsHorzDocked() && !IsVertDocked();
}

BOOL CCtrlBarBase::IsHorzDocked() const
{
    return m_dockBarId == AFX_IDW_DOCKBAR_TOP || m_dockBarId == AFX_IDW_DOCKBAR_BOTTOM;
}

BOOL CCtrlBarBase::IsVertDocked() const
{
    return m_dockBarId == AFX_IDW_DOCKBAR_LEFT || m_dockBarId == AFX_IDW_DOCKBAR_RIGHT;
}

// Lists the row's visible resizable bars in order, with this bar's place among them. The index
// stays -1 when this bar is hidden or in no row.
void CCtrlBarBase::GetRowBars(std::vector<CCtrlBarBase*>& bars, int& index) const
{
    bars.clear();
    index = -1;
    for (CControlBar* const bar : RowOf(*this)) {
        auto* const resizable = dynamic_cast<CCtrlBarBase*>(bar);
        if (resizable == nullptr || !resizable->IsVisible())
            continue;
        if (resizable == this)
            index = static_cast<int>(bars.size());
        bars.push_back(resizable);
    }
}

// A stretched bar takes its stored thickness and a fixed long length; otherwise the stored size
// counts, raised to the minimum.
CSize CCtrlBarBase::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    if (stretch)
        return horz ? CSize(kStretchedBarLength, m_sizeHorz.cy) : CSize(m_sizeVert.cx, kStretchedBarLength);
    ApplyRowDelayedShows();
    const CSize& size = horz ? m_sizeHorz : m_sizeVert;
    const CSize& minimum = horz ? m_minHorz : m_minVert;
    return CSize(std::max(size.cx, minimum.cx), std::max(size.cy, minimum.cy));
}

// Docked modes go to the base class. Floating, the length replaces the height or the width and is
// remembered, so a later call for the last used size or a commit returns it. A length of 60
// against a minimum width of 100 gives 100.
CSize CCtrlBarBase::CalcDynamicLayout(int length, DWORD mode)
{
    if ((mode & (LM_HORZDOCK | LM_VERTDOCK)) != 0)
        return CBaseDialogBar::CalcDynamicLayout(length, mode);
    if ((mode & (LM_MRUWIDTH | LM_COMMIT)) == 0)
        ((mode & LM_LENGTHY) != 0 ? m_sizeFloat.cy : m_sizeFloat.cx) = length;
    m_sizeFloat.cx = std::max(m_sizeFloat.cx, m_minFloat.cx);
    m_sizeFloat.cy = std::max(m_sizeFloat.cy, m_minFloat.cy);
    return m_sizeFloat;
}

// Carries out the row's pending shows and hides in one deferred batch. It does nothing while the
// dock bar is only measuring, when windows must stay as they are.
void CCtrlBarBase::ApplyRowDelayedShows()
{
    const auto* const dockBar = dynamic_cast<const CVantorDockBar*>(m_pDockBar);
    if (dockBar == nullptr || dockBar->IsMeasuring())
        return;
    const std::vector<CControlBar*> row = RowOf(*this);
    AFX_SIZEPARENTPARAMS layout;
    layout.hDWP = BeginDeferWindowPos(static_cast<int>(row.size()));
    for (CControlBar* const bar : row)
        bar->RecalcDelayShow(&layout);
    EndDeferWindowPos(layout.hDWP);
}

// The strip's rectangle in screen coordinates, used for hit testing as well as for the tracker.
CRect CCtrlBarBase::EdgeRect(UINT edge) const
{
    CRect window;
    GetWindowRect(window);
    if ((m_edgeFlags & edgesShrunk) != 0)
        window.DeflateRect(1, 1);
    const bool horz = IsHorzDocked() != FALSE;
    CRect rect = window;
    switch (edge) {
    case HTLEFT: rect.right = rect.left + m_edgeWidth; break;
    case HTRIGHT: rect.left = rect.right - m_edgeWidth; break;
    case HTTOP: rect.bottom = rect.top + m_edgeWidth; break;
    default: rect.top = rect.bottom - m_edgeWidth; break;
    }
    // Strips between bars of a row are shortened by the strip width at both ends, leaving the
    // corners to the strips across the row: 4 wide and 200 high, a left strip covers 4 to 196.
    if (AcrossX(edge) && horz)
        rect.DeflateRect(0, m_edgeWidth);
    else if (!AcrossX(edge) && !horz)
        rect.DeflateRect(m_edgeWidth, 0);
    return rect;
}

// Returned by reference so that a drag can write to it; a floating bar gets the vertical size.
CSize& CCtrlBarBase::DockedSize()
{
    return IsHorzDocked() ? m_sizeHorz : m_sizeVert;
}

// True for left and right in a horizontal row and for top and bottom in a vertical one, where the
// edge trades length between neighbours.
bool CCtrlBarBase::EdgeSplitsRow(UINT edge) const
{
    return AcrossX(edge) == (IsHorzDocked() != FALSE);
}

// The length the window has now along the row; the direction comes from this bar, not from the one
// passed in.
int CCtrlBarBase::Length(const CCtrlBarBase& bar) const
{
    CRect window;
    bar.GetWindowRect(window);
    return IsHorzDocked() ? window.Width() : window.Height();
}

// The length the layout will ask for, by reference so that it can be changed in place.
int& CCtrlBarBase::StoredLength(CCtrlBarBase& bar) const
{
    return IsHorzDocked() ? bar.m_sizeHorz.cx : bar.m_sizeVert.cy;
}

int CCtrlBarBase::MinimumLength(const CCtrlBarBase& bar) const
{
    return IsHorzDocked() ? bar.m_minHorz.cx : bar.m_minVert.cy;
}

int CCtrlBarBase::OnCreate(CREATESTRUCT* creation)
{
    if (CBaseDialogBar::OnCreate(creation) == -1)
        return -1;
    ApplyTexts();
    // Keeps the background fill in OnPaint from drawing over the child controls.
    ModifyStyle(0, WS_CLIPCHILDREN);
    return 0;
}

int CCtrlBarBase::OnSetText(LPCTSTR text)
{
    // The window takes the new text first; a floating bar then passes it to its dock bar and has
    // the mini frame laid out again.
    const auto result = static_cast<int>(Default());
    if (m_pDockBar != nullptr && m_pDockBar->m_bFloating) {
        m_pDockBar->SetWindowText(text);
        if (CFrameWnd* const miniFrame = m_pDockBar->GetParentFrame())
            miniFrame->DelayRecalcLayout();
    }
    return result;
}

void CCtrlBarBase::OnSize(UINT type, int cx, int cy)
{
    CBaseDialogBar::OnSize(type, cx, cy);
    if ((m_edgeFlags & stretchFirstChild) == 0)
        return;
    // With this flag the first child always fills the client area.
    if (const HWND child = ::GetWindow(m_hWnd, GW_CHILD))
        ::MoveWindow(child, 0, 0, cx, cy, TRUE);
}

void CCtrlBarBase::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    dc.FillSolidRect(client, GetThemeColor(THEME_WINDOW));
}

void CCtrlBarBase::OnNcPaint()
{
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(window);
    // The device context covers the whole window, so the rectangle starts at 0, 0 rather than at
    // the screen position.
    PaintNonClient(&dc, CRect(0, 0, window.Width(), window.Height()));
}

void CCtrlBarBase::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    // Only the four strip flags are worked out again; the other bits of m_edgeFlags are settings
    // and must survive.
    m_edgeFlags &= ~static_cast<UINT>(edgeLeft | edgeRight | edgeTop | edgeBottom);
    if (!IsFloating()) {
        // The strip between a bar and the one before it in the row.
        const std::vector<CControlBar*> row = RowOf(*this);
        // Hidden bars do not count: if everything before this bar is hidden, it is the first and
        // gets no strip.
        const bool first = std::none_of(row.begin(), std::find(row.begin(), row.end(), this),
            [](const CControlBar* bar) { return bar->IsVisible(); });
        if (!first)
            m_edgeFlags |= IsHorzDocked() ? edgeLeft : edgeTop;
    }
    // The first rectangle comes in as the window's and goes back as the client area's.
    CRect rect(params->rgrc[0]);
    CalcNcClient(rect, m_dockBarId);
    params->rgrc[0] = rect;
}

LRESULT CCtrlBarBase::OnNcHitTest(CPoint point)
{
    // A floating bar has no strips of its own to drag.
    if (IsFloating())
        return HTCLIENT;
    static constexpr struct {
        UINT flag;
        LRESULT code;
    } kEdges[] = {{edgeLeft, HTLEFT}, {edgeTop, HTTOP}, {edgeRight, HTRIGHT}, {edgeBottom, HTBOTTOM}};
    for (const auto& edge : kEdges)
        if ((m_edgeFlags & edge.flag) != 0 && EdgeRect(static_cast<UINT>(edge.code)).PtInRect(point))
            return edge.code;
    return HTCLIENT;
}

void CCtrlBarBase::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    // A second press during a drag must not start over, as that would reset the limits and draw
    // the tracker unpaired.
    if (IsBorderHit(hitTest) && !IsFloating() && !m_tracking)
        BeginResize(hitTest, point);
    else
        CBaseDialogBar::OnNcLButtonDown(hitTest, point);
}

void CCtrlBarBase::OnWindowPosChanging(WINDOWPOS* position)
{
    CBaseDialogBar::OnWindowPosChanging(position);
    // The strips depend on the place in the row, which any move may change.
    position->flags |= SWP_FRAMECHANGED;
    // Noted before the frame recalculation that the flag above causes, because the strips depend
    // on which side the bar is docked to.
    const auto* const dockBar = dynamic_cast<const CDockBar*>(GetParent());
    m_dockBarId = dockBar != nullptr ? static_cast<UINT>(dockBar->GetDlgCtrlID()) : 0;
}

void CCtrlBarBase::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_tracking) {
        CBaseDialogBar::OnMouseMove(flags, point);
        return;
    }
    // The limits were taken from a non-client press, which comes in screen coordinates.
    ClientToScreen(&point);
    TrackResize(point);
}

void CCtrlBarBase::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_tracking)
        EndResize();
    else
        CBaseDialogBar::OnLButtonUp(flags, point);
}

void CCtrlBarBase::OnRButtonDown(UINT flags, CPoint point)
{
    // The right button ends a drag too, and keeps the size reached.
    if (m_tracking)
        EndResize();
    else
        CBaseDialogBar::OnRButtonDown(flags, point);
}

void CCtrlBarBase::OnLButtonDown(UINT flags, CPoint point)
{
    // Docked bars are dragged by their owners' captions, never by their client area.
    if (m_pDockBar == nullptr)
        CBaseDialogBar::OnLButtonDown(flags, point);
}

void CCtrlBarBase::OnLButtonDblClk(UINT flags, CPoint point)
{
    // Like single clicks, double clicks reach the base class only for a bar outside any dock bar,
    // so a floating one inside its own dock bar ignores them.
    if (m_pDockBar == nullptr)
        CBaseDialogBar::OnLButtonDblClk(flags, point);
}

void CCtrlBarBase::OnCaptureChanged(CWnd* capturing)
{
    // Losing the capture to another window ends the drag, since no button release would arrive
    // here to do it.
    if (m_tracking && capturing != this)
        EndResize();
    CBaseDialogBar::OnCaptureChanged(capturing);
}
