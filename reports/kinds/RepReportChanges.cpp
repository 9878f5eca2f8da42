/*
 * Shows what the schedule changes did to the selected objects, as rows of canceled, added and
 * replaced lessons. Build copies an object's change sections, joins touching ones of one kind and,
 * with the Period column shown, cuts them at the lessons. AddEntryRows then compares the cells
 * planned on the linked days with those on the day itself and hands the differences to
 * AddChangeRows. One list of rows goes through these calls of an entry, so planned cells come
 * before current ones: notes on blocked time are written to the rows already made.
 */
#include "reports/kinds/RepReportChanges.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "graphics/theme/ThemeColors.h"
#include "model/Obj.h"
#include "model/ObjLesson.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/seams/ObjInstitution.h"
#include "platform/mfc/values/Array.h"
#include "reports/RepBuildProgress.h"
#include "schedule/SchedChanges.h"
#include "schedule/SchedObjectChanges.h"
#include "schedule/SchedSchedules.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/comparison/SchedComparisonSectionList.h"
#include "vocabulary/KeywordTables.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <array>

namespace {

struct CChangeLook {
    int type;
    UINT phrase;
    int colorRole;
    const wchar_t* glyph;
    const wchar_t* mirroredGlyph;
};
constexpr std::array<CChangeLook, 4> kLooks = {{
    {CRepReportChanges::kCanceled, 2509, 0, L"Wingdings:\xF0FB", L"Wingdings:\xF0FB"},
    {CRepReportChanges::kAdded, 3810, 2, L"Wingdings:\xF0AA", L"Wingdings:\xF0AA"},
    {CRepReportChanges::kChangedTo, 6271, 2, L"Wingdings:\xF0C4", L"Wingdings:\xF0C3"},
    {CRepReportChanges::kInsteadOf, 6270, 1, L"Wingdings:\xF0C9", L"Wingdings:\xF0CA"},
}};

// A type not in the table looks like the first entry, a canceled one.
const CChangeLook& LookOf(int type)
{
    for (const CChangeLook& look : kLooks) {
        if (look.type == type)
            return look;
    }
    return kLooks.front();
}

// The kinds whose cell objects a lesson row lists, in order.
constexpr std::array<int, 7> kLessonKinds = {kKindTeacher, kKindGroup, kKindRoom, kKindEquipment,
                                             kKindStudent, kKindSubject, kKindActivity};

constexpr int kThemeSlotOtherObjects = 9;

// The tracker ors the kinds where sections meet: a time both canceled and added was changed.
int EntryKindOf(int value)
{
    if ((value & CSchedObjectChanges::kChanged) != 0
        || (value & (CSchedObjectChanges::kCanceled | CSchedObjectChanges::kAdded))
            == (CSchedObjectChanges::kCanceled | CSchedObjectChanges::kAdded))
        return CSchedObjectChanges::kChanged;
    // At most one of the two bits is left at this point, and 0 marks a section without a change to
    // report.
    return value & (CSchedObjectChanges::kCanceled | CSchedObjectChanges::kAdded);
}

// A changes day's sections, copied so that the cells can be read without the tracker's lock.
struct CDaySections {
    CDataObj day;
    std::vector<CSchedComparisonSection> sections;
};

std::vector<CDaySections> CopySections(CVantorDoc& document, const CDataObj& obj)
{
    std::vector<CDaySections> days;
    const CSchedChanges::CLocked changes = document.GetChanges()->GetObjectChanges(obj, false);
    if (!changes)
        return days;
    changes->m_table.ForEachList([&days](const CSchedComparisonSectionList& list) {
        days.push_back({list.GetObject(), {list.GetSections().begin(), list.GetSections().end()}});
    });
    return days;
}

}  // namespace

void CRepReportChanges::GetObjectKinds(std::map<int, int>& kinds) const
{
    GetObjectKindsWithTimes(kinds);
}

