#pragma once
// What the splitter tests share: a splitter that lets them read its protected state, with the
// thin metrics of the program's themed splitter unless the framework's own are asked for; pane
// views made from their run-time class that count the objects that went; and a top-level window
// at (100, 100) whose client area holds the splitter.

#include "platform/mfc/frames/SplitterWnd.h"
#include "platform/mfc/View.h"
#include "tests/support/ui/UiTestSupport.h"

#include <initializer_list>

namespace splitter_test {

class CTestSplitter : public CSplitterWnd {
public:
    // Bars and gaps of 5 pixels that take no share of the panes, inside a border of 2.
    explicit CTestSplitter(bool thin = true);

    using CSplitterWnd::GetHitRect;
    using CSplitterWnd::GetInsideRect;
    using CSplitterWnd::HitTest;
    using CSplitterWnd::m_bTracking;
    using CSplitterWnd::m_htTrack;
    using CSplitterWnd::m_ptTrackOffset;
    using CSplitterWnd::m_rectLimit;
    using CSplitterWnd::m_rectTracker;
    using CSplitterWnd::m_rectTracker2;
};

// A view with nothing to draw; the count of those deleted goes up as each goes.
class CCountedPane : public CView {
    DECLARE_DYNCREATE(CCountedPane)

public:
    ~CCountedPane() override;
    void OnDraw(CDC*) override {}

    static int deleted;

protected:
    CCountedPane() = default;
};

class SplitterHost {
public:
    explicit SplitterHost(SIZE client = SIZE{600, 400});
    ~SplitterHost();
    SplitterHost(const SplitterHost&) = delete;
    SplitterHost& operator=(const SplitterHost&) = delete;

    HWND Window() const { return m_window; }
    CWnd* Parent() const;
    // The host's client point on the screen.
    POINT Screen(POINT client) const;

    // A static splitter filling the client area, with a counted pane in every place, each as high
    // as its row's size and as wide as its column's, laid out.
    bool Split(CSplitterWnd& splitter, std::initializer_list<int> heights, std::initializer_list<int> widths) const;

private:
    ScriptedWindow m_script;
    HWND m_window = nullptr;
};

// The window's rectangle in its parent's client area.
RECT PlaceOf(const CWnd* window);

}  // namespace splitter_test
