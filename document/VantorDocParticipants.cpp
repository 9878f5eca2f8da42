// Who takes part in a placed lesson: on a changes day through a change activity of the planned one,
// elsewhere through the lesson's choices; an object taken out of the lessons of a chain; and the cells
// that stand for an object's blocked time, whose note and properties are the blocks'.

#include "document/VantorDoc.h"

#include "foundation/data/DataObjsMapObjs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjProperties.h"
#include "model/ObjProperty.h"
#include "model/SchedFilter.h"
#include "model/institution/ObjSchool.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellEx.h"

#include <array>
#include <functional>

// Changes the participants of one kind in one cell. The optional map goes from a planned activity
// to the change activity already made for it, so that cells handled one after another share a
// single change. Without a map, each call on a planned activity makes its own.
void CVantorDoc::ChangeCellObjects(CSchedCell& cell, int kind, const CDataObjs& refs, CSchedCellPtr* out,
                                   CMapPtrToPtr* changeActivities)
{
    CObjActivity* activity = cell.GetActivity();
    if (activity == nullptr)
        return;
    if (activity->m_isChange) {
        // The cell already has a change activity, so that activity is edited itself, and out gets
        // the cell as it stands rather than a new copy.
        SetActivityRefs(activity->m_selfRef, kind, refs, false, true);
        if (out != nullptr)
            out->AddCell(cell);
        return;
    }
    void* known = nullptr;
    CObjActivity* change = nullptr;
    // A change found in the map got its refs when it was made, so it only has to be placed.
    // ApplyRefs runs once per change.
    if (changeActivities != nullptr && changeActivities->Lookup(activity, known)) {
        change = static_cast<CObjActivity*>(known);
    } else {
        change = NewChangeActivityFromCell(cell);
        // Nothing enters the map here, so the next cell of the same activity tries again.
        if (change == nullptr)
            return;
        change->ApplyRefs(kind, refs);
        if (changeActivities != nullptr)
            changeActivities->SetAt(activity, change);
    }
    PlaceChangeCopy(cell, *change, out);
}

// Example: three changes-day cells of one planned activity make one change activity. The first
// cell creates it and applies refs, the other two find it in the map, and each of the three gets
// its own placed copy.
void CVantorDoc::ChangeChainObjects(CSchedCellPtr& chain, int kind, const CDataObjs& refs, CSchedCellPtr* out)
{
    // One change activity for all the chain's lessons of one planned activity.
    CMapPtrToPtr changeActivities;
    for (CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (cell->m_time.m_obj.GetKind() == kKindChangesDay)
            ChangeCellObjects(*cell, kind, refs, out, &changeActivities);
        else
            SetCellChoices(*cell, kind, refs, out);
    }
}

