/*
 * Keeps a form at the bottom of the view whose height changes as the user drags a grip band in its
 * non-client area. Mouse moves from the client and non-client areas both go to Track in screen
 * coordinates; it arms the band and, once a press has set m_dragging, passes the pointer to
 * DragTo. DragTo stores m_wantedHeight and has the view lay itself out by sending it a WM_SIZE.
 * Set the collapsed flag before calling UpdateCollapsed, since the frame calculation, painting and
 * arming read it.
 */
#include "views/panes/VantorBarBottom.h"

#include "controls/WindowPlacement.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxSetRedraw.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/cells/GridCells.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/HitTest.h"
#include "views/VantorView.h"
#include "vocabulary/PhraseLookup.h"

BEGIN_MESSAGE_MAP(CVantorBarBottom, CBaseFormView)
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCPAINT()
    ON_WM_NCMOUSEMOVE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETTEXT()
    ON_WM_MOUSEACTIVATE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

constexpr int kBaseHeight = 160;
constexpr int kHeightPerFontStep = 10;
constexpr int kDotSize = 6;
constexpr int kGridClearance = 2;

}  // namespace

CVantorBarBottom::CVantorBarBottom(CVantorView& view, UINT templateId) : CBaseFormView(templateId), m_view(view)
{
    // Adds ten for each point above 100 and never drops below the base: 110 gives 260, 90 stays at
    // 160. A third of the monitor's work area is the cap, so 125 asks for 410 but gets 346 on a
    // work area 1040 high; an empty work area sets no cap.
    m_wantedHeight = kBaseHeight + std::max(0, (g_nFontSizePercent - 100) * kHeightPerFontStep);
    RECT work{};
    GetMonitorWorkArea(&work, nullptr);
    if (work.bottom > work.top)
        m_wantedHeight = std::min(m_wantedHeight, static_cast<int>(work.bottom - work.top) / 3);
}

void CVantorBarBottom::OnInitialUpdate()
{
    if (m_initialized)
        return;
    m_initialized = true;
    CBaseFormView::OnInitialUpdate();
    SetUp();
}

void CVantorBarBottom::SetUp()
{
    m_collapsed = false;
    m_visible = true;
}

void CVantorBarBottom::UpdateCollapsed(bool notify)
{
    // The band comes and goes with the non-client area.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (!notify)
        return;
    LayOutView();
    if (!m_collapsed)
        return;
    if (const CSchedBrowse* const browse = m_view.GetActiveBrowse()) {
        if (CGridCells* const grid = m_view.GetBrowseGrid(*browse); grid != nullptr && grid->m_hWnd != nullptr)
            grid->SetFocus();
    }
}

void CVantorBarBottom::LayOutView()
{
    CRect client;
    m_view.GetClientRect(&client);
    m_view.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

void CVantorBarBottom::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    CBaseFormView::OnNcCalcSize(calcValidRects, params);
    // The base call has turned rgrc[0] into the client rectangle. The clamp gives a form lower
    // than the band an empty client area, not a negative one.
    if (!m_collapsed)
        params->rgrc[0].top = std::min(params->rgrc[0].top + m_bandHeight, params->rgrc[0].bottom);
}

CRect CVantorBarBottom::GetBandRect() const
{
    CRect window;
    GetWindowRect(&window);
    window.bottom = std::min(window.bottom, window.top + m_bandHeight);
    return window;
}

LRESULT CVantorBarBottom::OnNcHitTest(CPoint point)
{
    CRect window;
    GetWindowRect(&window);
    return window.PtInRect(point) && point.y <= window.top + m_bandHeight ? HTCAPTION : HTCLIENT;
}

void CVantorBarBottom::OnNcPaint()
{
    if (m_collapsed)
        return;
    CWindowDC windowDC(this);
    CRect window;
    GetWindowRect(&window);
    const CRect band(0, 0, window.Width(), std::min(window.Height(), m_bandHeight));
    CGrfxDC dc(m_hWnd, false, &windowDC, band, 0);
    dc.FillRect(band.left, band.top, band.right, band.bottom, GetThemeColor(THEME_WINDOW));
    Gdiplus::Graphics graphics(windowDC.GetSafeHdc());
    Gdiplus::Graphics* const previous = dc.SetGraphics(&graphics);
    Gdiplus::SolidBrush dots(Gdiplus::Color(ArgbFromColorRef(GetThemeColor(THEME_FRAME), 255)));
    const int middle = band.Width() / 2;
    for (const int left : {middle - 12, middle - 3, middle + 6})
        dc.DrawEllipse(nullptr, &dots, left, band.top + 1, kDotSize, kDotSize);
    // graphics is declared after dc and so destroyed before it; dc must have its former one back
    // by then.
    dc.RestoreGraphics(previous);
}

void CVantorBarBottom::Track(CPoint screenPoint)
{
    if (m_dragging) {
        DragTo(screenPoint.y);
        return;
    }
    if (GetBandRect().PtInRect(screenPoint)) {
        // With the capture held, a press over the band arrives as a client message, which is why
        // OnLButtonDown starts the drag and not OnNcLButtonDown. The capture also brings in the
        // move that leaves the band, where it is released.
        if (GetCapture() != this)
            SetCapture();
        m_armed = !m_collapsed && OnNcHitTest(screenPoint) == HTCAPTION;
        ::SetCursor(::LoadCursorW(nullptr, m_armed ? IDC_SIZENS : IDC_ARROW));
        return;
    }
    m_armed = false;
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    if (GetCapture() == this)
        ReleaseCapture();
}

void CVantorBarBottom::DragTo(int screenY)
{
    CRect window;
    GetWindowRect(&window);
    const int minimum = GetDragMinimum();
    // The form's bottom edge stays fixed. With the bottom at 1000, a minimum of 60 and the grid's
    // top at 200, a pointer at 970 gives y 940 and height 60; one at 100 gives y 202 and height
    // 798.
    int y = std::min(screenY, static_cast<int>(window.bottom) - minimum);
    if (m_view.m_gridView.m_hWnd != nullptr) {
        CRect grid;
        m_view.m_gridView.GetWindowRect(&grid);
        // The grid view ends where the bar begins: the band stops short of the grid view's top instead.
        y = std::max(y, static_cast<int>(grid.top) + kGridClearance);
    }
    // The minimum is applied again because the grid limit may have moved y further down; the least
    // height wins.
    m_wantedHeight = std::max(static_cast<int>(window.bottom) - y, minimum);
    m_draggedHeight = m_wantedHeight;
    const CGrfxSetRedraw quiet(m_view.m_hWnd);
    LayOutView();
}

void CVantorBarBottom::OnNcMouseMove(UINT, CPoint point)
{
    Track(point);
}

void CVantorBarBottom::OnMouseMove(UINT, CPoint point)
{
    // Over the band the client y is negative, as the client area starts below it.
    ClientToScreen(&point);
    Track(point);
    Default();
}

void CVantorBarBottom::OnLButtonDown(UINT, CPoint)
{
    if (m_armed)
        m_dragging = true;
    Default();
}

void CVantorBarBottom::OnLButtonUp(UINT, CPoint)
{
    if (m_dragging) {
        m_dragging = false;
        m_armed = false;
        if (GetCapture() == this)
            ReleaseCapture();
    }
    Default();
}

int CVantorBarBottom::OnSetText(LPCTSTR text)
{
    const int result = CBaseFormView::OnSetText(text);
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    return result;
}
