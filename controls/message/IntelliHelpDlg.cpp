/*
 * Runs a message window that has no system frame: a child view shows the markup, while the dialog
 * supplies caption, sizing edges, close button and a triangular pointer towards an anchor
 * rectangle. OnInitDialog creates the view but keeps the window hidden, and OnHelpLayout later
 * fixes the height, shapes the window and fades it in. UpdatePosition chooses the place and the
 * pointer's side, on which the view's rectangle, the region, the mouse handling and the painting
 * depend. Answers arrive as messages and end a modal window with EndDialog, a modeless one with
 * CloseModeless.
 */
#include "controls/message/IntelliHelpDlg.h"

#include "controls/ControlMessages.h"
#include "controls/TipBalloons.h"
#include "controls/WindowPlacement.h"
#include "controls/message/IntelliHelpGraphics.h"
#include "controls/message/IntelliHelpOwner.h"
#include "controls/message/IntelliHelpView.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/theme/WineFlags.h"
#include "foundation/data/UtilMessageDlg.h"
#include "graphics/DataFont.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxTextSize.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/images/Icon.h"
#include "platform/gdi/Region.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/input/InputDefaults.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/LayeredWindows.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowRegion.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/processes/Thread.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace {

constexpr int P = CIntelliHelpDlg::kPointerLength;
constexpr int kPointerBand = P + 6;  // the view's background carried into the pointer
constexpr UINT_PTR kAnimationTimer = 1;
constexpr UINT_PTR kCaptionDragTimer = 2;
constexpr UINT_PTR kShowDelayTimer = 3;
constexpr UINT kAnimationTick = 17;
constexpr UINT kCaptionDragPoll = 100;
constexpr int kFadeStep = 40;
constexpr DWORD kFadePauseTime = 20;
constexpr int kEdgeZone = 3;
constexpr UINT kViewId = 100;
constexpr int kAnimationSize = 16;
constexpr COLORREF kFrameLine = RGB(0x40, 0x40, 0x40);
constexpr COLORREF kPieFill = RGB(0x95, 0xE7, 0x95);
constexpr COLORREF kTransparent = RGB(255, 0, 255);
constexpr UINT kYesPhrase = 2616;
constexpr UINT kNoPhrase = 2617;
constexpr int kCloseTipHide = 4000;
constexpr int kApplicationIcon = 128;
constexpr int kPictureColorSlot = 32;
constexpr int kBackgroundSlot = 33;
// The view's colours in a message window, as COLORREF values.
constexpr COLORREF kDarkFrame = 0x3A566A;
constexpr COLORREF kDarkButtonDark = 0x6FA1C4;
constexpr COLORREF kLightBlue = 0x9AC0DC;
constexpr COLORREF kDeepBlue = 0x043252;
constexpr COLORREF kSeparatorBlue = 0x417AAF;
// Posted to itself: the window goes once the message that closed it has returned to its sender.
constexpr UINT kDestroyLater = WM_APP + 1;

enum Edge { kNoEdge, kTopLeft, kTop, kTopRight, kRight, kBottomRight, kBottom, kBottomLeft, kLeft };

// The decimal number right before the first "%" of the text, or -1.
int ProgressPercent(const CString& text)
{
    // "Loading 45% of 90%" gives 45, since only the first sign counts. A sign with no digit right
    // before it gives -1, and larger numbers are cut to 1000.
    const int sign = text.Find(L'%');
    int start = sign;
    while (start > 0 && std::iswdigit(text[start - 1]))
        --start;
    if (sign <= 0 || start == sign)
        return -1;
    return static_cast<int>(std::min(std::wcstol(static_cast<LPCWSTR>(text.Mid(start, sign - start)), nullptr, 10), 1000L));
}

LPCWSTR EdgeCursor(int edge)
{
    switch (edge) {
    case kTopLeft:
    case kBottomRight:
        return IDC_SIZENWSE;
    case kTopRight:
    case kBottomLeft:
        return IDC_SIZENESW;
    case kLeft:
    case kRight:
        return IDC_SIZEWE;
    case kTop:
    case kBottom:
        return IDC_SIZENS;
    default:
        return IDC_ARROW;
    }
}

// The rectangle without the pointer's band on the side.
CRect LeavePointerOut(CRect rect, int side)
{
    // Sides are numbered 1 left, 2 top, 3 right and 4 bottom, and 0 means no pointer. The rest of
    // the code uses the same numbers.
    switch (side) {
    case 1:
        rect.left += P;
        break;
    case 2:
        rect.top += P;
        break;
    case 3:
        rect.right -= P;
        break;
    case 4:
        rect.bottom -= P;
        break;
    default:
        break;
    }
    return rect;
}

void DefaultPause(DWORD milliseconds)
{
    ::Sleep(milliseconds);
}

}  // namespace

// A pointer rather than a direct call, so the pause between fade steps can be replaced.
void (*CIntelliHelpDlg::FadePause)(DWORD) = &DefaultPause;

