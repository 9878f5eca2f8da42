/*
 * Builds the workload rows in two phases that meet in one BuildState. First the quantities of the
 * included activities are added into CRepQuota records keyed by employer, department and object;
 * then the selected objects get their rows from those sums, with the job entries of the workload
 * table giving what is required per type. The first phase has to be complete before the second
 * begins, since a row only reads its sums. The state lives for one build, while the job entries it
 * points to belong to the CRepWorkload given to the constructor.
 */
#include "reports/kinds/RepReportWorkload.h"

#include "document/VantorDoc.h"
#include "foundation/data/DataDecimal.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/ObjTeacher.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ObjInstitution.h"
#include "reports/RepBuildProgress.h"
#include "reports/workload/RepQuota.h"
#include "reports/workload/RepWorkload.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace {

constexpr UINT kPhraseDepartments = 6255;
constexpr UINT kPhraseNotForScheduling = 6566;
constexpr int kRedStatus = 0;
constexpr int kGreenStatus = 2;
constexpr const wchar_t* kOverMark = L"Webdings:\xF0EA";
constexpr const wchar_t* kAtMark = L"Wingdings:\xF0FC";
// U+2044, the fraction slash and not the ordinary one, between the numbers of a usage text.
constexpr const wchar_t* kSlash = L" \x2044 ";

// A missing collection counts as a disabled property, so callers can pass on what GetObjs returns
// unchecked.
bool IsEnabled(CObjs* objs, int propId)
{
    return objs != nullptr && objs->m_infos.IsEnabled(propId);
}

// U+200E first while the interface runs right to left, so that the parts keep their order.
CString Usage(const CString& text)
{
    return g_programLanguage.IsRightToLeft() ? CString(L"\x200E") + text : text;
}

// Callers parse this text into a CDataDecimal, so whatever type the property has, it can be summed
// or serve as a limit.
CString PropertyText(CObj& obj, int propId)
{
    CObjProperty value;
    return obj.GetPropertyValue(value, propId).Format(g_DefaultTextFormat);
}

// The texts of the list, or one empty text for an empty list.
std::vector<CString> TextsOrNone(const CDataObjStrs& list)
{
    std::vector<CString> texts;
    for (int i = 0; i < list.GetCount(); ++i)
        texts.push_back(list.GetAt(i).m_strText);
    // The one empty text lets the nested loops of AddActivity and AddObjectRows run once for an
    // activity without a type or an object without an employer.
    if (texts.empty())
        texts.emplace_back();
    return texts;
}

// Marks the cell over or at its limit.
void MarkLimit(CRepCell& cell, bool over, bool at)
{
    // Over is asked first and wins, so callers need not make the two conditions exclude each
    // other; a cell that is neither stays plain.
    if (over)
        cell.SetColorRole(kRedStatus).AddFlags(CRepCellValue::kBold).SetGlyph(kOverMark);
    else if (at)
        cell.SetColorRole(kGreenStatus).AddFlags(CRepCellValue::kBold).SetGlyph(kAtMark);
}

void MarkDecimal(CRepCell& cell, const CDataDecimal& value, const CDataDecimal& limit)
{
    // A value of 12.5 against 12.5 is at the limit, 12.6 is over it.
    const int order = value.Compare(limit);
    MarkLimit(cell, order > 0, order == 0);
}

// A usage text's quantity in the mode of the object's collection; zero shows.
CString QuantityText(const CObjQuantity& quantity, int mode)
{
    return quantity.Format(mode, true);
}

