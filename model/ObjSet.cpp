/*
 * Lets a group of activities act as one object: many answers are folded from the child activities,
 * which GetActivities gathers anew on each call. The planned quantities in map 0 are held either
 * once for the set or once per activity, depending on the set type. SetPropertyValue and CopyFrom
 * therefore take the share out through UpdatePlannedShare while the old state is in place, make
 * the change, and put the share back under the new state.
 */
#include "model/ObjSet.h"

#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/DataPhraseServices.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/ObjsSets.h"
#include "model/OccurrenceProperties.h"
#include "model/PersonGender.h"
#include "model/seams/UndoChangeMasks.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjUndoJournal.h"
#include "model/seams/ObjViewsNotifier.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <array>

namespace {

// The caption phrases of the set types, by code.
constexpr std::array<UINT, 6> kSetTypeCaptions = {3571, 3572, 5938, 5820, 5736, 6318};

// The table is indexed by the code, so its order must follow the set type enum. Codes 0 to 5 are
// found; -1 or 6 gives 0, which the two callers below turn into an empty text or image.
UINT SetTypeCaption(int setType)
{
    return setType >= 0 && setType < static_cast<int>(kSetTypeCaptions.size()) ? kSetTypeCaptions[setType] : 0;
}

}  // namespace

CObjSet::CObjSet() : CObj(kKindSet)
{
    m_treeExpanded = true;
}

bool CObjSet::IsOutsideDepartment(const CString& department)
{
    const std::vector<CObjActivity*> activities = GetActivities();
    // all_of is true for an empty range, which would put a set without activities outside every
    // department; the base class decides for it instead.
    if (activities.empty())
        return CObj::IsOutsideDepartment(department);
    return std::ranges::all_of(activities, [&](CObjActivity* a) { return a->IsOutsideDepartment(department); });
}

bool CObjSet::CheckOutsideDepartment(const CString& department)
{
    const std::vector<CObjActivity*> activities = GetActivities();
    if (activities.empty())
        return CObj::CheckOutsideDepartment(department);
    return std::ranges::all_of(activities, [&](CObjActivity* a) { return a->CheckOutsideDepartment(department); });
}

void CObjSet::MoveTreeNode(bool up, CDataTree* tree, CDataTreeNode* node)
{
    auto* sets = dynamic_cast<CObjsSets*>(m_pObjs);
    // The cast gives null when the set has no collection or one of another type, and the move then
    // goes straight to the base class.
    if (up && sets != nullptr && tree == &sets->m_tree) {
        const CDataTreeNode* above = node->GetPrevious();
        // Hidden rows are stepped over, since the row that matters is the nearest shown one.
        while (above != nullptr && !above->IsShown(true))
            above = above->GetPrevious();
        // When the nearest shown row is the pinned one, the move ends here without reaching the
        // base class. With no shown row above, the base class decides.
        if (above != nullptr && above->GetItem().GetObject() == sets->m_pinnedNodeData)
            return;
    }
    CObj::MoveTreeNode(up, tree, node);
}

bool CObjSet::HasContent()
{
    return std::ranges::any_of(GetActivities(), [](CObjActivity* a) { return a->HasContent(); });
}

bool CObjSet::AcceptsReference(const CDataObj&)
{
    return m_setType != SET_CONSECUTIVE && m_setType != SET_SUCCESSIVE;
}

void* CObjSet::GetMemberPtr(int propId)
{
    switch (propId) {
    case kPropMaxStudents:
        return &m_maxStudents;
    case kPropMaxStudentsMale:
        return &m_maxStudentsMale;
    case kPropMaxStudentsFemale:
        return &m_maxStudentsFemale;
    case kPropSetType:
        return &m_setType;
    default:
        // An id that is not one of the set's own goes to the occurrence first, and to the base
        // class when the occurrence does not know it.
        if (void* member = GetOccurrenceMember(m_occurrence, propId))
            return member;
        return CObj::GetMemberPtr(propId);
    }
}