BEGIN_MESSAGE_MAP(CIntelliHelpDlg, CBaseDialog)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_SYSCOMMAND()
    ON_WM_CLOSE()
    ON_WM_QUERYDRAGICON()
    ON_MESSAGE(WM_APP_HELP_LAYOUT, &CIntelliHelpDlg::OnHelpLayout)
    ON_MESSAGE(WM_APP_HELP_ANSWER, &CIntelliHelpDlg::OnHelpAnswer)
    ON_MESSAGE(WM_APP_HELP_CLOSE, &CIntelliHelpDlg::OnHelpClose)
    ON_MESSAGE(WM_APP_HELP_FOCUS_LOST, &CIntelliHelpDlg::OnHelpFocusLost)
    ON_MESSAGE(WM_APP_HELP_KEY, &CIntelliHelpDlg::OnHelpKey)
    ON_MESSAGE(WM_APP_HELP_SET_TEXT, &CIntelliHelpDlg::OnHelpSetText)
    ON_MESSAGE(WM_APP_HELP_STOP_ANIMATION, &CIntelliHelpDlg::OnStopAnimation)
    ON_MESSAGE(WM_APP_HELP_START_ANIMATION, &CIntelliHelpDlg::OnStartAnimation)
    ON_MESSAGE(WM_APP_TIP_COMMAND, &CIntelliHelpDlg::OnTipCommand)
    ON_MESSAGE(kDestroyLater, &CIntelliHelpDlg::OnDestroyLater)
END_MESSAGE_MAP()

CIntelliHelpDlg::CIntelliHelpDlg(const CString& markup, CWnd* parent)
    : CBaseDialog(kTemplateId, parent)
    , m_markup(markup)
    , m_hasMarkup(!markup.IsEmpty())
    , m_view(new CIntelliHelpView(0))
    , m_icon(::LoadIconW(nullptr, MAKEINTRESOURCE(kApplicationIcon)))
{
    m_view->m_escapeAnswer = IDCANCEL;
    SetFontSize(0);
}

CIntelliHelpDlg::~CIntelliHelpDlg()
{
    // Until its window has been created the view belongs to this object; afterwards it is not
    // deleted here.
    if (!m_viewMade)
        delete m_view;
    if (m_icon)
        ::DestroyIcon(m_icon);
}

void CIntelliHelpDlg::SetFontSize(int size)
{
    m_view->SetFontSize(size);
    if (size > 0) {
        CFont* const font = m_view->GetFont(CIntelliHelpView::kFontTitle);
        captionHeight = static_cast<int>(CalcTextSize(font, L"W", -1, nullptr).cy) + 6;
    } else {
        captionHeight = UiTextHeight + 6;
    }
    skin.captionHeight = captionHeight;
}

