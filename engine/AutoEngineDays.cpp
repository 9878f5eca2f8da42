// The engine's grid: its days from the week shown, and per used time scale the slots of each day with
// their names, same-name links and overlaps with the other scales.

#include "engine/AutoEngine.h"

#include "document/VantorDoc.h"
#include "engine/AutoEngineView.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjDay.h"
#include "model/ObjLesson.h"
#include "model/SchedDay.h"
#include "model/SchedFilter.h"
#include "model/institution/ObjSchool.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/cells/SchedLessons.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <limits>

namespace {

constexpr UINT kGridDaysPhrase = 3765;
constexpr UINT kGridPeriodsPhrase = 2503;
constexpr UINT kGridTooManyPeriodsPhrase = 5706;

// The name a slot is linked by: the period's short name, else its name.
CString SlotName(const CObjLesson& period)
{
    return !period.m_strShortName.IsEmpty() ? period.m_strShortName : period.m_strName;
}

}  // namespace

// Rebuilds the whole grid in a fixed order: the days size the tables of the time scales, and the
// overlaps and gaps need the finished scales and their count. Groups and patterns that hold slot
// or day numbers of an earlier grid no longer fit after this.
void CAutoEngine::BuildDaysAndTimeScales()
{
    CString status;
    status.Format(L"{\n}|{}+{}+{%s...\n%s...}", GetPhrase(kGridDaysPhrase), GetPhrase(kGridPeriodsPhrase));
    AppendStatusText(status);
    m_tooManyLessons = false;
    BuildDays();

    // The maxima below only grow, so they must start again from zero or a wider earlier grid would
    // leave its sizes behind.
    m_timeScales.clear();
    m_nTimeScales = 0;
    m_nLessonsPerDay = 0;
    m_nSlotNames = 0;
    for (const std::shared_ptr<CSchedLessons>& lessons : m_pDoc->GetTimeScaleLessons()) {
        // Only the sets built from a time scale of their own with some period stand for one.
        if (!lessons->m_ownScale || !lessons->AnyNotEmpty())
            continue;
        CAutoTimeScale& scale = m_timeScales.emplace_back();
        // A plain pointer: the document's shared set has to live as long as the grid uses it.
        scale.m_pLessons = lessons.get();
        if (!BuildTimeScale(scale, static_cast<int>(m_timeScales.size()) - 1)) {
            // A scale with no period on the chosen days is taken back, which keeps the indices
            // without gaps. If the second of three sets fails, the third is built with index 1.
            m_timeScales.pop_back();
            continue;
        }
        m_nLessonsPerDay = std::max(m_nLessonsPerDay, scale.m_maxLessons);
        m_nSlotNames = std::max(m_nSlotNames, scale.m_nameCount);
    }
    m_nTimeScales = static_cast<int>(m_timeScales.size());
    // A pattern with an empty mask for each day of the new grid.
    m_emptyDays = CAutoPattern(this);
    for (int day = 0; day < m_nDays; ++day)
        m_emptyDays.NewDay(day, CAutoPattern::kDays, 0);
    BuildOverlaps();
    BuildNearestMinutes();
}

