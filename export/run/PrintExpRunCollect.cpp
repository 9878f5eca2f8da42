// The collection of a run's tables, their file keys and the merges of tables for one recipient.

#include "export/run/PrintExpRun.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjMonth.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"
#include "options/export/OptExports.h"
#include "schedule/SchedSchedules.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCell.h"

#include <algorithm>
#include <set>

namespace {

// The splits of tables and files that the set offers.
enum : int { kPerResource = 1, kPerActivity = 2, kPerDepartment = 3 };
enum : int { kFileResource = 1, kFileActivity = 2, kFileParent = 3, kFileDepartment = 4 };
enum : int { kSplitNone = 0, kSplitDay = 1, kSplitWeek = 2, kSplitMonth = 3, kSplitTerm = 4 };

// The order in which the kinds' tables follow each other.
constexpr int kKindOrder[] = {kKindSubject, kKindGroup, kKindStudent, kKindTeacher, kKindRoom, kKindEquipment, kKindActivity};

CDataObjs AllObjectsOf(int kind)
{
    CDataObjs all;
    CObjInstitution* school = GetCurrentSchool();
    if (CObjs* objects = school != nullptr ? school->GetObjs(kind) : nullptr)
        objects->GetAllRefs(all);
    return all;
}

// The departments of the objects sorted, with the empty text where an object has none.
std::vector<CString> DepartmentsOf(const CDataObjs& objects)
{
    std::set<std::wstring> texts;
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CObj& obj = *objects.GetPtrAt(i)->m_pObj;
        if (obj.m_departments.GetCount() == 0)
            texts.insert(std::wstring());
        for (int d = 0; d < obj.m_departments.GetCount(); ++d)
            texts.insert(std::wstring(obj.m_departments.GetAt(d).m_strText));
    }
    std::vector<CString> sorted;
    for (const std::wstring& text : texts)
        sorted.emplace_back(text.c_str());
    return sorted;
}

CDataObjs ObjectsOfDepartment(const CDataObjs& objects, const CString& department)
{
    if (department.IsEmpty())
        return objects;
    CDataObjs members;
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CDataObj& ref = *objects.GetPtrAt(i);
        if (ref.m_pObj->m_departments.Find(CDataObjStr(department)) >= 0)
            members.Add(ref);
    }
    return members;
}

}  // namespace

// A time slice of the tables: the period's filter narrowed to it, and its two captions.
struct CPrintExpRun::Slice {
    CSchedFilter filter;
    CString first;
    CString second;

    void DescribeDays()
    {
        first = filter.FormatObjects(false, true, 0);
        second = filter.FormatObjects(false, false, 0);
    }
};

bool CPrintExpRun::OneFilePerKey() const
{
    const COptExport& set = GetSetting();
    return set.m_objectPerFile != 0 && (set.m_exportTo == COptExport::kExportPdf || set.m_exportTo == COptExport::kExportEmail ||
                                        set.m_exportTo == COptExport::kExportTelegram);
}

int CPrintExpRun::TimeSplit() const
{
    const COptExport& set = GetSetting();
    if (set.m_exportTo == COptExport::kExportCalendar || set.m_timePerPage < kSplitDay || set.m_timePerPage > kSplitTerm)
        return kSplitNone;
    return set.m_timePerPage;
}

CSchedFilter CPrintExpRun::GetRunFilter(int timeSplit) const
{
    const COptExport& set = GetSetting();
    CSchedFilter filter = set.m_filter;
    const bool daysAsked = timeSplit == kSplitDay || timeSplit == kSplitWeek || timeSplit == kSplitMonth;
    if (filter.m_days.GetCount() == 0 && (set.m_contentType != kReports || daysAsked)) {
        CDataObjs days;
        filter.ExpandDays(set.m_changes, nullptr, days, nullptr, false, nullptr);
        filter.m_days = days;
    } else {
        filter.ConvertDatedDays(set.m_changes);
    }
    return filter;
}

