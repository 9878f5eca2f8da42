#include "schedule/cells/SchedCell.h"

#include "foundation/data/DataObjStrs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/color/ColorText.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjGroup.h"
#include "model/ObjLesson.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/dates/TimeOfDayText.h"
#include "schedule/cells/SchedDocument.h"
#include "schedule/cells/SchedLessonArray.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cwchar>

namespace {

// The order in which the comparison by objects looks at the kinds.
constexpr std::array kCellCompareKinds{kKindSubject, kKindTeacher, kKindGroup, kKindStudent, kKindRoom, kKindEquipment};
// More offered objects than this are stored as chosen, not in the activity's order.
constexpr int kMaxOrderedChoices = 10;

bool IsResourceKind(int kind)
{
    return kind >= 0 && kind <= kKindLastResource;
}

// Every property of from with a display text has an equal entry in to.
bool PropertiesAreIn(const CSchedCellEx* from, const CSchedCellEx* to)
{
    if (from == nullptr)
        return true;
    const CObjProperties& values = from->m_userProperties;
    for (int i = 0; i < values.GetCount(); ++i) {
        const CObjProperty& value = *values.GetPtrAt(i);
        if (value.Format(g_DefaultTextFormat).IsEmpty())
            continue;
        const CObjProperty* entry = to != nullptr ? to->m_userProperties.Lookup(value) : nullptr;
        if (entry == nullptr || !entry->IsEqual(value))
            return false;
    }
    return true;
}

// The choice attributes in the order they are written and read.
constexpr std::array kCellXmlChoiceKinds{kKindSubject, kKindGroup, kKindStudent, kKindTeacher, kKindRoom, kKindEquipment};

// The attributes of an element "c" that a cell reads, each the first of its name, found in one pass:
// a day's part holds thousands of cells, and a search of the element for each name was much of
// reading one. Each is kept as its place on the element, small enough that clearing them all costs a
// few stores.
class CellXmlAttributes {
public:
    enum Name : int {
        kActivityAttr, kStartAttr, kLengthAttr, kBlockedAttr, kBlockedForAttr, kFixatedAttr, kNoteAttr, kTypeAttr,
        kLinkAttr, kColorAttr, kSequenceAttr, kFirstChoice, kNames = kFirstChoice + static_cast<int>(kCellXmlChoiceKinds.size())
    };

    explicit CellXmlAttributes(CDataXml::xml_node node) : m_node(node)
    {
        m_places.fill(kMissing);
        for (unsigned i = 0; i < node.attribute_count(); ++i) {
            if (const int name = NameOf(node.attribute_at(i).name_or_null()); name >= 0 && m_places[name] == kMissing)
                m_places[name] = i;
        }
    }

    static bool IsActivity(LPCTSTR name) { return NameOf(name) == kActivityAttr; }

    // An empty handle for a name the element lacks.
    CDataXml::xml_attribute operator[](Name name) const { return m_node.attribute_at(m_places[name]); }
    // The choice attribute of a kind 0 to 5.
    CDataXml::xml_attribute Choice(int kind) const { return m_node.attribute_at(m_places[kFirstChoice + kind]); }

private:
    static int NameOf(LPCTSTR name)
    {
        if (name == nullptr || name[0] == 0)
            return -1;
        if (name[1] == 0) {
            switch (name[0]) {
            case L'a': return kActivityAttr;
            case L'l': return kStartAttr;
            case L'n': return kLengthAttr;
            case L'b': return kBlockedAttr;
            case L'o': return kBlockedForAttr;
            case L'f': return kFixatedAttr;
            case L'h': return kNoteAttr;
            case L'z': return kColorAttr;
            default: break;
            }
        }
        for (const int kind : kCellXmlChoiceKinds) {
            if (std::wcscmp(GetChoiceAttrName(kind), name) == 0)
                return kFirstChoice + kind;
        }
        const auto is = [name](const wchar_t* other) { return std::wcscmp(name, other) == 0; };
        return is(L"ty") ? kTypeAttr : is(L"li") ? kLinkAttr : is(L"sq") ? kSequenceAttr : -1;
    }

    // Past any place: attribute_at answers an empty handle.
    static constexpr unsigned kMissing = static_cast<unsigned>(-1);

    CDataXml::xml_node m_node;
    std::array<unsigned, kNames> m_places;
};

// The reference that an attribute's characters name, read where they lie.
CDataObj ReferenceOf(const CDataXml::xml_attribute& attribute, int kind, const CDataObjReading& references)
{
    CDataObj ref;
    ref.FromText(attribute.value_or_null(), kind, references);
    return ref;
}

const CString& EmptyCellText()
{
    static const CString empty;
    return empty;
}

}  // namespace

CSchedCell::CSchedCell(const CDataObj& activity) : m_activity(activity) {}

CSchedCell::CSchedCell(CDataXml::xml_node node, const CDataObj& day, const CObjs* cells)
{
    ReadXml(node, day, cells);
}

CSchedCell::CSchedCell(CDataXml::xml_node node, const CDataObj& day, const PartReading& reading)
{
    ReadXml(node, day, reading);
}

CSchedCell::PartReading::PartReading(const CObjs* cells)
{
    for (int i = 0; cells != nullptr && i < cells->m_infos.GetCount(); ++i) {
        const CObjPropertyInfo* row = cells->m_infos.GetAt(i);
        if (row->GetPropertyId() >= kPropFirstExtra && !row->m_strAttr.IsEmpty())
            userRows.push_back(row);
    }
}

