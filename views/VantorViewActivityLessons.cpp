#include "views/VantorView.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjPropertyInfos.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "model/quantities/ObjQuantity.h"
#include "schedule/cells/SchedCell.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Minutes, or periods: an activity in periods keeps its length less one.
int OwnLessonLength(const CObjActivity& activity)
{
    return activity.m_inMinutes ? activity.m_length : activity.m_length + 1;
}

// The activity's own length, else the span of its pattern's times for one in minutes, else one.
int LessonLength(CObjActivity& activity, const CObjPropertyInfos* infos)
{
    const auto enabled = [infos](int propId) { return infos != nullptr && infos->IsEnabled(propId); };
    if (OwnLessonLength(activity) > 0 && enabled(kPropLengthText))
        return OwnLessonLength(activity);
    const CSchedFilter& pattern = activity.GetOccurrenceFilter(kKindSet);
    if (activity.m_inMinutes && pattern.m_start >= 0 && pattern.m_start < pattern.m_end && enabled(kPropStartTime) &&
        enabled(kPropEndTime))
        return pattern.m_end - pattern.m_start;
    return 1;
}

// The lessons its quantity holds at its own length; an unlimited quantity, or one without a length to
// divide it by, is one lesson. A set placed one after another takes as many as its pattern asks for.
int LessonCount(CObjActivity& activity, bool successive)
{
    const int length = OwnLessonLength(activity);
    int count = activity.m_quantity > 0 && length > 0 ? (activity.m_quantity + length - 1) / length : 1;
    if (successive)
        count = std::max(count, activity.GetOccurrenceFilter(kKindSet).m_occurrences);
    return std::max(1, count);
}

// The activity still has lessons to place on the tab, or requires none there.
bool HasLessonsToPlace(CObjActivity& activity, const CSchedBrowse* tab)
{
    const CDataObjs none;
    CObjQuantity left;
    CObjQuantity required;
    activity.GetUnscheduledQuantity(left, tab != nullptr ? tab->m_filter.m_terms : none,
                                    tab != nullptr ? tab->m_filter.m_days : none, nullptr, nullptr, &required, nullptr,
                                    nullptr, -1);
    const bool leftOver = left.m_count > 0 || (left.m_count == 0 && left.m_countFraction > 0) || left.m_minutes > 0;
    return required.IsZero() || leftOver;
}

bool NamesResources(const CObjActivity& activity)
{
    for (int kind = 0; kind <= kKindLastResource; ++kind) {
        if (activity.GetRefs(kind).GetCount() > 0)
            return true;
    }
    return false;
}

}  // namespace

CSchedCellPtr CVantorView::MakeActivityLessons(const CDataObjs& activities, bool onlyUnplaced) const
{
    CVantorDoc* const document = GetDoc();
    CObjSchool* const school = document != nullptr ? document->GetSchool() : nullptr;
    const CObjs* const collection = school != nullptr ? school->GetObjs(kKindActivity) : nullptr;
    const CObjPropertyInfos* const infos = collection != nullptr ? &collection->m_infos : nullptr;

    // The given activities first, then those of the given sets that the list does not hold itself.
    std::vector<CObjActivity*> walk;
    std::vector<CObjActivity*> ofSets;
    for (int index = 0; index < activities.GetCount(); ++index) {
        CObj* const object = activities.GetAt(index).m_pObj;
        if (auto* const activity = dynamic_cast<CObjActivity*>(object)) {
            walk.push_back(activity);
        } else if (object != nullptr && object->m_kind == kKindSet) {
            for (int child = 0; child < object->m_children.GetCount(); ++child) {
                if (auto* const member = dynamic_cast<CObjActivity*>(object->m_children.GetAt(child).m_pObj))
                    ofSets.push_back(member);
            }
        }
    }
    for (CObjActivity* const member : ofSets) {
        if (std::ranges::find(walk, member) == walk.end())
            walk.push_back(member);
    }

    const auto pass = [&](bool filtered) {
        CSchedCellPtr lessons;
        // One count per set whose activities follow one another, from 1 across all of them.
        std::map<const CObjSet*, int> setCounters;
        for (CObjActivity* const activity : walk) {
            if (!NamesResources(*activity) || (filtered && !HasLessonsToPlace(*activity, m_pTabBrowse)))
                continue;
            const auto* const set = dynamic_cast<const CObjSet*>(activity->GetParent().m_pObj);
            const bool successive = set != nullptr && set->m_setType == CObjSet::SET_SUCCESSIVE;
            const int count = LessonCount(*activity, successive);
            const int length = LessonLength(*activity, infos);
            for (int number = 1; number <= count; ++number) {
                const int sequence = successive ? ++setCounters[set] : count < 2 ? 0 : number;
                CSchedCell lesson(activity->m_selfRef);
                CDataObj numbered = activity->m_selfRef;
                numbered.m_qty = static_cast<short>(sequence);
                lesson.m_time = CSchedTime(numbered, 0, length);
                for (int kind = 0; kind <= kKindLastResource; ++kind) {
                    if (activity->IsChoiceList(kind))
                        lesson.SetChoices(kind, activity->GetRefs(kind));
                }
                lessons.AddCell(lesson);
            }
        }
        return lessons;
    };
    CSchedCellPtr lessons = pass(onlyUnplaced);
    // Activities all placed already are dragged whole.
    if (onlyUnplaced && lessons.IsEmpty())
        lessons = pass(false);
    return lessons;
}