// Over the required quantity or at it. A part of a day counts as a whole day, so that what fills the
// day's part meets the limit; activities not to be scheduled count with what they plan.
void MarkQuantity(CRepCell& cell, CObjQuantity planned, CObjQuantity scheduled, CObjQuantity required,
                  const CObjQuantity& unscheduledPlanned, const CObjQuantity& unscheduledScheduled)
{
    // Without a requirement there is nothing to exceed, so even a large quantity stays unmarked.
    if (required.IsZero())
        return;
    // A requirement of 2 days and a part becomes 3 days. Planned or scheduled work of 2 days is
    // raised to 3 with it, so that both can meet the limit; scheduled work of 2 days and a part is
    // left for the rounding below, which would otherwise be applied on top and give 4.
    if (required.m_countFraction > 0) {
        const int days = required.m_count;
        required.m_countFraction = 0;
        ++required.m_count;
        if (planned.m_count == days && days > 0)
            ++planned.m_count;
        if (scheduled.m_count == days && days > 0 && scheduled.m_countFraction == 0)
            ++scheduled.m_count;
    }
    // A started day of scheduled time is taken as a whole one, so 1 day and a part becomes 2.
    if (scheduled.m_countFraction > 0) {
        scheduled.m_countFraction = 0;
        ++scheduled.m_count;
    }
    // Work not to be scheduled would hold the scheduled sum below the limit, so its scheduled part
    // is exchanged for its planned part: 10 scheduled, none of it such work, with 4 planned of it
    // make 14. For a single type both values come in as zero and nothing changes.
    scheduled -= unscheduledScheduled;
    scheduled += unscheduledPlanned;
    // Counts and minutes are judged apart, and a unit that the requirement leaves at zero takes no
    // part: a limit of 600 minutes says nothing about a count.
    const bool over = (required.m_count != 0 && (planned.m_count > required.m_count || scheduled.m_count > required.m_count))
        || (required.m_minutes != 0 && (planned.m_minutes > required.m_minutes || scheduled.m_minutes > required.m_minutes));
    // At the limit means planned and scheduled in full: with 12 required, 12 planned and 11
    // scheduled the cell stays plain.
    const bool at = (planned.m_count != 0 && planned.m_count == scheduled.m_count && scheduled.m_count == required.m_count)
        || (planned.m_minutes != 0 && planned.m_minutes == scheduled.m_minutes && scheduled.m_minutes == required.m_minutes);
    MarkLimit(cell, over, at);
}

}  // namespace

// What a build keeps while it runs: the types, the switches the schemas set, the custom columns and
// the sums per employer, department and object.
struct CRepReportWorkload::BuildState {
    using Key = std::tuple<CString, CString, const CObj*>;

    // Members are initialised in the order of their declaration below, so types must stay ahead of
    // typeCount and jobs, which are computed from it.
    BuildState(CObjInstitution& school, CObjs& objects, bool teachers, CRepWorkload& workload,
               const std::vector<std::unique_ptr<CRepColumn>>& columns)
        : types(GetWorkloadTypes(school)), typeCount(static_cast<std::size_t>(std::max(types.GetCount(), 1))),
          notForScheduling(GetPhraseList(kPhraseNotForScheduling)), jobs(&workload.GetQuotas(types)),
          departments(GetPhrase(kPhraseDepartments))
    {
        const CDataObjStrs& own = school.GetInstitutionObject().m_departments;
        // The institution's departments join those of the phrase; a department's position in this
        // joined list is later the sort number of its rows.
        for (int i = 0; i < own.GetCount(); ++i)
            departments.Add(own.GetAt(i));
        // Activities that name no department are filed under this one. If the institution has none
        // either, the key stays empty and the work counts as undivided.
        if (!own.IsEmpty())
            defaultDepartment = own.GetAt(0).m_strText;
        CObjs* activities = school.GetObjs(kKindActivity);
        plannedCounted = IsEnabled(activities, kPropQuantityText);
        unitsCounted = IsEnabled(activities, kPropUnits);
        activityDepartments = IsEnabled(activities, kPropDepartments);
        activityEmployers = IsEnabled(activities, kPropActivityEmployer);
        maximumQuantity = IsEnabled(&objects, kPropMaxPlannedQty);
        // Units have a maximum on teachers alone; for other kinds the units cell shows just the
        // sum.
        maximumUnits = teachers && IsEnabled(&objects, kPropTeacherUnits);
        // A column of a user's property whose title is an activity property's caption sums that property.
        for (const auto& column : columns) {
            const CObjPropertyInfo* info = column->propertyId >= kPropFirstExtra && activities != nullptr
                ? activities->m_infos.FindByCaption(column->caption)
                : nullptr;
            if (info != nullptr)
                customs.push_back({column->columnId, info->GetPropertyId(), column->propertyId, column->caption});
        }
    }