void CSchedCell::PartReading::Prefetch(CDataXml::xml_node node) const
{
    for (unsigned i = 0; i < node.attribute_count(); ++i) {
        const CDataXml::xml_attribute attribute = node.attribute_at(i);
        if (CellXmlAttributes::IsActivity(attribute.name_or_null())) {
            references.Prefetch(attribute.value_or_null());
            return;
        }
    }
}

CSchedCell::CSchedCell(const CSchedCell& other) : CSchedCellObjects()
{
    CopyFrom(other);
}

CSchedCell::CSchedCell(const CSchedCell* other)
{
    if (other != nullptr)
        CopyFrom(*other);
}

CSchedCell::~CSchedCell() = default;

void CSchedCell::CopyFrom(const CSchedCell& other)
{
    if (&other == this)
        return;
    m_activity = other.m_activity;
    CopyChoices(other.m_choices.get());
    m_time = other.m_time;
    m_flags = other.m_flags;
    m_blockedFor = other.m_blockedFor;
    if (!other.m_ex)
        m_ex.reset();
    else if (m_ex)
        *m_ex = *other.m_ex;
    else
        m_ex = std::make_unique<CSchedCellEx>(*other.m_ex);
}

void CSchedCell::DeleteFollowing()
{
    CSchedCell* cell = m_next;
    m_next = nullptr;
    while (cell != nullptr) {
        CSchedCell* next = cell->m_next;
        cell->m_next = nullptr;
        delete cell;
        cell = next;
    }
}

void CSchedCell::DeleteChain()
{
    DeleteFollowing();
    delete this;
}

CObjActivity* CSchedCell::GetActivity() const
{
    return KindOf(m_activity) == kKindActivity ? static_cast<CObjActivity*>(m_activity.m_pObj) : nullptr;
}

CObj* CSchedCell::GetActivitySet() const
{
    CObjActivity* activity = GetActivity();
    return activity != nullptr ? activity->GetParent().m_pObj : nullptr;
}

bool CSchedCell::IsOnline() const
{
    const CObjActivity* activity = GetActivity();
    return activity != nullptr && activity->m_online;
}

bool CSchedCell::HasDatedActivity() const
{
    CObjActivity* activity = GetActivity();
    return activity != nullptr && activity->IsExtracurricular();
}

bool CSchedCell::HasFlag(BYTE flag, bool wholeChain) const
{
    for (const CSchedCell* cell = this; cell != nullptr; cell = wholeChain ? cell->m_next : nullptr) {
        if ((cell->m_flags & flag) != 0)
            return true;
    }
    return false;
}

bool CSchedCell::IsFixated(bool wholeChain) const
{
    return HasFlag(kFixated, wholeChain);
}

CDataObj CSchedCell::GetBlockedFor() const
{
    return (m_flags & kBlocked) != 0 ? m_blockedFor : CDataObj();
}

void CSchedCell::SetChainBlockedFor(const CDataObj& ref)
{
    for (CSchedCell* cell = this; cell != nullptr; cell = cell->m_next)
        cell->m_blockedFor = ref;
}

int CSchedCell::CountFollowing() const
{
    int count = 0;
    for (const CSchedCell* cell = m_next; cell != nullptr; cell = cell->m_next)
        ++count;
    return count;
}

CDataObjs CSchedCell::GetChainActivities() const
{
    CDataObjs activities;
    for (const CSchedCell* cell = this; cell != nullptr; cell = cell->m_next) {
        if (cell->m_activity.IsSet() && activities.Find(cell->m_activity) < 0)
            activities.Add(cell->m_activity);
    }
    return activities;
}

CDataObjs CSchedCell::GetBlockedForObjects(bool wholeChain) const
{
    CDataObjs objects;
    for (const CSchedCell* cell = this; cell != nullptr; cell = wholeChain ? cell->m_next : nullptr) {
        const CDataObj blockedFor = cell->GetBlockedFor();
        if (blockedFor.IsSet() && objects.Find(blockedFor) < 0)
            objects.Add(blockedFor);
    }
    return objects;
}

int CSchedCell::GetTotalLength(bool wholeChain, int* unblocked) const
{
    int total = 0;
    int open = 0;
    for (const CSchedCell* cell = this; cell != nullptr; cell = wholeChain ? cell->m_next : nullptr) {
        total += cell->m_time.GetLength();
        if ((cell->m_flags & kBlocked) == 0)
            open += cell->m_time.GetLength();
    }
    if (unblocked != nullptr)
        *unblocked = open;
    return total;
}

CSchedCell* CSchedCell::FindFollowingSame(const CDataObj& activity, const CSchedTime& time) const
{
    for (CSchedCell* cell = m_next; cell != nullptr; cell = cell->m_next) {
        if (cell->m_activity.IsSame(activity) && cell->m_time == time)
            return cell;
    }
    return nullptr;
}

bool CSchedCell::FindLessons(CSchedLessonArrayHold& lessons, int& first, int& last, bool* covered,
                             const CSchedTime* time) const
{
    const CSchedTime& range = time != nullptr ? *time : m_time;
    lessons = nullptr;
    if (CSchedDocument* document = GetSchedDocument(); document != nullptr)
        lessons = m_activity.IsSet() ? document->GetActivityLessonArray(m_activity, range)
                                     : document->GetLessonArray(GetBlockedFor(), range);
    return lessons != nullptr && lessons->FindLessons(range, first, last, covered);
}

CDataObjs CSchedCell::GetCoveredPeriods() const
{
    CSchedLessonArrayHold lessons;
    int first = 0;
    int last = -1;
    return FindLessons(lessons, first, last) ? lessons->GetPeriods(first, last) : CDataObjs();
}

