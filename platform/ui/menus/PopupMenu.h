#pragma once
// Popup menus tracked at a point of the screen. Each open level is a top-level window of the class
// "#32768" that never activates, so the owner keeps its active look; the owner answers the measuring
// and drawing of owner-drawn items and hears of the loop through WM_INITMENU, WM_INITMENUPOPUP and
// WM_MENUSELECT. The loop takes its messages as GetMessage does, so sent messages, paints and timers
// are served meanwhile; it keeps the mouse (captured by the owner) and the keys to itself. A press
// outside every level ends it choosing nothing and stays queued for the thread's next retrieval,
// which then delivers it to the window under the point. WM_QUIT ends it and is posted again.

#include "platform/ui/WindowTypes.h"

#include <vector>

inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_RETURNCMD = 0x0100;
inline constexpr UINT TPM_LAYOUTRTL = 0x8000;

inline constexpr wchar_t kPopupMenuClassName[] = L"#32768";

inline constexpr DWORD ERROR_POPUP_ALREADY_ACTIVE = 1446;

// x is the menu's left edge, or its right one with TPM_RIGHTALIGN; a menu that would leave the work
// area of the point's monitor opens on the other side of the point, and one taller than the work area
// is cut to it. TPM_RIGHTBUTTON lets the right button choose as well; TPM_LAYOUTRTL lays the items out
// right to left with sub-menus opening to the left. With TPM_RETURNCMD the chosen id is returned (0
// for none) and nothing is sent; otherwise the owner gets WM_COMMAND (the id, code 0) posted after the
// loop, and the result is TRUE. FALSE (0) with nothing shown for an owner of another thread, for a
// menu that has gone, and while the thread tracks a menu already. The rectangle is not looked at.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

// A level of the menu that the calling thread tracks: its window and its items' rectangles on the
// screen, by position (a separator's too).
struct OpenMenuLevel {
    HMENU menu = nullptr;
    HWND window = nullptr;
    std::vector<RECT> items;
    int selected = -1;
};
// Outermost first; empty while the thread tracks no menu.
std::vector<OpenMenuLevel> TrackedMenuLevels();
