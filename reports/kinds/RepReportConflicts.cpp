/*
 * Turns the document's stored conflicts into report rows. Build goes through three stages whose
 * order matters: it loads the changes days of the filter, runs the installed updater, and then
 * reads the conflict store object by object. AddRow fills one row for a conflict, with or without
 * one of its lessons, and takes the period names from GetPeriodText. Which columns are shown
 * decides how many rows a conflict gets, so the columns have to be defined before Build runs. The
 * updater is one pointer shared by all reports of this type.
 */
#include "reports/kinds/RepReportConflicts.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjLesson.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "platform/mfc/values/Array.h"
#include "reports/RepBuildProgress.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflictTexts.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "vocabulary/KeywordTables.h"

#include <array>
#include <atomic>
#include <utility>

namespace {

// The conflict's glyph: a warning sign of the symbol font.
constexpr const wchar_t* kConflictGlyph = L"Webdings:\xF0EA";

// The lesson columns, in the order the detail is looked for, and the kinds they show.
constexpr std::array<std::pair<int, int>, 6> kLessonObjectColumns = {{
    {CRepColumn::kColumnTeacher, kKindTeacher},
    {CRepColumn::kColumnGroup, kKindGroup},
    {CRepColumn::kColumnStudents, kKindStudent},
    {CRepColumn::kColumnSubject, kKindSubject},
    {CRepColumn::kColumnRoom, kKindRoom},
    {CRepColumn::kColumnEquipment, kKindEquipment},
}};
// Showing one of these asks for a row per lesson. Note and activity are listed here but not in the
// table above, because AddRow fills them by separate calls and not by object kind.
constexpr std::array<int, 8> kDetailColumns = {CRepColumn::kColumnTeacher, CRepColumn::kColumnGroup, CRepColumn::kColumnRoom, CRepColumn::kColumnStudents,
                                               CRepColumn::kColumnSubject, CRepColumn::kColumnEquipment, CRepColumn::kColumnNote, CRepColumn::kColumnActivity};

// Null until one is installed. Build copies it once into a local, so the pointer it tests is the
// one it calls even if another is installed meanwhile.
std::atomic<CRepReportConflicts::ConflictsUpdater> g_updater = nullptr;

CString LessonName(const CSchedLesson& lesson)
{
    // The name of the period object goes first; the lesson's own name serves only for a lesson
    // without one.
    const CObj* period = lesson.GetPeriod();
    return period != nullptr ? period->m_strName : lesson.m_strName;
}

}  // namespace

void CRepReportConflicts::SetConflictsUpdater(ConflictsUpdater updater)
{
    g_updater = updater;
}

void CRepReportConflicts::GetObjectKinds(std::map<int, int>& kinds) const
{
    GetObjectKindsWithTimes(kinds);
}

void CRepReportConflicts::DefineColumns()
{
    // The mode decides how a conflict's time is shown at first: by Period in current mode, by From
    // and To otherwise. The 3 in the fourth argument moves with it, from From to Period.
    const bool current = IsSchoolInCurrentMode();
    AddObjectKindColumn();
    AddColumn(CRepColumn::kColumnConflict, 3, 0, 0, -1, 10, false, false);
    AddColumn(CRepColumn::kColumnDay, 3, 0, 2, -1, 10, false, false);
    AddColumn(CRepColumn::kColumnFrom, 3, 0, current ? 0 : 3, -1, 10, current, false);
    AddColumn(CRepColumn::kColumnTo, 3, 0, 0, -1, 10, current, false);
    AddColumn(CRepColumn::kColumnPeriod, 3, 0, current ? 3 : 0, -1, 10, !current, false);
    for (int column : {CRepColumn::kColumnSubject, CRepColumn::kColumnGroup, CRepColumn::kColumnStudents, CRepColumn::kColumnTeacher, CRepColumn::kColumnRoom, CRepColumn::kColumnEquipment})
        AddColumn(column, 3, 0, 0, -1, 10, true, false);
    AddColumn(CRepColumn::kColumnNote, 0, 0, 0, -1, 10, true, false);
    AddColumn(CRepColumn::kColumnActivity, 3, 0, 0, 0, 100, true, false)->allProperties = true;
}

bool CRepReportConflicts::ShowsLessons() const
{
    for (int id : kDetailColumns) {
        // The kind's own column is filled from the reported object in every row, so it needs no
        // lesson. In a report on teachers, Teacher alone gives false here, while Teacher and Room
        // give true.
        if (GetColumnObjKind(id) == GetObjKind())
            continue;
        const CRepColumn* column = FindColumn(id);
        if (column != nullptr && !column->hidden)
            return true;
    }
    return false;
}