CDataObjs CSchedCell::GetObjects(int kind) const
{
    const auto blocked = [this, kind] {
        CDataObjs objects;
        const CDataObj blockedFor = GetBlockedFor();
        const int blockedKind = blockedFor.GetKind();
        const bool roomRole = (kind == kKindStartRoom || kind == kKindEndRoom) && blockedKind == kKindRoom;
        if (blockedFor.IsSet() && (blockedKind == kind || roomRole))
            objects.Add(blockedFor);
        return objects;
    };
    // Made in place: a list that has no moves would otherwise be copied once more.
    CObjActivity* activity = kind == kKindPeriod ? nullptr : GetActivity();
    CDataObjs objects = kind == kKindPeriod ? GetCoveredPeriods()
                        : activity != nullptr ? GetActivityObjects(*activity, kind)
                                              : blocked();
    objects.SetFlags(1);
    return objects;
}

CDataObjs CSchedCell::GetObjectsWhere(int kind, const std::function<bool(CObj&)>& keep) const
{
    CDataObjs kept;
    const auto keepOf = [&kept, &keep](const CDataObjs& objects) {
        for (int i = 0; i < objects.GetCount(); ++i) {
            const CDataObj& ref = *objects.GetPtrAt(i);
            if (ref.m_pObj != nullptr && keep(*ref.m_pObj))
                kept.Add(ref);
        }
    };
    const bool withActivity = GetActivity() != nullptr;
    // An activity's resources are read where they lie, not copied.
    const auto keepKind = [&](int of) {
        if (!withActivity || !IsResourceKind(of))
            keepOf(GetObjects(of));
        else if (const CDataObjs* listed = FindResourceObjects(of); listed != nullptr)
            keepOf(*listed);
    };
    if (!withActivity || (kind != kKindStudentsAndGroupStudents && kind != kKindTeachersAndGroupTeachers)) {
        keepKind(kind);
    } else {
        const int memberKind = kind == kKindStudentsAndGroupStudents ? kKindStudent : kKindTeacher;
        keepKind(memberKind);
        if (const CDataObjs* groups = FindResourceObjects(kKindGroup); groups != nullptr) {
            for (int i = 0; i < groups->GetCount(); ++i) {
                CDataObjs members;
                groups->GetPtrAt(i)->m_pObj->GetMembers(members, memberKind);
                keepOf(members);
            }
        }
        // Sorting what was kept gives the order the whole joined list would have.
        kept.Sort(true);
    }
    kept.SetFlags(1);
    return kept;
}

CDataObjs CSchedCell::GetObjects(int kind, int* count, int* index, CDataObj* ref) const
{
    if (count != nullptr) {
        if (kind == kKindGroupStudents && GetActivity() != nullptr)
            GetGroupMembers(kKindStudent, count);
        else
            *count = GetObjects(kind).GetCount();
        return CDataObjs();
    }
    if (index != nullptr) {
        if (ref != nullptr)
            *ref = GetObjects(kind).GetAt(*index);
        return CDataObjs();
    }
    return GetObjects(kind);
}

const CDataObjs* CSchedCell::FindResourceObjects(int kind) const
{
    const CObjActivity* activity = GetActivity();
    if (activity == nullptr || !IsResourceKind(kind))
        return nullptr;
    const CDataObjs& refs = activity->GetRefs(kind);
    return CObjActivity::IsOpenList(refs) ? FindChoices(kind) : &refs;
}

CDataObjs CSchedCell::GetActivityObjects(CObjActivity& activity, int kind) const
{
    if (IsResourceKind(kind)) {
        const CDataObjs* listed = FindResourceObjects(kind);
        return listed != nullptr ? *listed : CDataObjs();
    }
    switch (kind) {
    case kKindActivity:
        return CDataObjs(m_activity);
    case kKindSet: {
        const CDataObj set = activity.GetParent();
        return set.IsSet() ? CDataObjs(set) : CDataObjs();
    }
    case kKindGroupStudents:
    case kKindGroupTeachers:
        return GetGroupMembers(kind == kKindGroupStudents ? kKindStudent : kKindTeacher);
    case kKindStartRoom:
    case kKindEndRoom:
        if (IsOpenKind(kKindRoom)) {
            const CDataObj* room = GetChosenRoom(kind == kKindStartRoom ? OBJREF_START_ROOM : OBJREF_END_ROOM);
            return room != nullptr ? CDataObjs(*room) : CDataObjs();
        }
        break;
    case kKindMainTeachers:
    case kKindAssistants:
    case kKindObservers:
        if (IsOpenKind(kKindTeacher)) {
            const short role = kind == kKindMainTeachers ? 0 : kind == kKindAssistants ? OBJREF_ASSISTANT : OBJREF_OBSERVER;
            return GetChosenTeachers(role);
        }
        break;
    case kKindStudentsAndGroupStudents:
    case kKindTeachersAndGroupTeachers: {
        const bool students = kind == kKindStudentsAndGroupStudents;
        CDataObjs joined = GetActivityObjects(activity, students ? kKindStudent : kKindTeacher);
        joined.AddArray(GetGroupMembers(students ? kKindStudent : kKindTeacher));
        joined.Sort(true);
        return joined;
    }
    default:
        break;
    }
    return activity.AccessRefs(kind, nullptr, nullptr, nullptr);
}

