#pragma once
// The bottom bar's schedule: for the time range selected in the view, a grid that the view fills with
// the resources of one kind, all of them or only those the selected lessons could use, with a small
// tab strip choosing between the two.

#include "controls/tabs/CtrlTabs.h"
#include "foundation/data/DataObjs.h"
#include "grid/cells/GridView.h"
#include "platform/mfc/Wnd.h"
#include "schedule/cells/SchedCellPtr.h"

class CSchedBrowse;
class CVantorBarBottomSchedule;
class CVantorView;

class CVantorBarBottomRooms final : public CWnd {
public:
    static constexpr UINT kWindowId = 100;
    static constexpr UINT kTabsId = 100;
    // The pages: the view's changes, or the resources of a kind.
    static constexpr int kModeChanges = 1;
    static constexpr int kModeResources = 2;
    // The tabs' data words.
    static constexpr int kTabAll = 0;
    static constexpr int kTabRelevant = 1;
    // The high half of the browse's kind word that marks a browse of this schedule.
    static constexpr int kBrowseMark = 0x10000;

    CVantorBarBottomRooms(CVantorBarBottomSchedule& owner, CVantorView& view);
    ~CVantorBarBottomRooms() override;

    // Hidden, with its tabs and grid, the grid once filled by the view.
    bool Create();
    void SetMode(int mode, int kind, bool refresh);
    // Computed and filled again while shown.
    void Refresh();
    // The owner's tab of this page is shown and the owner expanded.
    bool IsShown() const;
    bool IsRelevantTabShown() const;

    int GetMode() const { return m_mode; }
    int GetKind() const { return m_kind; }
    const CSchedBrowse& GetBrowse() const { return *m_browse; }
    CCtrlTabs& GetTabs() { return m_tabs; }
    CGridView& GetGridView() { return m_gridView; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnTabSelected(WPARAM index, LPARAM origin);
    LRESULT OnTabsClose(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    using CWnd::Create;

    void TakeViewSelection();
    void ComputeRelevant();
    void FillAll();
    void FillBrowseObjects();
    void ShowGrid();
    // The combinations bar is shown and searching for rooms.
    bool IsRoomSearch() const;

    CVantorBarBottomSchedule& m_owner;
    CVantorView& m_view;
    int m_mode = kModeResources;
    int m_kind = 2;
    CCtrlTabs m_tabs;
    int m_rememberedTab = -1;
    CGridView m_gridView{false};
    CSchedCellPtr m_cell;
    CSchedBrowse* m_browse = nullptr;
    CDataObjs m_all;
    CDataObjs m_relevant;
};
