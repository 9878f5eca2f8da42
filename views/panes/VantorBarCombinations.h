#pragma once
// The combinations bar of a document window: a docking bar of its own, made hidden with the view and
// shown on demand, whose window searches for multi-step ways to move or fill a cell, schedule an
// activity or free a room for the selection, and applies one of them as a single step. A tab strip
// along its bottom holds its one tab; releasing it hides the bar.

#include "controls/bars/CtrlBar.h"
#include "controls/tabs/CtrlTabs.h"
#include "views/VantorViewBars.h"

#include <memory>

class CSchedPropBrowse;
class CVantorBarCombinationsWnd;
class CVantorView;

class CVantorBarCombinations final : public CCtrlBar, public CVantorCombinationsBar {
    DECLARE_DYNAMIC(CVantorBarCombinations)

public:
    static constexpr UINT kBarId = 29508;
    static constexpr UINT kTabsId = 100;

    explicit CVantorBarCombinations(CVantorView& view);
    ~CVantorBarCombinations() override;

    // The tab strip and the window.
    void SetUp();

    bool IsShown() const override { return m_shown; }
    void Show(bool show) override;
    void SetSelection(const CSchedPropBrowse& selection) override;
    bool OnViewSelectionChanged(const CSchedFilter& filter) override;
    void StopAndDeselect() override;
    void OnDocumentChanged() override;
    // Shown, and the current search was started for exactly these kinds.
    bool IsSearchingFor(int kinds) const;

    CVantorBarCombinationsWnd& GetWindow() { return *m_wnd; }
    CCtrlTabs m_tabs;

protected:
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    LRESULT OnTabSelected(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    bool m_shown = false;
    CVantorView& m_view;
    int m_stripHeight = 30;
    std::unique_ptr<CVantorBarCombinationsWnd> m_wnd;
};

// Made on the view's thread, docked in the main frame's right-hand dock (the left one in right-to-left
// layout) as tall as the frame, hidden and set up; null when its window cannot be made.
std::unique_ptr<CVantorCombinationsBar> CreateCombinationsBar(CVantorView& view);
