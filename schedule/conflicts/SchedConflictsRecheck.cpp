// The rechecks that bring the store up to date, and the pass over the pending objects.
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/UtilProgressDelayed.h"
#include "model/Obj.h"
#include "model/ObjDay.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/collections/ObjsSemesters.h"
#include "model/seams/ObjInstitution.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedDocument.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "schedule/seams/SchedPostToViews.h"

#include <utility>

namespace {

// A day that a recheck of every day leaves out: one whose schedule was not read, or outside every term.
bool IsDaySkippedByRecheck(const CDataObj& day)
{
    // A reference that yields no CObjDay passes this first test and is judged by its terms alone.
    const CObjDay* obj = CObjDay::FromRef(day);
    if (obj != nullptr && !obj->m_schedLoaded)
        return true;
    return CObjsSemesters::CollectTerms(CDataObjs(day)).GetCount() == 0;
}

}  // namespace

const std::vector<CDataObj>& CSchedConflicts::CRecheckScope::Days(CSchedDocument& document)
{
    // Built at the first request and then reused, so a pass over many objects filters the schedule
    // days once. The scope lives only as long as the loop in RecheckPending.
    if (!m_days) {
        m_days.emplace();
        for (const CSchedDay* record : document.GetScheduleDays()) {
            if (!IsDaySkippedByRecheck(record->m_day))
                m_days->push_back(record->m_day);
        }
    }
    return *m_days;
}

const CDataObjs& CSchedConflicts::CRecheckScope::Periods()
{
    if (!m_periods) {
        m_periods.emplace();
        for (const int kind : {kKindTerm, kKindWeek}) {
            for (CObj* period : CollectionItems(kind))
                m_periods->Add(period->m_selfRef);
        }
    }
    return *m_periods;
}

void CSchedConflicts::StoreFresh(CSchedObjectConflicts& entry, const CDataObj& timeObject,
                                 CSchedObjectListConflicts& fresh)
{
    // A list is created only when there is something to put in it. An empty result still goes to
    // Merge if a list exists, since records that no longer apply have to be taken out and counted
    // in m_removedCount.
    CSchedObjectListConflicts* stored = entry.GetList(timeObject, !fresh.IsEmpty());
    if (stored != nullptr)
        stored->Merge(fresh, m_current->m_newConflicts, m_current->m_transient, &m_current->m_removedCount);
}

void CSchedConflicts::RecheckObjectDay(CSchedObjectConflicts& entry, const CDataObj& day, int flags, bool removeOnly)
{
    // RecheckPending and RecheckObject already hold this lock when they get here, so it has to
    // allow nested locking by the same thread.
    CUtilThreadSafeLock lock(*this);
    if (m_current == nullptr)
        return;
    // The whole mask must be present. A request with only some of its bits still checks the day,
    // but neither marks it as checked nor touches the deferred days.
    const bool wholeDay = (flags & CONFLICT_CHECK_DAYS) == CONFLICT_CHECK_DAYS;
    if (!removeOnly) {
        CSchedObjectListConflicts fresh;
        CSchedConflictCheck check;
        check.list = &fresh;
        check.flags = flags;
        CheckObject(entry.m_obj, CSchedTime(day, -1, -1), check);
        StoreFresh(entry, day, fresh);
        if (wholeDay) {
            m_schedules.MarkDayChecked(entry.m_obj, day);
            // The day has now been checked in full, so it is no longer owed. The object's key goes
            // with its last day, which keeps empty lists out of the map.
            if (CDataObjs* deferred = m_deferredDays.Lookup(entry.m_obj); deferred != nullptr) {
                deferred->Remove(day);
                if (deferred->GetCount() == 0)
                    m_deferredDays.RemoveKey(entry.m_obj);
            }
        }
        return;
    }
    // With removeOnly nothing is checked: the day is noted as owed, its stored conflicts go and
    // its check state is reset, so that no outdated result stands in the meantime.
    if (wholeDay) {
        m_deferredDays.GetOrCreate(entry.m_obj)->Add(day);
        m_current->m_deferred = true;
    }
    if (CSchedObjectListConflicts* stored = entry.GetList(day, false); stored != nullptr && !stored->IsEmpty()) {
        stored->RemoveAll(true);
        // m_removedCount is not raised on this path, so this flag is what makes HasChanges report
        // the loss to the views.
        m_current->m_dropped = true;
    }
    m_schedules.ResetDayCheck(entry.m_obj, day);
}

void CSchedConflicts::RecheckOverBooked(CSchedObjectConflicts& entry, const CDataObj& period)
{
    CUtilThreadSafeLock lock(*this);
    if (m_current == nullptr || entry.m_obj.GetKind() != kKindActivity
        || (m_current->m_checkFlags & CONFLICT_CHECK_PERIODS) == 0)
        return;
    CSchedObjectListConflicts fresh;
    CheckOverBooked(entry.m_obj, period, &fresh);
    StoreFresh(entry, period, fresh);
}

