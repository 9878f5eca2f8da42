/*
 * Filters the activities list's rows and paints their conflict states in queued jobs. Each starter
 * reads what it needs through the source, stores it in a new job and hands that job to its queue,
 * so Work uses the job's own values and reaches the list by operations sent to its window. The
 * filter job collects flags for its whole range and sends them together, while the state job sends
 * one operation per row. The jobs object remembers the last filter word and the last state filter,
 * the latter to skip a state job for an unchanged selection.
 */
#include "views/panes/lists/VantorActivitiesListJobs.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "views/panes/lists/PaneListOperations.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

class CVantorActivitiesListJobs::CFilterJob final : public CVantorPaneJob {
public:
    CFilterJob(CListThreads& queue, CVantorDoc& document, HWND listWindow)
        : CVantorPaneJob(queue, document, listWindow, true)
    {
    }

    // First and last row start as an empty range; StartFilterJob sets both from the rows it
    // copied.
    int m_firstRow = 1;
    int m_lastRow = 0;
    int m_filterWord = kNoFilter;
    CSchedBrowse m_browse;
    bool m_byObjects = false;
    // Copied on the list's thread, so that a sort or rebuild meanwhile cannot mix up the rows' data.
    std::vector<CVantorActivitiesListSource::CRow> m_rows;

private:
    void Work() override;
    bool Passes(CObjActivity& activity);
};

class CVantorActivitiesListJobs::CStateJob final : public CVantorPaneJob {
public:
    CStateJob(CListThreads& queue, CVantorDoc& document, HWND listWindow)
        : CVantorPaneJob(queue, document, listWindow, false)
    {
    }

    CSchedFilter m_filter;
    bool m_allResources = false;

private:
    void Work() override;
};

// Treats the copied rows as consecutive from m_firstRow: the flag of row r is at index r -
// m_firstRow, which is also how the list reads the array from its first row.
void CVantorActivitiesListJobs::CFilterJob::Work()
{
    // -1 is hidden too: rows that no activity's row covers.
    std::vector<int> flags(m_rows.size(), -1);
    const int total = static_cast<int>(m_rows.size());
    for (int i = 0; i < total && !IsStopped();) {
        ReportProgress((i + 1) * 100 / total);
        const CVantorActivitiesListSource::CRow& row = m_rows[static_cast<std::size_t>(i)];
        auto* activity = row.object.GetKind() == kKindActivity ? dynamic_cast<CObjActivity*>(row.object.m_pObj) : nullptr;
        // A row without an activity keeps -1 unless a block covers it. That can still happen
        // later, because a block found further down may begin above the row that led to it.
        if (activity == nullptr) {
            ++i;
            continue;
        }
        // A set and the activities listed under it pass or fail together.
        auto* set = dynamic_cast<CObjSet*>(activity->GetParent().m_pObj);
        int first = row.row;
        int last = row.row;
        bool passes = false;
        if (set != nullptr && row.blockFirst > 0) {
            first = row.blockFirst;
            last = row.blockLast;
            const CDataObjs& members = *set->GetChildren();
            // Judged by the set's children and not by the copied rows, so a range that cuts
            // through a block gives the same answer. One passing member is enough: if only the
            // last of three passes, the whole block is shown.
            for (int m = 0; m < members.GetCount() && !passes; ++m) {
                if (auto* member = dynamic_cast<CObjActivity*>(members.GetPtrAt(m)->m_pObj))
                    passes = Passes(*member);
            }
        } else {
            passes = Passes(*activity);
        }
        // A block can reach beyond the copied range, so it is clipped to it. With rows 5 to 8
        // copied and a block of 3 to 6, the flags at 0 and 1 are set and the loop goes on at index
        // 2, row 7. Stepping by at least one keeps the loop moving.
        for (int r = std::max(first, m_firstRow); r <= std::min(last, m_lastRow); ++r)
            flags[static_cast<std::size_t>(r - m_firstRow)] = passes ? 0 : 1;
        i = std::max(i + 1, last - m_firstRow + 1);
    }
    // A stopped job sends nothing, since the rows it did not reach still hold -1 and would be
    // hidden.
    if (IsStopped())
        return;
    Call(ActivitiesListOperation::kShowRows, {&m_firstRow, &m_lastRow, flags.data()});
    Call(ActivitiesListOperation::kRedraw, {});
}

bool CVantorActivitiesListJobs::CFilterJob::Passes(CObjActivity& activity)
{
    if (activity.IsDeleted() || activity.IsOutsideDepartment(CString()))
        return false;
    if (m_filterWord != kNoFilter
        && !activity.PassesFilter(m_filterWord, nullptr, m_browse.m_filter.m_terms, m_browse.m_filter.m_days, true,
                                  GetListWindow(), ActivitiesListOperation::kScheduledQuantity))
        return false;
    return !m_byObjects || activity.IsRelatedTo(m_browse.m_objects);
}

