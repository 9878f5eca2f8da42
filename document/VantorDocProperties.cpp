/*
 * Changes properties of activities, students, periods and the school, and carries each change over
 * to the data that depends on it. Changes of participants go through SetActivityRefs, which can
 * lift an activity's cells out of the schedule and place them again around the change.
 * SetInstitutionType switches vocabulary and schema rows to the new type and then, if the school
 * has data, lets AdaptDataToType adjust days, periods and activities. Null or unsuitable arguments
 * generally end a call without any change.
 */
#include "document/VantorDoc.h"

#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjDay.h"
#include "model/ObjLesson.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/collections/ObjsLessons.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/institution/LangVocabulary.h"
#include "model/institution/ObjSchool.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/ProgramLanguage.h"
#include "schedule/cells/SchedCellPtr.h"

#include <memory>

namespace {

// The kinds of an activity's participants that SetActivityRefs changes.
bool IsParticipantKind(int kind)
{
    return (kind >= kKindTeacher && kind <= kKindLastResource) || kind == kKindStartRoom || kind == kKindEndRoom
        || (kind >= kKindMainTeachers && kind <= kKindObservers);
}

// The online property of each kind whose objects can be online.
struct OnlinePropertyRow {
    int kind;
    int propId;
};

constexpr OnlinePropertyRow kOnlinePropertyRows[] = {
    {kKindActivity, kPropActivityOnline},
    {kKindPeriod, kPropPeriodOnline},
    {kKindStudent, kPropStudentOnline},
    {kKindRoom, kPropLocationType},
};

// The one mode in which the online properties are enabled; SetOnlineMode disables them for other
// values.
constexpr int kOnlineModeShown = 2;

// The switch of the automatic mode, and of the equipment.
constexpr UINT kPhraseAutomaticMode = 3433;
constexpr UINT kPhraseEquipmentSwitch = 3857;
constexpr int kEveningEnd = 1380;  // 23:00

// What a type change asks of the new type: the five institution kinds that decide it. A school has
// periods, weekly days and the automatic mode; a college and a community centre have weekly days
// without periods; a university has neither and, like a college, days up to the evening; transport
// has start and end rooms and equipment.
struct CInstitutionTypeTests {
    // The types are compared with the program language's own values at the moment of construction.
    // A type that matches none of them leaves all four flags false.
    explicit CInstitutionTypeTests(int type)
    {
        const CLangOrientations& kinds = g_programLanguage.GetOrientations();
        school = type == kinds.GetSchool();
        weekly = type == kinds.GetCollege() || type == kinds.GetCommunity();
        university = type == kinds.GetUniversity();
        transport = type == kinds.GetTransport();
    }

    bool school;
    bool weekly;
    bool university;
    bool transport;
};

// A flag of the kind's schema row of the property, where the kind has that row.
void SetSchemaRowFlag(CObjSchool& school, int kind, int propId, int flagId, bool on)
{
    // A missing kind or a missing row is passed over silently, so the callers can run through
    // their tables without checking what the school has.
    const CObjs* objs = school.GetObjs(kind);
    if (CObjPropertyInfo* row = objs != nullptr ? objs->m_infos.Find(propId) : nullptr)
        row->SetPropertyValue(CObjProperty(flagId, CObjPropertyValue(on)));
}

void SetVocabularySwitch(CObjSchool& school, UINT switchPhrase, bool on)
{
    const CString text = on ? L"" : L"0";
    school.m_vocabulary.SetPropertyValue(
        CObjProperty(CLangVocabulary::PropertyOfPhrase(switchPhrase), CObjPropertyValue(text)));
}

// The schema rows that a type shows only when its vocabulary words their captions.
struct CWordedSchemaRow {
    int kind;
    int propId;
    UINT caption;
};

constexpr CWordedSchemaRow kWordedSchemaRows[] = {
    {kKindActivity, kPropActivityTypes, 6248},    {kKindSubject, kPropSubjectTypes, 6248},
    {kKindActivity, kPropLevels, 6442},           {kKindSubject, kPropSubjectLevels, 6442},
    {kKindActivity, kPropActivityEmployer, 6448}, {kKindTeacher, kPropTeacherEmployers, 6448},
    {kKindTerm, kPropTermType, 6444},
};

// The activities' schema rows of the occurrence that a school leaves out.
constexpr int kOccurrenceRows[] = {kPropSection, kPropFromDate, kPropToDate, kPropStartTime,
                                   kPropEndTime, kPropTerms,    kPropWeekdays};

}  // namespace