std::vector<CPrintExpRun::Slice> CPrintExpRun::GetSlices(const CSchedFilter& filter, int timeSplit) const
{
    std::vector<Slice> slices;
    const auto add = [&slices, &filter](const auto& narrow) {
        Slice& slice = slices.emplace_back(Slice{filter, CString(), CString()});
        narrow(slice);
    };
    switch (timeSplit) {
    case kSplitTerm:
        for (int i = 0; i < filter.m_terms.GetCount(); ++i) {
            const CDataObj term = filter.m_terms.GetAt(i);
            add([&term](Slice& slice) {
                slice.filter.m_terms = CDataObjs(term);
                slice.filter.KeepObjectsInTerms();
                slice.first = slice.second = term.m_pObj->GetName();
            });
        }
        break;
    case kSplitMonth: {
        const CDataObjs months = filter.GetDayMonths();
        for (int i = 0; i < months.GetCount(); ++i) {
            const CDataObj month = months.GetAt(i);
            add([&month](Slice& slice) {
                slice.filter.KeepDaysInMonth(month);
                slice.first = month.m_pObj->GetName();
                if (const auto* holder = dynamic_cast<const CObjMonth*>(month.m_pObj))
                    slice.second = holder->m_startDate.Format(L"%Y/%m");
            });
        }
        break;
    }
    case kSplitWeek: {
        const CDataObjs weeks = filter.GetDayParents();
        for (int i = 0; i < weeks.GetCount(); ++i) {
            const CDataObj week = weeks.GetAt(i);
            add([&week](Slice& slice) {
                CDataObjs days;
                for (int d = 0; d < slice.filter.m_days.GetCount(); ++d) {
                    if (slice.filter.m_days.GetPtrAt(d)->GetParent() == week)
                        days.Add(slice.filter.m_days.GetAt(d));
                }
                slice.filter.m_days = days;
                // A whole week of weekly days needs no caption of its own.
                const CDataObjs* weekDays = week.m_pObj->GetChildren();
                const bool wholeWeek = weekDays != nullptr && weekDays->GetCount() == days.GetCount();
                if (days.GetCount() > 0 && (days.GetPtrAt(0)->IsDatedDay() || !wholeWeek))
                    slice.DescribeDays();
            });
        }
        break;
    }
    case kSplitDay:
        for (int i = 0; i < filter.m_days.GetCount(); ++i) {
            const CDataObj day = filter.m_days.GetAt(i);
            add([&day](Slice& slice) {
                slice.filter.m_days = CDataObjs(day);
                slice.DescribeDays();
            });
        }
        break;
    default:
        add([](Slice& slice) {
            if (slice.filter.m_days.GetCount() == 1)
                slice.DescribeDays();
        });
        break;
    }
    for (Slice& slice : slices)
        slice.second.Replace(L"/", L" ");
    return slices;
}

void CPrintExpRun::CollectBrowses()
{
    ClearBrowses();
    COptExport& set = GetSetting();
    const int timeSplit = TimeSplit();
    const CSchedFilter filter = GetRunFilter(timeSplit);

    const bool reports = set.m_contentType == kReports;
    CDataArrMap<int> kinds = set.m_objTypes;
    if (!reports && set.m_objectPerPage == kPerActivity)
        kinds.Add(kKindActivity);
    const bool anyChosen = set.GetTotalChoiceCount(&kinds) > 0;
    // A report of one table per object without a choice shows every object of its first kind.
    const bool allOfFirstKind = reports && set.m_objectPerPage == kPerResource && kinds.GetCount() > 0 && !anyChosen;
    if (kinds.GetCount() == 0 || (!anyChosen && !allOfFirstKind))
        NoteNothingToExport(kItemObjects);
    else if (filter.m_days.GetCount() == 0)
        NoteNothingToExport(kItemDays);
    else if (filter.m_terms.GetCount() == 0)
        NoteNothingToExport(kItemTerms);
    if (m_nothingToExportItem != 0)
        return;

    const std::vector<Slice> slices = GetSlices(filter, timeSplit);
    const bool splitTime = (timeSplit == kSplitDay || timeSplit == kSplitWeek) && slices.size() > 1;
    // Timetables of one table per activity: the kinds before the activities give theirs.
    const bool gathering = !reports && set.m_objectPerPage == kPerActivity;
    m_activities.RemoveAll(true);
    m_activityResources.RemoveAll(true);
    if (reports && set.m_objectPerPage == kPerActivity) {
        const CDataObjs all = AllObjectsOf(kKindActivity);
        for (int i = 0; i < all.GetCount(); ++i) {
            if (!anyChosen || set.ChoicesInvolve(*all.GetPtrAt(i)->m_pObj, &m_activityResources))
                m_activities.Add(all.GetAt(i));
        }
    }
    for (const int kind : kKindOrder) {
        if (IsCancelled())
            break;
        if (kinds.Find(kind) < 0)
            continue;
        const CDataObjs& choice = *set.m_choices.Lookup(kind);
        const bool all = (choice.GetFlags() & COptExport::kChoiceAll) != 0 || (allOfFirstKind && kind == kinds.GetAt(0));
        CDataObjs objects = all ? AllObjectsOf(kind) : choice;
        if (gathering && kind != kKindActivity) {
            GatherActivities(objects, filter);
            continue;
        }
        if (gathering)
            objects = m_activities;
        CollectKind(kind, objects, slices, splitTime);
    }

    if (set.m_exportTo == COptExport::kExportEmail || set.m_exportTo == COptExport::kExportTelegram)
        MergeSameRecipients();
    if (OneFilePerKey())
        SortByFileKey();
}

