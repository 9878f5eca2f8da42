/*
 * Writes the timetable as rows, taken from the schedule cells of the activities and, for
 * resources, also from blocked cells, blocked periods and holidays. DefineColumns comes first,
 * because it sets the assistant and observer switches that SetCellValues reads. Build then works
 * out how rows are cut and runs AddActivityRows, followed by either the collected lesson groups or
 * AddBlockedRows. Cells go through AddCellRows to SetCellValues, while times without a cell go to
 * AddTimeRow. Joining consecutive cells marks the later ones as handled on the cells themselves,
 * and AddCellRows passes over those marks.
 */
#include "reports/kinds/RepReportSchedule.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjHoliday.h"
#include "model/ObjLesson.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/seams/ObjInstitution.h"
#include "options/Opts.h"
#include "options/export/OptExports.h"
#include "platform/mfc/values/Array.h"
#include "reports/RepBuildProgress.h"
#include "reports/RepSum.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/cells/SchedLessonArray.h"

#include <algorithm>

namespace {

// Shared by all reports of this type; until one is installed Build uses no merge flags.
CRepReportSchedule::MergeFlagsLookup g_mergeFlagsLookup = nullptr;

// The grid merges cells by the bits 1, 2 and 4 of its word.
constexpr UINT kMergeFlagsRead = 7;

// The activity's cells with those of its descendants; the objects' with their blocked cells too.
constexpr CSchedCellQuery kActivityQuery{.withDescendants = true};
constexpr CSchedCellQuery kObjectQuery{.withDescendants = true, .withBlocked = true};

// The collection's objects in its order; none without it.
std::vector<CObj*> ObjectsOf(CObjs* objs)
{
    std::vector<CObj*> objects;
    if (objs == nullptr)
        return objects;
    CArray<CObj*> items;
    objs->GetObjArray(items);
    // Only the pointers are copied; the objects still belong to the collection.
    objects.assign(items.GetData(), items.GetData() + items.GetSize());
    return objects;
}

bool IsResourceKind(int kind)
{
    // Resource kinds are one unbroken range of numbers, so a kind counts as a resource by where
    // its number lies.
    return kind >= kKindTeacher && kind <= kKindLastResource;
}

}  // namespace

void CRepReportSchedule::SetMergeFlagsLookup(MergeFlagsLookup lookup)
{
    g_mergeFlagsLookup = lookup;
}

// The school is taken once, at construction, and may be null, which is why each use of it is
// tested.
CRepReportSchedule::CRepReportSchedule(CRepUserData* userData)
    : CRepReport(kReportType, kCategory, userData), m_school(GetCurrentSchool())
{
}

void CRepReportSchedule::GetObjectKinds(std::map<int, int>& kinds) const
{
    for (int kind : {kKindTeacher, kKindGroup, kKindStudent, kKindRoom, kKindEquipment, kKindSubject, kKindActivity,
                     kKindDay, kKindPeriod})
        kinds[kind] = 1;
}

