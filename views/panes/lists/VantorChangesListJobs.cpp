/*
 * Keeps the changes list's rows and their visibility current through jobs on one queue.
 * ShowCheckedChanges copies the scope and rows into a filter job, which decides what is visible
 * and changes no row data. UpdateAllChanges copies a recalculation into an update job, which
 * replaces the rows of the marked objects and days and then sorts. Both jobs reach the list
 * through operations on its window and finish by renewing its empty text.
 */
#include "views/panes/lists/VantorChangesListJobs.h"

#include "document/VantorDoc.h"
#include "schedule/SchedChangesRecalcData.h"
#include "views/panes/lists/PaneListOperations.h"
#include "views/panes/lists/PaneRowRules.h"
#include "views/panes/lists/VantorPaneJob.h"

#include <memory>
#include <utility>


class CVantorChangesListJobs::CFilterJob final : public CVantorPaneJob {
public:
    CFilterJob(CListThreads& queue, CVantorDoc& document, HWND listWindow)
        : CVantorPaneJob(queue, document, listWindow, true)
    {
    }

    CVantorChangesListSource::CScope m_scope;
    // Copied on the list's thread, so that a header sort meanwhile cannot mix up the rows' data.
    std::vector<CVantorChangesListRows::CChangeData> m_rows;

private:
    void Work() override;
    bool IsVisible(const CVantorChangesListRows::CChangeData& row) const;
};

// Holds a reference to its record from construction to destruction, so the record outlives a
// hand-over or a stop for as long as the job does.
class CVantorChangesListJobs::CUpdateJob final : public CVantorPaneJob {
public:
    CUpdateJob(CListThreads& queue, CVantorDoc& document, HWND listWindow)
        : CVantorPaneJob(queue, document, listWindow, true)
    {
        m_data->AddRef();
    }
    ~CUpdateJob() override { m_data->Release(); }

    // The job's own record: the tracker's is shared with every view told of the run.
    CSchedChangesRecalcData* const m_data = new CSchedChangesRecalcData(CString());

private:
    // HandOverTo is private, and the base class needs access to call it.
    friend class CVantorPaneJob;

    // The later job does the work for both.
    void HandOverTo(CUpdateJob& later) { later.m_data->Merge(*m_data); }
    void Work() override;
};

void CVantorChangesListJobs::CFilterJob::Work()
{
    SendRowVisibility(static_cast<int>(m_rows.size()),
                      [this](int index) { return IsVisible(m_rows[static_cast<std::size_t>(index)]); },
                      ChangesListOperation::kShowRows, ChangesListOperation::kRedraw);
    // Comes after the visibility has been sent, because the text depends on whether a row is left
    // showing.
    Call(ChangesListOperation::kUpdateEmptyText, {});
}

bool CVantorChangesListJobs::CFilterJob::IsVisible(const CVantorChangesListRows::CChangeData& row) const
{
    const CVantorChangesListSource::CScope& scope = m_scope;
    // The type word and the masks each hold two sets of bits. With a type word of 0x00020004 and
    // masks of 0x00020003 the high halves share 2 and pass, but the low halves share nothing. The
    // row is then hidden, except on the resource tab, which tests the object in place of the low
    // half.
    if (((row.typeWord >> 16) & (scope.masks >> 16)) == 0)
        return false;
    if (scope.resourceTab) {
        if (!MeetsPaneObjects(row.object, scope.browse.m_objects))
            return false;
    } else if ((row.typeWord & scope.masks & 0xFFFF) == 0) {
        return false;
    }
    if (scope.browse.m_filter.m_days.Find(row.range.m_obj) < 0)
        return false;
    return !scope.timeTab || scope.filter.Matches(row.range);
}

void CVantorChangesListJobs::CUpdateJob::Work()
{
    int rows = 0;
    Call(ChangesListOperation::kRowCount, {}, &rows);
    // Old rows of the marked objects and days go first; removed after the adding, the new rows
    // would match the same marks and go too.
    RemoveCoveredRows(rows, [this](int row) {
        CVantorChangesListRows::CChangeData data;
        Call(ChangesListOperation::kGetRowInfo, {&row, &data.object, &data.range, &data.typeWord});
        return m_data->IsMarked(data.object, data.range.m_obj);
    }, ChangesListOperation::kRemoveRow);
    const int entries = m_data->GetEntryCount();
    int index = 0;
    int next = rows + 1;
    m_data->ForEachEntry([&](CSchedChangesRecalcData::CObjectEntry& entry) {
        // Leaves only this entry; after a stop the remaining entries are still visited but add
        // nothing.
        if (IsStopped())
            return;
        ReportEntryProgress(index++, entries);
        if (entry.m_allDays) {
            // next is both the row argument and the place of the result, so each call continues
            // from what the one before returned.
            Call(ChangesListOperation::kAddObjectRows, {&next, &entry.m_object}, &next);
            return;
        }
        for (int day = 0; day < entry.m_days.GetCount(); ++day)
            Call(ChangesListOperation::kAddSectionRows, {&next, &entry.m_object, entry.m_days.GetPtrAt(day)}, &next);
    });
    // A stopped job skips the sort but still renews the empty text, since rows may already have
    // been removed or added.
    if (!IsStopped())
        Call(ChangesListOperation::kSortRows, {});
    Call(ChangesListOperation::kUpdateEmptyText, {});
}

CVantorChangesListJobs::CVantorChangesListJobs(CVantorChangesListSource& source, CVantorDoc& document,
                                               HWND listWindow, CListThreads& queue)
    : m_source(source)
    , m_document(document)
    , m_listWindow(listWindow)
    , m_queue(queue)
{
}

void CVantorChangesListJobs::ShowCheckedChanges()
{
    // A hidden pane only gets its list marked as out of date, which saves copying and judging rows
    // that nobody sees.
    if (!m_source.IsPaneShown()) {
        m_stale = true;
        return;
    }
    auto job = std::make_unique<CFilterJob>(m_queue, m_document, m_listWindow);
    m_source.GetScope(job->m_scope);
    job->m_rows = m_source.CopyRows();
    CVantorPaneJob::Start(std::move(job), "ShowCheckedChangesThread");
}

void CVantorChangesListJobs::UpdateAllChanges(const CSchedChangesRecalcData& recalculation)
{
    // Runs for a hidden pane too, unlike the filter job. Merging into the job's fresh record
    // leaves the caller's untouched, even when a later job takes this one's entries over.
    auto job = std::make_unique<CUpdateJob>(m_queue, m_document, m_listWindow);
    job->m_data->Merge(recalculation);
    CVantorPaneJob::Start(std::move(job), "UpdateAllChangesThread");
}