// Fills m_days and m_dayObjs in step, so that an index means the same day in both. Days that are
// deleted, outside the week or without a schedule are left out, and the numbering closes up over
// them.
void CAutoEngine::BuildDays()
{
    const CSchedFilter& shown = m_pView->GetBrowse().m_filter;
    // Only the first week of the filter counts. Without one, the local filter below stays without
    // a week.
    m_week = shown.m_weeks.IsEmpty() ? CDataObj() : shown.m_weeks.GetAt(0);
    m_dayObjs.RemoveAll(true);
    m_days.clear();
    CSchedFilter week;
    if (m_week.IsSet())
        week.m_weeks.Add(m_week);
    CDataObjs candidates = shown.m_days;
    // The first day decides for the list. Days without a date are replaced by the children of
    // their parents, so a filter on some days of a week still gives a grid of the whole week.
    if (!candidates.IsEmpty() && !candidates.GetAt(0).IsDatedDay())
        candidates = candidates.CollectParents(false).CollectChildren();
    CObjSchool& school = *m_pDoc->GetSchool();
    // The limit is on the days accepted, not on the candidates looked at.
    for (int i = 0; i < candidates.GetCount() && static_cast<int>(m_days.size()) < kMostDays; ++i) {
        CDataObj day = candidates.GetAt(i);
        if (day.IsDeleted() || !week.CoversObject(day))
            continue;
        // Such a day is swapped for the school's own day of the same date, and dropped if the
        // school has none.
        if (day.GetKind() == kKindChangesDay) {
            day = school.GetDayForDate(CObjDay::FromRef(day)->m_date, false);
            if (day.IsNull())
                continue;
        }
        CSchedDay* schedule = m_pDoc->GetDaySchedule(day);
        if (schedule == nullptr)
            continue;
        // A day without a date also stands for the days linked to it: with three linked days it
        // weighs 4, while a dated day weighs 1.
        const int weight = day.IsDatedDay() ? 1 : 1 + schedule->GetLinkedDayCount();
        m_days.push_back(CAutoDay{static_cast<int>(m_days.size()), day, weight});
        m_dayObjs.Add(day);
    }
    m_nDays = static_cast<int>(m_days.size());
}

// Works in tables of the greatest allowed width, since the widest day is known only at the end,
// and then cuts them to that width. Returns false when no day has a period, and the caller must
// then discard the scale.
bool CAutoEngine::BuildTimeScale(CAutoTimeScale& scale, int index)
{
    scale.m_lessonsPerDay.assign(static_cast<size_t>(m_nDays), 0);
    scale.m_breaks.assign(static_cast<size_t>(m_nDays), 0);
    scale.m_dayLessons.Resize(m_nDays, kMostLessonsPerDay);
    scale.m_nameIndex.Resize(m_nDays, kMostLessonsPerDay);
    scale.m_nextSameName.Resize(m_nDays, kMostLessonsPerDay);
    scale.m_prevSameName.Resize(m_nDays, kMostLessonsPerDay);
    // -1 marks a slot without a name number; breaks and unused slots keep it.
    scale.m_nameIndex.Fill(-1);
    scale.m_nextSameName.Fill(CAutoTimeSlot());
    scale.m_prevSameName.Fill(CAutoTimeSlot());
    // Unused slots get their engine and place too, so a record can tell where it is even on a day
    // shorter than the widest.
    for (int d = 0; d < m_nDays; ++d) {
        for (int s = 0; s < kMostLessonsPerDay; ++s) {
            CAutoDayLesson& record = scale.m_dayLessons.At(d, s);
            record.m_pEngine = this;
            record.m_place = CAutoTimeSlot(s, d, index);
        }
    }

    std::map<CString, int> names;
    for (int d = 0; d < m_nDays; ++d) {
        const CDataObj& day = m_days[static_cast<size_t>(d)].m_day;
        const CSchedLessonArray* times = scale.m_pLessons->GetDayLessons(day, false);
        int m = 0;
        // Late breaks go after every other slot of the day.
        for (const bool lateBreaks : {false, true}) {
            // Slot numbers follow the two passes, not the clock. A day with a lesson, a short
            // break and a lesson puts the lessons in slots 0 and 1 and the break in slot 2.
            for (INT_PTR t = 0; times != nullptr && t < times->GetSize(); ++t) {
                CObjLesson* period = (*times)[t].GetPeriod();
                if (period == nullptr || (period->m_break == CObjLesson::kShortBreak) != lateBreaks)
                    continue;
                if (m == kMostLessonsPerDay) {
                    // The flag is shared by the days and scales of one build, so the message
                    // appears once however many days are too long.
                    if (!m_tooManyLessons) {
                        CString message = GetPhrase(kGridTooManyPeriodsPhrase);
                        message.Replace(L"16", L"20");
                        m_messages.push_back(message);
                        m_tooManyLessons = true;
                    }
                    break;
                }
                // Bit m marks slot m as a break, so slot 2 sets the value 4. It has to be set
                // before m moves on with the record below.
                if (period->m_break != CObjLesson::kNoBreak)
                    scale.m_breaks[static_cast<size_t>(d)] |= 1U << m;
                CAutoDayLesson& record = scale.m_dayLessons.At(d, m++);
                const bool online = period->IsOnline();
                record.m_period = period->m_selfRef;
                record.m_isBreak = period->m_break != CObjLesson::kNoBreak;
                record.m_isLateBreak = lateBreaks;
                // The record is online only if the engine works with online lessons, while the
                // counts below go by the period itself.
                record.m_isOnline = m_bOnline && online;
                record.m_time = CSchedTime(day, (*times)[t].m_start, (*times)[t].m_end);
                ++scale.m_lessonCount;
                ++(online ? scale.m_onlineCount : scale.m_frontalCount);
                scale.m_periods.Add(period->m_selfRef);
                // A name gets the next number the first time it is met and keeps it on later days:
                // "1" and "2" on the first day become 0 and 1, and "1" on the next day is 0 again.
                if (!lateBreaks && names.try_emplace(SlotName(*period), scale.m_nameCount).second)
                    ++scale.m_nameCount;
            }
        }
        // The filled slots are 0 to m - 1; later loops over the day stop at this count.
        scale.m_lessonsPerDay[static_cast<size_t>(d)] = m;
        scale.m_maxLessons = std::max(scale.m_maxLessons, m);
    }
    if (scale.m_maxLessons == 0)
        return false;

    // The narrower tables must keep the cells filled above, as LinkSameNames reads the periods
    // back from them.
    scale.m_dayLessons.Resize(m_nDays, scale.m_maxLessons);
    scale.m_nameIndex.Resize(m_nDays, scale.m_maxLessons);
    scale.m_nextSameName.Resize(m_nDays, scale.m_maxLessons);
    scale.m_prevSameName.Resize(m_nDays, scale.m_maxLessons);
    LinkSameNames(scale, index, names);
    return true;
}

