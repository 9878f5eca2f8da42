/*
 * Shows a text in a popup bubble beside an anchor. Control enters at Show, called directly or by
 * RelayEvent for the tool under the cursor; its timer leads to ShowNow, which lays the window out,
 * and OnPaint draws from the bubble and side that the layout stored. Further timers follow the
 * owner, hide the tip and fade it until CloseNow ends the showing. Create must come before Show
 * and AddButton, which need the window. The record of the current tip is shared between threads
 * under a lock.
 */
#include "controls/CtrlTip.h"

#include "controls/ControlMessages.h"
#include "controls/CtrlButton.h"
#include "controls/paint/GradientFills.h"
#include "controls/TipBalloons.h"
#include "controls/WindowKinds.h"
#include "controls/WindowPlacement.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/theme/WineFlags.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageList.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Region.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/LayeredWindows.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/display/Monitors.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Button.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <mutex>

bool TooltipsEnabled = true;

namespace {

constexpr COLORREF kBubbleColour = RGB(0xF2, 0xDE, 0xC1);  // 0xC1DEF2
constexpr COLORREF kBorderColour = RGB(0xB2, 0x89, 0x4E);  // 0x4E89B2
constexpr COLORREF kTextColour = RGB(0x52, 0x32, 0x04);    // 0x043252
constexpr COLORREF kImageTint = RGB(0x93, 0x62, 0x3B);     // 0x3B6293
constexpr int kMarginX = 12;
constexpr int kMarginY = 10;
constexpr int kPointer = 25;  // the strip the pointer takes beside the bubble
constexpr int kPointerInset = 12;
constexpr int kPointerBase = 25;
constexpr int kOverlap = 10;  // how far the window reaches over its anchor's edge
constexpr int kImageGap = 5;
constexpr int kTitleGap = 5;
constexpr int kRowGap = 5;
constexpr int kBalloonShowDelay = 10;
constexpr int kHoverShowDelay = 1000;
constexpr UINT kLeaveHide = 50;
constexpr UINT kFollowPeriod = 50;
constexpr UINT kFadePeriod = 10;
constexpr UINT kFadePeriodWithButtons = 50;
constexpr int kTipFadeStep = 5;
constexpr DWORD kReplaceAfter = 100;
constexpr UINT kDirectionBottom = 5247;
constexpr UINT kDirectionTop = 5246;
constexpr UINT kDirectionRight = 5249;
constexpr UINT kDirectionLeft = 5248;

// The tip shown last in the process, as other threads may know it: by its window. The pointer only
// lets a tip tell itself apart and is never followed.
struct CurrentTip {
    const CCtrlTip* tip = nullptr;
    HWND window = nullptr;
    HWND owner = nullptr;
    DWORD shownAt = 0;
};

// Guards g_currentTip. It is held just long enough to read or write the record, never while a
// message is sent.
std::mutex g_currentTipLock;
CurrentTip g_currentTip;

bool PointerVertical(int side)
{
    return side == CCtrlTip::kAbove || side == CCtrlTip::kBelow;
}

CFont* TipFont(bool bold)
{
    return GetUIFont(bold)->GetFontForDC(nullptr);
}

}  // namespace

IMPLEMENT_DYNAMIC(CCtrlTip, CWnd)

BEGIN_MESSAGE_MAP(CCtrlTip, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_APP_TIP_CLOSE, &CCtrlTip::OnTipClose)
END_MESSAGE_MAP()

CCtrlTip::CCtrlTip(bool balloon)
    : m_balloon(balloon)
    , m_showDelay(balloon ? kBalloonShowDelay : kHoverShowDelay)
    , m_pointerAtLeftEnd(!g_bRightToLeft)
{
}

CCtrlTip::~CCtrlTip()
{
    {
        const std::lock_guard lock(g_currentTipLock);
        // A tip shown later may have taken the record over, and then it must stay.
        if (g_currentTip.tip == this)
            g_currentTip = {};
    }
    if (m_hWnd)
        DestroyWindow();
}

// The record survives hiding, since CloseNow does not clear it, so the window returned may be a
// hidden one.
HWND CCtrlTip::CurrentTipWindow()
{
    const std::lock_guard lock(g_currentTipLock);
    return g_currentTip.window;
}

