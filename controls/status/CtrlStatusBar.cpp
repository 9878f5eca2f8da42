/*
 * Paints the panes, cross-fades changing texts and keeps the three progress controls in place. A
 * text setter records the outgoing text and a fade level in the pane, and the timer lowers that
 * level and repaints until no pane is fading. DrawPanes computes and stores the pane rectangles as
 * it draws, so GetPaneRect and the timer's repaints depend on an earlier paint. If a rectangle
 * moved, OnPaint asks the parent for a new layout, and the setters and OnSize ask for one too.
 */
#include "controls/status/CtrlStatusBar.h"

#include "controls/ControlMessages.h"
#include "controls/status/StatusBarFrame.h"
#include "controls/ThreadMainWindow.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageList.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Progress.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr UINT kProgressIcon = 5244;
constexpr UINT kMessageIcon = 3466;
constexpr int kEdgeGap = 3;
constexpr int kTextPadding = 12;
constexpr int kAfterProgress = 10;
constexpr int kAfterIcon = 4;
constexpr int kFadeStep = 10;

bool HasImage(const CGrfxImage& image)
{
    return image.GetImageList() != nullptr && image.GetIndex() >= 0;
}

// Reflects the rectangle about the middle of the bounds, keeping its width: 10 to 50 within 0 to
// 300 becomes 250 to 290.
CRect MirroredWithin(const CRect& rect, const CRect& bounds)
{
    return CRect(bounds.left + bounds.right - rect.right, rect.top, bounds.left + bounds.right - rect.left, rect.bottom);
}

CRect ClientRectOf(const CWnd& bar, const CWnd& window)
{
    CRect rect;
    window.GetWindowRect(&rect);
    bar.ScreenToClient(&rect);
    return rect;
}

}  // namespace

IMPLEMENT_DYNAMIC(CCtrlStatusBar, CStatusBar)

BEGIN_MESSAGE_MAP(CCtrlStatusBar, CStatusBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
    ON_WM_SETTEXT()
    ON_MESSAGE(WM_SIZEPARENT, &CCtrlStatusBar::OnSizeParent)
END_MESSAGE_MAP()

BOOL CCtrlStatusBar::SetIndicators(const UINT* ids, int count)
{
    // Runs parallel to the base class's panes. A null array or a count of zero leaves it empty,
    // and the methods that check IsPane then refuse every index.
    m_panes.assign(ids != nullptr && count > 0 ? static_cast<size_t>(count) : 0, Pane{});
    return CStatusBar::SetIndicators(ids, count);
}

BOOL CCtrlStatusBar::SetPaneText(int index, const CString& text, BOOL update, const CGrfxImage& image)
{
    if (!IsPane(index))
        return FALSE;
    // Read before the base class stores the new text, since this is the text that will fade out.
    const CString current = GetPaneText(index);
    if (text != current) {
        Pane& pane = m_panes[static_cast<size_t>(index)];
        // A change during a fade keeps fading out the text from before it.
        if (pane.fade == 0) {
            pane.previous = current;
            pane.fade = 100;
        }
        SetTimer(kFadeTimer, 50, nullptr);
    }
    // Replaced even when the text is unchanged. Leaving out the argument clears the image, and
    // MessageIcon then falls back to its default.
    m_messageImage = image;
    NotifyFrame();
    Invalidate();
    return CStatusBar::SetPaneText(index, text, update);
}

BOOL CCtrlStatusBar::SetPaneTextNow(int index, const CString& text, BOOL update, const CGrfxImage& image)
{
    if (!IsPane(index))
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(index)];
    // The new text is entered as the previous one at full strength, so DrawPaneText draws it alone
    // and no timer has to start. A later SetPaneText finds the fade at 100 and fades out this
    // text.
    pane.previous = text;
    pane.fade = 100;
    m_messageImage = image;
    NotifyFrame();
    Invalidate();
    return CStatusBar::SetPaneText(index, text, update);
}

CRect CCtrlStatusBar::GetPaneRect(int index) const
{
    return IsPane(index) ? m_panes[static_cast<size_t>(index)].rect : CRect();
}

