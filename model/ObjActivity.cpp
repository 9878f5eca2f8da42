/*
 * Keeps an activity's reference lists (teachers, groups, rooms, equipment, students, subjects),
 * its length and quantity, its types and the filter of days and terms in which it occurs. Other
 * objects hold figures and links derived from this data, so a change to it is bracketed: the
 * activity's share is taken out, the member is changed, the share is put back, and views are told.
 * Teacher roles and start or end rooms are flag bits on elements of the teacher and room lists,
 * which AccessRefs and ApplyRefs translate. Candidate collection combines what subjects, groups
 * and equipment admit and filters the result through IsIncompatible. The last part compares the
 * plan with statistics gathered from schedules, for one activity or joined over several.
 */
#include "model/ObjActivity.h"

#include "foundation/data/DataObjModel.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/text/JoinTexts.h"
#include "foundation/text/LeadingNumber.h"
#include "foundation/text/UtilString.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/ObjDay.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/OccurrenceProperties.h"
#include "model/PersonGender.h"
#include "model/seams/UndoChangeMasks.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/dates/CalendarDates.h"
#include "model/dates/DateTexts.h"
#include "model/dates/TimeOfDayText.h"
#include "model/dates/WeekdayChoices.h"
#include "model/quantities/QuantityText.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjUndoJournal.h"
#include "model/seams/ObjViewsNotifier.h"
#include "model/seams/SchedCellObjects.h"
#include "model/seams/SchedObjectStats.h"
#include "platform/ui/messages/SendMessage.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// The choice flag belongs to the list as a whole, in contrast to the role bits, which single
// elements carry.
bool IsChoice(const CDataObjs& list)
{
    return (list.GetFlags() & CObjActivity::kListChoice) != 0;
}

// The list that holds the references of a reference kind.
int NormalizeKind(int kind)
{
    // A start room kind gives the room list 2 and an assistants kind gives the teacher list 0.
    // Unknown kinds, -1 included, come back unchanged, so the result still needs a range check
    // before it is used to write.
    switch (kind) {
    case kKindStartRoom:
    case kKindEndRoom:
        return 2;
    case kKindMainTeachers:
    case kKindAssistants:
    case kKindObservers:
        return 0;
    default:
        return kind;
    }
}

// The role bit of a role kind that carries one.
short RoleBit(int kind)
{
    // Main teachers have no bit of their own: they are the elements of the teacher list that carry
    // none of OBJREF_ROLES. They therefore get 0, like the plain kinds.
    switch (kind) {
    case kKindStartRoom:
        return OBJREF_START_ROOM;
    case kKindEndRoom:
        return OBJREF_END_ROOM;
    case kKindAssistants:
        return OBJREF_ASSISTANT;
    case kKindObservers:
        return OBJREF_OBSERVER;
    default:
        return 0;
    }
}

// The resource kinds 0 to 5 that kind names: all of them for -1.
template <class Visit>
void ForEachResourceKind(int kind, Visit visit)
{
    // For a kind outside 0 to 5 other than -1, such as a teacher role, visit does not run at all.
    // Callers that mean the underlying list must normalize the kind first.
    for (int k = 0; k <= kKindLastResource; ++k) {
        if (kind == -1 || kind == k)
            visit(k);
    }
}

bool LinksSubjectsAndGroups(int kind)
{
    // The links between subjects and groups derive from the subject list and the group list
    // together. A change of the teachers, rooms, equipment or students leaves them as they are.
    return kind == -1 || kind == kKindGroup || kind == kKindSubject;
}

}  // namespace

CObjActivity::CObjActivity(const CDataObj& set) : CObj(kKindActivity)
{
    // With notify false the kOpActivityMovedSet message is skipped, which would otherwise hand
    // views an activity that is still being built.
    SetParents(CDataObjs(set), false);
    // The activity is the sole element of its own activity list, so that GetRefs(6) can answer
    // with a list like the other kinds do.
    m_activities = CDataObjs(m_selfRef);
}

CObjActivity::CObjActivity(const CObjActivity& other) : CObj(kKindActivity)
{
    // The base part starts fresh instead of being copied from the other activity; CopyFrom then
    // transfers the activity's own members.
    CopyFrom(other);
}

void CObjActivity::CopyFrom(const CObjActivity& other)
{
    // Recorded before any member is touched: the journal is handed this object, and the old values
    // can be read from it only until the assignments below.
    RecordChange(kUndoCopy);
    // The quantity, the terms and the changes mark decide what the named objects hold.
    TakeOutDerivedState(-1);
    // From here to the put-back below, the named objects lack this activity's share. If the
    // quantity goes from 3 to 5, they have just lost 3 and will gain 5. An assignment outside the
    // bracket would make them lose a figure that they never received.
    m_quantity = other.m_quantity;
    m_length = other.m_length;
    m_lengthMax = other.m_lengthMax;
    m_span = other.m_span;
    m_inMinutes = other.m_inMinutes;
    m_online = other.m_online;
    m_isChange = other.m_isChange;
    m_sourceActivity = other.m_sourceActivity;
    m_manualStudents = other.m_manualStudents;
    m_maxStudents = other.m_maxStudents;
    m_maxStudentsMale = other.m_maxStudentsMale;
    m_maxStudentsFemale = other.m_maxStudentsFemale;
    m_occurrence = other.m_occurrence;
    // The types decide whether the activity is for scheduling.
    m_types = other.m_types;
    m_levels = other.m_levels;
    // The reference lists are still the old ones here, so the objects that lost their share get it
    // back under the new figures. The ApplyRefs calls below then move that share list by list.
    PutBackDerivedState(-1);

    // The three texts change together between leaving the name index and entering it again. The
    // short key is copied along with its parts, so UpdateShortKey is not needed here.
    ReindexName([this, &other] {
        m_strShortName = other.m_strShortName;
        m_strSection = other.m_strSection;
        m_strShortKey = other.m_strShortKey;
    });
    m_strLink = other.m_strLink;
    m_strEmployer = other.m_strEmployer;
    m_units = other.m_units;

    // ApplyRefs instead of plain assignment, so that back links and planned quantities follow each
    // list. These are plain kinds, so each pass takes the branch that replaces the whole list.
    for (const int kind : {1, 0, 5, 4, 2, 3})
        ApplyRefs(kind, other.GetRefs(kind));
    m_extraProps = other.m_extraProps;
}

int CObjActivity::GetCollectionKey() const
{
    // A change is filed in a collection of its own, although its m_kind stays that of its class.
    return m_isChange ? kKindChangeActivities : m_kind;
}

const CString& CObjActivity::GetShortNameRef()
{
    // This is the joined key, not m_strShortName: short name "A" with section "2" answers "A-2".
    return m_strShortKey;
}

void CObjActivity::SetParents(const CDataObjs& parents, bool notify)
{
    RecordChange(kUndoSet);
    // Read before the base replaces the parents, because GetSet derives the set from m_parents.
    CObjSet* oldSet = GetSet();
    CObj::SetParents(parents, notify);
    if (notify) {
        CObjActivity* activity = this;
        CObjSet* newSet = GetSet();
        NotifyViews(kOpActivityMovedSet, {&activity, &oldSet, &newSet});
    }
    // The set left behind is marked deleted once it has no live child. This does not depend on
    // notify, but an activity outside a collection does not trigger it.
    if (m_pObjs != nullptr && oldSet != nullptr && oldSet->GetChildren()->HasNoLiveObj())
        oldSet->SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
}

// The result refers to the member itself and so follows later changes. Code that alters a list
// while still reading the old content has to copy it first. Kinds outside 0 to 7, such as -1 or a
// teacher role, give an empty list, so callers can loop over the result without checking the kind.
const CDataObjs& CObjActivity::GetRefs(int kind) const
{
    switch (kind) {
    case 0:
        return m_teachers;
    case 1:
        return m_groups;
    case 2:
        return m_rooms;
    case 3:
        return m_equipment;
    case 4:
        return m_students;
    case 5:
        return m_subjects;
    case 6:
        return m_activities;
    case 7:
        return m_parents;
    default: {
        // Read by any thread; const, so that no caller can fill it for the others.
        static const CDataObjs empty;
        return empty;
    }
    }
}

// Spares a copy where a member list already exists. For a plain kind the result refers to the
// member and out stays untouched; for a teacher role the list is built in out, which must
// therefore live as long as the result is used. For other kinds out comes back as it was handed
// in.
const CDataObjs& CObjActivity::GetRefsOrRole(int kind, CDataObjs& out) const
{
    if (kind >= 0 && kind <= kKindSet)
        return GetRefs(kind);
    if (kind == kKindMainTeachers || kind == kKindAssistants || kind == kKindObservers) {
        out = AccessRefs(kind, nullptr, nullptr, nullptr);
        out.ClearFlag(OBJREF_ROLES, false);
    }
    return out;
}

// Gives one of three answers: the number of elements when count is set, a single element when
// index is set, and otherwise the list itself. Count wins if both are given. In the first two
// cases the returned list is empty and carries no information.
CDataObjs CObjActivity::AccessRefs(int kind, int* count, int* index, CDataObj* ref) const
{
    CDataObjs refs;
    // An unsupported kind leaves count and ref unwritten, so a caller that may ask for one has to
    // initialize them.
    if (!SelectRefs(kind, refs))
        return CDataObjs();
    if (count != nullptr) {
        *count = refs.GetCount();
        return CDataObjs();
    }
    if (index != nullptr) {
        // SelectRefs gives at most one element for these four kinds, so the index handed in is
        // ignored for them.
        const bool single = kind == kKindActivity || kind == kKindSet || kind == kKindStartRoom || kind == kKindEndRoom;
        if (ref != nullptr)
            *ref = refs.GetAt(single ? 0 : *index);
        return CDataObjs();
    }
    // Main teachers need no clearing, since they were selected for lacking the role bits. A start
    // or end room keeps its bit in the result.
    if (kind == kKindAssistants || kind == kKindObservers)
        refs.ClearFlag(OBJREF_ROLES, false);
    return refs;
}

// Replaces the references of one kind or one role. For a role, only the elements in that role are
// exchanged, and the rest of the shared list stays. With main teachers A and B and assistant C,
// applying D as assistant leaves A and B and replaces C. A kind without a resource list is ignored
// before anything is recorded.
void CObjActivity::ApplyRefs(int kind, const CDataObjs& list)
{
    const int listKind = NormalizeKind(kind);
    CDataObjs* target = FindResourceList(listKind);
    if (target == nullptr)
        return;
    RecordChange(kind == 4 ? kUndoStudents : kind == 0 ? kUndoTeachers : kUndoResources);
    // A selected and sorted copy, taken before the target changes. The caller may hand in the very
    // member that is about to be replaced, as happens when a list from GetRefs is applied again.
    CDataObjs refs = list.SelectKind(listKind, true);
    refs.Sort(true);

    // The take-out reads the old list and its flags, so it has to stand before the first change to
    // the target.
    TakeOutDerivedState(listKind);
    const short bit = RoleBit(kind);
    switch (kind) {
    case kKindStartRoom:
    case kKindEndRoom:
        // The room that held the bit loses it first, which keeps at most one start room and one
        // end room. From several rooms handed in, the first in sort order gets the role; an empty
        // list just ends the role.
        target->ClearFlag(bit, true);
        if (!refs.IsEmpty())
            target->AddWithFlags(*refs.GetPtrAt(0), bit);
        // The flags of the whole list, such as choice or open, come from the list handed in, even
        // when only one role was exchanged.
        target->SetFlags(refs.GetFlags());
        break;
    case kKindMainTeachers:
        // Keeping the elements with a role bit drops the former main teachers, who have none.
        // Assistants and observers stay in the list.
        target->KeepFlags(OBJREF_ROLES);
        target->AddArray(refs);
        target->SetFlags(refs.GetFlags());
        break;
    case kKindAssistants:
    case kKindObservers:
        target->ClearFlag(bit, true);
        target->AddArrayWithFlags(refs, bit);
        target->SetFlags(refs.GetFlags());
        break;
    default:
        *target = refs;
        break;
    }
    // The derived state is complete again before the notification below, so a view that reads
    // planned quantities on being told finds the new ones.
    PutBackDerivedState(listKind);
    // A role reports a change of the list it lives in: new assistants count as a change of the
    // teachers property, a new end room as a change of the rooms property.
    OnPropertyChanged(kPropActivityTeachers + listKind);
}

void CObjActivity::AddRefs(int kind, CDataObjs list)
{
    // The list is a copy of the caller's, so it can be extended with the references already there.
    // ApplyRefs then replaces the role or kind by the joined list.
    list.AddArray(AccessRefs(kind, nullptr, nullptr, nullptr));
    ApplyRefs(kind, list);
}

