#pragma once
// The main frame's dock bar: the framework's rows, in which each resizable bar leaves the bars
// after it in its row at least their minimum lengths, and the last shown bar of a row reaches
// the row's end.

#include "platform/mfc/DockBar.h"

class CVantorDockBar : public CDockBar {
    DECLARE_DYNAMIC(CVantorDockBar)

public:
    CVantorDockBar() = default;

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    // Outside a layout, or inside one that only asks for sizes.
    bool IsMeasuring() const;

private:
    // Each shown bar's size in the row, the lengths of resizable bars limited.
    std::vector<CSize> RowSizes(INT_PTR first, INT_PTR end, int length, bool horz) const;
};
