/*
 * Paints a group box without the button's own drawing: two nested rectangles form an etched frame,
 * and the caption is then drawn twice over its top line.
 */
#include "controls/CtrlGroup.h"

#include "controls/theme/ThemeColors.h"
#include "graphics/GrfxFont.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

IMPLEMENT_DYNAMIC(CCtrlGroup, CButton)

BEGIN_MESSAGE_MAP(CCtrlGroup, CButton)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CCtrlGroup::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const COLORREF frame = GetThemeColor(THEME_FRAME);

    // The top edge starts at 6, so the line runs behind the caption, whose text starts at 1.
    CRect etched(0, 6, client.right, client.bottom - 1);
    dc.Draw3dRect(&etched, frame, kWhite);
    etched.DeflateRect(1, 1);
    // One pixel further in with the colours exchanged, which makes the line look cut in.
    dc.Draw3dRect(&etched, kWhite, frame);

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
    dc.SetTextColor(kWhite);
    dc.DrawText(text, &caption, format);
    caption.OffsetRect(-1, -1);
    // The second pass lies one pixel up and left; an opaque background would wipe out the white
    // copy under it.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetThemeColor(THEME_ACCENT));
    dc.DrawText(text, &caption, format);
    dc.SelectObject(previous);
}