CDataObjs CSchedCell::GetGroupMembers(int memberKind, int* count) const
{
    if (count != nullptr)
        *count = 0;
    CDataObjs members;
    const CDataObjs groups = GetObjects(kKindGroup);
    for (int i = 0; i < groups.GetCount(); ++i) {
        CObj* group = groups.GetPtrAt(i)->m_pObj;
        CDataObjs ofGroup;
        group->GetMembers(ofGroup, memberKind);
        if (count == nullptr) {
            members.AddArray(ofGroup);
            continue;
        }
        *count += ofGroup.GetCount();
        if (const auto* counted = dynamic_cast<const CObjGroup*>(group);
            counted != nullptr && memberKind == kKindStudent && !ofGroup.IsEmpty())
            *count += counted->m_unnamedStudents;
    }
    return members;
}

bool CSchedCell::Involves(const CDataObj& ref) const
{
    if ((m_flags & kBlocked) != 0)
        return m_blockedFor.IsSame(ref);
    const CObjActivity* activity = GetActivity();
    if (activity == nullptr)
        return false;
    const int kind = ref.GetKind();
    if (IsResourceKind(kind) && IsOpenKind(kind)) {
        const CDataObjs* chosen = FindChoices(kind);
        return chosen != nullptr && chosen->Find(ref) >= 0;
    }
    if (kind == kKindActivity || kind == kKindChangeActivities)
        return ref.IsSame(CDataObj(m_activity.m_pObj));
    return activity->GetRefs(kind).Find(ref) >= 0;
}

int CSchedCell::GetEquipmentQuantity(const CDataObj& equipment) const
{
    const CDataObjs objects = GetObjects(kKindEquipment);
    const CDataObj* found = objects.Lookup(equipment);
    return found != nullptr ? found->GetQuantityOrOne() : 0;
}

bool CSchedCell::IsInDepartment(const CString& department) const
{
    CObjActivity* activity = GetActivity();
    if (activity == nullptr)
        return false;
    if (!activity->m_departments.IsEmpty())
        return !activity->IsOutsideDepartment(department);
    for (int kind = 0; kind <= kKindLastResource; ++kind) {
        const CDataObjs objects = GetObjects(kind);
        if (!objects.IsEmpty() && !objects.AnyOutsideDepartment(department))
            return true;
    }
    return false;
}

void CSchedCell::CollectDepartments(CDataObjStrs& out) const
{
    const CObjActivity* activity = GetActivity();
    if (activity != nullptr && !activity->m_departments.IsEmpty()) {
        out.AddArray(activity->m_departments);
        return;
    }
    for (int kind = 0; kind <= kKindLastResource; ++kind)
        out.AddArray(GetObjects(kind).CollectDepartments());
}

bool CSchedCell::HasDepartment(const CString& department) const
{
    CDataObjStrs departments;
    CollectDepartments(departments);
    return departments.Find(CDataObjStr(department)) >= 0;
}

bool CSchedCell::IsOpenKind(int kind) const
{
    const CObjActivity* activity = GetActivity();
    return activity != nullptr && activity->IsRefsOpen(kind);
}

CDataObjs* CSchedCell::FindChoices(int kind) const
{
    if (!m_choices)
        return nullptr;
    for (int i = 0; i < m_choices->GetCount(); ++i) {
        if (*m_choices->GetKeyAt(i) == kind)
            return m_choices->GetValueAt(i);
    }
    return nullptr;
}

const CDataObj* CSchedCell::GetChosenRoom(short role) const
{
    const CDataObjs* rooms = FindChoices(kKindRoom);
    return rooms != nullptr ? rooms->FindFlagsPtr(role) : nullptr;
}

CDataObjs CSchedCell::GetChosenTeachers(short role) const
{
    const CDataObjs* teachers = FindChoices(kKindTeacher);
    if (teachers == nullptr)
        return CDataObjs();
    return role == 0 ? teachers->SelectWithoutFlags(OBJREF_ROLES) : teachers->SelectFlags(role);
}

CDataObjChoices& CSchedCell::MakeChoices()
{
    if (!m_choices)
        m_choices = std::make_unique<CDataObjChoices>(g_ChoiceSlots);
    return *m_choices;
}

CDataObjs CSchedCell::GetChoices(int kind) const
{
    const CDataObjs* list = FindChoices(kind);
    return list != nullptr ? *list : CDataObjs();
}

bool CSchedCell::HasChoice(int kind) const
{
    const CDataObjs* list = FindChoices(kind);
    return list != nullptr && !list->IsEmpty();
}

bool CSchedCell::IsChosen(int kind, const CDataObj& ref) const
{
    const CDataObjs* list = FindChoices(kind);
    return list != nullptr && list->FindEqual(ref) >= 0;
}

void CSchedCell::SetChoices(int kind, const CDataObjs& list)
{
    if (!IsResourceKind(kind) || (list.IsEmpty() && !m_choices))
        return;
    MakeChoices();
    CDataObjs* target = FindChoices(kind);
    const CObjActivity* activity = GetActivity();
    const CDataObjs* offered = activity != nullptr && kind != kKindEquipment ? &activity->GetRefs(kind) : nullptr;
    if (offered != nullptr && offered->GetCount() <= kMaxOrderedChoices && offered->Intersects(list)
        && !offered->HasAnyFlags() && !list.HasAnyFlags()) {
        // The chosen elements themselves, in the order the activity offers them.
        CDataObjs ordered;
        for (int i = 0; i < offered->GetCount(); ++i) {
            if (const CDataObj* chosen = list.Lookup(*offered->GetPtrAt(i)))
                ordered.Add(*chosen);
        }
        ordered.AddArray(list);
        *target = ordered;
    } else {
        *target = list;
    }
    target->SetFlags(1);
}