    // Null tells that no activity was added under the key. AddObjectRows relies on this to decide
    // whether a row is due, so a lookup must not create a record the way Get does.
    CRepQuota* Find(const CString& employer, const CString& department, const CObj& object) const
    {
        const auto found = quotas.find(Key(employer, department, &object));
        return found != quotas.end() ? found->second.get() : nullptr;
    }
    CRepQuota& Get(const CString& employer, const CString& department, const CObj& object)
    {
        // A new key starts with a null pointer; its record is created and sized here, so that
        // AddActivity can index the per-type sums straight away.
        std::unique_ptr<CRepQuota>& quota = quotas[Key(employer, department, &object)];
        if (quota == nullptr) {
            quota = std::make_unique<CRepQuota>();
            quota->SizeUsage(typeCount);
        }
        return *quota;
    }
    bool IsNotToBeScheduled(const CString& type) const
    {
        // An activity without a type arrives with an empty text, which is not looked up and so
        // does not count as such a type.
        return !type.IsEmpty() && notForScheduling != nullptr && notForScheduling->Find(CDataObjStr(type)) >= 0;
    }

    CDataObjStrs types;
    // At least 1 even when there are no types, so that slot 0 exists for work without a known
    // type.
    std::size_t typeCount;
    const CDataObjStrs* notForScheduling;
    // Borrowed from the workload table, which has to outlive the state.
    const CRepWorkload::QuotaMap* jobs;
    CDataObjStrs departments;
    CString defaultDepartment;
    bool plannedCounted = false;
    bool unitsCounted = false;
    bool activityDepartments = false;
    bool activityEmployers = false;
    bool maximumQuantity = false;
    bool maximumUnits = false;
    std::vector<CRepCustomPropertyQuota> customs;
    // The object's address is part of the key, so two objects of the same name keep separate sums.
    std::map<Key, std::unique_ptr<CRepQuota>> quotas;
};

CRepReportWorkload::CRepReportWorkload(CRepUserData* userData, CRepWorkload& workload)
    : CRepReport(kReportType, kCategory, userData), m_workload(workload)
{
}

void CRepReportWorkload::GetObjectKinds(std::map<int, int>& kinds) const
{
    // Entries already in the map are dropped, which leaves teachers and days as the only kinds.
    kinds.clear();
    kinds[kKindTeacher] = 1;
    kinds[kKindDay] = 1;
}

