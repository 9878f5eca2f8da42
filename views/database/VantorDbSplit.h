#pragma once
// The splitter of a database page. The lists in its panes tell their parent, the splitter, of their
// selection, current cell and edits; the page that owns them hears of them from here.

#include "controls/views/CtrlSplit.h"

class CVantorDbSplit : public CCtrlSplit {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
