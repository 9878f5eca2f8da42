// The common values of a selection, as the pane's rows show them and as list edits take them for the
// shown value: one value when all agree, the union of lists, nothing when single values differ.

#include "views/panes/properties/VantorPropertyEdits.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjProperties.h"
#include "model/dates/TimeOfDayText.h"
#include "schedule/cells/SchedCell.h"

#include <algorithm>

namespace {

// The most names a name or code row lists.
constexpr int kMaxListedNames = 20;
// Row type of the activities' values in the cells' uniformity test.
constexpr int kActivityRows = kKindActivity;

// Values of these types are united over the selection. Any other type counts as a single value,
// shown only when all the objects agree on it.
bool IsMergedType(int type)
{
    return type == PROP_TYPE_OBJS || type == PROP_TYPE_OBJS_MAP || type == PROP_TYPE_ENUMS || type == PROP_TYPE_TEXT
           || type == PROP_TYPE_TIME;
}

// Rows that show their text through the owner.
bool IsScheduledRow(int propId)
{
    switch (propId) {
    case kPropTotalPlannedQty:
    case kPropScheduled:
    case kPropUnscheduled:
    case kPropUnassignedQty:
    case kPropActivityScheduled:
    case kPropActivityUnscheduled:
        return true;
    default:
        return false;
    }
}

// The first value taken as it is, the others united into it.
void Merge(CObjProperty& merged, bool& any, const CObjProperty& value)
{
    // The flag is needed because an empty first value is still a value: merged alone can't tell it
    // from nothing taken yet. MakeOwned comes before later Unite calls, as merged lives on after
    // the caller's local value is gone.
    if (!any) {
        merged = value;
        merged.MakeOwned();
        any = true;
    } else {
        merged.Unite(value);
    }
}

// Lists of different length are told apart by the count alone, before any elements are compared.
bool SameList(const CDataObjs& a, const CDataObjs& b)
{
    return a.GetCount() == b.GetCount() && a.HasSameElements(b);
}

}  // namespace

// The kind must be the first kind of the pane's selection, otherwise the property comes back
// empty, as it does for rows whose text comes from the owner. Names become one text, mergeable
// types are united, and the rest must be uniform: capacities 20 and 20 give 20, but 20 and 30 give
// an empty property.
CObjProperty CVantorPropertyEdits::GetSelectionValue(int kind, int propId, const CDataObjs* list) const
{
    const CDataObjs& selection = m_paneSelection;
    if (FirstKind(selection) != kind || IsScheduledRow(propId))
        return CObjProperty();
    const CDataObjs objects = (list != nullptr ? *list : selection).SelectKind(kind, propId == kPropDeleted);
    // The result is a formatted text even for one object, and it holds at most kMaxListedNames
    // names, so it can't stand for the full list.
    if (propId == kPropName || propId == kPropShortName) {
        const CString names =
            objects.Format(CObjTextFormat().SetPropIds(propId, kPropName).SetMaxCount(kMaxListedNames));
        return CObjProperty(propId, CObjPropertyValue(names));
    }
    if (IsMergedType(GetPropertyValueType(propId))) {
        CObjProperty merged;
        bool any = false;
        for (int i = 0; i < objects.GetCount(); ++i) {
            CObjProperty value;
            Merge(merged, any, objects.GetPtrAt(i)->m_pObj->GetPropertyValue(value, propId));
        }
        return merged;
    }
    // The empty test is not covered by the uniformity test, which answers true for fewer than two
    // objects; without it GetPtrAt(0) would have nothing to return.
    if (objects.IsEmpty() || !IsSelectionValueUniform(kind, propId))
        return CObjProperty();
    CObjProperty value;
    objects.GetPtrAt(0)->m_pObj->GetPropertyValue(value, propId);
    value.MakeOwned();
    return value;
}

// Nothing to compare counts as uniform: another kind, or fewer than two objects of this one.
// Otherwise the objects are compared with the first one up to the first difference, which is
// enough, since values that all equal the first equal each other.
bool CVantorPropertyEdits::IsSelectionValueUniform(int kind, int propId) const
{
    const CDataObjs& selection = m_paneSelection;
    if (FirstKind(selection) != kind || selection.CountKind(kind) < 2)
        return true;
    // Answered without reading the objects: two or more of them count as having different ids.
    if (propId == kPropId)
        return false;
    const CDataObjs objects = selection.SelectKind(kind, false);
    CObjProperty first;
    objects.GetPtrAt(0)->m_pObj->GetPropertyValue(first, propId);
    for (int i = 1; i < objects.GetCount(); ++i) {
        CObjProperty other;
        if (first.IsDifferent(objects.GetPtrAt(i)->m_pObj->GetPropertyValue(other, propId)))
            return false;
    }
    return true;
}