void CRepReportSchedule::DefineColumns()
{
    const bool current = m_school != nullptr && m_school->IsCurrentMode();
    CObjs* activities = m_school != nullptr ? m_school->GetObjs(kKindActivity) : nullptr;
    // Kept as members because SetCellValues needs them later: they decide whether the two role
    // columns exist and which people the Teacher column names.
    m_assistants = activities != nullptr && activities->m_infos.IsEnabled(kPropAssistants);
    m_observers = activities != nullptr && activities->m_infos.IsEnabled(kPropObservers);
    CObjs* cells = m_school != nullptr ? m_school->GetObjs(kKindCell) : nullptr;
    const auto cellPropertyEnabled = [cells](int propId) {
        return cells != nullptr && cells->m_infos.IsEnabled(propId);
    };

    AddColumn(CRepColumn::kColumnDay, 3, 0, 1, -1, 10, false, false);
    AddColumn(kColumnWeek, 3, 0, 0, -1, 10, true, false);
    AddColumn(CRepColumn::kColumnTerm, 3, 0, 0, -1, 10, true, false);
    AddColumn(CRepColumn::kColumnFrom, 3, 0, 2, -1, 10, current, false);
    // A report on activities has no kind column in the block below, so To takes the 3 in the
    // fourth argument that the kind column has otherwise.
    AddColumn(CRepColumn::kColumnTo, 3, 0, GetObjKind() == kKindActivity ? 3 : 0, -1, 10, current, false);
    AddColumn(CRepColumn::kColumnLength, 3, 0, 0, -1, 10, true, false);
    AddColumn(CRepColumn::kColumnPeriod, 3, 0, 2, -1, 10, !current, false);
    // Activities have their own column further down, added for every kind.
    if (GetObjKind() != kKindActivity) {
        if (const int kindColumn = GetColumnIdOfKind(GetObjKind(), true); kindColumn >= 0)
            AddColumn(kindColumn, 3, 0, 3, -1, 10, false, false);
    }
    AddColumn(CRepColumn::kColumnTeacher, 3, 0, 0, -1, 10, false, false);
    if (m_assistants)
        AddColumn(kColumnAssistant, 3, 0, 0, -1, 10, false, false);
    if (m_observers)
        AddColumn(kColumnObserver, 3, 0, 0, -1, 10, false, false);
    for (int column : {CRepColumn::kColumnGroup, CRepColumn::kColumnStudents, CRepColumn::kColumnSubject,
                       CRepColumn::kColumnRoom, CRepColumn::kColumnEquipment})
        AddColumn(column, 3, 0, 0, -1, 10, false, false);
    AddColumn(CRepColumn::kColumnNote, 0, 0, 0, -1, 10, false, false);
    AddColumn(kColumnType, 0, 0, 0, -1, 10, !cellPropertyEnabled(kPropCellType), false);
    AddColumn(kColumnLink, 0, 0, 0, -1, 10, !cellPropertyEnabled(kPropCellLink), false);
    AddColumn(kColumnSequence, 0, 0, 0, -1, 10, true, false);
    AddColumn(CRepColumn::kColumnActivity, 3, 0, 0, 0, 100, true, false)->allProperties = true;
    // Each property of cells that is enabled, not deleted and numbered from kPropFirstExtra up
    // gets a column. Its id is kFirstPropertyColumn plus the property id; SetCellValues computes
    // the same sum, so the two must change together.
    for (int i = 0; cells != nullptr && i < cells->m_infos.GetCount(); ++i) {
        CObjPropertyInfo* info = cells->m_infos.GetAt(i);
        if (info->GetPropertyId() < kPropFirstExtra || !info->m_bEnabled || info->IsDeleted())
            continue;
        AddColumn(kFirstPropertyColumn + info->GetPropertyId(), 0, 0, -1, 0, 10, false, false)->caption =
            info->GetCaption().GetText();
    }
}

bool CRepReportSchedule::ArePrintingBlockedCells() const
{
    auto* options = GetDocument() != nullptr ? dynamic_cast<COpts*>(GetDocument()->GetOptions()) : nullptr;
    COptExports* sets = options != nullptr ? COptExports::Of(*options) : nullptr;
    // Blocked cells count as printed when there are no export options to say otherwise.
    return sets == nullptr || sets->GetActive().m_blockedCells;
}

CSchedTime CRepReportSchedule::GetRange(const CDataObj& day, int fallbackStart, int fallbackEnd) const
{
    const CSchedFilter& filter = GetFilter();
    // The filter's times count only as a valid pair. A start of 480 with an end of -1, or an end
    // before the start, falls back to the caller's range.
    if (filter.m_start >= 0 && filter.m_end >= 0 && filter.m_end >= filter.m_start)
        return CSchedTime(day, filter.m_start, filter.m_end);
    return CSchedTime(day, fallbackStart, fallbackEnd);
}