void CRepReportWorkload::DefineColumns()
{
    CVantorDoc* document = GetDocument();
    CObjSchool* school = document != nullptr ? document->GetSchool() : nullptr;
    if (school == nullptr)
        return;
    CObjs* activities = school->GetObjs(kKindActivity);
    CObjs* teachers = school->GetObjs(kKindTeacher);
    if (const int kindColumn = GetColumnIdOfKind(GetObjKind(), false); kindColumn >= 0)
        AddColumn(kindColumn, 3, 0, 3, -1, 15, false, false);
    AddColumn(CRepColumn::kColumnTerm, 0, 0, 0, -1, 10, true, false);
    AddColumn(kColumnEmployer, 0, 0, 0, -1, 10, !IsEnabled(teachers, kPropTeacherEmployers), false);
    AddColumn(kColumnDepartment, 0, 0, 0, -1, 10, school->m_departments.IsEmpty(), false);
    // Code and title hang on one property, because both are filled from a job entry found through
    // the teacher's job codes.
    const bool noJobCodes = !IsEnabled(teachers, kPropTeacherJobCode);
    AddColumn(kColumnJobCode, 0, 0, 0, -1, 10, noJobCodes, false);
    AddColumn(kColumnJobTitle, 0, 0, 0, -1, 25, noJobCodes, false);
    const bool noTypes = !IsEnabled(activities, kPropActivityTypes) && !IsEnabled(school->GetObjs(kKindSubject), kPropSubjectTypes);
    // AddUsageRow writes the sum at index i to column kFirstTypeColumn + i, so this list must have
    // the same order as the one BuildState takes from GetWorkloadTypes.
    const CDataObjStrs types = GetWorkloadTypes(*school);
    for (int i = 0; i < types.GetCount(); ++i)
        AddColumn(kFirstTypeColumn + i, 1, 0, 0, -1, 10, noTypes, false)->caption = types.GetAt(i).m_strText;
    AddColumn(CRepColumn::kColumnTotal, 1, 0, 0, -1, 10, false, false);
    AddColumn(CRepColumn::kColumnUnits, 2, 0, 0, -1, 10, !IsEnabled(activities, kPropUnits), false);
}

bool CRepReportWorkload::Build()
{
    PrepareFilter();
    if (!CRepReport::Build())
        return false;
    CVantorDoc* document = GetDocument();
    CObjSchool* school = document != nullptr ? document->GetSchool() : nullptr;
    CObjs* objects = GetSchoolObjs();
    // Having nothing to report on is no failure: the build succeeds without rows from here.
    if (school == nullptr || objects == nullptr)
        return true;
    CObjs* activities = school->GetObjs(kKindActivity);

    BuildState state(*school, *objects, GetObjKind() == kKindTeacher, m_workload, GetColumns());
    CRepBuildProgress progress(document);
    // Phase one takes the first half of the progress. Every included activity must be summed
    // before phase two, because a row is written once and not updated afterwards.
    if (activities != nullptr) {
        CArray<CObj*> items;
        activities->GetObjArray(items);
        progress.BeginSteps(static_cast<int>(items.GetSize()), 0, 50);
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
            progress.Step();
            if (IsActivityIncluded(*items[i], nullptr))
                AddActivity(state, *items[i]);
        }
    }
    CArray<CObj*> items;
    objects->GetObjArray(items);
    progress.BeginSteps(static_cast<int>(items.GetSize()), 50, 100);
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        progress.Step();
        if (!items[i]->IsDeleted() && IsAnySelected(CDataObjs(items[i]->m_selfRef)))
            AddObjectRows(state, *items[i]);
    }
    return true;
}