void CSchedConflicts::CheckObjectTotals(CSchedObjectConflicts& entry)
{
    CUtilThreadSafeLock lock(*this);
    const CDataObj& obj = entry.m_obj;
    if (m_current == nullptr || (m_current->m_checkFlags & CONFLICT_CHECK_TOTALS) == 0 || obj.IsNull()
        || obj.IsDeleted())
        return;
    CSchedObjectListConflicts fresh;
    switch (obj.GetKind()) {
    case kKindGroup: CheckGroupParticipants(obj, &fresh); break;
    case kKindStudent: CheckStudentEnrolment(obj, &fresh); break;
    case kKindSubject:
        CheckSubjectParticipants(obj, &fresh);
        CheckSubjectEnrolment(obj, &fresh);
        break;
    case kKindActivity: CheckActivityParticipants(obj, &fresh); break;
    case kKindSet: CheckSetParticipants(obj, &fresh); break;
    default: break;
    }
    // Totals belong to no day or period, so they are stored under a null time object. A kind
    // without a case above arrives with an empty list, which can still clear older records.
    StoreFresh(entry, CDataObj(), fresh);
}

void CSchedConflicts::RecheckObject(CSchedObjectConflicts& entry, const CSchedConflictsRecalcData::CObjectEntry& request,
                                    bool removeOnly, CRecheckScope& scope)
{
    CUtilThreadSafeLock lock(*this);
    if (m_current == nullptr)
        return;
    const CDataObj& obj = entry.m_obj;
    entry.m_related.RemoveAll(true);
    m_schedules.CollectRelatedObjects(entry.m_related, obj, true, nullptr);

    // Two sets of flags must agree: those of the recalculation open a group of checks, those of
    // the request say whether this object needs it for its listed days, for every day, or both.
    const int recalcFlags = m_current->m_checkFlags;
    if ((recalcFlags & CONFLICT_CHECK_DAYS) != 0) {
        if ((request.m_dayFlags & CONFLICT_CHECK_DAYS) != 0) {
            // Listed days are rechecked as they stand; the filter that leaves out unread days and
            // days outside every term applies only to the scope's days below.
            for (int i = 0; i < request.m_days.GetCount(); ++i)
                RecheckObjectDay(entry, *request.m_days.GetPtrAt(i), request.m_dayFlags, removeOnly);
        }
        if ((request.m_allDaysFlags & CONFLICT_CHECK_DAYS) != 0) {
            for (const CDataObj& day : scope.Days(m_document))
                RecheckObjectDay(entry, day, request.m_allDaysFlags, removeOnly);
        }
    }
    if (obj.GetKind() == kKindActivity && (recalcFlags & CONFLICT_CHECK_PERIODS) != 0) {
        // A copy of the scope's list, because terms and weeks of the requested days may be added
        // to it and the scope is shared by all objects of the pass.
        CDataObjs periods;
        if ((request.m_allDaysFlags & CONFLICT_CHECK_PERIODS) != 0)
            periods = scope.Periods();
        if ((request.m_dayFlags & CONFLICT_CHECK_PERIODS) != 0) {
            periods.AddArray(CObjsSemesters::CollectTerms(request.m_days));
            periods.AddArray(CObjsSemesters::CollectWeeks(request.m_days, CDataObj()));
        }
        for (int i = 0; i < periods.GetCount(); ++i)
            RecheckOverBooked(entry, *periods.GetPtrAt(i));
    }
    // removeOnly affects the day checks only; periods and totals are checked at once even when
    // days are put off.
    if ((recalcFlags & CONFLICT_CHECK_TOTALS) != 0)
        CheckObjectTotals(entry);
}

int CSchedConflicts::RecheckPending(int kinds, const RECT& anchor, bool notifyViews, CSchedObjectListConflicts* further)
{
    CUtilThreadSafeLock lock(*this);
    if (m_current == nullptr)
        return 1;
    CSchedConflictsRecalcData& recalc = *m_current;
    {
        // This block ends before ShowNewConflicts is called, so the progress object is gone by the
        // time new conflicts are shown.
        HWND bar = nullptr;
        HWND text = nullptr;
        const bool hasMainWindow = m_document.GetProgressWindows(bar, text);
        CUtilProgressDelayed progress(hasMainWindow, bar, text);
        CSchedConflictsRecalcData::CPendingMap done;
        CRecheckScope scope;
        // Each node is moved out before its object is checked and kept in done, so the loop ends
        // when m_pending is empty, and entries added meanwhile are handled too. An object without
        // a conflicts entry is passed over but still kept.
        while (!recalc.m_pending.empty()) {
            auto pair = recalc.m_pending.extract(recalc.m_pending.begin());
            if (CObjectConflictsHandle entry = GetObjectConflicts(pair.mapped()->m_obj, true))
                RecheckObject(*entry.Get(), *pair.mapped(), recalc.m_mainPass, scope);
            done.insert(std::move(pair));
            progress.Step(static_cast<int>(recalc.m_pending.size()), recalc.m_title);
        }
        // Puts the handled entries back, so views that receive the record can still ask IsMarked
        // what was rechecked.
        recalc.m_pending.merge(done);
    }

    int result = 1;
    if (kinds != 0 && (!recalc.m_newConflicts.IsEmpty() || (further != nullptr && !further->IsEmpty())))
        result = ShowNewConflicts(anchor, kinds, further);

    // Closes the recalculation: from here the recheck methods return at once, until another one is
    // opened. The local reference stays valid because the store's own reference is not given up
    // yet.
    m_current = nullptr;
    // A result of 0 from ShowNewConflicts suppresses the notice to the views.
    if (result != 0 && notifyViews && recalc.HasChanges())
        PostToViews(m_document.GetViewWindows(), kOpConflictsRecalculated, recalc);
    // Must come after the post: if no view holds a reference, this deletes the record.
    recalc.Release();
    return result;
}