bool CRepReportSchedule::Build()
{
    PrepareFilter();
    if (!CRepReport::Build())
        return false;
    if (GetDocument() == nullptr)
        return true;
    const bool byLessons = IsColumnShown(CRepColumn::kColumnPeriod);
    const bool timesHidden = !IsColumnShown(CRepColumn::kColumnFrom) && !IsColumnShown(CRepColumn::kColumnTo);
    const bool lessonGroups = FindColumn(kColumnLessonGroups) != nullptr;
    // The export option is asked only while printFlag is set; otherwise blocked rows are in
    // regardless.
    const bool blockedRows = !printFlag || ArePrintingBlockedCells();
    // Bits beyond the three known ones are cut off, so they cannot affect the joining.
    m_mergeFlags = g_mergeFlagsLookup != nullptr ? g_mergeFlagsLookup() & kMergeFlagsRead : 0;
    // With neither periods nor times shown, nothing in a row tells one time of the day from
    // another, so an activity's cells of a day share one row. Lesson groups always share.
    const bool merge = lessonGroups || (!byLessons && timesHidden);

    std::vector<CObj*> activities = ObjectsOf(m_school != nullptr ? m_school->GetObjs(kKindActivity) : nullptr);
    // The change activities follow the planned ones, so both go through the same loop.
    if (IsChangesMode()) {
        const std::vector<CObj*> changes =
            ObjectsOf(m_school != nullptr ? m_school->GetObjs(kKindChangeActivities) : nullptr);
        activities.insert(activities.end(), changes.begin(), changes.end());
    }
    // One map for each day of the filter, at the same index as the day; none at all without the
    // lesson groups column.
    std::vector<LessonGroups> groups(lessonGroups ? static_cast<std::size_t>(GetFilter().m_days.GetCount()) : 0);
    AddActivityRows(activities, merge, byLessons, lessonGroups ? &groups : nullptr);
    if (lessonGroups) {
        // This waits until all activities have been gone through, as one group can hold cells of
        // several. The rows are for no single object, hence the empty one.
        for (int d = 0; d < GetFilter().m_days.GetCount(); ++d) {
            for (const auto& [lesson, chain] : groups[static_cast<std::size_t>(d)])
                AddCellRows(CDataObj(), GetFilter().m_days.GetAt(d), chain, lesson, merge, nullptr, false);
        }
    } else if (blockedRows && IsResourceKind(GetObjKind())) {
        // Reached only without lesson groups and for resource kinds.
        AddBlockedRows(byLessons);
    }
    return true;
}

void CRepReportSchedule::AddActivityRows(const std::vector<CObj*>& activities, bool merge, bool byLessons,
                                         std::vector<LessonGroups>* groups)
{
    CVantorDoc& document = *GetDocument();
    const CDataObjs& days = GetFilter().m_days;
    CRepBuildProgress progress(&document);
    progress.BeginSteps(static_cast<int>(activities.size()), 0, 100);
    for (CObj* each : activities) {
        progress.Step();
        CObj& activity = *each;
        // Outside changes mode the counts spare activities and days without cells the lookups
        // below. In changes mode the counts are not consulted and the schedule itself is asked.
        if (!IsChangesMode() && activity.CountCells() == 0)
            continue;
        for (int d = 0; d < days.GetCount(); ++d) {
            const CDataObj& day = days.GetAt(d);
            if (!IsChangesMode() && activity.CountCellsIn(day) == 0)
                continue;
            const CSchedLessonArray* lessons = document.GetActivityLessonArray(activity.m_selfRef, day, false);
            // Without a Period column, or without lessons to go by, the day is taken in one piece.
            // Only this path hands the lesson array on, so only here can consecutive cells be
            // joined.
            if (lessons == nullptr || !byLessons) {
                const CSchedCellPtr cells = document.GetSchedules().GetCells(
                    activity.m_selfRef, GetRange(day, 0, CSchedTime::kMaxMinute), kActivityQuery);
                AddCellRows(activity.m_selfRef, day, cells, nullptr, merge, lessons, false);
                continue;
            }
            for (INT_PTR l = 0; l < lessons->GetSize(); ++l) {
                const CSchedLesson& lesson = lessons->GetAt(l);
                const CSchedCellPtr cells = document.GetSchedules().GetCells(
                    activity.m_selfRef, CSchedTime(day, lesson.m_start, lesson.m_end), kActivityQuery);
                if (groups == nullptr) {
                    AddCellRows(activity.m_selfRef, day, cells, &lesson, merge, nullptr, false);
                    continue;
                }
                // The lesson's address is the key: activities come together where their arrays
                // hold the very same lesson. Build uses the address again for the rows, so the
                // arrays must stay in place until then.
                auto [entry, made] = (*groups)[static_cast<std::size_t>(d)].try_emplace(&lesson);
                // Merging is switched on once, for a new group, before its first cells go in.
                if (made)
                    entry->second.SetMerging(true);
                entry->second.AddCells(cells.GetFirst());
            }
        }
    }
}

