#pragma once
// What the resizable bars' tests share: a shown frame at (100, 100) with a client area of 800 x 600
// and the program's four dock bars, and a bar that notes its size-move messages, its non-client
// paintings and the frame's redraw guard while it is moved.

#include "controls/bars/CtrlBar.h"
#include "controls/bars/VantorDockBar.h"
#include "platform/mfc/FrameWnd.h"
#include "tests/support/mfc/TestApplication.h"

#include <vector>

namespace bars_test {

class CTestBar : public CCtrlBar {
public:
    using CCtrlBar::CCtrlBar;

    // Shown, allowed at every side.
    BOOL CreateIn(CWnd* parent, UINT id, LPCTSTR title = L"Pane");

    void PaintNonClient(CDC* dc, CRect rect) override
    {
        ++nonClientPaints;
        CCtrlBar::PaintNonClient(dc, rect);
    }
    void OnMaximizeInRow() override { ++maximized; }
    void OnExtraButton() override { ++extra; }

    std::vector<UINT> sizeMoves;
    int nonClientPaints = 0;
    int maximized = 0;
    int extra = 0;
    // The frame's redraw counter at each move of the bar.
    std::vector<int> guardsWhenMoved;

protected:
    LRESULT OnEnterSizeMove(WPARAM, LPARAM);
    LRESULT OnExitSizeMove(WPARAM, LPARAM);
    void OnWindowPosChanged(WINDOWPOS* position);

    DECLARE_MESSAGE_MAP()
};

class DockedBarsFixture {
public:
    DockedBarsFixture();
    // Bars made by a test must go first: they are members of the test, destroyed before this.
    ~DockedBarsFixture();
    DockedBarsFixture(const DockedBarsFixture&) = delete;
    DockedBarsFixture& operator=(const DockedBarsFixture&) = delete;

    CFrameWnd& Frame() { return *m_frame; }
    CVantorDockBar& DockBarOf(UINT id) const;
    // The bar's window in the frame's client coordinates.
    CRect PlaceOf(const CWnd& bar) const;
    // The thread's idle update of the frame and its bars, as the application's idle time runs it.
    void IdleUpdate();
    // The frame laid out, with the bars' pending delayed work.
    void Layout();
    // The bars made with ids from 0xE810 on, docked in one new row of the dock bar, laid out.
    void DockInOneRow(const std::vector<CTestBar*>& bars, UINT dockBarId);

    TestApplication run;

private:
    CFrameWnd* m_frame = nullptr;
};

}  // namespace bars_test