void CCtrlStatusBar::SetPaneExtraWidth(int index, int pixels)
{
    if (IsPane(index))
        m_panes[static_cast<size_t>(index)].extraWidth = pixels;
}

CSize CCtrlStatusBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    CSize size = CStatusBar::CalcFixedLayout(stretch, horz);
    // The width comes from the base class; only the height is replaced.
    size.cy = UiTextHeight + 2;
    return size;
}

const CWnd* CCtrlStatusBar::VisibleProgress() const
{
    // The order sets the priority when several are visible. The handle test covers the time before
    // OnCreate has made the controls.
    for (const CWnd* progress : std::initializer_list<const CWnd*>{&m_progress, &m_secondProgress, &m_indefiniteProgress}) {
        if (progress->m_hWnd != nullptr && progress->IsWindowVisible())
            return progress;
    }
    return nullptr;
}

void CCtrlStatusBar::NotifyFrame()
{
    if (CWnd* const parent = GetParent())
        parent->SendMessage(WM_APP_RECALC_FRAME_LAYOUT, 0, 0);
}

// Goes from the last pane to the first, because each pane's right edge depends on the width used
// by those after it; the message pane, index 0, gets what is left. Rectangles are worked out left
// to right and mirrored afterwards for a right-to-left language.
bool CCtrlStatusBar::DrawPanes(CGrfxDC* context)
{
    CGrfxDC& dc = *context;
    CDC& out = *dc.m_pDC;
    CRect client;
    GetClientRect(&client);
    dc.FillRect(client.left, client.top, client.right, client.bottom, GetThemeColor(THEME_FRAME));
    DrawTopLine(dc, client);

    // Must be selected before the loop, since IndicatorRect measures its text with the font in
    // this DC.
    CFont* const previousFont = out.SelectObject(&GetUIFont(false)->screenFont);
    const int previousMode = out.SetBkMode(TRANSPARENT);
    const bool rightToLeft = g_bRightToLeft;
    const CWnd* const progress = VisibleProgress();
    const int count = static_cast<int>(m_panes.size());
    bool moved = false;
    int used = 0;
    for (int index = count - 1; index >= 0; --index) {
        Pane& pane = m_panes[static_cast<size_t>(index)];
        const CString text = GetPaneText(index);
        CRect rect = index == 0 ? MessagePaneRect(client, used, progress) : IndicatorRect(out, client, used, index);
        if (rightToLeft)
            rect = MirroredWithin(rect, client);
        // The stored rectangle is updated at once, so only the call that first meets a change
        // reports it.
        if (rect != pane.rect) {
            pane.rect = rect;
            moved = true;
        }
        used += rect.Width();
        const COLORREF colour = GetThemeColor(index == 0 && progress != nullptr ? THEME_TEXT : THEME_TEXT_SOFT);

        // The text keeps off the extra width at the trailing end and the icon at the leading one.
        CRect area = rect;
        if (rightToLeft)
            area.left += pane.extraWidth;
        else
            area.right -= pane.extraWidth;
        const CGrfxImage icon = index == 0 && !text.IsEmpty() ? MessageIcon(progress) : CGrfxImage();
        if (HasImage(icon)) {
            const CSize size = icon.GetSize();
            const int x = rightToLeft ? rect.right - size.cx : rect.left;
            icon.GetImageList()->DrawOnDC(&out, icon.GetIndex(), x, rect.CenterPoint().y + 1 - size.cy / 2, size.cx,
                false, colour, false, 0);
            if (rightToLeft)
                area.right -= size.cx + kAfterIcon;
            else
                area.left += size.cx + kAfterIcon;
        }

        UINT format = DT_VCENTER | DT_SINGLELINE;
        if (index == 0)
            format |= rightToLeft ? DT_RIGHT | DT_RTLREADING : DT_LEFT;
        else
            format |= DT_CENTER | (rightToLeft && index != count - 1 ? DT_RTLREADING : 0);
        DrawPaneText(out, index, area, format, colour);
    }
    out.SetBkMode(previousMode);
    out.SelectObject(previousFont);
    return moved;
}

