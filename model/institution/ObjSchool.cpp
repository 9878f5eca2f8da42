/*
 * Owns the institution's collections and gives access to them by kind, through a map of plain
 * pointers that the saving, tree and quantity walks share. CreateCollections has to run before the
 * collections are used, and DeleteCollections takes them down in an order set by which trees show
 * which objects. Identifiers are indexed here, and one counter supplies new ones. Property changes
 * set flags that NeedsSave gathers and ClearModified resets. A change of wording or orientation
 * ends in OnVocabularyChanged, which refreshes the affected trees, rebuilds the planned quantities
 * if the type lists may differ, and then tells the views.
 */
#include "model/institution/ObjSchool.h"

#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/ObjEquipment.h"
#include "model/ObjGroup.h"
#include "model/ObjProperty.h"
#include "model/ObjRoom.h"
#include "model/ObjStudent.h"
#include "model/ObjSubject.h"
#include "model/ObjTeacher.h"
#include "model/ObjsObjsLists.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/collections/ObjsActivities.h"
#include "model/collections/ObjsCells.h"
#include "model/collections/ObjsChangeActivities.h"
#include "model/collections/ObjsChangesDays.h"
#include "model/collections/ObjsEquipment.h"
#include "model/collections/ObjsGroups.h"
#include "model/collections/ObjsLessons.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/collections/ObjsPropertyInfos.h"
#include "model/collections/ObjsRooms.h"
#include "model/collections/ObjsStudents.h"
#include "model/collections/ObjsSubjects.h"
#include "model/collections/ObjsTeachers.h"
#include "model/institution/LangVocabularies.h"
#include "model/institution/ObjPlannedQuantities.h"
#include "model/institution/ObjsSchools.h"
#include "model/seams/ObjAppThread.h"
#include "model/seams/ObjUndoJournal.h"
#include "model/seams/ObjViewsNotifier.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cwchar>

namespace {

// The switches of the teachers to the subjects, one phrase each in kind order.
constexpr UINT kFirstKindSwitchPhrase = 3854;
// The switch of kind k is phrase 3854 + k, so this range covers kinds 0 to 5. IsKindUsed adds the
// kind and OnVocabularyChanged subtracts it again; both rely on the phrases having no gaps.
constexpr UINT kLastKindSwitchPhrase = 3859;
constexpr UINT kSchoolFirstOrderPhrase = 230;
constexpr UINT kSchoolLastOrderPhrase = 235;
constexpr UINT kYearListPhrase = 6446;
constexpr UINT kDepartmentListPhrase = 6255;
constexpr UINT kOrientationPhrase = 5295;
constexpr UINT kExtracurricularTypesPhrase = 6516;
constexpr UINT kNotForSchedulingTypesPhrase = 6566;
// Items whose empty switch a school reads as "cannot be ignored".
constexpr UINT kUnavailablePhrase = 5758;
constexpr UINT kOverbookedPhrase = 5286;

// The kinds of the collections that make an institution non-empty.
constexpr int kSchoolContentKinds[] = {kKindSubject, kKindGroup, kKindStudent, kKindTeacher, kKindRoom, kKindEquipment};

// The leading decimal value of an identifier, 0 without leading digits.
unsigned LeadingIdNumber(const CString& id)
{
    // "12ab" gives 12, while "ab12" gives 0 because the walk stops at the first character that is
    // no digit.
    unsigned number = 0;
    for (int i = 0; i < id.GetLength() && id.GetAt(i) >= L'0' && id.GetAt(i) <= L'9'; ++i)
        number = number * 10 + static_cast<unsigned>(id.GetAt(i) - L'0');
    return number;
}

const CDataObjs& NoSchoolObjs()
{
    // One shared empty list, so that methods returning a reference have something that outlives
    // the call.
    static const CDataObjs none;
    return none;
}

}  // namespace

