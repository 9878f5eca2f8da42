/*
 * Works out which of the objects that a browse shows take part in a schedule cell, or in a chain
 * of cells linked by m_next. The chain method asks the cell method about each cell and merges the
 * answers. The cell method gathers the cell's objects, its groups and the activity's references,
 * and leaves the matching to GetInvolvedObjects. The kListChoice flag travels up with the result
 * when candidates were asked for and may be in it.
 */
#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCell.h"

namespace {

// A student or teacher of the shown kind belongs to a shown group or subject of another kind.
bool IsPersonOfShownHolder(const CDataObj& person, const CDataObj& shown, int shownKind)
{
    // A browse may hold objects of another kind than its own: in a browse of students that shows a
    // group, a cell's student who belongs to that group brings the group in.
    const int personKind = person.GetKind();
    const int holderKind = shown.GetKind();
    return personKind == shownKind && holderKind != shownKind
        && (holderKind == kKindGroup || holderKind == kKindSubject)
        && (personKind == kKindStudent || personKind == kKindTeacher) && person.m_pObj->BelongsTo(shown);
}

// The cell's own objects are matched through their cached links too, the activity's references
// without them.
bool IsInvolvedThrough(const CDataObjs& list, const CDataObj& shown, int shownKind, bool viaLinks)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        const CDataObj& item = *list.GetPtrAt(i);
        // Must come first, as the tests below go through m_pObj.
        if (item.IsNull())
            continue;
        if (item.IsSame(shown))
            return true;
        if (viaLinks) {
            const CDataObjs* links = item.m_pObj->GetCachedLinks(false);
            if (links != nullptr && links->Find(shown) >= 0)
                return true;
        }
        if (IsPersonOfShownHolder(item, shown, shownKind))
            return true;
    }
    return false;
}

}  // namespace

// The result keeps the browse's order and holds an object once, however often it is shown. Null
// activityRefs leave the candidates out.
CDataObjs CVantorDoc::GetInvolvedObjects(const CDataObjs& cellObjects, const CDataObjs& groups,
                                         const CDataObjs* activityRefs, const CSchedBrowse& browse)
{
    CDataObjs involved;
    const int shownKind = browse.m_objectKind;
    for (int i = 0; i < browse.m_objects.GetCount(); ++i) {
        const CDataObj& shown = *browse.m_objects.GetPtrAt(i);
        if (shown.IsNull() || involved.Find(shown) >= 0)
            continue;
        if (shown.m_pObj->BelongsToAny(groups) || IsInvolvedThrough(cellObjects, shown, shownKind, true)
            || (activityRefs != nullptr && IsInvolvedThrough(*activityRefs, shown, shownKind, false)))
            involved.Add(CDataObj(shown.m_pObj));
    }
    return involved;
}

CDataObjs CVantorDoc::GetCellBrowseObjects(const CSchedCell& cell, const CSchedBrowse& browse, bool withCandidates)
{
    const CObjActivity* activity = cell.GetActivity();
    if (activity == nullptr) {
        // Without an activity the cell can only involve the object it is blocked for, and only if
        // the browse shows it.
        const CDataObj& owner = cell.GetBlockedFor();
        return owner.IsSet() && browse.m_objects.Find(owner) >= 0 ? CDataObjs(CDataObj(owner.m_pObj)) : CDataObjs();
    }
    const int kind = browse.m_objectKind;
    const CDataObjs cellObjects = cell.GetObjects(kind);
    const CDataObjs groups = kind == kKindStudent || kind == kKindTeacher ? cell.GetObjects(kKindGroup) : CDataObjs();
    const CDataObjs& refs = activity->GetRefs(kind);
    const bool onChangesDay = cell.m_time.m_obj.GetKind() == kKindChangesDay;
    CDataObjs result;
    // A filled, closed list limits the candidates to its references. With A, B and C shown,
    // unlinked, references A and B under kListChoice, and A in the cell, the answer is A without
    // candidates and A and B with them.
    if (!refs.IsEmpty() && (refs.GetFlags() & CObjActivity::kListOpen) == 0 && !onChangesDay) {
        if (!withCandidates || (refs.GetFlags() & CObjActivity::kListChoice) == 0
            || (cell.m_flags & CSchedCell::kQueryMark) != 0)
            return GetInvolvedObjects(cellObjects, groups, nullptr, browse);
        result = GetInvolvedObjects(cellObjects, groups, &refs, browse);
    } else {
        // An empty or open list, or a cell on a changes day, limits nothing, so every shown object
        // is a candidate.
        if (!withCandidates)
            return GetInvolvedObjects(cellObjects, groups, nullptr, browse);
        for (int i = 0; i < browse.m_objects.GetCount(); ++i)
            result.Add(CDataObj(browse.m_objects.GetPtrAt(i)->m_pObj));
    }
    // Reached only with candidates; the returns above leave the flag unset.
    result.SetFlags(result.GetFlags() | CObjActivity::kListChoice);
    return result;
}

CDataObjs CVantorDoc::GetChainBrowseObjects(const CSchedCell& first, const CSchedBrowse& browse, bool withCandidates)
{
    CDataObjs all;
    for (const CSchedCell* cell = &first; cell != nullptr; cell = cell->m_next) {
        const CDataObjs objects = GetCellBrowseObjects(*cell, browse, withCandidates);
        for (int i = 0; i < objects.GetCount(); ++i) {
            if (all.Find(*objects.GetPtrAt(i)) < 0)
                all.Add(*objects.GetPtrAt(i));
        }
        // One cell that offers a choice marks the whole chain.
        all.SetFlags(all.GetFlags() | objects.GetFlags());
    }
    return all;
}