void CObjActivity::RemoveDeletedRefs(int kind)
{
    const CDataObjs* list = FindResourceList(kind);
    // Returning here keeps the journal and the views free of changes that change nothing. Role
    // kinds end here too, because FindResourceList takes only the resource kinds themselves.
    if (list == nullptr || !list->HasDeleted())
        return;
    RecordChange(kUndoResources);
    CDataObjs live(*list);
    live.RemoveDeleted();
    ApplyRefs(kind, live);
}

CSchedFilter& CObjActivity::GetOccurrenceFilter(int kind)
{
    // The result may belong to the set: a write through it then reaches the set's filter and not
    // this activity's. An activity without a set falls back to its own filter, even when the set's
    // was asked for.
    CObjSet* set = kind == kKindSet ? GetSet() : nullptr;
    return set != nullptr ? set->m_occurrence : m_occurrence;
}

CObjSet* CObjActivity::GetEffectiveSet()
{
    // Its own set comes first. Otherwise the set of the source activity counts, looked up one step
    // deep: the source's own source is not followed. An unset source gives null.
    if (CObjSet* set = GetSet())
        return set;
    const auto* source = dynamic_cast<const CObjActivity*>(m_sourceActivity.m_pObj);
    return source != nullptr ? source->GetSet() : nullptr;
}

bool CObjActivity::IsInSameSet(const CDataObj& other, CObjSet** set)
{
    if (set != nullptr)
        *set = nullptr;
    auto* activity = dynamic_cast<CObjActivity*>(other.m_pObj);
    // Two activities without any set are not in the same set, which is why a null set on this side
    // already decides. The sets compared are the effective ones, so a change without a set belongs
    // with its source activity's set.
    CObjSet* mine = GetEffectiveSet();
    if (activity == nullptr || mine == nullptr || activity->GetEffectiveSet() != mine)
        return false;
    if (set != nullptr)
        *set = mine;
    return true;
}

void CObjActivity::RecordDayChange(const CDataObj& day)
{
    // Reading a day files each lesson under a pause: the journal's own check takes its lock.
    if (CObjUndoRecordingPause::IsActive())
        return;
    if (CObjUndoJournal* undo = GetCurrentUndo())
        undo->RecordActivity(*this, kUndoDays, CDataObjs(day));
}

void CObjActivity::RecordDaysChange(const CDataObjs& days)
{
    for (int i = 0; i < days.GetCount(); ++i)
        RecordDayChange(*days.GetPtrAt(i));
}

namespace {

constexpr UINT kPhraseActivity = 3842;
constexpr UINT kPhraseOnline = 6321;
constexpr UINT kPhraseExtracurricularTypes = 6516;
constexpr UINT kPhraseNotForSchedulingTypes = 6566;

// What an unlimited quantity reads.
constexpr wchar_t kInfinity[] = L"\u221E";

// The undo mask a change of the property records for the activity; 0 for none.
int UndoMaskOf(int propId)
{
    switch (propId) {
    case kPropDays:
    case kPropPeriods:
    case kPropWeeks:
    case kPropWeekdays:
    case kPropFromDate:
    case kPropToDate:
        return kUndoOccurrence;
    case kPropTerms:
        return kUndoTerms;
    case kPropManualStudents:
        return kUndoResources;
    case kPropLength:
        return kUndoLength;
    case kPropQuantity:
        return kUndoQuantity;
    case kPropSpan:
        return kUndoSpan;
    default:
        return 0;
    }
}

bool MovesPlannedQuantities(int propId)
{
    // These properties decide the activity's share in planned quantities: the quantity gives the
    // amount, the terms give the entries, the deleted mark says whether it counts at all, and the
    // set can take over the counting.
    return propId == kPropQuantity || propId == kPropTerms || propId == kPropDeleted || propId == kPropActivitySet;
}

// The occurrence details and student figures that a description leaves out.
bool IsLeftOutOfDescription(int propId)
{
    static constexpr int kLeftOut[] = {85, 86, 87, 89, 127, 128, 142, 143, 144, 187, 196, 204, 226, 227, 289, 290};
    return std::ranges::find(kLeftOut, propId) != std::end(kLeftOut);
}

bool IsQuantityTextProperty(int propId)
{
    // Relies on the ids from the first to the last quantity text being consecutive, with nothing
    // else in between.
    return propId >= kPropLengthText && propId <= kPropActivityUnscheduled;
}

// A valid date that is set keeps its day at the time given; invalid when that time cannot be.
bool SharesTypeWithPhraseList(const CDataObjStrs& types, UINT phrase)
{
    // Tested for emptiness first, so that an activity without types belongs to no such list and
    // needs no phrase lookup.
    return !types.IsEmpty() && types.Intersects(*GetPhraseList(phrase));
}

CString TextOf(const CObjProperty& value)
{
    CString text;
    value.CopyValueTo(&text);
    return text;
}

}  // namespace

CString CObjActivity::GetLengthText()
{
    CString text;
    // In periods, the stored length is one less than the number shown: 1 reads "2", and with an
    // upper end of 3 it reads "2-4". A length of 0 is a single period and reads as empty text.
    // Minutes are stored as they are shown.
    if (m_length <= 0)
        return text;
    if (m_inMinutes)
        text = FormatDuration(m_length, false);
    else if (m_lengthMax > m_length)
        text.Format(L"%d-%d", m_length + 1, m_lengthMax + 1);
    else
        text.Format(L"%d", m_length + 1);
    return text;
}

CString CObjActivity::GetSpanText()
{
    CString text;
    // A span of 1 is the plain case and reads as empty text; SetSpanText takes empty text back as
    // 1.
    if (m_span > 1)
        text.Format(L"%d", m_span);
    return text;
}

CString CObjActivity::GetQuantityText()
{
    CString text;
    // A quantity of 0 stands for no limit, not for nothing. Unlike the length, the quantity in
    // periods is stored as shown, without an offset.
    if (m_quantity == 0)
        text = kInfinity;
    else if (m_inMinutes)
        text = FormatDuration(m_quantity, false);
    else
        text.Format(L"%d", m_quantity);
    return text;
}

void CObjActivity::SetLengthText(const CString& text, bool asTime)
{
    // Clearing a length that is already 0 is no change and must not leave an entry in the journal.
    if (text.IsEmpty() && m_length == 0)
        return;
    RecordChange(kUndoLength, kPropLengthText);
    bool inMinutes = m_inMinutes;
    int lengthMax = 0;
    // The argument minusOne is true because the length is stored one below the periods it is shown
    // as, matching the "+ 1" in GetLengthText.
    const int length = text.IsEmpty() ? 0 : ReadQuantityText(text, asTime, inMinutes, true, &lengthMax);
    const bool unitChanged = inMinutes != m_inMinutes;
    // The unit changes before the figures do, so that the old quantity is taken out of the planned
    // quantities in the unit in which it was put in.
    SetInMinutes(inMinutes);
    SetIntValue(kPropLength, length);
    SetIntValue(kPropLengthMax, lengthMax);
    if (!unitChanged && IsQuantityConsistent())
        return;
    // After a change of unit the old quantity would be misread, 5 periods becoming 5 minutes.
    // After a mere change of length it may be too small to hold one lesson. In both cases it goes
    // back to 0, no limit.
    RecordChange(kUndoQuantity, kPropQuantityText);
    SetIntValue(kPropQuantity, 0);
}

void CObjActivity::SetQuantityText(const CString& text, bool asTime)
{
    if (text.IsEmpty() && m_quantity == 0)
        return;
    RecordChange(kUndoQuantity, kPropQuantityText);
    bool inMinutes = m_inMinutes;
    const int quantity = text.IsEmpty() ? 0 : ReadQuantityText(text, asTime, inMinutes, false, nullptr);
    const bool unitChanged = inMinutes != m_inMinutes;
    SetInMinutes(inMinutes);
    SetIntValue(kPropQuantity, quantity);
    // The check reads the members as just set, so it must follow SetIntValue.
    if (!unitChanged && IsQuantityConsistent())
        return;
    // The length gives way to the quantity. A quantity of 90 minutes makes it 60, one of 45
    // minutes makes it 45. A quantity of 4 periods that was too small for the old length makes it
    // 3, which reads as 4 periods.
    RecordChange(kUndoLength, kPropLengthText);
    // An hour at most of a time; one period after a change to periods.
    const int length = m_inMinutes ? std::min(quantity, 60) : unitChanged ? 0 : std::max(m_quantity - 1, 0);
    SetIntValue(kPropLength, length);
}

void CObjActivity::SetSpanText(const CString& text)
{
    if (text.IsEmpty() && m_span == 1)
        return;
    RecordChange(kUndoSpan, kPropSpanText);
    // Anything below 1 is raised to 1, so that clearing the text restores the plain span.
    SetIntValue(kPropSpan, std::max(ReadLeadingInt(text), 1));
}

CObjQuantity CObjActivity::GetQuantity() const
{
    // Minutes and periods are separate parts of the quantity, and just one of them is filled: 90
    // minutes give (90), 4 periods give (0, 4). The two are not converted into each other here.
    return m_inMinutes ? CObjQuantity(m_quantity) : CObjQuantity(0, m_quantity);
}

void CObjActivity::GetObjQuantity(CObjQuantity& out, int, const CDataObj& term)
{
    const CDataObjs& terms = m_occurrence.m_terms;
    // An activity with terms counts in those terms and not under the entry of no term. One without
    // terms counts under that entry alone. UpdateTermQuantities books by the same rule, so the two
    // must stay in step.
    const bool takesPlace = term.IsSet() ? terms.Find(term) >= 0 : terms.IsEmpty();
    out = takesPlace ? GetQuantity() : CObjQuantity();
    out.m_extra = IsNotForScheduling() ? -1 : 0;
}

int CObjActivity::GetQuantityUnit()
{
    const int unit = CObj::GetQuantityUnit();
    // The base's answer stands unless it is 0. The minutes flag by itself does not change the
    // unit: with length and quantity both 0, nothing is there to be measured.
    return unit == 0 && m_inMinutes && (m_length != 0 || m_quantity != 0) ? 1 : unit;
}

void CObjActivity::GetTypes(CDataObjStrs& out)
{
    // Types of its own replace those of the subjects; the two are not mixed. Hand in an empty
    // list, because the first branch overwrites it while the second adds to it.
    if (!m_types.IsEmpty())
        out = m_types;
    else
        AddSubjectTexts(out, &CObjInstitution::GetSubjectTypes);
}

void CObjActivity::GetLevels(CDataObjStrs& out)
{
    if (!m_levels.IsEmpty())
        out = m_levels;
    else
        AddSubjectTexts(out, &CObjInstitution::GetSubjectLevels);
}

void CObjActivity::SetTypesText(const CString& text)
{
    // Whether the activity is for scheduling may change with its types.
    UpdatePlannedQuantities(-1, false);
    SetTextList(m_types, kPropActivityTypes, text);
    // IsNotForScheduling is evaluated in both calls, first with the old types and then with the
    // new ones. An activity that stops being for scheduling is thus taken out and not put back.
    UpdatePlannedQuantities(-1, true);
}

void CObjActivity::SetLevelsText(const CString& text)
{
    // Levels play no part in whether or how much an activity counts, so no bracket around the
    // change is needed, unlike for the types.
    SetTextList(m_levels, kPropLevels, text);
}

bool CObjActivity::IsExtracurricularType(const CDataObjStrs& types)
{
    return SharesTypeWithPhraseList(types, kPhraseExtracurricularTypes);
}

bool CObjActivity::IsNotForSchedulingType(const CDataObjStrs& types)
{
    return SharesTypeWithPhraseList(types, kPhraseNotForSchedulingTypes);
}

CString CObjActivity::GetCurricularTypeNames(const CObjs& activities)
{
    // The names come from the possible values of the types column, less the extracurricular ones.
    // Types that are not for scheduling are not filtered here. Without that column the text is
    // empty.
    const CObjPropertyInfo* types = activities.m_infos.Find(kPropActivityTypes);
    if (types == nullptr)
        return CString();
    const CDataObjStrs values(types->m_strPossibleValues, 0, 0, true, false);
    const CDataObjStrs& extracurricular = *GetPhraseList(kPhraseExtracurricularTypes);
    CString names;
    for (int i = 0; i < values.GetCount(); ++i) {
        const CDataObjStr& value = *values.GetPtrAt(i);
        if (extracurricular.Find(value) >= 0)
            continue;
        if (!names.IsEmpty())
            names += L", ";
        names += value.m_strText;
    }
    return names;
}

bool CObjActivity::IsExtracurricular()
{
    return IsOfType(&IsExtracurricularType);
}

bool CObjActivity::IsNotForScheduling()
{
    return IsOfType(&IsNotForSchedulingType);
}