// The result is mirrored later, so under a right-to-left language the progress bar's distance is
// taken from the right edge. In a client 800 wide the bar lies at 10 to 200, or at 600 to 790 when
// mirrored; both give 210 as the left edge.
CRect CCtrlStatusBar::MessagePaneRect(const CRect& client, int used, const CWnd* progress) const
{
    int left = client.left + kEdgeGap;
    if (progress != nullptr) {
        const CRect bar = ClientRectOf(*this, *progress);
        left = (g_bRightToLeft ? client.right - bar.left : bar.right) + kAfterProgress;
    }
    return CRect(left, client.top + 1, client.right - used, client.bottom - 2);
}

// A text 40 pixels wide with an extra width of 20 gives 40 + 12 + 20 = 72. An empty text gets no
// padding, so its pane shrinks to the extra width.
CRect CCtrlStatusBar::IndicatorRect(CDC& dc, const CRect& client, int used, int index) const
{
    const CString text = GetPaneText(index);
    CRect measured(0, 0, 0, 0);
    dc.DrawText(text, &measured, DT_CALCRECT | DT_SINGLELINE);
    const int width = measured.Width() + (text.IsEmpty() ? 0 : kTextPadding);
    const bool last = index == static_cast<int>(m_panes.size()) - 1;
    const int right = last ? client.right - kEdgeGap : client.right - used;
    return CRect(right - width - m_panes[static_cast<size_t>(index)].extraWidth, client.top + 1, right,
        client.bottom - 2);
}

// A running operation's icon comes before the image given with the text, and the standard message
// icon is used when there is neither.
CGrfxImage CCtrlStatusBar::MessageIcon(const CWnd* progress) const
{
    if (progress != nullptr)
        return GetPhraseImage(kProgressIcon, 1);
    if (HasImage(m_messageImage))
        return m_messageImage;
    return GetPhraseImage(kMessageIcon, 1);
}

void CCtrlStatusBar::DrawTopLine(CGrfxDC& dc, const CRect& client) const
{
    const CStatusBarFrame* const frame = GetThreadStatusBarFrame();
    const bool view = frame != nullptr && frame->ShowsView();
    const bool loading = frame != nullptr && frame->IsLoadingWindowUp();
    // No line is drawn above a view that is showing, nor while the loading window covers the
    // frame. Loading can be true only with a frame, which makes the call through the pointer
    // valid.
    if ((view && !loading) || (loading && frame->LoadingWindowCoversFrame()))
        return;
    const int top = client.top;
    dc.FillRect(client.left, top, client.right, top + 1, GetThemeColor(THEME_ACCENT));
    // With a view still behind the loading window, or with no frame at all, the line keeps its
    // full width.
    if (view || frame == nullptr)
        return;
    // Without a view the line shows only between the side windows; under a right-to-left language
    // the left one stands at the right.
    const COLORREF background = GetThemeColor(THEME_FRAME);
    const bool rightToLeft = g_bRightToLeft;
    // Paints the background back over one end of the line, as far as the side window reaches; a
    // null window leaves its end alone.
    auto coverTo = [&](const CWnd* side, bool fromLeftEdge) {
        if (side == nullptr)
            return;
        const CRect rect = ClientRectOf(*this, *side);
        if (fromLeftEdge)
            dc.FillRect(client.left, top, rect.right - 1, top + 1, background);
        else
            dc.FillRect(rect.left + 1, top, client.right, top + 1, background);
    };
    coverTo(frame->GetLeftSideWindow(), !rightToLeft);
    coverTo(frame->GetRightSideWindow(), rightToLeft);
}

// At a fade of 70 the new text is drawn at 30 percent and the old one over it at 70; at 30 the
// order and the shares swap. At 0 and 100 only one text is drawn. The transparent background mode
// set by DrawPanes lets both show in the same area.
void CCtrlStatusBar::DrawPaneText(CDC& dc, int index, const CRect& area, UINT format, COLORREF colour) const
{
    const Pane& pane = m_panes[static_cast<size_t>(index)];
    const CString current = GetPaneText(index);
    const COLORREF background = GetThemeColor(THEME_FRAME);
    auto draw = [&](const CString& text, int percent) {
        CRect rect = area;
        dc.SetTextColor(BlendColor(background, colour, percent));
        dc.DrawText(text, &rect, format);
    };
    // The stronger of the two texts is drawn last.
    const int fade = pane.fade;
    if (fade > 50) {
        if (fade < 100)
            draw(current, 100 - fade);
        draw(pane.previous, fade);
    } else {
        if (fade > 0)
            draw(pane.previous, fade);
        draw(current, 100 - fade);
    }
}