// Takes the object out of each lesson, whether it is listed by name or, for a student or teacher,
// present through a group. If participants remain, the lesson gets a change activity with the
// reduced lists; otherwise the cell is removed. A cell that the object does not take part in is
// left alone.
void CVantorDoc::RemoveObjectFromCells(CSchedCell* first, const CDataObj& object)
{
    const int kind = object.GetKind();
    // The upper bound also keeps kind inside the array of kKindLastResource + 1 lists below.
    if (kind < kKindTeacher || kind > kKindLastResource)
        return;
    const bool person = kind == kKindStudent || kind == kKindTeacher;
    for (CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        std::array<CDataObjs, kKindLastResource + 1> lists;
        for (const int each : {kind, kKindGroup, kKindStudent, kKindTeacher})
            lists[static_cast<std::size_t>(each)] = cell->GetObjects(each);
        // This is a reference, not a copy: for a student or teacher it is the same list as
        // students or teachers below, so members added from a group count in it too.
        CDataObjs& own = lists[static_cast<std::size_t>(kind)];
        const bool named = own.Find(object) >= 0;
        if (named)
            own.Remove(object);

        // A person who is there through a group leaves the group's other members there by name.
        bool throughGroup = false;
        if (person) {
            CDataObjs& groups = lists[kKindGroup];
            CDataObjs& students = lists[kKindStudent];
            CDataObjs& teachers = lists[kKindTeacher];
            // Runs backwards because RemoveAt shifts the later entries; the indexes still to come
            // stay valid.
            for (int i = groups.GetCount() - 1; i >= 0; --i) {
                CObj* group = groups.GetPtrAt(i)->m_pObj;
                if (!object.m_pObj->BelongsTo(group->m_selfRef))
                    continue;
                groups.RemoveAt(i, false);
                students.AddArray(m_pSchool->GetObjList(*group, kKindStudent));
                teachers.AddArray(m_pSchool->GetObjList(*group, kKindTeacher));
                throughGroup = true;
            }
            // The member lists just added include the person, so the removal has to follow the
            // loop. Example: group G holds S and T, and S is taken out. G leaves the groups, S and
            // T join the students, then S goes and T stays by name.
            students.Remove(object);
            teachers.Remove(object);
        }
        if (!named && !throughGroup)
            continue;

        // After a removal by name only the object's own kind counts: when its last entry goes, the
        // lesson goes, even if other kinds still have entries. After a removal through a group,
        // anyone left among groups, students or teachers keeps it.
        const bool anyLeft = (named && !own.IsEmpty())
            || (throughGroup
                && (!lists[kKindGroup].IsEmpty() || !lists[kKindStudent].IsEmpty() || !lists[kKindTeacher].IsEmpty()));
        CObjActivity* change = anyLeft ? NewChangeActivityFromCell(*cell) : nullptr;
        if (change == nullptr) {
            // The loop still reads this cell's m_next afterwards, so the chain passed in must stay
            // valid while the schedules drop the lesson.
            m_Schedules.RemoveCell(*cell);
            continue;
        }
        const auto apply = [change, &lists](int changed) {
            CDataObjs& list = lists[static_cast<std::size_t>(changed)];
            list.SetFlags(CObjActivity::kListFixed);
            change->ApplyRefs(changed, list);
        };
        if (named)
            apply(kind);
        if (throughGroup) {
            // All three lists are written even when empty, since an emptied group list has to
            // replace the planned one; otherwise the person would still be there through the
            // group.
            for (const int changed : {kKindGroup, kKindStudent, kKindTeacher})
                apply(changed);
        }
        PlaceChangeCopy(*cell, *change, nullptr);
    }
}

// Works on a copy cut off from its chain, so the caller's cell keeps its planned activity. The
// choices are cleared because the change activity now says who takes part.
void CVantorDoc::PlaceChangeCopy(const CSchedCell& cell, CObjActivity& change, CSchedCellPtr* out)
{
    CSchedCell copy(cell);
    copy.m_next = nullptr;
    EditPlacedCell(copy, out, [&change](CSchedCell& edited) {
        edited.m_activity = change.m_selfRef;
        edited.ClearChoices(-1);
        edited.m_flags &= static_cast<BYTE>(~CSchedCell::kDisplayCopy);
    });
}

// An empty text clears the note; if the blocks have no properties either, the time is no longer
// blocked.
void CVantorDoc::SetBlockNote(CSchedCell& blockCell, const CString& text)
{
    EditBlocks(blockCell, [&text](CString& note, CObjProperties&) { note = text; });
}

void CVantorDoc::SetBlockProperty(CSchedCell& blockCell, const CObjProperty& value)
{
    EditBlocks(blockCell, [&value](CString&, CObjProperties& properties) {
        // A value that formats to an empty text counts as no value and removes the property.
        if (value.HasValue() && !value.Format(g_DefaultTextFormat).IsEmpty())
            properties.Set(value);
        else
            properties.Remove(value.GetPropertyId());
    });
}

// Merges the object's blocks at this time into one, lets change edit the merged note and
// properties, and files the result again. Example: two blocks with notes A and B become one block
// with note A and the properties of both.
void CVantorDoc::EditBlocks(const CSchedCell& blockCell, const std::function<void(CString&, CObjProperties&)>& change)
{
    const CDataObj object = blockCell.m_blockedFor;
    if (object.IsNull())
        return;
    CString note;
    CObjProperties properties;
    const CSchedCellPtr blocks = GetBlocks(object, blockCell.m_time);
    for (const CSchedCell* block = blocks.GetFirst(); block != nullptr; block = block->m_next) {
        if (block == blocks.GetFirst())
            note = block->GetText();
        const CObjProperties own = block->GetUserProperties();
        for (int i = 0; i < own.GetCount(); ++i)
            properties.Set(*own.GetPtrAt(i));
    }
    // The blocks go whole, the cell among them when it is one; a lesson that shows them stays.
    m_Schedules.RemoveBlocked(object, blockCell.m_time);
    change(note, properties);
    // The old blocks are already gone, so returning here leaves the time unblocked.
    if (note.IsEmpty() && properties.IsEmpty())
        return;
    m_Schedules.SetBlocked(true, object, blockCell.m_time, note, -1, false);
    if (!properties.IsEmpty()) {
        // The schedules file a block with its text alone; its properties follow on the filed copies.
        CSchedCell block{CDataObj()};
        block.m_time = blockCell.m_time;
        block.m_blockedFor = object;
        block.m_flags = CSchedCell::kBlocked;
        block.SetText(note);
        block.SetUserProperties(properties);
        m_Schedules.UpdateCells(false, &block);
    }
}