// The caller must know the member's type from the property id, since the address is untyped. A
// write through it skips the journal, the planned quantities and the back links, so changes that
// matter to them go through SetPropertyValue or the setters. The six list properties follow the
// order of the resource kinds 0 to 5.
void* CObjActivity::GetMemberPtr(int propId)
{
    switch (propId) {
    case kPropActivityOnline: return &m_online;
    case kPropSourceActivity: return &m_sourceActivity;
    case kPropActivityTeachers: return &m_teachers;
    case kPropActivityTeachers + 1: return &m_groups;
    case kPropActivityTeachers + 2: return &m_rooms;
    case kPropActivityTeachers + 3: return &m_equipment;
    case kPropActivityTeachers + 4: return &m_students;
    case kPropActivityTeachers + 5: return &m_subjects;
    case kPropDays: return &m_occurrence.m_days;
    case kPropPeriods: return &m_occurrence.m_periods;
    case kPropWeeks: return &m_occurrence.m_weeks;
    case kPropTerms: return &m_occurrence.m_terms;
    case kPropMaxStudentsPerGroup: return &m_maxStudentsPerGroup;
    case kPropManualStudents: return &m_manualStudents;
    case kPropMaxStudents: return &m_maxStudents;
    case kPropMaxStudentsMale: return &m_maxStudentsMale;
    case kPropMaxStudentsFemale: return &m_maxStudentsFemale;
    case kPropLength: return &m_length;
    case kPropLengthMax: return &m_lengthMax;
    case kPropQuantity: return &m_quantity;
    case kPropSpan: return &m_span;
    case kPropOccurrences: return &m_occurrence.m_occurrences;
    case kPropDayInterval: return &m_occurrence.m_dayInterval;
    case kPropWeekInterval: return &m_occurrence.m_weekInterval;
    case kPropUnits: return &m_units;
    case kPropWeekdays: return &m_occurrence.m_weekdays;
    case kPropStartTime: return &m_occurrence.m_start;
    case kPropEndTime: return &m_occurrence.m_end;
    case kPropFromDate: return &m_occurrence.m_fromDate;
    case kPropToDate: return &m_occurrence.m_toDate;
    case kPropSection: return &m_strSection;
    case kPropTimes: return &m_occurrence.m_strTimes;
    case kPropActivityLink: return &m_strLink;
    case kPropActivityEmployer: return &m_strEmployer;
    default: return CObj::GetMemberPtr(propId);
    }
}

CObjProperty& CObjActivity::GetPropertyValue(CObjProperty& out, int propId)
{
    // A text property reads its text as it stands, straight into its own store: rows ask for these
    // values of every activity.
    const auto text = [&out, propId](const CString& value) -> CObjProperty& {
        out = CObjProperty(propId, nullptr);
        return out.FromText(value, 0);
    };
    switch (propId) {
    case kPropStartRoom:
    case kPropEndRoom:
        // The property ids of the start and end room lie 6 below their kinds, and those of the
        // teacher roles lie 40 above theirs. SetThroughSetter uses the same two offsets, and both
        // places depend on the ids keeping that distance.
        out = CObjProperty(propId, CObjPropertyValue(AccessRefs(propId + 6, nullptr, nullptr, nullptr).GetAt(0)));
        return out;
    case kPropMainTeachers:
    case kPropMainTeachers + 1:
    case kPropObservers: {
        CDataObjs teachers;
        out = CObjProperty(propId, CObjPropertyValue(GetRefsOrRole(propId - 40, teachers)));
        return out;
    }
    case kPropName:
        // A short key stands for the name; otherwise a description is built at each request.
        // DescribeByColumns must not ask for this property in turn, since that would lead back
        // here without end.
        return text(!m_strShortKey.IsEmpty() ? m_strShortKey : Describe(false, -1, kPropName));
    case kPropLengthText:
        return text(GetLengthText());
    case kPropSpanText:
        return text(GetSpanText());
    case kPropQuantityText:
        return text(GetQuantityText());
    case kPropActivityScheduled:
    case kPropActivityUnscheduled:
        // The panes compute these from the schedules.
        return text(CString());
    case kPropActivityStudentsTotal: {
        // The total includes students known by number only, while the two gender figures count
        // named persons. Twelve male and eight female students with 5 more entered by number read
        // "25 (12/8)", so the parts need not add up to the total.
        const int total = CollectPersons(kKindStudent, nullptr);
        const int male = CountPersons(kKindStudent, 1, nullptr);
        const int female = CountPersons(kKindStudent, 2, nullptr);
        CString count;
        if (male != 0 || female != 0)
            count.Format(L"%d (%d/%d)", total, male, female);
        else
            count.Format(L"%d", total);
        return text(count);
    }
    case kPropActivityTypes:
    case kPropLevels: {
        CDataObjStrs texts;
        if (propId == kPropActivityTypes)
            GetTypes(texts);
        else
            GetLevels(texts);
        return text(texts.Format(g_DefaultTextFormat));
    }
    default:
        return CObj::GetPropertyValue(out, propId);
    }
}

void CObjActivity::SetPropertyValue(CObjProperty value)
{
    // Properties with a setter of their own are finished here, since the setter records, brackets
    // and notifies by itself.
    if (SetThroughSetter(value))
        return;
    // The id is read now because value is moved from further down.
    const int propId = value.GetPropertyId();
    if (const int mask = UndoMaskOf(propId); mask != 0)
        RecordChange(mask);
    if (!MovesPlannedQuantities(propId)) {
        CObj::SetPropertyValue(std::move(value));
        return;
    }
    // A set that counts once counts its members' largest quantity: it takes its share out with its old
    // members and puts it back with the new ones.
    CObjSet* oldSet = GetSet();
    // Stays null for the other properties, and also when the activity leaves its set without
    // joining another.
    CObjSet* newSet = propId == kPropActivitySet ? dynamic_cast<CObjSet*>(value.GetRefs().GetAt(0).m_pObj) : nullptr;
    // All shares are taken out before the base changes anything. Suppose a set that counts once
    // has members of 4 and 6 and so counts 6. When the 6 leaves, the set must be taken out while
    // it still counts 6 and be put back at 4; taken out afterwards, it would leave 2 behind.
    UpdatePlannedQuantities(-1, false);
    if (newSet != nullptr)
        newSet->UpdateTermQuantities(0, -1, false);
    CObj::SetPropertyValue(std::move(value));
    UpdatePlannedQuantities(-1, true);
    // UpdatePlannedQuantities above works on the set the activity has now, so the old set has to
    // be put back separately.
    if (propId == kPropActivitySet && oldSet != nullptr)
        oldSet->UpdateTermQuantities(0, -1, true);
}

void CObjActivity::OnPropertyChanged(int propId)
{
    switch (propId) {
    case kPropFromDate:
    case kPropToDate:
        // Done before the base and the views hear of the change, so that they see the adjusted
        // date.
        NormalizeOccurrenceMember(m_occurrence, propId);
        break;
    case kPropShortName:
    case kPropSection:
        UpdateShortKey();
        break;
    default:
        break;
    }
    // The base sorts the lists, the weekdays included.
    CObj::OnPropertyChanged(propId);
    // Outside a collection there are no links to keep and no views to tell.
    if (m_pObjs == nullptr)
        return;
    // The deleted mark already has its new value here. UpdateLinks is called directly because
    // KeepsLinks is false for a deleted activity, and going through TakeOutDerivedState would
    // leave its links in place. Taking back the deletion adds them again.
    if (propId == kPropDeleted)
        UpdateLinks(-1, !IsDeleted());
    CObjActivity* activity = this;
    NotifyViews(kOpActivityChanged, {&activity, &propId});
}

bool CObjActivity::HasContent()
{
    return !m_subjects.IsEmpty() || !m_groups.IsEmpty() || !m_teachers.IsEmpty() || !m_students.IsEmpty()
        || !m_rooms.IsEmpty() || !m_equipment.IsEmpty();
}

CString CObjActivity::GetEmail()
{
    const CObjInstitution* school = GetSchool();
    return school != nullptr ? school->GetEmail() : CString();
}

CString CObjActivity::GetPhone()
{
    const CObjInstitution* school = GetSchool();
    return school != nullptr ? school->GetPhone() : CString();
}

CString CObjActivity::GetTelegramChannel()
{
    const CObjInstitution* school = GetSchool();
    return school != nullptr ? school->GetTelegramChannel() : CString();
}

bool CObjActivity::IsRefsOpen(int kind) const
{
    return IsOpenList(GetRefs(NormalizeKind(kind)));
}

bool CObjActivity::IsOpenList(const CDataObjs& list)
{
    // Open when it names nothing or leaves the choice to the schedule.
    return list.IsEmpty() || (list.GetFlags() & (kListChoice | kListOpen)) != 0;
}

bool CObjActivity::IsChoiceList(int kind) const
{
    return IsChoice(GetRefs(NormalizeKind(kind)));
}

void CObjActivity::UpdateShortKey()
{
    const CString key = JoinWithDash(m_strShortName, m_strSection);
    // Compared first, so that the name index is left alone when the joined key stays the same.
    if (key != m_strShortKey)
        ReindexName([this, &key] { m_strShortKey = key; });
}

int CObjActivity::CompareSpecial(CObj* other)
{
    auto* activity = dynamic_cast<CObjActivity*>(other);
    if (activity == nullptr || activity == this)
        return 0;
    // Sorting cells compares activities often, and reading types collects the subjects' texts: each
    // side's are read once for both tests, and not at all where both sides would read the same ones.
    if (m_types.IsEmpty() && activity->m_types.IsEmpty() && m_subjects == activity->m_subjects)
        return 0;
    CDataObjStrs mine;
    GetTypes(mine);
    CDataObjStrs theirs;
    activity->GetTypes(theirs);
    // The first test weighs more than the second, and having the trait sorts later. Ordinary
    // activities come first, then extracurricular ones, then those not for scheduling.
    for (bool (*test)(const CDataObjStrs&) : {&IsNotForSchedulingType, &IsExtracurricularType}) {
        const bool own = test(mine);
        if (own != test(theirs))
            return own ? 1 : -1;
    }
    return 0;
}

int CObjActivity::CompareTo(CObj* other)
{
    auto* activity = dynamic_cast<CObjActivity*>(other);
    if (activity == nullptr)
        return CObj::CompareTo(other);
    if (const int special = CompareSpecial(other); special != 0)
        return special;
    // A change is ordered by its source activity, so that it lands where the source would. The
    // traits compared above still come first, and a change without a source is compared like any
    // other activity.
    CObj* source = m_isChange ? m_sourceActivity.m_pObj : nullptr;
    if (source == nullptr)
        return CObj::CompareTo(other);
    CObj* otherSource = activity->m_isChange ? activity->m_sourceActivity.m_pObj : nullptr;
    // If the other side is a change with a source, source meets source; otherwise the source is
    // compared with the other object itself.
    return source->CompareTo(otherSource != nullptr ? otherSource : other);
}

int CObjActivity::CompareOrder(CObj* other, int propId, bool ascending, int textPropId, bool orderLast)
{
    // The comparison with a set is left to the set. The two sides are swapped for that call, so
    // the sign of its result is turned round.
    if (other->m_kind == kKindSet)
        return -other->CompareOrder(this, propId, ascending, textPropId, orderLast);
    return CObj::CompareOrder(other, propId, ascending, textPropId, orderLast);
}

CString CObjActivity::Describe(bool withQuantity, int leaveOutKind, int nameProp)
{
    CObjInstitution* school = GetCurrentSchool();
    const CObjs* activities = school != nullptr ? school->GetObjs(kKindActivity) : nullptr;
    // When the current institution's activity tree has columns, the description follows them and
    // their order. The fixed order below serves the other cases: groups, students, subjects,
    // teachers, rooms, equipment.
    if (activities != nullptr && activities->m_tree.GetColumnCount() > 0)
        return DescribeByColumns(activities->m_tree, withQuantity, leaveOutKind, nameProp);

    const auto part = [this, leaveOutKind, nameProp](int kind) {
        return kind == leaveOutKind ? CString() : FormatRefs(kind, nameProp);
    };
    CString text = JoinTexts({part(1), part(4), part(5), part(0), part(2), part(3)});
    // An unlimited quantity is not mentioned, and neither is a quantity behind an empty
    // description: the fallback phrase stands alone.
    if (withQuantity && !text.IsEmpty() && m_quantity >= 1)
        text += L", " + GetQuantityText();
    return !text.IsEmpty() ? text : GetDataPhrase(kPhraseActivity);
}

