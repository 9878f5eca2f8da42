#pragma once
// The base of every object of the institution model, and of every collection: its kind, identifier,
// names, departments, the reference to itself, its place in a collection, its activities and its
// parents and children with their cached closures. References and reference lists read objects
// through these members and operations; the kinds refine the virtual ones.

#include "foundation/DataObj.h"
#include "foundation/DataObjStrs.h"
#include "foundation/DataObjs.h"
#include "platform/mfc/String.h"

class CObjs;

class CObj {
public:
    // m_largeState.
    enum : signed char { kLargeNo = 0, kLargeYes = 1, kLargeUnknown = 2 };

    explicit CObj(int kind);
    virtual ~CObj() = default;
    CObj(const CObj&) = delete;
    CObj& operator=(const CObj&) = delete;

    virtual bool IsOutsideDepartment(const CString& department);
    // Whether the object lies outside the department restriction. Only an object of an institution's
    // collection can; the base, outside any, never does.
    virtual bool CheckOutsideDepartment(const CString& department);
    // More than 2500 activities, its own and its descendants'. Computed once, then on request only.
    virtual bool IsLarge(bool recompute);
    virtual bool IsPerson();
    virtual CDataObj GetParent();  // the first parent, or the empty reference
    virtual CDataObjs* GetParents();
    virtual CDataObjs* GetChildren();
    // The members of a kind (-1: every kind) that a group counts; none in the base.
    virtual void GetMembers(CDataObjs& out, int kind);
    virtual void GetMemberGroups(CDataObjs& out);
    virtual bool IsDeleted();
    // Negative, 0 or positive as this object sorts before, with or after the other: the kind's own rule
    // first, then the names in natural order, then the order numbers.
    virtual int CompareTo(CObj* other);
    virtual int CompareSpecial(CObj* other);

    // Whether overlapping cells of the object count as conflicts: never for a large object.
    bool IsActive();
    // The ancestors and the descendants, breadth first and each once, rebuilt when they are stale or
    // when asked. The builds of each direction take a process-wide lock, so that threads asking at once
    // do not build into the same list.
    CDataObjs* GetCachedLinks(bool rebuild);
    CDataObjs* GetCachedDescendants(bool rebuild);

    CString m_strId;
    CString m_strName;
    CString m_strShortName;
    CString m_strNote;
    CDataObjStrs m_departments;
    int m_kind = -1;
    CDataObj m_selfRef;  // points at this object, quantity and flags 0
    CObjs* m_pObjs = nullptr;  // the owning collection, null while in none
    int m_order = 0;
    bool m_deleted = false;
    CDataObjs m_activities;
    signed char m_largeState = kLargeUnknown;
    CDataObjs m_parents;
    CDataObjs m_children;  // kept in step with the children's parents
    CDataObjs m_ancestors;
    CDataObjs m_descendants;
    bool m_ancestorsValid = false;
    bool m_descendantsValid = false;
};
