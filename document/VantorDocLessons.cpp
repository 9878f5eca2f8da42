/*
 * Builds the sets of lesson arrays that time scales define, and answers which array or grid
 * applies to an object, activity, cell or browse on a day. BuildLessonArrays makes one set per
 * scale and fills three levels: sets for single objects, sets shared by a kind, and the default
 * set. Lookups go from the most specific level down, with linked objects in between. They hand out
 * raw pointers into the sets, so ReleaseLessonArrays, which has to run before the next build, can
 * retire replaced sets for a while. RebuildAfterChange keeps that order.
 */
#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjDayLessons.h"
#include "model/ObjLesson.h"
#include "model/ObjObjectLessons.h"
#include "model/ObjStudent.h"
#include "model/ObjTeacher.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/collections/ObjsLessons.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/messages/MessageClock.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/cells/SchedLessons.h"

#include <algorithm>

namespace {

// How long a replaced set stays for the threads that took its arrays without holding them.
constexpr DWORD kRetiredLessonsMilliseconds = 30000;
constexpr int kDayStart = 0;
constexpr int kDayEnd = 1440;
constexpr int kDefaultGroupLength = 60;

// Students first: their time scale wins over their teachers'.
constexpr int kActivityLessonKinds[] = {kKindStudent, kKindGroup, kKindSubject, kKindTeacher, kKindRoom, kKindEquipment};

bool IsKindOfLessons(int kind)
{
    return kind >= kKindTeacher && kind <= kKindSubject;
}

// A bound of -1 means that neither a scale nor a period has set one, and the whole day from 0 to
// 1440 is used. The bounds are filled in before the grid is built from the set.
void FinishSet(CSchedLessons& lessons)
{
    if (lessons.m_dayStart == -1)
        lessons.m_dayStart = kDayStart;
    if (lessons.m_dayEnd == -1)
        lessons.m_dayEnd = kDayEnd;
    lessons.BuildTimeGrid();
}

// The settings of the time scale, before its periods lists add their arrays.
void TakeScaleSettings(CSchedLessons& lessons, const CObjObjectLessons& scale)
{
    lessons.m_ownScale = true;
    lessons.m_scaleObject = scale.m_selfRef;
    lessons.m_modeFlags[0] = scale.m_timeUnits == CObjObjectLessons::kUnitHours
        || scale.m_timeUnits == CObjObjectLessons::kUnitHoursAndPeriods;
    lessons.m_modeFlags[1] = scale.m_timeUnits == CObjObjectLessons::kUnitHoursAndPeriods;
    lessons.m_timeStep = scale.m_precision;
    lessons.m_groupLength = scale.m_interval < 1 ? kDefaultGroupLength : scale.m_interval;
    // The sub-interval is used if it divides the interval: 60 and 15 give rows of 15, while 60 and
    // 25 fall back to the group length. Testing it for less than 1 first keeps zero out of the
    // modulo.
    lessons.m_rowLength = scale.m_subInterval < 1 || scale.m_interval % scale.m_subInterval != 0
        ? lessons.m_groupLength
        : scale.m_subInterval;
    lessons.m_timeStep = std::min(lessons.m_timeStep, lessons.m_rowLength);
    if (scale.m_start != 0 || scale.m_end != 0) {
        lessons.ExtendDay(scale.m_start, scale.m_end);
        lessons.AdjustStep(scale.m_start);
        lessons.AdjustStep(scale.m_end);
    }
}

// The array's own, unless the set answers with its time grid: always in hours, or when it has no lesson
// that is not a break.
const CSchedLessonArray* GridOrDayArray(const CSchedLessons& lessons, const CDataObj& day, bool grid, bool changes)
{
    if (grid && (lessons.m_modeFlags[0] || (lessons.m_ownScale && !lessons.AnyHasNonBreak())))
        return &lessons.m_timeGrid;
    if (const CSchedLessonArray* array = lessons.GetDayLessons(day, changes))
        return array;
    return grid && lessons.m_ownScale ? &lessons.m_timeGrid : nullptr;
}

}  // namespace

