#pragma once
// The ground of the side pane's changes and conflicts lists: a marker in the row header and four
// columns (the kind with its image, the object, the day, the time), a header click sorting by a
// column ascending and then descending, a finished selection and a double click on a row handed to
// the list, the rows' visibility that the filter jobs send, and the empty text of the pane's scope.

#include "grid/list/ListBase.h"
#include "model/SchedTime.h"

#include <functional>
#include <memory>

class CSchedBrowse;
class CSchedPropBrowse;
class CUtilWorkingThreadMessageData;
class CVantorView;
class CVantorBarPaneForm;
class CVantorMiniBarPage;

class CVantorBarPaneList : public CListBase {
public:
    enum Column : int { kKindColumn = 1, kObjectColumn = 2, kDayColumn = 3, kTimeColumn = 4 };

    // The grid set up with its four headers, width shares and cell controls, the marker among them.
    void OnInitialUpdate() override;

    // Every row again from the document's store.
    virtual void FillList() = 0;
    // The list's filter job over what the pane now shows; while the pane is hidden, the list only
    // becomes stale, for good.
    virtual void FilterRows() = 0;
    virtual bool IsStale() const = 0;

    // Ascending, descending when the same column was last sorted ascending; nothing below two rows.
    void SortByColumn(int column);
    // The text of every row hidden, with the labels of the pane's resource or kind tab and time tab.
    void UpdateEmptyText();

protected:
    CVantorBarPaneList(CVantorBarPaneForm& pane, UINT kindHeader, UINT markerControl, UINT emptyPhrase);

    CVantorBarPaneForm& GetPane() const { return m_pane; }
    CVantorView& GetView() const;
    // The browse of the grid last activated in the view's own grid area; null without one.
    CSchedBrowse* GetTimetableBrowse() const;
    void ShowInPropertiesPane(const CSchedPropBrowse& selection) const;
    // The mini bar's properties pane; null without one.
    CVantorMiniBarPage* GetPropertiesPane() const;
    // A browse of the object alone, shown as its own kind, over the filter.
    static CSchedBrowse ObjectBrowse(const CDataObj& object, const CSchedFilter& filter);
    virtual std::unique_ptr<CGXControl> MakeMarkerControl() = 0;
    // The row's day and minutes; null for a row without data.
    virtual const CSchedTime* GetRowRange(int row) const = 0;
    // The rows that are selected, shown and have data; their handling is the list's.
    virtual void OnRowsSelected(const std::vector<int>& rows) = 0;
    virtual void OnRowDoubleClick(int row) = 0;

    // The operation that shows and hides rows: first row, last row, a flag per row (1 hidden).
    void ShowRows(CUtilWorkingThreadMessageData& data);
    // Rows 1 to the last moved into the order of the comparison (negative: the first row first).
    void MoveRowsInto(const std::function<int(int first, int second)>& compare);
    // Rows up to the one given, each with its row data.
    void GrowTo(int row);
    // No row left, nor their data.
    void RemoveAllRows();
    // The texts and colours of a row's cells that both lists write alike.
    void SetCommonCells(int row, const CString& objectText, const CString& dayText, const CString& timeText);
    void SetKindCell(int row, const CString& label, int image, UINT imageList);
    void SetMarkerCell(int row, CGXItemRecord* record);

    CString GetSortKeyText(int row, int col) override;
    BOOL OnGridLButtonDown(UINT flags, CPoint point) override;
    void OnEndSelection(const CGXRange& changed) override;
    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
    void OnLButtonDblClk(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    CVantorBarPaneForm& m_pane;
    const UINT m_kindHeader;
    const UINT m_markerControl;
    const UINT m_emptyPhrase;
    int m_sortColumn = 0;
    bool m_sortAscending = false;
};