CString CObjActivity::JoinWithDash(const CString& first, const CString& second)
{
    // A section without a short name gives an empty result: ("", "2") yields "", while ("A", "")
    // yields "A".
    return !first.IsEmpty() && !second.IsEmpty() ? first + L"-" + second : first;
}

CObjInstitution* CObjActivity::GetSchool() const
{
    return m_pObjs != nullptr ? m_pObjs->m_pSchool : nullptr;
}

void CObjActivity::RecordChange(int changeMask, int propId)
{
    RecordChange(changeMask);
    if (m_pObjs == nullptr)
        return;
    if (CObjUndoJournal* undo = GetCurrentUndo())
        undo->RecordObject(*this, propId);
}

void CObjActivity::UpdateLinks(int kind, bool add)
{
    const bool subjectsAndGroups = LinksSubjectsAndGroups(kind);
    // Removal runs the steps of adding in reverse order, so that each step finds the state its
    // counterpart left.
    if (add && subjectsAndGroups) {
        AddGroupsToSubjects();
        AddSubjectsToGroups();
    }
    UpdateBackLinks(kind, add);
    if (!add && subjectsAndGroups) {
        RemoveGroupsFromSubjects();
        RemoveSubjectsFromGroups();
    }
}

int CObjActivity::QuantityScope(int kind) const
{
    // Without types of its own the activity takes them from its subjects, so a new subject can
    // decide whether it is for scheduling at all. That moves its share for the objects of all
    // kinds, hence -1 in place of the subject kind.
    return kind == kKindSubject && m_types.IsEmpty() ? -1 : kind;
}

template <class Change>
void CObjActivity::ReindexName(Change change)
{
    CObjInstitution* school = GetSchool();
    // The index must be left under the old name and entered under the new one, which is why the
    // change comes as a callable to run in between. Without an institution just the change
    // happens.
    if (school != nullptr)
        school->RemoveFromNameIndex(*this);
    change();
    // A deleted activity stays out of the index, even though its names may still change.
    if (school != nullptr && !IsDeleted())
        school->AddToNameIndex(*this);
}

void CObjActivity::SetInMinutes(bool inMinutes)
{
    if (inMinutes == m_inMinutes)
        return;
    // The flag decides whether m_quantity is booked as minutes or as periods. Without the bracket,
    // 4 periods booked earlier would later be withdrawn as 4 minutes, and both figures would stay
    // wrong.
    UpdatePlannedQuantities(-1, false);
    m_inMinutes = inMinutes;
    UpdatePlannedQuantities(-1, true);
}

int CObjActivity::ReadQuantityText(const CString& text, bool asTime, bool& inMinutes, bool minusOne, int* upperEnd) const
{
    // Parsing works on a copy, so the caller's text stays as it was typed.
    CString normalized = text;
    return ParseLengthText(normalized, ArePeriodsAllowed(GetSchool()), asTime, &inMinutes, minusOne, upperEnd);
}

bool CObjActivity::IsQuantityConsistent() const
{
    // In periods, a stored length of 3 means 4 periods, so a quantity of 3 is too small and 4 is
    // just enough: equality fails there. In minutes there is no offset, and a quantity of 60 fits
    // a length of 60. A quantity of 0, without limit, fits any length.
    return m_quantity <= 0 || (m_quantity >= m_length && (m_inMinutes || m_quantity != m_length));
}

void CObjActivity::SetIntValue(int propId, int value)
{
    SetPropertyValue(CObjProperty(propId, CObjPropertyValue(value)));
}

// Returns true when a setter took the value. The setters write plain properties such as
// kPropLength, kPropQuantity and kPropSpan back through SetPropertyValue. Those must not be listed
// here, or the calls would go round in a circle.
bool CObjActivity::SetThroughSetter(const CObjProperty& value)
{
    const int propId = value.GetPropertyId();
    const auto applyRefs = [this, &value](int kind) {
        value.WithRefs([this, kind](const CDataObjs& refs) { ApplyRefs(kind, refs); });
    };
    if (propId >= kPropActivityTeachers && propId <= kPropActivitySubjects)
        applyRefs(propId - kPropActivityTeachers);
    else if (propId == kPropStartRoom || propId == kPropEndRoom)
        applyRefs(propId + 6);
    else if (propId >= kPropMainTeachers && propId <= kPropObservers)
        applyRefs(propId - 40);
    else if (propId == kPropActivityTypes)
        SetTypesText(value.Format(g_DefaultTextFormat));
    else if (propId == kPropLevels)
        SetLevelsText(value.Format(g_DefaultTextFormat));
    else if (propId == kPropLengthText)
        SetLengthText(TextOf(value), false);
    else if (propId == kPropSpanText)
        SetSpanText(TextOf(value));
    else if (propId == kPropQuantityText)
        SetQuantityText(TextOf(value), false);
    else
        return false;
    return true;
}

void CObjActivity::SetTextList(CDataObjStrs& list, int propId, const CString& text)
{
    CDataObjStrs parsed;
    parsed.FromText(text, 0, 0, false, false);
    // The parsed lists are compared, not the texts, so a text that differs in form but means the
    // same list leaves no trace in the journal.
    if (parsed == list)
        return;
    if (m_pObjs != nullptr) {
        if (CObjUndoJournal* undo = GetCurrentUndo())
            undo->RecordObject(*this, propId);
    }
    list = parsed;
    OnPropertyChanged(propId);
}

void CObjActivity::AddSubjectTexts(CDataObjStrs& out, CDataObjStrs (CObjInstitution::*texts)(CObj&))
{
    CObjInstitution* school = GetSchool();
    if (school == nullptr)
        return;
    // Joins the texts of all subjects into out, which may already hold some. Each element of
    // m_subjects must have an object behind it, since the pointer is followed unchecked.
    for (int i = 0; i < m_subjects.GetCount(); ++i)
        out.AddArray((school->*texts)(*m_subjects.GetPtrAt(i)->m_pObj));
}

bool CObjActivity::IsOfType(bool (*test)(const CDataObjStrs&))
{
    // A subject without types of its own has its parents': the union meets a list when any of them does.
    CDataObjStrs types;
    GetTypes(types);
    return test(types);
}

CString CObjActivity::FormatRefs(int kind, int nameProp) const
{
    return AccessRefs(kind, nullptr, nullptr, nullptr).FormatWith(nameProp, 2, nullptr, kPropName, true, 0);
}

CString CObjActivity::DescribeByColumns(const CDataTree& tree, bool withQuantity, int leaveOutKind, int nameProp)
{
    CDataObjStrs parts;
    for (int c = 0; c < tree.GetColumnCount(); ++c) {
        const int propId = tree.GetColumn(c)->property;
        // Columns that do not stand for one of the six lists get -1, which also keeps them apart
        // from a leaveOutKind of -1, meaning that nothing is left out.
        const int kind = propId >= kPropActivityTeachers && propId <= kPropActivitySubjects
            ? propId - kPropActivityTeachers
            : -1;
        if (IsLeftOutOfDescription(propId) || (kind != -1 && kind == leaveOutKind)
            || (!withQuantity && IsQuantityTextProperty(propId)))
            continue;
        if (kind != -1) {
            if (!GetRefs(kind).IsEmpty())
                parts.Add(CDataObjStr(FormatRefs(kind, nameProp)));
        } else if (propId == kPropActivityOnline) {
            // The online mark appears as a phrase when it is set and adds nothing otherwise.
            if (m_online)
                parts.Add(CDataObjStr(GetDataPhrase(kPhraseOnline)));
        } else if (propId == kPropName) {
            // The name is this description unless the short key stands for it.
            parts.Add(CDataObjStr(m_strShortKey));
        } else {
            CObjProperty value;
            parts.Add(CDataObjStr(GetPropertyValue(value, propId).FormatWith(m_pObjs, nameProp, nullptr, 1, 0)));
        }
    }
    return !parts.IsEmpty() ? parts.Format(g_DefaultTextFormat) : GetDataPhrase(kPhraseActivity);
}

void CObjActivity::UpdateTermQuantities(int map, int kind, bool add)
{
    // Changes, deleted activities, unlimited quantities and activities not for scheduling have no
    // share. These conditions are asked at take-out and at put-back, so a change that affects one
    // of them has to lie inside the bracket. Otherwise a share would be added without having been
    // removed, or the reverse.
    if (m_pObjs == nullptr || m_isChange || IsDeleted() || m_quantity == 0 || IsNotForScheduling())
        return;
    const int minutes = m_inMinutes ? m_quantity : 0;
    const int periods = m_inMinutes ? 0 : m_quantity;
    const CDataObjs counted = CollectCountedRefs(kind);
    const CDataObjs& terms = m_occurrence.m_terms;
    // Without terms, once for the entry of no term.
    for (int t = 0; t < std::max(terms.GetCount(), 1); ++t) {
        // On an empty list this gives the empty reference, which serves as the entry of no term.
        // The full quantity goes to each term without being divided: 4 periods in two terms book 4
        // under each of them for every counted object.
        const CDataObj term = terms.GetAt(t);
        for (int i = 0; i < counted.GetCount(); ++i) {
            CObj& obj = *counted.GetPtrAt(i)->m_pObj;
            if (add)
                obj.AddObjQuantity(map, term, minutes, periods);
            else
                obj.SubtractObjQuantity(map, term, minutes, periods);
        }
    }
}

void CObjActivity::UpdateBackLinks(int kind, bool add)
{
    if (m_pObjs == nullptr || m_isChange)
        return;
    ForEachResourceKind(kind, [this, add](int k) {
        // Removal finds the right links by the flags the list has now. The flags of a list may
        // therefore change only between take-out and put-back, as ApplyRefs does it; otherwise the
        // link would be searched for in the wrong one of the two lists.
        const CDataObjs& list = GetRefs(k);
        const WORD mode = list.GetFlags();
        CDataObjs CObj::*links = nullptr;
        // A choice or open list does not tie its objects for certain, so the activity goes into
        // their tagged links. This is tested before kListFixed and wins if both are set. A list
        // with none of these flags leaves no link at all.
        if ((mode & (kListChoice | kListOpen)) != 0)
            links = &CObj::m_activitiesTagged;
        else if ((mode & kListFixed) != 0)
            links = &CObj::m_activities;
        else
            return;
        for (int i = 0; i < list.GetCount(); ++i) {
            CDataObjs& activities = list.GetPtrAt(i)->m_pObj->*links;
            if (add)
                activities.Add(m_selfRef);
            else
                activities.Remove(m_selfRef);
        }
    });
}

void CObjActivity::RemoveGroupsFromSubjects()
{
    UpdateSubjectGroupLinks(m_subjects, m_groups, false);
}

void CObjActivity::RemoveSubjectsFromGroups()
{
    UpdateSubjectGroupLinks(m_groups, m_subjects, false);
}

void CObjActivity::AddGroupsToSubjects()
{
    UpdateSubjectGroupLinks(m_subjects, m_groups, true);
}

void CObjActivity::AddSubjectsToGroups()
{
    UpdateSubjectGroupLinks(m_groups, m_subjects, true);
}

CDataObjs CObjActivity::CollectCountedRefs(int kind) const
{
    CDataObjs counted;
    ForEachResourceKind(kind, [this, &counted](int k) {
        const CDataObjs& list = GetRefs(k);
        // Only objects that are fixed carry a planned share; alternatives of a choice do not. The
        // ancestors are counted as well, so a lesson of a subgroup also shows in the figures of
        // the group above it.
        if ((list.GetFlags() & kListFixed) == 0)
            return;
        counted.AddArray(list);
        counted.AddArray(list.CollectAncestors());
    });
    return counted;
}

CDataObjs* CObjActivity::FindResourceList(int kind)
{
    // The range check keeps the activity's own entry, the parents and the shared empty list of
    // GetRefs out of reach, so that nobody can write to them through the result.
    if (kind < 0 || kind > kKindLastResource)
        return nullptr;
    // The lists are this object's own members.
    return const_cast<CDataObjs*>(&GetRefs(kind));
}

bool CObjActivity::SelectRefs(int kind, CDataObjs& out) const
{
    switch (kind) {
    case kKindActivity:
        out = CDataObjs(m_selfRef);
        return true;
    case kKindSet:
        // Only the first parent counts as the set, as in GetSet.
        out = CDataObjs(m_parents.GetAt(0));
        return true;
    case kKindStartRoom:
    case kKindEndRoom: {
        const CDataObj* room = m_rooms.FindFlagsPtr(RoleBit(kind));
        // No room with the bit gives an empty list but still true, because the kind itself is
        // valid. False is kept for kinds that this function does not know, -1 included.
        out = room != nullptr ? CDataObjs(*room) : CDataObjs();
        return true;
    }
    case kKindMainTeachers:
        out = m_teachers.SelectWithoutFlags(OBJREF_ROLES);
        return true;
    case kKindAssistants:
    case kKindObservers:
        out = m_teachers.SelectFlags(RoleBit(kind));
        return true;
    default:
        if (kind < 0 || kind > kKindLastResource)
            return false;
        out = GetRefs(kind);
        return true;
    }
}

