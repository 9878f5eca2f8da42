#pragma once
// The activities page of the database dialog: the page base with the activities grid in place of
// the objects tree, filled from the working institution as the page opens. Add makes one or five
// activities after the current row's set block or row, members of that block's set, or a new set
// of three; the first new activity's row becomes current. A text typed into a cell becomes the
// row's value.

#include "views/database/VantorDbKindPages.h"

class CVantorDbActivitiesList;

class CVantorDbActivitiesView : public CVantorDbKindView {
public:
    static constexpr UINT kCommandSet = 3877;

    CVantorDbActivitiesView();

    void OnInitialUpdate() override;
    // The grid's selected objects, sets once.
    void CollectSelection() override;
    CObj* AddObjects(UINT command) override;

    // The totals pane tells the shown rows' totals, and their load in cells where it differs.
    void ShowTotals();
    // As the totals pane shows it, without its markup.
    const CString& GetTotalsText() const { return m_totalsText; }

    // Null until the page has its window.
    CVantorDbActivitiesList* GetGrid() const { return m_pGrid; }

protected:
    const CRuntimeClass* GetObjectsPaneClass() const override;
    void AttachObjectsPane(CWnd& pane) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The grid's selection or current cell changed: the properties tree follows.
    LRESULT OnGridSelection(WPARAM wParam, LPARAM lParam);
    // A cell's edited text was stored: into the row's activity, or the set's name.
    LRESULT OnGridEditEnded(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    static std::vector<AddItem> Menu();

    CVantorDbActivitiesList* m_pGrid = nullptr;
    CString m_totalsText;
};