// Works out place, pointer side and pointer offset, then moves or resizes the window. Width and
// height describe the body without the pointer. A true result tells UpdateWindowShape to rebuild
// the region.
bool CIntelliHelpDlg::UpdatePosition(bool reposition)
{
    const int previousSide = m_pointerSide;
    const int previousOffset = m_pointerOffset;
    m_pointerSide = 0;
    CRect current;
    GetWindowRect(&current);
    RECT work;
    GetMonitorWorkArea(&work, nullptr);
    const CRect anchor(anchorRect);
    const int W = width;
    const int H = height;
    const int centreX = (anchor.left + anchor.right) / 2;
    const int middleY = (anchor.top + anchor.bottom) / 2;

    int x = current.left;
    int y = current.top;
    if (reposition) {
        // Without an anchor the window is centred in the work area and gets no pointer.
        if (anchor.IsRectNull()) {
            x = (work.left + work.right) / 2 - W / 2;
            y = (work.top + work.bottom) / 2 - H / 2;
        } else {
            x = 0;
            y = 0;
            // The first pass accepts only the preferred side. The second takes the first side with
            // enough room, in the order above, below, right and left of the anchor. If none fits,
            // the position stays 0, 0 and the limits below move it into the work area.
            for (int pass = 0; pass < 2 && x == 0 && y == 0; ++pass) {
                const auto tried = [&](int side) { return pass == 1 || preferredSide == side; };
                if (tried(4) && anchor.top - H - P >= work.top) {
                    // With the anchor's top at 500, a height of 200 and a pointer of 20, the
                    // window starts at 280. Its body ends at 480 and the pointer fills the gap.
                    y = anchor.top - H - P;
                    x = centreX - W / 2;
                } else if (tried(2) && anchor.bottom + H + P <= work.bottom) {
                    // Below the anchor the pointer's band lies at the top of the window, so the
                    // window itself starts right at the anchor's edge. The same holds to the right
                    // of it.
                    y = anchor.bottom;
                    x = centreX - W / 2;
                } else if (tried(1) && anchor.right + W + P <= work.right) {
                    x = anchor.right;
                    y = middleY - H / 2;
                } else if (tried(3) && anchor.left - W - P >= work.left) {
                    x = anchor.left - W - P;
                    y = middleY - H / 2;
                }
            }
        }
        if (x < work.left)
            x = work.left;
        else if (x + W > work.right)
            x = work.right - W;
        if (y < work.top)
            y = work.top;
        else if (y + H > work.bottom)
            y = work.bottom - H;
    }
    // A window whose caption would leave the work area is pulled back up.
    if (current.top + captionHeight + P > work.bottom) {
        y = work.bottom - captionHeight - P;
        reposition = true;
    }

    const CRect body(x, y, x + W, y + H);
    if (!anchor.IsRectNull()) {
        // The first four tests apply when the body lies clear of the anchor. The others choose a
        // side when the work area's limits have pushed the body over it.
        if (body.bottom <= anchor.top)
            m_pointerSide = 4;
        else if (body.top >= anchor.bottom)
            m_pointerSide = 2;
        else if (body.left >= anchor.right)
            m_pointerSide = 1;
        else if (body.right <= anchor.left)
            m_pointerSide = 3;
        else if (body.bottom <= anchor.bottom)
            m_pointerSide = 4;
        else if (body.right <= anchor.right)
            m_pointerSide = 3;
        else if (body.left >= anchor.left)
            m_pointerSide = 1;
        else if (body.top >= anchor.top)
            m_pointerSide = 2;
    }
    // The pointer aims at the anchor's centre but stays on the body. With the centre at 400, the
    // window at 250 and a width of 300, the offset is 150; it could not exceed 280.
    if (m_pointerSide == 2 || m_pointerSide == 4)
        m_pointerOffset = std::max(std::min(centreX - x, W - 20), 0);
    else if (m_pointerSide == 1 || m_pointerSide == 3)
        m_pointerOffset = std::max(std::min(middleY - y, H - 20), 20);

    const bool changed = m_pointerSide != previousSide || m_pointerOffset != previousOffset || body != current
                         || body != m_lastWindowRect;
    if (changed || reposition) {
        const bool across = m_pointerSide == 1 || m_pointerSide == 3;
        const bool along = m_pointerSide == 2 || m_pointerSide == 4;
        // The window is larger than its body by the pointer's length, across or along. Without
        // reposition only the size changes, so a place the user dragged the window to is kept.
        SetWindowPos(nullptr, x, y, W + (across ? P : 0), H + (along ? P : 0),
            SWP_NOZORDER | SWP_NOACTIVATE | (reposition ? 0 : SWP_NOMOVE));
    }
    // Margins for the caption's buttons. A pointer at the bottom does not touch the caption and
    // needs none.
    skin.marginLeft = m_pointerSide == 1 ? P : 0;
    skin.marginTop = m_pointerSide == 2 ? P : 0;
    skin.marginRight = m_pointerSide == 3 ? P : 0;
    m_lastWindowRect = body;
    return changed || reposition;
}

// Builds the outline in window coordinates as the body joined with the pointer's triangle. The
// caller receives the handle and with it the ownership; null means that no region could be made.
HRGN CIntelliHelpDlg::CreateShapeRegion()
{
    CRect body(0, 0, width, height);
    if (m_pointerSide == 1)
        body.OffsetRect(P, 0);
    else if (m_pointerSide == 2)
        body.OffsetRect(0, P);
    // For a pointer at the bottom of a 300 by 200 body, offset 150 and length 20, the corners are
    // (150, 200), (170, 200) and (150, 220).
    const int t = m_pointerOffset;
    switch (m_pointerSide) {
    case 1:
        m_pointer[0] = {body.left, body.top + t};
        m_pointer[1] = {body.left - P, body.top + t};
        m_pointer[2] = {body.left, body.top + t + P};
        break;
    case 2:
        m_pointer[0] = {body.left + t, body.top};
        m_pointer[1] = {body.left + t, body.top - P};
        m_pointer[2] = {body.left + t + P, body.top};
        break;
    case 3:
        m_pointer[0] = {body.right, body.top + t};
        m_pointer[1] = {body.right + P, body.top + t};
        m_pointer[2] = {body.right, body.top + t + P};
        break;
    case 4:
        m_pointer[0] = {body.left + t, body.bottom};
        m_pointer[1] = {body.left + t + P, body.bottom};
        m_pointer[2] = {body.left + t, body.bottom + P};
        break;
    default:
        break;
    }
    CRgn region;
    if (!region.CreateRectRgnIndirect(&body))
        return nullptr;
    if (m_pointerSide != 0) {
        CRgn triangle;
        // If the triangle cannot be made, the plain rectangle still serves as the shape.
        if (triangle.CreatePolygonRgn(m_pointer, 3, ALTERNATE))
            region.CombineRgn(&region, &triangle, RGN_OR);
        else
            ShowMessageDlg(L"Cannot create polygon rgn", CDataStringID(), MB_OK);
    }
    return static_cast<HRGN>(region.Detach());
}

