#pragma once
// Colour gradients over rectangles and triangles: each vertex has a colour, and every pixel between
// them takes the colour that lies between theirs in proportion to where it stands, as opaque GDI
// pixels. A recording context records the call, which a vector page keeps as a gradient.

#include "platform/gdi/handles/GdiTypes.h"

#include <cstdint>

using COLOR16 = std::uint16_t;

// A colour's channels in their upper eight bits.
struct TRIVERTEX {
    LONG x = 0;
    LONG y = 0;
    COLOR16 Red = 0;
    COLOR16 Green = 0;
    COLOR16 Blue = 0;
    COLOR16 Alpha = 0;
};

// Two corners by their vertices' indexes.
struct GRADIENT_RECT {
    ULONG UpperLeft = 0;
    ULONG LowerRight = 0;
};

struct GRADIENT_TRIANGLE {
    ULONG Vertex1 = 0;
    ULONG Vertex2 = 0;
    ULONG Vertex3 = 0;
};

// From the left corner's colour to the right one's, from the top corner's to the bottom one's, or
// shaded between three vertices.
inline constexpr ULONG GRADIENT_FILL_RECT_H = 0x00000000;
inline constexpr ULONG GRADIENT_FILL_RECT_V = 0x00000001;
inline constexpr ULONG GRADIENT_FILL_TRIANGLE = 0x00000002;

// The meshes are GRADIENT_RECT or GRADIENT_TRIANGLE by the mode, in logical coordinates; each names
// vertices of the array. FALSE, having drawn nothing, for another mode, a mesh that names a vertex
// past the array, or none at all.
BOOL GradientFill(HDC dc, const TRIVERTEX* vertices, ULONG vertexCount, const void* meshes, ULONG meshCount, ULONG mode);