void CRepReportWorkload::AddActivity(BuildState& state, CObj& item)
{
    // The reference cast throws for an item that is no activity, which is acceptable for items of
    // the kKindActivity collection.
    auto& activity = dynamic_cast<CObjActivity&>(item);
    CDataObjStrs ownTypes;
    activity.GetTypes(ownTypes);
    const std::vector<CString> types = TextsOrNone(ownTypes);
    // One such type is enough to put the whole activity among those not to be scheduled, whatever
    // its other types are.
    const bool notToBeScheduled = std::ranges::any_of(types, [&state](const CString& type) { return state.IsNotToBeScheduled(type); });
    const std::vector<CString> departments = state.activityDepartments && !activity.m_departments.IsEmpty()
        ? TextsOrNone(activity.m_departments)
        : std::vector<CString>{state.defaultDepartment};
    // The empty text stands for no named employer. AddObjectRows looks under it again for objects
    // that have one employer at most.
    const std::vector<CString> employers =
        state.activityEmployers ? TextsOrNone(CDataObjStrs(activity.m_strEmployer)) : std::vector<CString>{CString()};
    // Kinds beyond the last resource kind have no participants here, so the activity then adds
    // nothing.
    const CDataObjs participants = GetObjKind() <= kKindLastResource ? activity.GetRefs(GetObjKind()) : CDataObjs();

    const CSchedFilter& filter = GetFilter();
    // Stays zero while the quantity property is disabled; the scheduled quantity is read
    // regardless.
    CObjQuantity planned;
    if (state.plannedCounted)
        activity.GetPlannedQuantity(planned, filter.m_terms, filter.m_days, nullptr, -1, nullptr, -1);
    CObjQuantity scheduled;
    activity.GetScheduledQuantity(scheduled, filter.m_terms, filter.m_days, nullptr, nullptr, nullptr, nullptr, -1);
    // Runs parallel to state.customs by index and is read once per activity, as the values are the
    // same for each record below.
    std::vector<CDataDecimal> customValues;
    for (const CRepCustomPropertyQuota& custom : state.customs)
        customValues.emplace_back(PropertyText(activity, custom.propId));

    // Quantities are added in full to each combination and not shared out: an activity with 2
    // employers, 2 departments and 3 teachers that plans 4 adds 4 to each of 12 records.
    for (const CString& employer : employers) {
        for (const CString& department : departments) {
            for (int p = 0; p < participants.GetCount(); ++p) {
                CObj* object = participants.GetAt(p).m_pObj;
                if (object == nullptr || object->IsDeleted())
                    continue;
                CRepQuota& quota = state.Get(employer, department, *object);
                // Each type's column gets the activity; the totals, units and sums take it once.
                for (std::size_t j = 0; j < types.size(); ++j) {
                    // An empty or unknown type goes to slot 0, the first type's column. With the
                    // types Lecture and Lab, an activity of type Lab adds to slot 1 and one
                    // without a type to slot 0.
                    const int found = types[j].IsEmpty() ? -1 : state.types.Find(CDataObjStr(types[j]));
                    const std::size_t type = found >= 0 ? static_cast<std::size_t>(found) : 0;
                    quota.planned[type] += planned;
                    quota.scheduled[type] += scheduled;
                }
                quota.plannedTotal += planned;
                quota.scheduledTotal += scheduled;
                // These sums are a subset of the totals above, not an addition to them;
                // MarkQuantity needs them to exchange scheduled for planned.
                if (notToBeScheduled) {
                    quota.unscheduledPlannedTotal += planned;
                    quota.unscheduledScheduledTotal += scheduled;
                }
                if (state.unitsCounted)
                    quota.units += activity.m_units;
                for (std::size_t c = 0; c < state.customs.size(); ++c)
                    quota.GetPropertyTotal(state.customs[c].title) += customValues[c];
            }
        }
    }
}

// What the object's own lists say of its rows.
struct CRepReportWorkload::ObjectLists {
    // An object that is no teacher keeps a null teacher and empty lists, which gives it a single
    // pass with an empty employer and no job entries.
    explicit ObjectLists(CObj& object) : teacher(dynamic_cast<CObjTeacher*>(&object)), mode(object.GetQuantityUnit())
    {
        if (teacher == nullptr)
            return;
        employers = CDataObjStrs(teacher->m_strEmployer);
        employerQuantities = CDataObjStrs(teacher->m_strEmployerQuantity, 0, 0, true);
        jobCodes = CDataObjStrs(teacher->m_strJobCode);
    }

    CObjTeacher* teacher;
    int mode;  // of the quantity texts
    CDataObjStrs employers;
    CDataObjStrs employerQuantities;
    CDataObjStrs jobCodes;
};

