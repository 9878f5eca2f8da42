#include "controls/scroll/CtrlThumbnails.h"

#include "graphics/theme/ThemeColors.h"
#include "document/VantorAppThread.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFadeThread.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFontDesc.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

constexpr int kTileHoverLevel = 10;
constexpr int kTileElementType = 6;
// The owner draws inside the tile less these margins; the selection frame fills the first.
constexpr int kInnerLeadingMargin = 7;
constexpr int kInnerTrailingMargin = 9;
constexpr int kSelectionThickness = 7;
constexpr Gdiplus::ARGB kSelectionFirstColour = 0x40DC0000;
constexpr Gdiplus::ARGB kSelectionSecondColour = 0x80FF0000;
constexpr int kFullRing = 100;
constexpr int kRingFadeEnd = 10;
constexpr int kRingFadeStep = 3;
constexpr int kRingPerFadeLevel = 10;
constexpr int kWheelDelta = 120;

LPCTSTR ThumbnailsClass()
{
    static const LPCTSTR name = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    return name;
}

// The lines that a length holds, rounded up.
int LinesFor(int count, int perLine)
{
    return count / perLine + (count % perLine != 0 ? 1 : 0);
}

}  // namespace

CCtrlThumbnail::CCtrlThumbnail(CCtrlThumbnails* owningStrip, int position, void* item, int key)
    : strip(owningStrip)
    , index(position)
    , data(item)
    , sortKey(key)
{
}

void CCtrlThumbnail::Draw(CGrfxDC* dc)
{
    dc->FillRect(rect.left, rect.top, rect.right, rect.bottom, GetThemeColor(THEME_WINDOW));
    if (hoverLevel > 0)
        dc->PaintThemedElement(nullptr, nullptr, MakeGdipRect(rect.left, rect.top, rect.right - 1, rect.bottom - 1),
            false, kTileElementType, false, false, false, hoverLevel, nullptr);
    const CRect inner(rect.left + kInnerLeadingMargin, rect.top + kInnerLeadingMargin, rect.right - kInnerTrailingMargin,
        rect.bottom - kInnerTrailingMargin);
    if (strip->m_pOwner != nullptr)
        strip->m_pOwner->DrawThumbnail(strip, dc, inner.left, inner.top, inner.right, inner.bottom, hoverLevel > 0, data);
    if (selected && selectionRing > 0)
        dc->DrawProgressFrame(inner.left - kSelectionThickness, inner.top - kSelectionThickness,
            inner.right + kSelectionThickness, inner.bottom + kSelectionThickness, selectionRing, kSelectionThickness,
            kSelectionFirstColour, kSelectionSecondColour);
}