BOOL CCtrlTip::Create(CWnd* owner)
{
    const UINT classStyle = CS_SAVEBITS | CS_DBLCLKS | (DropShadowsEnabled ? CS_DROPSHADOW : 0);
    const LPCTSTR className = AfxRegisterWndClass(classStyle, ::LoadCursorW(nullptr, IDC_ARROW));
    // Kept as a handle rather than an object, so that Follow and ShowNow can ask with IsWindow
    // whether the owner still exists.
    m_owner = owner ? owner->m_hWnd : nullptr;
    // m_made stays false until creation has returned, so a window torn down halfway through does
    // not delete its object in PostNcDestroy.
    m_made = CreateEx(WS_EX_TOOLWINDOW, className, L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, 0, m_owner, nullptr) != 0;
    return m_made;
}

int CCtrlTip::OnCreate(CREATESTRUCT* creation)
{
    if (CWnd::OnCreate(creation) == -1)
        return -1;
    // A layered window stays unseen until its opacity is set, which ShowNow does. Under Wine the
    // style is left out, so IsLayered asks the window itself and the opacity calls are skipped.
    if (!RunningOnWine)
        ModifyStyleEx(0, WS_EX_LAYERED);
    return 0;
}

bool CCtrlTip::IsLayered() const
{
    return (GetExStyle() & WS_EX_LAYERED) != 0;
}

void CCtrlTip::AddTool(const CWnd* window, int id, const CDataStringID& text, const RECT& rect)
{
    // A window and id pair stands in the list once: registering it again replaces the old entry
    // and also lifts a suppression of that id.
    RemoveTool(window, id);
    m_tools.push_back({window->m_hWnd, id, text, CRect(rect)});
}

void CCtrlTip::RemoveTool(const CWnd* window, int id)
{
    std::erase_if(m_tools, [&](const CCtrlTipToolInfo& tool) { return tool.window == window->m_hWnd && tool.id == id; });
    if (m_suppressed == id)
        m_suppressed = 0;
}

void CCtrlTip::SetToolRect(const CWnd* window, int id, int left, int top, int right, int bottom)
{
    for (CCtrlTipToolInfo& tool : m_tools) {
        if (tool.window == window->m_hWnd && tool.id == id)
            tool.rect.SetRect(left, top, right, bottom);
    }
}

void CCtrlTip::SetImage(const CGrfxImage& image)
{
    m_image = image;
    // Only a repaint follows here. The bubble is measured for the image in the next UpdateLayout,
    // so set the image before Show.
    m_imageSize = m_image.GetSize();
    if (m_hWnd) {
        Invalidate();
        UpdateWindow();
    }
}

void CCtrlTip::SetTimeout(int milliseconds)
{
    m_autoHide = milliseconds;
}

void CCtrlTip::AddButton(const CString& text, UINT command, const CGrfxImage& image)
{
    auto button = std::make_unique<CCtrlButton>();
    button->SetImageLayout(0);
    button->faceColor = kBubbleColour;
    // Both a list and a valid index are needed; otherwise the button counts as plain and joins the
    // common row.
    const bool withImage = image.GetImageList() != nullptr && image.GetIndex() >= 0;
    if (withImage) {
        button->painter.SetText(text);
        button->painter.m_marginLeft = button->painter.m_marginRight = 2;
        button->painter.m_marginTop = button->painter.m_marginBottom = 4;
        button->painter.m_textColor = kTextColour;
        button->painter.m_selected = true;
        button->painter.m_measureBold = true;
        button->painter.m_hoverFillColor = GetThemeColor(THEME_TIP_BORDER);
        button->painter.m_highlightTextColor = kImageTint;
        button->SetImage(image, 2);
    } else {
        button->textColor = kTextColour;
        button->hoverFillColor = GetThemeColor(THEME_TIP_BORDER);
    }
    // Created with an empty rectangle, because its place depends on the text; PlaceButtons moves
    // it at the next layout. The tip is the parent, so the click arrives in OnCommand.
    button->Create(text, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), this, command);
    m_buttons.push_back({std::move(button), withImage});
}

void CCtrlTip::StartTimer(UINT_PTR id, UINT elapse)
{
    SetTimer(id, elapse, nullptr);
    // Remembers which of these two timers was started last. Follow reads it to tell a tip that is
    // already timed to hide from one that is not; the follow and fade timers must not overwrite
    // it.
    if (id == kShowTimer || id == kAutoHideTimer)
        m_timerId = id;
}