void CVantorDoc::SetActivityProperty(const CDataObj& activity, const CObjProperty* value, bool add)
{
    if (activity.IsNull() || value == nullptr)
        return;
    const int propId = value->GetPropertyId();
    // The ids of the participant lists follow one another in the order of the kinds, so the offset
    // is the kind: kPropActivityTeachers + kKindRoom gives kKindRoom. The new lists apply without
    // moving the activity's cells.
    if (propId >= kPropActivityTeachers && propId <= kPropActivityTeachers + kKindLastResource)
        SetActivityRefs(activity, propId - kPropActivityTeachers, value->GetRefs(), add, false);
    else
        activity.m_pObj->SetPropertyValue(*value);
}

void CVantorDoc::SetActivityText(const CDataObj& activity, int propId, const CString& text)
{
    auto* changed = dynamic_cast<CObjActivity*>(activity.m_pObj);
    // Only ids from the length text to the quantity text are accepted; another id is ignored, as
    // is an object that is not an activity.
    if (changed != nullptr && propId >= kPropLengthText && propId <= kPropQuantityText)
        changed->SetPropertyValue(CObjProperty(propId, CObjPropertyValue(text)));
}

void CVantorDoc::SetActivityRefs(const CDataObj& activity, int kind, const CDataObjs& refs, bool add, bool moveCells)
{
    auto* changed = dynamic_cast<CObjActivity*>(activity.m_pObj);
    // This test must come before the cells are lifted, or an unsupported kind would take them out
    // of the schedule for nothing.
    if (changed == nullptr || !IsParticipantKind(kind))
        return;
    CSchedCellPtr lifted;
    // Fixated cells are lifted too, so all cells of the activity go through the change together.
    // They have to be out before the lists change and go back in afterwards.
    if (moveCells)
        RemoveObjectCells(changed, &lifted, CString(), true, nullptr);
    if (add)
        changed->AddRefs(kind, refs);
    else
        changed->ApplyRefs(kind, refs);
    // The cells pass the checks of PlaceCell again, including department and holiday, now with the
    // new participants. Duplicates are not checked and no resources are allocated.
    if (moveCells && !lifted.IsEmpty())
        PlaceCells(lifted.GetFirst(), nullptr, false, false, nullptr, nullptr, nullptr);
}

void CVantorDoc::SetObjectActivities(const CDataObj& object, const CDataObjs* activities, bool onlyParticipant,
                                     bool moveCells)
{
    if (object.IsNull())
        return;
    // A null list counts as an empty one, so the object then leaves all its activities.
    const CDataObjs wanted = activities != nullptr ? *activities : CDataObjs();
    CObjProperty current;
    // Held as a copy, because the calls below change the very lists this value is drawn from.
    const CDataObjs taking = object.m_pObj->GetPropertyValue(current, kPropActivities).GetRefs();
    const int kind = object.m_pObj->m_kind;
    // The activities of the list that the other list lacks leave, or join, the object.
    const auto change = [&](const CDataObjs& list, const CDataObjs& other, bool join) {
        for (int i = 0; i < list.GetCount(); ++i) {
            const CDataObj& activity = *list.GetPtrAt(i);
            const auto* changed = dynamic_cast<CObjActivity*>(activity.m_pObj);
            // Activities in both lists are skipped. If the object takes part in A and B and the
            // list wants B and C, the first pass takes it out of A, the second adds it to C, and B
            // is not touched.
            if (changed == nullptr || other.Find(activity) >= 0)
                continue;
            CDataObjs refs = changed->GetRefs(kind);
            if (!join) {
                refs.Remove(object);
            } else {
                // Applies to joining only: the other participants of this kind are cleared first,
                // so the object ends up as the only one. Leaving an activity removes just the
                // object itself.
                if (onlyParticipant)
                    refs.RemoveAll(true);
                refs.Add(object);
            }
            SetActivityRefs(activity, kind, refs, false, moveCells);
        }
    };
    change(taking, wanted, false);
    change(wanted, taking, true);
}

void CVantorDoc::SetStudentEnrolment(const CDataObj& student, const CDataObjs* enrolment)
{
    if (student.IsNull())
        return;
    // No enrolment means an empty list, which clears the student's electives. The new list
    // replaces the old one as a whole.
    const CDataObjs groups = enrolment != nullptr ? *enrolment : CDataObjs();
    student.m_pObj->SetPropertyValue(CObjProperty(kPropStudentElectives, CObjPropertyValue(groups)));
    MarkModified(kPartElectives);
}

