/*
 * Reports how far rooms or equipment are used against their limits, as used and remaining amounts
 * with a percentage. Build cuts each filtered day of a selected object at the bounds of its cells
 * and passes the resulting slices to AddUsageRows, which writes either a row per cell or one row
 * with the peak over the slices it was given. Which columns are shown decides that choice and also
 * how many slices are gathered before a call. UseOf turns a cell into its students, teachers and
 * quantity, and SetUsage turns the amounts and a limit into the texts and the mark for over-use.
 * Build needs the prepared filter, since both the days and the time range come from it.
 */
#include "reports/kinds/RepReportUtilization.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjEquipment.h"
#include "model/ObjGroup.h"
#include "model/ObjRoom.h"
#include "model/ObjStudent.h"
#include "model/seams/ObjInstitution.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <set>

namespace {

constexpr const wchar_t* kOverUseGlyph = L"Webdings:\xF0EA";
constexpr int kStatusOver = 0;

// The cells of the object's schedule with its blocked times, whose bounds cut the slices too.
constexpr CSchedCellQuery kQuery{.withBlocked = true};

// Right-to-left text keeps the numbers in their order.
CString DirectionPrefix()
{
    return g_bRightToLeft ? CString(L"\x200E") : CString();
}

// The two numbers with a fraction slash between them, such as 12 ⁄ 30. The spaces in the format
// also end the hexadecimal escape, which would otherwise swallow a digit or a letter from a to f
// that followed it.
CString FractionText(int first, int second)
{
    CString text;
    text.Format(L"%s%d \x2044 %d", static_cast<LPCTSTR>(DirectionPrefix()), first, second);
    return text;
}

// Null gives false, because dynamic_cast of a null pointer yields null; callers rely on this for
// equipment and for references without an object.
bool IsOnlineRoom(const CObj* obj)
{
    const auto* room = dynamic_cast<const CObjRoom*>(obj);
    return room != nullptr && room->m_locationType == CObjRoom::kVirtual;
}

// What one cell brings into its slice.
struct CellUse {
    int manual = 0;  // students counted without names
    CDataObjs students;
    CDataObjs teachers;
    int quantity = 0;
};

// Gathers named people as lists and unnamed ones as a number, as only the lists can later be split
// into online and in-person students. With 5 manual students on the activity and a group of 20
// listed and 3 unnamed ones, manual becomes 8 and students holds the 20. Teachers who are members
// of a group count as well as those placed directly in the cell.
CellUse UseOf(const CSchedCell& cell, const CObjActivity& activity, const CObjEquipment* equipment)
{
    CellUse use;
    use.manual = activity.m_manualStudents;
    const CDataObjs groups = cell.GetObjects(kKindGroup);
    for (int i = 0; i < groups.GetCount(); ++i) {
        auto* group = dynamic_cast<CObjGroup*>(groups.GetAt(i).m_pObj);
        if (group == nullptr)
            continue;
        use.manual += group->m_unnamedStudents;
        group->GetMembers(use.students, kKindStudent);
        group->GetMembers(use.teachers, kKindTeacher);
    }
    use.students.AddArray(cell.GetObjects(kKindStudent));
    use.teachers.AddArray(cell.GetObjects(kKindTeacher));
    // The quantity stays 0 in a room report. For equipment a cell uses at least one piece, even
    // where its list gives a quantity of 0.
    if (equipment != nullptr)
        use.quantity = std::max(1, cell.GetObjects(kKindEquipment).GetQuantityOf(equipment->m_selfRef));
    return use;
}

}  // namespace

// Works by exclusion: only online students and virtual rooms are left out, so teachers, and
// references whose object is null, are counted.
int CRepReportUtilization::CountInPerson(const CDataObjs& list)
{
    int count = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CObj* obj = list.GetAt(i).m_pObj;
        const auto* student = dynamic_cast<const CObjStudent*>(obj);
        if ((student == nullptr || !student->m_online) && !IsOnlineRoom(obj))
            ++count;
    }
    return count;
}

