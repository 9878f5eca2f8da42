#pragma once
// The grid of the side pane's Conflicts tab: one row per stored conflict, at most a thousand of each
// kind with a notice once per window when some were left out; the store first computes what the pane
// shows. Rows are hidden, not dropped, by the filter job; a finished selection shows the conflicts'
// cells or objects in the properties pane, and a double click brings the conflict up in the view.

#include "views/panes/VantorBarPaneList.h"
#include "views/panes/lists/VantorConflictsListJobs.h"
#include "views/panes/lists/VantorConflictsListRows.h"

#include <memory>
#include <vector>

class CSchedConflictsRecalcData;
class CVantorBarConflicts;

class CVantorBarConflictsList final : public CVantorBarPaneList,
                                      public CVantorConflictsListSource,
                                      public CVantorConflictsListRows::CSink {
public:
    using CConflictData = CVantorConflictsListRows::CConflictData;
    static constexpr UINT kImageList = 20989;
    static constexpr UINT kNoticePhrase = 5897;

    explicit CVantorBarConflictsList(CVantorBarConflicts& pane);
    ~CVantorBarConflictsList() override;

    void OnInitialUpdate() override;

    // Every stored conflict again, from the objects that the schedules hold.
    void FillList() override;
    void FilterRows() override { ShowCheckedConflicts(); }
    // By the object, the day, the partner, then the start; then the filter job, and the notice of a
    // truncation once while the list shows.
    void SortRows();
    void ShowCheckedConflicts();
    void UpdateAllConflicts(const CSchedConflictsRecalcData& recalculation);
    bool IsStale() const override { return m_jobs != nullptr && m_jobs->IsStale(); }
    bool HasShownTruncation() const { return m_truncationShown; }
    // Null for a row without data.
    const CConflictData* GetRowInfo(int row) const;

    // The list's source for its jobs.
    bool IsPaneShown() override;
    void GetScope(CScope& scope) override;
    void EnsureConflicts() override;
    std::vector<CConflictData> CopyRows() override;

    // The rows' sink.
    void SetConflictRow(int row, const CConflictData& data) override;

protected:
    std::unique_ptr<CGXControl> MakeMarkerControl() override;
    std::unique_ptr<CListRowData> CreateRowData() override;
    const CSchedTime* GetRowRange(int row) const override;
    void OnRowsSelected(const std::vector<int>& rows) override;
    void OnRowDoubleClick(int row) override;

    LRESULT OnThreadCall(WPARAM operation, LPARAM record);

    DECLARE_MESSAGE_MAP()

private:
    class CRowData;

    CVantorBarConflicts& GetConflictsPane() const;
    // The filter of a browse brought up at a row's day: the timetable's days when they hold it, else the
    // day alone; the timetable's terms, or the day's own when those do not cover it.
    static CSchedFilter DayBrowseFilter(const CSchedFilter& timetable, const CDataObj& day);
    // A student not enrolled in a subject, while students keep subjects per term: the properties pane
    // opens the student's row of that subject when it next shows the student.
    void OpenEnrolmentRow(const CConflictData& data) const;
    void RemoveRow(int row);
    void ClearRows();

    std::unique_ptr<CVantorConflictsListRows> m_rows;
    std::unique_ptr<CVantorConflictsListJobs> m_jobs;
    bool m_truncationShown = false;
};