int CCtrlStatusBar::OnCreate(CREATESTRUCT* creation)
{
    if (CStatusBar::OnCreate(creation) == -1)
        return -1;
    // Keeps the bar's own painting off the progress controls.
    ModifyStyle(0, WS_CLIPCHILDREN);
    // The controls start without WS_VISIBLE and without a size; OnSize places them and whoever
    // runs an operation shows them.
    const CRect none(0, 0, 0, 0);
    m_progress.Create(WS_CHILD | PBS_SMOOTH, none, this, kProgressId);
    m_secondProgress.Create(WS_CHILD | PBS_SMOOTH, none, this, kSecondProgressId);
    m_secondProgress.SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    m_indefiniteProgress.Create(L"", WS_CHILD, none, this, kIndefiniteProgressId);
    m_indefiniteProgress.SetColors(GetThemeColor(THEME_LINK), GetThemeColor(THEME_ACCENT));
    m_indefiniteProgress.SetBkColor(GetThemeColor(THEME_WINDOW));
    for (CWnd* progress : std::initializer_list<CWnd*>{&m_progress, &m_secondProgress, &m_indefiniteProgress})
        progress->ModifyStyleEx(0, WS_EX_STATICEDGE, SWP_FRAMECHANGED);
    return 0;
}

void CCtrlStatusBar::OnSize(UINT, int, int)
{
    Invalidate();
    NotifyFrame();
    CRect client;
    GetClientRect(&client);
    // All three controls share one place, 190 wide and 10 pixels from the leading edge: 200 less
    // 190 leaves the same 10 on the right.
    const int x = g_bRightToLeft ? client.right - 200 : 10;
    const int y = client.CenterPoint().y - 6;
    for (CWnd* progress : std::initializer_list<CWnd*>{&m_progress, &m_secondProgress, &m_indefiniteProgress})
        progress->MoveWindow(x, y, 190, 12);
    Default();
}

void CCtrlStatusBar::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    bool moved = false;
    {
        CGrfxDC dc(m_hWnd, true, &paint, client, 0);
        moved = DrawPanes(&dc);
    }
    if (moved) {
        // Posted rather than sent, so that the frame lays itself out after this paint has ended.
        if (CWnd* const parent = GetParent())
            parent->PostMessage(WM_APP_RECALC_FRAME_LAYOUT, 0, 0);
    }
}

// Ten steps of 10, one every 50 milliseconds, take a new text from hidden to full in about half a
// second. The timer stops on the first tick that finds no pane fading, one after the last change.
void CCtrlStatusBar::OnTimer(UINT_PTR id)
{
    Default();
    if (id != kFadeTimer)
        return;
    bool fading = false;
    for (Pane& pane : m_panes) {
        if (pane.fade <= 0)
            continue;
        fading = true;
        pane.fade = pane.fade > kFadeStep ? pane.fade - kFadeStep : 0;
        InvalidateRect(&pane.rect, FALSE);
        UpdateWindow();
    }
    if (!fading)
        KillTimer(kFadeTimer);
}

// DrawPanes fills the whole client area itself.
BOOL CCtrlStatusBar::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

int CCtrlStatusBar::OnSetText(LPCTSTR text)
{
    // With no image passed, this also drops the icon that an earlier text brought.
    SetPaneTextNow(0, text);
    RedrawWindow();
    return 0;
}

LRESULT CCtrlStatusBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    // Returning before the base class leaves the layout's remaining rectangle as it was, so the
    // view gets the bar's room.
    if (const CThreadMainWindow* const main = GetThreadMainWindow(); main != nullptr && main->IsViewFullScreen())
        return 0;
    return CStatusBar::OnSizeParent(wParam, lParam);
}
