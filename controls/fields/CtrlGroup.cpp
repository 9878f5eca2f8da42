#include "controls/fields/CtrlGroup.h"

#include "controls/paint/EtchedFrame.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxFont.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "vocabulary/ProgramLanguage.h"

IMPLEMENT_DYNAMIC(CCtrlGroup, CButton)

BEGIN_MESSAGE_MAP(CCtrlGroup, CButton)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CCtrlGroup::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawEtchedFrame(dc, CRect(0, 6, client.right, client.bottom - 1));

    CRect caption = client;
    caption.DeflateRect(7, 0);
    caption.top = 1;
    CString text;
    GetWindowText(text);
    const UINT format = g_bRightToLeft ? DT_RIGHT | DT_RTLREADING | DT_SINGLELINE : DT_SINGLELINE;
    CFont* const previous = dc.SelectObject(&GetUIFont(false)->screenFont);
    // Opaque in white first, so that the frame's line is covered behind the caption.
    dc.SetBkColor(GetThemeColor(THEME_WINDOW));
    dc.SetBkMode(OPAQUE);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.DrawText(text, &caption, format);
    caption.OffsetRect(-1, -1);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetThemeColor(THEME_ACCENT));
    dc.DrawText(text, &caption, format);
    dc.SelectObject(previous);
}
