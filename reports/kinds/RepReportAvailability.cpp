/*
 * Tells when the selected objects are available, blocked or already scheduled. Build fixes the
 * time range and then takes one of two ways for an object: a single summary row answered by the
 * conflict store, or rows for the filter's days worked out from the schedule's cells. The second
 * way lays the cells over the day's range in a comparison table that ors their flags, and reads
 * the sections or lessons off it. Both ways end in SetStatus, which knows three statuses, so
 * conflict bits and section flags are translated first.
 */
#include "reports/kinds/RepReportAvailability.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/JoinTexts.h"
#include "model/Obj.h"
#include "model/ObjLesson.h"
#include "model/seams/ObjInstitution.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/comparison/SchedComparisonTable.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <array>

namespace {

// By status, which is also the status colour: unavailable, scheduled, available.
struct Status {
    UINT phrase;
    const wchar_t* glyph;
};
// The status is the index here, so the entries keep the order of kUnavailable, kScheduled and
// kAvailable.
constexpr std::array<Status, 3> kStatuses = {{
    {5758, L"Webdings:\xF078"},
    {2579, L"Webdings:\xF0EB"},
    {5757, L"Wingdings:\xF0FC"},
}};
constexpr int kUnavailable = 0;
constexpr int kScheduled = 1;
constexpr int kAvailable = 2;

// The conflict store's bits of an object within a filter.
constexpr int kConflictFree = 1;
constexpr int kConflictBlocked = 4;
// Several bits together, 0x20, 0x10, 0x08 and 0x02; one of them is enough to count as taken.
constexpr int kConflictTaken = 0x3a;

constexpr UINT kPhraseTime = 5244;

// Unavailable wins over scheduled, and what has neither flag is available: 0x84000 gives
// scheduled, 0x84002 unavailable, 0x80000 available.
int StatusOf(UINT flags)
{
    if ((flags & CRepReportAvailability::kFlagUnavailable) != 0)
        return kUnavailable;
    return (flags & CRepReportAvailability::kFlagScheduled) != 0 ? kScheduled : kAvailable;
}

}  // namespace

void CRepReportAvailability::GetObjectKinds(std::map<int, int>& kinds) const
{
    GetObjectKindsWithTimes(kinds);
}

CString CRepReportAvailability::GetTitle() const
{
    const CString title = CRepReport::GetTitle();
    const CSchedFilter& filter = GetFilter();
    const CString suffix = JoinTexts({filter.FormatObjects(false, true, -1), filter.GetFirstObjectTime().Format()});
    return suffix.IsEmpty() ? title : title + L" - " + suffix;
}

void CRepReportAvailability::DefineColumns()
{
    const bool current = IsSchoolInCurrentMode();
    AddColumn(CRepColumn::kColumnDay, 3, 0, 1, -1, 15, false, false);
    AddColumn(CRepColumn::kColumnFrom, 3, 0, 2, -1, 10, false, false);
    AddColumn(CRepColumn::kColumnTo, 3, 0, 0, -1, 10, false, false);
    AddColumn(CRepColumn::kColumnPeriod, 3, 0, 0, -1, 10, !current, false);
    AddColumn(kColumnAvailability, 3, 0, 3, -1, 20, false, false);
    if (const int kindColumn = GetColumnIdOfKind(GetObjKind(), false); kindColumn >= 0)
        AddColumn(kindColumn, 3, 0, 1, -1, 45, false, false)->allProperties = true;
    AddColumn(CRepColumn::kColumnNote, 0, 0, 0, -1, 30, true, false);
}