// Sets only these four entries; others already in the map stay as they are.
void CRepReportUtilization::GetObjectKinds(std::map<int, int>& kinds) const
{
    for (int kind : {kKindRoom, kKindEquipment, kKindDay, kKindPeriod})
        kinds[kind] = 1;
}

void CRepReportUtilization::DefineColumns()
{
    const bool current = IsSchoolInCurrentMode();
    const int kind = GetObjKind();
    // A negative id means the kind has no column of its own, and none is added.
    if (const int kindColumn = GetColumnIdOfKind(kind, false); kindColumn >= 0)
        AddColumn(kindColumn, 3, 0, 0, -1, 10, false, false);
    AddColumn(CRepColumn::kColumnDay, 3, 0, 2, -1, 10, false, false);
    // From and Period swap roles with the school's mode, so the settings of From, To and Period
    // have to be changed together. Which of them are shown also matters to Build, which derives
    // the rows from it.
    AddColumn(CRepColumn::kColumnFrom, 3, 0, current ? 0 : 3, -1, 10, current, false);
    AddColumn(CRepColumn::kColumnTo, 3, 0, 0, -1, 10, current, false);
    AddColumn(CRepColumn::kColumnLength, 3, 0, 0, -1, 10, true, false);
    AddColumn(CRepColumn::kColumnPeriod, 3, 0, current ? 3 : 0, -1, 10, !current, false);
    if (kind == kKindRoom) {
        AddColumn(kColumnStudentsUsed, 3, 0, 0, -1, 10, true, false);
        AddColumn(kColumnStudentsLeft, 3, 0, 0, -1, 10, true, false);
        AddColumn(kColumnPeopleUsed, 3, 0, 0, -1, 10, false, false);
        AddColumn(kColumnPeopleLeft, 3, 0, 0, -1, 10, true, false);
    } else if (kind == kKindEquipment) {
        AddColumn(kColumnQuantityUsed, 3, 0, 0, -1, 10, false, false);
        AddColumn(kColumnQuantityLeft, 3, 0, 0, -1, 10, true, false);
    }
    for (int column : {CRepColumn::kColumnTeacher, CRepColumn::kColumnGroup, CRepColumn::kColumnStudents,
                       CRepColumn::kColumnSubject})
        AddColumn(column, 3, 0, 0, -1, 10, true, false);
    // The object's own kind already has its column at the front, so Room and Equipment are each
    // left out here when the report is about that kind.
    if (kind != kKindRoom)
        AddColumn(CRepColumn::kColumnRoom, 3, 0, 0, -1, 10, true, false);
    if (kind != kKindEquipment)
        AddColumn(CRepColumn::kColumnEquipment, 3, 0, 0, -1, 10, true, false);
    AddColumn(CRepColumn::kColumnNote, 0, 0, 0, -1, 10, true, true);
    AddColumn(CRepColumn::kColumnActivity, 3, 0, 0, 0, 100, true, false)->allProperties = true;
}