void CRepReportSchedule::AddBlockedRows(bool byLessons)
{
    CVantorDoc& document = *GetDocument();
    CSchedSchedules& schedules = document.GetSchedules();
    const CSchedTime dayRange = document.GetDayRange();
    auto* calendar = m_school != nullptr ? dynamic_cast<CObjsPlannedDays*>(m_school->GetObjs(kKindDay)) : nullptr;
    CDataObjs objects = GetSelection();
    // An empty selection stands for all objects of the report's kind.
    if (objects.IsEmpty()) {
        for (CObj* obj : ObjectsOf(GetSchoolObjs()))
            objects.Add(obj->m_selfRef);
    }
    const CDataObjs& days = GetFilter().m_days;
    for (int o = 0; o < objects.GetCount(); ++o) {
        const CDataObj& object = objects.GetAt(o);
        for (int d = 0; d < days.GetCount(); ++d) {
            const CDataObj& day = days.GetAt(d);
            const CSchedTime range = GetRange(day, dayRange.m_start, dayRange.m_end);
            const CSchedCellPtr cells = schedules.GetCells(object, range, kObjectQuery);
            // A chain that is blocked and has no text gives no rows. What passes is still sifted
            // cell by cell in AddCellRows, which the last argument puts in free mode.
            if (!cells.IsEmpty() && !(cells.IsBlocked() && !cells.HasText())) {
                const CSchedLessonArray* lessons = document.GetLessonArray(object, day, false, false, true);
                if (lessons != nullptr && byLessons) {
                    for (INT_PTR l = 0; l < lessons->GetSize(); ++l) {
                        const CSchedLesson& lesson = lessons->GetAt(l);
                        const CSchedTime time(day, lesson.m_start, lesson.m_end);
                        AddCellRows(object, day, schedules.GetCells(object, time, kObjectQuery), &lesson, false, nullptr, true);
                    }
                } else {
                    AddCellRows(object, day, cells, nullptr, false, nullptr, true);
                }
            }
            // Holidays go by date, so a day without one cannot have any.
            if (calendar == nullptr || !day.IsDatedDay())
                continue;
            const CDataObjs holidays = calendar->m_holidays.CollectForDate(day.GetDayDate(), false);
            for (int h = 0; h < holidays.GetCount(); ++h) {
                const auto* holiday = dynamic_cast<const CObjHoliday*>(holidays.GetAt(h).m_pObj);
                if (holiday == nullptr)
                    continue;
                // A negative holiday time means open on that side, and given times are cut to the
                // range. With a range of 480 to 960, a holiday from 600 with an end of -1 gives
                // 600 to 960.
                const int start = holiday->m_startTime >= 0 ? std::max<int>(range.m_start, holiday->m_startTime)
                                                            : range.m_start;
                const int end = holiday->m_endTime >= 0 ? std::min<int>(range.m_end, holiday->m_endTime) : range.m_end;
                AddTimeRow(object, CSchedTime(day, start, end), nullptr, holiday->m_strName);
            }
        }
    }
}

// Joins category, day id, time and activity id. Without an activity the last part is empty but its
// separator stays.
CString CRepReportSchedule::GetRowKey(const CSchedTime& time, const CDataObj& activity) const
{
    CString key;
    key.Format(L"%ld\n%s\n%s\n%s", static_cast<long>(kCategory), static_cast<LPCTSTR>(time.m_obj.GetTextFor(kPropId)),
               static_cast<LPCTSTR>(time.Format()),
               static_cast<LPCTSTR>(activity.IsSet() ? activity.GetTextFor(kPropId) : CString()));
    return key;
}

void CRepReportSchedule::SetDayCells(CRepRow& row, const CDataObj& day) const
{
    row.SetCellObjects(CRepColumn::kColumnDay, ListOf(day), false);
    // The week is the parent of the day; the terms below are those of the filter that contain it.
    row.SetCellObjects(kColumnWeek, ListOf(day.GetParent()), false);
    row.SetCellObjects(CRepColumn::kColumnTerm, CSchedFilter::GetTermsContaining(GetFilter().m_terms, day), false);
}

void CRepReportSchedule::AddCellRows(const CDataObj& object, const CDataObj& day, const CSchedCellPtr& cells,
                                     const CSchedLesson* lesson, bool merge, const CSchedLessonArray* lessons,
                                     bool freeMode)
{
    // A period can be blocked itself with no cell in it. In free mode it still gets a row, without
    // text, and the loop below then has nothing to do.
    if (freeMode && lesson != nullptr && cells.IsEmpty() && object.IsSet() && object.GetKind() != kKindActivity) {
        if (const CObjLesson* period = lesson->GetPeriod(); period != nullptr && period->m_blocked)
            AddTimeRow(object, CSchedTime(day, lesson->m_start, lesson->m_end), lesson, CString());
    }
    CRepRow* first = nullptr;
    for (CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
        // Free mode takes blocked cells with text only; the cells of activities already have their
        // rows from AddActivityRows.
        if (freeMode && !(cell->IsBlocked() && !cell->GetText().IsEmpty()))
            continue;
        // A handled cell is already covered by the row of the earlier cell it was joined to.
        if ((cell->m_flags & CSchedCell::kHandled) != 0 || !IsCellIncluded(*cell))
            continue;
        // When merging, every cell after the first goes into the first one's row, so the key names
        // only the first cell's time and activity.
        CRepRow* row = merge && first != nullptr ? first
                                                 : CRepReport::AddRow(GetRowKey(cell->m_time, cell->m_activity));
        if (first == nullptr)
            first = row;
        // Needs both the lesson array and the grid's flag. It has to run before the loop moves on,
        // since it marks later cells that the loop would otherwise give rows of their own.
        const int end = lessons != nullptr && (m_mergeFlags & kMergeConsecutive) != 0 ? JoinConsecutive(*cell, *lessons)
                                                                                       : cell->m_time.m_end;
        SetCellValues(*row, object, *cell, lesson, end, merge);
    }
}

