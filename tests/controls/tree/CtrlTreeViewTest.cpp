/*
 * Puts a CCtrlTreeView into a bare popup frame and checks that its tree fills it at each size
 * tried, that a click does not make it the active view, and which scroll bar colours each way of
 * construction gives. The fixture makes the frame, Place creates the view in it and runs its
 * initial update, and PlaceIn measures one window in the coordinates of another. Views that get a
 * window belong to the frame and go with it in TearDown.
 */
#include "controls/tree/CtrlTreeView.h"

#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxServices.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/TestBaseWindows.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CtrlTreeViewTest : public test::BaseWindowsTest {
protected:
    void SetUp() override
    {
        BaseWindowsTest::SetUp();
        // The frame deletes itself with its window, and its view with it.
        m_frame = new CFrameWnd;
        // The frame must be visible, or the check that the placeholder is hidden would pass for
        // any child.
        ASSERT_TRUE(m_frame->CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    }
    void TearDown() override
    {
        // Windows go first, so that none is left holding the shared images and fonts deleted next.
        m_frame->DestroyWindow();
        DeleteAllImageLists();
        DeleteAllFonts();
    }
    // The update is called by hand because no document template does it here. A failed assertion
    // leaves only this helper and not the calling test.
    void Place(CCtrlTreeView& view)
    {
        ASSERT_TRUE(
            view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), m_frame, AFX_IDW_PANE_FIRST, nullptr));
        view.OnInitialUpdate();
    }
    static RECT PlaceIn(const CWnd& window, const CWnd& other)
    {
        RECT rect;
        window.GetWindowRect(&rect);
        // Passing two points maps both corners of the rectangle from screen coordinates in one
        // call.
        MapWindowPoints(nullptr, other.m_hWnd, reinterpret_cast<LPPOINT>(&rect), 2);
        return rect;
    }

    CGrfxServices m_services;
    CFrameWnd* m_frame = nullptr;
};

TEST_F(CtrlTreeViewTest, TheTreeFillsTheViewAtEverySizeAndTheViewShowsNoScrollBarOfItsOwn)
{
    auto* const view = static_cast<CCtrlTreeView*>(RUNTIME_CLASS(CCtrlTreeView)->CreateObject());
    Place(*view);
    EXPECT_EQ(view->templateId, 21599u);
    ASSERT_NE(view->m_tree.m_hWnd, nullptr);
    EXPECT_EQ(view->m_tree.GetDlgCtrlID(), 373);
    EXPECT_EQ(view->m_tree.GetParent(), view);
    // The placeholder remains a child of the view but must stay hidden, since the tree takes up
    // the whole area.
    const CWnd* const placeholder = view->GetDlgItem(21796);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->IsWindowVisible());

    // The small size is where a view would want scroll bars, and zero is the limit; the last size
    // returns to the start.
    for (const SIZE size : {SIZE{120, 80}, SIZE{0, 0}, SIZE{300, 200}}) {
        view->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
        EXPECT_EQ(PlaceIn(view->m_tree, *view), (RECT{0, 0, size.cx, size.cy})) << size.cx << " x " << size.cy;
        EXPECT_EQ(view->GetStyle() & (WS_VSCROLL | WS_HSCROLL), 0u) << size.cx << " x " << size.cy;
    }
    // Sends what a left click in the client area would cause. CView's own handler would also make
    // the view the frame's active one.
    EXPECT_EQ(SendMessage(view->m_hWnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_frame->m_hWnd),
                  MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
        MA_ACTIVATE);
    EXPECT_EQ(m_frame->GetActiveView(), nullptr) << "a click activates the window, not the view";
}

TEST_F(CtrlTreeViewTest, DynamicCreationGivesTheFlatBarsAndThePropertiesPanesConstructorTheDefaults)
{
    const CCtrlScrollBarColors flat = CCtrlScrollBarColors::Flat();
    const CCtrlScrollBarColors defaults;
    auto* const made = static_cast<CCtrlTreeView*>(RUNTIME_CLASS(CCtrlTreeView)->CreateObject());
    Place(*made);
    // Never gets a window, so its colours come from the constructor alone, and nothing but this
    // pointer deletes it.
    const auto plain = std::make_unique<CCtrlTreeView>(false);
    for (const int entry : {CCtrlScrollBarColors::kBackgroundEnd, CCtrlScrollBarColors::kBackgroundStart,
             CCtrlScrollBarColors::kThumb, CCtrlScrollBarColors::kGlyph, CCtrlScrollBarColors::kDisabledGlyph}) {
        EXPECT_EQ(made->m_tree.GetScrollBars().m_colors[entry], flat[entry]) << entry;
        EXPECT_EQ(plain->m_tree.GetScrollBars().m_colors[entry], defaults[entry]) << entry;
    }
    // The loop only compares with whatever Flat returns; these lines tie four of its entries to
    // their theme slots.
    EXPECT_EQ(flat[CCtrlScrollBarColors::kBackgroundEnd], CDataColor(THEME_CELL_BACK, 0));
    EXPECT_EQ(flat[CCtrlScrollBarColors::kThumb], CDataColor(THEME_WINDOW_SOFT, 0));
    EXPECT_EQ(flat[CCtrlScrollBarColors::kGlyph], CDataColor(THEME_LINE, 0));
    EXPECT_EQ(flat[CCtrlScrollBarColors::kDisabledGlyph], CDataColor(THEME_WINDOW_LIGHT, 0));
}

}  // namespace