void CCtrlTip::StopTimers()
{
    // Relies on the timer ids being consecutive, 100 to 103. A new timer needs an id inside this
    // range or it will outlive the closing.
    for (UINT_PTR id = kShowTimer; id <= kFadeTimer; ++id)
        KillTimer(id);
}

void CCtrlTip::Show(const CString& text, int value, const RECT* anchor)
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // Without an anchor the cursor's position becomes an empty rectangle, which the layout treats
    // like any other.
    m_anchor = anchor ? CRect(*anchor) : CRect(cursor.x, cursor.y, cursor.x, cursor.y);
    // Kept for two later tests: the show timer checks that the cursor has rested here, and
    // RelayEvent ignores moves that report the same position.
    m_cursorAtShow = cursor;
    m_text = text;
    // A line feed does not start a title in SplitText, which looks for a carriage return, so
    // "[br]" merely breaks the line.
    m_text.Replace(L"[br]", L"\n");
    m_value = value;
    // A hide pending from leaving the previous tool would otherwise close the tip that is about to
    // show for the new one.
    KillTimer(kAutoHideTimer);
    if (IsWindowVisible())
        ShowNow();
    else
        StartTimer(kShowTimer, static_cast<UINT>(m_showDelay));
}

void CCtrlTip::BecomeCurrent()
{
    HWND replaced = nullptr;
    m_shownAt = MessageClock::Ticks();
    {
        const std::lock_guard lock(g_currentTipLock);
        // A tip of the same owner gives way only if it was shown more than 100 ms ago: at 150 ms
        // it is closed, at 60 ms both stay. The unsigned subtraction also holds when the tick
        // count wraps round.
        if (g_currentTip.window != nullptr && g_currentTip.tip != this && g_currentTip.owner == m_owner
            && m_shownAt - g_currentTip.shownAt > kReplaceAfter)
            replaced = g_currentTip.window;
        g_currentTip = {this, m_hWnd, m_owner, m_shownAt};
    }
    // Outside the lock: the tip closing may be of another thread.
    if (replaced != nullptr && ::IsWindow(replaced))
        ::SendMessage(replaced, WM_APP_TIP_CLOSE, TRUE, 0);
}

void CCtrlTip::ShowNow()
{
    BecomeCurrent();
    // Hidden while it is measured and moved, so that a tip already visible does not jump through
    // intermediate sizes.
    ShowWindow(SW_HIDE);
    UpdateLayout();
    const bool layered = IsLayered();
    if (layered)
        SetOpacity(1);
    // Shown without activation, so the keyboard focus stays where the user is working.
    ShowWindow(SW_SHOWNOACTIVATE);
    UpdateWindow();
    if (layered)
        SetOpacity(255);
    ShowWindow(SW_SHOWNOACTIVATE);
    if (m_autoHide != -1)
        StartTimer(kAutoHideTimer, static_cast<UINT>(m_autoHide));
    if (m_owner != nullptr && ::IsWindow(m_owner)) {
        CRect owner;
        ::GetWindowRect(m_owner, &owner);
        // The distances to all four edges are stored, because anchorFlags decides in Follow which
        // edge counts on each axis.
        m_anchorOffsets.SetRect(m_anchor.left - owner.left, m_anchor.top - owner.top, owner.right - m_anchor.right,
            owner.bottom - m_anchor.bottom);
        StartTimer(kFollowTimer, kFollowPeriod);
    }
}

void CCtrlTip::SetOpacity(BYTE alpha)
{
    ::SetLayeredWindowAttributes(m_hWnd, 0, alpha, LWA_ALPHA);
}

CCtrlTip::TextParts CCtrlTip::SplitText(const CString& text)
{
    if (const int cr = text.Find(L'\r'); cr >= 0)
        return {text.Left(cr), text.Mid(cr + 1), true};
    // The separator itself is dropped: "Save - Writes the file" gives the title "Save" and the
    // body "Writes the file". A hyphen without spaces around it does not split.
    if (const int dash = text.Find(L" - "); dash >= 0)
        return {text.Left(dash), text.Mid(dash + 3), true};
    return {CString(), text, false};
}

bool CCtrlTip::HasImage() const
{
    return m_image.GetImageList() != nullptr && m_image.GetIndex() >= 0;
}