// Returns false only when the base build fails; without a document the report succeeds with no
// usage rows.
bool CRepReportUtilization::Build()
{
    PrepareFilter();
    if (!CRepReport::Build())
        return false;
    CVantorDoc* document = GetDocument();
    if (document == nullptr)
        return true;
    const int ownColumn = GetColumnIdOfKind(GetObjKind(), false);
    // A shown column that describes a single cell calls for a row per cell. The object's own
    // column doesn't count, since it holds the same object for the whole slice.
    bool detail = false;
    for (int column : {CRepColumn::kColumnTeacher, CRepColumn::kColumnGroup, CRepColumn::kColumnStudents,
                       CRepColumn::kColumnSubject, CRepColumn::kColumnRoom, CRepColumn::kColumnEquipment,
                       CRepColumn::kColumnNote, CRepColumn::kColumnActivity})
        detail = detail || (column != ownColumn && IsColumnShown(column));
    bool timesHidden = !IsColumnShown(CRepColumn::kColumnPeriod) && !IsColumnShown(CRepColumn::kColumnFrom)
                    && !IsColumnShown(CRepColumn::kColumnTo);
    // With From, To and Period hidden there is one row per object and day; with Day hidden too,
    // one per object. Clearing timesHidden in the second case keeps the rows per day from being
    // written, and the chains of all days pile up until the end.
    const bool perObject = timesHidden && !IsColumnShown(CRepColumn::kColumnDay);
    if (perObject)
        timesHidden = false;
    const CSchedFilter& filter = GetFilter();
    // The filter's range counts only when both ends are set and in order; a start of 600 with an
    // end of 540 falls back to the whole day.
    const bool filterRange = filter.m_start >= 0 && filter.m_end >= 0 && filter.m_end >= filter.m_start;
    ForEachSelectedObject([&](CObj& item) {
        if (item.IsDeleted())
            return;
        std::vector<CSchedCellPtr> chains;
        for (int d = 0; d < filter.m_days.GetCount(); ++d) {
            const CDataObj& day = filter.m_days.GetAt(d);
            const CSchedTime range(day, filterRange ? filter.m_start : 0,
                                   filterRange ? filter.m_end : CSchedTime::kMaxMinute);
            const CSchedCellPtr cells = document->GetSchedules().GetCells(item.m_selfRef, range, kQuery);
            // A set keeps the bounds sorted and drops duplicates, so the slices neither overlap
            // nor have zero length.
            std::set<int> bounds;
            for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
                bounds.insert({cell->m_time.m_start, cell->m_time.m_end});
            // Each pair of neighbouring bounds makes a slice. Cells at 480–570 and 525–600 give
            // 480–525, 525–570 and 570–600, and both cells fall into the middle one. No cell
            // starts or ends inside a slice, so adding up its cells gives what is in use at the
            // same moment. The first test guards std::next when the day has no cells.
            for (auto bound = bounds.begin(); bound != bounds.end() && std::next(bound) != bounds.end(); ++bound) {
                const CSchedTime slice(day, *bound, *std::next(bound));
                CSchedCellPtr inSlice = cells.ClipToTime(slice);
                if (inSlice.IsEmpty())
                    continue;
                chains.push_back(std::move(inSlice));
                if (!timesHidden && !perObject) {
                    AddUsageRows(detail, item, slice, chains);
                    chains.clear();
                }
            }
            // Written even when the day gave no slices, so an unused day still shows a row with
            // zero use.
            if (timesHidden) {
                AddUsageRows(false, item, CSchedTime(day, -1, -1), chains);
                chains.clear();
            }
        }
        if (perObject)
            AddUsageRows(false, item, CSchedTime(), chains);
    });
    return true;
}