void CSchedCell::SetAllChoices(const CDataObjChoices& choices)
{
    for (int i = 0; i < choices.GetCount(); ++i)
        SetChoices(*choices.GetKeyAt(i), *choices.GetValueAt(i));
}

void CSchedCell::CopyChoices(const CDataObjChoices* choices)
{
    if (choices != nullptr)
        SetAllChoices(*choices);
    else
        m_choices.reset();
}

void CSchedCell::ClearChoices(int kind)
{
    if (kind == -1)
        m_choices.reset();
    else if (CDataObjs* list = FindChoices(kind))
        list->RemoveAll(true);
}

void CSchedCell::ReplaceChoices(int kind, const CDataObjs& oldList, const CDataObjs& newList)
{
    if (!IsResourceKind(kind) || (!m_choices && newList.IsEmpty()))
        return;
    MakeChoices();
    CDataObjs* list = FindChoices(kind);
    if (!oldList.IsEmpty() && !oldList.Intersects(*list))
        return;
    for (int i = 0; i < oldList.GetCount(); ++i)
        list->Remove(*oldList.GetPtrAt(i));
    list->AddArray(newList);
}

void CSchedCell::IntersectChoices(int kind, const CDataObjs& list)
{
    if (CDataObjs* chosen = kind != -1 ? FindChoices(kind) : nullptr)
        *chosen = chosen->Intersect(list);
}

int CSchedCell::DropChoices(int kind, bool keep, const CDataObjs* except)
{
    const CObjActivity* activity = GetActivity();
    if (activity == nullptr || !m_choices)
        return m_choices ? m_choices->GetCount() : 0;
    for (int i = 0; i < m_choices->GetCount(); ++i) {
        const int key = *m_choices->GetKeyAt(i);
        CDataObjs& chosen = *m_choices->GetValueAt(i);
        if ((kind != -1 && key != kind) || !activity->IsChoiceList(key)
            || (except != nullptr && chosen.Intersects(*except)))
            continue;
        if (keep) {
            CSchedCellEx& ex = MakeExtension();
            if (!ex.m_savedChoices)
                ex.m_savedChoices = std::make_unique<CDataObjChoices>(g_ChoiceSlots);
            *ex.m_savedChoices->GetValueAt(i) = chosen;
        }
        chosen.RemoveAll(true);
    }
    return m_choices->GetCount();
}

void CSchedCell::ChooseAllOpen()
{
    const CObjActivity* activity = GetActivity();
    if (activity == nullptr)
        return;
    for (int kind = 0; kind <= kKindLastResource; ++kind) {
        if (activity->IsRefsOpen(kind))
            SetChoices(kind, CDataObjs(activity->GetRefs(kind)));
    }
}

bool CSchedCell::IsKindMissing(int kind, bool open) const
{
    const CObjActivity* activity = GetActivity();
    if (activity == nullptr)
        return false;
    for (int k = kind == -1 ? 0 : kind; k <= (kind == -1 ? kKindLastResource : kind); ++k) {
        const bool asks = open ? activity->IsRefsOpen(k) : activity->IsChoiceList(k);
        if (asks && !HasChoice(k))
            return true;
    }
    return false;
}

CSchedCellEx& CSchedCell::MakeExtension()
{
    if (!m_ex)
        m_ex = std::make_unique<CSchedCellEx>();
    return *m_ex;
}

void CSchedCell::DropEmptyExtension()
{
    if (m_ex && m_ex->HoldsNothing())
        m_ex.reset();
}

const CString& CSchedCell::GetText() const
{
    return m_ex ? m_ex->m_note : EmptyCellText();
}

const CString& CSchedCell::GetType() const
{
    return m_ex ? m_ex->m_type : EmptyCellText();
}

const CString& CSchedCell::GetLink() const
{
    if (m_ex && !m_ex->m_link.IsEmpty())
        return m_ex->m_link;
    const CObjActivity* activity = GetActivity();
    return activity != nullptr ? activity->m_strLink : EmptyCellText();
}

int CSchedCell::GetColor() const
{
    return m_ex ? m_ex->m_color : -1;
}

int CSchedCell::GetSequenceNumber() const
{
    return m_ex ? m_ex->m_sequenceNumber : 0;
}

int CSchedCell::GetJoinedDays() const
{
    return m_ex ? m_ex->m_joinedDays : 0;
}

int CSchedCell::GetJoinedPeriods() const
{
    return m_ex ? m_ex->m_joinedPeriods : 0;
}

ULONGLONG CSchedCell::GetChangeMarks() const
{
    return m_ex ? m_ex->m_changeMarks : 0;
}

bool CSchedCell::HasChangeMark(int bit) const
{
    return (GetChangeMarks() & (1ULL << bit)) != 0;
}

CDataObj CSchedCell::GetSource() const
{
    return m_ex ? m_ex->m_source : CDataObj();
}

CDataObjs CSchedCell::GetRemovedObjects(int kind) const
{
    if (!m_ex || !m_ex->m_removedObjects)
        return CDataObjs();
    return *m_ex->m_removedObjects->Lookup(kind);
}

bool CSchedCell::HasRemovedObjects() const
{
    return m_ex && m_ex->m_removedObjects && !m_ex->m_removedObjects->IsEmpty();
}

CObjProperty CSchedCell::GetUserProperty(int propId) const
{
    return m_ex ? m_ex->m_userProperties.Get(propId) : CObjProperty(propId, nullptr);
}

CObjProperties CSchedCell::GetUserProperties() const
{
    return m_ex ? m_ex->m_userProperties : CObjProperties();
}