// ReleaseLessonArrays must have run before, since the scales' sets and the objects' entries are
// added to and not cleared here. The return value is the one from FitCellsToPeriods, or 0 when
// refit is off or no period changed its times.
int CVantorDoc::BuildLessonArrays(bool refit)
{
    int refitted = 0;
    m_pDefaultLessons = std::make_shared<CSchedLessons>();
    for (std::shared_ptr<CSchedLessons>& kind : m_KindLessons)
        kind = std::make_shared<CSchedLessons>();
    m_Lessons.Reset();
    auto* periods = m_pSchool != nullptr ? dynamic_cast<CObjsLessons*>(m_pSchool->GetObjs(kKindPeriod)) : nullptr;
    if (periods != nullptr) {
        // Periods point into the sets being replaced. One whose list gets no array this time, for
        // instance because the list is deleted, must not keep the old pointer.
        for (POSITION pos = periods->m_list.GetHeadPosition(); pos != nullptr;)
            static_cast<CObjLesson*>(periods->m_list.GetNext(pos))->m_pLessonArray = nullptr;
        std::vector<CObjObjectLessons*> scales;
        for (POSITION pos = periods->m_timeScales.m_list.GetHeadPosition(); pos != nullptr;) {
            auto* scale = static_cast<CObjObjectLessons*>(periods->m_timeScales.m_list.GetNext(pos));
            if (!scale->IsDeleted())
                scales.push_back(scale);
        }
        // This pass comes first because BuildScaleLessons merges a scale's settings into the
        // default set as long as that has no scale of its own. Without it, scales listed before
        // the one for all objects would be merged in.
        for (const CObjObjectLessons* scale : scales) {
            if (scale->m_allObjects == CObjObjectLessons::kAllObjects) {
                m_pDefaultLessons->m_ownScale = true;
                m_pDefaultLessons->ExtendDay(scale->m_start, scale->m_end);
                m_pDefaultLessons->m_timeStep = scale->m_precision;
            }
        }
        CDataObjs moved;
        for (CObjObjectLessons* scale : scales)
            BuildScaleLessons(*scale, refit ? &moved : nullptr);
        if (!moved.IsEmpty())
            refitted = FitCellsToPeriods(moved);
    }
    // The shared sets are finished last because each scale built above can still widen their
    // bounds.
    FinishSet(*m_pDefaultLessons);
    for (const std::shared_ptr<CSchedLessons>& kind : m_KindLessons)
        FinishSet(*kind);
    FinishSet(m_Lessons);
    return refitted;
}