// Each chain holds the cells of one slice. Within a chain the use adds up; across chains only the
// highest sum counts, so slices with 3, 5 and 2 pieces in use give 5, not 10. With detail the rows
// are written cell by cell and time is not read.
void CRepReportUtilization::AddUsageRows(bool detail, CObj& item, const CSchedTime& time,
                                         const std::vector<CSchedCellPtr>& chains)
{
    auto* room = dynamic_cast<CObjRoom*>(&item);
    auto* equipment = dynamic_cast<CObjEquipment*>(&item);
    const bool online = IsOnlineRoom(room);
    // A room's students: every listed one in an online room, else those who come in person.
    const auto countStudents = [online](const CDataObjs& students) {
        return online ? students.GetCount() : CountInPerson(students);
    };
    const int itemColumn = GetColumnIdOfKind(GetObjKind(), false);
    int peakByReferences = 0;
    int peakInPerson = 0;
    int peakPeople = 0;
    int peakQuantity = 0;
    for (const CSchedCellPtr& chain : chains) {
        // Starts anew for each chain and grows only after a cell's row is written, so that row
        // sees what the cells before it took and not its own share.
        CellUse earlier;
        for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next) {
            const CObjActivity* activity = cell->GetActivity();
            // Cells without an activity have helped to cut the slices but use nothing themselves,
            // and neither do those the report's filter excludes.
            if (activity == nullptr || !IsCellIncluded(*cell))
                continue;
            const CellUse use = UseOf(*cell, *activity, equipment);
            if (detail) {
                CString key;
                key.Format(L"%ld\n%s\n%s\n%s", static_cast<long>(kCategory),
                           static_cast<LPCTSTR>(cell->m_time.m_obj.GetTextFor(kPropId)),
                           static_cast<LPCTSTR>(cell->m_time.Format()),
                           static_cast<LPCTSTR>(cell->m_activity.GetTextFor(kPropId)));
                CRepRow& row = *CRepReport::AddRow(key);
                row.SetCellObjects(CRepColumn::kColumnDay, ListOf(cell->m_time.m_obj), false);
                row.SetCellText(CRepColumn::kColumnFrom, cell->m_time.FormatStart(false, true), false);
                row.SetCellText(CRepColumn::kColumnTo, cell->m_time.FormatEnd(false, true), false);
                row.SetCellText(CRepColumn::kColumnLength, cell->m_time.FormatLength(false), false);
                row.SetCellObjects(CRepColumn::kColumnTeacher, use.teachers, false);
                row.SetCellObjects(CRepColumn::kColumnGroup, cell->GetObjects(kKindGroup), false);
                row.SetCellObjects(CRepColumn::kColumnStudents, use.students, false);
                row.SetCellObjects(CRepColumn::kColumnSubject, cell->GetObjects(kKindSubject), false);
                row.SetCellObjects(CRepColumn::kColumnRoom, cell->GetObjects(kKindRoom), false);
                row.SetCellObjects(CRepColumn::kColumnEquipment, cell->GetObjects(kKindEquipment), false);
                row.SetCellText(CRepColumn::kColumnNote, cell->GetText(), false);
                if (itemColumn >= 0)
                    row.SetCellObjects(itemColumn, CDataObjs(item.m_selfRef), false);
                row.SetCellObjects(CRepColumn::kColumnActivity, CDataObjs(cell->m_activity), false);
                if (room != nullptr) {
                    const CDataObjs rooms = cell->GetObjects(kKindRoom);
                    // The limits add up over all the rooms of the cell, as its people spread over
                    // them: rooms for 30 and 20 students allow 50. The summary row below uses the
                    // limit of the single object instead.
                    int studentLimit = 0;
                    int peopleLimit = 0;
                    for (int r = 0; r < rooms.GetCount(); ++r) {
                        if (const auto* held = dynamic_cast<const CObjRoom*>(rooms.GetAt(r).m_pObj)) {
                            studentLimit += held->m_maxStudents;
                            peopleLimit += held->m_maxPeople;
                        }
                    }
                    const int students = countStudents(use.students) + use.manual;
                    const int earlierStudents = earlier.manual + countStudents(earlier.students);
                    SetUsage(row, kColumnStudentsUsed, kColumnStudentsLeft, students, earlierStudents, studentLimit);
                    SetUsage(row, kColumnPeopleUsed, kColumnPeopleLeft, students + use.teachers.GetCount(),
                             earlierStudents + earlier.teachers.GetCount(), peopleLimit);
                } else if (equipment != nullptr) {
                    SetUsage(row, kColumnQuantityUsed, kColumnQuantityLeft, use.quantity, earlier.quantity,
                             equipment->m_quantity);
                }
            }
            earlier.manual += use.manual;
            earlier.students.AddArray(use.students);
            earlier.teachers.AddArray(use.teachers);
            earlier.quantity += use.quantity;
        }
        // Each peak is kept by itself, so the peaks of students and of people can come from
        // different slices. Both student counts are kept because an online room takes the first
        // and another room the second.
        peakByReferences = std::max(peakByReferences, earlier.students.GetCount() + earlier.manual);
        peakInPerson = std::max(peakInPerson, CountInPerson(earlier.students) + earlier.manual);
        peakPeople = std::max(peakPeople, earlier.teachers.GetCount() + earlier.students.GetCount() + earlier.manual);
        peakQuantity = std::max(peakQuantity, earlier.quantity);
    }
    if (detail)
        return;
    // The object's id stands where the detail key has the activity's, which keeps rows of
    // different objects at the same time apart.
    CString key;
    key.Format(L"%ld\n%s\n%s\n%s", static_cast<long>(kCategory), static_cast<LPCTSTR>(time.m_obj.GetTextFor(kPropId)),
               static_cast<LPCTSTR>(time.Format()), static_cast<LPCTSTR>(item.m_selfRef.GetTextFor(kPropId)));
    CRepRow& row = *CRepReport::AddRow(key);
    row.SetCellObjects(CRepColumn::kColumnDay, ListOf(time.m_obj), false);
    row.SetCellText(CRepColumn::kColumnFrom, time.FormatStart(false, true), false);
    row.SetCellText(CRepColumn::kColumnTo, time.FormatEnd(false, true), false);
    // The rows per day come with -1 for both ends and so have no length to show.
    if (time.m_start >= 0 && time.m_end >= 0)
        row.SetCellText(CRepColumn::kColumnLength, time.FormatLength(false), false);
    if (itemColumn >= 0)
        row.SetCellObjects(itemColumn, CDataObjs(item.m_selfRef), false);
    if (room != nullptr) {
        // A peak already contains every cell of its slice, so nothing is passed as taken earlier
        // and the whole limit is left for it.
        SetUsage(row, kColumnStudentsUsed, kColumnStudentsLeft, online ? peakByReferences : peakInPerson, 0,
                 room->m_maxStudents);
        SetUsage(row, kColumnPeopleUsed, kColumnPeopleLeft, peakPeople, 0, room->m_maxPeople);
    } else if (equipment != nullptr) {
        SetUsage(row, kColumnQuantityUsed, kColumnQuantityLeft, peakQuantity, 0, equipment->m_quantity);
    }
}