CObjSchool::CObjSchool(bool server, const CString& departments)
    : CObj(kKindInstitution),
      CUtilThreadSafeReadWriteCriticalSection(16),
      m_serverThread(server),
      // The order of loading and saving, and of every walk over the collections.
      m_kindMap(nullptr, {kKindDay, kKindWeek, kKindTerm, kKindHoliday, kKindSubject, kKindGroup, kKindStudent, kKindTeacher,
                          kKindEquipment, kKindRoom, kKindPeriod, kKindPeriodList, kKindTimeScale, kKindActivity, kKindSet, kKindChangesDay,
                          kKindChangesWeek, kKindChangeActivities, kKindCell})
{
    // The map above starts with its keys only; the values stay null until CreateCollections fills
    // them.
    m_strId = L"institution";
    m_creatorDepartments.FromText(departments, 0, 0, false, false);
}

CObjSchool::~CObjSchool()
{
    // Done here, while the trees and the kind map still exist, because the teardown uses both.
    DeleteCollections();
}

void CObjSchool::CreateCollections()
{
    // Makes a repeated call start afresh, with the old collections taken down in the proper order.
    DeleteCollections();
    m_objsLists = std::make_unique<CObjsObjsLists>(this);
    m_propertyInfos = std::make_unique<CObjsPropertyInfos>(this);
    m_vocabularies = std::make_unique<CLangVocabularies>(this);
    m_plannedDays = std::make_unique<CObjsPlannedDays>(this);
    m_subjects = std::make_unique<CObjsSubjects>(this);
    m_groups = std::make_unique<CObjsGroups>(this);
    m_rooms = std::make_unique<CObjsRooms>(this);
    m_equipment = std::make_unique<CObjsEquipment>(this);
    m_teachers = std::make_unique<CObjsTeachers>(this);
    m_periods = std::make_unique<CObjsLessons>(this);
    m_activities = std::make_unique<CObjsActivities>(this);
    m_students = std::make_unique<CObjsStudents>(this);
    m_changesDays = std::make_unique<CObjsChangesDays>(this);
    m_changeActivities = std::make_unique<CObjsChangeActivities>(this);
    m_cells = std::make_unique<CObjsCells>(this);
    // Weeks, terms, holidays, sets, change weeks, period lists and time scales are members of
    // another collection. Their entries below point inside that owner and last only as long as it
    // does.
    m_schools = std::make_unique<CObjsSchools>(*this);

    *m_kindMap.Lookup(kKindDay) = m_plannedDays.get();
    *m_kindMap.Lookup(kKindWeek) = &m_plannedDays->m_weeks;
    *m_kindMap.Lookup(kKindTerm) = &m_plannedDays->m_terms;
    *m_kindMap.Lookup(kKindHoliday) = &m_plannedDays->m_holidays;
    *m_kindMap.Lookup(kKindSubject) = m_subjects.get();
    *m_kindMap.Lookup(kKindActivity) = m_activities.get();
    *m_kindMap.Lookup(kKindSet) = &m_activities->m_sets;
    *m_kindMap.Lookup(kKindChangesDay) = m_changesDays.get();
    *m_kindMap.Lookup(kKindChangesWeek) = &m_changesDays->m_weeks;
    *m_kindMap.Lookup(kKindChangeActivities) = m_changeActivities.get();
    *m_kindMap.Lookup(kKindCell) = m_cells.get();
    *m_kindMap.Lookup(kKindEquipment) = m_equipment.get();
    *m_kindMap.Lookup(kKindRoom) = m_rooms.get();
    *m_kindMap.Lookup(kKindGroup) = m_groups.get();
    *m_kindMap.Lookup(kKindStudent) = m_students.get();
    *m_kindMap.Lookup(kKindTeacher) = m_teachers.get();
    *m_kindMap.Lookup(kKindPeriod) = m_periods.get();
    *m_kindMap.Lookup(kKindPeriodList) = &m_periods->m_lists;
    *m_kindMap.Lookup(kKindTimeScale) = &m_periods->m_timeScales;

    // The persons' trees under groups and subjects are refreshed with those collections' trees.
    m_groups->m_trees.Add(&m_students->m_byGroups);
    // These lists hold plain addresses of trees that belong to the students and teachers. Those
    // collections must exist by now, and FlushTreeUpdates reaches their trees through the groups
    // and subjects.
    m_groups->m_trees.Add(&m_teachers->m_byGroups);
    m_subjects->m_trees.Add(&m_students->m_bySubjects);
    m_subjects->m_trees.Add(&m_students->m_byTermSubjects);
    m_subjects->m_trees.Add(&m_teachers->m_bySubjects);
}