void CPrintExpRun::CollectKind(int kind, const CDataObjs& objects, const std::vector<Slice>& slices, bool splitTime)
{
    const COptExport& set = GetSetting();
    const bool timetables = set.m_contentType != kReports;
    const bool perObject = set.m_objectPerPage == kPerResource || (timetables && set.m_objectPerPage == kPerActivity);
    if (set.m_objectPerPage == kPerResource && objects.GetCount() == 0)
        return;
    const std::vector<CString> departments =
        set.m_objectPerPage == kPerDepartment ? DepartmentsOf(objects) : std::vector<CString>{CString()};
    // Reports of one table per activity repeat each table for every activity.
    const CDataObjs activities = !timetables && set.m_objectPerPage == kPerActivity ? m_activities : CDataObjs();

    for (const CString& department : departments) {
        const CDataObjs group = ObjectsOfDepartment(objects, department);
        const int tableCount = perObject ? std::max(1, group.GetCount()) : 1;
        for (int t = 0; t < tableCount && !IsCancelled(); ++t) {
            const CDataObjs tableObjects = perObject && group.GetCount() > 0 ? CDataObjs(group.GetAt(t)) : group;
            for (const Slice& slice : slices) {
                for (int a = 0; a < std::max(1, activities.GetCount()); ++a) {
                    auto* table = new CSchedBrowse(kind, tableObjects, slice.filter);
                    table->m_viewKind = set.m_changes ? kChangesBrowse : 0;
                    table->m_subtitle = department;
                    table->m_filter.m_strText2 = slice.first;
                    table->m_filter.m_strText3 = slice.second;
                    table->m_exportFlag = 1;
                    table->m_printed = 1;
                    if (activities.GetCount() > 0)
                        table->GetExportData(true)->m_objects = CDataObjs(activities.GetAt(a));
                    AddTable(table, timetables && (tableCount > 1 || splitTime));
                }
            }
        }
    }
}

void CPrintExpRun::AddTable(CSchedBrowse* table, bool dropWithoutDays)
{
    table->AddRef();
    if (dropWithoutDays && table->m_filter.m_days.GetCount() == 0) {
        table->Release();
        return;
    }
    int index = static_cast<int>(m_tables.size());
    m_tables.push_back(table);
    if (OneFilePerKey())
        SplitByFileKey(index);
}

void CPrintExpRun::GatherActivities(const CDataObjs& objects, const CSchedFilter& filter)
{
    CVantorDoc* document = GetCurrentDoc();
    if (document == nullptr)
        return;
    for (int o = 0; o < objects.GetCount() && !IsCancelled(); ++o) {
        const CDataObj object = objects.GetAt(o);
        for (int d = 0; d < filter.m_days.GetCount(); ++d) {
            const CSchedCellPtr cells = document->GetSchedules().GetCells(
                object, CSchedTime(filter.m_days.GetAt(d), 0, kMinutesOfTwoDays), CSchedCellQuery());
            for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
                if (const CObjActivity* activity = cell->GetActivity()) {
                    m_activities.Add(activity->m_selfRef);
                    m_activityResources.GetOrCreate(activity->m_selfRef)->Add(object);
                }
            }
        }
    }
}

