/*
 * Runs a pane's kind buttons and tabs on real windows and checks where they stand, what they
 * select and when they paint. CSchedPropBrowses drives the two strips through seams, one over the
 * caption strip and one over the tab strip. In return, a click on a tab reaches the pane window as
 * WM_APP_TAB_SELECTED, and the pane hands the tab's index to the browses, which change their
 * selection. Strips and seams share a paint counter, so paints during a rebuild can be told from
 * later ones. Tests set options and selection first, then call Refresh and read the strips.
 */
#include "controls/panes/CtrlPaneKindCaption.h"
#include "controls/panes/CtrlPaneTabs.h"

#include "controls/ControlMessages.h"
#include "controls/CtrlButton.h"
#include "controls/caption/CtrlCaption.h"
#include "controls/tabs/CtrlTabs.h"
#include "graphics/GrfxUiMetrics.h"
#include "model/ObjSet.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowState.h"
#include "schedule/browse/SchedPropBrowses.h"
#include "tests/controls/TestTips.h"
#include "tests/schedule/TestCells.h"
#include "vocabulary/KindNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::List;

constexpr UINT kHintPhrase = 5659;

// A kind's button carries the phrase ID of the kind's name, so this one number serves both
// GetButton on the caption and SelectTab on the browses.
UINT KindButton(int kind)
{
    return static_cast<UINT>(GetKindNamePhrase(kind).GetPhraseId());
}

// Each counts its paints, and those while a rebuild has it switched off.
struct PaintCount {
    // The flag is read at the moment of the paint, so a paint lands in exactly one of the two
    // counters.
    void Count() { ++(rebuilding ? whileRebuilding : painted); }
    bool rebuilding = false;
    int painted = 0;
    int whileRebuilding = 0;
};

class CountingCaption : public CCtrlCaption {
public:
    void PaintChildBackground(CGrfxDC& dc, const CRect& rect) override
    {
        paints.Count();
        CCtrlCaption::PaintChildBackground(dc, rect);
    }
    PaintCount paints;
};

class CountingTabs : public CCtrlTabs {
public:
    // Called with one tab's index, so the counter holds tabs drawn, not repaints of the whole
    // strip.
    void DrawTab(CGrfxDC& dc, int index, CRgn& region) override
    {
        paints.Count();
        CCtrlTabs::DrawTab(dc, index, region);
    }
    PaintCount paints;
};

// The rebuild runs from drawing off to drawing on again, the last repaint left out.
template <class Seam, class Strip>
class Watched : public Seam {
public:
    // The strip is kept by reference and must outlive this object; the fixture declares both
    // strips before their seams.
    explicit Watched(Strip& strip) : Seam(strip), m_strip(strip) {}
    void SetRedraw(bool redraw) override
    {
        // The flag goes down before the seam switches drawing on and up only after it has switched
        // drawing off. Paints caused by the switching itself, such as the final repaint, therefore
        // count as ordinary ones.
        if (redraw)
            m_strip.paints.rebuilding = false;
        Seam::SetRedraw(redraw);
        if (!redraw)
            m_strip.paints.rebuilding = true;
    }

private:
    Strip& m_strip;
};

