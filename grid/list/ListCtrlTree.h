#pragma once
// The list's tree cell: a value picked in the program's tree, which drops under the cell from the
// list's drop button, raised a pixel where the cell has a top border, and tells its choices to the
// list.

#include "grid/list/ListCtrlStatic.h"
#include "grid/list/ListDropCell.h"

class CListCtrlTree : public CListDropCell<CListCtrlStatic> {
public:
    explicit CListCtrlTree(CGXGridCore* grid);

protected:
    CCtrlDropCtrl* NewPage(CWnd* parent, int pageId) override;
    bool IsButtonRaised(const CGXStyle& style) const override;
};
