#pragma once
// The activities page of the database dialog: the page base with the activities grid in place of
// the objects tree, filled from the working institution as the page opens. Add makes one or five
// activities after the current row's set block or row, members of that block's set, or a new set
// of three; the first new activity's row becomes current. A text typed into a cell becomes the
// row's value. The filter strip holds "All" and the resources of the current cell, whose tab shows
// only the rows that name the resource or one below it.

#include "views/database/VantorDbKindPages.h"
#include "views/database/VantorDbTabStrip.h"

class CObjSet;
class CVantorDbActivitiesList;

class CVantorDbActivitiesView : public CVantorDbKindView {
public:
    static constexpr UINT kCommandSet = 3877;
    static constexpr UINT kFilterStripId = 100;

    CVantorDbActivitiesView();

    void OnInitialUpdate() override;
    void CreatePanes() override;
    // A cell being edited stores its text, and the next activation starts without a current cell.
    void OnKillActive() override;
    // The grid's texts too, after a change of the vocabulary.
    void Refresh() override;
    // The grid's selected objects, sets once.
    void CollectSelection() override;
    CObj* AddObjects(UINT command) override;
    // A quantity, length, set or set type edited for the selection is counted again in the totals.
    void OnPropertyEdited(NMHDR* notification, LRESULT* result) override;
    // The grid's rows show the deleted marks that the Deleted row set.
    void OnPropertiesUpdated(NMHDR* notification, LRESULT* result) override;

    // The totals pane tells the shown rows' totals, and their load in cells where it differs.
    void ShowTotals();
    // As the totals pane shows it, without its markup.
    const CString& GetTotalsText() const { return m_totalsText; }

    // Null until the page has its window.
    CVantorDbActivitiesList* GetGrid() const { return m_pGrid; }
    CCtrlTabs& GetFilterStrip() { return m_filter; }

    static constexpr UINT kCommandCopy = 28073;
    static constexpr UINT kCommandPaste = 28074;

protected:
    // Add, Remove, the moves, then Copy and Paste, which the grid carries out.
    std::vector<CaptionButton> GetCaptionButtons() const override;
    const CRuntimeClass* GetObjectsPaneClass() const override;
    void AttachObjectsPane(CWnd& pane) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The grid's selection or current cell changed: the properties tree follows.
    LRESULT OnGridSelection(WPARAM wParam, LPARAM lParam);
    // The filter strip's resource tabs become the active one and those of the new current cell.
    LRESULT OnGridCurrentCell(WPARAM wParam, LPARAM lParam);
    // The active tab of the filter strip filters the grid.
    LRESULT OnFilterTabSelected(WPARAM tab, LPARAM how);
    // A cell's edited text was stored: into the row's activity, or the set's name.
    LRESULT OnGridEditEnded(WPARAM wParam, LPARAM lParam);
    // Cells typed into or pasted: the totals pane follows.
    LRESULT OnGridCellsModified(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    static std::vector<AddItem> Menu();
    // The tutorials' check points of the command, reported with the page as their view; false for a
    // command that is none.
    bool ReportCheckPoints(UINT command);
    // The grid rows of the selected objects filled again from their objects.
    void RefreshSelectedRows();
    void RefreshFilterTabs();
    // The type checked in the set's type cell's drop-down, the set counted again with it.
    void ApplySetType(CObjSet& set, int row, int col);

    CVantorDbTabStrip m_filter;
    CVantorDbActivitiesList* m_pGrid = nullptr;
    CString m_totalsText;
};
