#pragma once
// The makers of what the timetable view shows from the subsystems above it, and the openers of their
// dialogs, which each sets as the program starts; a window whose maker is not set is not made, a
// dialog without an opener does not open, and nothing stands in for them.

#include "views/VantorViewBars.h"

#include <memory>

class CVantorView;
class CWnd;

struct CVantorViewCreators {
    // The report view of the reports page: a child window of the view with id 20444, which goes with
    // its window.
    CWnd* (*reportView)(CVantorView& view) = nullptr;
    // The bars, each made ready to show: the combinations bar and the side pane at their default sizes,
    // the bottom pane as the view's shown child docked at the bottom.
    std::unique_ptr<CVantorModeStrip> (*modeStrip)(CVantorView& view) = nullptr;
    std::unique_ptr<CVantorCombinationsBar> (*combinationsBar)(CVantorView& view) = nullptr;
    std::unique_ptr<CVantorSidePaneBar> (*sidePane)(CVantorView& view) = nullptr;
    std::unique_ptr<CVantorMiniBar> (*miniBar)(CVantorView& view) = nullptr;
    std::unique_ptr<CVantorBottomPane> (*bottomPane)(CVantorView& view) = nullptr;
    // The print/export dialog, modal on the set of the index (-1 the first).
    void (*printExportDialog)(int startSetting) = nullptr;
};

// The record stays the caller's; null takes it away again.
void SetVantorViewCreators(const CVantorViewCreators* creators);
const CVantorViewCreators& GetVantorViewCreators();
