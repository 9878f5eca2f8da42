/*
 * Answers a static's messages and paints it according to the type in its style bits. Messages that
 * change the look store their value and call Redraw, which only invalidates; the later WM_PAINT
 * draws from the stored font and image and from the style, text and enabled state read afresh from
 * the window. An empty optional from Handle leaves a message without an answer from here. Mouse
 * presses go to Notify, which tells the parent only under SS_NOTIFY.
 */
#include "platform/ui/controls/StaticControl.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/images/Icon.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/painting/FrameControl.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/ControlPaint.h"
#include "platform/ui/controls/ControlParent.h"
#include "platform/ui/controls/Static.h"

#include <string>

namespace {

void FillEtchedLine(HDC dc, const RECT& rect, int colour)
{
    // The brush belongs to the system, so it is not deleted here.
    FillRect(dc, &rect, GetSysColorBrush(colour));
}

}  // namespace

StaticControl::StaticControl(HWND window, const CREATESTRUCT*) : m_window(window) {}

DWORD StaticControl::Style() const
{
    return static_cast<DWORD>(GetWindowLongPtr(m_window, GWL_STYLE));
}

bool StaticControl::IsTransparent() const
{
    return (static_cast<DWORD>(GetWindowLongPtr(m_window, GWL_EXSTYLE)) & WS_EX_TRANSPARENT) != 0;
}

void StaticControl::Redraw() const
{
    // A transparent static never fills its own background, so its old text or image would stay on
    // screen unless the parent erases and paints the area beneath it.
    if (IsTransparent()) {
        if (const HWND parent = GetParent(m_window)) {
            RECT under{};
            GetWindowRect(m_window, &under);
            // GetWindowRect answers in screen coordinates and InvalidateRect takes the parent's
            // client coordinates; the RECT is mapped as its two corner points.
            MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&under), 2);
            InvalidateRect(parent, &under, TRUE);
        }
    }
    // No erase is asked for, because OnPaint does the filling itself.
    InvalidateRect(m_window, nullptr, FALSE);
}

void StaticControl::Notify(int code) const
{
    if ((Style() & SS_NOTIFY) != 0)
        SendCommandToParent(m_window, code);
}

// Centring takes half of the room left over: a client 100 wide and an image 32 wide start at (0 +
// 100 - 32) / 2 = 34. An image larger than the client gets a negative origin, so it is cut on both
// sides: 16 and 32 give -8.
POINT StaticControl::ImageOrigin(const RECT& client, SIZE size) const
{
    if ((Style() & SS_CENTERIMAGE) == 0)
        return POINT{client.left, client.top};
    return POINT{(client.left + client.right - size.cx) / 2, (client.top + client.bottom - size.cy) / 2};
}

void StaticControl::PaintImage(HDC dc, const RECT& client, DWORD type) const
{
    if (type == SS_ICON) {
        // The type in the style decides which kind is asked for, so an image of the other kind
        // leaves the static blank.
        const auto icon = static_cast<HICON>(m_image.Get(IMAGE_ICON));
        const auto picture = icon ? Icon::Find(icon) : nullptr;
        if (!picture)
            return;
        const POINT at = ImageOrigin(client, SIZE{picture->Pixels().Width(), picture->Pixels().Height()});
        // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size, the size
        // ImageOrigin was given.
        DrawIconEx(dc, at.x, at.y, icon, 0, 0, 0, nullptr, DI_NORMAL);
        return;
    }
    const auto bitmap = static_cast<HBITMAP>(m_image.Get(IMAGE_BITMAP));
    BITMAP description;
    // GetObject answers 0 for a handle it cannot describe, and the description would then hold no
    // usable size.
    if (!bitmap || GetObject(bitmap, sizeof(description), &description) == 0)
        return;
    const POINT at = ImageOrigin(client, SIZE{description.bmWidth, description.bmHeight});
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ before = SelectObject(source, bitmap);
    BitBlt(dc, at.x, at.y, description.bmWidth, description.bmHeight, source, 0, 0, SRCCOPY);
    // The bitmap is not the static's own, so it is taken out of the memory DC before that DC is
    // deleted.
    SelectObject(source, before);
    DeleteDC(source);
}

