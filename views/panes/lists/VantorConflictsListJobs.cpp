/*
 * Starts the two jobs of the conflicts list and holds what they do on the queue's thread. The
 * starters run on the list's thread and copy scope, rows or recalculated data into the job, so
 * that its work reads nothing from the pane directly. The filter job decides on its copy and sends
 * all the flags at once; the update job removes the covered rows, adds new ones behind the rest
 * and sorts. Both reach the grid only through Call, which waits for the window's answer.
 */
#include "views/panes/lists/VantorConflictsListJobs.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "schedule/conflicts/SchedConflictsRecalcData.h"
#include "views/panes/lists/PaneListOperations.h"
#include "views/panes/lists/PaneRowRules.h"
#include "views/panes/lists/VantorPaneJob.h"

#include <memory>
#include <utility>

namespace {

// What the pane's computations check: the objects' days, activities and rooms, and the totals.
constexpr int kPaneCheckFlags = CONFLICT_CHECK_DAYS | CONFLICT_CHECK_TOTALS;

}  // namespace

class CVantorConflictsListJobs::CFilterJob final : public CVantorPaneJob {
public:
    CFilterJob(CListThreads& queue, CVantorDoc& document, HWND listWindow)
        : CVantorPaneJob(queue, document, listWindow, true)
    {
    }

    CVantorConflictsListSource::CScope m_scope;
    // Copied on the list's thread, so that a header sort meanwhile cannot mix up the rows' data.
    std::vector<CVantorConflictsListRows::CConflictData> m_rows;

private:
    void Work() override;
    bool IsVisible(const CVantorConflictsListRows::CConflictData& row) const;
};

class CVantorConflictsListJobs::CUpdateJob final : public CVantorPaneJob {
public:
    CUpdateJob(CListThreads& queue, CVantorDoc& document, HWND listWindow, const CSchedConflictsRecalcData& data)
        : CVantorPaneJob(queue, document, listWindow, true)
        , m_data(data)
        , m_reset(data.m_reset)
    {
    }

    CSchedConflictsRecalcData m_data;  // the pending work only
    // Taken from the starter's data and constant, so merging an earlier job's work into m_data
    // cannot change it.
    const bool m_reset;

private:
    // The base's Run calls HandOverTo on the job's own type. This private one hides the base's
    // empty version, so Run needs the friendship to reach it.
    friend class CVantorPaneJob;

    // The later job does the work for both; a reset is never handed on, and a later reset takes in
    // nothing.
    void HandOverTo(CUpdateJob& later)
    {
        if (!m_reset)
            later.m_data.Merge(m_data);
    }
    void Work() override;
};

void CVantorConflictsListJobs::CFilterJob::Work()
{
    // The index counts from 0, while the window's rows count from 1: m_rows[0] decides on row 1.
    SendRowVisibility(static_cast<int>(m_rows.size()),
                      [this](int index) { return IsVisible(m_rows[static_cast<std::size_t>(index)]); },
                      ConflictsListOperation::kShowRows, ConflictsListOperation::kRedraw);
    Call(ConflictsListOperation::kUpdateEmptyText, {});
}

bool CVantorConflictsListJobs::CFilterJob::IsVisible(const CVantorConflictsListRows::CConflictData& row) const
{
    const CVantorConflictsListSource::CScope& scope = m_scope;
    // The masks and the kind word share one layout, so both halves are tested by bits. With masks
    // 0x0405, a row of 0x0404 passes both tests; 0x0204 fails on the conflict kind and 0x0402 on
    // the object kind.
    if ((row.GetKindBits() & (scope.masks >> 8)) == 0 || (row.kindWord & scope.masks & 0x7F) == 0)
        return false;
    // A conflict without a time is judged by its kinds, the time tab and the resource tab alone.
    if (const CDataObj& day = row.range.m_obj; day.IsSet()) {
        // Only the day kind of the other mode is turned away here; a range under a week or term
        // passes on to the next test.
        if (day.GetKind() == (scope.changesMode ? kKindDay : kKindChangesDay))
            return false;
        if (!scope.allDays && scope.browse.m_filter.m_days.Find(day) < 0)
            return false;
    }
    if (scope.timeTab && !scope.filter.Matches(row.range))
        return false;
    return !scope.resourceTab || MeetsPaneObjects(row.object, scope.browse.m_objects);
}