void CObjSchool::DeleteCollections()
{
    // The lists collection is the first one made, so it serves as the mark that there is anything
    // to delete. This makes a second call, such as the destructor's, harmless.
    if (m_objsLists == nullptr)
        return;
    // The kinds tree's rows stand for the collections and their schema rows.
    m_trees.m_kinds.ClearAll(false);
    // The map does not own what it points to, so it is emptied before the first collection goes.
    m_kindMap.ResetValues();
    m_objsLists.reset();
    m_propertyInfos.reset();
    m_vocabularies.reset();
    // A change's rows show its activity, resources and day: they go before all of those.
    m_changeActivities.reset();
    m_plannedDays.reset();
    // The activities' rows show the resources they name: they go before those.
    m_activities.reset();
    // The persons' trees show groups: they go before the groups.
    m_teachers.reset();
    m_students.reset();
    m_subjects.reset();
    m_groups.reset();
    m_rooms.reset();
    m_equipment.reset();
    m_periods.reset();
    m_changesDays.reset();
    m_cells.reset();
    m_schools.reset();
}

// Some kinds are answered outside the map, so the walks over mapped collections pass them by:
// months and years, for instance, can be looked up here but take no part in NeedsSave. Blocked
// cells share the cells' collection, start and end rooms use the rooms, and assistants and
// observers use the teachers. Before CreateCollections the answer for these kinds is null.
CObjs* CObjSchool::GetObjs(int kind)
{
    switch (kind) {
    case kKindVocabulary:
        return m_vocabularies.get();
    case kKindPropertyInfo:
        return m_propertyInfos.get();
    case kKindCell:
    case kKindBlockedCell:
        return m_cells.get();
    case kKindCollection:
        return m_objsLists.get();
    case kKindInstitution:
        return m_schools.get();
    case kKindMonth:
        return m_plannedDays != nullptr ? &m_plannedDays->m_months : nullptr;
    case kKindYear:
        return m_plannedDays != nullptr ? &m_plannedDays->m_years : nullptr;
    case kKindStartRoom:
    case kKindEndRoom:
        return GetObjs(kKindRoom);
    case kKindAssistants:
    case kKindObservers:
        return GetObjs(kKindTeacher);
    default:
        return *m_kindMap.Lookup(kind);
    }
}

// With prefix "a" and the counter at 7, "a8" is tried first, and "a9" follows if "a8" is taken.
// The identifier is not entered in the index here; that happens in SetObjectId. Two calls in a row
// still differ, because the counter has moved on.
CString CObjSchool::NewObjectId(const CString& prefix)
{
    CString id;
    do {
        ++m_idCounter;
        id.Format(L"%s%u", static_cast<LPCTSTR>(prefix), m_idCounter);
    } while (m_ids.Find(id) != nullptr);
    return id;
}

CObj* CObjSchool::FindObjectById(std::wstring_view id, int kind) const
{
    CObj* obj = id.empty() ? nullptr : m_ids.Find(id);
    if (obj == nullptr)
        return nullptr;
    // Kind -1 accepts any object. Otherwise the item kind of the object's collection decides, not
    // the object's own kind, so an object outside a collection is found only with -1.
    if (kind != -1 && (obj->m_pObjs == nullptr || obj->m_pObjs->m_nItemKind != kind))
        return nullptr;
    return obj;
}

