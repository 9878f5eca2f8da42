#pragma once
// The atoms that the back end names, interned once as the connection opens.

#include "platform/ui/x11/X11Display.h"

struct X11Atoms {
    explicit X11Atoms(const X11Display& display);

    xcb_atom_t wmProtocols, wmDeleteWindow, netWmPing, netWmName, utf8String, netWmPid, motifWmHints;
    xcb_atom_t netWmWindowType, typeNormal, typeDialog, typeDropdownMenu, typePopupMenu, typeTooltip, typeCombo;
    xcb_atom_t netWmState, stateAbove, stateSkipTaskbar;
    xcb_atom_t netActiveWindow, netSupportingWmCheck;
    xcb_atom_t stateMaximizedVert, stateMaximizedHorz, wmState, wmChangeState;
    // The clipboard's selection, the conversions it offers, and the property that selections are read into.
    xcb_atom_t clipboard, targets, text, textPlainUtf8, incr, received;
    // Files dropped by other clients.
    xcb_atom_t xdndAware, xdndEnter, xdndPosition, xdndStatus, xdndLeave, xdndDrop, xdndFinished, xdndSelection;
    xcb_atom_t xdndTypeList, xdndActionCopy, uriList;
    // Layered windows: their opacity, and the selection that a compositor of the screen owns.
    xcb_atom_t netWmWindowOpacity, compositor;
};