void CRepReportChanges::DefineColumns()
{
    const bool current = IsSchoolInCurrentMode();
    AddObjectKindColumn();
    AddColumn(CRepColumn::kColumnDay, 3, 0, 2, -1, 10, false, false);
    // The mode swaps the settings of From and Period: what one gets in current mode the other gets
    // otherwise.
    AddColumn(CRepColumn::kColumnFrom, 3, 0, current ? 0 : 3, -1, 10, current, false);
    AddColumn(CRepColumn::kColumnTo, 3, 0, 0, -1, 10, current, false);
    AddColumn(CRepColumn::kColumnPeriod, 3, 0, current ? 3 : 0, -1, 10, !current, false);
    AddColumn(CRepColumn::kColumnChange, 3, 0, 0, -1, 10, false, false);
    for (int column : {CRepColumn::kColumnTeacher, CRepColumn::kColumnGroup, CRepColumn::kColumnStudents,
                       CRepColumn::kColumnSubject, CRepColumn::kColumnRoom, CRepColumn::kColumnEquipment})
        AddColumn(column, 3, 0, 0, -1, 10, false, false);
    AddColumn(CRepColumn::kColumnActivity, 3, 0, 0, 0, 100, true, false)->allProperties = true;
    AddColumn(CRepColumn::kColumnNote, 0, 0, 0, -1, 10, false, false);
}

bool CRepReportChanges::Build()
{
    PrepareFilter();
    if (!CRepReport::Build())
        return false;
    CVantorDoc* document = GetDocument();
    CObjs* objs = GetSchoolObjs();
    if (document == nullptr || objs == nullptr)
        return true;
    const bool periods = IsColumnShown(CRepColumn::kColumnPeriod);
    CArray<CObj*> items;
    objs->GetObjArray(items);
    CRepBuildProgress progress(document);
    progress.BeginSteps(static_cast<int>(items.GetSize()), 0, 100);
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        progress.Step();
        CObj& item = *items[i];
        if (!IsAnySelected(CDataObjs(item.m_selfRef)))
            continue;
        for (const CDaySections& day : CopySections(*document, item.m_selfRef)) {
            // The day is tested with unset times first; the times follow in AddEntryRows. Without
            // a schedule day there are no linked days to read the plan from.
            if (!IsTimeIncluded(CSchedTime(day.day, CSchedTime::kUnset, CSchedTime::kUnset))
                || CSchedTime(day.day, CSchedTime::kUnset, CSchedTime::kUnset).GetScheduleDay() == nullptr)
                continue;
            const CSchedLessonArray* lessons =
                periods ? document->GetLessonArray(item.m_selfRef, day.day, false, false, true) : nullptr;
            // The inner loop moves the index past the whole run, at least by one. Canceled
            // 8:00-8:45 and canceled 8:45-9:30 become one 8:00-9:30; a gap or another kind ends
            // the run.
            for (std::size_t at = 0; at < day.sections.size();) {
                const int kind = EntryKindOf(day.sections[at].m_value);
                CSchedTime merged = day.sections[at].m_time;
                merged.m_obj = day.day;
                for (++at; at < day.sections.size() && EntryKindOf(day.sections[at].m_value) == kind
                           && day.sections[at].m_time.m_start == merged.m_end;
                     ++at)
                    merged.m_end = day.sections[at].m_time.m_end;
                if (kind == 0)
                    continue;
                int first = -1;
                int last = -1;
                // Without a lesson at this time, or without the Period column, the run stays whole
                // and its rows name no lesson.
                if (lessons == nullptr || !lessons->FindLessons(merged, first, last)) {
                    AddEntryRows(item, kind, merged, CDataObj());
                    continue;
                }
                // One entry for each lesson touched, cut to the lesson's times: 8:00-9:30 over
                // lessons at 8:00-8:45 and 8:45-9:30 gives two.
                for (int index = first; index <= last; ++index) {
                    const CSchedLesson& lesson = lessons->GetAt(index);
                    const CObj* period = lesson.GetPeriod();
                    CSchedTime rowTime = merged;
                    rowTime.IntersectWith(CSchedTime(day.day, lesson.m_start, lesson.m_end));
                    AddEntryRows(item, kind, rowTime, period != nullptr ? period->m_selfRef : CDataObj());
                }
            }
        }
    }
    return true;
}