void CIntelliHelpDlg::UpdateWindowShape(bool reposition)
{
    if (!UpdatePosition(reposition))
        return;
    // The system owns the region once it is set, so it is not deleted here.
    if (const HRGN region = CreateShapeRegion())
        SetWindowRgn(region, TRUE);
    // While an edge is dragged, OnSize alone moves the view. Otherwise the view may have shifted
    // under a resting cursor, so its hover state is worked out afresh.
    if (!m_sizing && m_viewMade && m_view->m_hWnd) {
        m_view->MoveWindow(GetViewRect());
        POINT cursor;
        ::GetCursorPos(&cursor);
        m_view->ScreenToClient(&cursor);
        m_view->UpdateHover(cursor);
    }
    Invalidate();
    UpdateWindow();
}

// Takes off a frame of 3 pixels, the caption and the pointer's band. A client area of 306 by 226
// with a caption of 22 and a pointer of 20 at the bottom leaves the view 3 to 303 across and 25 to
// 203 down.
CRect CIntelliHelpDlg::GetViewRect() const
{
    CRect rect;
    GetClientRect(&rect);
    rect.DeflateRect(3, 3);
    rect.top += captionHeight;
    return LeavePointerOut(rect, m_pointerSide);
}

void CIntelliHelpDlg::FadeIn()
{
    ShowWindow(SW_SHOW);
    // On Wine OnInitDialog never made the window layered, so showing it is enough.
    if (RunningOnWine)
        return;
    // The opacity runs 0, 40, 80 and so on to 240 and is then cut to 255, which makes eight steps
    // with seven pauses between them.
    for (int alpha = 0;; alpha += kFadeStep) {
        alpha = std::min(alpha, 255);
        ::SetLayeredWindowAttributes(m_hWnd, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
        if (alpha == 255)
            break;
        FadePause(kFadePauseTime);
        MSG message;
        // Only paint messages are served during the fade, so posted input stays queued until the
        // window is fully visible.
        while (::PeekMessage(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)
               || ::PeekMessage(&message, nullptr, WM_NCPAINT, WM_NCPAINT, PM_REMOVE))
            ::DispatchMessage(&message);
    }
}

void CIntelliHelpDlg::UpdateColors()
{
    const bool dark = DarkThemeActive;
    CIntelliHelpView& view = *m_view;
    view.m_clrBackground = CDataColor(kBackgroundSlot, 0);
    // Some colours are copies of ones set just before, so the order of these assignments matters.
    view.m_clrButtonLight = view.m_clrBackground;
    view.m_clrButtonDark = CDataColor(dark ? kDarkButtonDark : kLightBlue);
    view.m_clrTree1 = CDataColor(dark ? kDarkFrame : kLightBlue);
    view.m_clrTree2 = CDataColor(kDeepBlue);
    view.m_clrLink = view.m_clrTree2;
    view.m_clrSeparator = CDataColor(kSeparatorBlue);
    view.m_clrScrollThumb = CDataColor(kLightBlue);
    view.m_clrArrow = CDataColor(kDeepBlue);
    // The caption's skin follows the view's colours and has to be set after them.
    skin.backColor = view.m_clrTree1.GetRgb();
    skin.glyphColor = dark ? kHelpWhite : view.m_clrTree2.GetRgb();
    // Pictures are recoloured for one image style only; in the others the view is told to use no
    // colour.
    const bool recolour = CurrentImageStyle == 1;
    view.m_pictureColor = recolour ? GetThemeColor(kPictureColorSlot) : kHelpNoColor;
    view.m_recolorPictures = recolour;
}

BOOL CIntelliHelpDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The window stays hidden until OnHelpLayout knows the height of its content.
    ShowWindow(SW_HIDE);
    ModifyStyle(0, WS_CLIPCHILDREN);
    // A close answer of 0 means that the window offers no closing by its caption, so the button is
    // hidden.
    skin.ButtonState(SKIN_CLOSE) = closeAnswer != 0 ? SKIN_NORMAL : SKIN_HIDDEN;
    if (!RunningOnWine) {
        // The window starts fully transparent, so FadeIn can show it without a flash.
        ModifyStyleEx(0, WS_EX_LAYERED);
        ::SetLayeredWindowAttributes(m_hWnd, 0, 0, LWA_ALPHA);
    }
    if (animationBitmap != 0) {
        CBitmap strip;
        // The strip holds frames of 16 by 16 pixels, in which the colour RGB(255, 0, 255) becomes
        // transparent. The image list copies the bitmap, so the local one may go.
        if (strip.LoadBitmap(animationBitmap)
            && m_animationImages.Create(kAnimationSize, kAnimationSize, ILC_COLOR24 | ILC_MASK, 0, 4))
            m_animationImages.Add(&strip, kTransparent);
    }
    m_animationFrame = 0;
    m_animationTicks = 0;
    if (!frameDurations.empty())
        SetTimer(kAnimationTimer, kAnimationTick, nullptr);
    UpdateColors();

    // Only the width is final here. The height is provisional, and the view is moved once its
    // content has been laid out.
    const CRect viewRect(0, 0, width - 6, UiDialogSize.cy - 6 - captionHeight);
    if (m_view->Create(kIntelliHelpClassName, L"IntelliHelp", WS_CHILD | WS_VISIBLE | WS_TABSTOP, viewRect, this,
            kViewId)) {
        m_viewMade = true;
        m_view->SendMessage(WM_INITIALUPDATE);
        m_view->m_host = m_hWnd;
        m_view->SetText(m_markup);
    }
    UpdatePosition(true);
    // A tree that edits at once keeps the focus it took.
    return m_viewMade && m_view->StartTreeEdit() ? FALSE : TRUE;
}

