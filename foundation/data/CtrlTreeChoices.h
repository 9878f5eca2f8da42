#pragma once
// The checked entries of a tree control, as it keeps them and exchanges them with owners: a checked
// object, row, or both, with its check value. The list holds each entry once under the choice equality,
// so that an object checked in several rows is listed once; its flags word is the control's choice
// flags and is copied with the list.

#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataTreeNode.h"

#include <unordered_map>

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

// A tree checks thousands of rows one by one, each asking whether it is listed: the list counts its
// entries by item and by object, so that an entry not listed is known at once and only a listed one
// is looked for in order. The entries' items and objects change only through the list's own
// operations; an element's value may be changed through its pointer.
class CCtrlTreeChoices : public CDataArrMap<CCtrlTreeChoice> {
public:
    using Base = CDataArrMap<CCtrlTreeChoice>;

    void Set(const CCtrlTreeChoice& value) override;
    void Copy(const Base& other) override;
    void Add(const CCtrlTreeChoice& value) override;
    void RemoveArray(const Base& other) override;
    void Remove(const CCtrlTreeChoice& value) override;
    void IntersectWith(const Base& other) override;

    void RemoveAll(bool free);
    int AddUnchecked(const CCtrlTreeChoice& value);
    void RemoveAt(int index, bool mark);
    void Compact();
    int Find(const CCtrlTreeChoice& value) const;
    const CCtrlTreeChoice* Lookup(const CCtrlTreeChoice& value) const { return GetPtrAt(Find(value)); }
    CCtrlTreeChoice* Lookup(const CCtrlTreeChoice& value) { return GetPtrAt(Find(value)); }

    // Entries are then found again by their objects (the control's model changed).
    void ClearItems();
    // Keeps only the entries whose row has the independent-check style.
    void RemoveUnmarked();

private:
    // Whether some entry matches the value under the choice equality.
    bool IsListed(const CCtrlTreeChoice& value) const;
    void Count(const CCtrlTreeChoice& entry, int step);
    void Recount();

    std::unordered_map<const CDataTreeNode*, int> m_byItem;
    std::unordered_map<const CObj*, int> m_byObject;
    int m_namingNothing = 0;  // entries naming neither
};
