/*
 * Folds spans with values into one sorted run without overlaps, splitting the spans that a new one
 * meets. Add walks the run and lets Combine settle the value where old and new overlap; AddList
 * repeats this for each section of another list. RemoveRange cuts ranges out again, and
 * CutHolidays calls it once per holiday range. GetValue stops early on the strength of the order,
 * so whatever inserts here must keep the run sorted by start.
 */
#include "schedule/comparison/SchedComparisonSectionList.h"

#include "schedule/comparison/SchedHolidayTimes.h"

#include <iterator>

CSchedComparisonSectionList::CSchedComparisonSectionList(int combineMode, const CDataObj& object)
    : m_combineMode(combineMode), m_object(object)
{
}

int CSchedComparisonSectionList::Combine(int mode, int value, int added)
{
    // Counting takes negative amounts too: 1 combined with -1 gives 0, on which Add drops the
    // span. A mode that is neither counting nor AND is taken as OR.
    switch (mode) {
    case kCombineCount:
        return value + added;
    case kCombineAnd:
        return value & added;
    default:
        return value | added;
    }
}

void CSchedComparisonSectionList::Add(CSchedComparisonSection section, int mode, int mask)
{
    if (mode == -1)
        mode = m_combineMode;
    // The mask is tested against the new value alone and rejects the whole section: value 4 under
    // mask 3 changes nothing.
    if (mask != -1 && (section.m_value & mask) == 0)
        return;
    if (m_object.IsSet())
        section.m_time.m_obj = m_object;
    // The end may be clipped below, once for each following section reached; the full end is
    // needed to go on with the rest.
    const int savedEnd = section.m_time.m_end;
    // Adding 500-630 with value 4 by OR to 480-540 (1) and 600-660 (2) first clips the new span to
    // 500-600, giving 480-500 (1), 500-540 (5) and 540-600 (4). The rest, 600-630, then meets the
    // second section and gives 600-630 (6) and 630-660 (2).
    for (auto at = m_sections.begin(); at != m_sections.end();) {
        const auto next = std::next(at);
        CSchedComparisonSection& current = *at;
        if (current.m_time == section.m_time) {
            current.m_value = Combine(mode, current.m_value, section.m_value);
            if (mode == kCombineCount && current.m_value == 0)
                m_sections.erase(at);
            return;
        }
        if (section.m_time.m_end <= current.m_time.m_start) {
            m_sections.insert(at, section);
            return;
        }
        if (section.m_time.m_start >= current.m_time.m_end) {
            at = next;
            continue;
        }
        // The new span runs on past the next section: this part ends where that one starts.
        const bool clipped = next != m_sections.end() && section.m_time.m_end > next->m_time.m_start;
        if (clipped)
            section.m_time.m_end = next->m_time.m_start;
        // A part outside the overlap belongs to whichever span shares its outer edge, and keeps
        // that span's value uncombined, under AND as well. Inserting the parts before next in this
        // order keeps the run sorted.
        CSchedTime before;
        CSchedTime overlap;
        CSchedTime after;
        current.m_time.Split(section.m_time, before, overlap, after);
        if (before.IsValid())
            m_sections.insert(next, CSchedComparisonSection(before, before.m_start == current.m_time.m_start
                                                                         ? current.m_value
                                                                         : section.m_value));
        const int combined = Combine(mode, current.m_value, section.m_value);
        if (overlap.IsValid() && !(mode == kCombineCount && combined == 0))
            m_sections.insert(next, CSchedComparisonSection(overlap, combined));
        if (after.IsValid())
            m_sections.insert(next, CSchedComparisonSection(after, after.m_end == current.m_time.m_end
                                                                       ? current.m_value
                                                                       : section.m_value));
        // Erased only now, because the parts above still read their values through current.
        m_sections.erase(at);
        if (!clipped)
            return;
        section.m_time = CSchedTime(section.m_time.m_obj, section.m_time.m_end, savedEnd);
        at = next;
    }
    // Reached when the present sections all end by the new start, or there are none.
    m_sections.push_back(section);
}

void CSchedComparisonSectionList::AddList(const CSchedComparisonSectionList& other, int mode, int mask)
{
    for (const CSchedComparisonSection& section : other.m_sections)
        Add(section, mode, mask);
}

void CSchedComparisonSectionList::RemoveRange(const CSchedTime& time)
{
    for (auto at = m_sections.begin(); at != m_sections.end();) {
        if (!at->m_time.Intersect(time).IsValid()) {
            ++at;
            continue;
        }
        CSchedTime before;
        CSchedTime after;
        at->m_time.Subtract(time, before, after);
        const int value = at->m_value;
        // The iterator now stands on the following section, so the remainders go in before it and
        // are not visited again. Taking 500-520 out of 480-600 leaves 480-500 and 520-600.
        at = m_sections.erase(at);
        if (before.IsValid())
            m_sections.insert(at, CSchedComparisonSection(before, value));
        if (after.IsValid())
            m_sections.insert(at, CSchedComparisonSection(after, value));
    }
}

int CSchedComparisonSectionList::GetValue(const CSchedTime& time) const
{
    int value = 0;
    for (const CSchedComparisonSection& section : m_sections) {
        if (section.m_time.m_start >= time.m_end)
            break;
        if (section.m_time.Intersect(time).IsValid())
            value |= section.m_value;
    }
    return value;
}

void CSchedComparisonSectionList::ReplaceValue(int oldValue, int newValue)
{
    for (CSchedComparisonSection& section : m_sections) {
        if (section.m_value == oldValue)
            section.m_value = newValue;
    }
}

const CSchedComparisonSection* CSchedComparisonSectionList::FindOverlapping(
    const CSchedComparisonSection& section) const
{
    for (const CSchedComparisonSection& present : m_sections) {
        if (present.m_value == section.m_value && present.m_time.Intersect(section.m_time).IsValid())
            return &present;
    }
    return nullptr;
}

void CSchedComparisonSectionList::Compact()
{
    for (auto at = m_sections.begin(); at != m_sections.end(); ++at) {
        // The first section stays in place and grows, so a chain of three or more touching equals
        // ends up as one.
        for (auto next = std::next(at);
             next != m_sections.end() && next->m_time.m_start == at->m_time.m_end && next->m_value == at->m_value;
             next = m_sections.erase(next))
            at->m_time = CSchedTime(at->m_time.m_obj, at->m_time.m_start, next->m_time.m_end);
    }
}

void CSchedComparisonSectionList::CutHolidays(CObjInstitution* school)
{
    for (const CSchedTime& holiday : GetHolidayTimes(m_object, school))
        RemoveRange(holiday);
}