// Left empty, as is OnCancel, so that the dialog's standard handling of Enter and Escape does not
// end the window. It closes through the handlers further down.
void CIntelliHelpDlg::OnOK()
{
}

void CIntelliHelpDlg::OnCancel()
{
}

LRESULT CIntelliHelpDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window has no system frame: the caption strip, the edges and the buttons are its own.
    switch (message) {
    // With everything reported as client area, the edges and the caption send ordinary mouse
    // messages, which the cases below handle without passing them on to the base class.
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    default:
        return CBaseDialog::WindowProc(message, wParam, lParam);
    }
}

void CIntelliHelpDlg::PostNcDestroy()
{
    CBaseDialog::PostNcDestroy();
    // A modeless window deletes itself, so it must have been made with new and no pointer to it
    // may be used afterwards. A modal one is left to its caller.
    if (!modal)
        delete this;
}

LRESULT CIntelliHelpDlg::OnHelpLayout(WPARAM, LPARAM)
{
    // Further layouts are ignored once one has been used, until OnHelpSetText asks for a new fit.
    // Content of height 4 or less counts as not laid out yet.
    if (m_laidOut || !m_viewMade || m_view->GetContentHeight() <= 4)
        return 0;
    // Content 100 high under a caption of 22 gives a window height of 132, up to the general
    // dialog height.
    if (autoHeight)
        height = std::min(m_view->GetContentHeight() + captionHeight + 10, UiDialogSize.cy);
    m_laidOut = true;
    UpdateWindowShape(true);
    // Kept apart from the layout flag, so that a new fit of a visible window does not fade it in
    // again.
    if (!m_shown) {
        m_shown = true;
        if (showDelay != 0)
            SetTimer(kShowDelayTimer, static_cast<UINT>(showDelay), nullptr);
        else
            FadeIn();
    }
    return 0;
}

LRESULT CIntelliHelpDlg::OnHelpAnswer(WPARAM answer, LPARAM)
{
    // Closing a modeless window is only posted, so a second answer can still arrive before it
    // goes; the flag drops it.
    if (!m_hasMarkup || m_closing)
        return 0;
    const int value = static_cast<int>(answer);
    // The tick is read while the view still exists, so that it can be asked for after closing.
    if (m_viewMade)
        footerChecked = m_view->IsFooterTicked();
    if (answerWnd != nullptr)
        answerWnd->PostMessage(WM_APP_HELP_ANSWER, answer, dataValue);
    if (answerOut != nullptr)
        *answerOut = value;
    // When the view has trees, its owner can keep the window open by returning false.
    if (m_viewMade && m_view->m_owner != nullptr && m_view->HasTrees() && !m_view->m_owner->OnHelpClosing(m_view, value))
        return 0;
    if (modal)
        EndDialog(value);
    else
        CloseModeless();
    return 0;
}

// Closes without posting an answer; a modal window returns the view's escape answer.
LRESULT CIntelliHelpDlg::OnHelpClose(WPARAM, LPARAM)
{
    if (modal)
        EndDialog(m_view->m_escapeAnswer);
    else
        CloseModeless();
    return 0;
}

LRESULT CIntelliHelpDlg::OnHelpFocusLost(WPARAM focus, LPARAM)
{
    // Focus that moves to this window itself does not close it.
    if (!closeOnDeactivate || m_closing || reinterpret_cast<HWND>(focus) == m_hWnd)
        return 0;
    // The answer 0 tells the receiver that the window went without a choice.
    if (answerWnd != nullptr)
        answerWnd->PostMessage(WM_APP_HELP_ANSWER, 0, dataValue);
    CloseModeless();
    return 1;
}

// The key that closes the window is passed on to the answer window, where it can still take
// effect. The result 1 says that the window is closing.
LRESULT CIntelliHelpDlg::OnHelpKey(WPARAM key, LPARAM flags)
{
    if (!closeOnDeactivate || m_closing)
        return 0;
    if (answerWnd != nullptr)
        answerWnd->PostMessage(WM_APP_HELP_KEY, key, flags);
    CloseModeless();
    return 1;
}

LRESULT CIntelliHelpDlg::OnHelpSetText(WPARAM text, LPARAM refit)
{
    // The text arrives as a pointer to a string made with new, and this handler deletes it. The
    // sender must not touch it after sending.
    CString* const markup = reinterpret_cast<CString*>(text);
    if (markup == nullptr)
        return 0;
    // Clearing the flag lets the next layout message change height and position again.
    if (refit != 0)
        m_laidOut = false;
    m_markup = *markup;
    delete markup;
    m_hasMarkup = !m_markup.IsEmpty();
    if (m_viewMade)
        m_view->SetText(m_markup);
    return 0;
}

