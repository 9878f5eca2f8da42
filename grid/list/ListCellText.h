#pragma once
// The text drawing that the list's cell controls share: the cell's text in its font, colours,
// alignment and wrapping, black on white while the grid prints in black and white, turned for a
// turned font, and with its bracketed end (a count, say) in a softer colour when the text is in
// one of the theme's text colours.

#include "platform/grid/GridStyle.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"

class CDC;
class CGXControl;

class CListCellText {
public:
    // Which text colours draw their note softer: the theme's text colour always, black always,
    // the cells' standard text colour (THEME_EDIT_TEXT) only with withStandard.
    enum class NoteRule { withStandard, withoutStandard };

    // Draws nothing into a cell narrower or lower than 2 pixels, nor an empty text.
    static void Draw(CGXControl& control, CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style,
        const CString& text, NoteRule rule);
    // The softer colour of a text's note, or CLR_INVALID when the text colour keeps its note.
    static COLORREF NoteColour(COLORREF textColour, NoteRule rule);
    static bool IsDegenerate(const CRect& rect);
};
