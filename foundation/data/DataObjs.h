#pragma once
// The ordered list of object references that every layer passes around: one element per object, in
// the order of adding. Adding an object that is present merges into its element (quantities add up,
// flags join), removing counts its quantity down, and the selections pick elements by kind, flag,
// department, deletion and relation. The tag word records the separator and match rule of the list's
// text form:
//   0x0001 ","  0x0002 ";" (the "Any" rule)  0x0008 "*" ("Only")  0x0080 "@" ("All")
//   0x0100 ")"  0x0200 "]"  0x0400 "}"  0x0800 "("  0x1000 "["  0x2000 "{"  and 0x0010, a trailing "..."
// combined with any of them. The stored form ("T1,T2", "T1;T2", "T1*", "_@", "T1,,T2,...") reads back
// to the same elements and tag.

#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjReading.h"
#include "platform/mfc/values/List.h"

#include <span>

class CCtrlTreeChoices;
class CDataObjStrs;
class CObjProperty;
class CObjTextFormat;

template <>
struct CDataArrMapOrder<CDataObj> {
    static bool Before(const CDataObj& a, const CDataObj& b) { return a.Compare(b); }
};

class CDataObjs : public CDataArrMap<CDataObj> {
public:
    // Bits of the tag.
    enum : WORD {
        kTagComma = 0x0001,
        kTagAny = 0x0002,
        kTagOnly = 0x0008,
        kTagCut = 0x0010,
        kTagAll = 0x0080,
    };

    CDataObjs() = default;
    explicit CDataObjs(const CDataObj& ref);
    CDataObjs(const CDataArrMap<CDataObj>& other) : CDataArrMap(other) {}  // NOLINT(google-explicit-constructor)
    CDataObjs(const CString& text, int kind) { FromText(text, kind, 0); }
    CDataObjs& operator=(const CDataArrMap<CDataObj>& other);

    // Elements match by object alone.
    bool IsSameElement(const CDataObj& element, const CDataObj& value) const final;
    // An object that is present gets the sum of both quantities (each 0 counting as 1, unless both are
    // 0 or less, which keeps the element's) and both flags.
    void Add(const CDataObj& ref) override;
    // As Add of each element in turn; a long list looks its objects up in a hash made for the call.
    void AddArray(const CDataArrMap<CDataObj>& other) override;
    // As Add of every reference of the ranges in turn, with room made once for all of them and one
    // lookup for the whole gathering. No range may lie in this list.
    void AddRanges(std::span<const std::span<const CDataObj>> ranges);
    // Counts the quantities down (RemoveCounted), marking when the other list has several elements.
    void RemoveArray(const CDataArrMap<CDataObj>& other) override;
    void Remove(const CDataObj& ref) override;

    // Like AddArray and Add, but a present element keeps the larger quantity.
    void AddArrayMax(const CDataObjs& other);
    void AddMax(const CDataObj& ref);

    // Quantities.
    int GetQuantityOf(const CDataObj& ref) const;
    // A quantity of 0 with removeWhenZero removes the object's element.
    void SetQuantityOf(const CDataObj& ref, bool removeWhenZero);
    // Each quantity of 0 or less counts as 1.
    int TotalQuantity() const;
    void SetAllQuantities(short qty);

    // Flags. "Has the bits" means all of them; SelectFlags and CountFlags with bits 0 take the elements
    // without any flag.
    void AddWithFlags(const CDataObj& ref, short flags);
    void AddArrayWithFlags(const CDataObjs& other, short flags);
    // With drop, elements that had some of the bits and are left with no flag go.
    void ClearFlag(short bits, bool drop);
    void KeepFlags(short bits);  // removes the elements with none of the bits
    bool HasAnyFlags() const;
    CDataObjs SelectFlags(short bits) const;
    CDataObjs SelectWithoutFlags(short bits) const;
    int CountFlags(short bits) const;
    int CountWithoutFlags(short bits) const;
    const CDataObj* FindFlagsPtr(short bits) const;
    int FindFlags(short bits) const;

    // Kinds. "Live" elements are those whose object is not deleted.
    CDataObjs SelectKind(int kind, bool withDeleted) const;
    CDataObj FirstOfKind(int kind, bool withDeleted) const;
    int CountKind(int kind) const;  // live elements
    // Removes the live elements of the kind, then adds the list.
    void ReplaceKind(int kind, const CDataObjs& list);
    void RemoveKind(int kind);
    void CollectKinds(CDataArrMap<int>& kinds) const;
    void SelectKinds(const CDataArrMap<int>& kinds);  // removes the elements of other kinds

