#include "document/VantorDoc.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "schedule/SchedSchedules.h"
#include "vocabulary/PhraseLookup.h"

#include <string>

namespace {

constexpr UINT kBlocksPhrase = 3535;
constexpr int kBlocksStatusEvery = 25;
// Teachers, classes, rooms, equipment, students, subjects and activities.
constexpr int kBlockedCollections = 7;

void SetLessonBit(CAutoPattern& pattern, int day, int lesson)
{
    if (CAutoLesPattern* bits = pattern.GetDay(day))
        bits->m_bits |= 1U << lesson;
}

}  // namespace

bool CAutoEngine::IsSlotForbidden(CObj& object, const CAutoTimeSlot& slot)
{
    if (!HasPeriod(slot))
        return true;
    const CSchedTime& time = GetLessonTime(slot);
    CSchedSchedules& schedules = m_pDoc->GetSchedules();
    if (schedules.HasBlockedCell(object.m_selfRef, time))
        return true;
    if (object.m_kind == kKindActivity)
        return IsOutsideActivityTimes(static_cast<CObjActivity&>(object), time);
    const CDataObjs* members = object.m_kind == kKindSet ? static_cast<CObjSet&>(object).GetChildren() : nullptr;
    for (int i = 0; members != nullptr && i < members->GetCount(); ++i) {
        const CDataObj& member = members->GetAt(i);
        if (member.GetKind() == kKindActivity &&
            (schedules.HasBlockedCell(member, time) || IsOutsideActivityTimes(*static_cast<CObjActivity*>(member.m_pObj), time)))
            return true;
    }
    return false;
}

void CAutoEngine::ApplyBlocks(bool showProgress)
{
    if (showProgress)
        AppendStatusText(CString(L"{\n") + GetPhrase(kBlocksPhrase) + L"...}");
    CObjSchool& school = *m_pDoc->GetSchool();
    int count = 0;
    for (int kind = 0; kind < kBlockedCollections; ++kind) {
        CObjs* objects = school.GetObjs(kind);
        if (objects == nullptr)
            continue;
        CArray<CObj*> list;
        objects->GetObjArray(list);
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            if (showProgress && ++count % kBlocksStatusEvery == 0)
                SetStatusSuffix(CString(L"{") + std::to_wstring(count).c_str() + L"}");
            const auto found = m_objGroups[0].find(list[i]);
            if (found != m_objGroups[0].end())
                BlockGroup(*list[i], *found->second);
        }
    }
}

void CAutoEngine::BlockGroup(CObj& object, CAutoGroup& group)
{
    // An activity's own group has its record; any other group passes the blocks to its members.
    CAutoIDInfo* owner = nullptr;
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
                for (const auto& [member, soft] : group.m_members) {
                    if ((owner == nullptr || member == owner) && member->m_timeScale == scale)
                        SetLessonBit(member->m_forbidden, day, lesson);
                }
            }
            if (lessons > 0 && forbidden == lessons)
                group.m_blockedDays.GetDayBits().m_bits |= 1U << day;
        }
    }
}