void CSchedCell::SetExtensionText(CString CSchedCellEx::* member, const CString& text)
{
    if (!text.IsEmpty()) {
        MakeExtension().*member = text;
    } else if (m_ex) {
        (*m_ex).*member = text;
        DropEmptyExtension();
    }
}

void CSchedCell::SetText(const CString& text)
{
    SetExtensionText(&CSchedCellEx::m_note, text);
}

void CSchedCell::SetType(const CString& text)
{
    SetExtensionText(&CSchedCellEx::m_type, text);
}

void CSchedCell::SetLink(const CString& text)
{
    SetExtensionText(&CSchedCellEx::m_link, text);
}

void CSchedCell::SetColor(int color)
{
    if (color != -1) {
        MakeExtension().m_color = color;
    } else if (m_ex) {
        m_ex->m_color = -1;
        DropEmptyExtension();
    }
}

void CSchedCell::SetSequenceNumber(int number)
{
    if (number != 0 || m_ex)
        MakeExtension().m_sequenceNumber = number;
}

void CSchedCell::SetJoinedDays(int days)
{
    if (days != 0 || m_ex)
        MakeExtension().m_joinedDays = days;
}

void CSchedCell::SetJoinedPeriods(int periods)
{
    if (periods != 0 || m_ex)
        MakeExtension().m_joinedPeriods = periods;
}

void CSchedCell::SetChangeMark(int bit)
{
    MakeExtension().m_changeMarks |= 1ULL << bit;
}

void CSchedCell::SetSource(const CDataObj& source)
{
    MakeExtension().m_source = source;
}

void CSchedCell::SetRemovedObjects(int kind, const CDataObjs& list)
{
    if (!IsResourceKind(kind))
        return;
    CSchedCellEx& ex = MakeExtension();
    if (!ex.m_removedObjects)
        ex.m_removedObjects = std::make_unique<CDataObjChoices>(g_ChoiceSlots);
    *ex.m_removedObjects->Lookup(kind) = list;
}

void CSchedCell::ClearRemovedObjects()
{
    if (m_ex)
        m_ex->m_removedObjects.reset();
}

void CSchedCell::SetUserProperty(const CObjProperty& value)
{
    MakeExtension().m_userProperties.Set(value);
}

void CSchedCell::SetUserProperties(const CObjProperties& values)
{
    MakeExtension().m_userProperties = values;
}

bool CSchedCell::HaveSameTexts(const CSchedCell& other) const
{
    // Without extensions both have only their activities' links, which one activity shares: the pieces
    // of one lesson most often, which are compared without a look at the activity.
    if (!m_ex && !other.m_ex)
        return m_activity.m_pObj == other.m_activity.m_pObj || GetLink() == other.GetLink();
    return GetText() == other.GetText() && GetType() == other.GetType() && GetLink() == other.GetLink()
        && HasSameUserProperties(other);
}

bool CSchedCell::HaveEqualObjects(const CSchedCell& other, int options) const
{
    for (const int kind : kCellCompareKinds) {
        const CDataObjs mine = GetObjects(kind);
        const CDataObjs theirs = other.GetObjects(kind);
        if ((options & kByContainedObjects) != 0 ? !mine.IsSubsetOf(theirs) : !(mine == theirs))
            return false;
    }
    return true;
}

bool CSchedCell::PassesCommonChecks(const CSchedCell& other, int options, bool byObjects) const
{
    constexpr BYTE kCompared = kBlocked | kDisplayCopy;
    if ((options & kIgnoreTexts) == 0 && !HaveSameTexts(other))
        return false;
    if ((m_flags & kCompared) != (other.m_flags & kCompared))
        return false;
    if ((options & kWithChangeMarks) != 0 && GetChangeMarks() != other.GetChangeMarks())
        return false;
    if ((options & kWithRemovedObjects) != 0 && !HasSameRemovedObjects(other, -1))
        return false;
    if ((options & kIgnoreBlockedFor) == 0 && !GetBlockedFor().IsSame(other.GetBlockedFor()))
        return false;
    return !byObjects || (options & kIgnoreOnline) != 0 || IsOnline() == other.IsOnline();
}

bool CSchedCell::IsEqual(const CSchedCell& other, int options) const
{
    if (m_activity.IsSet() && other.m_activity.IsSet()) {
        if ((options & (kByObjects | kByContainedObjects)) != 0)
            return HaveEqualObjects(other, options) && PassesCommonChecks(other, options, true);
        if (!m_activity.IsSame(other.m_activity))
            return false;
        if ((options & kIgnoreChoices) == 0 && !HasSameChoices(other))
            return false;
        return PassesCommonChecks(other, options, false)
            && ((options & kIgnoreFixated) != 0 || (m_flags & kFixated) == (other.m_flags & kFixated));
    }
    if (m_activity.IsOtherObj(other.m_activity))
        return false;
    constexpr BYTE kCompared = kBlocked | kDisplayCopy;
    if ((m_flags & kCompared) != (other.m_flags & kCompared))
        return false;
    if ((options & kIgnoreTexts) == 0 && !(HaveSameTexts(other) && GetColor() == other.GetColor()))
        return false;
    return (options & kIgnoreBlockedFor) != 0 || m_blockedFor.IsSame(other.m_blockedFor);
}

const CSchedCell* CSchedCell::FindEqualFrom(const CSchedCell* first, const CSchedCell& cell, int options)
{
    for (const CSchedCell* found = first; found != nullptr; found = found->m_next) {
        if (found->Matches(cell, options))
            return found;
    }
    return nullptr;
}

