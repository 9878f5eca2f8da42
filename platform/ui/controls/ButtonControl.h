#pragma once
// One button window's state and its answers to the messages of the class (Button.h). It lives from
// WM_NCCREATE to WM_NCDESTROY and is used on the window's thread only.

#include "platform/gdi/Font.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/WindowTypes.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ControlImage.h"

#include <optional>

class ButtonControl {
public:
    ButtonControl(HWND window, const CREATESTRUCT* creation);

    std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    DWORD Style() const;
    DWORD Type() const;
    // The largest check the type keeps; none for types that keep no check.
    std::optional<WPARAM> MostCheck() const;
    bool Notifies() const;

    void SetCheck(WPARAM check);
    // Shown pressed or let go; a shown owner-drawn button is drawn again at once.
    void SetPushed(bool pushed);
    void SetFocused(bool focused);
    // What a click does: an automatic button's check, then BN_CLICKED.
    void Click();
    void UncheckGroupOthers() const;

    bool Holds(POINT point) const;
    LRESULT OnButtonDown(POINT point, bool doubleClick);
    LRESULT OnMouseMove(POINT point);
    LRESULT OnButtonUp(POINT point);
    LRESULT OnPaint();
    // Asks the parent to draw an owner-drawn button, now or in the paint's context.
    void DrawByOwnerNow(UINT action) const;
    void DrawByOwner(HDC dc, UINT action) const;
    LRESULT DialogCode() const;

    const HWND m_window;
    WPARAM m_check = BST_UNCHECKED;
    bool m_pushed = false;
    bool m_focused = false;
    bool m_tracking = false;    // pressed by the mouse, holding the capture
    bool m_spacePressed = false;
    HFONT m_font = nullptr;
    ControlImage m_image;
};
