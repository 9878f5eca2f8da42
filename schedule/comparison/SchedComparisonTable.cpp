/*
 * Keeps a section list per object, found by the object's pointer, and passes each change or
 * question to the list concerned. Adding a section or a table makes missing lists, while removing,
 * cutting and painting lessons leave an object without a list alone. That difference matters,
 * since GetValue answers 0 without a list before it looks at the filter's range. The outer class
 * hands out one such table per object in the same way, each with its own copy of the filter.
 */
#include "schedule/comparison/SchedComparisonTable.h"

#include "schedule/cells/SchedLessonArray.h"
#include "schedule/cells/SchedLessons.h"

namespace {

// The entry under the key; when missing, the one made for it if create, else null.
template <class Value, class Make>
Value* FindOrMake(std::map<CObj*, std::unique_ptr<Value>>& map, CObj* key, bool create, Make make)
{
    // The map keeps ownership of what is returned, and make runs only when an entry is really
    // missing.
    const auto found = map.find(key);
    if (found != map.end())
        return found->second.get();
    return create ? map.emplace(key, make()).first->second.get() : nullptr;
}

}  // namespace

CSchedComparisonTable::CSchedComparisonTable(const CSchedFilter& filter, int combineMode)
    : m_combineMode(combineMode), m_filter(filter)
{
}

CSchedComparisonSectionList* CSchedComparisonTable::GetSectionList(const CDataObj& obj, bool create)
{
    return FindOrMake(m_lists, obj.m_pObj, create,
                      [&] { return std::make_unique<CSchedComparisonSectionList>(m_combineMode, obj); });
}

void CSchedComparisonTable::AddSection(const CSchedTime& time, int value)
{
    GetSectionList(time.m_obj, true)->Add(CSchedComparisonSection(time, value));
}

void CSchedComparisonTable::RemoveRange(const CSchedTime& time)
{
    // The list stays even when its last section goes, so IsEmpty on the table still tells of a
    // list.
    if (CSchedComparisonSectionList* list = GetSectionList(time.m_obj, false); list != nullptr)
        list->RemoveRange(time);
}

void CSchedComparisonTable::CutHolidays(const CDataObj& day, CObjInstitution* school)
{
    if (!day.IsDatedDay())
        return;
    if (CSchedComparisonSectionList* list = GetSectionList(day, false); list != nullptr)
        list->CutHolidays(school);
}

int CSchedComparisonTable::GetValue(const CSchedTime& time) const
{
    const auto found = m_lists.find(time.m_obj.m_pObj);
    if (found == m_lists.end())
        return 0;
    // With a filter of 480 to 960, the range 450 to 500 gives -1 though part of it lies inside.
    if (time.m_start < m_filter.m_start || time.m_end > m_filter.m_end)
        return -1;
    return found->second->GetValue(time);
}

int CSchedComparisonTable::GetValue(const CSchedComparisonSectionList& sections) const
{
    int value = 0;
    // As -1 has all bits set, one section outside the filter's range makes the whole result -1,
    // whatever the others add.
    for (const CSchedComparisonSection& section : sections.GetSections())
        value |= GetValue(section.m_time);
    return value;
}

void CSchedComparisonTable::AddTable(const CSchedComparisonTable& other, int mode, int mask)
{
    // The key is only a pointer, so the full object comes from the list. A list is made here even
    // if the mask then turns all its sections away. With mode -1 each receiving list combines by
    // its own mode.
    for (const auto& [obj, list] : other.m_lists)
        GetSectionList(list->GetObject(), true)->AddList(*list, mode, mask);
}

bool CSchedComparisonTable::Intersects(const CSchedComparisonTable& other) const
{
    for (const auto& [obj, list] : other.m_lists) {
        const auto mine = m_lists.find(obj);
        if (mine == m_lists.end())
            continue;
        for (const CSchedComparisonSection& section : list->GetSections()) {
            // Asks the list directly, not the table's GetValue, so the filter's range plays no
            // part and no -1 can pass for a match.
            if (section.m_value != 0 && mine->second->GetValue(section.m_time) != 0)
                return true;
        }
    }
    return false;
}

void CSchedComparisonTable::ReplaceValue(int oldValue, int newValue)
{
    for (auto& [obj, list] : m_lists)
        list->ReplaceValue(oldValue, newValue);
}

void CSchedComparisonTable::Compact()
{
    for (auto& [obj, list] : m_lists)
        list->Compact();
}

void CSchedComparisonTable::RemoveOutsideLessons(const CDataObj& obj, const CSchedLessonArray* lessons)
{
    // A day with nothing but breaks is left whole; otherwise all its sections outside the breaks
    // would go.
    if (lessons == nullptr || !lessons->HasNonBreak() || GetSectionList(obj, false) == nullptr)
        return;
    const CSchedTime window = m_filter.GetObjectTime(obj);
    // Lessons that follow each other without a gap give an empty span, which is skipped.
    const auto removeSpan = [this, &obj](int from, int to) {
        if (from < to)
            RemoveRange(CSchedTime(obj, from, to));
    };
    int previous = -1;
    // With a window of 470 to 600 and lessons 480-525 and 530-575, the spans 470-480, 525-530 and
    // 575-600 are removed. Breaks in the array count as covered time like lessons.
    for (int i = 0; i < lessons->GetSize(); ++i) {
        const CSchedLesson& lesson = (*lessons)[i];
        if (!lesson.IsValid())
            continue;
        removeSpan(i == 0 ? window.m_start : previous, lesson.m_start);
        previous = lesson.m_end;
    }
    removeSpan(previous, window.m_end);
}

void CSchedComparisonTable::AddLessonSections(const CDataObj& obj, const CSchedLessonArray* lessons,
                                              bool breakPeriods, int value)
{
    if (lessons == nullptr || GetSectionList(obj, false) == nullptr)
        return;
    const bool setHasBreaks = lessons->m_pOwnerLessons != nullptr && lessons->m_pOwnerLessons->AnyHasBreakPeriod();
    for (int i = 0; i < lessons->GetSize(); ++i) {
        const CSchedLesson& lesson = (*lessons)[i];
        if (!lesson.IsValid())
            continue;
        const CSchedTime time(obj, lesson.m_start, lesson.m_end);
        // A break is painted whatever breakPeriods says; value 4 becomes 0x204 with the break
        // flag. AddSection combines the paint with what is already there by the list's mode rather
        // than replacing it.
        if (lesson.m_isBreak)
            AddSection(time, lesson.m_breakFlag ? value | kBreakFlagValue : value);
        else if (breakPeriods != lesson.IsBreakPeriod() && setHasBreaks)
            AddSection(time, value);
    }
}

CSchedComparisonTables::CSchedComparisonTables(const CSchedFilter& filter, int combineMode)
    : m_combineMode(combineMode), m_filter(filter)
{
}

CSchedComparisonTable* CSchedComparisonTables::GetTable(const CDataObj& obj, bool create)
{
    // The filter and mode matter only when the table is made; a later call returns the same table.
    return FindOrMake(m_tables, obj.m_pObj, create,
                      [this] { return std::make_unique<CSchedComparisonTable>(m_filter, m_combineMode); });
}
