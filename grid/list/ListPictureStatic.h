#pragma once
// The ground of the list's text cells that show a small picture beside their text: a background
// left to a gradient they painted themselves, the lists' first-column look, and a line of the form
// text % size ^ image placed with its image by the cell's alignment.

#include "grid/list/ListCtrlStatic.h"

#include <optional>

class CGXItemImages;

class CListPictureStatic : public CListCtrlStatic {
    DECLARE_DYNAMIC(CListPictureStatic)

public:
    // Leading tabs of a line without an image indent its text by this much each.
    static constexpr int kTabIndent = 22;

    // One line's parts; points 0 keeps the style's size.
    struct Line {
        CString text;
        int points = 0;
        std::optional<int> image;
    };
    static Line ParseLine(const CString& line);

    // Nothing while the style's interior is hollow.
    void DrawBackground(CDC* dc, const CRect& rect, const CGXStyle& style, bool erase) override;

protected:
    explicit CListPictureStatic(CGXGridCore* grid);

    // Paints the background, column 0 as the lists' first column, and gives back the style the
    // line drawing goes on with; nothing for a degenerate cell.
    std::optional<CGXStyle> DrawFirstColumnLook(CDC* dc, const CRect& rect, int col, const CGXStyle& style);
    // The image of width w with its top at the band's middle, the text beside it by the alignment;
    // without an image the text moved right by its leading tabs.
    void DrawLine(CDC* dc, const CRect& band, int row, int col, const CGXStyle& style, const Line& line,
        const CGXItemImages* images, int width, COLORREF tint);
    // The width the first image of the cell's list adds, 0 without a list.
    static int ImageExtent(const CGXStyle& style);
};
