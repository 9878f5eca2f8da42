#pragma once
// The checked entries of a tree control, as it keeps them and exchanges them with owners: a checked
// object, row, or both, with its check value. The list holds each entry once under the choice equality,
// so that an object checked in several rows is listed once; its flags word is the control's choice
// flags and is copied with the list.

#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataTreeNode.h"

class CObj;

struct CCtrlTreeChoice {
    CCtrlTreeChoice() = default;  // the empty choice: names nothing, value 0
    CCtrlTreeChoice(CObj* checkedObject, int checkValue) : object(checkedObject), value(checkValue) {}
    CCtrlTreeChoice(CDataTreeNode* checkedItem, int checkValue) : item(checkedItem), value(checkValue) {}

    // The same non-null item; else, when this one names an object, the same object; else only when
    // neither names anything. The value never counts.
    bool operator==(const CCtrlTreeChoice& other) const;

    CObj* object = nullptr;
    CDataTreeNode* item = nullptr;
    int value = 0;  // 1 for a plain check
};

class CCtrlTreeChoices : public CDataArrMap<CCtrlTreeChoice> {
public:
    // Entries are then found again by their objects (the control's model changed).
    void ClearItems();
    // Keeps only the entries whose row has the independent-check style.
    void RemoveUnmarked();
};
