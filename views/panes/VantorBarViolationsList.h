#pragma once
// The grid of the side pane's Violations page: one row per constraint instance of the automatic
// engine, its violation in a coloured badge, the constraint's name and the resources it concerns. The
// rows come from the engine's instances, or during a run from its queue of problems; the filter pass
// hides those that the Type filter's categories and the selection tab leave out. Each row keeps a
// copy of what it shows, which the pass reads instead of the engine's instances.

#include "engine/AutoConstraints.h"
#include "grid/list/ListBase.h"
#include "views/panes/lists/VantorViolationRow.h"

#include <memory>
#include <vector>

class CAutoConstraintInstance;
class CAutoEngine;
class CConstInstance;
class CVantorBarViolations;

// From the violations list to its parent as a row is clicked or selected for the user: wParam the
// row's CAutoConstraintInstance, null for a row without one.
inline constexpr UINT WM_APP_LIST_CHECK_CHANGED = 1624;

class CVantorBarViolationsList final : public CListBase {
public:
    enum Column : int { kStripColumn = 0, kViolationColumn = 1, kConstraintColumn = 2, kResourcesColumn = 3 };

    explicit CVantorBarViolationsList(CVantorBarViolations& bar);
    ~CVantorBarViolationsList() override;

    void OnInitialUpdate() override;

    // Null takes the engine away, with every row.
    void SetEngine(CAutoEngine* engine);
    CAutoEngine* GetEngine() const { return m_engine; }

    // Every instance of the engine, by serial number, then sorted.
    void FillFromEngine();
    // The queue's problems, its most severe first, then the pending ones, then sorted.
    void FillFromQueue(const CAutoConstraints::ProblemQueue& problems,
                       const std::vector<CAutoConstraintInstance*>& pending);
    // A row number past the last appends; hidden or shown by the filter at once.
    void AddOrUpdateRow(CAutoConstraintInstance& instance, int row);
    void RemoveAllRows();
    // The rows of the document instance's variant: removed, or written again with a row appended for
    // each of its engine instances that has none.
    void UpdateInstanceRows(const CConstInstance& document, int index, bool remove);
    // Null for the header row and for rows without one.
    CAutoConstraintInstance* GetRowInstance(int row) const;
    const CVantorViolationRow* GetRowShown(int row) const;
    // Of the selected rows that the filter shows, the current row's when nothing is selected.
    std::vector<CAutoConstraintInstance*> GetSelectedInstances() const;
    // The row alone selected, and the parent told; 0 without doing either for a row without an
    // instance.
    LRESULT SelectRowAndNotify(int row);
    // The filter pass over every row: on the view's list queue, or at once on this thread.
    void StartFilter(bool threaded);
    // By the last column sorted, the Viol. column ascending before any sort.
    void ResortRows();
    // Then the selection's info.
    void UpdateEmptyText();
    // In the solver pane: the visible selected row's details, the count of several, or with none the
    // automatic mode's notice. Not while a run shows its own texts.
    void UpdateSelectionInfo();
    CString GetDetailText(const CAutoConstraintInstance& instance) const;

    // Column 0 of a row: a strip of its resources' colours as the view colours them.
    void OnBeforeDrawCallbackCell(int row, int col, CGXStyle& style, CDC* dc, const CRect& rect) override;

protected:
    std::unique_ptr<CListRowData> CreateRowData() override;
    // A header click sorts; a data row's click tells the parent of its instance first.
    BOOL OnGridLButtonDown(UINT flags, CPoint point) override;
    void OnEndSelection(const CGXRange& changed) override;

    LRESULT OnThreadCall(WPARAM operation, LPARAM record);
    void OnLButtonDblClk(UINT flags, CPoint point);
    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);

    DECLARE_MESSAGE_MAP()

private:
    class CViolationData;

    // What the row shows of the instance, read on this thread.
    static CVantorViolationRow Snapshot(const CAutoConstraintInstance& instance);
    void SortRowsBy(int column, bool ascending);
    LRESULT NotifyParent(CAutoConstraintInstance* instance);
    // The instance's resources in the view: a subject with one other resource shows the other, an
    // activity its resources of the view's kind.
    void ShowResources(const CAutoConstraintInstance& instance);
    // The rows' state changes with every refill and reordering, so that a pass's flags for the rows
    // as they were are not applied to others.
    void RowsChanged() { ++m_rowsState; }

    CVantorBarViolations& m_bar;
    CAutoEngine* m_engine = nullptr;
    bool m_initialised = false;
    int m_rowsState = 0;
    int m_sortColumn = kViolationColumn;
    bool m_sortAscending = true;
    DWORD m_sortTime = 0;
};