// The used column compares a cell's amount with what earlier cells left, while the percentage
// covers the slice so far. With a limit of 30 and 12 taken earlier, a cell of 20 shows 20 ⁄ 18
// (106%) and the left column 0 ⁄ 30.
void CRepReportUtilization::SetUsage(CRepRow& row, int usedColumn, int leftColumn, int used, int earlier,
                                     int limit) const
{
    // A limit below 1 means there is nothing to measure against: only the plain number appears,
    // the left column gets no text and no over-use is marked. This also keeps the division below
    // from dividing by zero.
    if (limit < 1) {
        CString plain;
        plain.Format(L"%d", used);
        row.SetCellText(usedColumn, plain, false);
        return;
    }
    const int left = std::max(0, limit - earlier);
    // The first cell of a slice measures itself; a later one what the slice then holds.
    const int percent = 100 * (left == limit ? used : used + earlier) / limit;
    CString usage;
    usage.Format(L"%s (%d%%)", static_cast<LPCTSTR>(FractionText(used, left)), percent);
    CRepCell* cell = row.SetCellText(usedColumn, usage, false);
    row.SetCellText(leftColumn, FractionText(std::max(0, left - used), limit), false);
    // Compares the counts and not the percentage, which is rounded down: 201 of 200 reads 100% but
    // is still marked.
    if (left < used)
        cell->SetColorRole(kStatusOver).AddFlags(CRepCellValue::kBold).SetGlyph(kOverUseGlyph);
}