CObjSet* CObjActivity::GetSet() const
{
    // Null both without a parent and when the first parent is not a set.
    return dynamic_cast<CObjSet*>(m_parents.GetAt(0).m_pObj);
}

void CObjActivity::RecordChange(int changeMask)
{
    if (m_pObjs == nullptr)
        return;
    if (CObjUndoJournal* undo = GetCurrentUndo())
        undo->RecordActivity(*this, changeMask, CDataObjs());
}

bool CObjActivity::KeepsLinks()
{
    // Back links exist for live activities of a collection that are not changes. Take-out and
    // put-back both ask this, each with the state that holds at that moment.
    return m_pObjs != nullptr && !m_isChange && !IsDeleted();
}

void CObjActivity::TakeOutDerivedState(int kind)
{
    // Must be paired with PutBackDerivedState for the same kind, with the member change in
    // between. Left unpaired, the figures of the named objects stay short by this activity's
    // share.
    UpdatePlannedQuantities(QuantityScope(kind), false);
    if (KeepsLinks())
        UpdateLinks(kind, false);
}

void CObjActivity::PutBackDerivedState(int kind)
{
    // Puts back in the reverse order of the take-out: links first, then quantities.
    if (KeepsLinks())
        UpdateLinks(kind, true);
    UpdatePlannedQuantities(QuantityScope(kind), true);
}

void CObjActivity::UpdatePlannedQuantities(int kind, bool add)
{
    // Two maps are kept. Map 1 books each activity by itself. In map 0 a set that counts its
    // quantity once books in place of its members, so two parallel activities of 4 periods in such
    // a set count 4 there, while map 1 shows 8.
    UpdateTermQuantities(1, kind, add);
    CObjSet* set = GetSet();
    if (set != nullptr && set->CountsQuantityOnce())
        set->UpdateTermQuantities(0, kind, add);
    else
        UpdateTermQuantities(0, kind, add);
}

void CObjActivity::UpdateSubjectGroupLinks(const CDataObjs& holders, const CDataObjs& linked, bool add)
{
    if (m_pObjs == nullptr || m_pObjs->m_pSchool == nullptr || m_isChange)
        return;
    // One count per activity: a pair that two activities link stays while either does.
    CDataObjs counted(linked);
    counted.SetAllQuantities(1);
    for (int i = 0; i < holders.GetCount(); ++i) {
        // The lists belong to the institution and are changed in place; a holder without such a
        // list is skipped.
        CDataObjs* links = m_pObjs->m_pSchool->GetSubjectGroupLinks(*holders.GetPtrAt(i)->m_pObj);
        if (links == nullptr)
            continue;
        if (add)
            links->AddArray(counted);
        else
            links->RemoveArray(counted);
    }
}

namespace {

// The institution of the activity's collection, else of the calling thread's document.
CObjInstitution* SchoolOf(const CObj& obj)
{
    return obj.m_pObjs != nullptr && obj.m_pObjs->m_pSchool != nullptr ? obj.m_pObjs->m_pSchool : GetCurrentSchool();
}

const CDataObjs& ObjList(CObjInstitution* school, const CDataObj& ref, int kind)
{
    static const CDataObjs none;
    // An unset reference or a missing institution gives an empty list that lives as long as the
    // program, so callers can loop or search without checks of their own.
    return school != nullptr && ref.IsSet() ? school->GetObjList(*ref.m_pObj, kind) : none;
}

const CDataObjs& AllowedObjs(CObjInstitution* school, const CDataObj& ref, int kind)
{
    static const CDataObjs none;
    return school != nullptr && ref.IsSet() ? school->GetAllowedObjs(*ref.m_pObj, kind) : none;
}

// A restriction that admits something and the activity's objects meet neither directly nor through
// their ancestors.
bool Excludes(const CDataObjs& allowed, const CDataObjs& objs)
{
    // An empty side excludes nothing: without live allowed objects there is no restriction, and
    // without live objects of the activity there is nothing to hold against it. If the subject
    // Science is allowed, an activity in its child Physics passes.
    return objs.HasLiveObj() && allowed.HasLiveObj() && !allowed.CoversObjs(objs, true, true);
}

// Exactly one of the two bits.
bool OneOf(int flags, int first, int second)
{
    // Opposite filter bits cancel out. With both or neither set, each outcome would be admitted,
    // so the caller can skip the test.
    return ((flags & first) != 0) != ((flags & second) != 0);
}

// The intersection of the lists that give any, started by the first: the candidates that every
// non-empty source allows.
class CCommonObjs {
public:
    void Meet(const CDataObjs& list)
    {
        // An empty list means that the source says nothing, not that it allows nothing. Meeting
        // {A, B}, {} and {B, C} gives {B}.
        if (list.IsEmpty())
            return;
        if (m_started)
            m_objs.IntersectWith(list);
        else
            m_objs = list;
        m_started = true;
    }
    // Tells a result that is empty because the sources disagree from one that is empty because no
    // source said anything.
    bool IsStarted() const { return m_started; }
    CDataObjs& Objs() { return m_objs; }

private:
    CDataObjs m_objs;
    bool m_started = false;
};

}  // namespace

bool CObjActivity::IsOutsideDepartment(const CString& department)
{
    // Departments of its own decide alone. Without them, one list whose objects are all outside is
    // enough: an activity with a teacher inside the department and its only room outside it counts
    // as outside.
    if (!m_departments.IsEmpty())
        return CObj::IsOutsideDepartment(department);
    for (int kind = 0; kind <= kKindLastResource; ++kind) {
        if (GetRefs(kind).AllOutsideDepartment(department))
            return true;
    }
    return false;
}

bool CObjActivity::CheckOutsideDepartment(const CString& department)
{
    if (!m_departments.IsEmpty())
        return CObj::CheckOutsideDepartment(department);
    for (int kind = 0; kind <= kKindLastResource; ++kind) {
        if (GetRefs(kind).AllCheckOutsideDepartment(department))
            return true;
    }
    return false;
}

bool CObjActivity::IsIn(const CDataObjs& list)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        const CDataObj& ref = *list.GetPtrAt(i);
        const int kind = ref.GetKind();
        // Lists that are open or a choice do not count, since naming an alternative does not mean
        // that the activity uses it.
        if (kind >= 0 && kind <= kKindLastResource && !IsOpenList(GetRefs(kind)) && GetRefs(kind).Find(ref) >= 0)
            return true;
        if (kind == kKindActivity && ref.IsSame(m_selfRef))
            return true;
    }
    return false;
}

bool CObjActivity::IsRelatedTo(const CDataObjs& list)
{
    return CollectRelated(list, true, nullptr);
}

// Without force only fixed lists count; with force all of them do. When out is null the search can
// end at the first hit, otherwise it goes on and collects each related object.
bool CObjActivity::CollectRelated(const CDataObjs& list, bool force, CDataObjs* out)
{
    CObjInstitution* school = SchoolOf(*this);
    bool related = false;
    const auto found = [&related, out](const CDataObj& ref) {
        related = true;
        if (out != nullptr)
            out->Add(ref);
        // The result says whether to stop: without a list to fill, one hit already settles the
        // answer.
        return out == nullptr;
    };
    for (int i = 0; i < list.GetCount(); ++i) {
        const CDataObj& ref = *list.GetPtrAt(i);
        const int kind = ref.GetKind();
        // A student or teacher can be related through a group as well as by name. In that case the
        // group, not the person, goes into out.
        if ((kind == kKindStudent || kind == kKindTeacher) && school != nullptr && (force || (m_groups.GetFlags() & kListFixed) != 0)) {
            const CDataObjs& groups = ObjList(school, ref, kKindGroup);
            for (int g = 0; g < groups.GetCount(); ++g) {
                const CDataObj& group = *groups.GetPtrAt(g);
                if (school->GetGroupCountMode(*group.m_pObj, kKindStudent) == 1 && m_groups.Find(group) >= 0) {
                    // Remembered; the person's own kind is still asked below.
                    if (found(group))
                        break;
                }
            }
        }
        const CDataObjs& own = GetRefs(kind);
        if (!force && (own.GetFlags() & kListFixed) == 0)
            continue;
        if (own.Find(ref) >= 0 && found(ref))
            return true;
        // For subjects, groups and rooms, an object above one of the activity's own is related
        // too: asking for a building finds the activity held in one of its rooms.
        const bool nested = kind == kKindSubject || kind == kKindGroup || kind == kKindRoom;
        if (nested && ref.m_pObj->IsAncestorOfAny(own) && found(ref))
            return true;
    }
    return related;
}

int CObjActivity::CanUse(const CDataObj& ref) const
{
    const CDataObjs& list = GetRefs(ref.GetKind());
    // A non-zero result means usable. An activity that names nothing of the kind accepts any
    // object of it.
    if (list.IsEmpty())
        return 2;
    if (IsChoice(list) && list.Find(ref) >= 0)
        return list.GetFlags();
    // An object that is not among the alternatives can still be used if the list is open. A fixed
    // list answers 0 even for the objects it names, since it leaves nothing to choose.
    return (list.GetFlags() & kListOpen) != 0 ? kListOpen : 0;
}

int CObjActivity::CanUseAll(const CDataObjs& list) const
{
    // A single object that cannot be used decides for the whole list; otherwise the answers are
    // merged bit by bit. An empty list gives 0 as well, the same as a refusal.
    int combined = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        const int use = CanUse(*list.GetPtrAt(i));
        if (use == 0)
            return 0;
        combined |= use;
    }
    return combined;
}

int CObjActivity::GetChoiceFlags(const CDataObj& ref) const
{
    if (ref.IsNull())
        return 0;
    const CDataObjs& list = GetRefs(ref.GetKind());
    if (!IsChoice(list))
        return 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        // Asks from above: the answer is non-zero when one of the alternatives lies below ref.
        // Fixed lists and kinds without alternatives give 0.
        if (ref.m_pObj->IsAncestorOf(*list.GetPtrAt(i)))
            return list.GetFlags();
    }
    return 0;
}

bool CObjActivity::IsOutsideGroups(const CDataObj& person, bool* listingFound)
{
    if (listingFound != nullptr)
        *listingFound = false;
    const int kind = person.GetKind();
    CObjInstitution* school = SchoolOf(*this);
    // Without groups on either side there is nothing to compare, so a person who belongs to no
    // group is not reported as outside.
    if (m_groups.IsEmpty() || (kind != kKindStudent && kind != kKindTeacher) || ObjList(school, person, kKindGroup).IsEmpty())
        return false;
    bool listing = false;
    // Climbs from the activity's groups to their parents, level by level. A person listed with a
    // parent group belongs, even if the subgroup named by the activity does not list him.
    for (CDataObjs level(m_groups); !level.IsEmpty(); level = level.CollectParents(false)) {
        for (int i = 0; i < level.GetCount(); ++i) {
            const CDataObjs& members = ObjList(school, *level.GetPtrAt(i), kind);
            if (members.IsEmpty())
                continue;
            listing = true;
            if (listingFound != nullptr)
                *listingFound = true;
            if (members.Find(person) >= 0)
                return false;
        }
    }
    // If no group on any level lists members of this kind, nothing is known about membership, and
    // the person does not count as outside.
    return listing;
}

bool CObjActivity::CopyRefsIfFlagged(int kind, CDataObjs& out, CSchedCellObjects* cell)
{
    const CDataObjs& list = GetRefs(kind);
    // A choice list with elements is the set of candidates by itself. In the other cases, an empty
    // choice included, the candidates are worked out by rule.
    if (!IsChoice(list) || list.IsEmpty())
        return GetRefsByRule(kind, out, cell);
    out.AddArray(list);
    return true;
}

bool CObjActivity::GetRefsByRule(int kind, CDataObjs& out, CSchedCellObjects* cell)
{
    switch (kind) {
    case kKindTeacher:
        return CollectCandidateTeachers(out, cell);
    case kKindRoom:
        return CollectCandidateRooms(out, cell);
    case kKindStudent:
        return CollectCandidateStudents(out, cell);
    case kKindSubject:
        return CollectCandidateSubjects(out, cell);
    default:
        // Groups and equipment have no rule. False means that there is nothing to go by, which
        // differs from true with an empty list, where the rules leave no candidate.
        return false;
    }
}

void CObjActivity::FilterCandidates(CDataObjs& list, CSchedCellObjects* cell)
{
    // Marked during the pass, so that the indices stay valid while IsIncompatible reads the list.
    bool marked = false;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (IsIncompatible(*list.GetPtrAt(i), cell, nullptr, nullptr)) {
            list.RemoveAt(i, true);
            marked = true;
        }
    }
    if (marked)
        list.Compact();
}

