/*
 * Checks how panes come and go inside a splitter: made from a run-time class, refused, carried
 * along to another view, and destroyed with their splitter. Two sibling views under one host split
 * themselves, and each holds its splitter through a plain owning pointer. The static count of
 * deleted panes is the state they share: the fixture zeroes it before a test, and each test
 * compares it once its splitters have gone. Rectangles, ids and window handles show the rest.
 */
#include "platform/mfc/frames/SplitterWnd.h"
#include "platform/mfc/View.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/platform/mfc/SplitterFixture.h"

#include <gtest/gtest.h>

#include <utility>

namespace splitter_test {

namespace {

// A pane whose window refuses to be made.
class CRefusingPane : public CCountedPane {
    DECLARE_DYNCREATE(CRefusingPane)

protected:
    CRefusingPane() = default;

    // An answer of -1 to WM_CREATE makes the window creation fail after the object exists. The
    // function is not virtual, so it runs only through the ON_WM_CREATE entry in the message map
    // below.
    int OnCreate(CREATESTRUCT*) { return -1; }

    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CRefusingPane, CCountedPane)

BEGIN_MESSAGE_MAP(CRefusingPane, CCountedPane)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// A view that splits itself into two panes of a class, one above the other or side by side, and
// deletes the splitter again, as the program's grid view does.
class CSplittingView : public CView {
public:
    CSplittingView() = default;
    ~CSplittingView() override { DeleteSplitter(); }

    bool Split(bool twoRows, const CRuntimeClass* paneClass)
    {
        CRect client;
        GetClientRect(client);
        const int rows = twoRows ? 2 : 1;
        const int columns = twoRows ? 1 : 2;
        const SIZE size =
            twoRows ? SIZE{client.Width(), client.Height() / 2} : SIZE{client.Width() / 2, client.Height()};
        auto* const made = new CTestSplitter;
        // The chain stops at the first failure, so a first pane that cannot be made means the
        // second is not tried. The last place is (1, 0) for two rows and (0, 1) for two columns.
        if (!made->CreateStatic(this, rows, columns, WS_CHILD | WS_VISIBLE, 0xE900) ||
            !made->CreateView(0, 0, paneClass, size, nullptr) ||
            !made->CreateView(rows - 1, columns - 1, paneClass, size, nullptr)) {
            // Takes the splitter's window and any pane already made with it, so the view is left
            // with no child and its pointer still null.
            delete made;
            return false;
        }
        // The old pointer is overwritten unseen, so a caller deletes the former splitter before
        // splitting again.
        splitter = made;
        splitter->MoveWindow(client);
        return true;
    }
    void DeleteSplitter()
    {
        delete splitter;
        // The destructor calls this function too; the null makes that second delete do nothing.
        splitter = nullptr;
    }
    void OnDraw(CDC*) override {}

    CTestSplitter* splitter = nullptr;
};

class SplitterPanesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The count is static and would otherwise carry over from the test before.
        CCountedPane::deleted = 0;
        for (CSplittingView*& view : views) {
            view = new CSplittingView;
            ASSERT_TRUE(
                view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), host.Parent(), 21601));
        }
    }
    void TearDown() override
    {
        // No delete follows, because a CView deletes its own object when its window is destroyed.
        // Its destructor then deletes a splitter it still holds.
        for (CSplittingView* const view : views)
            view->DestroyWindow();
    }

    SplitterHost host;
    CSplittingView* views[2] = {};
};

}  // namespace

TEST_F(SplitterPanesTest, AViewSplitsIntoTwoPanesOfTheClassAtEitherEnd)
{
    struct Split {
        bool twoRows;
        int lastId;
        RECT first;
        RECT last;
    };
    // Halves of 400 x 300, the last pane taking what the first leaves inside the border.
    const Split splits[] = {{true, 0xE910, {2, 2, 398, 152}, {2, 157, 398, 298}},
        {false, 0xE901, {2, 2, 202, 298}, {207, 2, 398, 298}}};
    for (const Split& split : splits) {
        SCOPED_TRACE(split.twoRows ? "two rows" : "two columns");
        CSplittingView& view = *views[0];
        ASSERT_TRUE(view.Split(split.twoRows, RUNTIME_CLASS(CCountedPane)));
        CTestSplitter& splitter = *view.splitter;
        const int rows = splitter.GetRowCount();
        const int columns = splitter.GetColumnCount();
        EXPECT_EQ(std::make_pair(rows, columns), split.twoRows ? std::make_pair(2, 1) : std::make_pair(1, 2));

        CWnd* const first = splitter.GetPane(0, 0);
        CWnd* const last = splitter.GetPane(rows - 1, columns - 1);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(first->IsKindOf(RUNTIME_CLASS(CCountedPane)));
        EXPECT_TRUE(last->IsKindOf(RUNTIME_CLASS(CCountedPane)));
        EXPECT_EQ(PlaceOf(first), split.first);
        EXPECT_EQ(PlaceOf(last), split.last);
        // The splitter and its first pane share their id, each found among its own parent's children.
        EXPECT_EQ(first->GetDlgCtrlID(), 0xE900);
        // Ids grow by 16 a row and by 1 a column: 0xE900 + 1 * 16 is 0xE910 for the lower pane,
        // 0xE900 + 1 is 0xE901 for the right one.
        EXPECT_EQ(last->GetDlgCtrlID(), split.lastId);
        EXPECT_EQ(view.GetDlgItem(0xE900), &splitter);
        EXPECT_EQ(splitter.GetDlgItem(0xE900), first);
        int row = -1;
        int column = -1;
        EXPECT_TRUE(splitter.IsChildPane(last, &row, &column));
        EXPECT_EQ(std::make_pair(row, column), std::make_pair(rows - 1, columns - 1));

        // The next turn splits the same view, so the pointer and the child id 0xE900 have to be
        // free again. Two panes go in each turn, which makes the 4 below.
        view.DeleteSplitter();
    }
    EXPECT_EQ(CCountedPane::deleted, 4);
}