bool CRepReportAvailability::Build()
{
    PrepareFilter();
    if (!CRepReport::Build())
        return false;
    CVantorDoc* document = GetDocument();
    if (document == nullptr)
        return true;
    // A copy, since the range is changed below for this build and the report's filter stays as it
    // is.
    CSchedFilter filter = GetFilter();
    // Periods asked for span the range from the first start to the last end.
    for (int i = 0; i < filter.m_periods.GetCount(); ++i) {
        if (auto* period = dynamic_cast<CObjLesson*>(filter.m_periods.GetAt(i).m_pObj)) {
            // The first period replaces a range the filter had and later ones widen it: 8:00-8:45
            // and 10:00-10:45 give 8:00-10:45, the gap included.
            filter.m_start = i == 0 ? period->m_start : std::min<int>(filter.m_start, period->m_start);
            filter.m_end = i == 0 ? period->m_end : std::max<int>(filter.m_end, period->m_end);
        }
    }
    const bool notes = IsColumnShown(CRepColumn::kColumnNote);
    const bool periods = IsColumnShown(CRepColumn::kColumnPeriod);
    const bool clock = IsColumnShown(CRepColumn::kColumnFrom) || IsColumnShown(CRepColumn::kColumnTo);
    const bool timeRange = (filter.m_start >= 0 && filter.m_end >= 0) || !filter.m_periods.IsEmpty();
    const bool oneDay = filter.m_days.GetCount() == 1;
    // Without a range or time columns one day is judged as a whole. timeRange is left false, and
    // AddSummaryRow uses that to tell a range asked for from this one.
    if (oneDay && !timeRange && !clock && !periods) {
        const CSchedTime whole = document->GetDayRange();
        filter.m_start = whole.m_start;
        filter.m_end = whole.m_end;
    }
    ForEachSelectedObject([&](CObj& item) {
        if (oneDay && (timeRange || (!clock && !periods))) {
            AddSummaryRow(item, filter, timeRange);
            return;
        }
        for (int d = 0; d < filter.m_days.GetCount(); ++d)
            AddDayRows(item, filter.m_days.GetAt(d), GetDayRange(filter.m_days.GetAt(d), filter), notes, periods);
    });
    return true;
}

void CRepReportAvailability::AddSummaryRow(CObj& item, const CSchedFilter& filter, bool timeRange)
{
    // The object's id is key enough, as an object gets one summary row.
    CRepRow* row = CRepReport::AddRow(item.m_selfRef.GetTextFor(kPropId));
    row->SetCellObjects(GetColumnIdOfKind(GetObjKind(), false), CDataObjs(item.m_selfRef), false);
    row->SetCellObjects(CRepColumn::kColumnDay, filter.m_days, false);
    const CSchedTime range(CDataObj(), filter.m_start, filter.m_end);
    row->SetCellText(CRepColumn::kColumnFrom, filter.m_start >= 0 ? range.FormatStart(false, true) : CString(), false);
    row->SetCellText(CRepColumn::kColumnTo, filter.m_end >= 0 ? range.FormatEnd(false, true) : CString(), false);
    row->SetCellObjects(CRepColumn::kColumnPeriod, filter.m_periods, false);
    const int flags = GetDocument()->GetConflicts().GetCellConflicts(item.m_selfRef, filter, CDataObj(), nullptr, nullptr);
    // Several bits may be set, so the order decides: blocked and free together, 5, give
    // unavailable. With none of them set the cell shows a question for the time if no range was
    // given, and otherwise gets no status.
    if ((flags & kConflictBlocked) != 0)
        SetStatus(*row, kUnavailable);
    else if ((flags & kConflictTaken) != 0)
        SetStatus(*row, kScheduled);
    else if ((flags & kConflictFree) != 0)
        SetStatus(*row, kAvailable);
    else if (!timeRange)
        row->SetCellText(kColumnAvailability, GetPhrase(kPhraseTime) + L"?", false)->AddFlags(CRepCellValue::kBold);
}