void CVantorActivitiesListJobs::CStateJob::Work()
{
    int rows = 0;
    Call(ActivitiesListOperation::kRowCount, {}, &rows);
    // Every row is reset before the first is painted, so no row shows the former selection's state
    // while it waits for its turn.
    for (int row = 1; row <= rows && !IsStopped(); ++row)
        Call(ActivitiesListOperation::kResetState, {&row});
    // With the All scope the hidden rows get their state too.
    bool skipHidden = !m_allResources;
    for (int row = 1; row <= rows && !IsStopped(); ++row)
        Call(ActivitiesListOperation::kPaintState, {&row, &m_filter, &skipHidden});
}

CVantorActivitiesListJobs::CVantorActivitiesListJobs(CVantorActivitiesListSource& source, CVantorDoc& document,
                                                     HWND listWindow, CListThreads& filterQueue,
                                                     CListThreads& stateQueue)
    : m_source(source)
    , m_document(document)
    , m_listWindow(listWindow)
    , m_filterQueue(filterQueue)
    , m_stateQueue(stateQueue)
{
}

int CVantorActivitiesListJobs::ReadFilterWord()
{
    m_filterWord = m_source.ReadFilterWord();
    return m_filterWord;
}

void CVantorActivitiesListJobs::StartFilterJob(int firstRow, int lastRow)
{
    auto job = std::make_unique<CFilterJob>(m_filterQueue, m_document, m_listWindow);
    job->m_filterWord = ReadFilterWord();
    m_source.GetScope(job->m_browse, job->m_byObjects);
    job->m_rows = m_source.CopyRows(firstRow, lastRow);
    job->m_firstRow = firstRow;
    // Taken from the copy, because a lastRow of 0 stands for the end of the list. Without rows the
    // range is empty, as with 1 and 0.
    job->m_lastRow = job->m_rows.empty() ? firstRow - 1 : job->m_rows.back().row;
    CVantorPaneJob::Start(std::move(job), "ShowCheckedActivitiesThread");
}

void CVantorActivitiesListJobs::RefreshIfStateFiltered()
{
    constexpr int kBothStates = CObjActivity::kFilterScheduled | CObjActivity::kFilterUnscheduled;
    // A word with only one of the two bits, or neither, starts the job; one with both leaves the
    // rows as they are. The word is read afresh here, and m_filterWord changes with it.
    if ((ReadFilterWord() & kBothStates) != kBothStates)
        StartFilterJob(1, 0);
}

void CVantorActivitiesListJobs::StartStateJob(bool allResources, bool force)
{
    CSchedFilter filter = m_source.GetSelectionFilter();
    if (!force && m_stateFilter && m_stateFilter->IsEqual(filter, false))
        return;
    // Remembered before the job runs, so a further call with an equal filter starts no second job
    // unless forced.
    m_stateFilter = filter;
    // The running job needs a read lock, which a writer here would keep from it.
    if (m_document.GetThreadCount() == 0)
        m_stateQueue.WaitUntilEmpty(false, nullptr);
    auto job = std::make_unique<CStateJob>(m_stateQueue, m_document, m_listWindow);
    job->m_filter = std::move(filter);
    job->m_allResources = allResources;
    CVantorPaneJob::Start(std::move(job), "UpdateStatesThread");
}

int CVantorActivitiesListJobs::GetStateFlags(CSchedConflicts& conflicts, const CDataObj& object,
                                             const CSchedFilter& filter, const std::atomic<bool>* cancel)
{
    return conflicts.GetCellConflicts(object, filter, CDataObj(), nullptr, cancel);
}

std::optional<COLORREF> CVantorActivitiesListJobs::GetStateColor(int flags)
{
    // COLORREF holds blue in the high byte and red in the low one, so 0xFFC000 is full blue with
    // some green.
    static constexpr std::array<std::pair<int, COLORREF>, 6> kColors{{
        {1, 0x00FF00},  // green
        {2, 0xFFC000},  // azure
        {4, 0x6060FF},  // light red
        {8, 0x00FFFF},  // yellow
        {16, 0xFFC0FF}, // pink
        {32, 0x00C0FF}, // amber
    }};
    // The whole low byte must equal an entry: 0x104 gives 4 and light red, while 3, two flags at
    // once, matches none and leaves the background alone.
    const int low = flags & 0xFF;
    for (const auto& [value, color] : kColors) {
        if (value == low)
            return color;
    }
    return std::nullopt;
}