BEGIN_MESSAGE_MAP(CCtrlThumbnails, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_TIMER()
    ON_MESSAGE(WM_APP_FADE_STEP, &CCtrlThumbnails::OnFadeStep)
END_MESSAGE_MAP()

CCtrlThumbnails::CCtrlThumbnails() = default;

CCtrlThumbnails::~CCtrlThumbnails()
{
    RemoveAll();
    m_scrollBars.Detach();
}

BOOL CCtrlThumbnails::Create(int id, CWnd* parent, bool vertical)
{
    const DWORD style = WS_CHILD | WS_VISIBLE | (vertical ? WS_VSCROLL : WS_HSCROLL);
    if (!CWnd::Create(ThumbnailsClass(), L"", style, CRect(), parent, static_cast<UINT>(id)))
        return FALSE;
    m_scrollBars.Attach(this, vertical ? CCtrlScrollBars::kVertical : CCtrlScrollBars::kHorizontal, true);
    return TRUE;
}

bool CCtrlThumbnails::IsHorizontal() const
{
    return m_scrollBars.IsAttached() && m_scrollBars.GetBar(SB_HORZ) != nullptr;
}

void CCtrlThumbnails::AddThumbnail(void* data, int sortKey)
{
    m_tiles.push_back(std::make_unique<CCtrlThumbnail>(this, GetCount(), data, sortKey));
    if (sortKey != 0)
        m_bSorted = true;
    if (m_bSorted)
        std::ranges::sort(m_tiles, [](const std::unique_ptr<CCtrlThumbnail>& a, const std::unique_ptr<CCtrlThumbnail>& b) {
            return a->sortKey != b->sortKey ? a->sortKey < b->sortKey : a->index < b->index;
        });
    Refresh();
}

void CCtrlThumbnails::RemoveAll()
{
    m_pHot = nullptr;
    m_pSelected = nullptr;
    m_pLastClicked = nullptr;
    m_tiles.clear();
    m_nFirstVisible = 0;
    m_nLastVisible = -1;
    m_bSorted = false;
    if (m_hWnd == nullptr)
        return;
    UpdateScrollBars();
    Invalidate(FALSE);
}

void CCtrlThumbnails::ShowMessage(const CString& text)
{
    m_bMessageShown = true;
    m_strMessage = text;
    m_strPendingMessage.Empty();
    KillTimer(kMessageTimer);
    Invalidate(FALSE);
}

void CCtrlThumbnails::ShowMessageDelayed(const CString& text, UINT delay)
{
    m_strPendingMessage = text;
    m_strMessage.Empty();
    m_bMessageShown = false;
    SetTimer(kMessageTimer, delay, nullptr);
    Invalidate(FALSE);
}

void CCtrlThumbnails::SelectThumbnail(CCtrlThumbnail* tile, bool animate)
{
    if (m_pSelected != nullptr) {
        m_pSelected->selected = false;
        InvalidateRect(&m_pSelected->rect, FALSE);
        m_pSelected = nullptr;
    }
    if (tile != nullptr) {
        m_pSelected = tile;
        tile->selected = true;
        // Without the fade thread nothing would step the ring: the frame shows whole at once.
        if (animate && g_pFadeThread != nullptr) {
            tile->selectionRing = 0;
            g_pFadeThread->StartFade(m_hWnd, static_cast<DWORD>(tile->index), false, 0, kRingFadeEnd, kRingFadeStep);
        } else {
            tile->selectionRing = kFullRing;
        }
        Invalidate(FALSE);
    }
    UpdateWindow();
    if (m_pOwner != nullptr)
        m_pOwner->OnThumbnailClick(m_pSelected);
}

void CCtrlThumbnails::UpdateHover()
{
    CCtrlThumbnail* const previous = m_pHot;
    m_pHot = nullptr;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (GetCapture() == this) {
        const int last = std::min(m_nLastVisible, GetCount() - 1);
        for (int i = std::max(m_nFirstVisible, 0); i <= last && m_pHot == nullptr; ++i) {
            if (m_tiles[static_cast<size_t>(i)]->rect.PtInRect(cursor))
                m_pHot = m_tiles[static_cast<size_t>(i)].get();
        }
        if (m_pSelected != nullptr && m_pSelected->rect.PtInRect(cursor))
            m_pHot = m_pSelected;
    }
    if (m_pHot == previous)
        return;
    if (previous != nullptr) {
        previous->hoverLevel = 0;
        InvalidateRect(&previous->rect, FALSE);
    }
    if (m_pHot != nullptr) {
        m_pHot->hoverLevel = kTileHoverLevel;
        InvalidateRect(&m_pHot->rect, FALSE);
    }
    if (m_pOwner != nullptr)
        m_pOwner->OnThumbnailHover(m_pHot);
}

CSize CCtrlThumbnails::GetThumbnailSize() const
{
    CRect window;
    GetWindowRect(&window);
    if (IsHorizontal()) {
        const int height = (window.Height() - ::GetSystemMetrics(SM_CYHSCROLL)) / m_nLines;
        return CSize(std::min(height, kNominalWidth), height);
    }
    const int width = (window.Width() - ::GetSystemMetrics(SM_CXVSCROLL) - (g_bRightToLeft ? 1 : 0)) / m_nLines;
    return CSize(width, std::min(width, kNominalHeight));
}

bool CCtrlThumbnails::UpdateScrollBars()
{
    const int bar = Bar();
    int minimum = 0;
    int previousMaximum = 0;
    m_scrollBars.GetScrollRange(bar, &minimum, &previousMaximum);
    const int position = m_scrollBars.GetScrollPos(bar);

    const CSize tile = GetThumbnailSize();
    CRect client;
    GetClientRect(&client);
    const bool horizontal = IsHorizontal();
    const int extent = LinesFor(GetCount(), m_nLines) * (horizontal ? tile.cx : tile.cy);
    const int view = horizontal ? client.Width() : client.Height();

    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    if (view < extent) {
        info.nMax = extent;
        info.nPage = static_cast<UINT>(view);
        info.nPos = std::max(0, std::min(position, extent - view + 1));
    }
    m_scrollBars.SetScrollInfo(bar, &info, TRUE);
    return (previousMaximum == 0) != (info.nMax == 0);
}

void CCtrlThumbnails::Refresh()
{
    SetRedraw(FALSE);
    m_bMessageShown = false;
    if (!m_strPendingMessage.IsEmpty()) {
        m_strPendingMessage.Empty();
        KillTimer(kMessageTimer);
    }
    const bool changed = UpdateScrollBars();
    CRect client;
    GetClientRect(&client);
    const bool visible = m_bSorted || client.Height() + kNominalHeight >= GetCount() * kNominalHeight;
    SetRedraw(TRUE);
    if (changed || visible) {
        Invalidate(FALSE);
        UpdateWindow();
    }
    if (visible)
        UpdateHover();
}

BOOL CCtrlThumbnails::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CCtrlThumbnails::OnNcPaint()
{
}

void CCtrlThumbnails::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CGrfxDC dc(m_hWnd, true, &paint, client, 0);
    Gdiplus::Graphics graphics(dc.m_pDC->GetSafeHdc());
    Gdiplus::Graphics* const previous = dc.SetGraphics(&graphics);
    dc.FillRect(client.left, client.top, client.right, client.bottom, GetThemeColor(THEME_WINDOW));
    if (m_bMessageShown)
        PaintMessage(dc, client);
    else
        PaintTiles(dc, client);
    dc.RestoreGraphics(previous);
}