// Gives the slots their name numbers and links equal names across days. The names must come from
// the same scale, as a missing one makes at() throw.
void CAutoEngine::LinkSameNames(CAutoTimeScale& scale, int index, const std::map<CString, int>& names)
{
    scale.m_namePlaces.assign(static_cast<size_t>(scale.m_nameCount), {});
    for (int d = 0; d < m_nDays; ++d) {
        for (int s = 0; s < scale.m_maxLessons; ++s) {
            const CAutoDayLesson& record = scale.m_dayLessons.At(d, s);
            const auto* period = dynamic_cast<const CObjLesson*>(record.m_period.m_pObj);
            // Slots are filled from the front, so the first one without a period ends the day.
            if (period == nullptr)
                break;
            if (period->m_break != CObjLesson::kNoBreak)
                continue;
            const int name = names.at(SlotName(*period));
            scale.m_nameIndex.At(d, s) = name;
            const CAutoTimeSlot place(s, d, index);
            std::vector<CAutoTimeSlot>& places = scale.m_namePlaces[static_cast<size_t>(name)];
            places.push_back(place);
            // The same name on the latest earlier day that bears it, every slot of that day.
            int linkedDay = -1;
            // The slot itself was just added at the end, so the search starts one before it. Take
            // a name in slots 0 and 3 of day 0 and slot 1 of day 1: both earlier slots get day 1
            // slot 1 as next, and its previous ends as slot 0, the last one written. A second slot
            // of the name on day 1 would then overwrite both next links.
            for (auto earlier = places.rbegin() + 1; earlier != places.rend(); ++earlier) {
                if (earlier->m_day == d)
                    continue;
                if (linkedDay == -1)
                    linkedDay = earlier->m_day;
                else if (earlier->m_day != linkedDay)
                    break;
                scale.m_nextSameName.At(earlier->m_day, earlier->m_lesson) = place;
                scale.m_prevSameName.At(d, s) = *earlier;
            }
        }
    }
}