void CVantorDoc::BuildScaleLessons(CObjObjectLessons& scale, CDataObjs* moved)
{
    const bool isDefault = scale.m_allObjects == CObjObjectLessons::kAllObjects;
    const auto appliesToKind = [&scale, isDefault](int kind) { return isDefault || scale.HoldsAllOfKind(kind); };
    // The set is held by pointer so that it stays at its address while the vector grows;
    // m_LessonsByKey keeps raw pointers to it, which last as long as this entry or its retired
    // copy does.
    m_DayLessons.push_back(std::make_shared<CSchedLessons>());
    CSchedLessons& lessons = *m_DayLessons.back();
    TakeScaleSettings(lessons, scale);
    lessons.BuildTimeGrid();
    if (!m_pDefaultLessons->m_ownScale)
        m_pDefaultLessons->MergeSettings(lessons);
    m_Lessons.MergeSettings(lessons);
    for (int kind = kKindTeacher; kind <= kKindSubject; ++kind) {
        if (appliesToKind(kind) && !m_KindLessons[kind]->m_ownScale)
            m_KindLessons[kind]->MergeSettings(lessons);
    }
    const auto extendDays = [&](int start, int end) {
        lessons.ExtendDay(start, end);
        m_pDefaultLessons->ExtendDay(start, end);
        m_Lessons.ExtendDay(start, end);
        for (int kind = kKindTeacher; kind <= kKindSubject; ++kind) {
            if (appliesToKind(kind))
                m_KindLessons[kind]->ExtendDay(start, end);
        }
    };

    const CDataObjs& lists = *scale.GetChildren();
    for (int i = 0; i < lists.GetCount(); ++i) {
        auto* list = dynamic_cast<CObjDayLessons*>(lists.GetAt(i).m_pObj);
        if (list == nullptr || list->IsDeleted())
            continue;
        const std::vector<CObjLesson*> periods = list->GetLivePeriods();
        if (periods.empty())
            continue;
        CSchedLessonArray& array = lessons.AddArray();
        array.m_filter = list->m_selection;
        for (CObjLesson* period : periods) {
            // NormalizeTimes has to come first, as the lesson and the comparison with the filled
            // times below both read its results. An end of -1 marks a period without times, which
            // must not stretch the day.
            period->NormalizeTimes();
            CSchedLesson lesson;
            lesson.m_index = array.GetSize();
            lesson.m_strName = period->m_strName;
            lesson.m_start = period->m_normalizedStart;
            lesson.m_end = period->m_normalizedEnd;
            lesson.m_isBreak = period->m_break != CObjLesson::kNoBreak;
            lesson.m_breakFlag = period->m_break == CObjLesson::kShortBreak;
            lesson.m_period = period->m_selfRef;
            array.AddLesson(lesson);
            period->m_pLessonArray = &array;
            if (lesson.m_end != -1)
                extendDays(lesson.m_start, lesson.m_end);
            if (moved != nullptr
                && (period->m_filledStart != period->m_normalizedStart || period->m_filledEnd != period->m_normalizedEnd))
                moved->Add(period->m_selfRef);
        }
        array.m_timeStep = lessons.m_timeStep;
        array.Sort();
        if (list->m_allDays == CObjDayLessons::kAllDays) {
            lessons.m_defaultArrays[0] = &array;
        } else {
            const CDataObjs& days = list->m_selection.m_days;
            for (int d = 0; d < days.GetCount(); ++d) {
                const CDataObj& day = *days.GetPtrAt(d);
                // Slot 1 holds changes days and slot 0 the others. When two lists of a scale name
                // the same day or weekday, the later list replaces the earlier one.
                lessons.m_dayArrays[day.GetKind() == kKindChangesDay ? 1 : 0][day.m_pObj] = &array;
            }
            for (int w = 0; w < list->m_selection.m_weekdays.GetCount(); ++w) {
                const int weekday = list->m_selection.m_weekdays.GetAt(w);
                if (weekday >= 0 && weekday < CSchedLessons::kWeekdays)
                    lessons.m_weekdayArrays[0][weekday] = &array;
            }
        }
    }

    if (isDefault) {
        // The scale's set is about to replace the default one, but bounds widened by other scales
        // and a finer step must survive the copy. A step of 10 so far and 15 in the scale leaves
        // 10.
        const int dayStart = m_pDefaultLessons->m_dayStart;
        const int dayEnd = m_pDefaultLessons->m_dayEnd;
        const int timeStep = m_pDefaultLessons->m_timeStep;
        *m_pDefaultLessons = lessons;
        if (dayStart != -1)
            m_pDefaultLessons->m_dayStart = dayStart;
        if (dayEnd != -1)
            m_pDefaultLessons->m_dayEnd = dayEnd;
        m_pDefaultLessons->m_timeStep = std::min(timeStep, lessons.m_timeStep);
        return;
    }
    for (int kind = kKindTeacher; kind <= kKindSubject; ++kind) {
        if (appliesToKind(kind))
            *m_KindLessons[kind] = lessons;
        // Objects named one by one point at the set itself, while a kind gets a copy of it. An
        // object named by two scales ends up with the later one.
        const CDataObjs& named = scale.m_objects[static_cast<std::size_t>(kind)];
        for (int o = 0; o < named.GetCount(); ++o) {
            if (const CObj* obj = named.GetPtrAt(o)->m_pObj)
                m_LessonsByKey[obj] = &lessons;
        }
    }
}