CSize CCtrlTip::MeasureText(CDC& dc, const TextParts& parts, int maxWidth) const
{
    const auto measure = [&](const CString& text, bool bold) {
        CFont* const previous = dc.SelectObject(TipFont(bold));
        // With DT_CALCRECT and word breaking the given width is the limit for wrapping, and the
        // rectangle comes back with the height needed and the width of the widest line.
        CRect rect(0, 0, maxWidth, 0);
        dc.DrawText(text, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        dc.SelectObject(previous);
        return rect.Size();
    };
    if (!parts.titled)
        return measure(parts.body, false);
    const CSize title = measure(parts.title, true);
    const CSize body = measure(parts.body, false);
    // DrawTexts must leave the same gap below the title. A title of 80 by 13 and a body of 150 by
    // 26 need 152 by 44.
    return CSize(std::max(title.cx, body.cx) + 2, title.cy + kTitleGap + body.cy);
}

// Grows the text's size by the buttons. PlaceButtons repeats the same arithmetic for positions, so
// the two must change together.
CSize CCtrlTip::MeasureButtons(CSize content) const
{
    int row = 0;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const CSize ideal = m_buttons[i].window->GetIdealSize();
        if (m_buttons[i].withImage) {
            content.cx = std::max<int>(content.cx, ideal.cx);
            content.cy += kRowGap + ideal.cy;
        } else {
            // Plain buttons add up in width but count once in height: two of 60 by 20 and 50 by 20
            // make a row 114 wide and 20 high.
            row += ideal.cx + 2;
            if (i == 0)
                content.cy += ideal.cy;
        }
    }
    content.cx = std::max(content.cx, static_cast<LONG>(row));
    return content;
}

// The order matters: the size decides the side, the side decides where the bubble lies in the
// window, and buttons, region and position are all taken from that.
void CCtrlTip::UpdateLayout()
{
    RECT work{};
    // The work area of the monitor nearest to the anchor, so a tip on a second screen is kept on
    // that screen.
    GetMonitorWorkArea(&work, ::MonitorFromRect(&m_anchor, MONITOR_DEFAULTTONEAREST));
    const int maxWidth = (anchorFlags & kWorkAreaWidth) != 0 ? work.right - work.left : m_maxTextWidth;
    CSize text;
    {
        CClientDC dc(this);
        text = MeasureText(dc, SplitText(m_text), maxWidth);
    }
    const CSize content = MeasureButtons(text);
    CSize bubble(content.cx + 2 * kMarginX, content.cy + 2 * kMarginY);
    if (HasImage()) {
        bubble.cx += m_imageSize.cx + kImageGap;
        bubble.cy = std::max<LONG>(bubble.cy, m_imageSize.cy + 2 * kMarginY);
    }

    const int centreX = (m_anchor.left + m_anchor.right) / 2;
    const int centreY = (m_anchor.top + m_anchor.bottom) / 2;
    // Decides whether the bubble extends to the right from its pointer. Left to right, with the
    // centre at 1800, a bubble 300 wide and the work area ending at 1920, it would reach 2100, so
    // the pointer moves to the right end and the bubble extends left.
    const bool atLeftEnd =
        g_bRightToLeft ? centreX - bubble.cx <= work.left : centreX + bubble.cx < work.right;
    // Starts from the wanted side rather than the last one used, so the tip returns to it once
    // there is room again. It flips at most once; the opposite side is taken without a further
    // test.
    int side = pointerSide;
    if (side == kBelow && m_anchor.bottom + bubble.cy > work.bottom)
        side = kAbove;
    else if (side == kAbove && m_anchor.top - bubble.cy - kPointer < work.top)
        side = kBelow;
    else if (side == kRightOf && m_anchor.right + bubble.cx > work.right)
        side = kLeftOf;
    else if (side == kLeftOf && m_anchor.left - bubble.cx < work.left)
        side = kRightOf;
    if (atLeftEnd != m_pointerAtLeftEnd || side != m_actualSide) {
        m_pointerAtLeftEnd = atLeftEnd;
        m_actualSide = side;
        // The outline drawn in OnPaint depends on both values, so the old picture no longer fits.
        Invalidate();
    }
    if (directionPicture) {
        // Indexed by PointerSide, so the order must follow that enumeration. The picture points
        // from the bubble to the anchor: a bubble above gets the one for the bottom.
        static constexpr UINT pictures[] = {kDirectionBottom, kDirectionTop, kDirectionRight, kDirectionLeft};
        m_image = GetPhraseImage(pictures[side], 2);
        m_imageSize = m_image.GetSize();
    }

    // Right of or below the anchor, the pointer's strip comes first in the window and pushes the
    // bubble in by 25; on the other two sides the strip lies behind the bubble.
    m_bubble = CRect(CPoint(side == kRightOf ? kPointer : 0, side == kBelow ? kPointer : 0), bubble);
    const CSize window = PointerVertical(side) ? CSize(bubble.cx, bubble.cy + kPointer)
                                               : CSize(bubble.cx + kPointer, bubble.cy);
    // Needs m_bubble, and the text's height to start below it.
    PlaceButtons(text.cy);
    // The window owns the region from here on, so it is not deleted.
    SetWindowRgn(MakeShape(), TRUE);

    // The lower bound is applied last: when the window is larger than the work area, its left or
    // top edge stays visible.
    const auto keepInside = [](int at, int low, int high) { return std::max(low, std::min(at, high)); };
    int x = 0;
    int y = 0;
    if (PointerVertical(side)) {
        // The pointer's tip is 12 pixels from the bubble's end, so this puts it exactly under or
        // over the anchor's centre, unless the work area's edge shifts the window.
        x = m_pointerAtLeftEnd ? centreX - kPointerInset : centreX - window.cx + kPointerInset;
        x = keepInside(x, work.left, work.right - window.cx);
        // For a bubble of height h above, the window starts at anchor top - h - 15 and the
        // pointer's tip lies at h + 15, so it ends on the anchor's top edge. Below, the tip lies
        // 10 down in a window starting 10 over the anchor's bottom.
        y = side == kAbove ? m_anchor.top - window.cy + kOverlap : m_anchor.bottom - kOverlap;
    } else {
        y = keepInside(centreY - kOverlap, work.top, work.bottom - window.cy);
        x = side == kLeftOf ? m_anchor.left - window.cx + kOverlap : m_anchor.right - kOverlap;
    }
    // A null window here means the top of the z-order, so each layout also brings the tip to the
    // front, without activating it.
    SetWindowPos(nullptr, x, y, window.cx, window.cy, SWP_NOACTIVATE);
}

