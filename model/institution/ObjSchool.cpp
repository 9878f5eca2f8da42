#include "model/institution/ObjSchool.h"

#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjEquipment.h"
#include "model/ObjRoom.h"
#include "model/ObjsObjsLists.h"
#include "model/collections/ObjsActivities.h"
#include "model/collections/ObjsCells.h"
#include "model/collections/ObjsChangeActivities.h"
#include "model/collections/ObjsChangesDays.h"
#include "model/collections/ObjsEquipment.h"
#include "model/collections/ObjsLessons.h"
#include "model/collections/ObjsPropertyInfos.h"
#include "model/collections/ObjsRooms.h"
#include "model/institution/LangVocabularies.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/ProgramLanguage.h"

#include <cwchar>

namespace {

// The switches of the teachers to the subjects, one phrase each in kind order.
constexpr UINT kFirstKindSwitchPhrase = 3854;
// Items whose empty switch a school reads as "cannot be ignored".
constexpr UINT kUnavailablePhrase = 5758;
constexpr UINT kOverbookedPhrase = 5286;

// The kinds of the collections that make an institution non-empty.
constexpr int kSchoolContentKinds[] = {kKindSubject, kKindGroup, kKindStudent, kKindTeacher, kKindRoom, kKindEquipment};

// The leading decimal value of an identifier, 0 without leading digits.
unsigned LeadingIdNumber(const CString& id)
{
    unsigned number = 0;
    for (int i = 0; i < id.GetLength() && id.GetAt(i) >= L'0' && id.GetAt(i) <= L'9'; ++i)
        number = number * 10 + static_cast<unsigned>(id.GetAt(i) - L'0');
    return number;
}

const CDataObjs& NoSchoolObjs()
{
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
    m_strId = L"institution";
    m_creatorDepartments.FromText(departments, 0, 0, false, false);
}

CObjSchool::~CObjSchool()
{
    DeleteCollections();
}

void CObjSchool::CreateCollections()
{
    DeleteCollections();
    m_objsLists = std::make_unique<CObjsObjsLists>(this);
    m_propertyInfos = std::make_unique<CObjsPropertyInfos>(this);
    m_vocabularies = std::make_unique<CLangVocabularies>(this);
    m_activities = std::make_unique<CObjsActivities>(this);
    m_changesDays = std::make_unique<CObjsChangesDays>(this);
    m_changeActivities = std::make_unique<CObjsChangeActivities>(this);
    m_cells = std::make_unique<CObjsCells>(this);
    m_equipment = std::make_unique<CObjsEquipment>(this);
    m_rooms = std::make_unique<CObjsRooms>(this);
    m_periods = std::make_unique<CObjsLessons>(this);

    *m_kindMap.Lookup(kKindActivity) = m_activities.get();
    *m_kindMap.Lookup(kKindSet) = &m_activities->m_sets;
    *m_kindMap.Lookup(kKindChangesDay) = m_changesDays.get();
    *m_kindMap.Lookup(kKindChangesWeek) = &m_changesDays->m_weeks;
    *m_kindMap.Lookup(kKindChangeActivities) = m_changeActivities.get();
    *m_kindMap.Lookup(kKindCell) = m_cells.get();
    *m_kindMap.Lookup(kKindEquipment) = m_equipment.get();
    *m_kindMap.Lookup(kKindRoom) = m_rooms.get();
    *m_kindMap.Lookup(kKindPeriod) = m_periods.get();
    *m_kindMap.Lookup(kKindPeriodList) = &m_periods->m_lists;
    *m_kindMap.Lookup(kKindTimeScale) = &m_periods->m_timeScales;
}

void CObjSchool::DeleteCollections()
{
    if (m_objsLists == nullptr)
        return;
    m_kindMap.ResetValues();
    m_objsLists.reset();
    m_propertyInfos.reset();
    m_vocabularies.reset();
    m_activities.reset();
    m_changesDays.reset();
    m_changeActivities.reset();
    m_cells.reset();
    m_rooms.reset();
    m_equipment.reset();
    m_periods.reset();
}

template <class Visit>
void CObjSchool::ForEachMappedCollection(Visit visit) const
{
    for (int i = 0; i < m_kindMap.GetCount(); ++i) {
        if (CObjs* objs = *m_kindMap.GetValueAt(i))
            visit(*objs);
    }
}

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

CString CObjSchool::NewObjectId(const CString& prefix)
{
    CString id;
    do {
        ++m_idCounter;
        id.Format(L"%s%u", static_cast<LPCTSTR>(prefix), m_idCounter);
    } while (m_ids.contains(id));
    return id;
}

CObj* CObjSchool::FindObjectById(const CString& id, int kind) const
{
    const auto found = m_ids.find(id);
    if (id.IsEmpty() || found == m_ids.end())
        return nullptr;
    CObj* obj = found->second;
    if (kind != -1 && (obj->m_pObjs == nullptr || obj->m_pObjs->m_nItemKind != kind))
        return nullptr;
    return obj;
}

void CObjSchool::SetObjectId(CObj& obj, const CString& id)
{
    if (id != obj.m_strId) {
        if (obj.m_pObjs != nullptr)
            RemoveObjectId(obj);
        obj.m_strId = id;
    }
    if (obj.m_pObjs != nullptr)
        m_ids[id] = &obj;
    m_idCounter = std::max(m_idCounter, LeadingIdNumber(id));
}

void CObjSchool::RemoveObjectId(CObj& obj)
{
    m_ids.erase(obj.m_strId);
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

bool CObjSchool::IsEmpty()
{
    for (const int kind : kSchoolContentKinds) {
        const CObjs* objs = GetObjs(kind);
        if (objs != nullptr && !objs->m_list.IsEmpty())
            return false;
    }
    return true;
}

bool CObjSchool::IsPropertyUsed(int kind, int propId, bool ignoreCustomOrder)
{
    CObjs* objs = GetObjs(kind);
    return objs != nullptr && objs->KeepsOwnOrder(propId, ignoreCustomOrder);
}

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
    return m_type == g_programLanguage.GetOrientations().GetSchool();
}

bool CObjSchool::IsTransport() const
{
    return m_type == g_programLanguage.GetOrientations().GetTransport();
}

bool CObjSchool::CountsInPeriods() const
{
    return m_periods == nullptr || m_periods->m_timeScales.m_list.IsEmpty() || m_periods->HasNonBreakPeriods();
}

// Until the calendar, the groups, subjects, rooms and teachers come, the institution answers as one
// without them.
void CObjSchool::CollectDays(CDataObjs&, const CDataObjs&, const CDataObj&) const {}

int CObjSchool::GetGroupCountMode(CObj&, int) const
{
    return 0;
}

CDataObjs* CObjSchool::GetSubjectGroupLinks(CObj&)
{
    return nullptr;
}

const CDataObjs& CObjSchool::GetObjList(CObj& obj, int kind)
{
    if (const auto* room = dynamic_cast<const CObjRoom*>(&obj); room != nullptr && kind == kKindSubject)
        return room->m_subjects;
    if (const auto* equipment = dynamic_cast<const CObjEquipment*>(&obj); equipment != nullptr && kind == kKindRoom)
        return equipment->m_rooms;
    return NoSchoolObjs();
}

const CDataObjs& CObjSchool::GetAllowedObjs(CObj&, int)
{
    return NoSchoolObjs();
}

CDataObjs CObjSchool::GetEnrolled(CObj&, const CDataObjs&)
{
    return {};
}

int CObjSchool::GetStudentLimit(CObj& obj)
{
    const auto* room = dynamic_cast<const CObjRoom*>(&obj);
    return room != nullptr ? room->m_maxStudents : 0;
}

int CObjSchool::GetUnnamedStudents(CObj&)
{
    return 0;
}

CDataObjStrs CObjSchool::GetSubjectTypes(CObj&)
{
    return {};
}

CDataObjStrs CObjSchool::GetSubjectLevels(CObj&)
{
    return {};
}

bool CObjSchool::IsKindUsed(int kind) const
{
    UINT switchPhrase = 0;
    if (kind >= kKindTeacher && kind <= kKindLastResource)
        switchPhrase = kFirstKindSwitchPhrase + static_cast<UINT>(kind);
    else if (kind == kKindStartRoom || kind == kKindEndRoom)
        switchPhrase = kFirstKindSwitchPhrase + kKindRoom;
    const CString text = switchPhrase != 0 ? m_vocabulary.GetPhraseText(switchPhrase) : CString();
    return text.IsEmpty() || std::wcstol(text, nullptr, 10) != 0;
}

int CObjSchool::IsSwitchOn(UINT phraseId) const
{
    const UINT switchPhrase = GetKindSwitchPhrase(phraseId);
    if (switchPhrase == 0)
        return 1;
    const CString text = m_vocabulary.GetPhraseText(switchPhrase);
    if (!text.IsEmpty())
        return static_cast<int>(std::wcstol(text, nullptr, 10));
    return (phraseId == kUnavailablePhrase || phraseId == kOverbookedPhrase) && IsCurrentMode() ? 2 : 1;
}

// No row has choices to offer until the institution's trees come.
void CObjSchool::FillChoiceTree(CDataTree& tree, const CString&, const CString&)
{
    tree.ClearAll(false);
}

bool CObjSchool::HasOwnCaption(const CDataStringID& caption) const
{
    return caption.GetPhraseId() > 0 && m_vocabulary.HasOwnText(static_cast<UINT>(caption.GetPhraseId()));
}
