#pragma once
// The grid of the side pane's Changes tab: one row per run of an object's canceled, changed or added
// time on a changes day, written from the change tracking and hidden, not dropped, by the filter
// job. A finished selection shows the rows' lessons or objects in the properties pane, a canceled
// row's those of the weekly day its date falls on, and a double click brings the row's cell up.

#include "schedule/SchedObjectChanges.h"
#include "views/panes/VantorBarPaneList.h"
#include "views/panes/lists/VantorChangesListJobs.h"
#include "views/panes/lists/VantorChangesListRows.h"

#include <memory>
#include <vector>

class CSchedChangesRecalcData;
class CVantorBarChanges;

class CVantorBarChangesList final : public CVantorBarPaneList,
                                    public CVantorChangesListSource,
                                    public CVantorChangesListRows::CSink {
public:
    using CChangeData = CVantorChangesListRows::CChangeData;
    // The change types, the data words of the pane's filter.
    enum class ChangeType : int {
        kCanceled = CSchedObjectChanges::kCanceled,
        kAdded = CSchedObjectChanges::kAdded,
        kChanged = CSchedObjectChanges::kChanged,
    };
    static constexpr UINT kImageList = 20991;

    explicit CVantorBarChangesList(CVantorBarChanges& pane);
    ~CVantorBarChangesList() override;

    void OnInitialUpdate() override;

    static UINT GetTypePhrase(ChangeType type);

    // Every change again, from the objects that the schedules hold.
    void FillList() override;
    void FilterRows() override { ShowCheckedChanges(); }
    bool IsStale() const override { return m_jobs != nullptr && m_jobs->IsStale(); }
    // By the day, the start, then the object; then the filter job.
    void SortRows();
    void ShowCheckedChanges();
    void UpdateAllChanges(const CSchedChangesRecalcData& recalculation);
    // Null for a row without data.
    const CChangeData* GetRowInfo(int row) const;

    // The list's source for its jobs.
    bool IsPaneShown() override;
    void GetScope(CScope& scope) override;
    std::vector<CChangeData> CopyRows() override;

    // The rows' sink.
    void SetChangeRow(int row, const CSchedChanges::CLocked& changes, const CChangeData& data) override;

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

    CVantorBarChanges& GetChangesPane() const;
    // The lessons a row stands for: a canceled row's on the weekly day of its date, marked.
    CSchedCellPtr GetRowCells(const CChangeData& data) const;

    std::unique_ptr<CVantorChangesListRows> m_rows;
    std::unique_ptr<CVantorChangesListJobs> m_jobs;
};