// Works out the places as if the bubble began at 0, 0 and ran left to right; the image's shift,
// the mirroring and the bubble's own offset are applied to each rectangle afterwards, in that
// order.
void CCtrlTip::PlaceButtons(int textHeight)
{
    const int imageShift = HasImage() ? m_imageSize.cx + kImageGap : 0;
    const int rowTop = kMarginY + textHeight;
    int bottom = rowTop;
    int x = kMarginX - 3;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const CSize ideal = m_buttons[i].window->GetIdealSize();
        CRect place;
        if (m_buttons[i].withImage) {
            place = CRect(CPoint(kMarginX - 3, bottom + kRowGap), ideal);
            bottom = place.bottom;
        } else {
            place = CRect(CPoint(x, rowTop), ideal);
            x = place.right + 2;
            if (i == 0)
                bottom = place.bottom;
        }
        place.OffsetRect(imageShift, 0);
        if (g_bRightToLeft)
            place = CRect(m_bubble.Width() - place.right, place.top, m_bubble.Width() - place.left, place.bottom);
        place.OffsetRect(m_bubble.TopLeft());
        m_buttons[i].window->MoveWindow(&place);
    }
}

// The caller owns the result: UpdateLayout hands it to the window, OnPaint deletes it.
HRGN CCtrlTip::MakeShape() const
{
    const CRect& bubble = m_bubble;
    const HRGN shape = ::CreateRoundRectRgn(bubble.left, bubble.top, bubble.right, bubble.bottom, 12, 10);
    const int w = bubble.Width();
    const int h = bubble.Height();
    // The pointer is a right triangle. This is the column of its tip when it points up or down,
    // and base is the column of the far corner, 25 further into the bubble.
    const int x = m_pointerAtLeftEnd ? kPointerInset : w - kPointerInset;
    const int base = m_pointerAtLeftEnd ? kPointerInset + kPointerBase : w - kPointerInset - kPointerBase;
    POINT triangle[3] = {};
    switch (m_actualSide) {
    // The base lies 10 pixels inside the bubble, so the union has no gap. With h = 60 and the
    // pointer at the left end, the corners are (12, 50), (12, 75) and (37, 50).
    case kAbove: triangle[0] = {x, h - 10}, triangle[1] = {x, h + 15}, triangle[2] = {base, h - 10}; break;
    case kBelow: triangle[0] = {x, 35}, triangle[1] = {x, 10}, triangle[2] = {base, 35}; break;
    // Beside the anchor the pointer keeps to the bubble's top, rows 10 to 35, whichever end
    // m_pointerAtLeftEnd names.
    case kLeftOf: triangle[0] = {w - 12, 10}, triangle[1] = {w + 13, 10}, triangle[2] = {w - 12, 35}; break;
    default: triangle[0] = {37, 10}, triangle[1] = {12, 10}, triangle[2] = {37, 35}; break;
    }
    const HRGN pointer = ::CreatePolygonRgn(triangle, 3, WINDING);
    ::CombineRgn(shape, shape, pointer, RGN_OR);
    ::DeleteObject(pointer);
    return shape;
}