void CObjSchool::SetObjectId(CObj& obj, const CString& id)
{
    if (id != obj.m_strId) {
        // The old entry has to go before the identifier is replaced, because RemoveObjectId looks
        // it up by the object's current one.
        if (obj.m_pObjs != nullptr)
            RemoveObjectId(obj);
        obj.m_strId = id;
    }
    // Only objects in a collection are indexed. This runs for an unchanged identifier too, so an
    // object that has since joined a collection can be entered under the one it already has.
    if (obj.m_pObjs != nullptr)
        m_ids.Assign(id, obj);
    // After "120" is set, NewObjectId goes on from 121 instead of trying the numbers below.
    // Identifiers that start with a letter count as 0 and leave the counter alone; the search in
    // NewObjectId steps over those.
    m_idCounter = std::max(m_idCounter, LeadingIdNumber(id));
}

void CObjSchool::RemoveObjectId(CObj& obj)
{
    // Another object may hold the identifier by now.
    m_ids.Remove(obj.m_strId, obj);
}

int CObjSchool::NewPropertyId()
{
    return ++m_lastPropertyId;
}

void CObjSchool::AddToNameIndex(CObj& obj)
{
    m_nameIndex.Add(obj);
}

void CObjSchool::RemoveFromNameIndex(CObj& obj)
{
    m_nameIndex.Remove(obj);
}

// Days, periods and activities do not count: an institution that has only those is still empty. A
// collection not yet made counts as empty too.
bool CObjSchool::IsEmpty()
{
    for (const int kind : kSchoolContentKinds) {
        const CObjs* objs = GetObjs(kind);
        if (objs != nullptr && !objs->m_list.IsEmpty())
            return false;
    }
    return true;
}

// The answer is whether the kind's collection keeps its own order for the property; a kind without
// a collection gives false.
bool CObjSchool::IsPropertyUsed(int kind, int propId, bool ignoreCustomOrder)
{
    CObjs* objs = GetObjs(kind);
    return objs != nullptr && objs->KeepsOwnOrder(propId, ignoreCustomOrder);
}

CDataTreeNode* CObjSchool::FindTreeNode(CDataTree* tree)
{
    return tree != nullptr ? tree->GetRoot() : nullptr;
}

// Needs the activities' collection to exist. GetNext moves the position on before the activity is
// marked deleted, so the walk does not depend on that activity staying in the list.
void CObjSchool::DeleteEmptyActivities()
{
    for (POSITION pos = m_activities->m_list.GetHeadPosition(); pos != nullptr;) {
        CObj* activity = m_activities->m_list.GetNext(pos);
        if (!activity->HasContent())
            activity->SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    }
}

// Gathers the same flags that ClearModified resets: the vocabulary's, the institution's own, and
// two for each mapped collection. A flag added to one method must be added to the other, or the
// institution would either miss a save or ask for one forever.
bool CObjSchool::NeedsSave() const
{
    bool changed = m_vocabularyModified || m_modified;
    ForEachMappedCollection([&changed](const CObjs& objs) { changed = changed || objs.IsModified() || objs.m_bSchemaChanged; });
    return changed;
}

void CObjSchool::ClearModified()
{
    m_vocabularyModified = false;
    m_modified = false;
    ForEachMappedCollection([](CObjs& objs) {
        objs.SetModified(false);
        objs.m_bSchemaChanged = false;
    });
}

bool CObjSchool::IsCurrentMode() const
{
    // True when the institution's type is the school orientation; IsSwitchOn uses this to choose a
    // default.
    return m_type == g_programLanguage.GetOrientations().GetSchool();
}

bool CObjSchool::IsTransport() const
{
    return m_type == g_programLanguage.GetOrientations().GetTransport();
}

bool CObjSchool::CountsInPeriods() const
{
    // False only when there are time scales and yet no period other than breaks. Without
    // collections, or without time scales, the answer is true.
    return m_periods == nullptr || m_periods->m_timeScales.m_list.IsEmpty() || m_periods->HasNonBreakPeriods();
}

