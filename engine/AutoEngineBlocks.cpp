/*
 * Marks the lessons at which groups and their records may not be placed. ApplyBlocks goes through
 * the school's objects and hands those with an entry in m_objGroups[0] to BlockGroup, so the
 * groups must exist first. BlockGroup asks IsSlotForbidden about each lesson in the group's time
 * scales and stores the answers as bits. Bits are only added here, so one record can gather blocks
 * from several groups.
 */
#include "document/VantorDoc.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "foundation/threads/UtilProgress.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjLesson.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "schedule/SchedSchedules.h"
#include "vocabulary/PhraseLookup.h"

#include <string>
#include <vector>

namespace {

constexpr UINT kBlocksPhrase = 3535;
constexpr int kBlocksStatusEvery = 25;
constexpr int kBlocksProgressSpan = 5;
// Teachers, classes, rooms, equipment, students, subjects and activities.
constexpr int kBlockedCollections = 7;

// Lesson 0 is the lowest bit, so lesson 3 adds the value 8. The lesson index must be smaller than
// the number of bits in an unsigned int. A day without a pattern is passed over.
void SetLessonBit(CAutoPattern& pattern, int day, int lesson)
{
    if (CAutoLesPattern* bits = pattern.GetDay(day))
        bits->m_bits |= 1U << lesson;
}

}  // namespace

// One reason is enough to forbid the slot. HasPeriod comes first, so the slot's time is read only
// when there is a period behind it.
bool CAutoEngine::IsSlotForbidden(CObj& object, const CAutoTimeSlot& slot)
{
    if (!HasPeriod(slot) || HasDayRestriction(object, slot) || IsExcludedDay(slot.m_day))
        return true;
    const CSchedTime& time = GetLessonTime(slot);
    CSchedSchedules& schedules = m_pDoc->GetSchedules();
    if (schedules.HasBlockedCell(object.m_selfRef, time))
        return true;
    // A set occupies the slot with its members, so a blocked cell or unsuitable time of one member
    // activity forbids it for the whole set.
    const CDataObjs* members = object.m_kind == kKindSet ? static_cast<CObjSet&>(object).GetChildren() : nullptr;
    for (int i = 0; members != nullptr && i < members->GetCount(); ++i) {
        const CDataObj& member = members->GetAt(i);
        if (member.GetKind() == kKindActivity &&
            (schedules.HasBlockedCell(member, time) || IsOutsideActivityTimes(*member.m_pObj, slot)))
            return true;
    }
    return IsOutsideActivityTimes(object, slot);
}

// Sets are checked against their own occurrence, activities against both their own filter and that
// of their set. Objects of other kinds have no such times and give false.
bool CAutoEngine::IsOutsideActivityTimes(CObj& object, const CAutoTimeSlot& slot)
{
    const CSchedTime& time = GetLessonTime(slot);
    if (object.m_kind == kKindSet)
        return !static_cast<CObjSet&>(object).m_occurrence.Matches(time);
    if (object.m_kind != kKindActivity)
        return false;
    auto& activity = static_cast<CObjActivity&>(object);
    if (!activity.GetOccurrenceFilter(kKindActivity).Matches(time) || !activity.GetOccurrenceFilter(kKindSet).Matches(time))
        return true;
    // A time scale without online periods takes online activities anywhere.
    const bool online = m_bOnline && activity.m_online;
    return online != GetLessonRecord(slot).m_isOnline &&
           m_timeScales.at(static_cast<size_t>(slot.m_timeScale)).m_onlineCount > 0;
}

// A blocked period stays open to activities whose own filter names it. For objects other than
// activities it makes no difference here.
bool CAutoEngine::HasDayRestriction(CObj& object, const CAutoTimeSlot& slot) const
{
    const CDataObj& ref = GetLessonRecord(slot).m_period;
    const auto* period = dynamic_cast<const CObjLesson*>(ref.m_pObj);
    if (period == nullptr || !period->m_blocked || object.m_kind != kKindActivity)
        return false;
    return static_cast<CObjActivity&>(object).GetOccurrenceFilter(kKindActivity).m_periods.Find(ref) < 0;
}

// Holidays belong to calendar dates, so a day without a date is not excluded, and the date is read
// only after that check.
bool CAutoEngine::IsExcludedDay(int day) const
{
    const CDataObj& object = m_days.at(static_cast<size_t>(day)).m_day;
    return object.IsDatedDay() && m_pDoc->IsHolidayDate(object.GetDayDate());
}

void CAutoEngine::ApplyBlocks(bool showProgress)
{
    if (showProgress)
        AppendStatusText(CString(L"{\n") + GetPhrase(kBlocksPhrase) + L"...}");
    CObjSchool& school = *m_pDoc->GetSchool();
    std::vector<CObj*> objects;
    // The loop counter itself is the object kind, so the constant depends on the blocked kinds
    // being numbered 0 to 6.
    for (int kind = 0; kind < kBlockedCollections; ++kind) {
        CArray<CObj*> list;
        if (CObjs* collection = school.GetObjs(kind))
            collection->GetObjArray(list);
        objects.insert(objects.end(), list.GetData(), list.GetData() + list.GetSize());
    }
    BeginProgressSteps(static_cast<int>(objects.size()), kBlocksProgressSpan, CString(), 0, 100);
    int count = 0;
    for (CObj* object : objects) {
        StepProgress(CString());
        if (showProgress && ++count % kBlocksStatusEvery == 0)
            SetStatusSuffix(CString(L"{") + std::to_wstring(count).c_str() + L"}");
        // Objects without a group have nothing to mark, but they have already counted as a
        // progress step.
        const auto found = m_objGroups[0].find(object);
        if (found != m_objGroups[0].end())
            BlockGroup(*object, *found->second);
    }
}

void CAutoEngine::BlockGroup(CObj& object, CAutoGroup& group)
{
    // An activity's own group has its record; any other group passes the blocks to its members.
    CAutoIDInfo* owner = nullptr;
    // A record split in two is stored under the joint group, while each half has its own lesson
    // group. No owner is found then, and both halves receive the blocks.
    for (const auto& [member, soft] : group.m_members) {
        if (member->m_pObject == &object && member->m_pLessonGroup == &group)
            owner = member;
    }
    for (int s = 0; s < group.m_timeScales.GetCount(); ++s) {
        const int scale = group.m_timeScales.GetAt(s);
        for (int day = 0; day < m_nDays; ++day) {
            const int lessons = GetDayLessonCount(scale, day);
            int forbidden = 0;
            for (int lesson = 0; lesson < lessons; ++lesson) {
                if (!IsSlotForbidden(object, CAutoTimeSlot(lesson, day, scale)))
                    continue;
                ++forbidden;
                SetLessonBit(group.m_blocked.at(static_cast<size_t>(scale)), day, lesson);
                // A record lies in one time scale, so it takes only the bits found for that scale.
                for (const auto& [member, soft] : group.m_members) {
                    if ((owner == nullptr || member == owner) && member->m_timeScale == scale)
                        SetLessonBit(member->m_forbidden, day, lesson);
                }
            }
            // The whole day is marked only when all its lessons are forbidden, for example 6 of 6.
            // The check for more than 0 keeps a day without lessons from counting as blocked.
            if (lessons > 0 && forbidden == lessons)
                group.m_blockedDays.GetDayBits().m_bits |= 1U << day;
        }
    }
}
