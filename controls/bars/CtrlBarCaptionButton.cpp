/*
 * Draws a small caption button and works out where it lies on the screen. The owner sets the
 * corner and the hot and pressed flags, and the drawing and both rectangle methods start from the
 * same square. The glyph string does double duty: it is the character drawn and the key that picks
 * the colour.
 */
#include "controls/bars/CtrlBarCaptionButton.h"

#include "graphics/GrfxColors.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/painting/Painting.h"
#include "platform/win/MulDiv.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Made once for the process and never deleted: every thread's bars draw with it to the end.
HFONT GlyphFont()
{
    static const HFONT font = [] {
        const HDC screen = ::GetDC(nullptr);
        // The resolution cancels out, so the glyph keeps its pixel size and fits the fixed square:
        // at 96 dpi this gives 60 tenths of a point, at 192 dpi 30, and both come to 8 pixels.
        const int pointSize = MulDiv(60, 96, GetDeviceCaps(screen, LOGPIXELSX));
        ::ReleaseDC(nullptr, screen);
        CFont glyphs;
        glyphs.CreatePointFont(pointSize, L"Marlett");
        // Detached, because the destructor of the local font object would delete the handle.
        return static_cast<HFONT>(glyphs.Detach());
    }();
    return font;
}

}  // namespace

CRect CCtrlBarCaptionButton::GetScreenRect(const CWnd* bar) const
{
    CRect rect = Square();
    bar->ClientToScreen(rect);
    rect.OffsetRect(-5, -18);
    return rect;
}

CRect CCtrlBarCaptionButton::GetRectIn(const CWnd* window) const
{
    CRect rect = Square();
    window->ClientToScreen(rect);
    rect.OffsetRect(0, -16);
    return rect;
}

COLORREF CCtrlBarCaptionButton::BaseColour() const
{
    if (m_glyph == L"r")
        return DarkenColor(RGB(0xF6, 0x4C, 0x2A));
    if (m_glyph == L"s")
        return DarkenColor(RGB(0x63, 0xEE, 0x80));
    return g_bRightToLeft ? RGB(0x00, 0x54, 0xE3) : RGB(0x3C, 0x93, 0xFE);
}

void CCtrlBarCaptionButton::Draw(CDC* dc) const
{
    const COLORREF base = BaseColour();
    const CRect square = Square();
    if (m_hot || m_pressed) {
        const COLORREF light = LightenColor(LightenColor(base));
        const COLORREF dark = DarkenColor(base);
        dc->FillSolidRect(square, LightenColor(base));
        // Swapping the light and dark sides makes a pressed button look sunken.
        dc->Draw3dRect(square, m_pressed ? dark : light, m_pressed ? light : dark);
    }
    if (m_glyph == L"2") {
        // Two overlapping window frames: the symbol font's restore glyph is too heavy this small.
        dc->FillSolidRect(CRect(m_x + 4, m_y + 1, m_x + 9, m_y + 6), kWhite);
        dc->FillSolidRect(CRect(m_x + 5, m_y + 3, m_x + 8, m_y + 5), base);
        // Painted after the first frame, so that this one lies in front of it.
        dc->FillSolidRect(CRect(m_x + 2, m_y + 4, m_x + 7, m_y + 9), kWhite);
        dc->FillSolidRect(CRect(m_x + 3, m_y + 6, m_x + 6, m_y + 8), base);
        return;
    }
    const int offset = m_pressed ? 3 : 2;
    const HGDIOBJ previous = ::SelectObject(dc->GetSafeHdc(), GlyphFont());
    const COLORREF previousColour = dc->SetTextColor(kWhite);
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    dc->TextOut(m_x + offset, m_y + offset, m_glyph);
    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousColour);
    ::SelectObject(dc->GetSafeHdc(), previous);
}