// Lists for each slot, by time scale, the slots of the same day that share time with it. Under its
// own scale a slot lists only itself.
void CAutoEngine::BuildOverlaps()
{
    for (int k = 0; k < m_nTimeScales; ++k) {
        CAutoTimeScale& scale = m_timeScales[static_cast<size_t>(k)];
        for (int d = 0; d < m_nDays; ++d) {
            for (int s = 0; s < scale.m_lessonsPerDay[static_cast<size_t>(d)]; ++s) {
                CAutoDayLesson& record = scale.m_dayLessons.At(d, s);
                // The lists of all scales must exist before the pairs are compared, because a hit
                // writes into the records of both scales.
                record.m_overlaps.assign(static_cast<size_t>(m_nTimeScales), {});
                record.m_overlaps[static_cast<size_t>(k)].push_back(record.m_place);
            }
        }
    }
    for (int k1 = 0; k1 < m_nTimeScales; ++k1) {
        CAutoTimeScale& first = m_timeScales[static_cast<size_t>(k1)];
        // Each pair of scales is visited once and a hit is entered on both sides. If 8:00 to 8:45
        // in one scale meets 8:30 to 9:15 in the other, each slot lists the other.
        for (int k2 = k1 + 1; k2 < m_nTimeScales; ++k2) {
            CAutoTimeScale& second = m_timeScales[static_cast<size_t>(k2)];
            for (int d = 0; d < m_nDays; ++d) {
                for (int s1 = 0; s1 < first.m_lessonsPerDay[static_cast<size_t>(d)]; ++s1) {
                    CAutoDayLesson& a = first.m_dayLessons.At(d, s1);
                    for (int s2 = 0; s2 < second.m_lessonsPerDay[static_cast<size_t>(d)]; ++s2) {
                        CAutoDayLesson& b = second.m_dayLessons.At(d, s2);
                        if (!a.m_time.Intersect(b.m_time).IsValid(false))
                            continue;
                        a.m_overlaps[static_cast<size_t>(k2)].push_back(b.m_place);
                        b.m_overlaps[static_cast<size_t>(k1)].push_back(a.m_place);
                    }
                }
            }
        }
    }
}

// Keeps for each slot, by time scale, the smallest gap in minutes to another slot of the same day;
// slots on other days play no part.
void CAutoEngine::BuildNearestMinutes()
{
    for (CAutoTimeScale& scale : m_timeScales) {
        for (int d = 0; d < m_nDays; ++d) {
            for (int s = 0; s < scale.m_lessonsPerDay[static_cast<size_t>(d)]; ++s) {
                CAutoDayLesson& record = scale.m_dayLessons.At(d, s);
                // The largest int stays where a scale has no other slot that day, so test for it
                // before adding to the value.
                record.m_nearestMinutes.assign(m_timeScales.size(), std::numeric_limits<int>::max());
                for (size_t k = 0; k < m_timeScales.size(); ++k) {
                    const CAutoTimeScale& other = m_timeScales[k];
                    for (int o = 0; o < other.m_lessonsPerDay[static_cast<size_t>(d)]; ++o) {
                        const CAutoDayLesson& near = other.m_dayLessons.At(d, o);
                        // The slot is left out by its place, or its own scale would measure the
                        // slot against itself.
                        if (near.m_place == record.m_place)
                            continue;
                        int& nearest = record.m_nearestMinutes[k];
                        nearest = std::min(nearest, GetGapMinutes(record.m_time, near.m_time));
                    }
                }
            }
        }
    }
}
