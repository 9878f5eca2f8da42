#pragma once
// One static window's state and its answers to the messages of the class (Static.h). It lives from
// WM_NCCREATE to WM_NCDESTROY and is used on the window's thread only.

#include "platform/gdi/Font.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/WindowTypes.h"
#include "platform/ui/controls/ControlImage.h"

#include <optional>

class StaticControl {
public:
    StaticControl(HWND window, const CREATESTRUCT* creation);

    std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    DWORD Style() const;
    bool IsTransparent() const;
    // Drawn again; over a transparent static, the parent's background under it too.
    void Redraw() const;
    void Notify(int code) const;

    LRESULT OnPaint();
    void PaintText(HDC dc, const RECT& client) const;
    void PaintImage(HDC dc, const RECT& client, DWORD type) const;
    // Where an image of the size starts: the top left corner, or centred with SS_CENTERIMAGE.
    POINT ImageOrigin(const RECT& client, SIZE size) const;

    const HWND m_window;
    HFONT m_font = nullptr;
    ControlImage m_image;
};
