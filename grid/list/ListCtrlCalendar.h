#pragma once
// The list's calendar cell: a date picked in the program's month calendar, 300 pixels wide, that
// drops under the cell from the list's drop button.

#include "grid/list/ListDropCell.h"
#include "platform/grid/controls/GridStatic.h"

class CListCtrlCalendar : public CListDropCell<CGXStatic> {
public:
    explicit CListCtrlCalendar(CGXGridCore* grid);

protected:
    CCtrlDropCtrl* CreateDropDown(CWnd* parent, int pageId) override;
    CCtrlDropCtrl* NewPage(CWnd* parent, int pageId) override;
};
