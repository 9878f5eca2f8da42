#pragma once
// The editor of a list's constraint texts: the kit's edit control, whose cells show a text's
// closing run of "!" and "?" in front of it in a right-to-left language, where it reads last.

#include "platform/grid/controls/GridEditControl.h"

class CListCtrlConstraint : public CGXEditControl {
    DECLARE_DYNAMIC(CListCtrlConstraint)

public:
    explicit CListCtrlConstraint(CGXGridCore* grid);

    void Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style) override;

    // The text as the cell shows it: unchanged in a left-to-right language.
    static CString ShownText(const CString& text);
};