// Returns the end of the run of equal cells that starts with this one, in lessons that follow each
// other without a gap. A cell that cannot be matched to lessons keeps its own end.
int CRepReportSchedule::JoinConsecutive(CSchedCell& cell, const CSchedLessonArray& lessons) const
{
    int first = 0;
    int last = -1;
    bool covered = false;
    if (!lessons.FindLessons(cell.m_time, first, last, &covered) || !covered)
        return cell.m_time.m_end;
    int end = cell.m_time.m_end;
    const CSchedCellPtr alone(cell, false);
    // With this cell in lesson 2 and equal ones in 3 and 4, last goes from 2 to 3 to 4 and the end
    // is that of lesson 4. If lesson 3 has no equal cell, the one in 4 fails the test for last +
    // 1. The single pass counts on the chain being in order of time.
    for (CSchedCell* later = cell.m_next; later != nullptr; later = later->m_next) {
        // Such cells are stepped over and do not end the run, so a different cell in between does
        // no harm.
        if (later->IsBlocked() || (later->m_flags & CSchedCell::kHandled) != 0 || !IsCellIncluded(*later))
            continue;
        int laterFirst = 0;
        int laterLast = -1;
        bool laterCovered = false;
        if (!lessons.FindLessons(later->m_time, laterFirst, laterLast, &laterCovered) || !laterCovered
            || laterFirst != last + 1)
            continue;
        // The bits read of the grid's flags ask for no likeness looser than equality.
        if (!alone.IsEqual(CSchedCellPtr(*later, false)))
            continue;
        last = laterLast;
        end = lessons.GetAt(last).m_end;
        // The mark keeps AddCellRows from making a second row of this cell.
        later->m_flags |= CSchedCell::kHandled;
    }
    return end;
}

