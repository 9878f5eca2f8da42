#pragma once
// The ground of the side pane's Changes and Conflicts panes: a form holding, from top to bottom, the
// four scope tabs (all, all of the browse's kind, the browse's objects, and the selected time range as
// a toggle combining with the others), a caption strip with the Filter drop of the kinds, and the
// list. The list reads the pane back: the tabs' states and labels, the checked kinds, the browse and
// the selection last passed. The side pane owns the pane; its window does not delete it.

#include "controls/caption/CtrlCaption.h"
#include "controls/tabs/CtrlTabs.h"
#include "controls/views/BaseFormView.h"
#include "foundation/data/DataStringID.h"
#include "model/SchedFilter.h"
#include "schedule/browse/SchedBrowse.h"
#include "views/panes/VantorSidePanePane.h"

#include <vector>

class CCtrlTree;
class CVantorBarPaneList;
class CVantorView;

class CVantorBarPaneForm : public CBaseFormView, public CVantorSidePanePane {
public:
    static constexpr UINT kTemplateId = 20582;
    static constexpr UINT kCaptionId = 21377;
    static constexpr UINT kTabsId = 100;
    static constexpr UINT kListId = 20498;
    // The scope tabs' data words.
    enum ScopeTab : int { kTabAll = 0, kTabKind = 1, kTabBrowse = 2, kTabTime = 3 };

    // The form's window as a child of the side pane, its initial update run.
    using CBaseFormView::Create;
    bool Create(CWnd& parent, DWORD style) override;
    CWnd& GetWindow() override { return *this; }
    void FillList() override;
    bool IsListOutOfDate() const override;
    void RunFilterJob() override { FilterRows(); }

    void OnInitialUpdate() override;
    void RecalcLayout();

    // Active (or toggled on) and visible.
    bool IsScopeTabShown(int tab) const;
    bool IsScopeTabVisible(int tab) const;
    CString GetScopeTabLabel(int tab) const;
    // The OR of the data words of the checked kinds.
    int GetFilterMask() const;
    CCtrlTree* GetFilterTree();
    const CSchedBrowse& GetBrowse() const { return m_browse; }
    // The object kind of the browse last passed.
    int GetBrowseKind() const { return KindOfBrowse(m_browse); }
    static int KindOfBrowse(const CSchedBrowse& browse);
    const CSchedFilter& GetFilter() const { return m_filter; }
    CVantorView& GetView() const { return m_view; }
    CVantorBarPaneList* GetList() const { return m_list; }

    CCtrlCaption m_caption;
    CCtrlTabs m_tabs;

    // A kind of the filter: its label and data word.
    struct CFilterItem {
        CDataStringID label;
        DWORD data;
    };
    // The phrases of the tabs' tips and of the browse tab's first label.
    struct CScopeTexts {
        UINT allTip;
        UINT kindTip;
        UINT browseLabel;
        UINT browseTip;
        UINT timeTip;
    };

protected:
    CVantorBarPaneForm(CVantorView& view, UINT filterId, const CScopeTexts& texts);

    // The list window, which deletes itself with its window.
    virtual CVantorBarPaneList* MakeList() = 0;
    virtual std::vector<CFilterItem> GetFilterItems() const = 0;
    // The filter's tree before its column and items are added.
    virtual void OnFilterTreeMade(CCtrlTree&) {}
    // The list's filter job over what the pane now shows.
    void FilterRows();
    // The browse tab for a browse that holds objects.
    virtual void LabelBrowseTab(int position) = 0;

    // Tab 3 shown with the description of the filter's range, without a tip.
    void ShowTimeTab(const CSchedFilter& filter);
    // The browse kept; tabs 1 and 2 labelled for it; the filter job when the days changed, or when the
    // browse tab, or the kind tab with another kind, is active.
    void TakeBrowse(const CSchedBrowse& browse);
    int TabPosition(int tab) const;
    void RelayoutTabs();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTabSelected(WPARAM, LPARAM);
    void OnSize(UINT type, int cx, int cy);
    void PostNcDestroy() override {}

    DECLARE_MESSAGE_MAP()

    CSchedBrowse m_browse;
    CSchedFilter m_filter;
    CVantorBarPaneList* m_list = nullptr;
    const CScopeTexts m_texts;

private:
    void AddFilterDrop();
    void AddScopeTabs();

    CVantorView& m_view;
    const UINT m_filterId;
};

// The same objects in each, in any order.
bool HoldSameObjects(const CDataObjs& first, const CDataObjs& second);

// The days and minutes the filter selects: "Mo, Tu 8:00-9:30".
CString DescribePaneTimeRange(const CSchedFilter& filter);
