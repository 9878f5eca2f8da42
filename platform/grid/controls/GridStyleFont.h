#pragma once
// The style's font (face, size, weight and orientation) at the grid's zoom, selected into a device
// context for as long as the object lives; the context's own font when it cannot be made.

#include "platform/grid/GridStyle.h"
#include "platform/mfc/GdiObject.h"

class CDC;

class CGXStyleFont {
public:
    CGXStyleFont(CDC* dc, const CGXStyle& style, int zoom);
    // The font alone, sized for the context (the screen without one).
    static BOOL Create(CFont& font, const CGXStyle& style, int zoom, CDC* dc = nullptr);
    ~CGXStyleFont();
    CGXStyleFont(const CGXStyleFont&) = delete;
    CGXStyleFont& operator=(const CGXStyleFont&) = delete;

private:
    CDC* m_dc;
    CFont m_font;
    CFont* m_before = nullptr;
};