CObjProperty& CObjSet::GetPropertyValue(CObjProperty& out, int propId)
{
    if (propId != kPropManualStudents)
        return CObj::GetPropertyValue(out, propId);
    out = CObjProperty(propId, nullptr);
    for (CObjActivity* activity : GetActivities()) {
        if (activity->IsDeleted())
            continue;
        // The first live activity sets the figure, even when it is 0, and later ones can only
        // raise it: 12, 20 and 15 give 20. Without a live activity the property stays without a
        // value, which is not the same as 0.
        const int largest = out.HasValue() ? std::max(*static_cast<int*>(out.GetValuePtr()), activity->m_manualStudents)
                                           : activity->m_manualStudents;
        out = CObjProperty(propId, CObjPropertyValue(largest));
    }
    return out;
}

void CObjSet::SetPropertyValue(CObjProperty value)
{
    const int propId = value.GetPropertyId();
    if (propId == kPropSetType) {
        // The journal entries are made before the type and the map change, while the activities
        // still show the state that is about to be replaced.
        if (CObjUndoJournal* undo = GetCurrentUndo()) {
            for (CObjActivity* activity : GetActivities())
                undo->RecordActivity(*activity, kUndoSet, CDataObjs());
        }
    }
    // The type decides who keeps map 0; the terms and the deleted mark what a counting set keeps there.
    const bool movesShare =
        propId == kPropSetType || ((propId == kPropTerms || propId == kPropDeleted) && CountsQuantityOnce());
    // The condition is worked out once and reused after the change, because CountsQuantityOnce can
    // answer differently by then. Going from SET_SIMULTANEOUS to SET_NONE takes out the set's
    // single share and then adds one share per activity. When a counting set becomes deleted, the
    // second call adds nothing, as UpdateTermQuantities returns for a deleted set.
    if (movesShare)
        UpdatePlannedShare(false);
    CObj::SetPropertyValue(value);
    if (movesShare)
        UpdatePlannedShare(true);
}

void CObjSet::OnPropertyChanged(int propId)
{
    // The base keeps the reference lists and the weekdays ascending, which is their stored order.
    NormalizeOccurrenceMember(m_occurrence, propId);
    CObj::OnPropertyChanged(propId);
    if (m_pObjs != nullptr) {
        // The arguments are passed by address, and this has no address of its own, so a local
        // variable holds the pointer for the length of the call.
        CObjSet* set = this;
        NotifyViews(kOpSetChanged, {&set, &propId});
    }
}

bool CObjSet::IsIn(const CDataObjs& list)
{
    // The set itself is not looked up here; IsRelatedTo is the variant that also accepts the set's
    // own reference in the list.
    return std::ranges::any_of(GetActivities(), [&list](CObjActivity* a) { return a->IsIn(list); });
}

bool CObjSet::IsRelatedTo(const CDataObjs& list)
{
    return list.Find(m_selfRef) >= 0
        || std::ranges::any_of(GetActivities(), [&list](CObjActivity* a) { return a->IsRelatedTo(list); });
}

int CObjSet::CompareOrder(CObj* other, int propId, bool ascending, int textPropId, bool orderLast)
{
    const bool otherIsSet = other->m_kind == kKindSet;
    if (!otherIsSet && other->m_kind != kKindActivity)
        return CObj::CompareOrder(other, propId, ascending, textPropId, orderLast);
    const std::vector<CObjActivity*> activities = GetActivities();
    // A set without activities keeps this start value. Otherwise the first comparison replaces it,
    // whatever its sign.
    int result = ascending ? 1 : -1;
    for (std::size_t i = 0; i < activities.size(); ++i) {
        // Passing false for orderLast lets a tie come back as 0, so that the sets' names and order
        // numbers can settle it below.
        const int compared = activities[i]->CompareOrder(other, propId, ascending, textPropId, false);
        // Ascending keeps the smallest result and descending the largest: 2, -1 and 3 give -1 or
        // 3.
        if (i == 0 || (ascending ? compared < result : compared > result))
            result = compared;
    }
    if (result == 0 && otherIsSet)
        result = m_strName.Compare(other->m_strName);
    if (result != 0 || !orderLast)
        return result;
    if (otherIsSet)
        return m_order - other->m_order;
    // Against an activity the order numbers are not compared; a fixed sign by direction keeps the
    // result from being 0.
    return ascending ? 1 : -1;
}