void CObjSchool::CollectDays(CDataObjs& out, const CDataObjs& calendar, const CDataObj& term) const
{
    // What is found is added to out, which is not emptied first.
    out.AddArray(CObjsSemesters::CollectWeeks(calendar, term));
}

bool CObjSchool::HasSeveralWeeks() const
{
    return m_plannedDays != nullptr && m_plannedDays->m_weeks.HasSeveralWeeks();
}

int CObjSchool::GetChangeCount() const
{
    return m_plannedDays != nullptr ? m_plannedDays->GetChangeCount() : 0;
}

CDataObj CObjSchool::GetDayForDate(const COleDateTime& date, bool genericOnly)
{
    if (m_plannedDays == nullptr)
        return CDataObj();
    // Asking must not make a dated day, as the calendar's own lookup does.
    const CDataObj generic = m_plannedDays->GetDayForDate(date, true);
    // With genericOnly, a null result is returned as it is. Otherwise a dated day is looked for
    // only when no generic day fits the date.
    if (!generic.IsNull() || genericOnly)
        return generic;
    return m_plannedDays->GetDatedDay(date, false, false);
}

CDataObj CObjSchool::GetMonthOfDate(const COleDateTime& date)
{
    return m_plannedDays != nullptr ? m_plannedDays->m_months.GetMonthObj(date) : CDataObj();
}

CDataObjs CObjSchool::ParseDayList(const CString& text)
{
    // Unlike the lookups by date above, this needs the calendar to exist already.
    return m_plannedDays->ParseDayList(text, true, false);
}

int CObjSchool::GetGroupCountMode(CObj& group, int memberKind) const
{
    auto* own = dynamic_cast<CObjGroup*>(&group);
    return own != nullptr ? own->GetCountMode(memberKind) : 0;
}

// Gives the object's live list, so a caller can change the links through it. The link has two
// ends, the subject's groups and the group's subjects; any other object gives null.
CDataObjs* CObjSchool::GetSubjectGroupLinks(CObj& obj)
{
    if (auto* subject = dynamic_cast<CObjSubject*>(&obj))
        return &subject->m_groupLinks;
    auto* group = dynamic_cast<CObjGroup*>(&obj);
    return group != nullptr ? &group->m_subjectLinks : nullptr;
}

// The result refers to the object's own list, not to a copy, and so lasts only as long as the
// object. The pairs are not symmetric: equipment answers for rooms, but a room answers only for
// subjects. A pair that is not handled gives the shared empty list, which looks the same as a list
// without entries.
const CDataObjs& CObjSchool::GetObjList(CObj& obj, int kind)
{
    // The object's kind names the one class worth a cast: failed casts were most of a lookup's cost.
    switch (obj.m_kind) {
    case kKindRoom:
        if (const auto* room = dynamic_cast<const CObjRoom*>(&obj); room != nullptr && kind == kKindSubject)
            return room->m_subjects;
        break;
    case kKindEquipment:
        if (const auto* equipment = dynamic_cast<const CObjEquipment*>(&obj); equipment != nullptr && kind == kKindRoom)
            return equipment->m_rooms;
        break;
    case kKindSubject:
        if (const auto* subject = dynamic_cast<const CObjSubject*>(&obj)) {
            if (kind == kKindStudent)
                return subject->m_students;
            if (kind == kKindTeacher)
                return subject->m_teachers;
            if (kind == kKindRoom)
                return subject->m_rooms;
        }
        break;
    case kKindTeacher:
        if (const auto* teacher = dynamic_cast<const CObjTeacher*>(&obj)) {
            if (kind == kKindSubject)
                return teacher->m_subjects;
            if (kind == kKindGroup)
                return teacher->m_groups;
        }
        break;
    case kKindStudent:
        if (auto* student = dynamic_cast<CObjStudent*>(&obj)) {
            if (kind == kKindSubject)
                return student->m_subjects;
            if (kind == kKindGroup)
                return student->GetAllGroups();
        }
        break;
    case kKindGroup:
        if (const auto* group = dynamic_cast<const CObjGroup*>(&obj)) {
            if (kind == kKindStudent)
                return group->m_students;
            if (kind == kKindTeacher)
                return group->m_teachers;
        }
        break;
    default:
        break;
    }
    return NoSchoolObjs();
}

