#pragma once
// The grid kit's properties: the colours the grid draws its own parts in, by index, and the two
// flags of printing in black and white.

#include "platform/win/BaseTypes.h"

#include <array>

enum : int {
    kGridColourGridLines = 0,
    kGridColourCurrentCell = 1,
    // The line that follows the pointer while a row or column is resized.
    kGridColourTrackingLine = 2,
    // The line that shows where a moved row or column goes.
    kGridColourDraggingLine = 3,
    // The area beyond the last row and column.
    kGridColourBackground = 4,
    kGridColours = 5,
};

class CGXProperties {
public:
    CGXProperties();

    // CLR_INVALID for an index outside the colours.
    COLORREF GetColor(int index) const;
    // FALSE, changing nothing, for an index outside the colours.
    BOOL SetColor(int index, COLORREF colour);

    // The user's choice of black and white, which counts only while the grid prints.
    void SetBlackWhite(bool blackWhite) { m_bBlackWhite = blackWhite; }
    void SetPrinting(bool printing) { m_bPrinting = printing; }
    bool IsPrinting() const { return m_bPrinting; }
    // Both flags: the controls draw black on white.
    bool PrintsBlackWhite() const { return m_bBlackWhite && m_bPrinting; }

private:
    std::array<COLORREF, kGridColours> m_colours{};
    bool m_bBlackWhite = false;
    bool m_bPrinting = false;
};