void CObjSet::CopyFrom(const CObjSet& other)
{
    if (&other == this)
        return;
    if (m_pObjs != nullptr) {
        // A set outside a collection has no list of properties to record and is copied without
        // undo entries.
        if (CObjUndoJournal* undo = GetCurrentUndo()) {
            for (int i = 0; i < m_pObjs->m_infos.GetCount(); ++i)
                undo->RecordObject(*this, m_pObjs->m_infos.GetAt(i)->GetPropertyId());
        }
    }
    // The type and the terms decide the share of map 0; the names are keys of the name index.
    UpdatePlannedShare(false);
    CObjInstitution* school = m_pObjs != nullptr ? m_pObjs->m_pSchool : nullptr;
    // The index entry is removed while the old names are still in the fields, because the set
    // itself is all that the removal is given to go by.
    if (school != nullptr)
        school->RemoveFromNameIndex(*this);
    m_strName = other.m_strName;
    m_setType = other.m_setType;
    m_color = other.m_color;
    m_maxStudents = other.m_maxStudents;
    m_maxStudentsMale = other.m_maxStudentsMale;
    m_maxStudentsFemale = other.m_maxStudentsFemale;
    m_occurrence = other.m_occurrence;
    m_strShortName = other.m_strShortName;
    // A deleted set is taken out of the index above but not entered again, so copying onto it does
    // not make its names findable.
    if (school != nullptr && !IsDeleted())
        school->AddToNameIndex(*this);
    UpdatePlannedShare(true);
}

int CObjSet::CountPersons(int kind, int gender)
{
    // One list and one counter are handed to the activities in turn, so the totals are taken after
    // the loop.
    CDataObjs persons;
    int unnamed = 0;
    for (CObjActivity* activity : GetActivities())
        activity->CollectPersons(kind, nullptr, &unnamed, &persons);
    // Unnamed students have no gender to test, so they count for gender 0 alone: 3 live persons
    // and 2 unnamed give 5.
    if (gender == 0)
        return persons.CountLive() + unnamed;
    return CountLiveOfGender(persons, gender);
}

int CObjSet::GetMaxQuantityInPeriods()
{
    return GetLargestActivityQuantity(false);
}

int CObjSet::GetMaxQuantityInMinutes()
{
    return GetLargestActivityQuantity(true);
}

CDataObjs CObjSet::CollectTreeActivities()
{
    CDataObjs activities;
    CObjs* objs = m_pObjs != nullptr && m_pObjs->m_pSchool != nullptr ? m_pObjs->m_pSchool->GetObjs(kKindActivity)
                                                                        : nullptr;
    if (objs == nullptr)
        return activities;
    // The rows that show the set, in any tree.
    const CDataTreeNode* node = nullptr;
    // The set can have rows in several trees; the search stops at the first one that lies in the
    // activities' tree.
    for (int i = 0; i < m_treeNodes.GetCount() && node == nullptr; ++i) {
        if (m_treeNodes.GetAt(i)->GetTree() == &objs->m_tree)
            node = m_treeNodes.GetAt(i);
    }
    if (node == nullptr)
        return activities;
    for (const CDataTreeNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNext()) {
        CObj* obj = child->GetItem().GetObject();
        // A child row may hold no object, an object of another kind or a deleted activity, and is
        // passed over then.
        if (obj != nullptr && obj->m_kind == kKindActivity && !obj->IsDeleted())
            activities.Add(obj->m_selfRef);
    }
    return activities;
}

int CObjSet::GetScheduledRefs(bool compute, const CDataObjs& terms, const CDataObjs& days, int kind, CDataObjStr* text,
                              CDataObjs* list, int* status, int statsMode, int nameProp, CObjProperty* value)
{
    return CObjActivity::AggregateScheduledRefs(m_children, compute, terms, days, kind, text, list, status, statsMode,
                                                nameProp, value);
}

int CObjSet::GetScheduledValue(bool compute, const CDataObjs& terms, const CDataObjs& days, int propertyId,
                               CDataObjStr* text, int* status, int statsMode, int nameProp, CObjProperty* value)
{
    // The comparison below needs the joined value even when the caller asks for none, so a local
    // one takes its place.
    CObjProperty ownValue;
    CObjProperty& scheduled = value != nullptr ? *value : ownValue;
    const int result = CObjActivity::AggregateScheduledValue(m_children, compute, terms, days, propertyId, text, status,
                                                             statsMode, nameProp, &scheduled);
    // Without a status to write or a scheduled value to compare, the status stays as the
    // aggregation left it.
    if (status == nullptr || !scheduled.HasValue())
        return result;
    CObjProperty planned;
    // Read through the set's own override, so for the hand-entered students the planned figure is
    // the largest among the live activities.
    GetPropertyValue(planned, propertyId);
    // Reference lists agree when they hold the same elements, so A, B matches B, A; other values
    // are compared directly.
    const bool agrees = scheduled.GetValueType() == PROP_TYPE_OBJS
        ? planned.GetRefs().HasSameElements(scheduled.GetRefs())
        : planned.IsEqual(scheduled);
    if (agrees)
        *status = CObjActivity::kScheduledAsPlanned;
    return result;
}

