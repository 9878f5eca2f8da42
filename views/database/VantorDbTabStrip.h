#pragma once
// A strip of tabs between a database page's caption strip and its splitter, its labels in the font
// of size 105 of the page faces' phrase, as high as an "A" of that font and 2.

#include "controls/tabs/CtrlTabs.h"

class CVantorDbTabStrip : public CCtrlTabs {
public:
    static int TabHeight();

    // Made below the caption strip across the page, the splitter moved down under it.
    bool CreateBelow(CWnd& page, CWnd& caption, CWnd& split, UINT id);
};