void CCtrlThumbnails::PaintMessage(CGrfxDC& dc, const CRect& client)
{
    const CGrfxFontDesc ui;
    CFont* const previousFont = dc.SelectFont(&GetGrfxFont(ui.size + 10, ui.face, true, false, false, false, 0)->screenFont);
    const UINT format = DT_CENTER | DT_WORDBREAK | (g_bRightToLeft ? DT_RTLREADING : 0);
    CRect measured(client.left, client.top, client.right, client.top);
    dc.m_pDC->DrawText(m_strMessage, -1, &measured, format | DT_CALCRECT);
    const int height = measured.Height();
    const int middle = (client.top + client.bottom) / 2;
    CRect area(client.left, middle - height / 2, client.right, middle + height - height / 2);
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF previousColour = dc.SetTextColor(GetThemeColor(THEME_TEXT));
    dc.m_pDC->DrawText(m_strMessage, -1, &area, format);
    dc.SetTextColor(previousColour);
    dc.SetBkMode(previousMode);
    dc.SelectFont(previousFont);
}

void CCtrlThumbnails::PaintTiles(CGrfxDC& dc, CRect client)
{
    const bool horizontal = IsHorizontal();
    CRect area;
    GetWindowRect(&area);
    area.OffsetRect(-area.left, -area.top);
    if (horizontal) {
        area.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
    } else if (g_bRightToLeft) {
        // The bar stands at the left: the tiles keep its room free even while it is hidden.
        area.left += 1;
        int minimum = 0;
        int maximum = 0;
        m_scrollBars.GetScrollRange(SB_VERT, &minimum, &maximum);
        if (minimum >= maximum) {
            area.left += ::GetSystemMetrics(SM_CXVSCROLL);
            client.left += ::GetSystemMetrics(SM_CXVSCROLL);
        }
    } else {
        area.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    }
    const CSize tile = GetThumbnailSize();
    const int position = GetScrollPos(Bar());
    const int count = GetCount();
    m_nFirstVisible = count;
    m_nLastVisible = -1;

    int x = g_bRightToLeft ? area.right + position - tile.cx : area.left - position;
    int y = area.top - position;
    int line = 0;
    for (int i = 0; i < count; ++i) {
        CCtrlThumbnail& one = *m_tiles[static_cast<size_t>(i)];
        one.rect = horizontal ? CRect(x, client.top + line * tile.cy, x + tile.cx, client.top + (line + 1) * tile.cy)
                              : CRect(area.left + line * tile.cx, y, area.left + (line + 1) * tile.cx, y + tile.cy);
        CRect shown;
        if (shown.IntersectRect(&one.rect, &client)) {
            one.Draw(&dc);
            m_nFirstVisible = std::min(m_nFirstVisible, i);
            m_nLastVisible = std::max(m_nLastVisible, i);
        }
        if (++line == m_nLines) {
            line = 0;
            if (horizontal)
                x += g_bRightToLeft ? -tile.cx : tile.cx;
            else
                y += tile.cy;
        }
    }
    if (m_pSelected != nullptr && KeepInView(m_pSelected->rect, client))
        m_pSelected->Draw(&dc);
}