CRect CCtrlTip::TextRect() const
{
    // The rectangle reaches down over the buttons as well; WS_CLIPCHILDREN keeps the text off
    // them.
    CRect rect = m_bubble;
    rect.DeflateRect(kMarginX, kMarginY);
    if (HasImage()) {
        if (g_bRightToLeft)
            rect.right -= m_imageSize.cx + kImageGap;
        else
            rect.left = m_bubble.left + kMarginX + kImageGap + m_imageSize.cx;
    }
    return rect;
}

BOOL CCtrlTip::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole shape, so erasing first would only flicker.
    return TRUE;
}

void CCtrlTip::OnPaint()
{
    CPaintDC dc(this);
    // Built anew, because the region set by UpdateLayout belongs to the window.
    const HRGN shape = MakeShape();
    RECT box{};
    ::GetRgnBox(shape, &box);
    dc.FillSolidRect(&box, kBubbleColour);
    const HBRUSH border = ::CreateSolidBrush(kBorderColour);
    ::FrameRgn(dc.GetSafeHdc(), shape, border, 1, 1);
    ::DeleteObject(border);
    ::DeleteObject(shape);
    const CRect text = TextRect();
    DrawTexts(dc, SplitText(m_text), text);
    if (HasImage()) {
        const int x = g_bRightToLeft ? text.right + kImageGap : m_bubble.left + kMarginX;
        m_image.GetImageList()->DrawOnDC(
            &dc, m_image.GetIndex(), x, m_bubble.top + kMarginY, m_imageSize.cx, false, kImageTint, false, 0);
    }
}

void CCtrlTip::DrawTexts(CDC& dc, const TextParts& parts, CRect rect) const
{
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kTextColour);
    UINT format = DT_WORDBREAK | DT_NOPREFIX | (g_bRightToLeft ? DT_RIGHT | DT_RTLREADING : DT_LEFT);
    CFont* const previous = dc.SelectObject(TipFont(parts.titled));
    if (!parts.titled) {
        CString text = parts.body;
        // A leading "<" on an untitled text is not drawn; it forces left alignment even when the
        // program runs right to left.
        if (text.Left(1) == L"<") {
            text = text.Mid(1);
            format = DT_WORDBREAK | DT_NOPREFIX;
        }
        dc.DrawText(text, &rect, format);
    } else {
        CRect title = rect;
        // This call only measures and changes the rectangle, which is therefore reset before the
        // title is drawn.
        dc.DrawText(parts.title, &title, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        const int titleHeight = title.Height();
        title = rect;
        dc.DrawText(parts.title, &title, format);
        // A one-pixel rule inside the gap of 5 between title and body, fading from the text's
        // colour into the bubble's.
        const int line = rect.top + titleHeight + 2;
        FillGradientRect(&dc, rect.left, line, rect.right, line + 1, kTextColour, kBubbleColour, g_bRightToLeft ? 1 : 0);
        dc.SelectObject(TipFont(false));
        CRect body = rect;
        body.top += titleHeight + kTitleGap;
        dc.DrawText(parts.body, &body, format);
    }
    // The font from the first selection goes back, not the bold one, so no tip font stays selected
    // in the context.
    dc.SelectObject(previous);
}

