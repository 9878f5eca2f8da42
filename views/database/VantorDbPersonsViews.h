#pragma once
// The students and teachers pages: kind pages with a strip of two tabs between the caption strip and
// the splitter, which switches the objects tree between the collection's own tree ("List") and its
// tree of the persons under their groups (By Groups). A new person is selected in the tree shown.

#include "controls/tabs/CtrlTabs.h"
#include "views/database/VantorDbKindPages.h"

class CDataTree;

class CVantorDbPersonsView : public CVantorDbKindView {
public:
    enum Tab : int { kListTab = 0, kByGroupsTab = 1 };
    static constexpr UINT kTabsId = 100;

    // "A" in the strip's font, and 2.
    static int TabHeight();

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
    // A strip whose three text states take one font.
    class CTabStrip : public CCtrlTabs {
    public:
        void SetTextFont(const LOGFONTW& description);
    };

    CTabStrip m_tabs;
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
