/*
 * Walks the positions at which one target constraint instance is measured and offers, one at a
 * time, bit patterns that could better its score there. A position is one cell, one day or the
 * whole week, depending on the constraint's scope. NextPosition drives the walk: SetupPosition
 * loads two tree walkers, WalkPatterns draws patterns from them, and ApplyPattern turns a pattern
 * into m_candidate or rejects it. After NextPosition returns true, BuildChoice reads m_candidate,
 * m_day, m_lesson and m_pattern, so it must run before the next call moves them on.
 */
#include "engine/AutoEnumPosition.h"

#include "engine/patterns/AutoBitTreeGroup.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "engine/AutoInstanceValues.h"
#include "engine/patterns/AutoLesPatternEx.h"
#include "engine/AutoMove.h"
#include "engine/time/AutoTimeScale.h"

#include <algorithm>
#include <utility>

namespace {

bool IsDayScope(int scope) { return scope == CAutoConstraint::kScopeDays || scope == CAutoConstraint::kScopeWeightedDays; }

bool IsCellScope(int scope) { return scope == CAutoConstraint::kScopeTotal || scope == CAutoConstraint::kScopeCells; }

// Valid for i from 0 to 31 only, since a shift by the full width of the word is undefined.
bool IsSet(uint32_t bits, int i) { return ((bits >> i) & 1U) != 0; }

// The values from first to last that the memo can hold, each once, in order.
template <class Visit>
void ForEachValue(const CAutoConstraint& constraint, int first, int last, Visit visit)
{
    first = std::max(first, constraint.GetSmallestValue());
    last = std::min(last, constraint.GetLargestValue());
    for (int x = first; x <= last; ++x)
        visit(x);
}

}  // namespace

// Resumable: all progress lives in members, so a call after a true return goes straight back to
// the walker and pattern where the last one stopped. False means that the positions are used up or
// ContinueRun has ended the run.
bool CAutoEnumPosition::NextPosition()
{
    for (;;) {
        // A freshly set up position starts from its own start pattern, one change and walker A.
        // The flag makes this happen once per position, so a resumed call does not begin the same
        // patterns again.
        if (m_positionOpen) {
            m_positionOpen = false;
            m_pattern = m_startPattern;
            m_changes = 1;
            m_walkerSelector = 1;
        }
        if (m_walkerSelector != kNone) {
            if (WalkPatterns())
                return true;
            EndPatternPhase();
        }
        if (!ContinueRun())
            return false;
        // No day yet means that the walk has not begun. Day 0, lesson 0 is tried here because
        // AdvancePosition steps before it looks and would miss it. A pattern scope has this one
        // position only, as AdvancePosition returns false for it.
        if (m_day == kNone) {
            m_day = 0;
            m_lesson = 0;
            if (SetupPosition()) {
                m_positionOpen = true;
                continue;
            }
        }
        if (!AdvancePosition())
            return false;
        m_positionOpen = true;
    }
}

bool CAutoEnumPosition::WalkPatterns()
{
    // Selector 1 is walker A and 0 is walker B, so A runs first. Returning from inside the loop
    // leaves the selector alone, and the next call carries on with the same walker.
    for (; m_walkerSelector >= 0 && ContinueRun(); --m_walkerSelector) {
        CAutoBitTreeWalker& walker = m_walkerSelector == 1 ? m_walkerA : m_walkerB;
        while (walker.HasGroups() && m_pConstraint->FindNextValue(walker, m_pattern, m_startPattern, m_changes)) {
            if (ApplyPattern())
                return true;
        }
        // The next walker must begin again at the start pattern with one change; otherwise it
        // would carry on from where the previous one ended.
        m_changes = 1;
        m_pattern = m_startPattern;
    }
    return false;
}

// Clearing the selector is what sends NextPosition on to the next position instead of back into
// the walkers.
void CAutoEnumPosition::EndPatternPhase()
{
    m_walkerSelector = kNone;
    m_pattern = kNone;
    m_changes = kNone;
}

