#pragma once
// The makers of the side pane's panes, which each pane's subsystem sets as the program starts. A pane
// whose maker is not set has no window and no tab, and every operation of the side pane passes it by.

#include "views/panes/VantorObjectsPane.h"
#include "views/panes/VantorSidePanePane.h"

#include <memory>

class CVantorView;

struct CVantorSidePaneCreators {
    std::unique_ptr<CVantorObjectsPane> (*objects)(CVantorView& view) = nullptr;
    std::unique_ptr<CVantorSidePanePane> (*activities)(CVantorView& view) = nullptr;
    std::unique_ptr<CVantorSidePanePane> (*conflicts)(CVantorView& view) = nullptr;
    std::unique_ptr<CVantorSidePanePane> (*changes)(CVantorView& view) = nullptr;
    std::unique_ptr<CVantorSidePanePane> (*constraints)(CVantorView& view) = nullptr;
    std::unique_ptr<CVantorSidePanePane> (*violations)(CVantorView& view) = nullptr;
    // The solver pane's notice under a title and an icon, each a phrase; absent while there is no
    // solver pane.
    void (*solverNotice)(CVantorView& view, UINT text, UINT title, UINT icon) = nullptr;
};

// The record stays the caller's; null takes it away again.
void SetVantorSidePaneCreators(const CVantorSidePaneCreators* creators);
const CVantorSidePaneCreators& GetVantorSidePaneCreators();
