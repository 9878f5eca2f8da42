/*
 * Covers a date-time picker with a child window that does all the visible painting, while the
 * picker keeps the value. The picker creates this face in PreSubclassWindow, resizes it with
 * itself and redraws it whenever its value or enabled state changes. In the other direction the
 * face reads the text and the enabled state from its parent at each paint and posts mouse presses
 * back to it. The face must therefore stay a direct child that fills the picker's client area.
 */
#include "controls/fields/CtrlDateTime.h"

#include "controls/paint/DropFieldFace.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFontDesc.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/DateTimePick.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr COLORREF kValueBlue = RGB(0, 0, 255);
// Applied to the UI font size in whole numbers: a size of 12 gives 12 * 85 / 100 = 10.
constexpr int kFontPercent = 85;

}  // namespace

IMPLEMENT_DYNAMIC(CCtrlDateTimeDropUp, CWnd)

BEGIN_MESSAGE_MAP(CCtrlDateTimeDropUp, CWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CCtrlDateTimeDropUp::OnMouseMove(UINT, CPoint point)
{
    ClientToScreen(&point);
    const bool over = ::WindowFromPoint(point) == m_hWnd;
    if (over != m_hot) {
        m_hot = over;
        Invalidate();
    }
    // Holding the capture while the pointer is over the face lets it see the move that leaves it,
    // which is where m_hot is cleared and the capture given up.
    if (over && ::GetCapture() != m_hWnd)
        SetCapture();
    else if (!over && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Default();
}

void CCtrlDateTimeDropUp::PostToPicker(UINT message, UINT flags)
{
    // The face fills the picker, so its own client size serves for the picker's coordinates too.
    // Wherever the face was pressed, a face 100 wide posts the point (95, 5). The message is
    // posted, so the face's handler has returned before the picker acts on it.
    CRect client;
    GetClientRect(&client);
    ::PostMessage(GetParent()->m_hWnd, message, flags, MAKELPARAM(client.right - 5, client.top + 5));
}

void CCtrlDateTimeDropUp::OnLButtonDown(UINT flags, CPoint)
{
    PostToPicker(WM_LBUTTONDOWN, flags);
}

void CCtrlDateTimeDropUp::OnLButtonDblClk(UINT flags, CPoint)
{
    // Passed on as a plain press, so that the second of two quick clicks works the drop button
    // like the first.
    PostToPicker(WM_LBUTTONDOWN, flags);
}

void CCtrlDateTimeDropUp::OnLButtonUp(UINT flags, CPoint)
{
    PostToPicker(WM_LBUTTONUP, flags);
}

BOOL CCtrlDateTimeDropUp::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CCtrlDateTimeDropUp::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CGrfxDC dc(m_hWnd, true, &paint, client, 0);
    CWnd* const picker = GetParent();
    // Asked of the picker, since disabling a parent does not change the enabled state of its
    // child.
    const bool enabled = picker->IsWindowEnabled() != FALSE;
    const COLORREF window = GetThemeColor(THEME_WINDOW);
    const COLORREF face = GetThemeColor(THEME_FRAME);
    dc.FillRect(client.left, client.top, client.right, client.bottom, m_hot ? face : window);
    DrawDropFieldFace(dc, client,
        DropFieldLook{.field = window,
            .frame = GetThemeColor(enabled ? THEME_ACCENT : THEME_FRAME),
            .button = face,
            .arrow = GetThemeColor(enabled ? THEME_LINE : THEME_ACCENT),
            .bevelled = !m_hot,
            .buttonLeft = g_bRightToLeft,
            .roundButtonSide = false});

    CRect text = DropFieldTextRect(client, CSize(6, 1), g_bRightToLeft);
    // The picker's window text is the date as it formats it, so the face needs no formatting of
    // its own.
    CString value;
    picker->GetWindowText(value);
    dc.SetTextColor(enabled ? kValueBlue : GetThemeColor(THEME_FRAME));
    dc.SetBkMode(TRANSPARENT);
    // Looked up at each paint: a change of language empties the font cache.
    const CGrfxFontDesc ui;
    CFont* const previousFont =
        dc.SelectFont(&GetGrfxFont(ui.size * kFontPercent / 100, ui.face, false, false, false, false, 0)->screenFont);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    if (g_bRightToLeft)
        format |= DT_RIGHT | DT_RTLREADING;
    dc.m_pDC->DrawText(value, &text, format);
    dc.SelectFont(previousFont);
}

IMPLEMENT_DYNAMIC(CCtrlDateTime, CDateTimeCtrl)

BEGIN_MESSAGE_MAP(CCtrlDateTime, CDateTimeCtrl)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_ENABLE()
    ON_NOTIFY_REFLECT(DTN_CLOSEUP, &CCtrlDateTime::OnValueShown)
    ON_NOTIFY_REFLECT(DTN_DATETIMECHANGE, &CCtrlDateTime::OnValueShown)
END_MESSAGE_MAP()

void CCtrlDateTime::PreSubclassWindow()
{
    // The picker's window exists by now, so it can be the face's parent.
    CDateTimeCtrl::PreSubclassWindow();
    CRect client;
    GetClientRect(&client);
    m_face.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, client, this, kFaceId);
    // Keeps anything drawn in the picker's own client area from painting over the face.
    ModifyStyle(0, WS_CLIPCHILDREN);
}

void CCtrlDateTime::OnSize(UINT, int, int)
{
    Default();
    // Without a face window there is nothing to fit yet.
    if (m_face.m_hWnd) {
        CRect client;
        GetClientRect(&client);
        m_face.MoveWindow(&client);
    }
}

// Constructing and destroying the paint object validates the update region; without that Windows
// would keep sending WM_PAINT.
void CCtrlDateTime::OnPaint()
{
    // The face covers the whole picker.
    const CPaintDC validated(this);
}

BOOL CCtrlDateTime::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// Leaving the proposed rectangle as it is makes the whole window client area, with no border, so
// the face reaches the picker's outer edge.
void CCtrlDateTime::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*)
{
}

void CCtrlDateTime::OnEnable(BOOL)
{
    Default();
    RedrawFace();
}

void CCtrlDateTime::OnValueShown(NMHDR*, LRESULT*)
{
    RedrawFace();
}

void CCtrlDateTime::RedrawFace()
{
    // The picker paints nothing itself, so the children must be included for the redraw to show
    // anything.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}