// No object keeps a list of what it admits: each admits any.
const CDataObjs& CObjSchool::GetAllowedObjs(CObj&, int)
{
    return NoSchoolObjs();
}

// Works from either side: a student gives the subjects taken in the terms, a subject gives its
// students in them. Any other object gives an empty list.
CDataObjs CObjSchool::GetEnrolled(CObj& obj, const CDataObjs& terms)
{
    CDataObjs enrolled;
    if (auto* student = dynamic_cast<CObjStudent*>(&obj))
        student->GetTermSubjects(terms, enrolled);
    else if (auto* subject = dynamic_cast<CObjSubject*>(&obj))
        subject->GetTermStudents(terms, enrolled);
    return enrolled;
}

int CObjSchool::GetStudentLimit(CObj& obj)
{
    if (const auto* room = dynamic_cast<const CObjRoom*>(&obj))
        return room->m_maxStudents;
    auto* teacher = dynamic_cast<CObjTeacher*>(&obj);
    // Anything but a room or a teacher answers 0, the same as one of those whose limit is 0.
    return teacher != nullptr ? teacher->m_maxStudents : 0;
}

int CObjSchool::GetUnnamedStudents(CObj& group)
{
    auto* own = dynamic_cast<CObjGroup*>(&group);
    return own != nullptr ? own->m_unnamedStudents : 0;
}

CDataObjStrs CObjSchool::GetSubjectTypes(CObj& subject)
{
    CDataObjStrs types;
    if (auto* own = dynamic_cast<CObjSubject*>(&subject))
        own->CollectTypes(types);
    return types;
}

CDataObjStrs CObjSchool::GetSubjectLevels(CObj& subject)
{
    CDataObjStrs levels;
    if (auto* own = dynamic_cast<CObjSubject*>(&subject))
        own->CollectLevels(levels);
    return levels;
}

bool CObjSchool::IsKindUsed(int kind) const
{
    UINT switchPhrase = 0;
    if (kind >= kKindTeacher && kind <= kKindLastResource)
        switchPhrase = kFirstKindSwitchPhrase + static_cast<UINT>(kind);
    else if (kind == kKindStartRoom || kind == kKindEndRoom)
        switchPhrase = kFirstKindSwitchPhrase + kKindRoom;
    // Kinds without a switch leave the text empty and so count as used. The vocabulary's own text
    // goes before the language's. "0" turns a kind off, and so does a text that does not start
    // with a number, since wcstol then gives 0.
    const CString text = switchPhrase != 0 ? m_vocabulary.GetPhraseText(switchPhrase) : CString();
    return text.IsEmpty() || std::wcstol(text, nullptr, 10) != 0;
}

// The answer is a number, not just yes or no: a text "2" gives 2. A phrase without a switch gives
// 1.
int CObjSchool::IsSwitchOn(UINT phraseId) const
{
    const UINT switchPhrase = GetKindSwitchPhrase(phraseId);
    if (switchPhrase == 0)
        return 1;
    const CString text = m_vocabulary.GetPhraseText(switchPhrase);
    if (!text.IsEmpty())
        return static_cast<int>(std::wcstol(text, nullptr, 10));
    // Reached only with an empty switch. For phrases 5758 and 5286 an institution of the school
    // type gets 2; in other cases it is 1.
    return (phraseId == kUnavailablePhrase || phraseId == kOverbookedPhrase) && IsCurrentMode() ? 2 : 1;
}

void CObjSchool::FillChoiceTree(CDataTree& tree, const CString& caption, const CString& values)
{
    CObjSchoolTrees::FillChoiceTree(tree, caption, values);
}