// Steps to the next position whose setup succeeds, passing over those where nothing is wanted. Day
// scopes step by day, cell scopes by lesson and then day.
bool CAutoEnumPosition::AdvancePosition()
{
    const int days = m_pEngine->GetDayCount();
    if (IsDayScope(m_pConstraint->m_scope)) {
        while (++m_day < days) {
            if (SetupPosition())
                return true;
        }
        return false;
    }
    if (!IsCellScope(m_pConstraint->m_scope))
        return false;
    while (m_day < days) {
        if (++m_lesson < GetLessonCount(m_day)) {
            if (SetupPosition())
                return true;
            continue;
        }
        // The loop adds one before it tests, so -1 makes the next day start at lesson 0. With 6
        // lessons, lesson 5 steps to 6, fails the test, and the following turn tries lesson 0 of
        // the next day.
        m_lesson = -1;
        ++m_day;
    }
    return false;
}

// A negative single time scale means that the group's days are merged, and each day then counts
// the engine's full number of lessons.
int CAutoEnumPosition::GetLessonCount(int day) const
{
    if (m_pGroup->m_singleTimeScale < 0)
        return m_pEngine->GetLessonsPerDay();
    return m_pEngine->GetDayLessonCount(m_pGroup->m_singleTimeScale, day);
}

// The number of bits in a week-wide pattern. The default stands for slot names, so call this for
// pattern scopes only.
int CAutoEnumPosition::GetMeasuredWidth() const
{
    switch (m_pConstraint->m_scope) {
    case CAutoConstraint::kScopeDayPattern:
        return m_pEngine->GetDayCount();
    case CAutoConstraint::kScopeLessonPattern:
        return m_pEngine->GetLessonsPerDay();
    default:
        return m_pEngine->GetSlotNameCount();
    }
}

// Records the old value and the start pattern of the current position and loads the walkers. False
// means that the position offers nothing to try and must be skipped.
bool CAutoEnumPosition::SetupPosition()
{
    const int scope = m_pConstraint->m_scope;
    if (IsCellScope(scope)) {
        m_oldValue = static_cast<uint32_t>(m_current.TestBit(m_day, m_lesson));
        m_startPattern = m_oldValue;
        // Cells are indexed in one flat row: with 8 lessons per day, day 2 lesson 3 is 2 * 8 + 3 =
        // 19. The total scope has no index of its own and uses -1.
        const int index = scope == CAutoConstraint::kScopeCells ? m_day * m_pEngine->GetLessonsPerDay() + m_lesson : -1;
        return SetupWalkers(index, 1);
    }
    if (IsDayScope(scope)) {
        const CAutoLesPattern* entry = m_current.GetDay(m_day);
        CAutoLesPattern bits = entry ? CAutoLesPattern(entry->m_width, entry->m_bits)
                                     : CAutoLesPattern(m_pEngine->GetLessonsPerDay(), 0);
        // Taken before CompressDay works on the bits. The old value is thus the day as it stands,
        // while the start pattern read below is in the compressed form that the walkers search.
        m_oldValue = bits.m_bits;
        bool above = false;
        bool below = false;
        // ApplyPattern accepts a day pattern only when it scores better than this, so it must be
        // set for each new day.
        m_presentScore = m_pTarget->ScoreOfValues(m_values, above, below, m_day, true);
        const int count = m_pGroup->CompressDay(bits, m_day, *m_pConstraint);
        m_startPattern = bits.m_bits;
        return SetupWalkers(scope == CAutoConstraint::kScopeDays ? m_day : -1, count);
    }
    if (CAutoConstraint::IsPatternScope(scope)) {
        m_oldValue = static_cast<uint32_t>(m_measured.GetRaw());
        m_startPattern = m_oldValue;
        return SetupWalkers(-1, GetMeasuredWidth());
    }
    return false;
}

// A day scope is related to plain day constraints only, even when the target itself is a weighted
// one. A pattern scope is related to instances of exactly the same scope.
bool CAutoEnumPosition::IsRelated(const CAutoConstraintInstance& other) const
{
    const int scope = m_pConstraint->m_scope;
    const int otherScope = other.m_pConstraint->m_scope;
    if (IsDayScope(scope))
        return otherScope == CAutoConstraint::kScopeDays;
    return CAutoConstraint::IsPatternScope(scope) && otherScope == scope;
}