void CRepReportChanges::AddEntryRows(CObj& item, int kind, const CSchedTime& rowTime, const CDataObj& lesson)
{
    if (!IsTimeIncluded(rowTime))
        return;
    std::vector<CRepRow*> rows;
    CChangeRecord record{0, item.m_selfRef, rowTime.m_obj, nullptr, lesson, &rows};
    const auto add = [this, &record](int type, const CSchedCellPtr& cells) {
        record.type = type;
        record.cells = &cells;
        AddChangeRows(record);
    };
    CSchedCellPtr current = GetItemCells(item, rowTime);
    if (kind == CSchedObjectChanges::kAdded) {
        add(kAdded, current);
        return;
    }
    CSchedCellPtr planned = GetPlannedCells(item, rowTime);
    // The planned cells come from the linked days; they take the changes day here, before they are
    // compared with the current cells below, and are listed under it.
    if (!planned.IsEmpty())
        planned.SetTimeObject(rowTime.m_obj);
    if (kind == CSchedObjectChanges::kCanceled) {
        if (!planned.IsEmpty()) {
            GetDocument()->CopyCellNotes(planned);
            add(kCanceled, planned);
        }
        // Passed for the note: the text of a blocked cell goes to the rows just made, or to a row
        // of its own when there are none.
        if (!current.IsEmpty() && !current.GetFirst()->GetText().IsEmpty())
            add(kCanceled, current);
        return;
    }
    // The lessons that stayed are no change.
    const CSchedCellPtr common = planned.ClipToCells(current.GetFirst());
    // What is left on both sides decides the type: maths planned and physics held gives instead of
    // and changed to, planned cells alone count as canceled, current ones alone as added, and
    // nothing left gives no row.
    planned.RemoveCells(common.GetFirst());
    current.RemoveCells(common.GetFirst());
    if (!planned.IsEmpty()) {
        GetDocument()->CopyCellNotes(planned);
        add(current.IsEmpty() ? kCanceled : kInsteadOf, planned);
    }
    if (!current.IsEmpty())
        add(planned.IsEmpty() ? kAdded : kChangedTo, current);
}

CSchedCellPtr CRepReportChanges::GetItemCells(CObj& item, const CSchedTime& time) const
{
    CSchedFilter filter;
    filter.m_days.Add(time.m_obj);
    const CSchedBrowse browse(GetObjKind(), CDataObjs(item.m_selfRef), filter);
    // Blocked cells are asked for as well, since AddChangeRows takes notes from them.
    return GetDocument()->GetSchedules().GetCells(item.m_selfRef, time,
                                                  CSchedCellQuery{.browse = &browse, .withBlocked = true});
}

// Reads the same clock times on the days linked to the changes day and puts their cells together.
// No schedule day gives an empty result, as if nothing was planned.
CSchedCellPtr CRepReportChanges::GetPlannedCells(CObj& item, const CSchedTime& time) const
{
    CSchedCellPtr planned;
    CSchedDay* changesDay = time.GetScheduleDay();
    if (changesDay == nullptr)
        return planned;
    const CDataArrMap<CSchedDay*> sources = changesDay->GetLinkedDays();
    for (int i = 0; i < sources.GetCount(); ++i) {
        const CSchedCellPtr cells = GetItemCells(item, CSchedTime(sources.GetAt(i)->m_day, time.m_start, time.m_end));
        planned.AddCells(cells.GetFirst());
    }
    return planned;
}

