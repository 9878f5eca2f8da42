/*
 * Keeps for each object a table of the spans in which its cells on a changes day differ from those
 * of the planned days linked to it. BeginRecalc opens a run or joins the open one, MarkChanged
 * gathers objects and days in it, and Recalc compares them and posts the run to the views; Examine
 * goes through all three for a day or the whole timetable. Where both locks are needed, the
 * schedules' lock is taken before this object's own. The methods call one another with the locks
 * held, so both must allow the same thread to enter again.
 */
#include "schedule/SchedChanges.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/threads/UtilProgressDelayed.h"
#include "model/Obj.h"
#include "model/ObjGroup.h"
#include "model/SchedDay.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/seams/ObjInstitution.h"
#include "schedule/SchedObjectChanges.h"
#include "schedule/SchedSchedules.h"
#include "schedule/Schedule.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/cells/SchedDocument.h"
#include "schedule/cells/SchedLessons.h"
#include "schedule/comparison/SchedComparisonTable.h"
#include "schedule/seams/SchedCellColorView.h"
#include "schedule/seams/SchedPostToViews.h"

#include <memory>
#include <set>
#include <vector>

namespace {

constexpr UINT kExaminingChangesPhrase = 5491;
constexpr int kDisplayTextProp = 251;

// The objects whose descendants and ancestors follow them.
bool IsChangesTreeKind(int kind)
{
    return kind == kKindGroup || kind == kKindSubject || kind == kKindRoom;
}

// The kind of change of a span where the cells differ.
int ChangeKindOf(const CSchedCellPtr& actual, const CSchedCellPtr& planned)
{
    // Blocked cells count as no lesson: a lesson replaced by blocked time is canceled, and one
    // placed on blocked time is added. Blocked time that merely disappears, with planned blocked
    // and actual empty, fits neither test and is kChanged.
    const bool actualBlocked = actual.IsBlocked();
    const bool plannedBlocked = planned.IsBlocked();
    if ((actual.IsEmpty() || (actualBlocked && !planned.IsEmpty())) && !plannedBlocked)
        return CSchedObjectChanges::kCanceled;
    if ((planned.IsEmpty() || (plannedBlocked && !actual.IsEmpty())) && !actualBlocked)
        return CSchedObjectChanges::kAdded;
    return CSchedObjectChanges::kChanged;
}

}  // namespace

// The schedules' lock is taken in the initializer, before the owner's in the body, which keeps the
// order used by Recalc and Examine.
CSchedChanges::CLocked::CLocked(CSchedChanges& owner, CSchedObjectChanges* changes)
    : m_schedulesLock(std::make_unique<CUtilThreadSafeLock>(owner.m_schedules.GetLock())), m_owner(&owner),
      m_changes(changes)
{
    m_owner->Lock();
}

CSchedChanges::CLocked::CLocked(CLocked&& other) noexcept
    : m_schedulesLock(std::move(other.m_schedulesLock)), m_owner(other.m_owner), m_changes(other.m_changes)
{
    // The source forgets its owner, so that the owner is unlocked once, by the handle that now
    // holds the locks.
    other.m_owner = nullptr;
    other.m_changes = nullptr;
}

CSchedChanges::CLocked::~CLocked()
{
    // The owner is unlocked first; the schedules' lock follows when the members are destroyed, the
    // reverse of the order of taking.
    if (m_owner != nullptr)
        m_owner->Unlock();
}

CSchedChanges::CSchedChanges(CSchedDocument& document, CSchedSchedules& schedules)
    : m_document(document), m_schedules(schedules)
{
}

CSchedChanges::~CSchedChanges()
{
    ClearAll();
    // A run is still open here if a BeginRecalc was not followed by its Recalc.
    if (m_current != nullptr)
        m_current->Release();
}

void CSchedChanges::ClearAll()
{
    CUtilThreadSafeLock schedulesLock(m_schedules.GetLock());
    CUtilThreadSafeLock lock(*this);
    CSchedSchedules::CWalk walk(m_schedules);
    CObj* obj = nullptr;
    CSchedObject* data = nullptr;
    while (walk.Next(obj, data))
        data->SetChanges(nullptr);
}