void CCtrlTip::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kShowTimer: {
        // Window timers repeat, so this one is stopped to fire once.
        KillTimer(kShowTimer);
        // A value marks a hover tip. It shows only if the cursor has not moved since Show and no
        // edit window has the focus; otherwise the next mouse move may start the wait again. Tips
        // without a value skip both tests.
        if (m_value != 0) {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            if (m_cursorAtShow != cursor || IsEditWindow(::GetFocus()))
                return;
        }
        ShowNow();
        break;
    }
    case kAutoHideTimer:
        KillTimer(kAutoHideTimer);
        Hide();
        break;
    case kFollowTimer: Follow(); break;
    case kFadeTimer: StepFade(); break;
    default: CWnd::OnTimer(id); break;
    }
}

void CCtrlTip::Follow()
{
    // A disabled owner counts as gone too, as when a modal dialog opens over it.
    if (!::IsWindow(m_owner) || !::IsWindowEnabled(m_owner) || !::IsWindowVisible(m_owner)) {
        Hide();
        return;
    }
    CRect owner;
    ::GetWindowRect(m_owner, &owner);
    // With the owner's right edge at 800 and the anchor's at 700, the stored distance is 100. If
    // the owner widens to 900, an anchor with kFollowRight ends at 800, while one without it keeps
    // its distance from the left edge.
    CRect anchor(CPoint((anchorFlags & kFollowRight) != 0 ? owner.right - m_anchorOffsets.right - m_anchor.Width()
                                                          : owner.left + m_anchorOffsets.left,
                     (anchorFlags & kFollowBottom) != 0 ? owner.bottom - m_anchorOffsets.bottom - m_anchor.Height()
                                                        : owner.top + m_anchorOffsets.top),
        m_anchor.Size());
    // Runs every 50 ms, so the window is laid out again only when the anchor has really moved.
    if (anchor != m_anchor) {
        m_anchor = anchor;
        UpdateLayout();
    }
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // A cursor outside the owner closes the tip, unless the auto-hide timer was started last and
    // will do so in its own time.
    if (!owner.PtInRect(cursor) && m_timerId != kAutoHideTimer)
        Hide();
}

void CCtrlTip::StepFade()
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(&window);
    // The cursor over the tip brings it back to full opacity. The timer keeps running, so the fade
    // begins afresh once the cursor leaves.
    if (window.PtInRect(cursor)) {
        m_fade = 0;
        if (IsLayered())
            SetOpacity(255);
        return;
    }
    m_fade += kTipFadeStep;
    // The twentieth step of 5 reaches 100 and closes. Under Wine, where the window is not layered,
    // the first step does.
    if (m_fade >= 100 || RunningOnWine) {
        CloseNow();
        return;
    }
    if (IsLayered())
        SetOpacity(static_cast<BYTE>((255 * 100 - m_fade * 255) / 100));
}

void CCtrlTip::Hide()
{
    // Follow may call this again on every tick while the fade runs; returning here keeps it from
    // starting over. Setting m_closing and a fade of 100 beforehand makes the call close at once.
    if (m_closing) {
        if (m_fade >= 100)
            CloseNow();
        return;
    }
    m_closing = true;
    if (m_value != 0) {
        CloseNow();
        return;
    }
    m_fade = 0;
    SetTimer(kFadeTimer, m_buttons.empty() ? kFadePeriod : kFadePeriodWithButtons, nullptr);
}

void CCtrlTip::CloseNow()
{
    // RelayEvent compares the value with a tool's id, so a closed tip must not keep the old one.
    m_value = 0;
    StopTimers();
    m_timerId = 0;
    if (m_balloon) {
        // For a balloon this ends in PostNcDestroy, which deletes the object. No member may be
        // touched afterwards, here or in the callers.
        DestroyWindow();
        return;
    }
    // A hover tip is used again, so the closing state is reset for the next showing.
    m_closing = false;
    m_fade = 0;
    ShowWindow(SW_HIDE);
}

// Runs in the thread of the tip's window even when another thread sent the message, which matters
// because a window can be destroyed only by its own thread.
LRESULT CCtrlTip::OnTipClose(WPARAM wholeFade, LPARAM)
{
    if (wholeFade != 0) {
        m_closing = true;
        m_fade = 100;
    }
    CloseNow();
    return 0;
}

void CCtrlTip::OnLButtonDown(UINT, CPoint)
{
    // Together these two make Hide skip the fade.
    m_closing = true;
    m_fade = 100;
    Hide();
}