// Unlike GetSelectionValue, this unites values of every type and makes no uniformity test. The
// cells are walked through m_next, and a null first cell gives an empty property.
CObjProperty CVantorPropertyEdits::GetCellsValue(const CSchedCell* first, int propId) const
{
    CVantorDoc* document = GetCurrentDoc();
    const bool text = propId == kPropCellNote || propId >= kPropFirstExtra;
    CObjProperty merged;
    bool any = false;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        CObjProperty value;
        // Only notes and extra properties take this way; a display copy's other properties are
        // read from the cell itself.
        if (text && cell->IsDisplayCopy()) {
            // A cell kept apart from the schedule shows the texts of the blocks it stands for.
            CObjProperties stored;
            // The call has two results, the note as its return value and the extra properties in
            // stored, so it is needed for an extra property too. Without a document or a
            // blockedFor object both stay empty.
            const CString note = document != nullptr && cell->m_blockedFor.IsSet()
                                     ? document->GetBlockText(cell->m_blockedFor, cell->m_time, &stored)
                                     : CString();
            value = propId == kPropCellNote ? CObjProperty(propId, CObjPropertyValue(note)) : stored.Get(propId);
        } else {
            cell->GetPropertyValue(value, propId);
        }
        Merge(merged, any, value);
    }
    return merged;
}

// Besides uniting the cells' objects, this can report through differs whether some cell's list
// departs from its activity's. The caller may pass null when it doesn't need that, which also
// saves the comparison.
CObjProperty CVantorPropertyEdits::GetCellsObjects(const CSchedCell* first, int kind, int propId, bool* differs) const
{
    if (differs != nullptr)
        *differs = false;
    CObjProperty merged;
    bool any = false;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        CObjProperty value;
        cell->GetObjectsProperty(value, kind, propId);
        const CObjActivity* activity = cell->GetActivity();
        // Once a difference is found no further cell is compared, but the merging goes on. Cells
        // without an activity, activities that are changes, and kinds whose refs are not open
        // don't take part.
        if (differs != nullptr && !*differs && activity != nullptr && value.GetValueType() == PROP_TYPE_OBJS
            && !activity->m_isChange && activity->IsRefsOpen(kind)) {
            // Declared outside the expression because refs may refer to it for the kinds beyond
            // the resources, and it has to last until the comparison.
            CDataObjs roleRefs;
            const CDataObjs& refs = kind <= kKindLastResource ? activity->GetRefs(kind)
                                                               : activity->GetRefsOrRole(kind, roleRefs);
            *differs = !SameList(value.GetRefs(), refs);
        }
        Merge(merged, any, value);
    }
    return merged;
}

// The property picks start or end, and earliest picks the minimum or maximum, independently of
// each other. For cells that start at 480 and 540, the start row gives 480 with earliest set and
// 540 without. No cells, or another property, give an empty text.
CString CVantorPropertyEdits::FormatCellsTime(const CSchedCell* first, int propId, bool earliest) const
{
    if (first == nullptr || (propId != kPropCellStartTime && propId != kPropCellEndTime))
        return CString();
    const auto minutesOf = [propId](const CSchedCell& cell) {
        return static_cast<int>(propId == kPropCellStartTime ? cell.m_time.m_start : cell.m_time.m_end);
    };
    int minutes = minutesOf(*first);
    for (const CSchedCell* cell = first->m_next; cell != nullptr; cell = cell->m_next)
        minutes = earliest ? std::min(minutes, minutesOf(*cell)) : std::max(minutes, minutesOf(*cell));
    return FormatTimeOfDay(minutes);
}

// No cells count as not uniform here, the opposite of IsSelectionValueUniform for an empty
// selection, and text is then left untouched.
bool CVantorPropertyEdits::IsCellsValueUniform(const CSchedCell* first, int propId, CString* text) const
{
    return first != nullptr && first->IsPropertyUniform(kActivityRows, propId, text, false);
}