// Without create this only looks, and null means that the object is unknown or has no changes yet.
// The result belongs to the object's data and dies in ClearAll, so callers hold the locks while
// they use it.
CSchedObjectChanges* CSchedChanges::FindChanges(const CDataObj& obj, bool create)
{
    CSchedObject* data = m_schedules.GetSchedObject(obj, create);
    if (data == nullptr)
        return nullptr;
    if (data->GetChanges() == nullptr && create)
        data->SetChanges(std::make_unique<CSchedObjectChanges>(CDataObj(obj.m_pObj)));
    return data->GetChanges();
}

CSchedChanges::CLocked CSchedChanges::GetObjectChanges(const CDataObj& obj, bool create)
{
    if (!obj.IsSet())
        return CLocked();
    // The locks come before the search, so the changes found cannot be cleared between finding
    // them and handing them out. If there are none, the handle releases both locks on return.
    CLocked handle(*this, nullptr);
    handle.m_changes = FindChanges(obj, create);
    return handle.m_changes != nullptr ? std::move(handle) : CLocked();
}

void CSchedChanges::BeginRecalc(const CString& title)
{
    CUtilThreadSafeLock lock(*this);
    if (m_current != nullptr) {
        ++m_current->m_nesting;
    } else {
        m_current = new CSchedChangesRecalcData(title);
    }
    // Nested callers share one run, and each takes a reference that its own Recalc gives back.
    m_current->AddRef();
}

// Does nothing unless a run is open. The day may be a changes day, taken as it is, or a planned
// day, which is turned into the loaded changes days linked to it: a planned Monday with two such
// days marks both.
void CSchedChanges::MarkChanged(const CDataObj& obj, const CDataObj& day, bool allDays, bool withMembers)
{
    CUtilThreadSafeLock lock(*this);
    if (m_current == nullptr)
        return;
    CSchedChangesRecalcData::CObjectEntry* entry = m_current->GetEntry(obj, true);
    if (entry == nullptr)
        return;
    if (allDays) {
        entry->m_allDays = true;
    } else if (day.GetKind() == kKindChangesDay) {
        entry->m_days.Add(day);
    } else if (day.GetKind() == kKindDay) {
        // A planned day stands for the read changes days that follow it.
        CSchedDay* planned = m_document.GetDaySchedule(day);
        bool any = false;
        for (CSchedDay* record : m_document.GetScheduleDays()) {
            if (record->m_isChangesDay && record->IsLoaded() && record->IsLinkedTo(planned)) {
                entry->m_days.Add(record->m_day);
                any = true;
            }
        }
        // No loaded changes day depends on this planned day, so the relatives have nothing to
        // compare either.
        if (!any)
            return;
    }
    const int kind = obj.GetKind();
    if (kind == kKindGroup && withMembers)
        MarkGroupMembers(obj, day, false);
    // Cells are read with those of the descendants, so a change in an object also shows in its
    // ancestors. They are marked without members, otherwise one small group would draw in
    // everybody in the groups above it.
    if (IsChangesTreeKind(kind)) {
        const CDataObjs ancestors = *obj.m_pObj->GetCachedLinks(false);
        for (int i = 0; i < ancestors.GetCount(); ++i)
            MarkChanged(*ancestors.GetPtrAt(i), day, allDays, false);
    }
}

void CSchedChanges::MarkGroupMembers(const CDataObj& group, const CDataObj& day, bool allDays)
{
    CUtilThreadSafeLock lock(*this);
    const auto* object = group.IsSet() ? dynamic_cast<const CObjGroup*>(group.m_pObj) : nullptr;
    if (object == nullptr)
        return;
    for (const CDataObjs* members : {&object->m_students, &object->m_teachers}) {
        const CDataObjs list = *members;
        for (int i = 0; i < list.GetCount(); ++i)
            MarkChanged(*list.GetPtrAt(i), day, allDays, true);
    }
}

