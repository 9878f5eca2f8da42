#pragma once
// Pens: what outlines and lines are drawn with. A solid pen of width 0 or 1 draws one pixel wide on
// the pixels of its path; a wider one is centred on the path with round ends and joins. The null
// pen draws nothing. A pen never changes once made, so any thread may use it.

#include "platform/gdi/handles/GdiObject.h"
#include "platform/gdi/handles/GdiTypes.h"

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;

struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    POINT lopnWidth;  // the width is in x; y is unused
    COLORREF lopnColor = 0;
};

class Pen final : public GdiObject {
public:
    Pen(int style, int width, COLORREF colour, bool stock);

    GdiObjectKind Kind() const override { return GdiObjectKind::Pen; }
    int Describe(int size, void* out) const override;

    bool Draws() const { return m_style != PS_NULL; }
    // At least 1.
    int Width() const { return m_width; }
    COLORREF Colour() const { return m_colour; }

private:
    const int m_style;
    const int m_width;
    const COLORREF m_colour;
};

// Null for a style other than PS_SOLID and PS_NULL (ERROR_INVALID_PARAMETER); a negative width
// counts as 1.
HPEN CreatePen(int style, int width, COLORREF colour);