// A text given replaces the phrase of the type, as for blocked time, while colour and glyph still
// follow the type. The times are the cell's own, the day is the record's.
void CRepReportChanges::SetChangeCells(CRepRow& row, const CChangeRecord& record, const CSchedTime& time,
                                       const CString& text)
{
    const CChangeLook& look = LookOf(record.type);
    row.SetCellText(CRepColumn::kColumnChange, text.IsEmpty() ? GetPhrase(look.phrase) : text, false)
        ->SetColorRole(look.colorRole)
        .AddFlags(CRepCellValue::kBold)
        .SetGlyph(g_bRightToLeft ? look.mirroredGlyph : look.glyph);
    row.SetCellObjects(CRepColumn::kColumnDay, ListOf(record.day), false);
    row.SetCellText(CRepColumn::kColumnFrom, time.FormatStart(false, true), false);
    row.SetCellText(CRepColumn::kColumnTo, time.FormatEnd(false, true), false);
    if (record.lesson.IsSet())
        row.SetCellObjects(CRepColumn::kColumnPeriod, ListOf(record.lesson), false);
}

// Goes through the cells twice: cells with an activity make rows first, then the texts of blocked
// cells find those rows. In one pass a block ahead of its lesson would get a row of its own.
void CRepReportChanges::AddChangeRows(const CChangeRecord& record)
{
    // The object reported on is not in the key, so an activity met through two of its teachers
    // gives the same key both times, if type, day and time agree.
    const auto keyOf = [&record](const CSchedTime& time, const CDataObj& obj) {
        CString key;
        key.Format(L"%ld\n%d\n%s\n%s\n%s", static_cast<long>(kCategory), record.type,
                   static_cast<LPCTSTR>(record.day.GetTextFor(kPropId)), static_cast<LPCTSTR>(time.Format()),
                   static_cast<LPCTSTR>(obj.GetTextFor(kPropId)));
        return key;
    };
    const bool planned = record.type == kInsteadOf || record.type == kCanceled;
    for (const CSchedCell* cell = record.cells->GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (cell->GetActivity() == nullptr)
            continue;
        CRepRow* row = AddRow(keyOf(cell->m_time, cell->m_activity));
        record.rows->push_back(row);
        SetChangeCells(*row, record, cell->m_time, CString());
        for (int kind : kLessonKinds) {
            CRepCell* objects = row->SetCellObjects(KindToColumn(kind), cell->GetObjects(kind), false);
            // Planned rows show their objects in another colour, apart from the column of the
            // report's own kind.
            if (planned && kind != GetObjKind() && objects != nullptr)
                objects->textColor = GetThemeColor(kThemeSlotOtherObjects);
        }
        if (!cell->GetText().IsEmpty())
            row->SetCellText(CRepColumn::kColumnNote, cell->GetText(), false);
        // Comes after the loop above because it narrows the column filled there: a lesson with two
        // teachers shows just the one reported on.
        if (cell->GetObjects(GetObjKind()).Find(record.object) >= 0)
            row->SetCellObjects(KindToColumn(GetObjKind()), CDataObjs(record.object), false);
    }
    for (const CSchedCell* cell = record.cells->GetFirst(); cell != nullptr; cell = cell->m_next) {
        if ((cell->m_flags & CSchedCell::kBlocked) == 0 || cell->GetText().IsEmpty())
            continue;
        // These may include rows from the earlier call for the planned cells.
        if (!record.rows->empty()) {
            for (CRepRow* row : *record.rows)
                row->SetCellText(CRepColumn::kColumnNote, cell->GetText(), false);
            continue;
        }
        // This row is not added to the list, so a further blocked cell with a text gets a row of
        // its own too.
        CRepRow* row = AddRow(keyOf(cell->m_time, cell->m_blockedFor));
        SetChangeCells(*row, record, cell->m_time, cell->GetText());
        if (const int kind = cell->m_blockedFor.GetKind(); kind >= kKindTeacher && kind <= kKindLastResource)
            row->SetCellObjects(KindToColumn(kind), CDataObjs(cell->m_blockedFor), false);
    }
}
