#include "model/Obj.h"

#include "foundation/UtilString.h"
#include "foundation/UtilThreadSafe.h"

namespace {

constexpr int kLargeActivities = 2500;

CUtilThreadSafeCriticalSection& AncestorsLock()
{
    static CUtilThreadSafeCriticalSection lock;
    return lock;
}

CUtilThreadSafeCriticalSection& DescendantsLock()
{
    static CUtilThreadSafeCriticalSection lock;
    return lock;
}

// Fills closure breadth first from the object's next level: the list itself serves as the queue, and
// an object already in it is not walked again, so a damaged hierarchy with a cycle still ends.
void BuildClosure(CObj& obj, CDataObjs& closure, CDataObjs* (CObj::*next)())
{
    closure.RemoveAll(true);
    closure.AddArray(*(obj.*next)());
    for (int i = 0; i < closure.GetCount(); ++i) {
        CObj* member = closure.GetPtrAt(i)->m_pObj;
        closure.AddArray(*(member->*next)());
    }
}

}  // namespace

CObj::CObj(int kind) : m_kind(kind), m_selfRef(this)
{
}

bool CObj::IsOutsideDepartment(const CString& department)
{
    return CheckOutsideDepartment(department);
}

bool CObj::CheckOutsideDepartment(const CString&)
{
    return false;
}

bool CObj::IsLarge(bool recompute)
{
    if (m_largeState == kLargeUnknown || recompute) {
        int activities = m_activities.GetCount();
        const CDataObjs& descendants = *GetCachedDescendants(false);
        for (int i = 0; i < descendants.GetCount() && activities <= kLargeActivities; ++i)
            activities += descendants.GetPtrAt(i)->m_pObj->m_activities.GetCount();
        m_largeState = activities > kLargeActivities ? kLargeYes : kLargeNo;
    }
    return m_largeState == kLargeYes;
}

bool CObj::IsPerson()
{
    return false;
}

CDataObj CObj::GetParent()
{
    return m_parents.GetAt(0);
}

CDataObjs* CObj::GetParents()
{
    return &m_parents;
}

CDataObjs* CObj::GetChildren()
{
    return &m_children;
}

void CObj::GetMembers(CDataObjs& out, int)
{
    out.RemoveAll(true);
}

void CObj::GetMemberGroups(CDataObjs& out)
{
    out.RemoveAll(true);
}

bool CObj::IsDeleted()
{
    return m_deleted;
}

int CObj::CompareTo(CObj* other)
{
    const int special = CompareSpecial(other);
    if (special != 0)
        return special;
    const int names = CompareNaturalText(m_strName, other->m_strName);
    if (names != 0)
        return names;
    return m_order - other->m_order;
}

int CObj::CompareSpecial(CObj*)
{
    return 0;
}

bool CObj::IsActive()
{
    return !IsLarge(false);
}

CDataObjs* CObj::GetCachedLinks(bool rebuild)
{
    if (!m_ancestorsValid || rebuild) {
        CUtilThreadSafeLock guard(AncestorsLock());
        BuildClosure(*this, m_ancestors, &CObj::GetParents);
        m_ancestorsValid = true;
    }
    return &m_ancestors;
}

CDataObjs* CObj::GetCachedDescendants(bool rebuild)
{
    if (!m_descendantsValid || rebuild) {
        CUtilThreadSafeLock guard(DescendantsLock());
        BuildClosure(*this, m_descendants, &CObj::GetChildren);
        m_descendantsValid = true;
    }
    return &m_descendants;
}
