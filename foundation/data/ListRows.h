#pragma once
// Where an object shows in each list window: the row of the list that shows it, so that a list
// finds an object's row without searching. A list stores its row under its own window and clears
// it by storing row 0.

#include "foundation/data/DataArrMap.h"
#include "platform/ui/WindowTypes.h"

struct CListRow {
    HWND list = nullptr;
    int row = 0;

    // One entry per window: entries of the same window are the same entry, whatever their rows.
    bool operator==(const CListRow& other) const { return list == other.list; }
};

class CListRows : public CDataArrMap<CListRow> {
public:
    // 0 when the window has no entry.
    int FindRowData(HWND list) const
    {
        const CListRow* entry = Lookup({list, 0});
        return entry ? entry->row : 0;
    }
    void SetRow(HWND list, int row)
    {
        if (CListRow* entry = Lookup({list, 0}))
            entry->row = row;
        else
            Add({list, row});
    }
};