BOOL CCtrlTip::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT command = LOWORD(wParam);
    // Matched by window handle rather than command id, so commands from elsewhere reach the base
    // class even if their ids coincide.
    const bool fromButton = std::ranges::any_of(
        m_buttons, [&](const Button& button) { return reinterpret_cast<LPARAM>(button.window->m_hWnd) == lParam; });
    if (!fromButton)
        return CWnd::OnCommand(wParam, lParam);
    if (command == kGotItCommand) {
        RecordTipDismissed(tipId);
    } else if (m_owner != nullptr) {
        ::PostMessage(m_owner, WM_APP_TIP_COMMAND, command, m_value);
    }
    m_closing = true;
    m_fade = 100;
    KillTimer(kFadeTimer);
    ShowWindow(SW_HIDE);
    // The click comes from a child button whose code is still running. Closing a balloon here
    // would destroy that button and this object under it, so the tip only hides now and closes
    // through the queue.
    PostMessage(WM_APP_TIP_CLOSE, 0, 0);
    return TRUE;
}

void CCtrlTip::OnDestroy()
{
    StopTimers();
    CWnd::OnDestroy();
}

void CCtrlTip::PostNcDestroy()
{
    // A window that failed in its making leaves its object to the caller of Create.
    if (m_balloon && m_made)
        delete this;
}

void CCtrlTip::RelayEvent(const MSG* message, bool showWhilePressed)
{
    if (m_hWnd == nullptr)
        return;
    switch (message->message) {
    case WM_MOUSEMOVE: {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        const bool pressed = (message->wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
        // Windows also sends mouse moves when the cursor has stayed in place, for instance after a
        // window appears under it; these must not restart or close anything.
        if (m_cursorAtShow == cursor || (pressed && !showWhilePressed))
            return;
        CCtrlTipToolInfo tool;
        CRect anchor;
        if (!FindTool(cursor, tool, anchor)) {
            m_suppressed = 0;
            KillTimer(kShowTimer);
            if (IsWindowVisible())
                StartTimer(kAutoHideTimer, kLeaveHide);
        } else if (tool.id != m_suppressed) {
            if (IsWindowVisible() && m_value == tool.id) {
                // The tip already shows for this tool, so only the position is noted.
                m_cursorAtShow = cursor;
            } else {
                m_suppressed = 0;
                // While the tip is hidden, each move sets the show timer again, so the delay
                // counts from the last move.
                Show(tool.text.GetText(), tool.id, &anchor);
            }
        }
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEWHEEL:
        // Remembered before Hide, which clears the value. The tool then stays without a tip until
        // the cursor leaves it or enters one with another id.
        if (m_value != 0)
            m_suppressed = m_value;
        KillTimer(kShowTimer);
        if (IsWindowVisible())
            Hide();
        else
            m_value = 0;
        break;
    default: break;
    }
}

bool CCtrlTip::FindTool(POINT cursor, CCtrlTipToolInfo& found, CRect& anchor)
{
    if (!TooltipsEnabled)
        return false;
    const HWND under = ::WindowFromPoint(cursor);
    POINT client = cursor;
    ::ScreenToClient(under, &client);
    const auto tool = std::ranges::find_if(m_tools, [&](const CCtrlTipToolInfo& one) {
        // The first match wins, so of overlapping tools in one window the one registered earlier
        // answers.
        return one.window == under && (one.rect.IsRectEmpty() || one.rect.PtInRect(client));
    });
    if (tool == m_tools.end())
        return false;
    // A copy, so what the window changes in answer to the query holds for this time alone and
    // leaves the registered tool as it was. Sending makes the answer complete before it is read.
    found = *tool;
    ::SendMessage(under, WM_APP_TIP_QUERY, reinterpret_cast<WPARAM>(&found), MAKELPARAM(client.x, client.y));
    // The window can refuse a tip by setting the id to 0, or narrow the rectangle; the cursor is
    // therefore tested again against the changed one.
    if (found.id == 0 || (!found.rect.IsRectEmpty() && !found.rect.PtInRect(client)))
        return false;
    if (found.rect.IsRectEmpty())
        ::GetClientRect(under, &anchor);
    else
        anchor = found.rect;
    ::MapWindowPoints(under, nullptr, reinterpret_cast<POINT*>(&anchor), 2);
    // Keeps left from exceeding right, since the layout and Follow work with the anchor's edges
    // and width.
    anchor.SetRect(std::min(anchor.left, anchor.right), anchor.top, std::max(anchor.left, anchor.right), anchor.bottom);
    return true;
}
