#pragma once
// The values of an object's extra properties, those without a field of their own: at most one entry
// per property id, in the order in which the ids were first set, each owning its value.

#include "foundation/data/DataArrMap.h"
#include "model/ObjProperty.h"

class CObjProperties : public CDataArrMap<CObjProperty> {
public:
    // Entries are told apart by their property ids.
    bool IsSameElement(const CObjProperty& element, const CObjProperty& value) const override;
    // Replaces the entry of the same id, or appends; the entry owns a copy of the value.
    void Set(const CObjProperty& value) override;

    // A copy of the entry of the id, or a property of that id without a value.
    CObjProperty Get(int propId) const;
    // The entry of the id goes, when there is one.
    using CDataArrMap::Remove;
    void Remove(int propId);
};