bool CObjSchool::HasOwnCaption(const CDataStringID& caption) const
{
    // The sign is tested before the cast, since a negative number would turn into a large phrase
    // number.
    return caption.GetPhraseId() > 0 && m_vocabulary.HasOwnText(static_cast<UINT>(caption.GetPhraseId()));
}

void CObjSchool::MarkAllTreesPending()
{
    // Only marks; the work waits for FlushTreeUpdates, so several changes can share one refresh.
    ForEachMappedCollection([](CObjs& objs) { objs.m_bTreesPending = true; });
}

// Marks and then refreshes at once. The flush handles whatever is pending, including collections
// marked earlier for other reasons.
void CObjSchool::MarkKindTreesPending(int kind)
{
    MarkTreesReferringTo(kind);
    FlushTreeUpdates(true);
}

void CObjSchool::MarkTreesReferringTo(int kind)
{
    ForEachMappedCollection([kind](CObjs& objs) {
        // A collection is concerned when its schema has a row for the kind, since its trees may
        // then show that kind.
        if (objs.m_infos.HasRowForKind(kind))
            objs.m_bTreesPending = true;
    });
}

void CObjSchool::FlushTreeUpdates(bool refill)
{
    ForEachMappedCollection([refill](CObjs& objs) {
        // Leaves this one collection out; the walk goes on with the next.
        if (!objs.m_bTreesPending)
            return;
        for (int i = 0; i < objs.m_trees.GetCount(); ++i) {
            // Without refill only the controls are reset. The pending mark is cleared either way,
            // so a refill that was skipped is not made up for by a later flush.
            if (refill)
                objs.RefreshTree(objs.m_trees.GetAt(i));
            objs.m_trees.GetAt(i)->ResetControls();
        }
        objs.m_bTreesPending = false;
    });
}

void CObjSchool::OnVocabularyChanged(const std::vector<UINT>* changed)
{
    // A notice without a list may be of any phrase.
    bool typeListsChanged = changed == nullptr;
    // Without a list the tree steps in this block are left out; the quantities are still rebuilt
    // and the views are told with a null list.
    if (changed != nullptr) {
        const std::vector<UINT>& ids = *changed;
        const auto holds = [&ids](UINT first, UINT last) {
            return std::ranges::any_of(ids, [first, last](UINT id) { return id >= first && id <= last; });
        };
        for (const UINT id : ids) {
            // Phrase 3856, for example, is the switch of kind 2. The loop only marks, so several
            // switches changed together cost one flush below.
            if (id >= kFirstKindSwitchPhrase && id <= kLastKindSwitchPhrase)
                MarkTreesReferringTo(static_cast<int>(id - kFirstKindSwitchPhrase));
        }
        if (holds(kFirstKindSwitchPhrase, kLastKindSwitchPhrase)) {
            m_trees.RefreshKindSwitches();
            FlushTreeUpdates(true);
        }
        if (holds(kSchoolFirstOrderPhrase, kSchoolLastOrderPhrase))
            m_trees.SortKindsTree();
        if (holds(kYearListPhrase, kYearListPhrase))
            m_trees.FillYearTree();
        if (holds(kDepartmentListPhrase, kDepartmentListPhrase) || holds(kOrientationPhrase, kOrientationPhrase))
            m_trees.FillDepartmentSuggestionTree();
        // The orientation picks the wording of the type lists too.
        typeListsChanged = holds(kExtracurricularTypesPhrase, kExtracurricularTypesPhrase)
            || holds(kNotForSchedulingTypesPhrase, kNotForSchedulingTypesPhrase) || holds(kOrientationPhrase, kOrientationPhrase);
    }
    // The lists decide which activities are for scheduling; they have changed already, so what the
    // activities added under the old ones cannot be taken out.
    if (typeListsChanged) {
        // Takes the objects of every mapped collection, not just activities and sets, because the
        // rebuild must also empty the sums kept in the resources.
        std::vector<CObj*> objects;
        ForEachMappedCollection([&objects](CObjs& objs) {
            for (POSITION pos = objs.m_list.GetHeadPosition(); pos != nullptr;)
                objects.push_back(objs.m_list.GetNext(pos));
        });
        RebuildPlannedQuantities(objects);
    }
    const std::vector<UINT>* list = changed;
    // Sent last, when the trees and quantities already follow the new wording. The views get the
    // address of the local pointer, so it has to be read twice and is valid only during the call.
    NotifyViews(kOpVocabularyChanged, {&list});
}