void CVantorDoc::SetPeriodTimes(CObj* period, const CObjProperty* first, const CObjProperty* second)
{
    auto* lesson = dynamic_cast<CObjLesson*>(period);
    if (lesson == nullptr || first == nullptr)
        return;
    lesson->SetPropertyValue(*first);
    // With both values given they are set as they come, without comparing start and end.
    if (second != nullptr) {
        lesson->SetPropertyValue(*second);
        return;
    }
    const int propId = first->GetPropertyId();
    if (propId != kPropPeriodStartTime && propId != kPropPeriodEndTime)
        return;
    // Only one time was changed and the two no longer fit, so the other is reset to -1, which
    // means unset here. A period from 480 to 525 whose start moves to 540 loses its end; a start
    // of 500 keeps it. A time that is already unset needs no correction.
    if (lesson->m_start == -1 || lesson->m_end == -1 || lesson->m_end > lesson->m_start)
        return;
    const int other = propId == kPropPeriodStartTime ? kPropPeriodEndTime : kPropPeriodStartTime;
    lesson->SetPropertyValue(CObjProperty(other, CObjPropertyValue(-1)));
}

void CVantorDoc::SetOnlineMode(int mode)
{
    if (m_pSchool == nullptr)
        return;
    m_pSchool->SetPropertyValue(CObjProperty(kPropSchoolOnline, CObjPropertyValue(mode)));
    for (const OnlinePropertyRow& online : kOnlinePropertyRows)
        SetSchemaRowFlag(*m_pSchool, online.kind, online.propId, kPropEnabled, mode == kOnlineModeShown);
}

void CVantorDoc::SetCurrentDepartment(const CString& department)
{
    if (m_pSchool == nullptr)
        return;
    // The department is set before the views are told, so that they find the new one when they
    // react.
    m_pSchool->SetCurrentDepartment(department);
    SendToViews(kOpDepartmentChanged);
}

void CVantorDoc::SetInstitutionType(int type)
{
    if (m_pSchool == nullptr)
        return;
    CObjSchool& school = *m_pSchool;
    const CInstitutionTypeTests is(type);
    school.SetPropertyValue(CObjProperty(kPropSchoolType, CObjPropertyValue(type)));
    SetVocabularySwitch(school, GetKindSwitchPhrase(kPhraseAutomaticMode), is.school);
    SetVocabularySwitch(school, kPhraseEquipmentSwitch, is.transport);
    if (CObjs* activities = school.GetObjs(kKindActivity)) {
        for (int kind = kKindTeacher; kind <= kKindLastResource; ++kind) {
            // A school gets the value 2 for rooms and 1 for the other kinds; for other types it is
            // 0 throughout. These per-kind settings belong to the activity collection that
            // MakeCellsForObjects consults when objects are dropped on a cell.
            const int perCell = is.school ? (kind == kKindRoom ? 2 : 1) : 0;
            activities->SetPropertyValue(CObjProperty(kPropFirstPerCell + kind, CObjPropertyValue(perCell)));
        }
    }
    for (const int room : {kPropStartRoom, kPropEndRoom}) {
        // The two flags work in opposite directions: outside transport the room rows are both
        // unlisted and disabled, and for transport both are reversed.
        SetSchemaRowFlag(school, kKindActivity, room, kPropUnlisted, !is.transport);
        SetSchemaRowFlag(school, kKindActivity, room, kPropEnabled, is.transport);
    }
    for (const int propId : kOccurrenceRows)
        SetSchemaRowFlag(school, kKindActivity, propId, kPropEnabled, !is.school);
    for (const CWordedSchemaRow& row : kWordedSchemaRows) {
        // Read only after the type and the switches are set above, so the captions are judged by
        // the state the school has now.
        const bool worded = !school.m_vocabulary.GetPhraseText(row.caption).IsEmpty();
        SetSchemaRowFlag(school, row.kind, row.propId, kPropEnabled, worded);
    }
    for (int kind = kKindTeacher; kind <= kKindLastResource; ++kind) {
        // In a school the check is enabled for groups only; for other types it is enabled for
        // every kind in the range except subjects.
        const bool checked = is.school ? kind == kKindGroup : kind != kKindSubject;
        SetSchemaRowFlag(school, kind, kPropCheckConflicts, kPropEnabled, checked);
    }
    // An empty school has no days, periods or activities to adjust, so the settings above are
    // enough.
    if (!school.IsEmpty())
        AdaptDataToType(is.school, is.weekly, is.university);
}

