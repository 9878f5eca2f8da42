#pragma once
// A WS_EX_LAYERED top-level window shows composed over what lies below it: the pixels of its key
// colour not at all, the others scaled by its constant alpha. It shows nothing until its attributes
// have been set once, so that a window made layered and then faded in never flashes; taking the
// style away makes it opaque again and forgets them.

#include "platform/ui/WindowTypes.h"

#include <optional>
#include <vector>

inline constexpr DWORD LWA_COLORKEY = 0x00000001;
inline constexpr DWORD LWA_ALPHA = 0x00000002;

struct LayeredAttributes {
    COLORREF key = 0;
    BYTE alpha = 255;
    DWORD flags = 0;

    // The opacity, 0 to 255, of a pixel of the colour.
    BYTE OpacityOf(COLORREF colour) const;
};

// What SetLayeredWindowAttributes last set, for a back end: nothing for a window that is not
// layered or whose attributes were never set.
std::optional<LayeredAttributes> LayeredAttributesOf(HWND window);

// The layered top-level windows whose key colour shows at the point on the screen, and those that
// the back end leaves out of the display (BackEnd::LeavesOut): the mouse goes through them there.
std::vector<HWND> KeyedAt(POINT screen);

// FALSE with ERROR_INVALID_PARAMETER for a window without WS_EX_LAYERED or flags other than those
// two. The back end hears of the change.
BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags);