void CPrintExpRun::SplitByFileKey(int& index)
{
    const COptExport& set = GetSetting();
    CSchedBrowse& table = *m_tables[static_cast<std::size_t>(index)];
    CDataObjs keyObjects;
    std::vector<CString> keyTexts;
    CObj* object = table.m_objects.GetCount() == 1 ? table.m_objects.GetPtrAt(0)->m_pObj : nullptr;
    if (set.m_objectPerPage == kPerDepartment && set.m_objectPerFile == kFileDepartment) {
        keyTexts.push_back(table.m_subtitle);
    } else if (set.m_objectPerPage == kPerActivity) {
        // A report's activity is the one its table is repeated for; a timetable's is its object.
        const CSchedBrowseExportData* data = table.GetExportData(false);
        const CObj* activity = data != nullptr && data->m_objects.GetCount() > 0 ? data->m_objects.GetPtrAt(0)->m_pObj : object;
        const CDataObjs* resources = activity != nullptr ? m_activityResources.Lookup(activity->m_selfRef) : nullptr;
        if (set.m_objectPerFile == kFileActivity && activity != nullptr)
            keyObjects.Add(activity->m_selfRef);
        else if (set.m_objectPerFile == kFileResource && resources != nullptr)
            keyObjects = *resources;
        for (int r = 0; set.m_objectPerFile == kFileParent && resources != nullptr && r < resources->GetCount(); ++r) {
            if (const CDataObjs* parents = resources->GetPtrAt(r)->m_pObj->GetParents())
                keyObjects.AddArray(*parents);
        }
    } else if (object != nullptr && set.m_objectPerPage == kPerResource) {
        if (set.m_objectPerFile == kFileResource)
            keyObjects.Add(object->m_selfRef);
        else if (set.m_objectPerFile == kFileParent && object->GetParents() != nullptr)
            keyObjects = *object->GetParents();
        else if (set.m_objectPerFile == kFileDepartment && object->m_departments.GetCount() == 0)
            keyObjects.Add(object->m_selfRef);
        else if (set.m_objectPerFile == kFileDepartment)
            for (int d = 0; d < object->m_departments.GetCount(); ++d)
                keyTexts.push_back(object->m_departments.GetAt(d).m_strText);
    }

    const int keyCount = keyObjects.GetCount() > 0 ? keyObjects.GetCount() : static_cast<int>(keyTexts.size());
    for (int k = 0; k < keyCount; ++k) {
        CSchedBrowse* keyed = &table;
        if (k > 0) {
            keyed = new CSchedBrowse(table);
            keyed->AddRef();
            m_tables.insert(m_tables.begin() + ++index, keyed);
        }
        CSchedBrowseExportData& data = *keyed->GetExportData(true);
        if (keyObjects.GetCount() > 0)
            data.m_item.SetObject(keyObjects.GetAt(k));
        else
            data.m_item.SetText(keyTexts[static_cast<std::size_t>(k)]);
        data.m_number = index;
    }
}

bool CPrintExpRun::IsSameRecipient(int target, const CDataObj& a, const CDataObj& b) const
{
    if (a.IsNull() || b.IsNull() || a.GetKind() != b.GetKind())
        return false;
    if (target == COptExport::kExportEmail) {
        const CString address = a.m_pObj->GetEmail();
        return !address.IsEmpty() && address == b.m_pObj->GetEmail();
    }
    if (target == COptExport::kExportTelegram) {
        const CString phone = a.m_pObj->GetPhone();
        const CString channel = a.m_pObj->GetTelegramChannel();
        return !(phone.IsEmpty() && channel.IsEmpty()) && phone == b.m_pObj->GetPhone() &&
               channel == b.m_pObj->GetTelegramChannel();
    }
    return false;
}

void CPrintExpRun::MergeSameRecipients()
{
    const COptExport& set = GetSetting();
    const auto qualifies = [&set](const CSchedBrowse& table) {
        return table.m_objects.GetCount() == 1 &&
               (table.m_filter.m_days.GetCount() == 1 || set.m_contentType == kReports ||
                table.m_objects.GetPtrAt(0)->GetKind() == kKindActivity);
    };
    for (std::size_t i = 0; i < m_tables.size(); ++i) {
        CSchedBrowse& first = *m_tables[i];
        if (!qualifies(first))
            continue;
        const CDataObj recipient = first.m_objects.GetAt(0);
        for (std::size_t j = i + 1; j < m_tables.size();) {
            CSchedBrowse& later = *m_tables[j];
            if (qualifies(later) && later.m_objects.GetCount() == 1 &&
                IsSameRecipient(set.m_exportTo, recipient, later.m_objects.GetAt(0)) && later.m_filter == first.m_filter) {
                first.m_objects.AddArray(later.m_objects);
                later.Release();
                m_tables.erase(m_tables.begin() + static_cast<std::ptrdiff_t>(j));
            } else {
                ++j;
            }
        }
    }
}

void CPrintExpRun::SortByFileKey()
{
    for (std::size_t i = 0; i < m_tables.size(); ++i)
        m_tables[i]->GetExportData(true)->m_number = static_cast<int>(i);
    std::ranges::sort(m_tables, [](CSchedBrowse* a, CSchedBrowse* b) {
        const CSchedBrowseExportData& keyA = *a->GetExportData(false);
        const CSchedBrowseExportData& keyB = *b->GetExportData(false);
        const int order = keyA.m_item.Compare(keyB.m_item);
        return order != 0 ? order < 0 : keyA.m_number < keyB.m_number;
    });
}
