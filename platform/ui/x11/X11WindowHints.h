#pragma once
// What a top-level window tells the display and its window manager about itself: whether the
// manager leaves it alone (menus, drop-downs, tooltips and the popups that never activate), its kind,
// its states (minimised and maximised among them), its title and its owner. The program draws every frame itself, so managed windows ask
// for no decorations.

#include "platform/ui/WindowTypes.h"
#include "platform/ui/x11/X11Atoms.h"

#include <optional>
#include <string>

struct X11WindowHints {
    enum class Kind { Normal, Dialog, DropdownMenu, PopupMenu, Tooltip, Combo };

    // Read on the window's thread; nothing for a window that has gone.
    static std::optional<X11WindowHints> Of(HWND window);

    bool overrideRedirect = false;
    Kind kind = Kind::Normal;
    bool above = false;
    bool skipTaskbar = false;
    bool takesFocus = true;
    bool minimised = false;
    bool maximised = false;
    HWND owner = nullptr;
    std::string title;  // UTF-8
    std::string className;

    bool operator==(const X11WindowHints&) const = default;
};

// Writes the properties of the hints on the window, on the display thread, for its next map.
// transientFor: the owner's window, or
// XCB_NONE. minimum: the smallest size the user may give the window.
void WriteHints(const X11Display& display, const X11Atoms& atoms, xcb_window_t window, const X11WindowHints& hints,
    xcb_window_t transientFor, SIZE minimum, POINT position, SIZE size);
// Writes the states of an unmapped window, which it maps with: once mapped, the window manager keeps
// them.
void WriteStates(const X11Display& display, const X11Atoms& atoms, xcb_window_t window, const X11WindowHints& hints);
// The states changed on a mapped window: asks the window manager to change them.
void RequestStates(const X11Display& display, const X11Atoms& atoms, xcb_window_t window, const X11WindowHints& before,
    const X11WindowHints& after);
