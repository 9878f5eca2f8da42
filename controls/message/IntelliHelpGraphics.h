#pragma once
// A GDI+ graphics object on a drawing context's output, attached for the life of the scope, for the
// message view's anti-aliased shapes and highlights.

#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/win/BaseTypes.h"

class CGrfxDC;

inline constexpr COLORREF kHelpNoColor = static_cast<COLORREF>(-1);
inline constexpr COLORREF kHelpWhite = RGB(255, 255, 255);
inline constexpr COLORREF kHelpBlack = RGB(0, 0, 0);

class CIntelliHelpGraphics {
public:
    explicit CIntelliHelpGraphics(CGrfxDC& dc);
    ~CIntelliHelpGraphics();
    CIntelliHelpGraphics(const CIntelliHelpGraphics&) = delete;
    CIntelliHelpGraphics& operator=(const CIntelliHelpGraphics&) = delete;

    // Whether the rectangle reaches into the context's clip box: parts outside it need no drawing.
    static bool Reaches(const CGrfxDC& dc, const RECT& rect);
    // The hover highlight over the rectangle at the level, filled in the colour unless it is -1.
    static void PaintHighlight(CGrfxDC& dc, const RECT& rect, COLORREF fill, int level);

private:
    CGrfxDC& m_dc;
    Gdiplus::Graphics m_graphics;
    Gdiplus::Graphics* m_previous;
};