// Moves the sets out and empties the lookups, so the default and kind sets are null until the next
// build. With keep, the old sets wait in m_RetiredLessons; without it, they and those retired
// earlier are let go at once.
void CVantorDoc::ReleaseLessonArrays(bool keep)
{
    std::vector<std::shared_ptr<CSchedLessons>> current = std::move(m_DayLessons);
    current.push_back(std::move(m_pDefaultLessons));
    for (std::shared_ptr<CSchedLessons>& kind : m_KindLessons)
        current.push_back(std::move(kind));
    m_DayLessons.clear();
    m_LessonsByKey.clear();
    if (!keep) {
        m_RetiredLessons.clear();
        return;
    }
    const DWORD now = MessageClock::Ticks();
    // Unsigned subtraction gives the right age even after the tick count has wrapped round: a set
    // retired at 0xFFFFFFF0 is 32 ticks old at 0x10.
    std::erase_if(m_RetiredLessons,
                  [now](const CRetiredLessons& retired) { return now - retired.retiredAt > kRetiredLessonsMilliseconds; });
    for (std::shared_ptr<CSchedLessons>& lessons : current) {
        if (lessons != nullptr)
            m_RetiredLessons.push_back({std::move(lessons), now});
    }
}

// Old sets are retired, new ones built, and just then are the views told, so that they reload from
// the new arrays. Changed days or weeks release and rebuild the calendar after that.
int CVantorDoc::RebuildAfterChange(const CDataArrMap<int>& kinds, bool refit)
{
    int refitted = 0;
    if (kinds.Find(kKindPeriod) >= 0 || kinds.Find(kKindTimeScale) >= 0 || kinds.Find(kKindPeriodList) >= 0) {
        ReleaseLessonArrays(true);
        refitted = BuildLessonArrays(refit);
        SendToViews(kOpReloadLessonTimes);
    }
    if (kinds.Find(kKindDay) >= 0 || kinds.Find(kKindWeek) >= 0) {
        ReleaseWeeksAndDays();
        BuildCalendar();
    }
    return refitted;
}

CSchedLessons* CVantorDoc::FindScaleLessons(const CObj* obj) const
{
    const auto found = m_LessonsByKey.find(obj);
    return found != m_LessonsByKey.end() ? found->second : nullptr;
}

// Tries the object's own scale, then its linked objects, then the set of its kind, and last the
// default set. The result can be a set without a scale of its own, which is why callers here test
// m_ownScale.
CSchedLessons* CVantorDoc::GetObjectLessons(const CDataObj& ref)
{
    if (ref.IsNull())
        return nullptr;
    const int kind = ref.GetKind();
    if (kind == kKindActivity || kind == kKindSet)
        return GetActivityLessons(ref, true);
    if (CSchedLessons* own = FindScaleLessons(ref.m_pObj))
        return own;
    CDataObjs linked;
    if (kind == kKindStudent)
        linked = static_cast<CObjStudent*>(ref.m_pObj)->m_groups;
    else if (kind == kKindTeacher)
        linked = static_cast<CObjTeacher*>(ref.m_pObj)->m_groups;
    if (kind == kKindStudent || kind == kKindTeacher) {
        // The count is taken before the loop because ancestors are appended to the same list.
        // Without that, the ancestors of the ancestors would be pulled in as well.
        const int groups = linked.GetCount();
        for (int i = 0; i < groups; ++i) {
            if (const CDataObjs* ancestors = linked.GetPtrAt(i)->m_pObj->GetCachedLinks(false))
                linked.AddArray(*ancestors);
        }
    } else if (kind == kKindGroup || kind == kKindSubject) {
        if (const CDataObjs* links = ref.m_pObj->GetCachedLinks(false))
            linked = *links;
    }
    for (int i = 0; i < linked.GetCount(); ++i) {
        // The recursion can itself end at the linked object's kind set or at the default set. If
        // that has its own scale, it is taken here, ahead of the kind set of ref.
        CSchedLessons* lessons = GetObjectLessons(linked.GetAt(i));
        if (lessons != nullptr && lessons->m_ownScale)
            return lessons;
    }
    if (IsKindOfLessons(kind) && m_KindLessons[kind] != nullptr && m_KindLessons[kind]->m_ownScale)
        return m_KindLessons[kind].get();
    return m_pDefaultLessons.get();
}

