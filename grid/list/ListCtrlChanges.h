#pragma once
// The Changes list's marker cell: a tag in the colour a change comes from pointing into a box in the
// colour it goes to.

#include "grid/list/ListMarkerStatic.h"

// A cell's two colours; white until the list sets them.
class CListChangeColours : public CGXItemRecord {
public:
    COLORREF from = RGB(255, 255, 255);
    COLORREF to = RGB(255, 255, 255);
};

class CListCtrlChanges : public CListMarkerStatic {
    DECLARE_DYNAMIC(CListCtrlChanges)

public:
    explicit CListCtrlChanges(CGXGridCore* grid);

    // Nothing without colours.
    static void DrawChangeMarker(CDC* dc, const CRect& rect, const CListChangeColours* colours);

protected:
    void DrawMarker(CDC* dc, const CRect& rect, const CGXItemData& data) override;
};
