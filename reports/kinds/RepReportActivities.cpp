/*
 * Lists activities and, where the formats ask for it, a bold row for the set they belong to. The
 * shown columns decide which of the two kinds of row appear; Build settles that first and then
 * goes once through the activities, testing them against the filter. Both kinds of row get their
 * objects from FillObjectColumns. The assistant and observer flags are read in the constructor,
 * and both the column list and the filling depend on them.
 */
#include "reports/kinds/RepReportActivities.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/Objs.h"
#include "model/collections/ObjsActivities.h"
#include "model/seams/ObjInstitution.h"
#include "platform/mfc/values/Array.h"
#include "reports/RepBuildProgress.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/cells/SchedLessonArray.h"
#include "vocabulary/KeywordTables.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

CObjs* Activities()
{
    CObjInstitution* school = GetCurrentSchool();
    return school != nullptr ? school->GetObjs(kKindActivity) : nullptr;
}

// Takes the ids from kPropActivityTeachers to kPropActivitySubjects, both included, as one
// unbroken run; an id placed between them would count as an object list and bring up activity
// rows.
bool IsObjectListProperty(int propId)
{
    return propId >= kPropActivityTeachers && propId <= kPropActivitySubjects;
}

}  // namespace

CRepReportActivities::CRepReportActivities(int reportType, CRepUserData* userData)
    : CRepReport(reportType, kCategory, userData)
{
    // Without activities both flags stay false, so neither optional column is defined and teachers
    // are read as kKindTeacher.
    if (CObjs* activities = Activities()) {
        m_assistants = activities->m_infos.IsEnabled(kPropAssistants);
        m_observers = activities->m_infos.IsEnabled(kPropObservers);
    }
}

void CRepReportActivities::GetObjectKinds(std::map<int, int>& kinds) const
{
    CRepReport::GetObjectKinds(kinds);
    kinds[kKindActivity] = 1;
    kinds[kKindDay] = 1;
}

void CRepReportActivities::DefineColumns()
{
    AddColumn(CRepColumn::kColumnTerm, 0, 0, -1, 0, 20, true, false);
    AddColumn(CRepColumn::kColumnActivity, 3, 0, 0, 0, 100, false, false)->allProperties = true;
    AddColumn(KindToColumn(kKindSet), 3, 0, 0, 0, 20, true, false);
    std::vector<int> objectColumns = {CRepColumn::kColumnSubject, CRepColumn::kColumnGroup, CRepColumn::kColumnStudents,
                                      CRepColumn::kColumnTeacher};
    if (m_assistants)
        objectColumns.push_back(KindToColumn(kKindAssistants));
    if (m_observers)
        objectColumns.push_back(KindToColumn(kKindObservers));
    objectColumns.insert(objectColumns.end(), {CRepColumn::kColumnRoom, CRepColumn::kColumnEquipment});
    for (int column : objectColumns)
        AddColumn(column, 3, 0, 0, -1, 20, false, false)->nameProperties = false;
}

template <class Test>
bool CRepReportActivities::Shows(int columnId, Test test) const
{
    // The search goes on past a column of the id whose property fails the test, since a later
    // column may have the same id with another property.
    for (const auto& column : GetColumns()) {
        if (column->columnId == columnId && !column->hidden && test(column->propertyId))
            return true;
    }
    return false;
}