void CVantorDoc::AdaptDataToType(bool school, bool weekly, bool university)
{
    CObjsPlannedDays* calendar = GetPlannedDays();
    for (POSITION pos = calendar != nullptr ? calendar->m_list.GetHeadPosition() : nullptr; pos != nullptr;) {
        auto* day = dynamic_cast<CObjDay*>(calendar->m_list.GetNext(pos));
        // Dated days are valid for every type and are left alone. The undated weekly days are
        // marked as deleted, not removed, so a later change back to a type with weekly days brings
        // them into view again.
        if (day == nullptr || day->IsDated())
            continue;
        SetDeletedMark(*day, !school && !weekly);
        if (CObj* week = day->GetParent().m_pObj) {
            SetDeletedMark(*week, !school && !weekly);
            // The term above the week is always unmarked, whatever happens to its weeks and days.
            if (CObj* term = week->GetParent().m_pObj)
                SetDeletedMark(*term, false);
        }
    }
    auto* periods = static_cast<CObjsLessons*>(m_pSchool->GetObjs(kKindPeriod));
    bool visiblePeriod = false;
    for (POSITION pos = periods != nullptr ? periods->m_list.GetHeadPosition() : nullptr; pos != nullptr;) {
        CObj* period = periods->m_list.GetNext(pos);
        SetDeletedMark(*period, !school);
        if (CObj* list = period->GetParent().m_pObj) {
            SetDeletedMark(*list, !school);
            if (CObj* scale = list->GetParent().m_pObj)
                SetDeletedMark(*scale, false);
        }
        // Must follow SetDeletedMark, since it reads the mark just set. It decides whether
        // activities can be counted in periods at all.
        visiblePeriod = visiblePeriod || !period->IsDeleted();
    }
    const CString quantity = school && visiblePeriod ? L"1" : L"0";
    CObjs* activities = m_pSchool->GetObjs(kKindActivity);
    for (POSITION pos = activities != nullptr ? activities->m_list.GetHeadPosition() : nullptr; pos != nullptr;) {
        auto* activity = dynamic_cast<CObjActivity*>(activities->m_list.GetNext(pos));
        if (activity == nullptr || activity->IsDeleted())
            continue;
        // In a school, activities with quantity 0 get 1, provided a period is visible. For other
        // types, those not measured in minutes that have quantity 1 go back to 0. Other quantities
        // are kept.
        if (school ? activity->m_quantity == 0 : !activity->m_inMinutes && activity->m_quantity == 1)
            activity->SetQuantityText(quantity, false);
    }
    // Only the first time scale is extended, and only for types whose days run into the evening; a
    // school keeps its own end.
    if ((weekly || university) && periods != nullptr && !periods->m_timeScales.m_list.IsEmpty()) {
        CObj* scale = periods->m_timeScales.m_list.GetHead();
        scale->SetPropertyValue(CObjProperty(kPropScaleEndTime, CObjPropertyValue(kEveningEnd)));
    }
}

CObjPropertyInfo* CVantorDoc::NewCustomProperty(int ownerKind, const CString& caption)
{
    CObjs* rows = m_pSchool != nullptr ? m_pSchool->GetObjs(kKindPropertyInfo) : nullptr;
    // Checked before an id is drawn, so a call that fails uses none up. Null is returned when
    // there is no school, no collection for the rows or no such owner kind.
    if (rows == nullptr || m_pSchool->GetObjs(ownerKind) == nullptr)
        return nullptr;
    const int propId = m_pSchool->NewPropertyId();
    CString tag;
    // The tag is built from the distance to the first extra id: kPropFirstExtra + 7 gives p7.
    // Unique ids therefore give unique tags.
    tag.Format(L"p%d", propId - kPropFirstExtra);
    auto row = std::make_unique<CObjPropertyInfo>(propId, ownerKind, tag, CDataStringID(), CString(), -1, 0, nullptr,
                                                  CString(), false);
    row->SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(caption)));
    row->SetPropertyValue(CObjProperty(kPropXmlTag, CObjPropertyValue(tag)));
    // The plain pointer is taken before release, which empties the unique_ptr. After Add the row
    // belongs to the collection, and the caller must not delete what is returned.
    CObjPropertyInfo* added = row.get();
    rows->Add(row.release(), false, nullptr, true);
    return added;
}
