#include "platform/ui/controls/ToolbarControl.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/controls/ControlPaint.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/controls/ControlParent.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/painting/FrameControl.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowTree.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

constexpr int kToolbarButtonHeight = 24;
constexpr int kToolbarSeparatorHeight = 6;
constexpr int kToolbarInset = 4;
constexpr int kToolbarFolderWidth = 16;
constexpr int kToolbarFolderHeight = 12;

bool IsSeparator(const TBBUTTON& shape)
{
    return (shape.fsStyle & BTNS_SEP) != 0;
}

// The file dialog's folder picture: a tab over a body.
void DrawFolder(HDC dc, int left, int top, bool enabled)
{
    const COLORREF colour = enabled ? RGB(220, 180, 80) : GetSysColor(COLOR_GRAYTEXT);
    const RECT tab{left, top, left + kToolbarFolderWidth / 2, top + 3};
    const RECT body{left, top + 2, left + kToolbarFolderWidth, top + kToolbarFolderHeight};
    FillSolidColour(dc, &tab, colour);
    FillSolidColour(dc, &body, colour);
}

POINT ClientPoint(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(static_cast<DWORD>(lParam))), static_cast<short>(HIWORD(static_cast<DWORD>(lParam)))};
}

}  // namespace

ToolbarControl::ToolbarControl(HWND window, const CREATESTRUCT*) : m_window(window) {}

ToolbarControl::Button* ToolbarControl::ButtonOf(int id)
{
    const auto found = std::find_if(m_buttons.begin(), m_buttons.end(),
        [id](const Button& button) { return !IsSeparator(button.shape) && button.shape.idCommand == id; });
    return found == m_buttons.end() ? nullptr : &*found;
}

LRESULT ToolbarControl::Insert(WPARAM index, const TBBUTTON* shape)
{
    if (!shape)
        return FALSE;
    Button button{*shape, {}};
    if (shape->iString != 0 && !IsSeparator(*shape))
        button.text = reinterpret_cast<LPCWSTR>(shape->iString);
    button.shape.iString = 0;
    m_buttons.insert(m_buttons.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(index, m_buttons.size())), std::move(button));
    InvalidateRect(m_window, nullptr, TRUE);
    return TRUE;
}

LRESULT ToolbarControl::SetStateBit(int id, BYTE bit, bool on)
{
    Button* const button = ButtonOf(id);
    if (!button)
        return FALSE;
    const BYTE state = on ? static_cast<BYTE>(button->shape.fsState | bit) : static_cast<BYTE>(button->shape.fsState & ~bit);
    if (state != button->shape.fsState) {
        button->shape.fsState = state;
        InvalidateRect(m_window, nullptr, TRUE);
    }
    return TRUE;
}

LRESULT ToolbarControl::GetButton(WPARAM index, TBBUTTON* shape)
{
    if (!shape || index >= m_buttons.size())
        return FALSE;
    *shape = m_buttons[index].shape;
    shape->iString = reinterpret_cast<INT_PTR>(m_buttons[index].text.c_str());
    return TRUE;
}

RECT ToolbarControl::ItemRect(size_t index) const
{
    RECT client{};
    GetClientRect(m_window, &client);
    int top = 0;
    for (size_t i = 0; i < index && i < m_buttons.size(); ++i)
        top += IsSeparator(m_buttons[i].shape) ? kToolbarSeparatorHeight : kToolbarButtonHeight;
    if (index >= m_buttons.size())
        return RECT{};
    const int height = IsSeparator(m_buttons[index].shape) ? kToolbarSeparatorHeight : kToolbarButtonHeight;
    return RECT{client.left, top, client.right, top + height};
}

int ToolbarControl::ButtonAt(POINT point) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (!IsSeparator(m_buttons[i].shape) && [&] { const RECT item = ItemRect(i); return PtInRect(&item, point) != FALSE; }())
            return static_cast<int>(i);
    }
    return -1;
}

