#pragma once
// A reference list per object (the subjects a student chose for each term), with its stored form:
// every entry as the key's stored form and its list's in brackets, joined by ",": T1[G1,G2],T2[G3].

#include "foundation/data/DataObjsMap.h"

class CDataObjsMapObjs : public CDataObjsMap<CDataObjs> {
public:
    // An entry is found by its object alone; two maps are equal when each object's list is equal too.
    bool IsEqualElement(const Entry& a, const Entry& b) const override { return a.IsSame(b) && a.m_value == b.m_value; }
    bool IsSameElement(const Entry& element, const Entry& value) const override { return element.IsSame(value); }

    // For every entry of the other map, this map's list of the object becomes a copy of the other's.
    void SetEntries(const CDataObjsMapObjs& other);
    // Leaves only the entry of that object, created empty when missing.
    void KeepOnlyKey(const CDataObj& key);
    // The keys whose list holds the reference's object, or any object of the list.
    CDataObjs KeysHolding(const CDataObj& ref) const;
    CDataObjs KeysHoldingAny(const CDataObjs& refs) const;
    // By key, then every entry's list.
    void Sort(bool ascending);

    CString GetText() const;
    // A key that names no object is dropped with its list; the lists are read with the kind filter.
    void FromText(const CString& text, int kind);
};