// Takes the first usable set in the order of kActivityLessonKinds or, for a set of activities,
// that of the first member to have one. Null means that none was usable, whereas a null reference
// yields the default set.
CSchedLessons* CVantorDoc::GetActivityLessons(const CDataObj& ref, bool acceptEmpty)
{
    if (ref.IsNull())
        return m_pDefaultLessons.get();
    const auto usable = [acceptEmpty](const CSchedLessons* lessons) {
        return lessons != nullptr && lessons->m_ownScale && (acceptEmpty || lessons->AnyNotEmpty());
    };
    if (ref.GetKind() == kKindActivity) {
        const auto& activity = static_cast<const CObjActivity&>(*ref.m_pObj);
        for (const int kind : kActivityLessonKinds) {
            const CDataObjs& refs = activity.GetRefs(kind);
            for (int i = 0; i < refs.GetCount(); ++i) {
                if (CSchedLessons* lessons = GetObjectLessons(refs.GetAt(i)); usable(lessons))
                    return lessons;
            }
        }
    } else if (ref.GetKind() == kKindSet) {
        const CDataObjs& members = ref.m_pObj->m_activities;
        for (int i = 0; i < members.GetCount(); ++i) {
            if (CSchedLessons* lessons = GetActivityLessons(members.GetAt(i), acceptEmpty); usable(lessons))
                return lessons;
        }
    }
    return nullptr;
}

const CSchedLessonArray* CVantorDoc::GetTimeScaleArray(const CObj* obj, const CDataObj& day, bool grid, bool changes)
{
    const CSchedLessons* lessons = FindScaleLessons(obj);
    return lessons != nullptr ? GridOrDayArray(*lessons, day, grid, changes) : nullptr;
}

// Objects without an array for the day have no say, while two objects with different arrays make
// the answer null. Arrays are compared by address, so equal periods in two sets still count as
// different.
const CSchedLessonArray* CVantorDoc::GetCommonScaleArray(const CDataObjs& objs, const CDataObj& day, bool grid)
{
    const CSchedLessonArray* common = nullptr;
    for (int i = 0; i < objs.GetCount(); ++i) {
        const CSchedLessonArray* array = GetTimeScaleArray(objs.GetPtrAt(i)->m_pObj, day, grid, false);
        if (array == nullptr)
            continue;
        if (common != nullptr && common != array)
            return nullptr;
        common = array;
    }
    return common;
}

// Tries the activity's array, the object's own scale and its linked objects, then, with fallback,
// the kind's set and the default set. With both fallback and grid, an existing default set answers
// at least with its time grid; otherwise the result can be null.
const CSchedLessonArray* CVantorDoc::GetLessonArray(const CDataObj& obj, const CDataObj& day, bool grid, bool changes,
                                                    bool fallback)
{
    const int kind = obj.GetKind();
    if (kind == kKindActivity || kind == kKindSet) {
        if (const CSchedLessonArray* array = GetActivityLessonArray(obj, day, grid))
            return array;
    }
    const CSchedLessons* own = obj.IsSet() ? FindScaleLessons(obj.m_pObj) : nullptr;
    if (obj.IsSet()) {
        if (const CSchedLessonArray* array = GetTimeScaleArray(obj.m_pObj, day, grid, changes))
            return array;
        const CSchedLessonArray* linked = nullptr;
        if (own == nullptr && (kind == kKindStudent || kind == kKindTeacher)) {
            const CDataObjs& groups = kind == kKindStudent ? static_cast<CObjStudent*>(obj.m_pObj)->m_groups
                                                           : static_cast<CObjTeacher*>(obj.m_pObj)->m_groups;
            if (groups.HasLiveObj())
                linked = GetListLessonArray(groups, day, grid);
        } else if (kind == kKindGroup || kind == kKindSubject || kind == kKindRoom) {
            if (const CDataObjs* links = obj.m_pObj->GetCachedLinks(false))
                linked = GetCommonScaleArray(*links, day, grid);
        }
        if (linked != nullptr)
            return linked;
    }
    if (!fallback)
        return nullptr;
    if (IsKindOfLessons(kind) && m_KindLessons[kind] != nullptr) {
        const CSchedLessons& lessons = *m_KindLessons[kind];
        if (grid && (lessons.m_modeFlags[0] || (lessons.m_ownScale && !lessons.AnyNotEmpty())))
            return &lessons.m_timeGrid;
        if (const CSchedLessonArray* array = lessons.GetDayLessons(day, changes))
            return array;
    }
    if (m_pDefaultLessons == nullptr)
        return nullptr;
    const CSchedLessons& lessons = *m_pDefaultLessons;
    if (grid && (lessons.m_modeFlags[0] || !lessons.AnyNotEmpty()))
        return &lessons.m_timeGrid;
    // An object with its own scale but no array for the day does not get the default set's
    // lessons, as its scale leaves that day without any. A request for a grid still goes on to
    // them.
    if (own == nullptr || grid) {
        if (const CSchedLessonArray* array = lessons.GetDayLessons(day, changes))
            return array;
    }
    return grid ? &lessons.m_timeGrid : nullptr;
}

