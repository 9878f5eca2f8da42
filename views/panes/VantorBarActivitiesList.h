#pragma once
// The grid of the side pane's Activities tab: the database editor's activities grid, worked in two
// modes. In editing mode cells are selected and edited in place; in drag-and-drop mode whole rows are
// selected. Either way a press on a row's header drags its activities onto the timetable as new
// lessons. Rows are hidden, never dropped, by the pane's scope and filter (VantorActivitiesListJobs.h);
// column 1 is the state column, a block per row of its activity's conflicts at the timetable's
// selection while it is shown. The document's notices reach the rows through CVantorActivitiesList,
// which records what changed until the change step ends. Mouse, drag and menu are in
// VantorBarActivitiesListMouse.cpp.

#include "foundation/data/DataObjs.h"
#include "model/SchedFilter.h"
#include "views/VantorViewBars.h"
#include "views/database/VantorDbActivitiesList.h"
#include "views/panes/VantorActivitiesMenu.h"
#include "views/panes/lists/VantorActivitiesListJobs.h"

#include <map>
#include <memory>
#include <vector>

class CSchedCellPtr;
class CUtilWorkingThreadMessageData;
class CVantorBarActivities;
class CVantorView;

class CVantorBarActivitiesList final : public CVantorDbActivitiesList,
                                       public CVantorActivitiesListSource,
                                       public CVantorActivitiesList {
public:
    static constexpr UINT kListId = 20498;
    static constexpr int kStateColumn = 1;
    static constexpr int kStateWidth = 8;
    static constexpr int kRowHeaderWidth = 37;

    CVantorBarActivitiesList(CVantorBarActivities& pane, CVantorView& view);
    ~CVantorBarActivitiesList() override;
    // The pane went while the list's window stays, as when a window above both is destroyed: the
    // list tells it nothing more.
    void ForgetPane() { m_paneGone = true; }

    void OnInitialUpdate() override;

    // Cell selection and editing, or whole rows; the current cell stays.
    void SetEditingMode(bool on);
    bool IsEditingMode() const { return m_editingMode; }
    bool IsStateColumnShown() const;
    // Shown, the states are painted anew, of the hidden rows too with allResources.
    void ShowStateColumn(bool show, bool allResources);

    // The pane's jobs (VantorActivitiesListJobs.h).
    void StartFilterJob(int firstRow, int lastRow);
    void RefreshIfStateFiltered();
    void StartStateJob(bool allResources, bool force);

    // The rows of the objects become the selection, merged into runs; announced with notify.
    void SelectObjects(const CDataObjs& objects, bool notify) override;
    void CollectSelectedObjects(CDataObjs& out) override { out = SelectedObjects(); }
    // Unless the object's row is hidden.
    void SelectObjectRow(CObj& object, bool notify, bool keepCurrentCell);
    // A selection made during a change step waits for the step's end.
    bool IsSelectionPending() const { return m_selectionPending; }
    void AnnounceSelection(bool notify);
    // The rows of the changed activities redrawn, a member's whole set rebuilt; the changed
    // properties' cells filled again.
    void RefreshChangedRows();

    // A press on the row header, or on a cell of the set-type and tree controls: none on the head of a
    // set whose members are placed each on its own, nor while cells cannot be edited.
    bool IsDragHandle(int row, int col) const;
    // The rows a drag from the row takes: every selected row in drag-and-drop mode when the row is
    // one of them, else the row; a member of a set placed as a whole stands for all its members.
    std::vector<int> GetDragRows(int row) const;
    // The activities of the rows dragged onto the timetable as new lessons; false when none goes.
    bool BeginDragActivities(int row, int col);
    // Lessons dragged from the timetable onto the list leave it.
    HWND GetDropWindow() const override { return m_hWnd; }
    // The cell's menu at the screen point, its commands going to the thread's main window.
    void OpenContextMenu(CPoint screen);
    // The last menu opened; null before the first.
    const CVantorActivitiesMenu* GetContextMenu() const { return m_menu.get(); }

    // The jobs' source.
    int ReadFilterWord() override;
    void GetScope(CSchedBrowse& browse, bool& byObjects) override;
    std::vector<CRow> CopyRows(int firstRow, int lastRow) override;
    CSchedFilter GetSelectionFilter() override;

    // The document's notices; columns are the properties they show.
    void SetFrozen(bool frozen) override;
    void Refresh() override { RefreshChangedRows(); }
    void SetRedraw(bool redraw) override;
    bool IsRedrawOn() const override { return m_lockedUpdates == 0; }
    bool HasRow(const CObj& object) const override { return GetObjectRow(object) != 0; }
    bool ShowsColumn(int propId) const override;
    int FindPropertyColumn(int kindColumn, int propId) const override;
    bool HasKindRows(int kind) const override;
    void MarkKindRows(int kind) override;
    void MarkRow(const CObj& object) override;
    void RefreshRow(const CObj& object) override { MarkRow(object); }
    void RefreshCell(const CObj& object, int propId) override { RefreshProperty(object, propId); }
    void RefreshProperty(const CObj& object, int propId) override;
    void Resort() override {}
    void MoveToSet(CObj& activity, CObj* oldSet, CObj* newSet) override;
    void Rebuild() override;

protected:
    void SetRowControls(int row) override;
    BOOL OnGridLButtonDown(UINT flags, CPoint point) override;
    void OnEndSelection(const CGXRange& changed) override;

    LRESULT OnThreadCall(WPARAM operation, LPARAM record);
    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnMeasureItem(int control, MEASUREITEMSTRUCT* measure);
    void OnDrawItem(int control, DRAWITEMSTRUCT* draw);
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    // The selected rows' objects, kept by the base.
    CDataObjs SelectedObjects();
    void HoldUpdates(bool hold);
    void PaintState(int row, const CSchedFilter& filter, bool skipHidden);
    void ResetState(int row);
    // New lessons of the activities, each marked as the list's.
    static CSchedCellPtr MakeNewLessons(const std::vector<CObjActivity*>& activities);
    // The browse a drag places on: the timetable's, else the active one.
    CSchedBrowse* GetDropBrowse() const;

    CVantorBarActivities& m_pane;
    bool m_paneGone = false;
    CVantorView& m_view;
    int m_dragRow = 0;
    int m_dragColumn = 0;
    bool m_extendingSelection = false;
    bool m_selectionPending = false;
    bool m_editingMode = false;
    int m_lockedUpdates = 0;
    // Between refreshes: the changed activities and sets, and per activity its changed properties.
    std::map<CObj*, std::vector<int>> m_changed;
    std::unique_ptr<CVantorActivitiesListJobs> m_jobs;
    std::unique_ptr<CVantorActivitiesMenu> m_menu;
};