void CVantorConflictsListJobs::CUpdateJob::Work()
{
    // A reset needs no row-by-row work: the list is emptied and nothing is added, so pending data
    // merged into this job goes unread.
    if (m_reset) {
        Call(ConflictsListOperation::kClear, {});
        return;
    }
    int rows = 0;
    // The window answers with the number of rows it holds, the bound for the removal that follows.
    Call(ConflictsListOperation::kBeginAdding, {}, &rows);
    RemoveCoveredRows(rows, [this](int row) {
        CVantorConflictsListRows::CConflictData data;
        // The slots point at locals of this lambda, which is sound because Call returns only after
        // the window has filled them.
        Call(ConflictsListOperation::kGetRowInfo, {&row, &data.object, &data.range, &data.kindWord, &data.partner});
        return m_data.IsMarked(data.object, data.range.m_obj, data.partner);
    }, ConflictsListOperation::kRemoveRow);
    const int entries = static_cast<int>(m_data.m_pending.size());
    int index = 0;
    // The removal has already lowered the count. Of 10 rows with 3 removed, 7 remain and adding
    // starts at row 8; each call then puts the next free row back into it.
    int next = rows + 1;
    for (const auto& [obj, entry] : m_data.m_pending) {
        if (IsStopped())
            break;
        ReportEntryProgress(index++, entries);
        // Any all-days flag has the object's rows added under every key, so the entry's separate
        // key lists are skipped; running both would add the same conflicts twice.
        if (entry->m_allDaysFlags != 0) {
            Call(ConflictsListOperation::kAddObjectRows, {&next, &entry->m_obj}, &next);
            continue;
        }
        for (CDataObjs* keys : {&entry->m_days, &entry->m_weeks, &entry->m_terms})
            Call(ConflictsListOperation::kAddPartnerListRows, {&next, &entry->m_obj, keys}, &next);
        // An empty key fetches the conflicts without a time, which the day, week and term lists do
        // not cover.
        CDataObj untimed;
        Call(ConflictsListOperation::kAddPartnerRows, {&next, &entry->m_obj, &untimed}, &next);
    }
    // New rows stand at the end until this sort; a stopped job leaves them there.
    if (!IsStopped())
        Call(ConflictsListOperation::kSortRows, {});
    Call(ConflictsListOperation::kUpdateEmptyText, {});
}

CVantorConflictsListJobs::CVantorConflictsListJobs(CVantorConflictsListSource& source, CVantorDoc& document,
                                                   HWND listWindow, CListThreads& queue)
    : m_source(source)
    , m_document(document)
    , m_listWindow(listWindow)
    , m_queue(queue)
{
}

void CVantorConflictsListJobs::ShowCheckedConflicts()
{
    if (!m_source.IsPaneShown()) {
        m_stale = true;
        return;
    }
    // Comes before the scope and rows are copied, so the copies are taken after the store was
    // asked to compute.
    m_source.EnsureConflicts();
    auto job = std::make_unique<CFilterJob>(m_queue, m_document, m_listWindow);
    m_source.GetScope(job->m_scope);
    // The copy and the scope must be complete before Start, which gives the job away.
    job->m_rows = m_source.CopyRows();
    CVantorPaneJob::Start(std::move(job), "ShowCheckedConflictsThread");
}

void CVantorConflictsListJobs::UpdateAllConflicts(const CSchedConflictsRecalcData& recalculation)
{
    // Being hidden only marks the list here; unlike the filter, the update still goes on to start
    // its job.
    if (m_source.IsPaneShown())
        m_source.EnsureConflicts();
    else
        m_stale = true;
    // Each of the four is reason enough for a job: a recalculation may only remove conflicts and
    // leave nothing to add, yet its rows must go.
    if (!recalculation.HasChanges() && recalculation.m_removedCount == 0 && !recalculation.m_dropped
        && !recalculation.m_reset)
        return;
    CVantorPaneJob::Start(std::make_unique<CUpdateJob>(m_queue, m_document, m_listWindow, recalculation),
                          "UpdateAllConflictsThread");
}

// At most one recheck runs per call, the widest first: terms, then the resource tab's objects,
// then deferred days. Each of the first two returns once it has started its recheck, so the later
// ones wait for another call.
void CVantorConflictsListJobs::EnsureConflicts(CSchedConflicts& store, const CSchedBrowse& browse, bool allObjects,
                                               int kind, bool resourceTab, bool changesMode)
{
    const CDataObjs& terms = browse.m_filter.m_terms;
    if (store.NeedsTermRecheck(terms, changesMode, allObjects, kind)) {
        store.RecheckTerms(terms, changesMode, allObjects, kind, kPaneCheckFlags, true);
        return;
    }
    if (resourceTab) {
        CDataObjs objects = browse.m_objects;
        // Runs over the browse's own objects while the copy grows, so the links of linked objects
        // are not followed. Objects without a pointer or without cached links add nothing.
        for (int i = 0; i < browse.m_objects.GetCount(); ++i) {
            if (CObj* obj = browse.m_objects.GetPtrAt(i)->m_pObj; obj != nullptr && obj->GetCachedLinks(false) != nullptr)
                objects.AddArray(*obj->GetCachedLinks(false));
        }
        if (store.HasUncheckedDays(objects, browse.m_filter.m_days)) {
            store.RecheckObjectsOnDays(browse.m_objects, browse.m_filter.m_days, kPaneCheckFlags, true);
            return;
        }
    }
    if (store.HasDeferredDays())
        store.RecheckDeferred(allObjects, kind, kPaneCheckFlags, true);
}
