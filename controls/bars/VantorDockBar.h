#pragma once
// The main frame's dock bar: the framework's rows, in which each resizable bar leaves the bars
// after it in its row at least their minimum lengths, and the last shown bar of a row reaches
// the row's end, past the side as the first starts before it.

#include "platform/mfc/DockBar.h"

class CVantorDockBar : public CDockBar {
    DECLARE_DYNAMIC(CVantorDockBar)

public:
    CVantorDockBar() = default;

    // Outside a layout, or inside one that only asks for sizes.
    bool IsMeasuring() const;

protected:
    std::vector<CSize> RowSizes(INT_PTR first, INT_PTR end, int length, BOOL horz) override;
    int RowEnd(int length) const override;
};
