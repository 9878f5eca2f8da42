/*
 * Keeps the check state in a flag of its own and draws the control from it. Mouse presses and
 * BM_SETCHECK change the flag and invalidate the control, and BM_GETCHECK reads it back. All
 * painting ends in DrawItem: a check box gets there through the system's owner-draw request, a
 * radio button through a request that OnPaint builds itself.
 */
#include "controls/fields/CtrlCheck.h"

#include "controls/paint/CheckImageList.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageList.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Button.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr int kImageSize = 16;
constexpr int kImageSpace = 18;  // the image and the gap after it
// Added to the image index of the enabled state: a checked check box is image 2 enabled and 8
// disabled.
constexpr int kDisabledImageOffset = 6;

}  // namespace

IMPLEMENT_DYNAMIC(CCtrlCheck, CButton)

BEGIN_MESSAGE_MAP(CCtrlCheck, CButton)
    ON_MESSAGE(BM_GETCHECK, &CCtrlCheck::OnGetCheck)
    ON_MESSAGE(BM_SETCHECK, &CCtrlCheck::OnSetCheck)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CCtrlCheck::CCtrlCheck()
    : backgroundColor(GetThemeColor(THEME_WINDOW))
    , textColor(GetThemeColor(THEME_TEXT))
    , checkedTextColor(GetThemeColor(THEME_LINK_ALT))
{
}

void CCtrlCheck::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    // The owner-draw type is 11 and the radio bit is 4, so a plain radio button becomes 15 and
    // IsRadio still finds its bit afterwards.
    ModifyStyle(0, BS_OWNERDRAW);
}

bool CCtrlCheck::IsRadio() const
{
    return (GetStyle() & BS_RADIOBUTTON) != 0;
}

LRESULT CCtrlCheck::OnGetCheck(WPARAM, LPARAM)
{
    return m_checked ? BST_CHECKED : BST_UNCHECKED;
}

LRESULT CCtrlCheck::OnSetCheck(WPARAM state, LPARAM)
{
    m_checked = state == BST_CHECKED;
    Invalidate();
    return 0;
}

void CCtrlCheck::Toggle()
{
    // The flag changes before the notice is posted, so a parent that asks for the state on
    // BN_CLICKED gets the new one. OnSetCheck sends no such notice.
    m_checked = !m_checked;
    Invalidate();
    if (CWnd* const parent = GetParent())
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

void CCtrlCheck::OnLButtonDown(UINT, CPoint)
{
    // The press is not passed to the button class, which therefore takes neither focus nor capture
    // and sends no click of its own.
    Toggle();
}

void CCtrlCheck::OnLButtonDblClk(UINT, CPoint)
{
    Toggle();
}

// The press has toggled already.
void CCtrlCheck::OnLButtonUp(UINT, CPoint) {}

void CCtrlCheck::OnPaint()
{
    // For an owner-drawn button the default handling sends WM_DRAWITEM to the parent, and MFC
    // reflects it back to DrawItem.
    if (!IsRadio()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    // DrawItem uses only the device context from this; the checked and disabled states come from
    // the control itself.
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID());
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = m_hWnd;
    item.hDC = dc.GetSafeHdc();
    GetClientRect(&item.rcItem);
    DrawItem(&item);
}

void CCtrlCheck::DrawItem(LPDRAWITEMSTRUCT item)
{
    CDC* const dc = CDC::FromHandle(item->hDC);
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, backgroundColor);

    const bool disabled = (GetStyle() & WS_DISABLED) != 0;
    // Check boxes start at image 1 and radio buttons at 3. A checked, disabled radio button is 3 +
    // 1 + 6 = 10.
    const int image = (IsRadio() ? 3 : 1) + (m_checked ? 1 : 0) + (disabled ? kDisabledImageOffset : 0);

    CString text;
    GetWindowText(text);
    dc->SetBkMode(TRANSPARENT);
    CFont* const previousFont = dc->SelectObject(GetUIFont(false)->GetFontForDC(dc));

    // Measured with the font already selected and at the width left beside the image, so the lines
    // wrap here as they will when drawn. DT_CALCRECT only adjusts the rectangle and draws nothing.
    CRect measured = client;
    measured.right -= kImageSpace;
    dc->DrawText(text, &measured, DT_CALCRECT | DT_WORDBREAK);
    CRect textRect = client;
    // DT_VCENTER works for single lines only, so the block is centred by hand. A client 40 high
    // with text 26 high starts at (40 - 26) / 2 - 1 = 6.
    textRect.top = client.top + (client.Height() - measured.Height()) / 2 - 1;

    const int imageTop = (client.top + client.bottom) / 2 - kImageSize / 2;
    const int imageLeft = g_bRightToLeft ? client.right - kImageSize : 0;
    if (CGrfxImageList* const strip = GetCheckImageList())
        strip->DrawOnDC(dc, image, imageLeft, imageTop, 24, false, static_cast<COLORREF>(-1), false, 0);
    if (g_bRightToLeft)
        textRect.right -= kImageSpace;
    else
        textRect.left += kImageSpace;

    const UINT format = g_bRightToLeft ? DT_WORDBREAK | DT_RIGHT | DT_RTLREADING : DT_WORDBREAK;
    COLORREF colour = m_checked ? checkedTextColor : textColor;
    // A white copy one pixel down and right lies under the text and gives the engraved look. The
    // disabled colour replaces the checked one as well, so only the image still tells the state.
    if (disabled) {
        CRect shadow = textRect;
        shadow.OffsetRect(1, 1);
        dc->SetTextColor(RGB(255, 255, 255));
        dc->DrawText(text, &shadow, format);
        colour = GetThemeColor(THEME_FRAME);
    }
    dc->SetTextColor(colour);
    dc->DrawText(text, &textRect, format);
    dc->SelectObject(previousFont);
}
