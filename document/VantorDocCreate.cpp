#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/seams/UndoChangeMasks.h"
#include "model/institution/ObjSchool.h"
#include "model/temporary/ListTempActivities.h"
#include "schedule/cells/SchedCell.h"

#include <algorithm>

namespace {

// What a new activity's record keeps: that it appeared, its resources and, from a selection, its length.
constexpr int kUndoNewFromCell = kUndoDeleted | kUndoResources;
constexpr int kUndoNewFromSelection = kUndoNewFromCell | kUndoLength;

// A count of periods is stored less one.
void SetNewActivityLength(CObjActivity& activity, bool lengthIsTime, int count)
{
    activity.m_inMinutes = lengthIsTime;
    activity.m_length = lengthIsTime ? count : std::max(count - 1, 0);
}

// Each resource kind takes the selection's objects of that kind, or the extra list's when that list
// starts with the kind; openKinds (when given) marks the lists of the kinds it lets differ per cell.
void ApplySelection(CObjActivity& activity, const CDataObjs& objects, const CDataObjs& extra, CObjs* openKinds)
{
    const int extraKind = extra.IsEmpty() ? -1 : extra.GetAt(0).GetKind();
    for (int kind = kKindTeacher; kind <= kKindLastResource; ++kind) {
        CDataObjs list = (kind == extraKind ? extra : objects).SelectKind(kind, true);
        if (list.IsEmpty())
            continue;
        if (openKinds != nullptr && openKinds->HasFlag(kind))
            list.SetFlags(list.GetFlags() | CObjActivity::kListOpen);
        activity.ApplyRefs(kind, list);
    }
}

// Every resource list becomes exactly the cell's objects of its kind.
void TakeCellObjects(CObjActivity& activity, const CSchedCell& cell)
{
    for (int kind = kKindTeacher; kind <= kKindLastResource; ++kind) {
        CDataObjs list = cell.GetObjects(kind);
        list.SetFlags(CObjActivity::kListFixed);
        activity.ApplyRefs(kind, list);
    }
}

// The last activity under the set's row in the activities' own tree; null when the row has none.
CDataTreeNode* LastActivityNode(const CObjSet* set, CObjs& activities)
{
    if (set == nullptr)
        return nullptr;
    for (int i = 0; i < set->m_treeNodes.GetCount(); ++i) {
        const CDataTreeNode* node = set->m_treeNodes.GetAt(i);
        if (node != nullptr && static_cast<const CDataTree*>(node->GetTree()) == &activities.m_tree)
            return node->GetLastChild();
    }
    return nullptr;
}

}  // namespace

CObjActivity* CVantorDoc::NewActivity(const CDataObjs& objects, const CDataObjs& extra, bool lengthIsTime, int count,
                                      bool markOpenKinds)
{
    if (objects.IsEmpty())
        return nullptr;
    auto* activity = new CObjActivity(CDataObj());
    AddNewActivity(*activity, kKindActivity, nullptr, kUndoNewFromSelection);
    SetNewActivityLength(*activity, lengthIsTime, count);
    ApplySelection(*activity, objects, extra, markOpenKinds ? m_pSchool->GetObjs(kKindActivity) : nullptr);
    return activity;
}

CObjActivity* CVantorDoc::NewChangeActivity(const CDataObjs& objects, const CDataObjs& extra, bool lengthIsTime,
                                            int count)
{
    if (objects.IsEmpty())
        return nullptr;
    auto* activity = new CObjActivity(CDataObj());
    activity->m_isChange = true;
    AddNewActivity(*activity, kKindChangeActivities, nullptr, kUndoNewFromSelection);
    SetNewActivityLength(*activity, lengthIsTime, count);
    ApplySelection(*activity, objects, extra, nullptr);
    return activity;
}

CObjActivity* CVantorDoc::NewActivityFromCell(const CSchedCell& cell, bool takeCellObjects, const CDataObjs* objects)
{
    auto* activity = new CObjActivity(CDataObj());
    if (const CObjActivity* source = cell.GetActivity())
        activity->CopyFrom(*source);
    AddNewActivity(*activity, kKindActivity, nullptr, kUndoNewFromCell);
    if (objects != nullptr) {
        for (int kind = kKindTeacher; kind <= kKindLastResource; ++kind) {
            if (objects->CountKind(kind) > 0)
                activity->ApplyRefs(kind, objects->SelectKind(kind, false));
        }
    }
    if (takeCellObjects)
        TakeCellObjects(*activity, cell);
    return activity;
}