bool CSchedCell::Matches(const CSchedCell& cell, int options) const
{
    return IsEqual(cell, options) && ((options & kCovering) == 0 || m_time.Intersect(cell.m_time) == cell.m_time);
}

CSchedCell* CSchedCell::FindEqual(const CSchedCell& cell, int options)
{
    return const_cast<CSchedCell*>(FindEqualFrom(this, cell, options));
}

bool CSchedCell::ChainIsIn(const CSchedCell* other, int options) const
{
    if (other == nullptr)
        return false;
    for (const CSchedCell* cell = this; cell != nullptr; cell = cell->m_next) {
        if (FindEqualFrom(other, *cell, options) == nullptr)
            return false;
    }
    return true;
}

bool CSchedCell::ChainsMatch(const CSchedCell* other, int options) const
{
    return ChainIsIn(other, options) && other->ChainIsIn(this, options);
}

bool CSchedCell::HasEqualOverlapping(const CSchedCell& cell, int options) const
{
    for (const CSchedCell* found = this; found != nullptr; found = found->m_next) {
        if (found->IsEqual(cell, options) && found->m_time.Intersect(cell.m_time).IsValid())
            return true;
    }
    return false;
}

bool CSchedCell::IsBefore(const CSchedCell& other) const
{
    const CDataObj& mine = m_time.m_obj;
    const CDataObj& theirs = other.m_time.m_obj;
    if (mine.IsOtherObj(theirs))
        return mine.Compare(theirs);
    if (mine.m_qty != theirs.m_qty)
        return mine.m_qty < theirs.m_qty;
    if (m_time.m_start != other.m_time.m_start)
        return m_time.m_start < other.m_time.m_start;
    return m_activity.Compare(other.m_activity);
}

bool CSchedCell::CanMerge(const CSchedCell& other, int options) const
{
    return m_time.Merge(other.m_time).IsValid(true) && IsEqual(other, options | kWithChangeMarks);
}

void CSchedCell::MergeTime(const CSchedCell& other)
{
    m_time.MergeWith(other.m_time);
}

bool CSchedCell::HasSameChoices(const CSchedCell& other) const
{
    // Cells without choices are alike without a look at the activity, which merging cells ask often.
    if (!m_choices && !other.m_choices)
        return true;
    if (GetActivity() == nullptr)
        return true;
    if (!m_choices) {
        for (int i = 0; i < other.m_choices->GetCount(); ++i) {
            if (!other.m_choices->GetValueAt(i)->IsEmpty())
                return false;
        }
        return true;
    }
    for (int i = 0; i < m_choices->GetCount(); ++i) {
        if (!IsOpenKind(*m_choices->GetKeyAt(i)))
            continue;
        const CDataObjs& mine = *m_choices->GetValueAt(i);
        const CDataObjs* theirs = other.m_choices ? other.m_choices->GetValueAt(i) : nullptr;
        if (mine.IsEmpty() ? theirs != nullptr && !theirs->IsEmpty() : theirs == nullptr || !(mine == *theirs))
            return false;
    }
    return true;
}

bool CSchedCell::HasSameUserProperties(const CSchedCell& other) const
{
    return PropertiesAreIn(m_ex.get(), other.m_ex.get()) && PropertiesAreIn(other.m_ex.get(), m_ex.get());
}

bool CSchedCell::HasSameRemovedObjects(const CSchedCell& other, int kind) const
{
    const CDataObjChoices* mine = m_ex ? m_ex->m_removedObjects.get() : nullptr;
    const CDataObjChoices* theirs = other.m_ex ? other.m_ex->m_removedObjects.get() : nullptr;
    const auto hasAny = [kind](const CDataObjChoices* removed) {
        return removed != nullptr && (kind == -1 ? !removed->IsEmpty() : !removed->Lookup(kind)->IsEmpty());
    };
    if (!hasAny(mine) && !hasAny(theirs))
        return true;
    if (mine == nullptr || theirs == nullptr)
        return false;
    return kind == -1 ? mine->IsEqual(*theirs) : *mine->Lookup(kind) == *theirs->Lookup(kind);
}

void CSchedCell::WriteXml(CDataXml::xml_node parent, const CObjs* cells) const
{
    CDataXml::xml_node element = parent.append_child(CDataXml::node_element);
    element.set_name(L"c");
    element.append_attribute(L"l", m_time.FormatStart(false, true));
    element.append_attribute(L"n", m_time.FormatLength(false));
    element.append_attribute(L"a", m_activity.GetText());
    if (m_choices) {
        for (int i = 0; i < m_choices->GetCount(); ++i) {
            const CDataObjs& chosen = *m_choices->GetValueAt(i);
            if (!chosen.IsEmpty())
                element.append_attribute(GetChoiceAttrName(*m_choices->GetKeyAt(i)), chosen.GetText());
        }
    }
    const auto writeText = [&element](const wchar_t* name, const CString& text) {
        if (!text.IsEmpty())
            element.append_attribute(name, text);
    };
    if (m_ex) {
        writeText(L"h", m_ex->m_note);
        writeText(L"ty", m_ex->m_type);
        writeText(L"li", m_ex->m_link);
        if (m_ex->m_color != -1)
            element.append_attribute(L"z", FormatColorHex(m_ex->m_color));
        if (m_ex->m_sequenceNumber != 0)
            element.get_attribute_or_add(L"sq").SetIntValue(m_ex->m_sequenceNumber);
        const CObjProperties& values = m_ex->m_userProperties;
        for (int i = 0; i < values.GetCount() && cells != nullptr; ++i) {
            const CObjProperty& value = *values.GetPtrAt(i);
            const CObjPropertyInfo* row = cells->m_infos.Find(value.GetPropertyId());
            if (row != nullptr && !row->m_strAttr.IsEmpty())
                writeText(row->m_strAttr, value.ToText(row->GetTextOptions()));
        }
    }
    if ((m_flags & kBlocked) != 0) {
        element.append_attribute(L"b", L"1");
        element.append_attribute(L"o", m_blockedFor.GetText());
    }
    if ((m_flags & kFixated) != 0)
        element.append_attribute(L"f", L"1");
}