    // Live and deleted elements.
    bool HasDeleted() const;
    bool HasLiveObj() const;
    bool HasNoLiveObj() const { return !HasLiveObj(); }
    int CountLive() const;
    bool RemoveDeleted();  // true when any went
    CDataObj FirstLive() const;
    CDataObjs SelectLive() const;  // with tag 1
    // Leaves out students who attend online and rooms whose location is virtual.
    int CountPhysical() const;
    // Every object is large; false for an empty list.
    bool AllLarge() const;

    // Departments.
    CDataObjs SelectInDepartment(const CString& department) const;
    bool AnyOutsideDepartment(const CString& department) const;
    // The list is not empty and every object lies outside.
    bool AllOutsideDepartment(const CString& department) const;
    bool AllCheckOutsideDepartment(const CString& department) const;
    bool RemoveOutsideDepartment(const CString& department);  // true when any went
    CDataObjStrs CollectDepartments() const;

    // Relations. The new lists take this list's tag.
    // With countShared, a parent's quantity counts how many elements have it.
    CDataObjs CollectParents(bool countShared) const;
    bool AllSameParents() const;
    CDataObjs CollectChildren() const;
    // Level by level up to the top; an ancestor reached along several paths adds up its quantities.
    CDataObjs CollectAncestors() const;
    CDataObjs CollectRoots() const;
    CDataObjs CollectDescendants() const;
    CDataObjs CollectMembers(int kind) const;
    // Whether the other list's objects and their members meet this list (any) or match as many of its
    // elements as it holds.
    bool MatchObjects(const CDataObjs& other, bool any) const;
    CDataObjs CollectMemberGroups() const;
    CDataObjs CollectActivities() const;
    // Whether the live objects of the other list, directly or through their ancestors, meet this list
    // (any) or cover all of its live objects. Without partial, an object that meets nothing answers
    // false at once.
    bool CoversObjs(const CDataObjs& other, bool any, bool partial) const;

    // Sets the value on every element's object, in the list's order, as every change of a property is
    // set (a deletion passing on to the days of a week, the lists of a time scale).
    void SetPropertyAll(const CObjProperty& value) const;

    // Three-way: an empty list after a non-empty one, then element by element, then the shorter first.
    int CompareLists(const CDataObjs& other) const;

    void ToPtrList(CList<CObj*, CObj*>& out, bool clear) const;
    void ToList(CList<CDataObj>& out, bool clear) const;
    // A choice of every object with its quantity (0 or less checks it once), and the tag.
    void FillTreeChoices(CCtrlTreeChoices& out, bool clear) const;
    // The objects of the choices of a kind (-1: all) with their check values as quantities (a plain check
    // is no quantity), and the choices' tag, sorted.
    void SetFromCountedList(const CCtrlTreeChoices& choices, int kind);
    // Without unique, texts already in the list are appended again.
    void FormatEach(CDataObjStrs& out, int propId, bool unique) const;

    // Reads the stored form: its parts are references (Add merges repeated objects), unknown ones and
    // those of another kind than kind (unless -1) are dropped, and the tag comes from the separators,
    // the one-element marker and the cut mark. One reading serves the whole list, or several lists.
    void Parse(const wchar_t* text, int length, int kind, int options,
               const CDataObjReading& reading = CDataObjReading());
    void FromText(const CString& text, int kind, int options, const CDataObjReading& reading = CDataObjReading());
    CString GetText() const;  // the stored form
    CString GetTextFor(int propId) const;
    CString FormatWith(int propId, int maxCount, const wchar_t* separator, int nestedPropId, bool showQuantities,
                       int numberOption) const;
    CString Format(const CObjTextFormat& format) const;

private:
    // Lookup by object without the virtual match: a gathering Add scans the list for every object.
    CDataObj* FindObj(const CObj* obj);
    // Add's merge of a reference into the element of its object.
    static void Merge(CDataObj& element, const CDataObj& ref);
    // Takes the reference's quantity off its object's element; true when the element went (removed,
    // or, by mark, overwritten with the empty element).
    bool RemoveCounted(const CDataObj& ref, bool mark);
    // Removes, order kept, the elements for which remove answers true; true when any went.
    template <class Predicate>
    bool RemoveWhere(Predicate remove);
    template <class Predicate>
    CDataObjs SelectWhere(Predicate select) const;
    template <class Predicate>
    int CountWhere(Predicate count) const;
};

// The object of a reference.
inline CObj* GetObjOf(CDataObj ref)
{
    return ref.m_pObj;
}
