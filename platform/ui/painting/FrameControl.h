#pragma once
// DrawFrameControl in the layer's neutral look: the arrow buttons of scroll bars and the size grip
// that a window draws at its bottom-right corner. Other kinds draw nothing and answer FALSE. Beside
// it the edges and faces that the controls are drawn of.

#include "platform/gdi/handles/GdiTypes.h"

inline constexpr UINT DFC_CAPTION = 1;
inline constexpr UINT DFC_MENU = 2;
inline constexpr UINT DFC_SCROLL = 3;
inline constexpr UINT DFC_BUTTON = 4;

inline constexpr UINT DFCS_SCROLLUP = 0x0000;
inline constexpr UINT DFCS_SCROLLDOWN = 0x0001;
inline constexpr UINT DFCS_SCROLLLEFT = 0x0002;
inline constexpr UINT DFCS_SCROLLRIGHT = 0x0003;
inline constexpr UINT DFCS_SCROLLSIZEGRIP = 0x0008;
// Greyed, and pressed in.
inline constexpr UINT DFCS_INACTIVE = 0x0100;
inline constexpr UINT DFCS_PUSHED = 0x0200;

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state);

// One pixel wide inside the rectangle: the top and left sides in one system colour (COLOR_), the
// bottom and right ones in another.
void DrawEdgeColours(HDC dc, const RECT& rect, int topLeft, int bottomRight);
// The engraved frame of group boxes and etched statics: a shadow line with a highlight line below
// and right of it.
void DrawEtchedFrame(HDC dc, const RECT& rect);

// The raised face of a button (pressed in: flat, in the shadow's colour), which the scroll bars'
// thumbs have too.
void DrawButtonFace(HDC dc, const RECT& rect, bool pushed);