bool CObjActivity::CollectCandidateSubjects(CDataObjs& out, CSchedCellObjects* cell)
{
    CObjInstitution* school = SchoolOf(*this);
    CCommonObjs result;
    for (const int kind : {kKindStudent, kKindTeacher, kKindRoom}) {
        const CDataObjs list = GetRefsOrCell(kind, cell);
        CDataObjs subjects;
        for (int i = 0; i < list.GetCount(); ++i) {
            const CDataObjs& taken = ObjList(school, *list.GetPtrAt(i), kKindSubject);
            // All objects of a fixed list take part, so their subjects are intersected; from a
            // choice any may be picked, so theirs are united. Teachers with {Maths, Physics} and
            // {Physics} allow Physics when fixed and both subjects when they are a choice.
            if (subjects.IsEmpty() || IsChoice(list))
                subjects.AddArray(taken);
            else
                subjects.IntersectWith(taken);
        }
        result.Meet(subjects);
    }
    if (!result.IsStarted())
        return false;
    CDataObjs& subjects = result.Objs();
    subjects.RemoveDeleted();
    out.AddArray(subjects);
    // Subjects below an admitted one are offered too, since the lists of persons and rooms may
    // name just the upper subject.
    out.AddArray(subjects.CollectDescendants());
    return true;
}

bool CObjActivity::CollectCandidateStudents(CDataObjs& out, CSchedCellObjects* cell)
{
    CDataObjs bySubject;
    CDataObjs byGroup;
    if (!CollectSubjectAndGroupMembers(kKindStudent, cell, bySubject, byGroup))
        return false;
    CCommonObjs candidates;
    // Meet passes over an empty side, so students known from the enrolments alone or from the
    // groups alone still become candidates.
    candidates.Meet(bySubject);
    candidates.Meet(byGroup);
    FilterCandidates(candidates.Objs(), cell);
    out.AddArray(candidates.Objs());
    return true;
}

bool CObjActivity::CollectCandidateTeachers(CDataObjs& out, CSchedCellObjects* cell)
{
    CDataObjs bySubject;
    CDataObjs byGroup;
    if (!CollectSubjectAndGroupMembers(kKindTeacher, cell, bySubject, byGroup))
        return false;
    CCommonObjs common;
    common.Meet(bySubject);
    common.Meet(byGroup);
    CDataObjs candidates = common.Objs();
    // With T1 known for the subject and T2 for the group, the intersection is empty. T2 is then
    // offered if he has no subjects of his own, and T1 if he has no groups. When just one side
    // names teachers, Meet has already taken that side and this step is not needed.
    if (candidates.IsEmpty() && !bySubject.IsEmpty() && !byGroup.IsEmpty()) {
        // Nobody teaches both: offer those whom the other side does not bind.
        CObjInstitution* school = SchoolOf(*this);
        const auto addUnbound = [school, &candidates](const CDataObjs& teachers, int kind) {
            for (int i = 0; i < teachers.GetCount(); ++i) {
                if (!ObjList(school, *teachers.GetPtrAt(i), kind).HasLiveObj())
                    candidates.Add(*teachers.GetPtrAt(i));
            }
        };
        addUnbound(byGroup, kKindSubject);
        addUnbound(bySubject, kKindGroup);
    }
    FilterCandidates(candidates, cell);
    out.AddArray(candidates);
    return true;
}

bool CObjActivity::CollectCandidateRooms(CDataObjs& out, CSchedCellObjects* cell)
{
    CObjInstitution* school = SchoolOf(*this);
    CCommonObjs rooms;
    const CDataObjs equipment = GetRefsOrCell(kKindEquipment, cell);
    for (int i = 0; i < equipment.GetCount(); ++i)
        rooms.Meet(ObjList(school, *equipment.GetPtrAt(i), kKindRoom));
    CDataObjs subjects = GetRefsOrCell(kKindSubject, cell);
    // Each subject and each of its ancestors narrows the rooms further if it names any, and so
    // does each piece of equipment above. This differs from teachers and students, whose lists are
    // united over the subjects.
    subjects.AddArray(subjects.CollectAncestors());
    for (int i = 0; i < subjects.GetCount(); ++i)
        rooms.Meet(ObjList(school, *subjects.GetPtrAt(i), kKindRoom));
    if (!rooms.IsStarted())
        return false;
    rooms.Objs().RemoveDeleted();
    FilterCandidates(rooms.Objs(), cell);
    out.AddArray(rooms.Objs());
    return true;
}

bool CObjActivity::PassesFilter(int flags, CDataArrayMapped<int, CDataObjs>* kindMap, const CDataObjs& terms,
                                const CDataObjs& dates, bool viaMessage, HWND wnd, int code)
{
    CObjInstitution* school = m_pObjs != nullptr ? m_pObjs->m_pSchool : nullptr;
    // Changes do not pass, whether they are recognized by their mark or by the collection they are
    // in.
    if (m_pObjs == nullptr || m_isChange || (school != nullptr && m_pObjs == school->GetObjs(kKindChangeActivities)))
        return false;

    constexpr int kStatusBits = kFilterScheduled | kFilterUnscheduled | kFilterNoChoice;
    // With all seven low bits set, or none of the three status bits, the status does not restrict
    // anything, and the costly look at the schedules is skipped.
    const bool statusOff = (flags & 0x7F) == 0x7F || (flags & kStatusBits) == 0;
    if (!statusOff) {
        int status = 0;
        for (int i = 0; kindMap != nullptr && i < kindMap->GetCount(); ++i) {
            const int kind = *kindMap->GetKeyAt(i);
            // An open question exists when the kind is in use and has a row, the activity has a
            // choice for it, and the map holds no object for it. One such kind is enough.
            if (school != nullptr && school->IsKindUsed(kind) && m_pObjs->m_infos.HasRowForKind(kind)
                && IsChoice(GetRefs(NormalizeKind(kind))) && kindMap->GetValueAt(i)->IsEmpty()) {
                status |= kFilterNoChoice;
                break;
            }
        }
        // An activity not for scheduling is neither scheduled nor unscheduled. While a status is
        // asked for, it can pass only through kFilterNoChoice.
        if ((flags & (kFilterScheduled | kFilterUnscheduled)) != 0 && !IsNotForScheduling())
            status |= GetScheduledStatus(terms, dates, viaMessage, wnd, code);
        // One status that is both asked for and true suffices.
        if ((flags & status & kStatusBits) == 0)
            return false;
    }

    const CSchedFilter& occurrence = GetOccurrenceFilter(kKindActivity);
    if (OneOf(flags, kFilterOccurs, kFilterNotOccurs) && dates.HasLiveObj()) {
        // Tested only when live dates were handed in; without them the question of occurrence has
        // no answer and the activity passes this step.
        const bool occurs = occurrence.MatchesAnyObject(dates);
        if (occurs != ((flags & kFilterOccurs) != 0))
            return false;
    }
    if (OneOf(flags, kFilterCurricular, kFilterNonCurricular)) {
        const bool nonCurricular = IsExtracurricular() || IsNotForScheduling();
        if (nonCurricular != ((flags & kFilterNonCurricular) != 0))
            return false;
    }
    // Terms exclude an activity only if both sides name live ones and share none. An activity
    // without terms passes for any term.
    if ((flags & kFilterAnyTerm) == 0 && occurrence.m_terms.HasLiveObj() && terms.HasLiveObj()
        && !occurrence.m_terms.Intersects(terms))
        return false;
    return true;
}

// Returns true when ref cannot be used with the activity's other objects. The two optional outputs
// give a reason: hasSubObjects for a room that is divided into others, restrictionMismatch for a
// failed restriction of a subject or a room. Both are reset first, so they are valid on each
// return.
bool CObjActivity::IsIncompatible(const CDataObj& ref, CSchedCellObjects* cell, bool* hasSubObjects,
                                  bool* restrictionMismatch)
{
    if (hasSubObjects != nullptr)
        *hasSubObjects = false;
    if (restrictionMismatch != nullptr)
        *restrictionMismatch = false;
    const auto mismatch = [restrictionMismatch] {
        if (restrictionMismatch != nullptr)
            *restrictionMismatch = true;
        return true;
    };
    const int kind = ref.GetKind();
    const CDataObjs& own = GetRefs(kind);
    // An object that a pure choice list names is accepted without further tests. The comparison is
    // with the whole flag value: a choice that is open as well does not get this shortcut.
    if (ref.IsNull() || (own.GetFlags() == kListChoice && own.Find(ref) >= 0))
        return false;
    CObjInstitution* school = SchoolOf(*this);
    switch (kind) {
    case kKindSubject:
        for (const int k : {kKindStudent, kKindTeacher, kKindRoom}) {
            if (Excludes(AllowedObjs(school, ref, k), GetRefsOrCell(k, cell)))
                return mismatch();
        }
        return false;
    case kKindRoom: {
        // A room with live rooms below it is not taken as a whole; its parts are the ones to
        // choose from.
        if (ref.m_pObj->GetChildren()->HasLiveObj()) {
            if (hasSubObjects != nullptr)
                *hasSubObjects = true;
            return true;
        }
        const int capacity = school != nullptr ? school->GetStudentLimit(*ref.m_pObj) : 0;
        // A limit of 0 or less means none. With a limit of 20, 21 students are too many and 20
        // still fit. The number includes students entered by count.
        if (capacity > 0 && capacity < CollectPersons(kKindStudent, nullptr))
            return true;
        const CDataObjs subjects = GetRefsOrCell(kKindSubject, cell);
        const CDataObjs& allowed = AllowedObjs(school, ref, kKindSubject);
        if (!subjects.IsEmpty() && allowed.HasLiveObj() && !allowed.CoversObjs(subjects, true, true))
            return mismatch();
        return false;
    }
    case kKindTeacher: {
        const int most = school != nullptr ? school->GetStudentLimit(*ref.m_pObj) : 0;
        if (most > 0 && most < CollectPersons(kKindStudent, nullptr))
            return true;
        return Excludes(AllowedObjs(school, ref, kKindSubject), GetRefsOrCell(kKindSubject, cell))
            || Excludes(AllowedObjs(school, ref, kKindGroup), GetRefsOrCell(kKindGroup, cell));
    }
    case kKindStudent: {
        const CDataObjs subjects = GetRefsOrCell(kKindSubject, cell);
        if (subjects.IsEmpty())
            return false;
        const CDataObjs& terms = m_occurrence.m_terms;
        // What the student is enrolled in for the activity's terms restricts him only if there is
        // any such enrolment.
        if (school != nullptr && Excludes(school->GetEnrolled(*ref.m_pObj, terms), subjects))
            return true;
        if (m_isChange)
            return false;
        // A student takes a subject once in a term; an activity without terms is in every term.
        const CDataObjs& others = ref.m_pObj->m_activities;
        // UpdateBackLinks files an activity here when its student list is fixed, so one that
        // merely offers the student as a choice does not block him.
        for (int i = 0; i < others.GetCount(); ++i) {
            auto* other = dynamic_cast<CObjActivity*>(others.GetPtrAt(i)->m_pObj);
            if (other == nullptr || other == this || !other->m_subjects.Intersects(subjects))
                continue;
            const CDataObjs& otherTerms = other->GetOccurrenceFilter(kKindActivity).m_terms;
            if (terms.IsEmpty() || otherTerms.IsEmpty() || terms.Intersects(otherTerms))
                return true;
        }
        return false;
    }
    default:
        return false;
    }
}

bool CObjActivity::TestStudent(const CDataObj& student, bool* named)
{
    if (named != nullptr)
        *named = false;
    if (student.GetKind() != kKindStudent || student.IsDeleted())
        return false;
    // Set before the remaining tests, so the caller learns that the student is on the list even
    // when the answer is false.
    if (named != nullptr)
        *named = m_students.Find(student) >= 0;
    const CDataObjs alone(student);
    // A limit of 0 for a gender closes the activity to it, unlike the students' limit of a room,
    // where 0 means none. The list of one student turns the counting function into a test of
    // gender.
    if ((m_maxStudentsMale == 0 && CountLiveOfGender(alone, 1) == 1)
        || (m_maxStudentsFemale == 0 && CountLiveOfGender(alone, 2) == 1))
        return false;
    return !IsIncompatible(student, nullptr, nullptr, nullptr);
}

