#pragma once
// The base of every collection of institution objects, itself an object of kind 39: the institution
// that owns it, the kind of objects it holds, its list settings, its property schema and its
// modified mark.

#include "model/Obj.h"
#include "model/ObjPropertyInfos.h"

class CObjInstitution;

class CObjs : public CObj {
public:
    // m_nOverlapMode.
    enum : int { kOverlapNone = 0, kOverlapAll = 1, kOverlapPerObject = 2 };
    // m_nSortBy.
    enum : int { kSortByName = 0, kSortByShortName = 1, kSortCustom = 2 };

    CObjs(CObjInstitution* school, int itemKind);

    // True counts a change.
    virtual void SetModified(bool modified);
    // Whether the collection keeps its objects in their own order instead of sorting them by the
    // property: always in custom order (unless that is to be ignored); activities for the name only;
    // the calendar, period and schema kinds for the name and the short name.
    virtual bool KeepsOwnOrder(int propId, bool ignoreCustomOrder);

    bool IsModified() const { return m_bModified; }
    int GetChangeCount() const { return m_nChangeCount; }

    CObjInstitution* m_pSchool;
    int m_nItemKind;
    int m_nOverlapMode = kOverlapAll;
    int m_nQtyCells = 0;  // 1: quantities count overlapping cells each
    int m_nQtySum = 0;  // how quantities add up over a selection: 0 per week, 1 per day, 2 per term
    int m_nTimeQtySum = 0;  // the unit of quantity texts (CObjQuantity::Format)
    int m_nSortBy = kSortByName;
    CObjPropertyInfos m_infos;
    bool m_bModified = false;
    int m_nChangeCount = 0;
};