bool CRepReportConflicts::Build()
{
    if (!CRepReport::Build())
        return false;
    CVantorDoc* document = GetDocument();
    CObjs* objs = GetSchoolObjs();
    if (document == nullptr || objs == nullptr)
        return true;
    // Settled once for the whole run, after the base Build has succeeded.
    const bool lessons = ShowsLessons();
    CRepBuildProgress progress(document);
    const CDataObjs& days = GetFilter().m_days;
    // Loading the days takes the first half of the progress range and the walk over the objects
    // the second.
    progress.BeginSteps(days.GetCount(), 0, 50);
    for (int i = 0; i < days.GetCount(); ++i) {
        progress.Step();
        // Done before the updater and the reading below, so that both find the filter's changes
        // days loaded.
        if (days.GetAt(i).GetKind() == kKindChangesDay)
            document->GetSchedules().LoadChangesDay(days.GetAt(i));
    }
    if (ConflictsUpdater updater = g_updater)
        updater(*document, GetObjKind());
    CArray<CObj*> items;
    objs->GetObjArray(items);
    progress.BeginSteps(static_cast<int>(items.GetSize()), 50, 100);
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        progress.Step();
        CObj& item = *items[i];
        if (!IsAnySelected(CDataObjs(item.m_selfRef)))
            continue;
        // An object with nothing stored gives no rows, not an empty one.
        auto stored = document->GetConflicts().GetObjectConflicts(item.m_selfRef, false);
        if (!stored)
            continue;
        // The map's key is fetched only because GetNextAssoc returns it; each conflict carries its
        // own time, and that is what the filter tests.
        POSITION at = stored->GetLists().GetStartPosition();
        while (at != nullptr) {
            CObj* time = nullptr;
            CSchedObjectListConflicts* list = nullptr;
            stored->GetLists().GetNextAssoc(at, time, list);
            for (POSITION entry = list->GetHeadPosition(); entry != nullptr;) {
                const CSchedConflict& conflict = *list->GetNext(entry);
                if (!IsTimeIncluded(conflict.m_time))
                    continue;
                // Without the lesson columns one row; with them one per lesson that places an activity,
                // or one without lesson details when none does.
                int made = 0;
                // With the lesson columns hidden the loop starts at null, made stays 0 and the
                // single row below is added. With them shown, a conflict of three cells of which
                // one has no activity gives two rows.
                for (const CSchedCell* cell = lessons ? conflict.m_cells.GetFirst() : nullptr;
                     cell != nullptr; cell = cell->m_next) {
                    if (cell->GetActivity() == nullptr)
                        continue;
                    AddRow(item, conflict, cell);
                    ++made;
                }
                if (made == 0)
                    AddRow(item, conflict, nullptr);
            }
        }
    }
    return true;
}

void CRepReportConflicts::AddRow(CObj& item, const CSchedConflict& conflict, const CSchedCell* lesson)
{
    // The key is made of category, day, time and object. The lesson is not part of it, so the rows
    // of one conflict's lessons carry the same key.
    CString key;
    key.Format(L"%ld\n%s\n%s\n%s", static_cast<long>(kCategory),
               static_cast<LPCTSTR>(conflict.m_time.m_obj.GetTextFor(kPropId)),
               static_cast<LPCTSTR>(conflict.m_time.Format()), static_cast<LPCTSTR>(item.m_selfRef.GetTextFor(kPropId)));
    // The base class has to be named: the three-argument AddRow of this class hides the one that
    // takes a key.
    CRepRow* row = CRepReport::AddRow(key);
    row->SetCellObjects(CRepColumn::kColumnDay, ListOf(conflict.m_time.m_obj), false);
    row->SetCellText(CRepColumn::kColumnFrom, conflict.m_time.FormatStart(false, true), false);
    row->SetCellText(CRepColumn::kColumnTo, conflict.m_time.FormatEnd(false, true), false);
    // The lesson lookup behind the period text is skipped while nobody sees its column.
    if (const CRepColumn* period = FindColumn(CRepColumn::kColumnPeriod); period != nullptr && !period->hidden)
        row->SetCellText(CRepColumn::kColumnPeriod, GetPeriodText(item, conflict.m_time), false);
    row->SetCellObjects(GetColumnIdOfKind(GetObjKind(), false), CDataObjs(item.m_selfRef), false);
    row->SetCellText(CRepColumn::kColumnConflict, GetConflictTitle(conflict, nullptr, nullptr, true, nullptr), false)
        ->SetColorRole(0)
        .AddFlags(CRepCellValue::kBold)
        .SetGlyph(kConflictGlyph);
    // Without a lesson these cells stay unset and the row tells only the object, the conflict and
    // the time.
    if (lesson != nullptr) {
        for (const auto& [column, kind] : kLessonObjectColumns)
            row->SetCellObjects(column, lesson->GetObjects(kind), false);
        CObjProperty note(kPropCellNote, nullptr);
        lesson->GetPropertyValue(note, kPropCellNote);
        row->SetCellText(CRepColumn::kColumnNote, note.ToText(0), false);
        row->SetCellObjects(CRepColumn::kColumnActivity, ListOf(lesson->m_activity), false);
    }
    // For this kind of conflict its two objects are named with or without a lesson. It comes after
    // the lesson's cells because it can write to the same columns; unset objects and kinds without
    // a column are passed over.
    if (conflict.GetKind() == CONFLICT_NOT_ENROLLED) {
        for (const CDataObj& obj : {conflict.m_obj, conflict.m_objOther}) {
            if (obj.IsSet() && KindToColumn(obj.GetKind()) >= 0)
                row->SetCellObjects(KindToColumn(obj.GetKind()), CDataObjs(obj), false);
        }
    }
}

CString CRepReportConflicts::GetPeriodText(CObj& item, const CSchedTime& time) const
{
    // The document is not tested here: Build returns before adding rows when there is none.
    const CSchedLessonArray* lessons = GetDocument()->GetLessonArray(item.m_selfRef, time.m_obj, false, false, true);
    int first = -1;
    int last = -1;
    // No lesson array, or a time that meets none of its lessons, leaves the cell empty.
    if (lessons == nullptr || !lessons->FindLessons(time, first, last))
        return CString();
    // Indexes 2 and 2 give one name; 2 and 4 give the names of lessons 2 and 4 with a hyphen
    // between, and lesson 3 is not named.
    if (first == last)
        return LessonName(lessons->GetAt(first));
    return LessonName(lessons->GetAt(first)) + L"-" + LessonName(lessons->GetAt(last));
}