LRESULT CIntelliHelpDlg::OnStopAnimation(WPARAM, LPARAM)
{
    KillTimer(kAnimationTimer);
    return 0;
}

LRESULT CIntelliHelpDlg::OnStartAnimation(WPARAM, LPARAM)
{
    SetTimer(kAnimationTimer, kAnimationTick, nullptr);
    return 0;
}

LRESULT CIntelliHelpDlg::OnTipCommand(WPARAM command, LPARAM)
{
    // The Yes button of the tip shown by OnSysCommand closes the window; other commands leave it
    // open.
    if (command == kYesPhrase)
        EndDialog(closeAnswer);
    return 0;
}

LRESULT CIntelliHelpDlg::OnDestroyLater(WPARAM, LPARAM)
{
    DestroyWindow();
    return 0;
}

void CIntelliHelpDlg::CloseModeless()
{
    // The disabled window is enabled before this one goes, since the system could otherwise
    // activate another program's window when this one is destroyed.
    if (disabledWindow != nullptr)
        ::EnableWindow(disabledWindow, TRUE);
    m_closing = true;
    PostMessage(kDestroyLater);
}

void CIntelliHelpDlg::OnSysCommand(UINT command, LPARAM)
{
    // The system uses the low four bits of the command for itself, so they are masked out before
    // comparing.
    if ((command & 0xFFF0) != SC_CLOSE || closeAnswer == 0) {
        Default();
        return;
    }
    // When a closing tip is set, it asks first, and the window ends only if OnTipCommand receives
    // a Yes.
    if (!closeTip.IsEmpty() && skin.ButtonState(SKIN_CLOSE) != SKIN_HIDDEN) {
        CRect button = GetSkinButtonRect(this, skin, SKIN_CLOSE);
        CRect window;
        GetWindowRect(&window);
        // The tip is placed in screen coordinates, so the button's rectangle is moved by the
        // window's origin.
        button.OffsetRect(window.left, window.top);
        ShowTipEx(closeTip, &button, kCloseTipHide, 1, kNoPhrase, m_hWnd, 0,
            TipButton{GetPhrase(kYesPhrase), CGrfxImage(), kYesPhrase}, 0,
            TipButton{GetPhrase(kNoPhrase), CGrfxImage(), kNoPhrase}, 0);
        return;
    }
    EndDialog(closeAnswer);
}

void CIntelliHelpDlg::OnClose()
{
    // A window with markup ignores the message. One without it is hidden behind the others and can
    // be used again.
    if (m_hasMarkup)
        return;
    ::SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(SW_HIDE);
}

HICON CIntelliHelpDlg::OnQueryDragIcon()
{
    return m_icon;
}

void CIntelliHelpDlg::OnSize(UINT type, int cx, int cy)
{
    CBaseDialog::OnSize(type, cx, cy);
    // Size messages also arrive before the view has been created.
    if (m_viewMade && m_view->m_hWnd)
        m_view->MoveWindow(GetViewRect());
}

void CIntelliHelpDlg::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kAnimationTimer:
        if (frameDurations.empty())
            break;
        // Durations are counted in timer ticks of 17 milliseconds, so a frame with duration 6
        // stays for about 102 milliseconds.
        if (++m_animationTicks >= frameDurations[m_animationFrame]) {
            m_animationFrame = (m_animationFrame + 1) % static_cast<int>(frameDurations.size());
            m_animationTicks = 0;
            InvalidateRect(&m_animationRect, FALSE);
        }
        break;
    case kCaptionDragTimer:
        // The system's move loop takes the button's release, so the timer polls for it. Once the
        // button is up, the pointer is fitted to the new place and the polling stops.
        if ((::GetKeyState(VK_LBUTTON) & 0x8000) == 0) {
            UpdateWindowShape(false);
            KillTimer(kCaptionDragTimer);
        }
        break;
    case kShowDelayTimer:
        // The timer serves as a single delay and must not fire again.
        KillTimer(kShowDelayTimer);
        FadeIn();
        break;
    default:
        CBaseDialog::OnTimer(id);
        break;
    }
}

// The body in window coordinates, which start at 0, 0; callers add the window's origin to get
// screen coordinates.
CRect CIntelliHelpDlg::BodyRect() const
{
    CRect window;
    GetWindowRect(&window);
    const CRect body(0, 0, window.Width(), window.Height());
    return LeavePointerOut(body, m_pointerSide);
}

