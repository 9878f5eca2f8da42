#pragma once
// The report grid's in-cell editor: the kit's edit on a white ground, its text selected whole as the
// editing starts, the caret then at its end, read right to left in a right-to-left language.

#include "platform/grid/controls/GridEditControl.h"

class CGXEditControlTransp : public CGXEditControl {
public:
    explicit CGXEditControlTransp(CGXGridCore* grid);

protected:
    BOOL StartEditing(int row, int col, const CString& text) override;
};
