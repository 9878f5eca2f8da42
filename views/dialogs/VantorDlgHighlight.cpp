#include "views/dialogs/VantorDlgHighlight.h"

#include "controls/CtrlButton.h"
#include "controls/tabs/CtrlTabs.h"
#include "document/VantorAppThread.h"
#include "graphics/GrfxDC.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/windows/LayeredWindows.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowStyles.h"

BEGIN_MESSAGE_MAP(CVantorDlgHighlight, CBaseDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

void CopyRegion(CRgn& target, const CRgn& source)
{
    target.DeleteObject();
    if (source.GetSafeHandle() == nullptr)
        return;
    target.CreateRectRgn(0, 0, 0, 0);
    target.CopyRgn(&source);
}

}  // namespace

CVantorDlgHighlight::CHighlightRect::CHighlightRect(const CHighlightRect& other) : rect(other.rect), framed(other.framed)
{
    CopyRegion(region, other.region);
}

CVantorDlgHighlight::CHighlightRect& CVantorDlgHighlight::CHighlightRect::operator=(const CHighlightRect& other)
{
    if (this == &other)
        return *this;
    rect = other.rect;
    framed = other.framed;
    CopyRegion(region, other.region);
    return *this;
}

CVantorDlgHighlight::CVantorDlgHighlight(CWnd* parent) : CBaseDialog(kTemplate, parent)
{
}

BOOL CVantorDlgHighlight::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    ModifyStyle(WS_CAPTION, 0);
    ModifyStyleEx(0, WS_EX_LAYERED);
    ::SetLayeredWindowAttributes(m_hWnd, kHoleColour, kAlpha, LWA_COLORKEY | LWA_ALPHA);
    const HWND main = GetThreadMainWnd();
    CRect place;
    if (main != nullptr)
        ::GetWindowRect(main, &place);
    ::SetWindowPos(m_hWnd, main, place.left, place.top, place.Width(), place.Height(),
                   SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOREDRAW);
    return TRUE;
}

void CVantorDlgHighlight::Repaint()
{
    if (m_hWnd == nullptr)
        return;
    Invalidate(TRUE);
    UpdateWindow();
}

void CVantorDlgHighlight::ClearHighlights()
{
    m_highlights.clear();
    Repaint();
}

void CVantorDlgHighlight::AddClientRect(const CRect& rect, bool framed)
{
    CHighlightRect& added = m_highlights.emplace_back();
    added.rect = rect;
    added.framed = framed;
}

void CVantorDlgHighlight::AddHighlightRect(RECT screenRect, bool framed)
{
    CRect rect(screenRect);
    ScreenToClient(&rect);
    AddClientRect(rect, framed);
    Repaint();
}

void CVantorDlgHighlight::AddHighlightRegion(CRgn* region)
{
    CHighlightRect& added = m_highlights.emplace_back();
    added.region.CreateRectRgn(0, 0, 0, 0);
    if (region != nullptr && region->GetSafeHandle() != nullptr)
        added.region.CopyRgn(region);
    CRect window;
    GetWindowRect(&window);
    added.region.OffsetRgn(-window.left, -window.top);
    Repaint();
}

CRect CVantorDlgHighlight::WindowRectInClient(const CWnd& window) const
{
    CRect rect;
    window.GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
}

void CVantorDlgHighlight::HighlightWindows(std::initializer_list<CWnd*> windows)
{
    m_highlights.clear();
    for (CWnd* const window : windows) {
        CRect rect;
        bool framed = true;
        if (!window->IsWindowVisible())
            continue;
        if (window->IsKindOf(RUNTIME_CLASS(CCtrlTabs))) {
            const auto* tabs = static_cast<const CCtrlTabs*>(window);
            int selected = -1;
            if (tabs->GetActiveTab(selected))
                rect = tabs->GetTabScreenRect(selected);
            ScreenToClient(&rect);
            rect.left += 2;
        } else if (window->IsKindOf(RUNTIME_CLASS(CCtrlButton))) {
            rect = WindowRectInClient(*window);
            rect.left += 1;
        } else {
            rect = WindowRectInClient(*window);
            framed = false;
        }
        if (!rect.IsRectEmpty())
            AddClientRect(rect, framed);
    }
    Repaint();
}

void CVantorDlgHighlight::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CGrfxDC dc(m_hWnd, true, &paint, client, 0);
    dc.FillSolidRect(client.left, client.top, client.Width(), client.Height(), RGB(0, 0, 0));
    CBrush hole(kHoleColour);
    for (CHighlightRect& highlight : m_highlights) {
        if (highlight.region.GetSafeHandle() != nullptr)
            dc.m_pDC->FillRgn(&highlight.region, &hole);
        else
            dc.FillSolidRect(highlight.rect.left, highlight.rect.top, highlight.rect.Width(), highlight.rect.Height(),
                             kHoleColour);
        if (!highlight.framed)
            continue;
        CRect frame = highlight.rect;
        frame.InflateRect(kFrameWidth, kFrameWidth);
        dc.FillSolidRect(frame.left, frame.top, frame.Width(), kFrameWidth, kFrameColour);
        dc.FillSolidRect(frame.right - kFrameWidth, frame.top, kFrameWidth, frame.Height(), kFrameColour);
        dc.FillSolidRect(frame.left, frame.bottom - kFrameWidth, frame.Width(), kFrameWidth, kFrameColour);
        dc.FillSolidRect(frame.left, frame.top, kFrameWidth, frame.Height(), kFrameColour);
    }
}

BOOL CVantorDlgHighlight::OnEraseBkgnd(CDC*)
{
    return TRUE;
}