// Walker A looks for patterns that suit the target and its related instances together, and walker
// B for those that suit the target but avoid the related ones. As A runs first, patterns that help
// both are offered earlier.
bool CAutoEnumPosition::SetupWalkers(int targetIndex, int depthLimit)
{
    m_walkerA.ClearGroups();
    m_walkerB.ClearGroups();
    m_walkerA.SetDepthLimit(depthLimit);
    m_walkerB.SetDepthLimit(depthLimit);
    Trees trees;
    // With no wanted value for the target, the position is given up before the related instances
    // are evaluated.
    if (!MakeTreeGroup(*m_pTarget, targetIndex, false, trees))
        return false;
    m_walkerA.AddGroup(CAutoBitTreeGroup::kMatch, trees);
    m_walkerB.AddGroup(CAutoBitTreeGroup::kMatch, std::move(trees));
    bool related = false;
    for (const auto& [id, other] : m_pGroup->m_instances) {
        // The list may have been moved from in an earlier turn. Reusing it is sound because
        // MakeTreeGroup clears it before anything else.
        if (other == m_pTarget || !IsRelated(*other) || !MakeTreeGroup(*other, targetIndex, true, trees))
            continue;
        m_walkerA.AddGroup(CAutoBitTreeGroup::kMatch, trees);
        m_walkerB.AddGroup(CAutoBitTreeGroup::kAvoid, std::move(trees));
        related = true;
    }
    // Without a related instance walker A would only repeat walker B.
    if (!related)
        m_walkerA.ClearGroups();
    return true;
}

// Collects, without duplicates, the measured values that would improve the instance's score, or
// for a related instance keep it no worse. An empty result means that there is nothing to aim for.
// A target index of -1 stands for the whole instance instead of one day or cell.
std::vector<int> CAutoEnumPosition::CollectTargetValues(const CAutoConstraintInstance& instance, int targetIndex,
                                                        bool related) const
{
    std::vector<int> wanted;
    const auto want = [&wanted](int value) {
        if (std::find(wanted.begin(), wanted.end(), value) == wanted.end())
            wanted.push_back(value);
    };
    CAutoValueArray values;
    // The target's values are already at hand in m_values; another instance has to be measured
    // against the base move first.
    if (&instance == m_pTarget)
        values = m_values;
    else
        instance.Evaluate(values, m_pBaseMove);
    const CAutoConstraint& constraint = *instance.m_pConstraint;
    const CAutoInstanceValues* week = instance.GetValues(-1);
    bool above = false;
    bool below = false;
    const auto score = [&](int value, int key) { return instance.ScoreOfValue(value, false, above, below, key, true); };
    // Better than the present score; for a related instance, no worse.
    const auto improves = [related](const CAutoScore& candidate, const CAutoScore& present) {
        return related ? candidate <= present : candidate < present;
    };
    int side = CAutoInstanceValues::kAbove;
    switch (constraint.m_scope) {
    case CAutoConstraint::kScopeTotal:
    case CAutoConstraint::kScopeCells: {
        const int index = targetIndex == -1 ? 0 : targetIndex;
        if (!week || index >= values.GetSize())
            break;
        const int value = values.Get(index);
        // The desirable limits are asked only when the hard ones give no penalty, so side, read
        // below, comes from the last check made.
        if (value == CAutoConstraint::kNoValue ||
            (week->HardPenalty(value, side, false) == 0 && week->DesirablePenalty(value, side, false) == 0))
            break;
        if (constraint.m_scope == CAutoConstraint::kScopeCells) {
            // A cell is wanted only as undefined, and only where the limits skip undefined values.
            if (week->m_skipUndefined)
                want(CAutoConstraint::kNoValue);
        } else if (side == CAutoInstanceValues::kBelow) {
            want(1);
        } else if (side == CAutoInstanceValues::kAbove) {
            want(0);
        } else {
            want(0);
            want(1);
        }
        break;
    }
    case CAutoConstraint::kScopeDays: {
        const int first = targetIndex == -1 ? 0 : targetIndex;
        // An index past the measured values leaves last below first, and the loop does not run.
        const int last = targetIndex == -1 ? values.GetSize() - 1 : std::min(targetIndex, values.GetSize() - 1);
        for (int day = first; day <= last; ++day) {
            const CAutoInstanceValues* limits = instance.GetValues(day);
            // A day without limits of its own falls back to those of the week.
            if (!limits)
                limits = week;
            if (!limits)
                continue;
            if (limits->m_skipUndefined)
                want(CAutoConstraint::kNoValue);
            const int value = values.Get(day);
            const CAutoScore present = score(value, day);
            // A related instance is searched even without a penalty, because its values that leave
            // the score unchanged are wanted too.
            if (limits->HardPenalty(value, side, false) > 0 || related) {
                // The range reaches from the limits out to the present value, so steps that only
                // lessen the breach are found as well. With limits 2 to 4 and a value of 7, it
                // tries 2 to 7; 7 itself scores the same and is kept only for a related instance.
                ForEachValue(constraint, std::min(value, limits->m_minimum), std::max(value, limits->m_maximum), [&](int x) {
                    if (improves(score(x, day), present))
                        want(x);
                });
            } else if (limits->DesirablePenalty(value, side, false) > 0) {
                // Here the range stops one short of the present value: with desirable limits 2 to
                // 4, a value of 7 tries 2 to 6 and a value of 0 tries 1 to 4.
                ForEachValue(constraint, std::min(value + 1, limits->m_desirableMinimum),
                             std::max(limits->m_desirableMaximum, value - 1), [&](int x) {
                                 if (score(x, day) < present)
                                     want(x);
                             });
            }
        }
        break;
    }
    case CAutoConstraint::kScopeWeightedDays:
    case CAutoConstraint::kScopeDayPattern:
    case CAutoConstraint::kScopeLessonPattern:
    case CAutoConstraint::kScopeSlotNamePattern: {
        if (!week)
            break;
        // These scopes are scored on the sum of their values, so each value is judged by what the
        // sum would become if it alone changed.
        const int total = values.Sum();
        const CAutoScore present = score(total, -1);
        const bool hard = week->HardPenalty(total, side, false) > 0 || related;
        if (!hard && week->DesirablePenalty(total, side, false) == 0)
            break;
        for (int i = 0; i < values.GetSize(); ++i) {
            const int unit = values.Get(i) == CAutoConstraint::kNoValue ? 0 : values.Get(i);
            // The upper end is at least one below the present unit, so lowering it is tried even
            // above the limit: with a maximum of 4 and a unit of 6, x runs from 0 to 5.
            const int last = std::max(hard ? week->m_maximum : week->m_desirableMaximum, unit - 1);
            ForEachValue(constraint, 0, last, [&](int x) {
                // The unit's share is exchanged for x: a total of 10 with a unit of 3 and x of 5
                // gives 12.
                const CAutoScore candidate = score(total + x - unit, -1);
                if (hard ? improves(candidate, present) : candidate < present)
                    want(x);
            });
        }
        break;
    }
    default:
        break;
    }
    return wanted;
}

