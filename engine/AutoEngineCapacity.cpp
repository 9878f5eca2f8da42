/*
 * Finds teachers, students and classes that are planned for more lessons than their week has free
 * slots, and leaves a text for them in m_messages. CheckCapacity walks the lesson classes in
 * m_objGroups, keeps the groups that IsCapacityChecked accepts and passes them in a stable order
 * to CheckGroupCapacity. That method counts slots on the group's first time scale, takes off the
 * blocked ones and compares the rest with the needed quantity. It reads the day grid and the
 * groups, so both must be built before it runs.
 */
#include "engine/time/AutoDayLesson.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/ObjGroup.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr UINT kCapacityPhrase = 3721;
constexpr UINT kCapacityQuantityPhrase = 2578;
constexpr UINT kCapacityAvailablePhrase = 3722;
constexpr UINT kCapacityBlockedPhrase = 3723;
constexpr UINT kCapacityConsequencePhrase = 3725;
// A class whose students count only in its active activities is not one body of students.
constexpr int kCapacityActiveGroupsMode = 2;

// Teachers and students, and classes whose students are all in every lesson of the class.
bool IsCapacityChecked(const CAutoGroup& group)
{
    // CheckGroupCapacity reads the first time scale without asking, so a group with none has to be
    // turned away here.
    if (group.m_memberCount == 0 || group.m_timeScales.GetCount() == 0)
        return false;
    if (group.m_objectKind == kKindTeacher || group.m_objectKind == kKindStudent)
        return true;
    if (group.m_objectKind != kKindGroup || group.m_objects.GetCount() == 0)
        return false;
    auto* first = static_cast<CObjGroup*>(group.m_objects.GetAt(0).m_pObj);
    return first != nullptr && first->GetCountMode(kKindStudent) != kCapacityActiveGroupsMode;
}

}  // namespace

void CAutoEngine::CheckCapacity()
{
    std::vector<std::pair<const CObj*, const CAutoGroup*>> checked;
    for (int lessonClass = 0; lessonClass < static_cast<int>(m_objGroups.size()); ++lessonClass) {
        checked.clear();
        for (const auto& [object, group] : m_objGroups[static_cast<size_t>(lessonClass)]) {
            if (lessonClass > 0) {
                // The class of lessons only matters to an object that has lessons of both kinds.
                const auto all = m_objGroups[0].find(object);
                // With lessons of one kind only, the split classes are skipped and the object is
                // judged by class 0 alone.
                if (all == m_objGroups[0].end() || all->second->m_neededQuantityByOnline[0] == 0 ||
                    all->second->m_neededQuantityByOnline[1] == 0)
                    continue;
            }
            if (IsCapacityChecked(*group))
                checked.emplace_back(object, group);
        }
        // The texts come in the order the groups were made, not in the map's order of addresses.
        std::ranges::sort(checked, {}, [](const auto& entry) { return entry.second->m_nID; });
        for (const auto& [object, group] : checked)
            CheckGroupCapacity(*object, *group, lessonClass);
    }
}

void CAutoEngine::CheckGroupCapacity(const CObj& object, const CAutoGroup& group, int lessonClass)
{
    const int scale = group.m_timeScales.GetAt(0);
    int cells = 0;
    int blocked = 0;
    for (int day = 0; day < m_nDays; ++day) {
        // A day without a pattern blocks nothing, so null becomes an empty mask.
        const CAutoLesPattern* bits = group.m_blocked.at(static_cast<size_t>(scale)).GetDay(day);
        const uint32_t blockedBits = bits != nullptr ? bits->m_bits : 0;
        for (int lesson = 0; lesson < GetDayLessonCount(scale, day); ++lesson) {
            const CAutoDayLesson& period = GetLessonRecord(lesson, day, scale);
            // Class 2 counts the online slots and class 1 the others; class 0 takes both.
            if (lessonClass > 0 && period.m_isOnline != (lessonClass == 2))
                continue;
            // A slot with neither a period nor a break is no place for a lesson and must not raise
            // the capacity.
            if (!period.m_period.IsSet() && !period.m_isBreak)
                continue;
            ++cells;
            // Bit n of the day's mask stands for slot n. With six usable slots and mask 0b0101,
            // cells is 6 and blocked is 2, which leaves 4: a plan of 4 passes and a plan of 5
            // gives a text.
            blocked += (blockedBits >> lesson) & 1U;
        }
    }
    const int available = cells - blocked;
    const int planned = group.m_neededQuantity;
    if (available >= planned)
        return;
    CString blockedPart;
    // Carries its own line break, so that the text has no empty line when nothing is blocked.
    if (blocked > 0)
        blockedPart.Format(L"%s: %d\n", static_cast<LPCTSTR>(GetPhrase(kCapacityBlockedPhrase)), blocked);
    CString text;
    text.Format(L"%s.\n%s: %s\n%s: %d\n%s: %d\n%s%s.", static_cast<LPCTSTR>(GetPhrase(kCapacityPhrase)),
                static_cast<LPCTSTR>(GetKindName(object.m_kind)), static_cast<LPCTSTR>(object.m_strName),
                static_cast<LPCTSTR>(GetPhrase(kCapacityQuantityPhrase)), planned,
                static_cast<LPCTSTR>(GetPhrase(kCapacityAvailablePhrase)), available, static_cast<LPCTSTR>(blockedPart),
                static_cast<LPCTSTR>(GetPhrase(kCapacityConsequencePhrase)));
    m_messages.push_back(text);
}
