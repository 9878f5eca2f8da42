/*
 * Checks the activities list pane: its filter drop, its scope tabs for the tree's and the view's
 * resources, the selection it keeps, and its layout. The filter tests change checks in the drop's
 * tree and read the outcome two ways, as the closed drop's summary and as the filter word. The
 * scope tests feed the pane a tree selection and a view browse, and the order matters, since the
 * scope already active decides which of two equal tabs stays.
 */
#include "views/panes/VantorBarActivities.h"

#include "tests/views/panes/TestListPanes.h"

#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTree.h"
#include "foundation/data/ObjKinds.h"
#include "controls/ControlMessages.h"
#include "vocabulary/PhraseLookup.h"

#include <utility>
#include <vector>

namespace test {
namespace {

using Bit = CVantorBarActivities::FilterBit;

// The second template argument points at the member of CVantorPaneCreators that holds this pane's
// maker.
class ActivitiesPaneTest : public ListPaneTest<CVantorBarActivities, &CVantorPaneCreators::activities> {
protected:
    CCtrlTree& Tree() const
    {
        CCtrlTree* const tree = ThePane().GetFilterTree();
        EXPECT_NE(tree, nullptr);
        return *tree;
    }
    // The tree's entries carry their filter bit as item data, so the bit is enough to find one.
    HTREEITEM Entry(int data) const { return Tree().FindItemByData(static_cast<DWORD>(data), TVI_ROOT, true); }
    // A check changed as a click on its box changes it.
    void SetChecked(int data, bool checked) const
    {
        Tree().CheckItem(Entry(data), checked, true, false, false);
        // Parent checks are not left to CheckItem. The summary test depends on this step, as it
        // expects the top entry to lose its check along with the entry under it.
        Tree().UpdateParentChecks();
    }
    // The closed drop's text and whether its field is drawn bold.
    std::pair<CString, bool> Summary() const
    {
        CCtrlDrop* const drop = ThePane().m_caption.GetDrop(CVantorBarActivities::kFilterId);
        EXPECT_NE(drop, nullptr);
        const CString text = Tree().GetDisplayText();
        // The text comes from the tree, the bold state from the button of the drop's field.
        return {text, drop->GetField().m_button.m_selected};
    }
    static CString Joined(UINT first, UINT second) { return GetPhrase(first) + L", " + GetPhrase(second); }
    // The view's browse of the teachers.
    static CSchedBrowse TeachersBrowse(const CDataObjs& teachers)
    {
        CSchedBrowse browse(kKindTeacher, teachers, CSchedFilter());
        browse.m_viewKind = kKindTeacher;
        return browse;
    }
};

// The steps build on one another: each check taken away stays away for the rest of the test, so
// the order of the blocks matters.
TEST_F(ActivitiesPaneTest, TheSummaryNamesTheNarrowingEntryInBoldAndFallsBackToAllActivities)
{
    EXPECT_EQ(Summary(), std::make_pair(Joined(5217, 5487), false)) << "every entry checked";
    // 255 is all eight bits set, the state in which nothing is narrowed.
    EXPECT_EQ(ThePane().ReadFilterWord(), 255);

    SetChecked(Bit::kNotFullyScheduled, false);
    EXPECT_EQ(Summary(), std::make_pair(Joined(5289, 5487), true));
    // The test touches one entry but two bits go: kElectiveNotScheduled is lost although its own
    // entry was never clicked.
    EXPECT_EQ(ThePane().ReadFilterWord(), 255 & ~(Bit::kNotFullyScheduled | Bit::kElectiveNotScheduled))
        << "the top entry no longer checked takes bit 4 with it";

    // Neither state checked narrows nothing by the state; All Terms unchecked leaves its text out.
    SetChecked(Bit::kFullyScheduled, false);
    SetChecked(Bit::kAllTerms, false);
    EXPECT_EQ(Summary(), std::make_pair(GetPhrase(5217), false));

    SetChecked(Bit::kCurricular, false);
    // The summary names the half of the pair that is still checked; 6519 is the title of
    // kExtracurricular, as the tips below show.
    EXPECT_EQ(Summary(), std::make_pair(GetPhrase(6519), true)) << "the other pair narrows the list";
}

TEST_F(ActivitiesPaneTest, TheRecurrenceEntriesAreNeverOfferedAndKeepTheirBits)
{
    // The message stands for the drop being opened, and the entries' hidden state is read after
    // it.
    ThePane().SendMessage(WM_APP_DROP_OPENING, CVantorBarActivities::kFilterId, 0);
    EXPECT_TRUE(Tree().IsItemHidden(Entry(Bit::kRecurring)));
    EXPECT_TRUE(Tree().IsItemHidden(Entry(Bit::kNotRecurring)));
    EXPECT_FALSE(Tree().IsItemHidden(Entry(Bit::kFullyScheduled)));
    // The curricular pair depends on the vocabulary: if phrase 6516 is blank once trimmed, both
    // entries are hidden, otherwise both are offered.
    const bool typesListed = !GetPhrase(6516).Trim().IsEmpty();
    EXPECT_EQ(Tree().IsItemHidden(Entry(Bit::kCurricular)), !typesListed);
    EXPECT_EQ(Tree().IsItemHidden(Entry(Bit::kExtracurricular)), !typesListed);
    // Both bits stay set while their entries are hidden, so the word does not exclude either kind
    // of recurrence.
    EXPECT_EQ(ThePane().ReadFilterWord() & (Bit::kRecurring | Bit::kNotRecurring), Bit::kRecurring | Bit::kNotRecurring);
}

TEST_F(ActivitiesPaneTest, EachEntryTipsItsTitleAndExplanation)
{
    // A tip is the title, a carriage return and the explanation. The extracurricular one also
    // appends phrase 6516 after a space.
    const std::vector<std::pair<int, CString>> tips{
        {Bit::kAllActivities, GetPhrase(5217) + L"\r" + GetPhrase(5661)},
        {Bit::kNotFullyScheduled, GetPhrase(5290) + L"\r" + GetPhrase(5663)},
        {Bit::kElectiveNotScheduled, GetPhrase(5342) + L"\r" + GetPhrase(5666)},
        {Bit::kExtracurricular, GetPhrase(6519) + L"\r" + GetPhrase(6523) + L" " + GetPhrase(6516)},
        {Bit::kAllTerms, GetPhrase(5487) + L"\r" + GetPhrase(5667)},
    };
    for (const auto& [data, tip] : tips)
        EXPECT_EQ(ThePane().GetToolTip(&Tree(), nullptr, static_cast<DWORD>(data), nullptr, 0), tip) << data;
    // Item data that belongs to no entry gives an empty tip.
    EXPECT_EQ(ThePane().GetToolTip(&Tree(), nullptr, 1000, nullptr, 0), CString());
}

TEST_F(ActivitiesPaneTest, TwoTeachersOfTheTreeAddATabOfTheirNamesAndTheSameTwoInTheViewShowOneTab)
{
    CVantorBarActivities& pane = ThePane();
    EXPECT_EQ(pane.GetActiveScope(), CVantorBarActivities::kScopeAll);
    EXPECT_FALSE(pane.IsScopeTabVisible(CVantorBarActivities::kScopeTree));
    EXPECT_FALSE(pane.IsScopeTabVisible(CVantorBarActivities::kScopeView));

    // The tree's selection keeps its resources alone.
    CDataObjs selected = Objs({L"T1", L"T2"});
    // An object that is no resource goes in with the two teachers, so the next checks show it
    // being dropped from both the browse and the tab's label.
    selected.Add(Obj(L"D1"));
    pane.OnTreeSelectionChanged(selected);
    ASSERT_TRUE(pane.IsScopeTabVisible(CVantorBarActivities::kScopeTree));
    EXPECT_EQ(pane.GetTreeBrowse().m_objects, Objs({L"T1", L"T2"}));
    EXPECT_EQ(pane.GetScopeTabLabel(CVantorBarActivities::kScopeTree), L"Tom, Tina");

    // The same teachers in the opposite order, so the comparison must not depend on order.
    pane.OnBrowseChanged(TeachersBrowse(Objs({L"T2", L"T1"})));
    // Unequal flags mean that exactly one of the tabs is visible, without saying which; the next
    // test settles that.
    EXPECT_NE(pane.IsScopeTabVisible(CVantorBarActivities::kScopeTree),
              pane.IsScopeTabVisible(CVantorBarActivities::kScopeView))
        << "one tab of the two over the same teachers";

    pane.OnBrowseChanged(TeachersBrowse(Objs({L"T3"})));
    EXPECT_TRUE(pane.IsScopeTabVisible(CVantorBarActivities::kScopeTree));
    EXPECT_TRUE(pane.IsScopeTabVisible(CVantorBarActivities::kScopeView));
    EXPECT_EQ(pane.GetScopeTabLabel(CVantorBarActivities::kScopeView), L"Ted");

    // A browse of activities has no tab of its own.
    CSchedBrowse activities(kKindActivity, Objs({L"T3"}), CSchedFilter());
    pane.OnBrowseChanged(activities);
    EXPECT_FALSE(pane.IsScopeTabVisible(CVantorBarActivities::kScopeView));
    // An empty selection takes the tree's tab away again.
    pane.OnTreeSelectionChanged(CDataObjs());
    EXPECT_FALSE(pane.IsScopeTabVisible(CVantorBarActivities::kScopeTree));
}

TEST_F(ActivitiesPaneTest, TheTabOfTheActiveScopeIsTheOneThatStays)
{
    CVantorBarActivities& pane = ThePane();
    pane.OnTreeSelectionChanged(Objs({L"T1"}));
    // Tabs carry their scope as pointer-sized data, hence the step through INT_PTR. The tab is
    // made active before the view's browse arrives, because that browse is what makes one of the
    // two tabs redundant.
    pane.m_tabs.SetActiveTab(pane.m_tabs.FindTabByData(reinterpret_cast<void*>(static_cast<INT_PTR>(CVantorBarActivities::kScopeTree))));
    pane.OnBrowseChanged(TeachersBrowse(Objs({L"T1"})));
    EXPECT_EQ(pane.GetActiveScope(), CVantorBarActivities::kScopeTree);
    EXPECT_TRUE(pane.IsScopeTabVisible(CVantorBarActivities::kScopeTree));
    EXPECT_FALSE(pane.IsScopeTabVisible(CVantorBarActivities::kScopeView));
}

TEST_F(ActivitiesPaneTest, TheSelectionIsKeptForTheStateColumn)
{
    CSchedFilter selection = Selection(L"D2", Minutes(9), Minutes(10));
    ThePane().OnSelectionChanged(m_view, &m_browse, &selection, nullptr);
    // The filter is read back after the call has returned, so the pane must have kept both the
    // days and the start.
    EXPECT_EQ(ThePane().GetViewFilter().m_days, Objs({L"D2"}));
    EXPECT_EQ(ThePane().GetViewFilter().m_start, Minutes(9));
}

TEST_F(ActivitiesPaneTest, TheTabsLieAtTheTopAndTheCaptionBelowThem)
{
    CVantorBarActivities& pane = ThePane();
    // A fixed size makes the expected widths below plain numbers.
    pane.MoveWindow(0, 0, 240, 300);
    // Window rectangles come in screen coordinates and are turned into the pane's own, so the
    // result does not depend on where the pane lies.
    const auto placed = [&pane](CWnd& child) {
        CRect rect;
        child.GetWindowRect(&rect);
        pane.ScreenToClient(&rect);
        return rect;
    };
    const CRect tabs = placed(pane.m_tabs);
    EXPECT_EQ(tabs.TopLeft(), CPoint(0, 1));
    EXPECT_EQ(tabs.Width(), 239);
    const CRect caption = placed(pane.m_caption);
    // With tabs 20 pixels high they cover 1 to 21 and the caption starts at 23, a gap of 2.
    EXPECT_EQ(caption.top, tabs.Height() + 3);
    EXPECT_EQ(caption.Width(), 240);
}

}  // namespace
}  // namespace test