// Finds the trees for the wanted values. The result tells whether any value was wanted, so it can
// be true with an empty list when no tree exists for them.
bool CAutoEnumPosition::MakeTreeGroup(const CAutoConstraintInstance& instance, int targetIndex, bool related,
                                      Trees& out) const
{
    out.clear();
    const std::vector<int> values = CollectTargetValues(instance, targetIndex, related);
    if (values.empty())
        return false;
    const CAutoConstraint& constraint = *instance.m_pConstraint;
    for (const int value : values) {
        // A tree made for this index is preferred; the one under -1 serves when there is none.
        const CAutoBitTree* tree = constraint.FindTree(value, targetIndex);
        if (!tree)
            tree = constraint.FindTree(value, -1);
        if (tree)
            out.push_back(tree);
    }
    return true;
}

// Turns the walker's pattern into m_candidate. False rejects the pattern, and WalkPatterns goes on
// to the next one.
bool CAutoEnumPosition::ApplyPattern()
{
    m_candidate.SetType(CAutoPattern::kEmpty);
    const int scope = m_pConstraint->m_scope;
    if (IsCellScope(scope)) {
        if (m_pattern == m_oldValue)
            return false;
        CAutoLesPattern* day = m_candidate.NewDay(m_day, CAutoPattern::kDays, 0);
        // The one-bit pattern is moved to its lesson: for lesson 3, pattern 1 gives bits 8 and
        // defined 8. Pattern 0 gives bits 0 with defined still 8, which BuildCellChoice reads as a
        // removal.
        day->m_bits = m_pattern << m_lesson;
        day->m_defined = 1U << m_lesson;
        return true;
    }
    if (IsDayScope(scope)) {
        CAutoLesPattern entry(m_pEngine->GetLessonsPerDay(), m_pattern);
        CAutoValueArray& changed = m_changedValues;
        // Only this day's value is replaced, in a separate array, so m_values keeps the present
        // state for the next pattern.
        changed = m_values;
        changed.SetAt(m_pConstraint->MeasureDay(m_day, entry, m_pTarget->m_datum), m_day);
        bool above = false;
        bool below = false;
        // A matching tree is not enough: the target's score must really get better. This is
        // measured on the compressed pattern, before ExpandDay turns it back into lessons of the
        // day.
        if (!(m_pTarget->ScoreOfValues(changed, above, below, m_day, true) < m_presentScore))
            return false;
        m_pGroup->ExpandDay(entry, m_day, *m_pConstraint);
        const CAutoLesPattern* current = m_current.GetDay(m_day);
        CAutoLesPattern* day = m_candidate.NewDay(m_day, CAutoPattern::kDays, 0);
        day->m_bits = entry.m_bits;
        // Only changed lessons are marked as defined: current bits 0110 and new bits 0011 give
        // 0101. A day without an entry counts as all zero.
        day->m_defined = entry.m_bits ^ (current ? current->m_bits : 0);
        return true;
    }
    if (CAutoConstraint::IsPatternScope(scope)) {
        if (m_pattern == m_oldValue)
            return false;
        CAutoBitPattern bits(GetMeasuredWidth(), m_pattern);
        bits.m_defined = m_pattern ^ static_cast<uint32_t>(m_measured.GetRaw());
        // Slot-name patterns travel in the lesson bits too, and BuildChoice reads them back from
        // there.
        if (scope == CAutoConstraint::kScopeDayPattern)
            m_candidate.SetDayBits(bits);
        else
            m_candidate.SetLessonBits(bits);
        return true;
    }
    return false;
}

