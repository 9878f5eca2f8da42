#include "controls/fields/CtrlSpinButton.h"

#include "graphics/theme/ThemeColors.h"
#include "foundation/data/DataDecimal.h"
#include "model/dates/TimeOfDayText.h"
#include "platform/gdi/Pen.h"
#include "platform/mfc/DC.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowStyles.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr wchar_t kInfinity[] = L"\x221E";

}  // namespace

IMPLEMENT_DYNAMIC(CCtrlSpinButton, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CCtrlSpinButton, CSpinButtonCtrl)
    ON_NOTIFY_REFLECT(UDN_DELTAPOS, &CCtrlSpinButton::OnDeltaPosReflect)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void CCtrlSpinButton::SetRange(int minimum, int maximum, const CString& format, int decimals)
{
    m_strFormat = format;
    m_nDecimals = decimals;
    SetRange32(minimum, maximum);
}

int CCtrlSpinButton::ParseValue(const CString& text) const
{
    if (m_bTimeOfDay || m_bDuration)
        return ParseTimeOfDay(text);
    if (text == kInfinity) {
        if (m_bZeroIsInfinite)
            return 0;
        if (m_bNegativeIsInfinite)
            return -1;
    }
    return CDataDecimal(text).GetScaled(m_nDecimals);
}

CString CCtrlSpinButton::FormatValue(int value) const
{
    if (m_bTimeOfDay)
        return FormatTimeOfDay(value, false, true);
    if (m_bDuration)
        return FormatDuration(value, false);
    if ((value == 0 && m_bZeroIsInfinite) || (value < 0 && m_bNegativeIsInfinite))
        return kInfinity;
    if (value == 0 && m_bZeroIsEmpty)
        return CString();
    return CDataDecimal(value, m_nDecimals).Format(m_strFormat);
}

void CCtrlSpinButton::OnDeltaPos(NMUPDOWN* change, LRESULT*)
{
    CWnd* const buddy = GetBuddy();
    if (buddy == nullptr)
        return;
    CString text;
    buddy->GetWindowText(text);
    const int value = ParseValue(text);
    // The control's own position is 16 bits; the buddy's text carries the whole value.
    SetPos(value);
    int minimum = 0;
    int maximum = 0;
    GetRange32(minimum, maximum);
    const std::int64_t stepped = std::int64_t{value} + change->iDelta;
    const auto next = static_cast<int>(std::max<std::int64_t>(minimum, std::min<std::int64_t>(maximum, stepped)));
    buddy->SetWindowText(FormatValue(next));
}

void CCtrlSpinButton::PreSubclassWindow()
{
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    ModifyStyle(UDS_SETBUDDYINT, 0);
    CSpinButtonCtrl::PreSubclassWindow();
}

void CCtrlSpinButton::OnDeltaPosReflect(NMHDR* header, LRESULT* result)
{
    OnDeltaPos(reinterpret_cast<NMUPDOWN*>(header), result);
}

void CCtrlSpinButton::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();
    dc.FillSolidRect(&client, GetThemeColor(THEME_FRAME, m_nTheme));

    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    const bool held = ::GetKeyState(VK_LBUTTON) < 0;
    const bool upPressed = held && CRect(0, 0, width, height / 2).PtInRect(cursor);
    const bool downPressed = held && CRect(0, height / 2, width, height + 1).PtInRect(cursor);
    const COLORREF arrow = GetThemeColor(IsWindowEnabled() ? THEME_TEXT : THEME_ACCENT, m_nTheme);
    PaintHalf(dc, CRect(0, 0, width, height / 2 + 1), true, upPressed, arrow);
    PaintHalf(dc, CRect(0, height / 2, width, height), false, downPressed, arrow);
}

void CCtrlSpinButton::PaintHalf(CDC& dc, const CRect& half, bool up, bool pressed, COLORREF arrow) const
{
    const COLORREF accent = GetThemeColor(THEME_ACCENT, m_nTheme);
    const COLORREF light = GetThemeColor(THEME_WINDOW, m_nTheme);
    const COLORREF dark = GetThemeColor(THEME_FRAME, m_nTheme);
    dc.Draw3dRect(&half, accent, accent);
    CRect inner = half;
    inner.DeflateRect(1, 1);
    dc.Draw3dRect(&inner, pressed ? dark : light, pressed ? light : dark);

    // A chevron three lines thick pointing away from the centre of the control.
    const int toward = up ? -1 : 1;
    const int x = (half.left + half.right) / 2 + (pressed ? 1 : 0);
    const int y = (half.top + half.bottom) / 2 - 2 * toward + (pressed ? 1 : 0);
    const POINT lines[3][3] = {
        {{x - 2, y}, {x, y + 2 * toward}, {x + 3, y - toward}},
        {{x - 2, y + toward}, {x, y + 3 * toward}, {x + 3, y}},
        {{x - 3, y + toward}, {x, y + 4 * toward}, {x + 4, y}},
    };
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, arrow);
    CPen* const previous = dc.SelectObject(&pen);
    for (const auto& line : lines)
        dc.Polyline(line, 3);
    dc.SelectObject(previous);
}

void CCtrlSpinButton::OnLButtonDown(UINT, CPoint)
{
    Default();
    RedrawWindow();
}

void CCtrlSpinButton::OnLButtonUp(UINT, CPoint)
{
    Default();
    RedrawWindow();
}

void CCtrlSpinButton::OnLButtonDblClk(UINT, CPoint)
{
    Default();
    RedrawWindow();
}