namespace {

int CountLiveMerged(const std::vector<const CDataObjs*>& groupMembers, const CDataObjs& named)
{
    // What the merged list would count, from its objects alone: merging keeps one element per object.
    std::vector<CObj*> objects;
    size_t total = static_cast<size_t>(named.GetCount());
    for (const CDataObjs* groupList : groupMembers)
        total += static_cast<size_t>(groupList->GetCount());
    // Reserved for the sum of all lists, the most that can be reached, so that the vector grows no
    // further while it is filled.
    objects.reserve(total);
    const auto append = [&objects](const CDataObjs& refs) {
        for (int i = 0; i < refs.GetCount(); ++i) {
            if (CObj* obj = refs.GetPtrAt(i)->m_pObj)
                objects.push_back(obj);
        }
    };
    for (const CDataObjs* groupList : groupMembers)
        append(*groupList);
    // Groups whose lists hold only empty references leave the activity's own list as it is.
    if (objects.empty())
        return named.CountLive();
    append(named);
    // Sorting brings equal pointers together so that unique can drop repeats. Group lists {A, B}
    // and {B, C} with C named by the activity give three persons, not five.
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    const CDataObjModel& model = GetDataObjModel();
    const auto live = [&model](CObj* obj) { return !model.IsDeleted(*obj); };
    return static_cast<int>(std::count_if(objects.begin(), objects.end(), live));
}

}  // namespace

int CObjActivity::CollectPersons(int kind, const CDataObjs* list, int* extra, CDataObjs* out)
{
    CObjInstitution* school = SchoolOf(*this);
    // Students entered by number have no reference, so they join the returned count but not out.
    int unnamed = kind == kKindStudent ? m_manualStudents : 0;
    std::vector<const CDataObjs*> groupMembers;
    if ((kind == kKindStudent || kind == kKindTeacher) && school != nullptr) {
        for (int i = 0; i < m_groups.GetCount(); ++i) {
            CObj& group = *m_groups.GetPtrAt(i)->m_pObj;
            // Only groups with count mode 1 bring in their members and their unnamed students; for
            // the others just the activity's own list counts.
            if (school->GetGroupCountMode(group, kind) != 1)
                continue;
            // The vector keeps pointers to the institution's lists and copies nothing, so those
            // lists must not change until the count is done.
            if (const CDataObjs& members = school->GetObjList(group, kind); !members.IsEmpty())
                groupMembers.push_back(&members);
            if (kind == kKindStudent)
                unnamed += school->GetUnnamedStudents(group);
        }
    }
    const CDataObjs& named = list != nullptr ? *list : GetRefs(kind);
    // Added to, not assigned, so a caller can sum over several activities but has to start from a
    // set value.
    if (extra != nullptr)
        *extra += unnamed;
    // A caller who wants just the number is served without building a merged list. Both paths must
    // give the same count.
    if (out == nullptr && !groupMembers.empty())
        return CountLiveMerged(groupMembers, named) + unnamed;
    CDataObjs members;
    for (const CDataObjs* groupList : groupMembers)
        members.AddArray(*groupList);
    if (!members.IsEmpty())
        members.AddArray(named);
    const CDataObjs& persons = members.IsEmpty() ? named : members;
    if (out != nullptr)
        out->AddArray(persons);
    // The return value can exceed the number of elements in out: 18 named persons and 4 unnamed
    // give 22 with 18 references.
    return persons.CountLive() + unnamed;
}

int CObjActivity::CountPersons(int kind, int gender, const CDataObjs* list)
{
    // Gender 0 means everybody, including those known by number only. For a given gender just
    // named persons can be counted.
    if (gender == 0)
        return CollectPersons(kind, list);
    if (kind != kKindStudent && kind != kKindTeacher)
        return 0;
    CDataObjs persons;
    CollectPersons(kind, list, nullptr, &persons);
    return CountLiveOfGender(persons, gender);
}

void CObjActivity::SelectGroupLimits(CDataObjs& out, const CDataObjs* students)
{
    CObjInstitution* school = SchoolOf(*this);
    const CDataObjs& named = students != nullptr ? *students : m_students;
    for (int i = 0; i < m_maxStudentsPerGroup.GetCount(); ++i) {
        const CDataObj& limit = *m_maxStudentsPerGroup.GetPtrAt(i);
        if (limit.GetKind() != kKindGroup || out.Find(limit) >= 0)
            continue;
        // A group's limit matters when at least one of the students in question is in that group.
        // The check above against out keeps a limit from being added twice.
        if (ObjList(school, limit, kKindStudent).Intersects(named))
            out.Add(limit);
    }
}

CDataObjs CObjActivity::GetRefsOrCell(int kind, CSchedCellObjects* cell) const
{
    const CDataObjs& own = GetRefs(kind);
    // What the activity itself has fixed wins over the cell. The cell is asked when the list is
    // empty, open or a choice, because there the schedule decides.
    return cell != nullptr && IsOpenList(own) ? cell->GetObjects(kind) : own;
}

int CObjActivity::GetScheduledStatus(const CDataObjs& terms, const CDataObjs& dates, bool viaMessage, HWND wnd, int code)
{
    int percent = 0;
    CObjQuantity scheduled;
    if (viaMessage) {
        CObjActivity* activity = this;
        int* percentOut = &percent;
        CUtilWorkingThreadMessageData data(false, 0);
        // The slots hold addresses of local variables. That works because SendMessage returns only
        // after the window has handled the message, so they are still alive while it reads and
        // fills them; a posted message would find them gone.
        data.m_slots[0] = &activity;
        data.m_slots[1] = const_cast<CDataObjs*>(&terms);
        data.m_slots[2] = const_cast<CDataObjs*>(&dates);
        data.m_slots[3] = &percentOut;
        data.m_result = &scheduled;
        SendMessage(wnd, WM_APP_THREAD_CALL, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(&data));
    } else {
        GetScheduledQuantity(scheduled, terms, dates, nullptr, nullptr, &percent, nullptr, -1);
    }
    // A negative percentage has nothing planned to measure against.
    const bool complete = percent >= 100 || (percent < 0 && !scheduled.IsZero());
    // 100 percent or more counts as scheduled and 99 does not. A negative percentage counts as
    // scheduled as soon as anything is in the schedule.
    return complete ? kFilterScheduled : kFilterUnscheduled;
}

bool CObjActivity::CollectSubjectAndGroupMembers(int kind, CSchedCellObjects* cell, CDataObjs& bySubject,
                                                 CDataObjs& byGroup)
{
    CObjInstitution* school = SchoolOf(*this);
    if (school == nullptr)
        return false;
    bool found = false;
    CDataObjs subjects = GetRefsOrCell(kKindSubject, cell);
    subjects.AddArray(subjects.CollectAncestors());
    for (int i = 0; i < subjects.GetCount(); ++i) {
        CObj& subject = *subjects.GetPtrAt(i)->m_pObj;
        // Students come from the enrolments for the activity's terms, other kinds from the
        // subject's plain list, which knows no terms.
        const CDataObjs members = kind == kKindStudent ? school->GetEnrolled(subject, m_occurrence.m_terms)
                                                       : school->GetObjList(subject, kind);
        // Noted before deleted objects are dropped: the result can be true with both lists empty,
        // which says that members were named but none is left.
        found |= !members.IsEmpty();
        bySubject.AddArray(members);
    }
    const CDataObjs groups = GetRefsOrCell(kKindGroup, cell);
    for (int i = 0; i < groups.GetCount(); ++i) {
        // The members of each group and of all groups above it are joined, so persons assigned to
        // a parent group also qualify for its subgroups.
        for (CDataObjs level(*groups.GetPtrAt(i)); !level.IsEmpty(); level = level.CollectParents(false)) {
            for (int g = 0; g < level.GetCount(); ++g) {
                const CDataObjs& members = school->GetObjList(*level.GetPtrAt(g)->m_pObj, kind);
                found |= !members.IsEmpty();
                byGroup.AddArray(members);
            }
        }
    }
    if (!found)
        return false;
    bySubject.RemoveDeleted();
    byGroup.RemoveDeleted();
    return true;
}

bool IsRuleKind(int kind)
{
    // Must name the same kinds as the cases in GetRefsByRule.
    return kind == kKindTeacher || kind == kKindRoom || kind == kKindStudent || kind == kKindSubject;
}

bool AnyActivityRefsByRule(const CDataObjs& list, int kind, CDataObjs& out)
{
    bool any = false;
    for (int i = 0; i < list.GetCount(); ++i) {
        // The operator |= does not skip its right side, so every activity adds its candidates to
        // out even after the first one has succeeded.
        if (auto* activity = dynamic_cast<CObjActivity*>(list.GetPtrAt(i)->m_pObj))
            any |= activity->GetRefsByRule(kind, out, nullptr);
    }
    return any;
}

namespace {

constexpr UINT kPhraseNone = 5238;

bool IsScheduledRefsKind(int kind)
{
    // Start and end rooms are not included: scheduled objects are reported for the six lists and
    // the three teacher roles.
    return (kind >= 0 && kind <= kKindLastResource) || kind == kKindMainTeachers
        || kind == kKindAssistants || kind == kKindObservers;
}

// The chosen-objects properties of a cell follow the resource kinds 0 to 5; the teacher roles 42 to 44
// take the three after them.
int ChosenObjectsProp(int kind)
{
    return kind <= kKindLastResource ? kPropCellChoicesFirst + kind
                                     : kPropChosenMainTeachers + kind - kKindMainTeachers;
}

// Read at each call, so that a change of the UI language shows at once.
CString NoneText()
{
    const CString none = GetDataPhrase(kPhraseNone);
    return !none.IsEmpty() ? none : CString(L"   ");
}

CString FormatScheduledRefs(const CDataObjs& refs, int nameProp, bool showQuantities)
{
    return refs.FormatWith(nameProp, -1, nullptr, kPropName, showQuantities, 0);
}

// The objects of the kind that the cells used; a role's teachers without role bits.
CDataObjs ScheduledRefsOf(const CSchedObjectStats& stats, int kind)
{
    const CDataObjs& used = *stats.GetChoiceDetails().Lookup(NormalizeKind(kind));
    CDataObjs refs;
    switch (kind) {
    case kKindMainTeachers:
        refs = used.SelectWithoutFlags(OBJREF_ROLES);
        break;
    case kKindAssistants:
    case kKindObservers:
        refs = used.SelectFlags(RoleBit(kind));
        break;
    default:
        // Returned before the clearing below, so the full teacher list keeps its role bits, while
        // the list of a single role loses them.
        return used;
    }
    refs.ClearFlag(OBJREF_ROLES, false);
    return refs;
}

// The weekdays that the days fall on: a dated day's date's, a generic day's own.
CDataEnums WeekdaysOfDays(const CDataObjs& days)
{
    CDataEnums weekdays;
    for (int i = 0; i < days.GetCount(); ++i) {
        const CDataObj& day = *days.GetPtrAt(i);
        if (day.IsDatedDay())
            weekdays.Add(WeekdayOfDate(day.GetDayDate()));
        else if (const auto* planned = dynamic_cast<const CObjPlannedDay*>(day.m_pObj))
            weekdays.AddArray(planned->m_weekdays);
    }
    return weekdays;
}

// A non-empty scheduled list reads as a choice without quantities, ascending, the planned objects first in
// their order when the plan is short, shares an object and neither list carries roles.
void ArrangeAsChoice(CDataObjs& scheduled, const CDataObjs& planned)
{
    if (scheduled.IsEmpty()) {
        scheduled.SetFlags(CDataObjs::kTagComma);
        return;
    }
    constexpr int kMostPlannedToKeepOrder = 10;
    scheduled.SetFlags(CObjActivity::kListChoice);
    scheduled.SetAllQuantities(0);
    scheduled.Sort(true);
    const CDataObjs common = planned.Intersect(scheduled);
    if (planned.GetCount() > kMostPlannedToKeepOrder || common.IsEmpty() || planned.HasAnyFlags()
        || scheduled.HasAnyFlags())
        return;
    CDataObjs ordered(scheduled);
    ordered.RemoveAll(false);
    // With C and A planned and A, B and C scheduled, the shared ones go in first and the rest
    // follows, which gives C, A, B. Without this step the order would be A, B, C.
    ordered.AddArray(common);
    ordered.SetAllQuantities(0);
    ordered.AddArray(scheduled);
    scheduled = ordered;
}

template <class Visit>
void ForEachLiveActivity(const CDataObjs& activities, Visit visit)
{
    for (int i = 0; i < activities.GetCount(); ++i) {
        auto* activity = dynamic_cast<CObjActivity*>(activities.GetPtrAt(i)->m_pObj);
        if (activity != nullptr && !activity->IsDeleted())
            visit(*activity);
    }
}

}  // namespace

