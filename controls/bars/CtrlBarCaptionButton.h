#pragma once
// A small caption button of a resizable bar: an 11 x 11 square at the place its owner gives,
// showing a glyph of the symbol font in white on a colour of its kind.

#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"

class CDC;
class CWnd;

class CCtrlBarCaptionButton {
public:
    static constexpr int kSize = 11;

    CCtrlBarCaptionButton() = default;

    void SetGlyph(const CString& glyph) { m_glyph = glyph; }
    const CString& Glyph() const { return m_glyph; }
    // The square on the screen, for the bar's hit-testing.
    CRect GetScreenRect(const CWnd* bar) const;
    // The square of a button laid out in another window's client area, on the screen.
    CRect GetRectIn(const CWnd* window) const;
    void Draw(CDC* dc) const;

    bool m_pressed = false;
    bool m_hot = false;
    // The top-left corner in the bar's window coordinates, set by the owner.
    int m_x = 0;
    int m_y = 0;

private:
    CRect Square() const { return CRect(m_x, m_y, m_x + kSize, m_y + kSize); }
    COLORREF BaseColour() const;

    CString m_glyph = L"r";
};