void CRepReportWorkload::AddObjectRows(BuildState& state, CObj& object)
{
    const ObjectLists lists(object);
    // Sums without an employer can be given to the object's only employer. With two employers each
    // row would show the same work again, so they are then not taken over.
    const bool oneEmployerAtMost = lists.employers.GetCount() <= 1;
    // Stands in for a record where a row is due but no sums are found, for instance a job entry
    // without activities.
    CRepQuota nothing;
    nothing.SizeUsage(state.typeCount);
    // Once a department's row took the quotas of no department, no row of its own shows them again.
    bool tookUndivided = false;
    for (const CString& employer : TextsOrNone(lists.employers)) {
        // The pass after the last department is the one for no department. It has to come last,
        // since the passes before it decide whether its sums are already shown.
        for (int pass = 0; pass <= state.departments.GetCount(); ++pass) {
            const bool undivided = pass == state.departments.GetCount();
            const CString department = undivided ? CString() : state.departments.GetAt(pass).m_strText;
            std::vector<const CRepQuota*> entries;
            // A job entry appears only under its own department; codes that the workload files do
            // not know are passed over.
            for (int c = 0; !undivided && c < lists.jobCodes.GetCount(); ++c) {
                const CRepQuota* job = state.jobs->Find(lists.jobCodes.GetAt(c).m_strText);
                if (job != nullptr && job->department == department)
                    entries.push_back(job);
            }
            // Looks under the empty employer too, even for an object with several employers, whose
            // row then appears without those quantities.
            const bool summed = state.Find(employer, department, object) != nullptr
                || state.Find(CString(), department, object) != nullptr;
            // A department needs sums or a job entry to get a row. The undivided pass needs sums
            // that no department's row has taken.
            if (undivided ? tookUndivided || !summed : !summed && entries.empty())
                continue;

            CRepQuota* data = state.Find(employer, department, object);
            if (data == nullptr && oneEmployerAtMost)
                data = state.Find(CString(), department, object);
            // With exactly one job code, work filed under no department can only belong to that
            // job, so the department's row shows it. A teacher whose one job is in Arts gets
            // undivided activities in the Arts row, and the undivided row is dropped. With two
            // codes the choice would be open, so the work keeps its own row.
            if (data == nullptr && !undivided && lists.jobCodes.GetCount() == 1) {
                data = state.Find(employer, CString(), object);
                if (data == nullptr && oneEmployerAtMost)
                    data = state.Find(CString(), CString(), object);
                tookUndivided = tookUndivided || data != nullptr;
            }
            // A null entry makes the loop below add one row without a job code, title or
            // requirement per type.
            if (entries.empty())
                entries.push_back(nullptr);
            // Two entries of one department give two rows with the same sums, each measured
            // against its own job's quotas.
            for (const CRepQuota* entry : entries)
                AddUsageRow(state, object, lists, data != nullptr ? *data : nothing, entry, employer, undivided ? -1 : pass);
        }
    }
}

