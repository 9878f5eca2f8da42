#pragma once
// A reference to an institution object: the object (never owned), a quantity (how many of it; 0 when
// none was given, which counts as 1 wherever quantities are compared or added) and a word of role flags.
// References are values, copied field by field. Queries on an empty reference answer fixed values
// instead of touching an object.
//
// The stored form is the identifier, then ":" and the quantity when it is above 1, then "|" and the
// flags when they are not 0: T12, T12:2, T12|4, T12:2|1.

#include "foundation/data/DataObjReading.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"

#include <string_view>

class CDataObjs;
class CObj;
class CObjTextFormat;

// Roles that the flags word carries; the other bits are free for transient marks of other layers.
enum : short {
    OBJREF_START_ROOM = 0x0001,
    OBJREF_END_ROOM = 0x0002,
    OBJREF_ASSISTANT = 0x0004,
    OBJREF_OBSERVER = 0x0008,
    OBJREF_ROLES = 0x000C,  // a teacher with neither role bit is a main teacher
};

class CDataObj {
public:
    CDataObj() = default;
    explicit CDataObj(CObj* obj, short qty = 0, short flags = 0) : m_pObj(obj), m_qty(qty), m_flags(flags) {}
    CDataObj(const CString& text, int kind) { FromText(text, kind); }

    // Points at the object with quantity and flags 0.
    void SetObj(CObj* obj);

    bool IsNull() const { return m_pObj == nullptr; }
    bool IsSet() const { return m_pObj != nullptr; }
    bool IsOtherObj(const CDataObj& other) const { return m_pObj != other.m_pObj; }
    int GetKind() const;  // -1 for the empty reference
    bool IsDeleted() const;
    bool IsPerson() const;
    bool IsActive() const;
    bool CheckOutsideDepartment(const CString& department) const;
    bool IsOutsideDepartment(const CString& department) const;
    CDataObj GetParent() const;
    CDataObjs* GetParents() const;  // null for the empty reference
    CDataObjs* GetChildren() const;
    // The top-level ancestors; the reference itself when its object has no parents.
    CDataObjs GetRoots() const;
    CDataObjs GetMembers(int kind) const;
    CDataObjs GetMemberGroups() const;
    CDataObjs GetActivities() const;
    // A planned or changes day that carries a calendar date, and that date: value 0 with status invalid
    // for a generic day, any other object and the empty reference. IsDayOfDate: a dated day on the
    // valid date's year, month and day.
    bool IsDatedDay() const;
    COleDateTime GetDayDate() const;
    bool IsDayOfDate(const COleDateTime& date) const;
    // A period that stands for calendar dates of its own: a dated day, a dated or changes week, the term
    // of the dated weeks. False for generic periods, any other object and the empty reference.
    bool IsDatedPeriod() const;

    // The same object with the same flags and equal quantities, 0 or less counting as 1.
    bool IsSame(const CDataObj& other) const;
    // Equality is IsSame: the element equality of reference lists.
    bool operator==(const CDataObj& other) const { return IsSame(other); }
    // Sorts strictly before: by kind (empty references first), then by roles, then by the objects'
    // order. Quantities take no part.
    bool Compare(const CDataObj& other) const;
    bool IsGreater(const CDataObj& other) const { return other.Compare(*this); }
    bool IsGreaterOrSame(const CDataObj& other) const { return IsSame(other) || IsGreater(other); }
    // -1, 0 or 1 by Compare, with empty references last; 0 for references neither before nor after
    // each other.
    int ThreeWayCompare(const CDataObj& other) const;
    // Negative when this flags word sorts first: no role first, then by the lowest role bit; on an equal
    // lowest bit the word whose second bit is higher comes first, and one with a second bit before one
    // without.
    int CompareRoles(const CDataObj& other) const;

    // Reads the stored form, in either order of quantity and flags (R3|1:2 reads as R3:2|1); parts that
    // are absent leave quantity and flags as they were. The object is looked up in the open institution,
    // of that kind unless kind is -1; an unknown identifier leaves the reference empty. The characters
    // of an attribute are read as they lie, with no string made of them. Many reads in a row share one
    // reading, which finds the institution once.
    void FromText(const CString& text, int kind, const CDataObjReading& reading = CDataObjReading());
    void FromText(LPCTSTR text, int kind, const CDataObjReading& reading = CDataObjReading());
    void FromText(std::wstring_view text, int kind, const CDataObjReading& reading = CDataObjReading());
    CString GetText() const;  // the stored form
    CString GetTextFor(int propId) const;
    CString Format(const CObjTextFormat& format) const;

    // Whether an identifier survives the stored forms of references, reference lists and per-object
    // maps: it must not be empty, hold none of their separators, quotes or line ends, start with a space,
    // end with the cut mark "..." or be the empty-list mark "_". Where identifiers are entered or
    // imported, others are refused.
    static bool IsStorableId(const CString& id);

    // A reference without a number of its own counts once.
    int GetQuantityOrOne() const { return m_qty <= 0 ? 1 : m_qty; }

    CObj* m_pObj = nullptr;
    short m_qty = 0;
    short m_flags = 0;
};

// The position (from 0) of the n-th set bit (n from 1) of a 16-bit word, from bit 0 up; -1 when it has
// fewer.
int NthSetBit(short word, int n);
