/*
 * Gives an edit control a one-pixel themed border and a font of its own, and paints it by hand
 * while it is disabled. The border takes two steps that must agree: OnNcCalcSize reserves the
 * pixel and OnNcPaint draws in it. Frame and font are applied at the first paint, since a control
 * from a dialog template was sized before this class took it over.
 */
#include "controls/fields/CtrlEdit.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxFont.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Edit.h"
#include "vocabulary/PhraseLookup.h"

IMPLEMENT_DYNAMIC(CCtrlEdit, CEdit)

BEGIN_MESSAGE_MAP(CCtrlEdit, CEdit)
    ON_WM_NCCALCSIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_ENABLE()
END_MESSAGE_MAP()

void CCtrlEdit::SetEditFont(CFont* font)
{
    // Only the pointer is kept, so the font must outlive its use here; null goes back to the UI
    // font. Nothing is repainted: the control gets the font at its next WM_PAINT.
    m_font = font;
    m_fontApplied = false;
}

CFont* CCtrlEdit::Font() const
{
    if (m_font)
        return m_font;
    return &GetGrfxFont(GetPhraseInt(kPhraseUiFontSize), GetPhrase(kPhraseUiFontFaces), false, false, false, false, 0)
                ->screenFont;
}

bool CCtrlEdit::IsMultiLine() const
{
    return (GetStyle() & ES_MULTILINE) != 0;
}

void CCtrlEdit::PreSubclassWindow()
{
    CEdit::PreSubclassWindow();
    // The sunken system edge would otherwise add its own width outside the one-pixel border.
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
}

void CCtrlEdit::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    // The default keeps a multi-line edit's scroll bars; then the border takes its pixel.
    Default();
    RECT& client = params->rgrc[0];
    // A window of 100 by 22 without scroll bars is left with a client area of 98 by 20.
    client = RECT{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
}

BOOL CCtrlEdit::OnEraseBkgnd(CDC*)
{
    return IsMultiLine() ? static_cast<BOOL>(Default()) : TRUE;
}

void CCtrlEdit::OnPaint()
{
    if (!m_frameApplied) {
        // SWP_FRAMECHANGED makes Windows ask for the client area again, which brings in
        // OnNcCalcSize. The flag is set first so that a paint arising from the call does not
        // repeat it.
        m_frameApplied = true;
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!m_fontApplied) {
        m_fontApplied = true;
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(Font()->GetSafeHandle()), TRUE);
    }
    // An enabled edit draws its own text, selection and caret; only the disabled look is painted
    // below.
    if (IsWindowEnabled()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    dc.FillSolidRect(&rect, GetThemeColor(THEME_WINDOW, m_themeId));
    rect.DeflateRect(4, 1);
    CString text;
    GetWindowText(text);
    CFont* const previous = dc.SelectObject(Font());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetThemeColor(THEME_FRAME, m_themeId));
    dc.DrawText(text, &rect, DT_SINGLELINE);
    dc.SelectObject(previous);
}

void CCtrlEdit::OnNcPaint()
{
    // The default draws a multi-line edit's scroll bars, so it has to come before the border.
    if (IsMultiLine())
        Default();
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    // A window DC has its origin at the window's top left corner, so the screen rectangle is moved
    // to 0,0.
    window.OffsetRect(-window.left, -window.top);
    const COLORREF accent = GetThemeColor(THEME_ACCENT, m_themeId);
    dc.Draw3dRect(&window, accent, accent);
}

void CCtrlEdit::OnEnable(BOOL)
{
    Default();
    // RDW_FRAME is needed to have the border redrawn along with the client area.
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}
