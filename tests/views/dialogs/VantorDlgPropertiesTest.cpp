/*
 * Checks the dialog that shows a tree of values below a message: when it draws lines, how it fits
 * the tree's height and width, and how it points a tip at a row. CTestProperties fills the tree as
 * it is constructed, and Show runs it once and returns a ShownTree read while the window was open.
 * The last test needs no window and covers the order in which backup files are sorted.
 */
#include "views/dialogs/VantorDlgProperties.h"

#include "controls/tree/CtrlTreeEditKinds.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "views/dialogs/VantorDlgRestoreFile.h"

#include <vector>

namespace test {
namespace {

// Rows 1 to count of short values, or one long one, and a branch (10) with a row (11) inside it,
// collapsed.
class CTestProperties : public CVantorDlgProperties {
public:
    // FindRow finds a row by the number stored as its item data. The plain rows take 1 to rows and
    // the branch takes 10 and 11, so rows has to stay below 10 when a branch is wanted.
    CTestProperties(int rows, int treeHeight, const CString& value = L"v", bool branch = false)
        : CVantorDlgProperties(L"Check these.", L"Properties", MB_OKCANCEL, treeHeight)
    {
        for (int row = 1; row <= rows; ++row)
            AddValueRow(static_cast<DWORD>(row), 2814, value, kEditText);
        if (branch) {
            const HTREEITEM parent = AddValueRow(10, 3891, L"", kEditNone);
            // Placed under the branch, which nothing here expands, so row 11 exists but is not on
            // display when the dialog opens.
            const HTREEITEM inside = m_tree.InsertItem(L"Inside", parent, TVI_LAST);
            m_tree.SetItemData(inside, 11);
        }
    }
};

using ScriptedProperties = ScriptedDialog<CTestProperties>;

// Lines and header start at -1, because 0 is a value that the tests expect and an unread field
// must not match it.
struct ShownTree {
    int rowLines = -1;
    int columnLines = -1;
    int headerHeight = -1;
    int rowsInView = 0;
    int rows = 0;
    bool scrolls = false;
    CRect tree;    // in the dialog's client area
    CRect client;
    CRect window;
};

class VantorDlgPropertiesTest : public DialogsTest {
protected:
    static ShownTree Read(ScriptedProperties& dialog)
    {
        ShownTree shown;
        CCtrlTree& tree = dialog.GetTree();
        shown.rowLines = tree.m_nRowLines;
        shown.columnLines = tree.m_nColumnLines;
        shown.headerHeight = tree.m_nHeaderHeight;
        shown.rowsInView = tree.CountRowsInView(true);
        shown.rows = tree.GetItemCount();
        shown.scrolls = tree.HasVerticalScrollBar();
        shown.tree = dialog.RectOf(tree);
        dialog.GetClientRect(&shown.client);
        dialog.GetWindowRect(&shown.window);
        return shown;
    }
    ShownTree Show(int rows, int treeHeight, const CString& value = L"v")
    {
        ShownTree shown;
        ScriptedProperties dialog(rows, treeHeight, value);
        dialog.Run({[&](ScriptedProperties& open) {
            // Everything is read before EndDialog, since the tree and its sizes need the open
            // window.
            shown = Read(open);
            open.EndDialog(IDCANCEL);
        }});
        return shown;
    }
};

TEST_F(VantorDlgPropertiesTest, LinesAreDrawnOnlyFromThreeRowsOnAndNoHeaderIsShown)
{
    // Two rows still go without lines and the third brings them, for rows and columns alike.
    for (const auto& [rows, lines] : {std::pair(1, 0), std::pair(2, 0), std::pair(3, 1)}) {
        SCOPED_TRACE(rows);
        const ShownTree shown = Show(rows, CVantorDlgProperties::kFitRows);
        EXPECT_EQ(shown.rowLines, lines);
        EXPECT_EQ(shown.columnLines, lines);
        EXPECT_EQ(shown.headerHeight, 0);
    }
}

TEST_F(VantorDlgPropertiesTest, TheTreeFitsEveryRowOrScrollsInAFixedHeight)
{
    const ShownTree fitted = Show(8, CVantorDlgProperties::kFitRows);
    EXPECT_EQ(fitted.rowsInView, 8);
    EXPECT_FALSE(fitted.scrolls);
    EXPECT_EQ(fitted.tree.left, 15);
    EXPECT_EQ(fitted.tree.right, fitted.client.right - 15);
    EXPECT_EQ(fitted.tree.bottom, fitted.client.bottom - UiHelpMargin);

    // A height of three fields cannot hold eight rows, so the tree has to scroll, and the window
    // is lower than the fitted one.
    const ShownTree fixed = Show(8, 3 * UiFieldHeight);
    EXPECT_LT(fixed.rowsInView, 8);
    EXPECT_TRUE(fixed.scrolls);
    EXPECT_LT(fixed.window.Height(), fitted.window.Height());
}

TEST_F(VantorDlgPropertiesTest, ALongRowWidensTheDialogAndAShortOneNeverNarrowsIt)
{
    const ShownTree plain = Show(1, CVantorDlgProperties::kFitRows);
    // A message box with the same text, title and buttons that CTestProperties passes to its base,
    // as the measure of the plain width. If one of the two changes, the other has to change with
    // it.
    ScriptedDialog<CVantorDlgMessage> scripted(L"Check these.", CDataStringID(L"Properties"), MB_OKCANCEL, CString());
    CRect message;
    scripted.Run({[&](ScriptedDialog<CVantorDlgMessage>& open) {
        open.GetWindowRect(&message);
        open.EndDialog(IDCANCEL);
    }});
    EXPECT_EQ(plain.window.Width(), message.Width());

    const ShownTree wide = Show(1, CVantorDlgProperties::kFitRows, CString(L'w', 120));
    EXPECT_GT(wide.window.Width(), message.Width());
    EXPECT_EQ(wide.tree.left, 15);
    // Both margins are still 15, so the tree has taken up the whole of the added width.
    EXPECT_EQ(wide.tree.right, wide.client.right - 15);
}

TEST_F(VantorDlgPropertiesTest, ATipExpandsTheBranchOfItsRowAndAnUnknownWordShowsNothing)
{
    ScriptedProperties dialog(2, CVantorDlgProperties::kFitRows, L"v", true);
    HTREEITEM inside = nullptr;
    bool hiddenBefore = false;
    bool displayedAfter = false;
    CString unknownTip;
    CString shownTip;
    CRect cell;
    CRect tip;
    dialog.Run({
        [&](ScriptedProperties& open) {
            inside = open.FindRow(11);
            hiddenBefore = !CCtrlTree::IsItemDisplayed(inside);
            // No row carries the number 99, so the call has nothing to point at and must leave no
            // tip behind.
            open.ShowItemTip(L"Nothing here", 99, 3000, 1);
            Pass(1000);
        },
        [&](ScriptedProperties& open) {
            unknownTip = TipText();
            open.ShowItemTip(L"Look here", 11, 3000, 1);
            // Read before time passes: the branch opens within the call, and only the balloon
            // comes later.
            displayedAfter = CCtrlTree::IsItemDisplayed(inside);
            // Asked for after the call, because the row has its place on the screen only once the
            // branch is open.
            cell = open.GetTree().GetItemScreenRect(inside, true, 1, false);
            Pass(1000);
        },
        [&](ScriptedProperties& open) {
            shownTip = TipText();
            tip = TipRect();
            open.EndDialog(IDCANCEL);
        },
    });
    EXPECT_TRUE(hiddenBefore);
    EXPECT_TRUE(unknownTip.IsEmpty());
    EXPECT_TRUE(displayedAfter);
    EXPECT_EQ(shownTip, L"Look here");
    EXPECT_TRUE(PointsAt(tip, cell));
}

TEST(VantorDlgRestoreFile, TheNewestBackupSortsFirstByWholeSeconds)
{
    const CVantorDlgRestoreFile empty;
    EXPECT_TRUE(empty.fullName.IsEmpty());
    EXPECT_EQ(empty.stamp.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(empty.size, 0);

    const auto at = [](int hour, int minute, int second, double extraSeconds = 0) {
        CVantorDlgRestoreFile file;
        // A COleDateTimeSpan made from a double counts days, hence the division by the 86400
        // seconds of a day.
        file.stamp = COleDateTime(2026, 12, 30, hour, minute, second) + COleDateTimeSpan(extraSeconds / 86400.0);
        return file;
    };
    // The result is the second stamp minus the first in seconds. A positive one puts the first
    // file after the second, so the newer file leads.
    EXPECT_EQ(CompareRestoreFilesByTime(at(10, 0, 0), at(10, 0, 5)), 5);
    EXPECT_EQ(CompareRestoreFilesByTime(at(10, 0, 5), at(10, 0, 0)), -5);
    EXPECT_EQ(CompareRestoreFilesByTime(at(10, 0, 0), at(10, 0, 0)), 0);
    // The difference is 3600.6 seconds and is rounded to 3601, not cut to 3600. Swapping the files
    // gives exactly the negative, which a sort needs for a consistent order.
    EXPECT_EQ(CompareRestoreFilesByTime(at(10, 0, 0), at(11, 0, 0, 0.6)), 3601);
    EXPECT_EQ(CompareRestoreFilesByTime(at(11, 0, 0, 0.6), at(10, 0, 0)), -3601);
}

}  // namespace
}  // namespace test