void StaticControl::PaintText(HDC dc, const RECT& client) const
{
    const DWORD style = Style();
    UINT format = DT_EXPANDTABS;
    // SS_LEFT falls to the default because left alignment is what DrawTextW does without a flag.
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: format |= DT_CENTER; break;
    case SS_RIGHT: format |= DT_RIGHT; break;
    default: break;
    }
    // DT_VCENTER works only together with DT_SINGLELINE, so a text centred in the height is not
    // wrapped.
    format |= (style & SS_CENTERIMAGE) != 0 ? DT_SINGLELINE | DT_VCENTER : DT_WORDBREAK;
    if ((style & SS_NOPREFIX) != 0)
        format |= DT_NOPREFIX;
    if ((style & SS_ENDELLIPSIS) != 0)
        format |= DT_END_ELLIPSIS;
    // This comes after OnPaint has asked the parent for its colours, so on a disabled static the
    // grey replaces the parent's text colour.
    if (!IsWindowEnabled(m_window))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const std::wstring text = WindowTextOf(m_window);
    RECT rect = client;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

LRESULT StaticControl::OnPaint()
{
    const ControlPaint paint(m_window, m_font);
    const HDC dc = paint.Dc();
    if (!dc)
        return 0;
    const RECT& client = paint.Client();
    // The parent is asked even when the static is transparent and the brush goes unused, since the
    // same message lets it set the text colour on this DC.
    const HBRUSH brush = ControlBrush(m_window, WM_CTLCOLORSTATIC, dc);
    if (!IsTransparent())
        FillRect(dc, &client, brush);
    // Text is drawn without filling the cells behind its letters, which keeps the background
    // visible; the previous mode is put back at the end.
    const int mode = SetBkMode(dc, TRANSPARENT);
    switch (const DWORD type = Style() & SS_TYPEMASK) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT: PaintText(dc, client); break;
    case SS_ICON:
    case SS_BITMAP: PaintImage(dc, client, type); break;
    case SS_ETCHEDHORZ:
        // The etched look is a dark line with a light one directly below, each one pixel high:
        // with a top of 0 they cover rows 0 and 1.
        FillEtchedLine(dc, RECT{client.left, client.top, client.right, client.top + 1}, COLOR_BTNSHADOW);
        FillEtchedLine(dc, RECT{client.left, client.top + 1, client.right, client.top + 2}, COLOR_BTNHIGHLIGHT);
        break;
    case SS_ETCHEDVERT:
        FillEtchedLine(dc, RECT{client.left, client.top, client.left + 1, client.bottom}, COLOR_BTNSHADOW);
        FillEtchedLine(dc, RECT{client.left + 1, client.top, client.left + 2, client.bottom}, COLOR_BTNHIGHLIGHT);
        break;
    case SS_ETCHEDFRAME: DrawEtchedFrame(dc, client); break;
    default: break;
    }
    SetBkMode(dc, mode);
    return 0;
}

std::optional<LRESULT> StaticControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT: {
        // The default procedure stores the text in the window, where PaintText reads it back; no
        // copy is kept here.
        const LRESULT answer = DefWindowProc(m_window, message, wParam, lParam);
        Redraw();
        return answer;
    }
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        // The low word of lParam is the sender's redraw flag. When it is 0 the font is stored all
        // the same and shows at the next paint.
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            Redraw();
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST:
        // Mouse input therefore normally reaches the button cases below only with SS_NOTIFY; the
        // test in Notify covers button messages sent straight to the window.
        if ((Style() & SS_NOTIFY) == 0)
            return HTTRANSPARENT;
        return std::nullopt;
    case WM_LBUTTONDOWN: Notify(STN_CLICKED); return 0;
    case WM_LBUTTONDBLCLK: Notify(STN_DBLCLK); return 0;
    case WM_PAINT: return OnPaint();
    case WM_ERASEBKGND: return 1;  // the paint fills what it does not leave to the parent
    case WM_ENABLE:
    case WM_SIZE:
    case WM_STYLECHANGED:
    case WM_SYSCOLORCHANGE: Redraw(); return 0;
    case STM_SETICON: {
        // The handle held before goes back to the sender, which has to release it if need be, as
        // nothing here frees an image.
        const HANDLE before = m_image.Set(IMAGE_ICON, reinterpret_cast<HANDLE>(wParam));
        Redraw();
        return reinterpret_cast<LRESULT>(before);
    }
    case STM_GETICON: return reinterpret_cast<LRESULT>(m_image.Get(IMAGE_ICON));
    case STM_SETIMAGE: {
        const HANDLE before = m_image.Set(static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam));
        Redraw();
        return reinterpret_cast<LRESULT>(before);
    }
    case STM_GETIMAGE: return reinterpret_cast<LRESULT>(m_image.Get(static_cast<UINT>(wParam)));
    default: return std::nullopt;
    }
}