// A pane: its caption strip of kind buttons above its tab strip, the tabs' notices handed to the
// pane's selection.
class PaneWindow : public CWnd {
public:
    // Not owned; MakeBrowses points it at the current object. As long as it is null, tab notices
    // go on to CWnd like other messages.
    CSchedPropBrowses* browses = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP_TAB_SELECTED && browses != nullptr) {
            browses->OnTabSelected(static_cast<int>(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CtrlPaneControlsTest : public test::TipTest, protected test::TestCells {
protected:
    void SetUp() override
    {
        TipTest::SetUp();
        // Activity a1 has two teachers and a2 has one room, which is where the T1, T2 and R2 in
        // the expected texts come from.
        a1.ApplyRefs(kKindTeacher, List({&t1, &t2}));
        a2.ApplyRefs(kKindRoom, List({&r2}));
        m_pane.CreateEx(0, nullptr, L"Pane", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, m_main.m_hWnd, nullptr);
        ASSERT_TRUE(m_caption.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 150), &m_pane, 21377));
        ASSERT_TRUE(m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 150, 400, 174), &m_pane, 100));
        m_tabs.m_bUpright = TRUE;
        PumpUntilIdle();
    }
    void TearDown() override
    {
        // The browses were given pointers to both seams, so they go while the strips' windows
        // still exist; the children then go before the pane that holds them.
        m_browses.reset();
        m_tabs.DestroyWindow();
        m_caption.DestroyWindow();
        m_pane.DestroyWindow();
        TipTest::TearDown();
    }
    CSchedPropBrowses& MakeBrowses(bool vertical)
    {
        // The new object is built before the assignment deletes the previous one, and the pane is
        // pointed at it straight after, so one test can call this again for the other orientation.
        m_browses = std::make_unique<CSchedPropBrowses>(&m_paneTabs, &m_kindCaption, vertical);
        m_pane.browses = m_browses.get();
        return *m_browses;
    }
    // The result is in the caption's client coordinates, whatever the pane's place on the screen.
    CRect ButtonRect(int kind)
    {
        CRect rect;
        m_caption.GetButton(KindButton(kind))->GetWindowRect(&rect);
        m_caption.ScreenToClient(&rect);
        return rect;
    }
    // Walks the fixed kKindOrder, so a row and a column give the same list and positions play no
    // part. IsWindowVisible is also false if the caption or the pane is hidden.
    std::vector<int> ShownKinds()
    {
        std::vector<int> kinds;
        for (const int kind : CSchedPropBrowses::kKindOrder)
            if (m_caption.GetButton(KindButton(kind))->IsWindowVisible())
                kinds.push_back(kind);
        return kinds;
    }

    CObjSet& set = school.AddSet(L"Y");
    // Fixed sizes settle the expected rectangles: a 32-pixel button and a gap of 4 make a step of
    // 36, so buttons start at 2, 38, 74 and 110 along a row and at 1, 37, 73 and 109 down a
    // column.
    ScopedValue<CSize> m_barButton{UiBarButtonSize, CSize(32, 32)};
    ScopedValue<int> m_barGap{UiBarGap, 4};
    PaneWindow m_pane;
    CountingCaption m_caption;
    CountingTabs m_tabs;
    Watched<CCtrlPaneKindCaption, CountingCaption> m_kindCaption{m_caption};
    Watched<CCtrlPaneTabs, CountingTabs> m_paneTabs{m_tabs};
    std::unique_ptr<CSchedPropBrowses> m_browses;
};

