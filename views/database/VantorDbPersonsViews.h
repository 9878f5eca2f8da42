#pragma once
// The students and teachers pages: kind pages with a strip of two tabs between the caption strip and
// the splitter, which switches the objects tree between the collection's own tree ("List") and its
// tree of the persons under their groups (By Groups). A new person is selected in the tree shown.

#include "views/database/VantorDbKindPages.h"
#include "views/database/VantorDbTabStrip.h"

class CDataTree;

class CVantorDbPersonsView : public CVantorDbKindView {
public:
    enum Tab : int { kListTab = 0, kByGroupsTab = 1 };
    static constexpr UINT kTabsId = 100;

    void OnInitialUpdate() override;
    void CreatePanes() override;

    CCtrlTabs& GetTabs() { return m_tabs; }

protected:
    using CVantorDbKindView::CVantorDbKindView;

    // The collection's tree of its persons under their groups.
    virtual CDataTree* GetByGroupsTree() = 0;

    LRESULT OnTabSelected(WPARAM tab, LPARAM how);

    DECLARE_MESSAGE_MAP()

private:
    CVantorDbTabStrip m_tabs;
};

class CVantorDbStudentsView : public CVantorDbPersonsView {
public:
    CVantorDbStudentsView();

protected:
    CDataTree* GetByGroupsTree() override;
};

class CVantorDbTeachersView : public CVantorDbPersonsView {
public:
    CVantorDbTeachersView();

protected:
    CDataTree* GetByGroupsTree() override;
};
