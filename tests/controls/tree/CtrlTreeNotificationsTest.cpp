/*
 * Plays the tree's header and child trees by sending their notices, and checks how the tree sorts,
 * checks rows, sizes columns and passes notices on. HeaderTells sends the tree a WM_NOTIFY as the
 * header would; Order reads the result back from the model, and m_notices records what the parent
 * is told. The model is filled before the tree is attached to it, and its owner can refuse a sort.
 */
#include "controls/tree/CtrlTree.h"

#include "platform/ui/input/Input.h"
#include "platform/ui/messages/MessageClock.h"
#include "tests/controls/tree/TestTreeInput.h"
#include "tests/controls/tree/TestTreeNotices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Node = CDataTreeNode;

using test::HandClock;

// refuses is read at each sort, so a test can switch the refusal on and off between clicks.
class SortOwner : public CDataTreeOwner {
public:
    bool OnBeforeSort(CDataTree*, int, CDataTreeCompare, bool*, bool, const RECT*) override { return !refuses; }
    bool refuses = false;
};

class TreeNotificationsTest : public test::TreeNoticesTest {
protected:
    void SetUp() override
    {
        TreeNoticesTest::SetUp();
        m_model.AddColumn(1, L"Name", 0, -1, 50);
        m_model.AddColumn(2, L"Rank", 0, -1, 50);
        // The three orders differ, so each result tells which sort ran: BCA as inserted, ABC by
        // name and BAC by rank.
        for (const auto& [name, rank] : {std::pair{L"Bravo", L"1"}, std::pair{L"Charlie", L"3"},
                 std::pair{L"Alpha", L"2"}}) {
            Node* const node = m_model.InsertItem(name, TVI_ROOT, TVI_LAST, nullptr, false);
            node->GetItem().SetCellText(1, CDataStringID(rank));
        }
        MakeNoted(m_tree);
        m_tree.SetDataTree(&m_model, true, true, true);
    }
    void TearDown() override
    {
        m_tree.DestroyWindow();
        TreeNoticesTest::TearDown();
    }
    // The window and id are those of the tree's real header, so the tree takes the notice for its
    // header's own; column is the index of the header item.
    LRESULT HeaderTells(UINT code, int column)
    {
        NMHEADERW told;
        told.hdr.hwndFrom = m_tree.GetHeader().GetSafeHwnd();
        told.hdr.idFrom = kTreeHeaderId;
        told.hdr.code = code;
        told.iItem = column;
        return m_tree.SendMessage(WM_NOTIFY, kTreeHeaderId, reinterpret_cast<LPARAM>(&told));
    }
    // The first letters of the top-level rows from top to bottom, read from the model and not from
    // the window; "BCA" after SetUp.
    std::wstring Order() const
    {
        std::wstring order;
        for (const Node* node = m_model.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext())
            order += static_cast<LPCWSTR>(node->GetItem().GetText().Left(1));
        return order;
    }

    // Owner, model and tree are declared in this order so that each is destroyed before the one it
    // refers to.
    SortOwner m_owner;
    CDataTree m_model{&m_owner, 1};
    CCtrlTree m_tree;
};