void CSchedCell::ReadXml(CDataXml::xml_node node, const CDataObj& day, const CObjs* cells)
{
    ReadXml(node, day, PartReading(cells));
}

void CSchedCell::ReadXml(CDataXml::xml_node node, const CDataObj& day, const PartReading& reading)
{
    using enum CellXmlAttributes::Name;
    const CellXmlAttributes read(node);
    const CDataObjReading& references = reading.references;
    m_activity = ReferenceOf(read[kActivityAttr], kKindActivity, references);
    const int dayKind = day.GetKind();
    m_time = CSchedTime(dayKind == kKindDay || dayKind == kKindChangesDay ? day : CDataObj(), -1, -1);
    const LPCTSTR start = read[kStartAttr].value_or_null();
    if (start == nullptr || std::wcschr(start, L':') == nullptr) {
        // The older form names the period whose times the cell takes.
        const CDataObj period = ReferenceOf(read[kStartAttr], kKindPeriod, references);
        if (period.IsSet()) {
            const auto* lesson = static_cast<const CObjLesson*>(period.m_pObj);
            m_time = CSchedTime(m_time.m_obj, lesson->m_start, lesson->m_end);
        }
    } else {
        const int minutes = ParseTimeOfDay(start);
        // A damaged length must not wrap the end round.
        const std::int64_t end = std::int64_t{minutes} + ParseTimeOfDay(read[kLengthAttr].value_or_null());
        m_time = CSchedTime(m_time.m_obj, minutes, static_cast<int>(std::clamp<std::int64_t>(end, INT_MIN, INT_MAX)));
    }
    m_flags = read[kBlockedAttr].value_as_long() != 0 ? kBlocked : 0;
    if ((m_flags & kBlocked) != 0) {
        m_blockedFor = ReferenceOf(read[kBlockedForAttr], -1, references);
    } else {
        for (const int kind : kCellXmlChoiceKinds) {
            const LPCTSTR chosen = read.Choice(kind).value_or_null();
            if (chosen == nullptr)
                continue;
            CDataObjs& list = *MakeChoices().Lookup(kind);
            list.FromText(chosen, kind, 0, references);
            list.SetFlags(1);
        }
        if (read[kFixatedAttr].value_as_long() != 0)
            m_flags |= kFixated;
    }
    if (const LPCTSTR note = read[kNoteAttr].value_or_null())
        SetText(note);
    if (const LPCTSTR type = read[kTypeAttr].value_or_null())
        SetType(type);
    if (const LPCTSTR link = read[kLinkAttr].value_or_null())
        SetLink(link);
    if (const LPCTSTR color = read[kColorAttr].value_or_null())
        SetColor(static_cast<int>(ParseColor(color, false)));
    if (read[kSequenceAttr].value_or_null() != nullptr)
        SetSequenceNumber(read[kSequenceAttr].value_as_long());
    for (const CObjPropertyInfo* row : reading.userRows) {
        CObjProperty value(*row);
        value.FromText(node.find_attribute(row->m_strAttr).value_or_null(), row->GetTextOptions());
        SetUserProperty(value);
    }
    m_next = nullptr;
}

bool CSchedCell::HasSameSubjects(const CSchedCell& other) const
{
    const CDataObjs mine = GetObjects(kKindSubject);
    return !mine.IsEmpty() && mine == other.GetObjects(kKindSubject);
}

bool CSchedCell::SharesSetWith(const CSchedCell& other, CObjSet** set) const
{
    if (set != nullptr)
        *set = nullptr;
    CObjActivity* activity = GetActivity();
    return activity != nullptr && other.GetActivity() != nullptr && m_activity.IsOtherObj(other.m_activity)
        && activity->IsInSameSet(other.m_activity, set);
}

bool CSchedCell::IsAlikeBesides(const CSchedCell& other, int options) const
{
    constexpr BYTE kCompared = kFixated | kDisplayCopy;
    return m_time == other.m_time && (m_flags & kCompared) == (other.m_flags & kCompared)
        && ((options & kWithChangeMarks) == 0 || GetChangeMarks() == other.GetChangeMarks())
        && ((options & kWithRemovedObjects) == 0 || HasSameRemovedObjects(other, -1)) && !IsChoiceMissing(-1)
        && !other.IsChoiceMissing(-1);
}

bool CSchedCell::IsSetLike(const CSchedCell& other, int options) const
{
    CObjSet* set = nullptr;
    if (!SharesSetWith(other, &set))
        return false;
    const int type = set->m_setType;
    return (type == CObjSet::SET_SIMULTANEOUS || type == CObjSet::SET_NONE || type == CObjSet::SET_MAY_OVERLAP)
        && IsAlikeBesides(other, options);
}

bool CSchedCell::IsSubjectLike(const CSchedCell& other, int options) const
{
    return HasSameSubjects(other) && IsAlikeBesides(other, options);
}

bool CSchedCell::IsDatedLike(const CSchedCell& other, int options) const
{
    return GetActivity() != nullptr && other.GetActivity() != nullptr
        && (HasDatedActivity() || other.HasDatedActivity()) && IsAlikeBesides(other, options);
}