TEST_F(SplitterPanesTest, APaneThatCannotBeMadeLeavesNoSplitter)
{
    const std::pair<const char*, const CRuntimeClass*> classes[] = {
        {"a window that refuses", RUNTIME_CLASS(CRefusingPane)},
        {"a class of no window", RUNTIME_CLASS(CObject)},
        {"a window class that cannot be made from its record", RUNTIME_CLASS(CView)},
    };
    for (const auto& [name, paneClass] : classes) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(views[0]->Split(true, paneClass));
        EXPECT_EQ(views[0]->splitter, nullptr);
        EXPECT_EQ(GetWindow(views[0]->m_hWnd, GW_CHILD), nullptr);
    }
    // Only the first class gets as far as a counted object; the other two produce none.
    EXPECT_EQ(CCountedPane::deleted, 1) << "the refused object, once";

    // A failed pane leaves its place free and its row's size as it was.
    CTestSplitter splitter;
    ASSERT_TRUE(splitter.CreateStatic(views[1], 3, 1));
    ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(CCountedPane), SIZE{200, 100}, nullptr));
    // The failure must leave the splitter usable: the row after it is still filled, and the layout
    // below runs with a hole in the middle.
    EXPECT_FALSE(splitter.CreateView(1, 0, RUNTIME_CLASS(CRefusingPane), SIZE{200, 50}, nullptr));
    EXPECT_EQ(splitter.GetPane(1, 0), nullptr);
    ASSERT_TRUE(splitter.CreateView(2, 0, RUNTIME_CLASS(CCountedPane), SIZE{200, 100}, nullptr));
    splitter.MoveWindow(0, 0, 200, 300);
    int current = -1;
    int minimum = -1;
    splitter.GetRowInfo(1, current, minimum);
    EXPECT_EQ(current, 0);
    // Destroying the window while the splitter object still lives is enough to delete its panes: 1
    // from the loop, 1 refused here and 2 made give 4.
    splitter.DestroyWindow();
    EXPECT_EQ(CCountedPane::deleted, 4);
}

TEST_F(SplitterPanesTest, ASplitterMovedToAnotherViewKeepsItsPanesAndDeletingItDestroysThem)
{
    ASSERT_TRUE(views[0]->Split(false, RUNTIME_CLASS(CCountedPane)));
    // Ownership leaves the first view here. Were its pointer kept, both views would delete the
    // same splitter.
    CTestSplitter* const splitter = std::exchange(views[0]->splitter, nullptr);
    const HWND first = splitter->GetPane(0, 0)->m_hWnd;
    const HWND last = splitter->GetPane(0, 1)->m_hWnd;

    // The panes are children of the splitter's window, not of the view, so they follow it with
    // their handles unchanged.
    splitter->SetParent(views[1]);
    views[1]->splitter = splitter;
    EXPECT_EQ(GetParent(splitter->m_hWnd), views[1]->m_hWnd);
    EXPECT_EQ(GetWindow(views[0]->m_hWnd, GW_CHILD), nullptr);
    EXPECT_TRUE(IsChild(views[1]->m_hWnd, first));
    EXPECT_TRUE(IsChild(views[1]->m_hWnd, last));
    EXPECT_EQ(splitter->GetPane(0, 0)->m_hWnd, first);
    EXPECT_EQ(splitter->GetPane(0, 1)->m_hWnd, last);

    views[1]->DeleteSplitter();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(IsWindow(last));
    EXPECT_EQ(CCountedPane::deleted, 2) << "each pane once";
}

}  // namespace splitter_test