void CSchedChanges::Recalc()
{
    CUtilThreadSafeLock schedulesLock(m_schedules.GetLock());
    CUtilThreadSafeLock lock(*this);
    CSchedChangesRecalcData* run = m_current;
    if (run == nullptr)
        return;
    ++m_runCount;
    {
        HWND bar = nullptr;
        HWND text = nullptr;
        const bool hasWindow = m_document.GetProgressWindows(bar, text);
        // The progress display lives only in this block and is gone before the views are told.
        CUtilProgressDelayed progress(hasWindow, bar, text);
        int remaining = run->GetEntryCount();
        run->ForEachEntry([&](CSchedChangesRecalcData::CObjectEntry& entry) {
            if (CSchedObjectChanges* changes = FindChanges(entry.m_object, true); changes != nullptr)
                RecalcObject(*changes, entry);
            progress.Step(--remaining, run->GetTitle());
        });
    }
    PostToViews(m_document.GetViewWindows(), kOpChangesRecalculated, *run);
    // The run leaves m_current before its reference is given back, and the release comes last
    // because the title, the entries and the message all use the run.
    if (--run->m_nesting == 0)
        m_current = nullptr;
    run->Release();
}

// An unset day means the whole timetable: all tables are dropped and every loaded changes day is
// compared. With a day set, the results of the other days stay.
void CSchedChanges::Examine(const CDataObj& day)
{
    CUtilThreadSafeLock schedulesLock(m_schedules.GetLock());
    CUtilThreadSafeLock lock(*this);
    if (!day.IsSet())
        ClearAll();
    CString title = GetDataPhrase(kExaminingChangesPhrase);
    if (day.IsSet())
        title += L" - " + day.GetTextFor(kDisplayTextProp);
    BeginRecalc(title);
    {
        // The walk has its own block, so it is over before Recalc, where FindChanges may have the
        // set create data for further objects.
        CSchedSchedules::CWalk walk(m_schedules);
        CObj* obj = nullptr;
        CSchedObject* data = nullptr;
        while (walk.Next(obj, data)) {
            if (data->GetSchedule() != nullptr)
                MarkChanged(data->GetObject(), day, !day.IsSet(), true);
        }
    }
    Recalc();
}

void CSchedChanges::RecalcObject(CSchedObjectChanges& changes, CSchedChangesRecalcData::CObjectEntry& entry)
{
    // Nested runs share their entries, so an outer Recalc meets those that an inner one has
    // finished and passes over them.
    if (entry.m_done)
        return;
    if (entry.m_allDays) {
        for (CSchedDay* record : m_document.GetScheduleDays()) {
            if (record->m_isChangesDay && record->IsLoaded())
                RecalcObjectDay(changes, record->m_day);
        }
    } else {
        const CDataObjs days = entry.m_days;
        for (int i = 0; i < days.GetCount(); ++i)
            RecalcObjectDay(changes, *days.GetPtrAt(i));
    }
    entry.m_done = true;
}

bool CSchedChanges::GetChangesDaySpan(const CDataObj& day, CSchedTime& span)
{
    const CSchedDay* record = m_document.GetDaySchedule(day);
    if (record == nullptr || !record->m_isChangesDay)
        return false;
    // A negative start or end falls back to the limit of the day in minutes: -1 and 1020 give 0 to
    // 1020. False means that the day is unknown or not a changes day, and the span is untouched.
    const CSchedLessons& lessons = m_document.GetDefaultLessons();
    span = CSchedTime(day, lessons.m_dayStart >= 0 ? lessons.m_dayStart : 0,
                      lessons.m_dayEnd >= 0 ? lessons.m_dayEnd : 1440);
    return true;
}

void CSchedChanges::RecalcObjectDay(CSchedObjectChanges& changes, const CDataObj& day)
{
    CSchedTime span;
    if (!GetChangesDaySpan(day, span))
        return;
    // The old sections go before the test for cells, so an object that no longer has any on the
    // day does not keep outdated ones.
    changes.m_table.RemoveRange(span);
    if (!ReadsCellsOn(changes.m_object, day))
        return;
    CompareDay(changes.m_object, day, changes.m_table);
    changes.m_table.CutHolidays(day, GetCurrentSchool());
}

