#pragma once
// The makers of the side pane's panes and of the mini bar's pages, which each pane's subsystem sets as
// the program starts. A pane or page whose maker is not set has no window; a side pane's tab of its
// own is not added, and every operation of the bars passes it by.

#include "views/panes/VantorMiniBarPage.h"
#include "views/panes/VantorObjectsPane.h"
#include "views/panes/VantorSidePanePane.h"

#include <memory>

class CVantorView;

struct CVantorPaneCreators {
    // The side pane's, in the order of its tabs: 0 and 1, 2 and so on, the violations list's tab 5
    // after the Constraints pane's 6.
    std::unique_ptr<CVantorObjectsPane> (*objects)(CVantorView& view) = nullptr;
    std::unique_ptr<CVantorSidePanePane> (*activities)(CVantorView& view) = nullptr;
    std::unique_ptr<CVantorSidePanePane> (*conflicts)(CVantorView& view) = nullptr;
    std::unique_ptr<CVantorSidePanePane> (*changes)(CVantorView& view) = nullptr;
    std::unique_ptr<CVantorSidePanePane> (*constraints)(CVantorView& view) = nullptr;
    std::unique_ptr<CVantorSidePanePane> (*violations)(CVantorView& view) = nullptr;
    // The solver pane's notice under a title and an icon, each a phrase; absent while there is no
    // solver pane.
    void (*solverNotice)(CVantorView& view, UINT text, UINT title, UINT icon) = nullptr;

    // The mini bar's, in the order of its tabs.
    std::unique_ptr<CVantorMiniBarPage> (*properties)(CVantorView& view) = nullptr;
    std::unique_ptr<CVantorMiniBarPage> (*miniSchedule)(CVantorView& view) = nullptr;
    std::unique_ptr<CVantorMiniBarPage> (*calendar)(CVantorView& view) = nullptr;
    std::unique_ptr<CVantorMiniBarPage> (*solver)(CVantorView& view) = nullptr;
};

// The record stays the caller's; null takes it away again.
void SetVantorPaneCreators(const CVantorPaneCreators* creators);
const CVantorPaneCreators& GetVantorPaneCreators();