int CIntelliHelpDlg::SizingEdgeAt(POINT screen) const
{
    CRect window;
    GetWindowRect(&window);
    CRect body = BodyRect();
    body.OffsetRect(window.left, window.top);
    if (!body.PtInRect(screen))
        return kNoEdge;
    // An edge zone is 3 pixels deep: with the right edge at 300, x from 297 to 299 belongs to it.
    // Corners are tested before sides because a point in a corner lies in both.
    const bool left = screen.x < body.left + kEdgeZone;
    const bool right = screen.x >= body.right - kEdgeZone;
    const bool top = screen.y < body.top + kEdgeZone;
    const bool bottom = screen.y >= body.bottom - kEdgeZone;
    if (top && left)
        return kTopLeft;
    if (bottom && left)
        return kBottomLeft;
    if (top && right)
        return kTopRight;
    if (bottom && right)
        return kBottomRight;
    if (left)
        return kLeft;
    if (right)
        return kRight;
    if (top)
        return kTop;
    if (bottom)
        return kBottom;
    return kNoEdge;
}

void CIntelliHelpDlg::OnLButtonDown(UINT, CPoint point)
{
    const POINT cursor = OnScreen(point);
    // The edge was determined by the latest mouse move, which also set the matching cursor.
    if (m_sizingEdge != kNoEdge) {
        CRect body = BodyRect();
        CRect window;
        GetWindowRect(&window);
        body.OffsetRect(window.left, window.top);
        // Remembers how far the cursor is from the grabbed edge, so the edge does not jump.
        // Pressed at 298 with the right edge at 300, the offset is 2, and moving to 350 puts the
        // edge at 352.
        switch (m_sizingEdge) {
        case kTopRight:
            m_grabOffset = CPoint(body.right - cursor.x, cursor.y - body.top);
            break;
        case kRight:
        case kBottomRight:
        case kBottom:
            m_grabOffset = CPoint(body.right - cursor.x, body.bottom - cursor.y);
            break;
        case kBottomLeft:
            m_grabOffset = CPoint(cursor.x - body.left, body.bottom - cursor.y);
            break;
        default:
            m_grabOffset = CPoint(cursor.x - body.left, cursor.y - body.top);
            break;
        }
        m_sizing = true;
        // Capture keeps the moves and the release coming when the cursor leaves the window.
        SetCapture();
        return;
    }
    CRect client;
    GetClientRect(&client);
    const int top = client.top + (m_pointerSide == 2 ? P : 0);
    const CRect caption(client.left, top, client.right, top + captionHeight);
    const CRect close = GetSkinButtonRect(this, skin, SKIN_CLOSE);
    if (caption.PtInRect(point) && !close.PtInRect(point)) {
        // Posting a press on a system caption makes Windows run its own move loop, although the
        // window has no such caption.
        PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(cursor.x, cursor.y));
        SetTimer(kCaptionDragTimer, kCaptionDragPoll, nullptr);
        return;
    }
    SkinButtonDown(this, skin);
}

POINT CIntelliHelpDlg::OnScreen(CPoint client) const
{
    POINT screen = client;
    ClientToScreen(&screen);
    return screen;
}

void CIntelliHelpDlg::DragEdge(POINT cursor)
{
    CRect window;
    GetWindowRect(&window);
    CRect body = BodyRect();
    body.OffsetRect(window.left, window.top);
    const bool left = m_sizingEdge == kTopLeft || m_sizingEdge == kLeft || m_sizingEdge == kBottomLeft;
    const bool right = m_sizingEdge == kTopRight || m_sizingEdge == kRight || m_sizingEdge == kBottomRight;
    const bool top = m_sizingEdge == kTopLeft || m_sizingEdge == kTop || m_sizingEdge == kTopRight;
    const bool bottom = m_sizingEdge == kBottomLeft || m_sizingEdge == kBottom || m_sizingEdge == kBottomRight;
    // The opposite edge stays fixed, and the dragged one stops where the body would fall below its
    // minimum size.
    if (left)
        body.left = std::min(cursor.x - m_grabOffset.x, body.right - kMinWidth);
    if (right)
        body.right = std::max(cursor.x + m_grabOffset.x, body.left + kMinWidth);
    if (top)
        body.top = std::min(cursor.y - m_grabOffset.y, body.bottom - kMinHeight);
    if (bottom)
        body.bottom = std::max(cursor.y + m_grabOffset.y, body.top + kMinHeight);
    width = body.Width();
    height = body.Height();
    // The pointer band stays before the body on its side.
    const int x = body.left - (m_pointerSide == 1 ? P : 0);
    const int y = body.top - (m_pointerSide == 2 ? P : 0);
    // The move has to happen here, because the shape update that follows is told not to reposition
    // and changes only the size.
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindowShape(false);
}

void CIntelliHelpDlg::OnMouseMove(UINT, CPoint point)
{
    const POINT cursor = OnScreen(point);
    if (m_sizing) {
        DragEdge(cursor);
        return;
    }
    m_sizingEdge = SizingEdgeAt(cursor);
    ::SetCursor(::LoadCursorW(nullptr, EdgeCursor(m_sizingEdge)));
    // Caption buttons react to the cursor only away from the sizing edges.
    if (m_sizingEdge == kNoEdge)
        SkinMouseMove(this, skin);
}