bool CAutoEnumPosition::IsOccupied(const CAutoTimeSlot& slot) const { return m_pGroup->IsOccupied(slot, m_pBaseMove); }

// Translates the current candidate into slots to add and to delete. Returns false when the base
// move has already expanded this decision, leaving the choice untouched, or when no set or slot
// results.
bool CAutoEnumPosition::BuildChoice(CAutoChooseData& choice)
{
    if (m_pBaseMove->m_expandedChoices.contains(GetDecisionKey(m_day, m_lesson, m_pattern)))
        return false;
    choice.m_addSets.clear();
    choice.m_deleteSlots.clear();
    switch (m_pConstraint->m_scope) {
    case CAutoConstraint::kScopeDayPattern:
        BuildDaysChoice(choice, m_candidate.GetDayBits());
        break;
    case CAutoConstraint::kScopeLessonPattern:
        BuildLessonsChoice(choice, m_candidate.GetLessonBits());
        break;
    case CAutoConstraint::kScopeSlotNamePattern:
        BuildNamesChoice(choice, m_candidate.GetLessonBits());
        break;
    default:
        if (const CAutoLesPattern* entry = m_candidate.GetDay(m_day))
            BuildCellChoice(choice, m_day, *entry);
        break;
    }
    // The choice object may have been used before, so its stack and replay state are reset along
    // with its slots.
    choice.m_stack.clear();
    choice.m_replayPosition = 0;
    choice.m_replay = false;
    choice.m_timeScale = m_pGroup->m_singleTimeScale;
    choice.m_day = m_day;
    choice.m_lesson = m_lesson;
    choice.m_oldValue = m_oldValue;
    choice.m_newPattern = m_pattern;
    return !choice.m_addSets.empty() || !choice.m_deleteSlots.empty();
}

void CAutoEnumPosition::BuildCellChoice(CAutoChooseData& choice, int day, const CAutoLesPattern& entry) const
{
    // All additions of a cell or day go into a single set, made when the first one arrives so that
    // pure removals leave no empty set.
    const auto add = [&choice](const CAutoTimeSlot& slot) {
        if (choice.m_addSets.empty())
            choice.m_addSets.emplace_back();
        choice.m_addSets.front().push_back(slot);
    };
    const int single = m_pGroup->m_singleTimeScale;
    if (single >= 0) {
        for (int lesson = 0; lesson < m_pEngine->GetDayLessonCount(single, day); ++lesson) {
            const bool on = IsSet(entry.m_bits, lesson);
            // A slot counts only when the pattern defines it and it differs from the present
            // state.
            if (!IsSet(entry.m_defined, lesson) || on == (m_current.TestBit(day, lesson) != 0))
                continue;
            if (on)
                add(CAutoTimeSlot(lesson, day, single));
            else
                choice.m_deleteSlots.push_back(CAutoTimeSlot(lesson, day, single));
        }
        return;
    }
    // A merged day: each time scale's value pattern names its lesson at a slot of the day.
    const CAutoLesPatternEx* merged = m_current.GetDayEx(day);
    for (int bit = 0; bit < m_pEngine->GetLessonsPerDay(); ++bit) {
        const bool on = IsSet(entry.m_bits, bit);
        if (!IsSet(entry.m_defined, bit) || on == (m_current.TestBit(day, bit) != 0) || !merged)
            continue;
        for (int i = 0; i < m_pGroup->m_timeScales.GetCount(); ++i) {
            const CAutoValuePattern* lessons = merged->GetValues(i);
            if (!lessons || bit >= CAutoValuePattern::kElements || !lessons->IsDefined(bit))
                continue;
            const CAutoTimeSlot slot(lessons->Get(bit), day, m_pGroup->m_timeScales.GetAt(i));
            // An addition offers the bit's slot in each time scale that defines it, while a
            // removal takes the first such time scale and stops.
            if (on) {
                add(slot);
            } else {
                choice.m_deleteSlots.push_back(slot);
                break;
            }
        }
    }
}