// The record is not const because GetPropertyTotal inserts a missing title as zero; its sums are
// left unchanged, which is why AddObjectRows can reuse one empty record for several rows.
void CRepReportWorkload::AddUsageRow(const BuildState& state, CObj& object, const ObjectLists& lists, CRepQuota& quota,
                                     const CRepQuota* entry, const CString& employer, int departmentIndex)
{
    const CString department = departmentIndex >= 0 ? state.departments.GetAt(departmentIndex).m_strText : CString();
    // The key tells the object's rows apart, so that leaving one out leaves out no other.
    CRepRow* row = AddRow(object.m_selfRef.GetTextFor(kPropId) + L"\n" + employer + L"\n" + department + L"\n"
                          + (entry != nullptr ? entry->jobCode : CString()));
    if (const int kindColumn = GetColumnIdOfKind(GetObjKind(), false); kindColumn >= 0)
        row->SetCellObjects(kindColumn, CDataObjs(object.m_selfRef), false);
    row->SetCellObjects(CRepColumn::kColumnTerm, GetFilter().m_days, false);
    row->SetCellText(kColumnEmployer, employer, false);
    // The undivided row has index -1, which is below that of the first department.
    row->SetCellText(kColumnDepartment, department, false)->SetSortNumber(departmentIndex);
    if (entry != nullptr) {
        // Sorting by file line keeps the jobs in the order of their workload file instead of by
        // code.
        row->SetCellText(kColumnJobCode, entry->jobCode, false)->SetSortNumber(entry->line);
        row->SetCellText(kColumnJobTitle, entry->jobTitlePath, false)->SetSortNumber(entry->line);
    }

    // The step after the last type is the total, so that types and total share the text and
    // marking rules below.
    for (std::size_t t = 0; t <= state.typeCount; ++t) {
        const bool total = t == state.typeCount;
        const CObjQuantity planned = total ? quota.plannedTotal : quota.planned[t];
        const CObjQuantity scheduled = total ? quota.scheduledTotal : quota.scheduled[t];
        // Without any types the job table is empty and the entry null, so the spare slot 0 is not
        // looked up in quotas that have no element for it.
        CObjQuantity required = !total && entry != nullptr ? entry->quotas[t] : CObjQuantity();
        // The total is limited by the object's own maximum, not by the sum of the job's quotas.
        // With several employers each row takes the number listed for its employer, as the
        // object's maximum covers them together.
        if (total && state.maximumQuantity) {
            required = lists.employers.GetCount() <= 1
                ? object.ParsePlannedQuantity()
                : CObjQuantity(0, lists.employerQuantities.GetNumberOf(CDataObjStr(employer)));
        }
        // A cell without any quantity is left out rather than filled with zeros.
        if (planned.IsZero() && scheduled.IsZero() && required.IsZero())
            continue;
        const int type = static_cast<int>(t);
        // The index is checked because typeCount is 1 even for an empty list.
        const bool notToBeScheduled =
            !total && type < state.types.GetCount() && state.IsNotToBeScheduled(state.types.GetAt(type).m_strText);
        // With 8 scheduled, 10 planned and 12 required the text is 8 ⁄ 10 ⁄ 12; a type not to be
        // scheduled leaves out the first part and shows 10 ⁄ 12. Planned shows even at zero once
        // something is required, as in 8 ⁄ 0 ⁄ 12, so that the last part is not taken for it.
        CString text = QuantityText(notToBeScheduled ? planned : scheduled, lists.mode);
        if (!notToBeScheduled && (!required.IsZero() || !planned.IsZero()))
            text += kSlash + QuantityText(planned, lists.mode);
        if (!required.IsZero())
            text += kSlash + QuantityText(required, lists.mode);
        CRepCell* cell = row->SetCellText(total ? CRepColumn::kColumnTotal : kFirstTypeColumn + type, Usage(text), false);
        // Without a maximum the total is measured against its own plan: all 10 of 10 planned
        // scheduled turns it green, 11 red.
        if (total)
            MarkQuantity(*cell, planned, scheduled, required.IsZero() ? planned : required, quota.unscheduledPlannedTotal,
                         quota.unscheduledScheduledTotal);
        else
            MarkQuantity(*cell, planned, scheduled, required, CObjQuantity(), CObjQuantity());
    }

    if (state.unitsCounted) {
        const CDataDecimal maximum = state.maximumUnits && lists.teacher != nullptr ? lists.teacher->m_units : CDataDecimal();
        CString text = quota.units.Format(CString());
        if (!maximum.IsZero())
            text += kSlash + maximum.Format(CString());
        CRepCell* cell = row->SetCellText(CRepColumn::kColumnUnits, Usage(text), false);
        // A zero maximum means none is set, so the units are then not marked as over it.
        if (!quota.units.IsZero() && !maximum.IsZero())
            MarkDecimal(*cell, quota.units, maximum);
    }
    for (const CRepCustomPropertyQuota& custom : state.customs) {
        const CDataDecimal sum = quota.GetPropertyTotal(custom.title);
        const CDataDecimal limit(PropertyText(object, custom.columnPropId));
        CRepCell* cell =
            row->SetCellText(custom.columnId, Usage(sum.Format(CString()) + kSlash + limit.Format(CString())), false);
        // A zero sum stays plain, even against a zero limit that it would equal.
        if (!sum.IsZero())
            MarkDecimal(*cell, sum, limit);
    }
}