// Reports which objects of a kind the schedule uses, next to the plan. The outputs first receive
// the plan, or nothing when compute is false, and are overwritten only if the schedule has data.
// The early return thus leaves each of them in a valid state.
int CObjActivity::GetScheduledRefs(bool compute, const CDataObjs& terms, const CDataObjs& days, int kind,
                                   CDataObjStr* text, CDataObjs* list, int* status, int statsMode, int nameProp,
                                   CObjProperty* value)
{
    CDataObjs roleTeachers;
    const CDataObjs& planned = GetRefsOrRole(kind, roleTeachers);
    if (status != nullptr)
        *status = kScheduledAsPlanned;
    if (text != nullptr)
        text->SetText(compute ? FormatScheduledRefs(planned, nameProp, true) : CString());
    if (list != nullptr)
        *list = compute ? planned : CDataObjs();
    const int valueProp = IsScheduledRefsKind(kind) ? ChosenObjectsProp(kind) : 0;
    if (value != nullptr)
        *value = compute ? CObjProperty(valueProp, CObjPropertyValue(planned)) : CObjProperty(valueProp, nullptr);

    CSchedObjectStats stats;
    // A fixed list has nothing for the schedule to decide, and without terms or days there is no
    // range to look at. The statistics, the costly part, are collected last.
    if (!IsScheduledRefsKind(kind) || !IsRefsOpen(kind) || (terms.IsEmpty() && days.IsEmpty())
        || !CollectQuantityStats(terms, days, stats, statsMode) || !stats.HasData())
        return compute ? planned.GetCount() : 0;

    CDataObjs ownList;
    // The result is built right in the caller's list if there is one, replacing the plan put there
    // above.
    CDataObjs& scheduled = list != nullptr ? *list : ownList;
    scheduled = ScheduledRefsOf(stats, kind);
    ArrangeAsChoice(scheduled, planned);
    if (!scheduled.IsEmpty() && text != nullptr) {
        text->SetText(FormatScheduledRefs(scheduled, nameProp, true));
        text->m_number = scheduled.GetCount();
    }
    // Three outcomes: open when cells used a choice without saying which object, as planned when
    // nothing was used or the same objects were, and different otherwise.
    if (status != nullptr) {
        *status = kScheduledDiffers;
        // The cells took objects of the choice without naming them.
        if (scheduled.GetEmptyValue().m_qty > 0 && IsChoiceList(kind)) {
            *status = kScheduledOpen;
            if (scheduled.IsEmpty() && text != nullptr)
                text->SetText(NoneText());
        } else if (scheduled.IsEmpty() || scheduled.HasSameElements(planned)) {
            *status = kScheduledAsPlanned;
        }
    }
    if (value != nullptr)
        *value = CObjProperty(valueProp, CObjPropertyValue(scheduled));
    return scheduled.GetCount();
}

int CObjActivity::GetScheduledValue(bool compute, const CDataObjs& terms, const CDataObjs& days, int propertyId,
                                    CDataObjStr* text, int* status, int statsMode, int nameProp, CObjProperty* value)
{
    if (status != nullptr)
        *status = kScheduledAsPlanned;
    if (nameProp == kPropName && propertyId == kPropWeekdays)
        nameProp = kPropShortOrName;
    if (text != nullptr) {
        CObjProperty planned;
        text->SetText(compute ? GetPropertyValue(planned, propertyId).FormatWith(m_pObjs, nameProp, nullptr, 1, 0)
                              : CString());
    }
    if (value != nullptr)
        *value = CObjProperty(propertyId, nullptr);

    CSchedObjectStats stats;
    // The number of occurrences goes on without statistics, because 0 days is an answer too. For
    // the other properties the function ends with 0 and leaves the planned text in place.
    const bool collected = (!terms.IsEmpty() || !days.IsEmpty()) && CollectQuantityStats(terms, days, stats, statsMode);
    if (!collected && propertyId != kPropOccurrences)
        return 0;

    int outcome = kScheduledDiffers;
    const auto give = [value, propertyId](const CObjPropertyValue& scheduled) {
        if (value != nullptr)
            *value = CObjProperty(propertyId, scheduled);
    };
    switch (propertyId) {
    case kPropDays:
    case kPropPeriods:
    case kPropWeeks:
    case kPropTerms: {
        const CSchedStatsChoices& details = stats.GetChoiceDetails();
        const CDataObjs& scheduled = propertyId == kPropDays    ? details.m_days
                                   : propertyId == kPropPeriods ? stats.m_periods[CSchedObjectStats::kFigureUnits]
                                   : propertyId == kPropWeeks   ? details.m_weeks
                                                                : details.m_terms;
        const auto& planned = *static_cast<const CDataObjs*>(GetOccurrenceMember(m_occurrence, propertyId));
        // Nothing scheduled counts as no deviation from the plan.
        if (scheduled.IsEmpty() || scheduled.HasSameElements(planned))
            outcome = kScheduledAsPlanned;
        if (!scheduled.IsEmpty() && text != nullptr) {
            text->SetText(FormatScheduledRefs(scheduled, nameProp, false));
            text->m_number = scheduled.GetCount();
        }
        give(CObjPropertyValue(scheduled));
        break;
    }
    case kPropOccurrences: {
        const int scheduled = stats.GetChoiceDetails().m_days.GetCount();
        const int planned = m_occurrence.m_occurrences;
        if (text != nullptr)
            text->SetText(IntToString(scheduled));
        give(CObjPropertyValue(scheduled));
        // For this property the status carries a percentage: 8 of 10 planned days give 80. Without
        // a planned number, scheduled days give kScheduledUnplannedDays and none give 0, which
        // also avoids a division by zero.
        outcome = planned != 0 ? scheduled * 100 / planned : scheduled != 0 ? kScheduledUnplannedDays : 0;
        break;
    }
    case kPropWeekdays: {
        const CDataEnums scheduled = WeekdaysOfDays(stats.GetChoiceDetails().m_days);
        if (scheduled.IsEmpty() || scheduled.HasSameElements(m_occurrence.m_weekdays))
            outcome = kScheduledAsPlanned;
        if (!scheduled.IsEmpty() && text != nullptr) {
            text->SetText(scheduled.Format(&g_WeekdayChoices, nameProp != kPropLongNames, false));
            text->m_number = scheduled.GetCount();
        }
        give(CObjPropertyValue(scheduled));
        break;
    }
    case kPropStartTime:
    case kPropEndTime: {
        const bool start = propertyId == kPropStartTime;
        const CDataEnumsQty& times = stats.GetChoiceDetails().m_times;
        // The earliest of all cell times stands for the start and the latest for the end; -1 means
        // that there is none.
        const int scheduled = start ? times.GetMinValue() : times.GetMaxValue();
        if (scheduled == -1 || scheduled == (start ? m_occurrence.m_start : m_occurrence.m_end)) {
            const bool reversed = m_occurrence.m_start != -1 && m_occurrence.m_end != -1
                && m_occurrence.m_end <= m_occurrence.m_start;
            // If the planned end does not lie after the planned start, the end is reported as open
            // instead of as planned. The start keeps its normal status.
            outcome = !start && reversed ? kScheduledOpen : kScheduledAsPlanned;
        }
        if (scheduled != -1) {
            if (text != nullptr)
                text->SetText(FormatTimeOfDay(scheduled));
            give(CObjPropertyValue(scheduled));
        }
        break;
    }
    case kPropFromDate:
    case kPropToDate: {
        const bool first = propertyId == kPropFromDate;
        CDataObj found;
        const CDataObjs& days = stats.GetChoiceDetails().m_days;
        for (int i = 0; i < days.GetCount(); ++i) {
            const CDataObj& day = *days.GetPtrAt(i);
            // Looks for the earliest or the latest dated day; days without a date cannot answer
            // and are passed over.
            if (day.IsDatedDay()
                && (found.IsNull() || (first ? day.GetDayDate() < found.GetDayDate() : day.GetDayDate() > found.GetDayDate())))
                found = day;
        }
        if (found.IsNull() || found.IsDayOfDate(first ? m_occurrence.m_fromDate : m_occurrence.m_toDate)) {
            const bool reversed = IsValidDate(m_occurrence.m_fromDate) && IsValidDate(m_occurrence.m_toDate)
                && m_occurrence.m_toDate < m_occurrence.m_fromDate;
            outcome = !first && reversed ? kScheduledOpen : kScheduledAsPlanned;
        }
        if (found.IsSet()) {
            // A to-date reaches to the end of its day, so that the last day itself lies within the
            // range.
            const COleDateTime date = first ? found.GetDayDate() : AtEndOfDay(found.GetDayDate());
            if (text != nullptr)
                text->SetText(FormatDate(date, true, false, false, nullptr));
            CObjPropertyValue scheduled;
            scheduled.m_date = date;
            give(scheduled);
        }
        break;
    }
    default:
        break;
    }
    if (status != nullptr)
        *status = outcome;
    return 1;
}

int CObjActivity::AggregateScheduledRefs(const CDataObjs& activities, bool compute, const CDataObjs& terms,
                                         const CDataObjs& days, int kind, CDataObjStr* text, CDataObjs* list,
                                         int* /*status*/, int statsMode, int nameProp, CObjProperty* value)
{
    CObjProperty total;
    bool first = true;
    int count = 0;
    if (list != nullptr)
        list->RemoveAll(true);
    ForEachLiveActivity(activities, [&](CObjActivity& activity) {
        CObjProperty one;
        CDataObjs oneList;
        // Text and status are not requested for the single activity, because the text is made from
        // the joined value below. The count is a plain sum: a room used by two activities counts
        // twice here but appears once in the joined value.
        count += activity.GetScheduledRefs(compute, terms, days, kind, nullptr, list != nullptr ? &oneList : nullptr,
                                           nullptr, statsMode, nameProp, &one);
        if (first) {
            total = one;
            // The total outlives this activity's value and is extended by the following ones, so
            // it needs data of its own.
            total.MakeOwned();
            first = false;
        } else {
            total.Unite(one);
        }
        if (list != nullptr)
            list->AddArray(oneList);
    });
    if (value != nullptr)
        *value = total;
    if (text != nullptr)
        text->SetText(total.Format(g_DefaultTextFormat));
    return count;
}

int CObjActivity::AggregateScheduledValue(const CDataObjs& activities, bool compute, const CDataObjs& terms,
                                          const CDataObjs& days, int propertyId, CDataObjStr* text, int* status,
                                          int statsMode, int nameProp, CObjProperty* value)
{
    // The number of days is that of the days joined.
    const int asked = propertyId == kPropOccurrences ? kPropDays : propertyId;
    // Times and dates are reduced to the earliest or latest value, while the other properties are
    // united over the activities.
    const bool earliest = asked == kPropStartTime || asked == kPropFromDate;
    const bool latest = asked == kPropEndTime || asked == kPropToDate;
    CObjProperty total(asked, nullptr);
    int result = 0;
    ForEachLiveActivity(activities, [&](CObjActivity& activity) {
        CObjProperty one;
        CDataObjStr oneText;
        int oneStatus = kScheduledAsPlanned;
        const int oneResult = activity.GetScheduledValue(compute, terms, days, asked, text != nullptr ? &oneText : nullptr,
                                                         status != nullptr ? &oneStatus : nullptr, statsMode, nameProp, &one);
        // An activity without a scheduled value has no influence on the total, on the text or on
        // the result.
        if (!one.HasValue())
            return;
        if (earliest || latest) {
            // Equal values keep the one found first. The text is taken over together with the
            // value, so the two belong to the same activity.
            if (total.HasValue() && !(earliest ? one.Compare(total) < 0 : one.Compare(total) > 0))
                return;
            total = one;
            total.MakeOwned();
            if (text != nullptr)
                *text = oneText;
        } else {
            total.Unite(one);
        }
        if (status != nullptr)
            *status = kScheduledDiffers;
        result = oneResult;
    });

    if (propertyId == kPropOccurrences) {
        // Counts the united days: two activities that both take place on the same three days give
        // 3, not 6.
        const int scheduled = total.GetRefs().GetCount();
        if (text != nullptr)
            text->SetText(IntToString(scheduled));
        if (value != nullptr)
            *value = CObjProperty(kPropOccurrences, CObjPropertyValue(scheduled));
        if (status != nullptr)
            *status = scheduled != 0 ? kScheduledUnplannedDays : 0;
        return result;
    }
    // For the earliest or latest value the winning activity's text is already in place; united
    // values have to be formatted anew.
    if (text != nullptr && !earliest && !latest) {
        CObjs* owner = nullptr;
        if (asked == kPropWeekdays) {
            CObjInstitution* school = GetCurrentSchool();
            owner = school != nullptr ? school->GetObjs(kKindActivity) : nullptr;
        }
        text->SetText(total.FormatWith(owner, kPropName, nullptr, 0, 0));
    }
    if (value != nullptr)
        *value = total;
    return result;
}