void CRepReportSchedule::SetCellValues(CRepRow& row, const CDataObj& object, const CSchedCell& cell,
                                       const CSchedLesson* lesson, int end, bool merge)
{
    SetDayCells(row, cell.m_time.m_obj);
    row.SetCellText(CRepColumn::kColumnFrom, cell.m_time.FormatStart(false, true), false);
    // Only the end can differ from the cell's own time: it is the end of the joined run, while
    // From keeps the cell's start.
    const CSchedTime joined(cell.m_time.m_obj, cell.m_time.m_start, end);
    row.SetCellText(CRepColumn::kColumnTo, joined.FormatEnd(false, true), false);
    const CString length = cell.GetPropertyText(kKindCell, kPropCellUnits);
    if (merge) {
        // The row's length so far is read back, this cell's is added and the sum is written again:
        // a row at 2 that takes a cell of 1 comes to 3.
        CRepSum sum;
        sum.Add(row.GetCellText(CRepColumn::kColumnLength));
        sum.Add(length);
        row.SetCellText(CRepColumn::kColumnLength, sum.GetText(CString()), false);
    } else {
        row.SetCellText(CRepColumn::kColumnLength, length, false);
    }
    if (lesson != nullptr)
        row.SetCellObjects(CRepColumn::kColumnPeriod, ListOf(lesson->m_period), false);
    // Once assistants or observers have a column of their own, Teacher narrows to the main
    // teachers and those of the groups. With neither, it names all teachers in one go.
    if (m_assistants || m_observers) {
        for (const auto& [enabled, column, kind] : {std::tuple{m_assistants, kColumnAssistant, kKindAssistants},
                                                    std::tuple{m_observers, kColumnObserver, kKindObservers}}) {
            if (!enabled)
                continue;
            CDataObjs people = cell.GetObjects(kind);
            // Their columns name the role: the people show without its mark.
            people.ClearFlag(OBJREF_ROLES, false);
            row.SetCellObjects(column, people, merge);
        }
        row.SetCellObjects(CRepColumn::kColumnTeacher, cell.GetObjects(kKindMainTeachers), merge);
        row.AddCellObjects(CRepColumn::kColumnTeacher, cell.GetObjects(kKindGroupTeachers));
    } else {
        row.SetCellObjects(CRepColumn::kColumnTeacher, cell.GetObjects(kKindTeachersAndGroupTeachers), merge);
    }
    row.SetCellObjects(CRepColumn::kColumnGroup, cell.GetObjects(kKindGroup), merge);
    row.SetCellObjects(CRepColumn::kColumnStudents, cell.GetObjects(kKindStudentsAndGroupStudents), merge);
    row.SetCellObjects(CRepColumn::kColumnSubject, cell.GetObjects(kKindSubject), merge);
    row.SetCellObjects(CRepColumn::kColumnRoom, cell.GetObjects(kKindRoom), merge);
    row.SetCellObjects(CRepColumn::kColumnEquipment, cell.GetObjects(kKindEquipment), merge);
    row.SetCellText(CRepColumn::kColumnNote, cell.GetText(), merge);
    row.SetCellText(kColumnType, cell.GetType(), merge);
    row.SetCellText(kColumnLink, cell.GetLink(), merge);
    // The blocked resource itself is added to the column of its kind, beside whatever the cell has
    // put there.
    if (cell.IsBlocked() && IsResourceKind(object.GetKind())) {
        row.AddCellObjects(GetColumnIdOfKind(object.GetKind(), false), CDataObjs(object));
        // Without the Note column a blocked cell's note still shows, in the Subject column.
        if (!IsColumnShown(CRepColumn::kColumnNote) && object.GetKind() != kKindSubject)
            row.SetCellText(CRepColumn::kColumnSubject, cell.GetText(), true);
    }
    // The cell's own properties are written under the column ids that DefineColumns worked out the
    // same way.
    const CObjProperties properties = cell.GetUserProperties();
    for (int i = 0; i < properties.GetCount(); ++i) {
        const int propId = properties.GetAt(i).GetPropertyId();
        row.SetCellText(kFirstPropertyColumn + propId, cell.GetPropertyText(kKindCell, propId), false);
    }
    if (IsColumnShown(kColumnSequence))
        row.SetCellText(kColumnSequence, cell.GetPropertyText(kKindCell, kPropCellSeqNum), false);
    // What follows tells of the activity, so a cell without one is finished here.
    if (!cell.m_activity.IsSet())
        return;
    row.SetCellObjects(CRepColumn::kColumnActivity, CDataObjs(cell.m_activity), merge);
    const CObjActivity* activity = cell.GetActivity();
    // Only merged rows collect this text, one piece per cell: an activity A1 in room 12 adds
    // A1,12.
    if (merge && activity != nullptr && !activity->m_strName.IsEmpty()) {
        const CString rooms = cell.GetPropertyText(kKindRoom, kPropShortOrName);
        row.SetCellText(kColumnLessonGroups, activity->m_strName + L"," + rooms, true);
    }
}

// Makes a row for a time that has no cell behind it: a blocked period, which comes with its lesson
// and no text, or a holiday, which comes with its name and no lesson.
void CRepReportSchedule::AddTimeRow(const CDataObj& object, const CSchedTime& time, const CSchedLesson* lesson,
                                    const CString& text)
{
    CRepRow* row = CRepReport::AddRow(GetRowKey(time, CDataObj()));
    SetDayCells(*row, time.m_obj);
    row->SetCellText(CRepColumn::kColumnFrom, time.FormatStart(false, true), false);
    row->SetCellText(CRepColumn::kColumnTo, time.FormatEnd(false, true), false);
    row->SetCellText(CRepColumn::kColumnLength, time.FormatLength(false), false);
    if (lesson != nullptr)
        row->SetCellObjects(CRepColumn::kColumnPeriod, ListOf(lesson->m_period), false);
    row->SetCellText(CRepColumn::kColumnNote, text, false);
    // An unset object, or a kind without a column, leaves the row with its time and note only.
    if (const int kindColumn = GetColumnIdOfKind(object.GetKind(), false); object.IsSet() && kindColumn >= 0)
        row->SetCellObjects(kindColumn, CDataObjs(object), false);
}
