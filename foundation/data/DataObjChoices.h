#pragma once
// One reference list per object kind, in a fixed order of kinds (the resource choices of a cell). When a
// kind's list is empty, the quantity of its default element counts objects of the kind chosen without
// naming them (two rooms of any kind). Two choices are paired position by position, so both sides of
// Add, Subtract and IsEqual must come from the same constructor.

#include "foundation/data/DataArrayMapped.h"
#include "foundation/data/DataObjs.h"

class CDataObjChoices : public CDataArrayMapped<int, CDataObjs> {
public:
    // Subject, group, student, teacher, room and equipment.
    CDataObjChoices();
    struct WithActivities {};
    // The set first, then the same and the activity: the print and export choices of the document options.
    explicit CDataObjChoices(WithActivities);

    // Every list equal to the other's at the same position, tags included.
    bool IsEqual(const CDataObjChoices& other) const;
    void Add(const CDataObjChoices& other);
    void Subtract(const CDataObjChoices& other);
    // A non-empty list gets the quantity on all its elements, an empty one as its unspecified count.
    void SetQuantity(short qty);
    // The unspecified counts are not looked at.
    bool IsEmpty() const;

private:
    void Combine(const CDataObjChoices& other, bool subtract);
};

// The kinds of a cell's choices in their order, each with an empty list.
extern const CDataObjChoices g_ChoiceSlots;

// The XML attribute of a choice kind of a cell, for kinds 0 to 5; empty for others. Static text:
// every cell read asks for each name.
LPCTSTR GetChoiceAttrName(int kind);