const CSchedLessonArray* CVantorDoc::GetActivityLessonArray(const CDataObj& ref, const CDataObj& day, bool grid)
{
    if (ref.IsNull())
        return m_pDefaultLessons != nullptr ? &m_pDefaultLessons->m_timeGrid : nullptr;
    if (ref.GetKind() == kKindSet) {
        // The members have to agree on one array. The first is taken without comparison, because
        // common is still null then, and a later member without an array breaks the agreement just
        // as a different array does.
        const CDataObjs& members = ref.m_pObj->m_activities;
        const CSchedLessonArray* common = nullptr;
        for (int i = 0; i < members.GetCount(); ++i) {
            const CSchedLessonArray* array = GetActivityLessonArray(members.GetAt(i), day, grid);
            if (i > 0 && array != common)
                return nullptr;
            common = array;
        }
        return common;
    }
    if (ref.GetKind() != kKindActivity)
        return nullptr;
    const auto& activity = static_cast<const CObjActivity&>(*ref.m_pObj);
    // The first round accepts arrays from the objects' own or linked scales, and the second also
    // admits the kind and default sets. So a teacher's own scale beats the default periods of a
    // student, although students come first in the list.
    for (const bool fallback : {false, true}) {
        for (const int kind : kActivityLessonKinds) {
            const CDataObjs& refs = activity.GetRefs(kind);
            for (int i = 0; i < refs.GetCount(); ++i) {
                if (const CSchedLessonArray* array = GetLessonArray(refs.GetAt(i), day, grid, activity.m_isChange, fallback))
                    return array;
            }
        }
    }
    return nullptr;
}

const CSchedLessonArray* CVantorDoc::GetListLessonArray(const CDataObjs& objs, const CDataObj& day, bool grid)
{
    if (objs.GetCount() == 1)
        return GetLessonArray(objs.GetAt(0), day, grid, false, false);
    // Unlike the single object above, several objects are looked up with fallback, so the kind or
    // default set can answer here. An empty list takes this way too.
    return GetBrowseLessonArray(CSchedBrowse(objs, CString()), day, grid);
}

