#pragma once
// The activities page of the database dialog: the page base with the activities grid in place of
// the objects tree, filled from the working institution as the page opens.

#include "views/database/VantorDbView.h"

class CVantorDbActivitiesList;

class CVantorDbActivitiesView : public CVantorDbView {
public:
    void OnInitialUpdate() override;
    // The grid's selected objects, sets once.
    void CollectSelection() override;

    // Null until the page has its window.
    CVantorDbActivitiesList* GetGrid() const { return m_pGrid; }

protected:
    const CRuntimeClass* GetObjectsPaneClass() const override;
    void AttachObjectsPane(CWnd& pane) override;

private:
    CVantorDbActivitiesList* m_pGrid = nullptr;
};