void CIntelliHelpDlg::OnLButtonUp(UINT, CPoint)
{
    if (m_sizing) {
        // Cleared before the shape is updated, so that this update moves the view again as well.
        m_sizing = false;
        ReleaseCapture();
        UpdateWindowShape(false);
    }
    SkinButtonUp(this, skin);
}

void CIntelliHelpDlg::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CGrfxDC dc(m_hWnd, true, &paint, client, 0);
    CIntelliHelpGraphics graphics(dc);
    const CIntelliHelpView& view = *m_view;
    const COLORREF frame = view.m_clrTree1.GetRgb();

    // The pointer's band is filled to match what it adjoins: a flat colour at the bottom, the
    // view's background at the sides. A pointer at the top is covered by the caption strip below.
    switch (m_pointerSide) {
    case 4:
        dc.FillRect(client.left, client.bottom - kPointerBand, client.right, client.bottom,
            view.m_clrButtonDark.GetRgb());
        break;
    case 1:
        m_view->PaintBackground(dc, CRect(client.left, client.top, client.left + kPointerBand, client.bottom));
        break;
    case 3:
        m_view->PaintBackground(dc, CRect(client.right - kPointerBand, client.top, client.right, client.bottom));
        break;
    default:
        break;
    }

    // The strip first includes the band of a top pointer so that both get the frame colour. It is
    // then narrowed to the body for the title.
    CRect strip(client.left, client.top, client.right, client.top + captionHeight + 2 + (m_pointerSide == 2 ? P : 0));
    dc.FillRect(strip.left, strip.top, strip.right, strip.bottom,
        captionHeight > 0 ? frame : view.m_clrBackground.GetRgb());
    if (captionHeight > 0)
        dc.FillRect(strip.left, strip.bottom - 1, strip.right, strip.bottom, kFrameLine);
    if (m_pointerSide == 2)
        strip.top += P;
    else if (m_pointerSide == 3)
        strip.right -= P;
    else if (m_pointerSide == 1)
        strip.left += P;
    PaintTitle(dc, strip);

    PaintSkinButtons(this, skin, dc.m_pDC, nullptr);

    CRgn region;
    // GetWindowRgn copies into an existing region, so an empty one is made first. It fails when
    // the window has no region, and then no frame is drawn.
    region.CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(static_cast<HRGN>(region.GetSafeHandle())) != ERROR) {
        CBrush frameBrush(frame);
        CBrush lineBrush(kFrameLine);
        // The wide frame goes first and the thin line over its outer pixel, both following the
        // pointer's outline.
        dc.m_pDC->FrameRgn(&region, &frameBrush, 3, 3);
        dc.m_pDC->FrameRgn(&region, &lineBrush, 1, 1);
    }
}

void CIntelliHelpDlg::PaintTitle(CGrfxDC& dc, const CRect& strip)
{
    const CIntelliHelpView& view = *m_view;
    const bool rightToLeft = g_bRightToLeft;
    CString title;
    GetWindowText(title);
    const int percent = ProgressPercent(title);
    const int middle = (strip.top + strip.bottom) / 2;
    if (m_animationImages.GetImageCount() > 0) {
        const int left = rightToLeft ? strip.right - 21 : strip.left + 5;
        // OnTimer invalidates this rectangle, so it is kept up to date on every paint. The 21 used
        // right to left is the width of 16 plus the margin of 5.
        m_animationRect = CRect(left, middle - 8, left + kAnimationSize, middle + 8);
        // A percentage in the title replaces the animation with a filled circle that shows it.
        if (percent >= 0) {
            dc.DrawPercentCircle(m_animationRect.left, m_animationRect.top, m_animationRect.right,
                m_animationRect.bottom, percent, ArgbFromColorRef(view.m_clrSeparator.GetRgb(), 255),
                ArgbFromColorRef(view.m_clrBackground.GetRgb(), 255), ArgbFromColorRef(kPieFill, 255));
        } else {
            m_animationImages.Draw(dc.m_pDC, m_animationFrame, POINT{m_animationRect.left, m_animationRect.top + 3},
                ILD_TRANSPARENT);
        }
    } else {
        const int left = rightToLeft ? strip.right - 5 : strip.left + 5;
        // Without images the rectangle has no width and serves only as a margin, so the title
        // starts 8 pixels from the strip's side.
        m_animationRect = CRect(left, strip.top, left, strip.bottom);
    }

    const CRect viewRect = GetViewRect();
    CRect text(viewRect.left, strip.top, viewRect.right, strip.bottom);
    // A title that is too long ends in dots, and an ampersand in it is shown as it is.
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    if (rightToLeft) {
        text.right = m_animationRect.left - 3;
        format |= DT_RIGHT | DT_RTLREADING;
    } else {
        text.left = m_animationRect.right + 3;
    }
    dc.SetTextColor(DarkThemeActive ? kHelpWhite : view.m_clrTree2.GetRgb());
    dc.SetBkMode(TRANSPARENT);
    dc.SelectFont(view.GetFont(CIntelliHelpView::kFontTitle));
    dc.m_pDC->DrawText(title, &text, format);
}