bool CObjSet::CountsQuantityOnce() const
{
    return m_setType == SET_SIMULTANEOUS || m_setType == SET_MAY_OVERLAP;
}

// The figures of an earlier add are not stored. Taking away works them out again, so it cancels
// the add only while the set type, the terms, the activities and their quantities are still what
// they were then.
void CObjSet::UpdateTermQuantities(int map, int kind, bool add)
{
    if (m_pObjs == nullptr || IsDeleted() || !CountsQuantityOnce())
        return;
    CDataObjsMap<CObjQuantity> largest;
    for (CObjActivity* activity : GetActivities()) {
        if (activity->IsDeleted() || activity->m_pObjs == nullptr || activity->m_quantity == 0)
            continue;
        const CDataObjs counted = activity->CollectCountedRefs(kind);
        for (int j = 0; j < counted.GetCount(); ++j) {
            CObjQuantity& quantity = *largest.GetOrCreate(*counted.GetPtrAt(j));
            int& figure = activity->m_inMinutes ? quantity.m_minutes : quantity.m_count;
            // Keeps the largest quantity per resource, not the sum, with minutes and periods
            // apart. Activities of 4 and 2 periods that share a resource leave 4, and a third of
            // 90 minutes sets the minutes to 90 beside it.
            figure = std::max(figure, activity->m_quantity);
        }
    }
    const CDataObjs& terms = m_occurrence.m_terms;
    // A set without terms still makes one pass, so that its share is booked once instead of being
    // dropped. With two terms the share is booked twice, once under each.
    for (int t = 0; t < std::max(terms.GetCount(), 1); ++t) {
        const CDataObj term = terms.GetAt(t);
        for (int i = 0; i < largest.GetCount(); ++i) {
            const CDataObjMap<CObjQuantity>& entry = *largest.GetPtrAt(i);
            if (add)
                entry.m_pObj->AddObjQuantity(map, term, entry.m_value.m_minutes, entry.m_value.m_count);
            else
                entry.m_pObj->SubtractObjQuantity(map, term, entry.m_value.m_minutes, entry.m_value.m_count);
        }
    }
}

// The pointers are borrowed from the children, and deleted activities are included, so a caller
// that wants live ones tests for that itself.
std::vector<CObjActivity*> CObjSet::GetActivities()
{
    std::vector<CObjActivity*> activities;
    const CDataObjs& children = *GetChildren();
    activities.reserve(children.GetCount());
    for (int i = 0; i < children.GetCount(); ++i) {
        if (auto* activity = dynamic_cast<CObjActivity*>(children.GetPtrAt(i)->m_pObj))
            activities.push_back(activity);
    }
    return activities;
}

int CObjSet::GetLargestActivityQuantity(bool inMinutes)
{
    int largest = 0;
    for (const CObjActivity* activity : GetActivities()) {
        // Quantities in the other unit are skipped and not converted, so a set with activities in
        // minutes alone has 0 periods.
        if (activity->m_inMinutes == inMinutes)
            largest = std::max(largest, activity->m_quantity);
    }
    return largest;
}

void CObjSet::UpdatePlannedShare(bool add)
{
    // One branch or the other runs, never both; otherwise an activity's quantity would be counted
    // for the set and again for itself.
    if (CountsQuantityOnce()) {
        UpdateTermQuantities(0, -1, add);
        return;
    }
    for (CObjActivity* activity : GetActivities())
        activity->UpdateTermQuantities(0, -1, add);
}

CString GetSetTypeText(int setType)
{
    const UINT caption = SetTypeCaption(setType);
    return caption != 0 ? GetDataPhrase(caption) : CString();
}

CGrfxImage GetSetTypeImage(int setType, int sizeClass)
{
    const UINT caption = SetTypeCaption(setType);
    return caption != 0 ? GetPhraseImage(caption, sizeClass) : CGrfxImage();
}