bool CRepReportActivities::Build()
{
    PrepareFilter();
    if (!CRepReport::Build())
        return false;
    const int activityColumn = CRepColumn::kColumnActivity;
    const int setColumn = KindToColumn(kKindSet);
    // A set column that shows nothing but time properties does not ask for set rows by itself; it
    // counts in timeShown below.
    const bool setRows = Shows(activityColumn, [](int id) { return id == kPropParents; })
                   || Shows(setColumn, [](int id) { return !IsTimeProperty(id); });
    const bool timeShown = Shows(activityColumn, IsTimeProperty) || Shows(setColumn, IsTimeProperty);
    bool activityRows = Shows(activityColumn, IsObjectListProperty);
    bool objectColumn = false;
    for (const auto& column : GetColumns()) {
        const int kind = GetColumnObjKind(column->columnId);
        if (!column->hidden && column->columnId != activityColumn && column->columnId != setColumn && kind >= kKindTeacher
            && kind <= kKindLastResource)
            objectColumn = true;
    }
    // Columns such as Teacher need rows to stand in: with just these shown, neither test above
    // asks for any, and activity rows are made. Without such a column the report stays empty.
    if (!activityRows && !setRows && objectColumn)
        activityRows = true;
    const bool lessons = FindColumn(kColumnLessons) != nullptr;
    const bool groupSubjects = FindColumn(kColumnGroupSubjects) != nullptr;

    CObjs* activities = Activities();
    if (activities == nullptr)
        return true;
    CArray<CObj*> items;
    activities->GetObjArray(items);
    CRepBuildProgress progress(GetDocument());
    // Counts the skipped items too, which is why Step comes before the tests that leave the loop
    // early.
    progress.BeginSteps(static_cast<int>(items.GetSize()), 0, 100);
    std::set<CObj*> listedSets;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        progress.Step();
        auto* activity = dynamic_cast<CObjActivity*>(items[i]);
        if (activity == nullptr)
            continue;
        const CDataObjs objects = GetActivityObjects(*activity, GetObjKind());
        if (!IsActivityIncluded(*activity, GetObjKind() <= kKindLastResource ? &objects : nullptr))
            continue;
        CObj* set = activity->GetParent().m_pObj;
        // The first included activity of a set brings the set's row, ahead of its own; listedSets
        // keeps the others from repeating it. A set without an included activity gets none. Where
        // activity rows are made too, a set row also needs a time property on show: with parents
        // and teachers in the activity column but no time, there are activity rows alone.
        if (setRows && (timeShown || !activityRows) && set != nullptr && listedSets.insert(set).second) {
            CRepRow* row = AddRow(set->m_selfRef.GetTextFor(kPropId));
            row->SetCellObjects(activityColumn, CDataObjs(set->m_selfRef), false)->AddFlags(CRepCellValue::kBold)
                .SetValue(CObjProperty(kPropParents, CObjPropertyValue(CDataObjs(set->m_selfRef))));
            row->SetCellObjects(setColumn, CDataObjs(set->m_selfRef), false)->AddFlags(CRepCellValue::kBold);
            row->SetCellObjects(CRepColumn::kColumnTerm, GetFilter().m_terms, false);
            FillObjectColumns(*row, *set);
        }
        if (!activityRows)
            continue;
        CRepRow* row = AddRow(activity->m_selfRef.GetTextFor(kPropId));
        row->SetCellObjects(activityColumn, CDataObjs(activity->m_selfRef), false);
        row->SetCellObjects(setColumn, ListOf(activity->GetParent()), false);
        row->SetCellObjects(CRepColumn::kColumnTerm, GetFilter().m_terms, false);
        FillObjectColumns(*row, *activity);
        if (lessons)
            row->SetCellText(kColumnLessons, FormatScheduledLessons(*activity), false);
        if (groupSubjects)
            row->SetCellText(kColumnGroupSubjects, FormatGroupSubjects(*activity), false);
    }
    return true;
}

void CRepReportActivities::FillObjectColumns(CRepRow& row, CObj& activityOrSet) const
{
    // One enabled flag is enough to turn the teacher column to the main teachers, even when the
    // other kind has no column.
    std::vector<std::pair<int, int>> columns = {
        {CRepColumn::kColumnTeacher, m_assistants || m_observers ? kKindMainTeachers : kKindTeacher},
        {CRepColumn::kColumnSubject, kKindSubject},
        {CRepColumn::kColumnRoom, kKindRoom},
        {CRepColumn::kColumnEquipment, kKindEquipment},
        {CRepColumn::kColumnStudents, kKindStudent},
        {CRepColumn::kColumnGroup, kKindGroup},
    };
    if (m_assistants)
        columns.emplace_back(KindToColumn(kKindAssistants), kKindAssistants);
    if (m_observers)
        columns.emplace_back(KindToColumn(kKindObservers), kKindObservers);
    for (const auto& [column, kind] : columns)
        row.SetCellObjects(column, GetActivityObjects(activityOrSet, kind), false);
}