TEST_F(TreeNotificationsTest, HeaderClicksSortAndASecondClickSoonTurnsTheOrder)
{
    // Time stands still unless the test moves it, so the limit between two clicks can be met to
    // the millisecond.
    HandClock clock;
    HeaderTells(HDN_ITEMCLICKW, 0);
    EXPECT_EQ(Order(), L"BCA");  // not sortable

    m_tree.m_bSortable = true;
    struct Step {
        const char* name;
        DWORD after;
        int column;
        const wchar_t* order;
    };
    // Each delay counts from the click before. After exactly 5000 ms a second click on the column
    // still turns ABC into CBA; after 6000 ms it counts as a first click and sorts upwards again.
    // A click on another column starts upwards however soon it comes.
    const Step steps[] = {
        {"first click", 0, 0, L"ABC"},
        {"again within 5 seconds", 5000, 0, L"CBA"},
        {"again after 6 seconds", 6000, 0, L"ABC"},
        {"another column", 10, 1, L"BAC"},
        {"that column again", 10, 1, L"CAB"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        clock.now += step.after;
        HeaderTells(HDN_ITEMCLICKW, step.column);
        EXPECT_EQ(Order(), step.order);
    }

    // A refused sort changes neither the order nor the column remembered.
    m_owner.refuses = true;
    clock.now += 10;
    HeaderTells(HDN_ITEMCLICKW, 0);
    EXPECT_EQ(Order(), L"CAB");
    m_owner.refuses = false;
    clock.now += 10;
    // The earlier sort by rank still stands, so this click turns CAB into BAC, the ranks 1, 2, 3.
    HeaderTells(HDN_ITEMCLICKW, 1);
    EXPECT_EQ(Order(), L"BAC");
}

TEST_F(TreeNotificationsTest, TheHeadersCheckMarkChecksEveryRowAndTheRightButtonGoesToTheParent)
{
    m_tree.SetChoiceMode(0, 0x02);
    // Each row needs the check box style, or the header's mark would have nothing to check in it.
    for (Node* node = m_model.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext())
        node->GetItem().SetStyle(2);
    HeaderTells(kHeaderCheckMarkClick, 0);
    EXPECT_EQ(m_tree.GetCheckCount(), 3);
    EXPECT_TRUE(m_tree.GetHeader().IsColumnChecked(0));
    const CCtrlTreeNotify* const told = m_notices.Last(TREEN_UPDATED);
    ASSERT_NE(told, nullptr);
    // The parent hears of the change under TVI_ROOT, which stands for all rows, with the new check
    // state as the value.
    EXPECT_EQ(told->item, TVI_ROOT);
    EXPECT_EQ(told->value, 1);
    HeaderTells(kHeaderCheckMarkClick, 0);
    EXPECT_EQ(m_tree.GetCheckCount(), 0);

    HeaderTells(kHeaderRightButton, 0);
    ASSERT_EQ(m_notices.rightPresses.size(), 1u);
    // The press is passed on at the cursor's place in the parent's client coordinates, not the
    // header's, so the expected point is converted the same way.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    m_notices.ScreenToClient(&cursor);
    EXPECT_EQ(m_notices.rightPresses[0], MAKELPARAM(cursor.x, cursor.y));
}

TEST_F(TreeNotificationsTest, TheHeadersDividerDoubleClickSizesTheColumnsAgain)
{
    // The width from this first sizing is the reference; the column is then narrowed to 10 through
    // the header, so that a double click that did nothing would show.
    m_tree.AutoSizeColumns(nullptr);
    const int shared = m_tree.GetColumnWidth(0);
    ASSERT_GT(shared, 10);
    HDITEMW narrow;
    narrow.mask = HDI_WIDTH;
    narrow.cxy = 10;
    m_tree.GetHeader().SetItem(0, narrow, false);
    ASSERT_EQ(m_tree.GetColumnWidth(0), 10);
    HeaderTells(kHeaderDividerDoubleClick, 0);
    EXPECT_EQ(m_tree.GetColumnWidth(0), shared);
}

TEST_F(TreeNotificationsTest, AChildTreesNoticesReachTheParentUnderTheTreesId)
{
    CCtrlTree child;
    ASSERT_TRUE(child.Create(WS_CHILD, CRect(0, 0, 50, 50), &m_tree, 500));
    CCtrlTreeNotify clicked;
    clicked.value = 4;
    EXPECT_EQ(child.SendNotify(TREEN_ITEMCLICK, clicked), 0);
    ASSERT_EQ(m_notices.told.size(), 1u);
    // The parent sees the tree's own id, 100, as the sender, while the record inside still names
    // the child: id 500 and its window.
    EXPECT_EQ(m_notices.told[0].id, 100u);
    EXPECT_EQ(m_notices.told[0].record.header.idFrom, 500u);
    EXPECT_EQ(m_notices.told[0].record.header.hwndFrom, child.GetSafeHwnd());
    EXPECT_EQ(m_notices.told[0].record.value, 4);
    child.DestroyWindow();

    // A child with the drop tree's id is the exception: its notice stops at the tree, and the
    // count stays at 1.
    CCtrlTree dropDown;
    ASSERT_TRUE(dropDown.Create(WS_CHILD, CRect(0, 0, 50, 50), &m_tree, kTreeDropTreeId));
    dropDown.SendNotify(TREEN_ITEMCLICK, clicked);
    EXPECT_EQ(m_notices.told.size(), 1u);
    dropDown.DestroyWindow();

    // The sub-tree's click is passed on, then answered by the tree's own entry.
    CDataTree rows(nullptr, 2);
    rows.AddColumn(1, L"Row");
    rows.InsertItem(L"Row", TVI_ROOT, TVI_LAST, nullptr, false);
    m_tree.ShowSubTree(true, &rows, 0, 0);
    ASSERT_NE(m_tree.GetSubTree(), nullptr);
    // The answer is 1 where the ordinary child got 0, although the parent is told in both cases.
    EXPECT_EQ(m_tree.GetSubTree()->SendNotify(TREEN_ITEMCLICK, clicked), 1);
    ASSERT_EQ(m_notices.told.size(), 2u);
    EXPECT_EQ(m_notices.told[1].id, 100u);
    EXPECT_EQ(m_notices.told[1].record.header.idFrom, kTreeSubTreeId);
}

TEST_F(TreeNotificationsTest, NoticesGoToTheOwnerWindowElseTheParentElseNowhere)
{
    test::TestTreeNotices owner;
    owner.CreateEx(0, nullptr, L"Owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
    m_tree.SetOwner(&owner);
    m_tree.NotifySelChanged();
    EXPECT_EQ(m_notices.told.size(), 0u);
    ASSERT_EQ(owner.Count(TVN_SELCHANGEDW), 1);
    const CCtrlTreeNotify& told = owner.told[0].record;
    EXPECT_EQ(told.header.hwndFrom, m_tree.GetSafeHwnd());
    EXPECT_EQ(told.header.idFrom, 100u);
    // The owner is taken back before its window goes, so the tree is not left with a destroyed
    // one.
    m_tree.SetOwner(nullptr);
    owner.DestroyWindow();

    // This tree has no window, so there is neither owner nor parent to tell. The call returns 0
    // and leaves the record as it was: accept stays true and the header's code stays 0.
    CCtrlTree alone;
    CCtrlTreeNotify ended;
    ended.accept = true;
    ended.text = L"typed";
    EXPECT_EQ(alone.SendNotify(TREEN_ENDEDIT, ended), 0);
    EXPECT_TRUE(ended.accept);
    EXPECT_EQ(ended.header.code, 0u);
}

}  // namespace