// A column lists the kinds in the reverse of the row's order. The kind whose tab opens differs as
// well: the room R2 in the row, the two activities in the column.
TEST_F(CtrlPaneControlsTest, TheShownKindsButtonsStandFromTwoOneInARowOrAColumn)
{
    const struct {
        std::string name;
        bool vertical;
        std::vector<std::pair<int, CRect>> buttons;
        std::string objects;  // of the one tab
    } cases[] = {
        {"row", false,
            {{kKindTeacher, {2, 1, 34, 33}}, {kKindRoom, {38, 1, 70, 33}}, {kKindSet, {74, 1, 106, 33}},
                {kKindActivity, {110, 1, 142, 33}}},
            "R2"},
        {"column", true,
            {{kKindActivity, {2, 1, 34, 33}}, {kKindSet, {2, 37, 34, 69}}, {kKindRoom, {2, 73, 34, 105}},
                {kKindTeacher, {2, 109, 34, 141}}},
            "A1 A2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSchedPropBrowses& browses = MakeBrowses(c.vertical);
        browses.m_perKindTabs = 1;
        browses.SetKindHint(-1, kHintPhrase);
        browses.SetSelection(CSchedPropBrowse(6, List({&a1, &a2, &set})), false);
        EXPECT_TRUE(browses.Refresh(true));
        EXPECT_EQ(ShownKinds(), (std::vector<int>{kKindTeacher, kKindRoom, kKindSet, kKindActivity}));
        for (const auto& [kind, rect] : c.buttons)
            EXPECT_EQ(ButtonRect(kind), rect) << kind;
        // The strip's own layout, as when the pane is resized, keeps them where they are.
        m_caption.RecalcLayout();
        for (const auto& [kind, rect] : c.buttons)
            EXPECT_EQ(ButtonRect(kind), rect) << kind << " laid out again";
        // The pressed kind's one tab, active, with its objects as its data.
        ASSERT_EQ(m_tabs.GetTabCount(), 1);
        int active = -1;
        EXPECT_TRUE(m_tabs.GetActiveTab(active));
        EXPECT_EQ(active, 0);
        EXPECT_EQ(test::Ids(m_paneTabs.GetTabObjects(0)), c.objects);
        EXPECT_EQ(test::Ids(browses.GetSelection()), c.objects);
    }
}

TEST_F(CtrlPaneControlsTest, AKindButtonsTipIsTheKindsNameAndItsHint)
{
    CSchedPropBrowses& browses = MakeBrowses(false);
    browses.SetKindHint(-1, kHintPhrase);
    browses.SetSelection(CSchedPropBrowse(3, List({&t1})), false);
    browses.Refresh(true);
    CCtrlButton& button = *m_caption.GetButton(KindButton(kKindTeacher));
    CString caption;
    button.GetWindowText(caption);
    EXPECT_TRUE(caption.IsEmpty()) << "an image button";
    // ButtonRect answers in the caption's coordinates, while the mouse is moved in screen
    // coordinates.
    CPoint centre = ButtonRect(kKindTeacher).CenterPoint();
    m_caption.ClientToScreen(&centre);
    MoveTo(centre);
    Pass(1500);
    ASSERT_TRUE(Shown(Current()));
    // Find gives -1 when the text is missing. The first seven characters of the hint are enough to
    // show that it is part of the tip.
    EXPECT_NE(CurrentTip()->Text().Find(CDataStringID(static_cast<int>(kHintPhrase)).GetText().Left(7)), -1);
}

TEST_F(CtrlPaneControlsTest, TheSelectionIsTheUnionOfTheShownTabsObjects)
{
    CSchedPropBrowses& browses = MakeBrowses(false);
    browses.m_perKindTabs = 1;
    // With this option a1's two teachers get a tab each instead of sharing one.
    browses.m_onePerObject = 1;
    browses.SetSelection(CSchedPropBrowse(6, List({&a1})), false);
    browses.Refresh(true);
    ASSERT_TRUE(browses.SelectTab(KindButton(kKindTeacher)));
    EXPECT_TRUE(m_caption.GetButton(KindButton(kKindTeacher))->GetCheck());
    EXPECT_EQ(m_tabs.GetTabCount(), 2) << "one per teacher";
    EXPECT_EQ(test::Ids(browses.GetSelection()), "T1");
    // Ctrl and a click add the second tab to the shown ones.
    const CPoint point = m_tabs.GetTabRect(1).CenterPoint();
    // The click is sent and the selection is read without pumping, so the notice to the pane and
    // OnTabSelected must have run by the time these calls return.
    m_tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(point.x, point.y));
    m_tabs.SendMessage(WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(point.x, point.y));
    EXPECT_EQ(test::Ids(browses.GetSelection()), "T1 T2");
}

TEST_F(CtrlPaneControlsTest, NeitherWindowPaintsWhileTheButtonsAndTabsAreRebuilt)
{
    CSchedPropBrowses& browses = MakeBrowses(false);
    browses.SetSelection(CSchedPropBrowse(3, List({&t1, &t2})), false);
    // Drops the paints made while setting up. The whileRebuilding counters are left as they are,
    // so a paint during an earlier rebuild would fail the test too.
    m_caption.paints.painted = m_tabs.paints.painted = 0;
    browses.Refresh(true);
    EXPECT_EQ(ShownKinds(), (std::vector<int>{kKindTeacher}));
    EXPECT_EQ(m_caption.paints.whileRebuilding, 0);
    EXPECT_EQ(m_tabs.paints.whileRebuilding, 0);
    EXPECT_GT(m_caption.paints.painted, 0) << "both repainted at the end";
    EXPECT_GT(m_tabs.paints.painted, 0);
}

}  // namespace
