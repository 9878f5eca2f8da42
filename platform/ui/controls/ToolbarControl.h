#pragma once
// One toolbar's buttons and its answers to the messages of the class (Toolbar.h). It lives from
// WM_NCCREATE to WM_NCDESTROY and is used on the window's thread only.

#include "platform/gdi/Font.h"
#include "platform/ui/controls/Toolbar.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/WindowTypes.h"

#include <optional>
#include <string>
#include <vector>

class ToolbarControl {
public:
    ToolbarControl(HWND window, const CREATESTRUCT* creation);

    std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Button {
        TBBUTTON shape;
        std::wstring text;
    };

    Button* ButtonOf(int id);
    LRESULT Insert(WPARAM index, const TBBUTTON* shape);
    LRESULT SetStateBit(int id, BYTE bit, bool on);
    LRESULT GetButton(WPARAM index, TBBUTTON* shape);
    // The button's rectangle in the column; empty past the last.
    RECT ItemRect(size_t index) const;
    // -1 where no button lies.
    int ButtonAt(POINT point) const;
    void OnPress(POINT point);
    // A release over the button pressed clicks it.
    void OnRelease(POINT point);
    LRESULT OnPaint();

    const HWND m_window;
    std::vector<Button> m_buttons;
    HFONT m_font = nullptr;
    int m_pressed = -1;
};