bool CCtrlThumbnails::KeepInView(CRect& rect, const CRect& client)
{
    const CSize size = rect.Size();
    if (rect.left < client.left)
        rect.OffsetRect(client.left - rect.left, 0);
    else if (rect.right > client.right)
        rect.OffsetRect(client.right - rect.right, 0);
    else if (rect.top < client.top)
        rect.OffsetRect(0, client.top - rect.top);
    else if (rect.bottom > client.bottom)
        rect.OffsetRect(0, client.bottom - rect.bottom);
    else
        return false;
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    return true;
}

void CCtrlThumbnails::OnMouseMove(UINT flags, CPoint point)
{
    CWnd::OnMouseMove(flags, point);
    CPoint screen = point;
    ClientToScreen(&screen);
    CRect window;
    GetWindowRect(&window);
    const HWND main = GetThreadMainWnd();
    // A modal dialog disables the main window: the strip behind it shows no hover then.
    const bool hovering = window.PtInRect(screen) && ::WindowFromPoint(screen) == m_hWnd && main != nullptr
                          && ::IsWindowEnabled(main);
    if (hovering && GetCapture() != this)
        SetCapture();
    else if (!hovering && GetCapture() == this)
        ::ReleaseCapture();
    UpdateHover();
    UpdateWindow();
}

void CCtrlThumbnails::OnLButtonDown(UINT flags, CPoint point)
{
    CWnd::OnLButtonDown(flags, point);
    if (m_pHot == nullptr)
        return;
    m_pLastClicked = m_pHot;
    SelectThumbnail(m_pHot == m_pSelected ? nullptr : m_pHot, true);
}

void CCtrlThumbnails::OnLButtonDblClk(UINT, CPoint)
{
    if (m_pOwner != nullptr && m_pLastClicked != nullptr)
        m_pOwner->OnThumbnailDblClick(m_pLastClicked);
}

void CCtrlThumbnails::OnRButtonDown(UINT, CPoint point)
{
    SetCapture();
    UpdateHover();
    if (m_pHot != nullptr && m_pHot != m_pSelected)
        SelectThumbnail(m_pHot, true);
    if (m_pOwner != nullptr && m_pSelected != nullptr) {
        CPoint screen = point;
        ClientToScreen(&screen);
        m_pOwner->OnThumbnailContextMenu(m_pSelected, screen.x, screen.y);
    }
    UpdateHover();
}