void ToolbarControl::OnPress(POINT point)
{
    m_pressed = ButtonAt(point);
    if (m_pressed >= 0)
        SetCapture(m_window);
}

void ToolbarControl::OnRelease(POINT point)
{
    const int pressed = m_pressed;
    m_pressed = -1;
    if (GetCapture() == m_window)
        ReleaseCapture();
    const int index = ButtonAt(point);
    if (index < 0 || index != pressed || (m_buttons[static_cast<size_t>(index)].shape.fsState & TBSTATE_ENABLED) == 0)
        return;
    const TBBUTTON& shape = m_buttons[static_cast<size_t>(index)].shape;
    NMMOUSE notice;
    notice.hdr.hwndFrom = m_window;
    notice.hdr.idFrom = static_cast<UINT_PTR>(GetWindowLongPtr(m_window, GWLP_ID));
    notice.hdr.code = NM_CLICK;
    notice.dwItemSpec = static_cast<DWORD_PTR>(shape.idCommand);
    notice.dwItemData = shape.dwData;
    notice.pt = point;
    SendMessage(GetParent(m_window), WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
}

LRESULT ToolbarControl::OnPaint()
{
    const ControlPaint paint(m_window, m_font);
    const HDC dc = paint.Dc();
    if (!dc)
        return 0;
    FillRect(dc, &paint.Client(), GetSysColorBrush(COLOR_BTNFACE));
    const int mode = SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const Button& button = m_buttons[i];
        const RECT item = ItemRect(i);
        if (IsSeparator(button.shape)) {
            const int middle = (item.top + item.bottom) / 2;
            DrawEtchedFrame(dc, RECT{item.left + kToolbarInset, middle - 1, item.right - kToolbarInset, middle + 1});
            continue;
        }
        const bool enabled = (button.shape.fsState & TBSTATE_ENABLED) != 0;
        if ((button.shape.fsState & TBSTATE_CHECKED) != 0) {
            FillRect(dc, &item, GetSysColorBrush(COLOR_3DLIGHT));
            DrawEdgeColours(dc, item, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
        }
        const int folderTop = item.top + (kToolbarButtonHeight - kToolbarFolderHeight) / 2;
        DrawFolder(dc, item.left + kToolbarInset, folderTop, enabled);
        RECT text{item.left + 2 * kToolbarInset + kToolbarFolderWidth, item.top, item.right - kToolbarInset, item.bottom};
        SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        DrawTextW(dc, button.text.c_str(), static_cast<int>(button.text.size()), &text,
            DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    SetBkMode(dc, mode);
    return 0;
}

std::optional<LRESULT> ToolbarControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: return OnPaint();
    case WM_ERASEBKGND: return 1;  // the paint fills the whole bar
    case WM_SIZE: InvalidateRect(m_window, nullptr, FALSE); return 0;
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            InvalidateRect(m_window, nullptr, FALSE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    case WM_LBUTTONDOWN: OnPress(ClientPoint(lParam)); return 0;
    case WM_LBUTTONUP: OnRelease(ClientPoint(lParam)); return 0;
    case TB_BUTTONCOUNT: return static_cast<LRESULT>(m_buttons.size());
    case TB_INSERTBUTTONW: return Insert(wParam, reinterpret_cast<const TBBUTTON*>(lParam));
    case TB_GETBUTTON: return GetButton(wParam, reinterpret_cast<TBBUTTON*>(lParam));
    case TB_ENABLEBUTTON: return SetStateBit(static_cast<int>(wParam), TBSTATE_ENABLED, LOWORD(static_cast<DWORD>(lParam)) != 0);
    case TB_CHECKBUTTON: return SetStateBit(static_cast<int>(wParam), TBSTATE_CHECKED, LOWORD(static_cast<DWORD>(lParam)) != 0);
    case TB_GETSTATE: {
        const Button* const button = ButtonOf(static_cast<int>(wParam));
        return button ? button->shape.fsState : -1;
    }
    default: return std::nullopt;
    }
}