CObjActivity* CVantorDoc::NewChangeActivityFromCell(const CSchedCell& cell)
{
    auto* activity = new CObjActivity(CDataObj());
    const CObjActivity* planned = cell.GetActivity();
    if (planned != nullptr)
        activity->CopyFrom(*planned);
    activity->m_isChange = true;
    // A change of a change stands for the same planned activity.
    if (planned != nullptr && planned->m_pObjs != nullptr)
        activity->m_sourceActivity = planned->m_isChange ? planned->m_sourceActivity : planned->m_selfRef;
    activity->m_quantity = 0;
    AddNewActivity(*activity, kKindChangeActivities, nullptr, kUndoNewFromCell);
    TakeCellObjects(*activity, cell);
    return activity;
}

CObjActivity* CVantorDoc::CopyActivityWithSet(const CDataObj& activity, CMapPtrToPtr* copies, const CString& setName,
                                              const CDataObj& set)
{
    auto* source = dynamic_cast<CObjActivity*>(activity.m_pObj);
    if (source == nullptr)
        return nullptr;
    void* found = nullptr;
    if (copies != nullptr && copies->Lookup(source, found))
        return static_cast<CObjActivity*>(found);
    auto* sourceSet = dynamic_cast<CObjSet*>((set.IsSet() ? set : source->GetParent()).m_pObj);
    CObjSet* newSet = nullptr;
    if (sourceSet != nullptr) {
        if (copies != nullptr && copies->Lookup(sourceSet, found)) {
            newSet = static_cast<CObjSet*>(found);
        } else {
            newSet = new CObjSet();
            newSet->CopyFrom(*sourceSet);
            if (copies != nullptr)
                copies->SetAt(sourceSet, newSet);
            newSet->m_strId = m_pSchool->NewObjectId(CString());
            m_pSchool->GetObjs(kKindSet)->Add(newSet, true, nullptr, true);
            if (!setName.IsEmpty())
                newSet->SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(setName)));
            m_Undo.RecordAllProperties(*newSet);
        }
    }
    auto* copy = new CObjActivity(newSet != nullptr ? newSet->m_selfRef : CDataObj());
    copy->CopyFrom(*source);
    AddNewActivity(*copy, kKindActivity, LastActivityNode(newSet, *m_pSchool->GetObjs(kKindActivity)),
                   kUndoNewFromCell);
    if (copies != nullptr)
        copies->SetAt(source, copy);
    return copy;
}

void CVantorDoc::AddNewActivity(CObjActivity& activity, int collectionKind, CDataTreeNode* after, int undoMask)
{
    activity.m_strId = m_pSchool->NewObjectId(CString());
    CObjs& activities = *m_pSchool->GetObjs(collectionKind);
    const CDataTreeNode* const last = activities.m_tree.GetRoot()->GetLastChild();
    CObj* const lastObject = after == nullptr && last != nullptr ? last->GetItem().GetObject() : nullptr;
    activities.Add(&activity, true, after, true);
    // Without a place it went last: the step names what stood last as its predecessor, so that the
    // activities list puts its row where the tree has it.
    if (lastObject != nullptr && activity.m_undoAdded)
        activity.m_pUndoAfterObj = lastObject;
    m_Undo.RecordActivity(activity, undoMask, CDataObjs());
}

CObjTempActivity* CVantorDoc::FindOrAddTempActivity(const CDataObj& activity, CListTempActivities* temps, bool mark)
{
    if (temps == nullptr)
        return nullptr;
    for (POSITION position = temps->GetHeadPosition(); position != nullptr;) {
        CObjTempActivity& temp = temps->GetNext(position);
        if (temp.m_source.IsSame(activity))
            return &temp;
    }
    const auto* source = dynamic_cast<const CObjActivity*>(activity.m_pObj);
    CObjTempActivity& added = source != nullptr ? temps->GetAt(temps->AddTail(CObjTempActivity(*source)))
                                                : temps->GetAt(temps->AddTail(CObjTempActivity()));
    added.m_source = activity;
    added.m_bChangesDay = mark;
    return &added;
}

void CVantorDoc::SetCellCandidates(CSchedCell& cell, int kind, const CDataObjs& list, CListTempActivities& temporary)
{
    const CObjActivity* activity = cell.GetActivity();
    if (activity == nullptr)
        return;
    if (!activity->IsRefsOpen(kind)) {
        // The cells of one activity share its copy, so that placing them makes one activity of it.
        CObjTempActivity& temp = *FindOrAddTempActivity(activity->m_selfRef, &temporary, false);
        const CSchedDay* day = cell.m_time.GetScheduleDay();
        if (day != nullptr && day->m_isChangesDay)
            temp.m_isChange = true;
        // Without the source's set: a set lists its children, and a copy that only a list holds must
        // not become one.
        temp.ApplyRefs(kind, CDataObjs());
        cell.m_activity = temp.m_selfRef;
    }
    cell.SetChoices(kind, list);
}

void CVantorDoc::SetChainCandidates(CSchedCellPtr& chain, int kind, const CDataObjs& candidates,
                                    CListTempActivities& temps)
{
    for (CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next)
        SetCellCandidates(*cell, kind, candidates, temps);
}
