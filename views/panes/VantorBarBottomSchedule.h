#pragma once
// The bottom bar of the timetable view: a tab strip along its bottom with a tab for the combinations
// bar, one for each resource kind's schedule and one for the changes; pressing a schedule's tab expands
// the bar over that schedule, releasing it collapses the bar to its strip.

#include "controls/tabs/CtrlTabs.h"
#include "views/VantorViewBars.h"
#include "views/panes/VantorBarBottom.h"

#include <memory>
#include <vector>

class CVantorBarBottomRooms;

class CVantorBarBottomSchedule final : public CVantorBarBottom, public CVantorBottomPane {
public:
    static constexpr UINT kTemplateId = 21546;
    static constexpr UINT kTabsId = 100;
    // The tabs' data words; a resource kind's is the kind + 2.
    static constexpr int kTabCombinations = 0;
    static constexpr int kTabChanges = 1;
    static constexpr int kFirstKindTab = 2;
    static constexpr int kLastKindTab = 7;

    // A tab's data word as the strips keep it.
    static void* TabData(int data) { return reinterpret_cast<void*>(static_cast<INT_PTR>(data)); }

    explicit CVantorBarBottomSchedule(CVantorView& view);
    ~CVantorBarBottomSchedule() override;

    void UpdateCollapsed(bool notify) override;
    // Mode 1 the changes, 2 the kind's resources; shown expands the bar over the page, else collapses it.
    void ShowTab(int mode, int kind, bool show);
    // While the combinations bar is shown its tab is hidden here.
    void ShowCombinationsTab(bool show);

    // CVantorBottomPane.
    CWnd& GetWindow() override { return *this; }
    bool IsShown() const override { return IsVisible(); }
    int GetHeight() const override { return GetLayoutHeight(); }
    void ShowBrowse(const CSchedBrowse& browse) override;
    void OnViewSelectionChanged() override;
    bool Contains(HWND window) const override;
    void OnVocabularyChanged(const std::vector<UINT>* phrases) override;
    void SetFullScreen(bool on) override { SetVisible(!on); }
    // No combinations are searched in the automatic mode; the Changes tab shows in the changes mode alone.
    void OnModeChanged(int mode) override;

    CCtrlTabs& GetTabs() { return m_tabs; }
    CVantorBarBottomRooms& GetRooms() { return *m_rooms; }
    int GetStripHeight() const { return m_stripHeight; }
    CVantorView& GetView() const { return m_view; }

protected:
    void SetUp() override;
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnTabSelected(WPARAM index, LPARAM);
    LRESULT OnLanguageChanged(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    // Every kind tab but the one kept, and the Changes tab unless kept too, released without a word.
    void ReleaseTabs(int keptData);
    // The tab's label and tip in the current words.
    void RetitleTab(int data);
    // A tab that goes while its page is shown collapses the bar.
    void HideTab(int data, bool hide);

    int m_stripHeight = 0;
    int m_defaultHeight = 0;
    CCtrlTabs m_tabs;
    std::unique_ptr<CVantorBarBottomRooms> m_rooms;
};

// The view's bottom bar, a hidden child of the view, set up and collapsed to its strip.
std::unique_ptr<CVantorBottomPane> MakeVantorBarBottomSchedule(CVantorView& view);