CSchedCellPtr CVantorDoc::GetBlocks(const CDataObj& object, const CSchedTime& time)
{
    CSchedCellQuery query;
    query.withBlocked = true;
    query.blockedOnly = true;
    return m_Schedules.GetCells(object, time, query);
}

void CVantorDoc::RemoveBlocksUnder(const CSchedCellPtr& chain)
{
    // Asking first lets a second cell for the same object and time pass without another removal
    // once the blocks are gone.
    for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next) {
        const CDataObj object = cell->m_blockedFor;
        if (object.IsSet() && m_Schedules.HasBlockedCell(object, cell->m_time))
            m_Schedules.RemoveBlocked(object, cell->m_time);
    }
}

// Reads the first block only, while EditBlocks joins the properties of all. Without a block,
// properties is left untouched, so the caller should pass it in empty.
CString CVantorDoc::GetBlockText(const CDataObj& object, const CSchedTime& time, CObjProperties* properties)
{
    const CSchedCellPtr blocks = GetBlocks(object, time);
    const CSchedCell* block = blocks.GetFirst();
    if (block == nullptr)
        return CString();
    if (properties != nullptr)
        *properties = block->GetUserProperties();
    return block->GetText();
}

void CVantorDoc::FillBlockCells(CSchedCellPtr& chain)
{
    for (CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next) {
        const CDataObj object = cell->m_blockedFor;
        if (object.IsNull())
            continue;
        // Declared inside the loop because GetBlockText does not write to it when there is no
        // block; otherwise one cell would receive the properties of the cell before.
        CObjProperties properties;
        const CString note = GetBlockText(object, cell->m_time, &properties);
        if (!note.IsEmpty()) {
            cell->SetText(note);
            cell->SetChangeMark(CSchedCellEx::kChangedNote);
        }
        if (!properties.IsEmpty()) {
            // Set one by one, so properties that the cell has and the block lacks remain.
            for (int i = 0; i < properties.GetCount(); ++i)
                cell->SetUserProperty(*properties.GetPtrAt(i));
            cell->SetChangeMark(CSchedCellEx::kChangedUserProperties);
        }
    }
}

// Collects the planned activities of a subject and its descendants in which the person takes part,
// keyed by the subject that each activity refers to. For a person who is neither student nor
// teacher, out is emptied and the result is false.
bool CVantorDoc::GetSubjectActivities(CObj& person, CObj& subject, const CDataObjs& periods, CDataObjsMapObjs& out)
{
    out.RemoveAll(true);
    if (person.m_kind != kKindStudent && person.m_kind != kKindTeacher)
        return false;
    CDataObjs subjects(subject.m_selfRef);
    if (const CDataObjs* const descendants = subject.GetCachedDescendants(false))
        subjects.AddArray(*descendants);
    for (int index = 0; index < subjects.GetCount(); ++index) {
        CObj* const named = subjects.GetPtrAt(index)->m_pObj;
        if (named == nullptr)
            continue;
        // A copy, because adding the tagged activities to the original would change the subject's
        // own list.
        CDataObjs referring = named->m_activities;
        referring.AddArray(named->m_activitiesTagged);
        for (int at = 0; at < referring.GetCount(); ++at) {
            auto* const activity = dynamic_cast<CObjActivity*>(referring.GetPtrAt(at)->m_pObj);
            if (activity == nullptr || activity->IsDeleted() || activity->m_isChange
                || !CSchedFilter::ListsMatch(activity->GetOccurrenceFilter(kKindActivity).m_terms, periods))
                continue;
            const bool takesPart = person.m_activities.Find(activity->m_selfRef) >= 0;
            // The person counts when listed directly or when IsOutsideGroups denies being outside.
            // The entry is created only on a match, so a subject without one gets no key, and the
            // count at the end tells whether anything was found.
            if (takesPart || !activity->IsOutsideGroups(person.m_selfRef, nullptr))
                out.GetOrCreate(named->m_selfRef)->Add(activity->m_selfRef);
        }
    }
    return out.GetCount() > 0;
}
