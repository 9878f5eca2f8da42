/*
 * Looks up the X11 atoms by name in one call when the object is built and stores each in its own
 * field. Names and fields are two parallel lists, matched by position alone.
 */
#include "platform/ui/x11/X11Atoms.h"

#include <string>

X11Atoms::X11Atoms(const X11Display& display)
{
    // The order here must be that of fields below: a name added, removed or moved in one list only
    // would put wrong atoms into the fields after it, with no error from the compiler.
    const std::vector<xcb_atom_t> atoms = display.Atoms({"WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_PING",
        "_NET_WM_NAME", "UTF8_STRING", "_NET_WM_PID", "_MOTIF_WM_HINTS", "_NET_WM_WINDOW_TYPE",
        "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
        "_NET_WM_WINDOW_TYPE_POPUP_MENU", "_NET_WM_WINDOW_TYPE_TOOLTIP", "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_STATE",
        "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_ACTIVE_WINDOW", "_NET_SUPPORTING_WM_CHECK",
        "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "WM_STATE", "WM_CHANGE_STATE",
        "CLIPBOARD", "TARGETS", "TEXT", "text/plain;charset=utf-8", "INCR", "VANTOR_SELECTION",
        "XdndAware", "XdndEnter", "XdndPosition", "XdndStatus", "XdndLeave", "XdndDrop", "XdndFinished",
        "XdndSelection", "XdndTypeList", "XdndActionCopy", "text/uri-list", "_NET_WM_WINDOW_OPACITY",
        "_NET_WM_CM_S" + std::to_string(display.ScreenNumber())});
    // The last entry pairs with the name built from the screen number, _NET_WM_CM_S0 on screen 0;
    // a compositing manager owns that selection while it runs.
    xcb_atom_t* const fields[] = {&wmProtocols, &wmDeleteWindow, &netWmPing, &netWmName, &utf8String, &netWmPid,
        &motifWmHints, &netWmWindowType, &typeNormal, &typeDialog, &typeDropdownMenu, &typePopupMenu, &typeTooltip,
        &typeCombo, &netWmState, &stateAbove, &stateSkipTaskbar, &netActiveWindow, &netSupportingWmCheck,
        &stateMaximizedVert, &stateMaximizedHorz, &wmState, &wmChangeState, &clipboard, &targets, &text, &textPlainUtf8,
        &incr, &received, &xdndAware, &xdndEnter, &xdndPosition, &xdndStatus, &xdndLeave, &xdndDrop, &xdndFinished,
        &xdndSelection, &xdndTypeList, &xdndActionCopy, &uriList, &netWmWindowOpacity, &compositor};
    // Bounded by the atoms returned, so fields must have at least as many entries.
    for (std::size_t at = 0; at < atoms.size(); ++at)
        *fields[at] = atoms[at];
}
