#include "engine/AutoDayScores.h"

#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoGroup.h"
#include "engine/time/AutoSlotGrid.h"

namespace {

uint64_t Mix(uint64_t hash, uint64_t value)
{
    return (hash ^ value) * 0x9E3779B97F4A7C15ull;
}

}  // namespace

bool CAutoDayScores::Keeps(const CAutoConstraintInstance& instance)
{
    return instance.IsScoredByDays() || instance.IsValuedByDays();
}

CAutoDayScores::Days CAutoDayScores::Get(const CAutoConstraintInstance& instance)
{
    if (instance.m_nID < 0)
        return {};
    const auto id = static_cast<size_t>(instance.m_nID);
    if (id >= m_kept.size())
        m_kept.resize(id + 1);
    Kept& kept = m_kept[id];
    const CAutoGroup& group = *instance.m_pGroup;
    const uint64_t stamp = group.GetOccupancyStamp();
    if (kept.stamp != stamp) {
        const auto days = static_cast<size_t>(instance.m_pConstraint->m_pGrid->GetDayCount());
        // Another engine's instance of the id may have another count of days.
        if (kept.days != days) {
            kept.start = m_scores.size();
            kept.days = days;
            m_scores.resize(m_scores.size() + days);
            m_parts.resize(m_scores.size());
        }
        kept.valued = instance.IsValuedByDays();
        kept.week = {};
        kept.sum.Clear();
        kept.summable = days <= CAutoScore::kMostSummed;
        for (size_t day = 0; day < days; ++day) {
            const int at = static_cast<int>(day);
            if (kept.valued) {
                m_parts[kept.start + day] = instance.MeasureDayPart(at, group.m_occupancy.GetDay(at));
                kept.week.Add(m_parts[kept.start + day]);
                continue;
            }
            const CAutoScore score = instance.ScoreOfDay(at, group.m_occupancy.GetDay(at));
            m_scores[kept.start + day] = score;
            kept.sum.Add(score);
            kept.summable = kept.summable && score.IsSummable();
        }
        kept.stamp = stamp;
    }
    if (kept.valued)
        return {{}, nullptr, {m_parts.data() + kept.start, kept.days}, &kept.week};
    return {{m_scores.data() + kept.start, kept.days}, kept.summable ? &kept.sum : nullptr, {}, nullptr};
}

CAutoScore CAutoDayScores::ScoreOfChangedDays(const CAutoConstraintInstance& instance,
                                              std::span<const CAutoGroup::ChangedDay> changed, const Days& days)
{
    if (!days.parts.empty()) {
        CAutoConstraint::DayPart week = *days.week;
        for (auto one = changed.begin(); one != changed.end() && static_cast<size_t>(one->m_day) < days.parts.size();
             ++one) {
            week.Subtract(days.parts[static_cast<size_t>(one->m_day)]);
            week.Add(instance.MeasureDayPart(one->m_day, &one->m_lessons));
        }
        return instance.ScoreOfDayParts(week);
    }
    // An exact sum takes the changed days out and their new scores in, unless one of those is too
    // large to keep it exact.
    if (days.sum && days.scores.size() <= CAutoScore::kMostSummed) {
        CAutoScore score = *days.sum;
        bool exact = true;
        for (auto one = changed.begin();
             one != changed.end() && exact && static_cast<size_t>(one->m_day) < days.scores.size(); ++one) {
            const CAutoScore now = ScoreOfChangedDay(instance, *one);
            exact = now.IsSummable();
            if (exact)
                score.Exchange(days.scores[static_cast<size_t>(one->m_day)], now);
        }
        if (exact)
            return score;
    }
    CAutoScore score;
    auto next = changed.begin();
    for (size_t day = 0; day < days.scores.size(); ++day) {
        const bool touched = next != changed.end() && static_cast<size_t>(next->m_day) == day;
        score.Add(touched ? ScoreOfChangedDay(instance, *next++) : days.scores[day]);
    }
    return score;
}

CAutoScore CAutoDayScores::ScoreOfChangedDay(const CAutoConstraintInstance& instance,
                                             const CAutoGroup::ChangedDay& day)
{
    const uint64_t stamp = instance.m_pGroup->GetOccupancyStamp();
    const CAutoLesPattern& lessons = day.m_lessons;
    const uint64_t hash = Mix(Mix(Mix(stamp, static_cast<uint64_t>(instance.m_nID)), static_cast<uint64_t>(day.m_day)),
                        lessons.m_bits | static_cast<uint64_t>(lessons.m_defined) << 32);
    Changed& kept = m_changed[(hash >> 40) & (m_changed.size() - 1)];
    if (kept.stamp != stamp || kept.id != instance.m_nID || kept.day != day.m_day || kept.lessons != lessons)
        kept = {stamp, instance.m_nID, day.m_day, lessons, instance.ScoreOfDay(day.m_day, &lessons)};
    return kept.score;
}