// Gathers the filter's days under the lesson they use, then joins lessons of one name. Lesson 1 on
// Monday and Wednesday and lesson 3 on Friday give a text like "1(Mo,We) 3(Fr)". A filter without
// days gives an empty text.
CString CRepReportActivities::FormatScheduledLessons(CObjActivity& activity) const
{
    // The lessons in the order of their references, each with the days it holds the activity on.
    std::vector<std::pair<CDataObj, CDataObjs>> lessons;
    const CDataObjs& days = GetFilter().m_days;
    for (int d = 0; d < days.GetCount(); ++d) {
        const CDataObj& day = days.GetAt(d);
        const CSchedLessonArray* array = GetDocument()->GetActivityLessonArray(activity.m_selfRef, day, false);
        if (array == nullptr)
            continue;
        for (INT_PTR l = 0; l < array->GetSize(); ++l) {
            const CSchedLesson& lesson = array->GetAt(l);
            const CSchedTime time(day, lesson.m_start, lesson.m_end);
            // Being in the array is not enough: the lesson counts when the activity has a cell
            // within its times on that day.
            if (GetDocument()->GetSchedules().GetCells(activity.m_selfRef, time, CSchedCellQuery()).IsEmpty())
                continue;
            auto at = std::find_if(lessons.begin(), lessons.end(), [&lesson](const auto& entry) { return entry.first == lesson.m_period; });
            if (at == lessons.end())
                at = lessons.insert(lessons.end(), {lesson.m_period, CDataObjs()});
            at->second.Add(day);
        }
    }
    std::stable_sort(lessons.begin(), lessons.end(), [](const auto& a, const auto& b) { return a.first.Compare(b.first); });
    // Lessons of the same text, as on different days' lists, are one entry.
    std::vector<std::pair<CString, CDataObjs>> merged;
    for (const auto& [lesson, lessonDays] : lessons) {
        const CString name = lesson.GetTextFor(kPropShortOrName);
        // A list searched by name keeps the entries in the order of the lessons; a map keyed by
        // text would put "10" before "2".
        auto at = std::find_if(merged.begin(), merged.end(), [&name](const auto& entry) { return entry.first == name; });
        if (at == merged.end())
            at = merged.insert(merged.end(), {name, CDataObjs()});
        at->second.AddArray(lessonDays);
    }
    CString text;
    for (auto& [name, lessonDays] : merged) {
        // Sorted after the merge, since the days of several lessons may have been put one after
        // another.
        lessonDays.Sort(true);
        if (!text.IsEmpty())
            text += L" ";
        text += name + L"(" + lessonDays.FormatWith(kPropShortOrName, -1, L",", kPropName, false, 0) + L")";
    }
    return text;
}

// Goes from the activity to its groups and on to their activities: group 7a with maths and physics
// gives a text like "Ma.7a,Ph.7a". Nothing is merged, so a subject held by two of the group's
// activities stands twice, and an activity without groups gives an empty text.
CString CRepReportActivities::FormatGroupSubjects(CObjActivity& activity)
{
    CString text;
    const CDataObjs& groups = activity.GetRefs(kKindGroup);
    for (int g = 0; g < groups.GetCount(); ++g) {
        const CDataObjs groupActivities = groups.GetAt(g).GetActivities();
        for (int a = 0; a < groupActivities.GetCount(); ++a) {
            auto* other = dynamic_cast<CObjActivity*>(groupActivities.GetAt(a).m_pObj);
            if (other == nullptr)
                continue;
            const CDataObjs& subjects = other->GetRefs(kKindSubject);
            for (int s = 0; s < subjects.GetCount(); ++s) {
                if (!text.IsEmpty())
                    text += L",";
                text += subjects.GetAt(s).GetTextFor(kPropShortOrName) + L"." + groups.GetAt(g).GetTextFor(kPropShortOrName);
            }
        }
    }
    return text;
}