// The address comes without a type, and the members differ in type, so the caller must read it as
// the property's own type. A new case here must fit that type.
void* CObjSchool::GetMemberPtr(int propId)
{
    switch (propId) {
    case kPropSchoolType:
        return &m_type;
    case kPropSchoolOnline:
        return &m_online;
    case kPropMinutesFromHome:
        return &m_minutesFromHome;
    case kPropSchoolName:
        return &m_strName;
    case kPropSchoolNumber:
        return &m_strNumber;
    case kPropSchoolDirector:
        return &m_strDirector;
    case kPropSchoolPhone:
        return &m_strPhone;
    case kPropSchoolFax:
        return &m_strFax;
    case kPropSchoolEmail:
        return &m_strEmail;
    case kPropSchoolTelegram:
        return &m_strTelegram;
    case kPropSchoolWebsite:
        return &m_strWebsite;
    case kPropSchoolAddress:
        return &m_strAddress;
    case kPropSchoolDescription:
        return &m_strDescription;
    case kPropSchoolNote:
        return &m_strNote;
    default:
        return CObj::GetMemberPtr(propId);
    }
}

void CObjSchool::SetPropertyValue(CObjProperty value)
{
    CObjProperty current;
    CObjUndoJournal* undo = GetCurrentUndo();
    // Recorded before the base class stores the value, while the old one can still be read. An
    // equal value leaves no undo step but is still passed on to the base class.
    if (undo != nullptr && !GetPropertyValue(current, value.GetPropertyId()).IsEqual(value))
        undo->RecordObject(*this, value.GetPropertyId());
    CObj::SetPropertyValue(value);
}

void CObjSchool::OnPropertyChanged(int propId)
{
    CObj::OnPropertyChanged(propId);
    // The type and the online state have their own display methods, so the general row update
    // below is not reached for them.
    if (propId == kPropSchoolType) {
        OnOrientationChanged();
    } else if (propId == kPropSchoolOnline) {
        m_trees.ShowOnline();
    } else if (CDataTreeNode* row = m_trees.m_settings.FindItemByData(static_cast<DWORD>(propId), nullptr, false);
               row != nullptr && GetPropertyValueType(propId) != PROP_TYPE_TEXT) {
        // Text rows show the member itself.
        CObjProperty value;
        // Rows of other types hold a formatted copy in the second column, which would go stale if
        // it were not written again.
        row->GetItem().SetCellText(1, GetPropertyValue(value, propId).Format(g_DefaultTextFormat));
    }
    if (propId == kPropDepartments)
        m_trees.FillDepartmentTree();
    // Only the name and the note are announced to the thread; without a current thread nothing is
    // sent.
    if (propId == kPropSchoolName || propId == kPropSchoolNote) {
        if (CObjAppThread* thread = GetCurrentAppThread())
            thread->SendInstitutionChanged();
    }
    m_trees.m_settings.UpdateControls(false, false);
    // Set for any property that arrives here, and cleared by ClearModified.
    m_modified = true;
}

void CObjSchool::OnOrientationChanged()
{
    // The thread must have the new orientation before the steps below, since the wording of the
    // type lists depends on it and the rebuild would otherwise use the old lists.
    if (CObjAppThread* thread = GetCurrentAppThread())
        thread->SetThreadOrientation(m_type);
    m_trees.ShowType();
    // The orientation is reported as if its phrase had changed. This refills the department
    // suggestions and rebuilds the planned quantities, but leaves the switches, the order of kinds
    // and the year tree alone.
    const std::vector<UINT> changed = {kOrientationPhrase};
    OnVocabularyChanged(&changed);
}