// The schedules of related objects count too, and they are looked up without being created.
bool CSchedChanges::ReadsCellsOn(const CDataObj& obj, const CDataObj& day)
{
    CDataObjs related;
    m_schedules.CollectRelatedObjects(related, obj, true, nullptr);
    for (int i = 0; i < related.GetCount(); ++i) {
        if (CSchedule* schedule = m_schedules.GetSchedule(*related.GetPtrAt(i), false);
            schedule != nullptr && schedule->HoldsCellsOn(day))
            return true;
    }
    return false;
}

// The planned cells are added to what the chain holds, so callers pass an empty one, whereas
// actual is replaced.
void CSchedChanges::GetActualAndPlanned(const CDataObj& obj, const CSchedTime& span, CSchedCellPtr& actual,
                                        CSchedCellPtr& planned)
{
    CSchedCellQuery query;
    query.withDescendants = true;
    query.withBlocked = true;
    actual = m_schedules.GetCells(obj, span, query);
    CSchedDay* record = m_document.GetDaySchedule(span.m_obj);
    for (int i = 0; record != nullptr && i < record->GetLinkedDayCount(); ++i) {
        const CSchedTime linked(record->GetLinkedDay(i)->m_day, span.m_start, span.m_end);
        planned.AddCells(m_schedules.GetCells(obj, linked, query).GetFirst());
    }
    // The cells of the linked days carry those days in their times; they are moved to the changes
    // day so that both chains can be clipped and compared on it. The cells are copies, so the
    // schedules keep their own days.
    planned.SetTimeObject(span.m_obj);
}

void CSchedChanges::CompareDay(const CDataObj& obj, const CDataObj& day, CSchedComparisonTable& table)
{
    CSchedTime span;
    if (!GetChangesDaySpan(day, span))
        return;
    table.RemoveRange(span);
    CSchedCellPtr actual;
    CSchedCellPtr planned;
    GetActualAndPlanned(obj, span, actual, planned);
    // Between two neighbouring bounds no cell starts or ends, so each piece can be compared as a
    // whole. With an actual cell from 480 to 570 and a like planned one from 480 to 525, the
    // points are 480, 525 and 570: the first piece is equal, the second has no planned cell and
    // becomes kAdded.
    std::set<int> bounds;
    for (const CSchedCellPtr* chain : {&actual, &planned}) {
        for (const CSchedCell* cell = chain->GetFirst(); cell != nullptr; cell = cell->m_next) {
            bounds.insert(cell->m_time.m_start);
            bounds.insert(cell->m_time.m_end);
        }
    }
    const std::vector<int> points(bounds.begin(), bounds.end());
    for (std::size_t i = 1; i < points.size(); ++i) {
        const CSchedTime piece(day, points[i - 1], points[i]);
        const CSchedCellPtr a = actual.ClipToTime(piece);
        const CSchedCellPtr p = planned.ClipToTime(piece);
        if (!a.IsEqual(p))
            table.AddSection(piece, ChangeKindOf(a, p));
    }
}

// The planned color goes to out[0] and the actual one to out[1]. A side without cells leaves its
// entry untouched, so the caller fills in the defaults first.
void CSchedChanges::GetChangeColors(const CLocked& handle, const CSchedTime& time, std::array<COLORREF, 2>& out)
{
    CUtilThreadSafeLock schedulesLock(m_schedules.GetLock());
    CUtilThreadSafeLock lock(*this);
    const CSchedDay* record = m_document.GetDaySchedule(time.m_obj);
    CSchedCellColorView* view = GetCellColorView();
    if (!handle || record == nullptr || !record->m_isChangesDay || view == nullptr)
        return;
    CSchedCellPtr actual;
    CSchedCellPtr planned;
    GetActualAndPlanned(handle->m_object, time, actual, planned);
    if (const CSchedCell* first = planned.GetFirst(); first != nullptr)
        out[0] = view->GetCellColor(*first).GetRgb();
    if (const CSchedCell* first = actual.GetFirst(); first != nullptr)
        out[1] = view->GetCellColor(*first).GetRgb();
}
