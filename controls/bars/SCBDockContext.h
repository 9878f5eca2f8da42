#pragma once
// The drag and dock of the resizable bars: the framework's steps in a loop of its own, docking
// only where a dock site takes the bar and never floating it, and remembering the side's dock bar
// and place as the bar's most recent docking place.

#include "platform/mfc/DockContext.h"

class CSCBDockContext : public CDockContext {
public:
    explicit CSCBDockContext(CControlBar* bar) : CDockContext(bar) {}

    void StartDrag(CPoint point) override;
    BOOL Track() override;
    void EndDrag() override;
};
