#pragma once
// One open level of a tracked popup menu: the menu's items as they were when the level opened,
// measured (owner-drawn ones by the owner, through WM_MEASUREITEM) and laid out top to bottom in a
// window of the class "#32768", drawn in the layer's own look or by the owner (WM_DRAWITEM).

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/ui/menus/Menu.h"
#include "platform/ui/WindowTypes.h"

#include <vector>

class MenuLevel {
public:
    // Reads and measures the menu's items; the window is made by Open.
    MenuLevel(HMENU menu, HWND owner, bool rightToLeft);
    ~MenuLevel();
    MenuLevel(const MenuLevel&) = delete;
    MenuLevel& operator=(const MenuLevel&) = delete;

    // Shows the level's window at the rectangle of the screen.
    void Open(const RECT& screen);
    SIZE Size() const { return m_size; }

    HMENU Menu() const { return m_menu; }
    HWND Window() const { return m_window; }
    bool RightToLeft() const { return m_rightToLeft; }
    const std::vector<MenuItem>& Items() const { return m_items; }
    // The item's rectangle on the screen.
    RECT ScreenRect(int item) const;
    // Whether the point of the screen lies on the level's window, and the item under it or -1.
    bool Contains(POINT screen) const;
    int ItemAt(POINT screen) const;

    int Selected() const { return m_selected; }
    // Redraws the items that lose and gain the selection.
    void Select(int item);
    bool IsCommand(int item) const;
    bool IsEnabled(int item) const;
    bool OpensSubMenu(int item) const;
    // The next item from the selection that the arrows stop at (enabled and not a separator), or -1.
    int Step(int direction) const;
    // The first enabled item whose "&" mnemonic is the character, or -1.
    int Mnemonic(WCHAR character) const;

    void Paint();

private:
    void Measure(HDC dc);
    void DrawItem(HDC dc, int item, UINT action) const;
    void DrawOwnItem(HDC dc, int item) const;

    const HMENU m_menu;
    const HWND m_owner;
    const std::vector<MenuItem> m_items;
    const bool m_rightToLeft;
    std::vector<RECT> m_rects;  // in the window's client coordinates
    SIZE m_size{};
    HWND m_window = nullptr;
    int m_selected = -1;
};

// The window procedure of the class "#32768".
LRESULT PopupMenuWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