void CCtrlThumbnails::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    CRect window;
    GetWindowRect(&window);
    m_nLines = IsHorizontal() ? (window.Height() - ::GetSystemMetrics(SM_CYHSCROLL)) / kNominalHeight
                              : (window.Width() - ::GetSystemMetrics(SM_CXVSCROLL)) / kNominalWidth;
    m_nLines = std::max(m_nLines, 1);
    UpdateScrollBars();
    Invalidate(FALSE);
    UpdateHover();
    UpdateWindow();
}

void CCtrlThumbnails::OnHScroll(UINT code, UINT, CScrollBar*)
{
    if (IsHorizontal())
        Scroll(code);
}

void CCtrlThumbnails::OnVScroll(UINT code, UINT, CScrollBar*)
{
    if (!IsHorizontal())
        Scroll(code);
}

void CCtrlThumbnails::Scroll(UINT code)
{
    const int bar = Bar();
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    m_scrollBars.GetScrollInfo(bar, &info);
    if (info.nMin >= info.nMax || info.nPage == 0)
        return;
    const int limit = std::max(GetScrollLimit(bar) - 1, 0);
    const CSize tile = GetThumbnailSize();
    CRect client;
    GetClientRect(&client);
    const bool horizontal = IsHorizontal();
    const int line = horizontal ? tile.cx : tile.cy;
    const int page = horizontal ? client.Width() : client.Height();
    int position = GetScrollPos(bar);
    switch (code) {
    case SB_LINEUP: position = std::max(position - line, 0); break;
    case SB_LINEDOWN: position = std::min(position + line, limit); break;
    case SB_PAGEUP: position = std::max(position - page, 0); break;
    case SB_PAGEDOWN: position = std::min(position + page, limit); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: position = std::min(info.nTrackPos, limit); break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = limit; break;
    default: break;
    }
    SetScrollPos(bar, position, TRUE);
    Invalidate(FALSE);
    UpdateWindow();
}

BOOL CCtrlThumbnails::OnMouseWheel(UINT, short delta, CPoint)
{
    int steps = delta / kWheelDelta;
    if (steps == 0 && delta != 0)
        steps = delta > 0 ? 1 : -1;
    const CSize tile = GetThumbnailSize();
    const bool horizontal = IsHorizontal();
    const int bar = Bar();
    int minimum = 0;
    int maximum = 0;
    m_scrollBars.GetScrollRange(bar, &minimum, &maximum);
    if (minimum >= maximum)
        return TRUE;
    const int line = horizontal ? tile.cx : tile.cy;
    CCtrlScrollBar* const themed = m_scrollBars.GetBar(bar);
    int position = GetScrollPos(bar);
    for (; steps < 0 && position < maximum; ++steps) {
        position = std::min(maximum, position + line);
        themed->SetTrackPos(position);
    }
    for (; steps > 0 && position > 0; --steps) {
        position = std::max(0, position - line);
        themed->SetTrackPos(position);
    }
    SendMessage(horizontal ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), 0);
    UpdateHover();
    UpdateWindow();
    return TRUE;
}

void CCtrlThumbnails::OnTimer(UINT_PTR id)
{
    if (id != kMessageTimer)
        return;
    KillTimer(kMessageTimer);
    if (m_strPendingMessage.IsEmpty())
        return;
    m_strMessage = m_strPendingMessage;
    m_bMessageShown = true;
    m_strPendingMessage.Empty();
    Invalidate(FALSE);
}

LRESULT CCtrlThumbnails::OnFadeStep(WPARAM element, LPARAM level)
{
    if (m_pSelected != nullptr && element == static_cast<WPARAM>(m_pSelected->index)) {
        m_pSelected->selectionRing = static_cast<int>(level) * kRingPerFadeLevel;
        InvalidateRect(&m_pSelected->rect, FALSE);
        UpdateWindow();
    }
    return 0;
}