const CSchedLessonArray* CVantorDoc::GetBrowseLessonArray(const CSchedBrowse& browse, const CDataObj& day, bool grid)
{
    if (const CSchedLessonArray* carried = browse.m_lessonArrays[2].get())
        return carried;
    const bool timeGrid = IsBrowseTimeGrid(browse);
    const auto gridOf = [timeGrid](const CSchedLessons& lessons) {
        return timeGrid ? &lessons.m_timeGrid : &lessons.m_groupGrid;
    };
    // What the objects share: the first object's set, array and kind, each kept while the later ones
    // agree; a browse without objects stands for no object.
    const CSchedLessons* commonSet = nullptr;
    const CSchedLessonArray* firstArray = nullptr;
    const CSchedLessonArray* commonArray = nullptr;
    int firstKind = -1;
    int commonKind = -1;
    const int count = std::max(browse.m_objects.GetCount(), 1);
    for (int i = 0; i < count; ++i) {
        const CDataObj obj = i < browse.m_objects.GetCount() ? browse.m_objects.GetAt(i) : CDataObj();
        const CSchedLessons* set = obj.IsSet() ? FindScaleLessons(obj.m_pObj) : nullptr;
        const CSchedLessonArray* array = GetLessonArray(obj, day, grid, false, true);
        const int kind = obj.GetKind();
        if (i == 0) {
            commonSet = set;
            firstArray = commonArray = array;
            firstKind = commonKind = kind;
            continue;
        }
        if (set != commonSet)
            commonSet = nullptr;
        // Once a difference has set commonSet or commonArray to null, neither is filled again, so
        // one object that differs is enough to end the agreement.
        if (array != firstArray)
            commonArray = nullptr;
        else if (kind != firstKind)
            commonKind = -1;
    }
    if (commonSet != nullptr && grid && (commonSet->m_modeFlags[0] || !commonSet->AnyNotEmpty()))
        return gridOf(*commonSet);
    if (commonArray != nullptr && commonArray->GetSize() > 0) {
        // In a group display the lessons give way to the group grid of the set that owns them. An
        // array without an owner has no such grid and is returned as it is.
        if (timeGrid || commonArray->m_pOwnerLessons == nullptr)
            return commonArray;
        return &commonArray->m_pOwnerLessons->m_groupGrid;
    }
    if (!grid)
        return nullptr;
    if (commonSet != nullptr)
        return gridOf(*commonSet);
    if (IsKindOfLessons(commonKind) && m_KindLessons[commonKind] != nullptr
        && m_KindLessons[commonKind]->m_timeGrid.GetSize() > 0)
        return gridOf(*m_KindLessons[commonKind]);
    return m_pDefaultLessons != nullptr ? gridOf(*m_pDefaultLessons) : nullptr;
}

bool CVantorDoc::IsBrowseTimeGrid(const CSchedBrowse& browse) const
{
    // Groups are shown when both the browse's flag and the options ask for them. Without options
    // the answer is the time grid.
    return browse.m_groupFlag == 0 || m_pOptions == nullptr || !m_pOptions->IsGroupDisplay();
}

bool CVantorDoc::ShowsPeriodTimes(const CSchedBrowse& browse) const
{
    return m_pOptions != nullptr && m_pOptions->ShowsPeriodProperty(browse, kPropPeriodEndTime);
}

// offGrid becomes false in two cases: the periods cover the cell's valid time, or an activity
// without a valid time has an array. An array is returned even when the time does not fit it, so a
// caller that needs the fit must look at offGrid too.
const CSchedLessonArray* CVantorDoc::GetCellLessonArray(const CSchedCell& cell, const CDataObj& day, bool* offGrid)
{
    bool outside = true;
    const CDataObj& onDay = day.IsSet() ? day : cell.m_time.m_obj;
    const CSchedLessonArray* array = nullptr;
    if (const CObjActivity* activity = cell.GetActivity()) {
        // An activity with a length in minutes is not tied to periods, so it gets no array even on
        // a day that has one.
        if (activity->m_inMinutes && (activity->m_length > 0 || activity->m_lengthMax > 0)) {
            if (offGrid != nullptr)
                *offGrid = true;
            return nullptr;
        }
        array = GetActivityLessonArray(cell.m_activity, onDay, false);
        if (array != nullptr && !cell.m_time.IsValid())
            outside = false;
    } else if (cell.m_blockedFor.IsSet() && cell.m_time.IsValid()) {
        array = GetLessonArray(cell.m_blockedFor, onDay, false, false, true);
    }
    if (array != nullptr && cell.m_time.IsValid()) {
        int first = 0;
        int last = -1;
        bool covered = false;
        if (array->FindLessons(cell.m_time, first, last, &covered) && covered)
            outside = false;
    }
    if (offGrid != nullptr)
        *offGrid = outside;
    return array;
}

bool CVantorDoc::IsDayLessonArray(const CSchedLessonArray& lessons, const CDataObj& day)
{
    return lessons.m_pOwnerLessons != nullptr && lessons.m_pOwnerLessons->GetDayLessons(day, false) == &lessons;
}

int CVantorDoc::CountRetiredLessonSets() const
{
    // Sets past their time are still counted here until the next ReleaseLessonArrays removes them.
    return static_cast<int>(m_RetiredLessons.size());
}