// Starts from the day's range and lays the cells over it. With a range of 8:00-12:00 and a
// scheduled cell at 9:00-10:00 the sections are 8:00-9:00 available, 9:00-10:00 scheduled and
// 10:00-12:00 available.
void CRepReportAvailability::AddDayRows(CObj& item, const CDataObj& day, const CSchedTime& range, bool notes,
                                        bool periods)
{
    CVantorDoc& document = *GetDocument();
    CSchedFilter window;
    window.m_days.Add(day);
    window.m_start = range.m_start;
    window.m_end = range.m_end;
    CSchedComparisonTable table(window, CSchedComparisonSectionList::kCombineOr);
    // Gives free time a section of its own; without it the hours no cell covers would have no row.
    table.AddSection(range, static_cast<int>(kFlagDayRange));
    const CSchedLessonArray* lessons = document.GetLessonArray(item.m_selfRef, day, false, false, true);
    const bool byLessons = lessons != nullptr && periods;
    const CSchedCellPtr cells = document.GetSchedules().GetCells(item.m_selfRef, range, CSchedCellQuery{.withBlocked = true});
    for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
        // A blocked cell with a text gets its own row to carry the text, and its time leaves the
        // table so that it is not listed again. Per lesson this is not done, as the rows there
        // follow the lessons.
        if (cell->IsBlocked() && notes && !byLessons && !cell->GetText().IsEmpty()) {
            AddAvailabilityRow(item, cell->m_time, nullptr, kFlagUnavailable, cell->GetText());
            table.RemoveRange(cell->m_time);
        } else {
            table.AddSection(cell->m_time, static_cast<int>(cell->IsBlocked() ? kFlagUnavailable : kFlagScheduled));
        }
    }
    table.Compact();
    if (byLessons) {
        for (INT_PTR l = 0; l < lessons->GetSize(); ++l) {
            const CSchedLesson& lesson = lessons->GetAt(l);
            const CSchedTime time(day, lesson.m_start, lesson.m_end);
            // A lesson outside the range has every bit, so it shows as unavailable.
            AddAvailabilityRow(item, time, &lesson, static_cast<UINT>(table.GetValue(time)), CString());
        }
        return;
    }
    if (const CSchedComparisonSectionList* sections = table.GetSectionList(day, false)) {
        for (const CSchedComparisonSection& section : sections->GetSections())
            AddAvailabilityRow(item, section.m_time, nullptr, static_cast<UINT>(section.m_value), CString());
    }
}

void CRepReportAvailability::AddAvailabilityRow(CObj& item, const CSchedTime& time, const CSchedLesson* lesson,
                                                UINT flags, const CString& note)
{
    // The key holds the flags as they are, not the status: in the day's range a block from the
    // table has 0x80002 and one listed for its text 2, though both show as unavailable.
    CString key;
    key.Format(L"%ld\n%s\n%u\n%s\n%s", static_cast<long>(kCategory), static_cast<LPCTSTR>(item.m_selfRef.GetTextFor(kPropId)),
               flags, static_cast<LPCTSTR>(time.m_obj.GetTextFor(kPropId)), static_cast<LPCTSTR>(time.Format()));
    CRepRow* row = CRepReport::AddRow(key);
    row->SetCellObjects(GetColumnIdOfKind(GetObjKind(), false), CDataObjs(item.m_selfRef), false);
    row->SetCellObjects(CRepColumn::kColumnDay, ListOf(time.m_obj), false);
    row->SetCellText(CRepColumn::kColumnFrom, time.FormatStart(false, true), false);
    row->SetCellText(CRepColumn::kColumnTo, time.FormatEnd(false, true), false);
    if (lesson != nullptr)
        row->SetCellObjects(CRepColumn::kColumnPeriod, ListOf(lesson->m_period), false);
    row->SetCellText(CRepColumn::kColumnNote, note, false);
    SetStatus(*row, StatusOf(flags));
}

// The status serves as table index and colour role at once, so it must be one of the three
// constants.
void CRepReportAvailability::SetStatus(CRepRow& row, int status)
{
    const Status& shown = kStatuses[static_cast<std::size_t>(status)];
    row.SetCellText(kColumnAvailability, GetPhrase(shown.phrase), false)
        ->SetColorRole(status)
        .AddFlags(CRepCellValue::kBold)
        .SetGlyph(shown.glyph);
}
