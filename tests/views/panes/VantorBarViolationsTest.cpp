/*
 * Drives the violations pane by direct calls and checks what its type filter, its two tabs and its
 * list then report. The filter tree is read back as a bit mask, and the tabs decide whether the
 * browsed objects narrow the list. Where a step needs the list refreshed, the test serves the
 * grid's list job before it reads the result. The last test runs the list with no engine behind
 * it.
 */
#include "views/panes/VantorBarViolations.h"

#include "tests/views/panes/TestListPanes.h"

#include "controls/tree/CtrlTree.h"
#include "document/SchedUndoDepth.h"
#include "views/panes/VantorBarViolationsList.h"
#include "views/panes/lists/VantorViolationRow.h"
#include "vocabulary/PhraseLookup.h"

namespace test {
namespace {

class ViolationsPaneTest : public ListPaneTest<CVantorBarViolations, &CVantorPaneCreators::violations> {
protected:
    // The child item of the Type filter with the category's bit.
    HTREEITEM CategoryItem(int category) const
    {
        // Walks two levels: the roots are the filters, and their children carry a category bit as
        // item data. Root data is not compared, so a root with an equal value cannot be taken for
        // a category. Gives null when no child matches.
        CCtrlTree* const tree = ThePane().GetFilterTree();
        for (HTREEITEM parent = tree->GetRootItem(); parent != nullptr; parent = CCtrlTree::GetNextSiblingItem(parent, false))
            for (HTREEITEM item = CCtrlTree::GetChildItem(parent); item != nullptr;
                 item = CCtrlTree::GetNextSiblingItem(item, false))
                if (static_cast<int>(tree->GetItemData(item)) == category)
                    return item;
        return nullptr;
    }
    int ActiveTabData() const
    {
        // GetActiveTab yields an index, not the tab's data, so it is compared with the index of
        // the All tab. Any other index is reported as the selection tab.
        int active = -1;
        ThePane().m_tabs.GetActiveTab(active);
        return active == ThePane().m_tabs.FindTabByData(reinterpret_cast<void*>(CVantorBarViolations::kTabAll))
                   ? CVantorBarViolations::kTabAll
                   : CVantorBarViolations::kTabSelection;
    }
};

TEST_F(ViolationsPaneTest, TheTypeFilterStartsWithTheViolationsCheckedAndNamesWhatIsChecked)
{
    CVantorBarViolations& pane = ThePane();
    ASSERT_NE(pane.GetFilterTree(), nullptr);
    CString texts;
    EXPECT_EQ(pane.GetFilterMask(texts), CVantorViolationRow::kDefaultMask);
    EXPECT_EQ(texts, GetPhrase(6454) + L", " + GetPhrase(5290) + L", " + GetPhrase(5400));

    CCtrlTree& tree = *pane.GetFilterTree();
    // These three are added to the default ticks. Together the six category bits make 63, so the
    // default mask holds the other three.
    for (const int category : {CVantorViolationRow::kFullyScheduled, CVantorViolationRow::kFulfilled,
                               CVantorViolationRow::kIgnored})
        tree.SetCheck(CategoryItem(category), true, 1, false);
    EXPECT_EQ(pane.GetFilterMask(), 63);
    for (const int category : {CVantorViolationRow::kCritical, CVantorViolationRow::kNotFullyScheduled,
                               CVantorViolationRow::kViolated, CVantorViolationRow::kFullyScheduled,
                               CVantorViolationRow::kIgnored})
        tree.SetCheck(CategoryItem(category), false, 0, false);
    EXPECT_EQ(pane.GetFilterMask(), CVantorViolationRow::kFulfilled);
    // With none ticked every row is hidden and the empty text names no filter.
    tree.SetCheck(CategoryItem(CVantorViolationRow::kFulfilled), false, 0, false);
    // The string still holds the three names from the first call, so it is emptied in the argument
    // itself. The next check then shows that this call adds none.
    EXPECT_EQ(pane.GetFilterMask(texts = CString()), 0);
    EXPECT_TRUE(texts.IsEmpty());
}

TEST_F(ViolationsPaneTest, TheSelectionTabShowsOnlyWhileTheBrowseHasObjects)
{
    CVantorBarViolations& pane = ThePane();
    const int selection = pane.m_tabs.FindTabByData(reinterpret_cast<void*>(CVantorBarViolations::kTabSelection));
    ASSERT_NE(selection, -1);
    EXPECT_FALSE(pane.m_tabs.IsTabVisible(selection)) << "hidden at start";
    EXPECT_EQ(pane.GetFilterObjects().GetCount(), 0);

    // One object in the first list is enough to show the tab, but the filter stays empty until
    // that tab is activated.
    pane.OnBrowseChanged(CSchedBrowse(kKindTeacher, Objs({L"T1"}), Objs({L"D1"})));
    EXPECT_TRUE(pane.m_tabs.IsTabVisible(selection));
    EXPECT_FALSE(pane.GetSelectionLabel().IsEmpty());
    EXPECT_EQ(pane.GetFilterObjects().GetCount(), 0) << "while All is active";

    pane.m_tabs.ActivateTab(selection);
    ServeJobs(CVantorView::kGridJobList);
    ASSERT_TRUE(pane.IsSelectionTabActive());
    EXPECT_EQ(pane.GetFilterObjects().GetCount(), 1);

    // The second list still holds D1, so it is the empty first list that hides the tab. The pane
    // must also fall back to All, or a hidden tab would stay active.
    pane.OnBrowseChanged(CSchedBrowse(kKindTeacher, CDataObjs(), Objs({L"D1"})));
    ServeJobs(CVantorView::kGridJobList);
    EXPECT_FALSE(pane.m_tabs.IsTabVisible(selection));
    EXPECT_EQ(ActiveTabData(), CVantorBarViolations::kTabAll);
    EXPECT_EQ(pane.GetFilterObjects().GetCount(), 0);
}

TEST_F(ViolationsPaneTest, WithoutAnEngineTheListIsEmptyAndSaysSoAfterAChangeStepToo)
{
    CVantorBarViolationsList* const list = ThePane().GetList();
    ASSERT_NE(list, nullptr);
    ThePane().FollowEngine();
    EXPECT_EQ(list->GetEngine(), nullptr);
    list->FillFromEngine();
    list->StartFilter(true);
    ServeJobs(CVantorView::kGridJobList);
    EXPECT_EQ(list->GetRowCount(), 0);
    EXPECT_EQ(list->GetColCount(), CVantorBarViolationsList::kResourcesColumn);
    EXPECT_TRUE(list->HasEmptyText());
    EXPECT_EQ(list->GetRowInstance(0), nullptr);
    EXPECT_EQ(list->GetRowInstance(1), nullptr);

    CSchedUndoDepth step;
    // A step that reports all activities as changed must still leave the list empty, with its text
    // in place.
    step.m_allActivities = true;
    ThePane().OnDocumentChanged(step);
    EXPECT_EQ(list->GetRowCount(), 0);
    EXPECT_TRUE(list->HasEmptyText());
}

}  // namespace
}  // namespace test