// One unit is a whole day: turning it on offers its lessons in all the group's time scales as one
// set, and turning it off deletes those that are occupied.
void CAutoEnumPosition::BuildDaysChoice(CAutoChooseData& choice, const CAutoBitPattern& days) const
{
    for (int day = 0; day < m_pEngine->GetDayCount(); ++day) {
        if (!IsSet(days.m_defined, day))
            continue;
        AddUnit(choice, IsSet(days.m_bits, day), [&](const auto& visit) {
            for (int i = 0; i < m_pGroup->m_timeScales.GetCount(); ++i) {
                const int scale = m_pGroup->m_timeScales.GetAt(i);
                for (int lesson = 0; lesson < m_pEngine->GetDayLessonCount(scale, day); ++lesson)
                    visit(CAutoTimeSlot(lesson, day, scale));
            }
        });
    }
}

void CAutoEnumPosition::BuildLessonsChoice(CAutoChooseData& choice, const CAutoBitPattern& lessons) const
{
    const int single = m_pGroup->m_singleTimeScale;
    // Lesson numbers are read in one time scale. Without a single one the choice stays empty, and
    // BuildChoice returns false.
    if (single < 0)
        return;
    const CAutoTimeScale& scale = m_pEngine->m_timeScales[static_cast<size_t>(single)];
    for (int lesson = 0; lesson < scale.m_maxLessons; ++lesson) {
        if (!IsSet(lessons.m_defined, lesson))
            continue;
        AddUnit(choice, IsSet(lessons.m_bits, lesson), [&](const auto& visit) {
            for (int day = 0; day < m_pEngine->GetDayCount(); ++day) {
                // Days may be shorter than the longest one, so a late lesson gathers slots only
                // from days that reach it.
                if (lesson < m_pEngine->GetDayLessonCount(single, day))
                    visit(CAutoTimeSlot(lesson, day, single));
            }
        });
    }
}

// One unit is a slot name with all its places in the week. As with lessons, this needs a single
// time scale.
void CAutoEnumPosition::BuildNamesChoice(CAutoChooseData& choice, const CAutoBitPattern& names) const
{
    const int single = m_pGroup->m_singleTimeScale;
    if (single < 0)
        return;
    const CAutoTimeScale& scale = m_pEngine->m_timeScales[static_cast<size_t>(single)];
    for (int name = 0; name < scale.m_nameCount; ++name) {
        if (!IsSet(names.m_defined, name))
            continue;
        AddUnit(choice, IsSet(names.m_bits, name), [&](const auto& visit) {
            for (const CAutoTimeSlot& place : scale.m_namePlaces.at(static_cast<size_t>(name)))
                visit(place);
        });
    }
}

// The caller's function walks the unit's slots and hands each to the visitor given here. A unit
// turned on becomes a set of its own; one turned off adds only its occupied slots to the shared
// delete list.
template <class Slots>
void CAutoEnumPosition::AddUnit(CAutoChooseData& choice, bool on, const Slots& slots) const
{
    // The set must exist before the walk, because the visitor appends to the last one.
    if (on)
        choice.m_addSets.emplace_back();
    slots([&](const CAutoTimeSlot& slot) {
        if (on)
            choice.m_addSets.back().push_back(slot);
        else if (IsOccupied(slot))
            choice.m_deleteSlots.push_back(slot);
    });
}
