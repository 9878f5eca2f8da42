#pragma once
// The Conflicts list's marker cell: a strip with a segment in each visible participant's colour, or
// for a conflict that compares two objects their two colours in boxes joined by an arrow.

#include "grid/list/ListMarkerStatic.h"

class CListConflictsData;

class CListCtrlConflicts : public CListMarkerStatic {
    DECLARE_DYNAMIC(CListCtrlConflicts)

public:
    static constexpr int kComparedKind = 0x2000;

    explicit CListCtrlConflicts(CGXGridCore* grid);

    // Nothing without data, without a visible participant, or for a kind drawn neither way; swap
    // exchanges the boxes' colours.
    static void DrawConflictStrip(CDC* dc, const CRect& rect, const CListConflictsData* data, bool swap);

protected:
    void DrawMarker(CDC* dc, const CRect& rect, const CGXItemData& data) override;
};
