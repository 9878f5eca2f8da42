/*
 * Exercises the pane that lists schedule changes: its type filter, when its time tab is offered,
 * how its rows merge and sort, and what choosing a row tells the view. The fixture puts one dated
 * changes day into the school beside the weekly days. List tests store changes with AddChange,
 * then call ShowChanges, which fills the list and serves its job queue, and only then read the
 * grid. The time tab test needs no rows and hands selections straight to the pane.
 */
#include "views/panes/VantorBarChanges.h"

#include "tests/views/panes/TestListPanes.h"

#include "controls/tree/CtrlTree.h"
#include "platform/ui/input/KeyState.h"
#include "model/ObjDay.h"
#include "model/Objs.h"
#include "schedule/SchedChanges.h"
#include "schedule/SchedObjectChanges.h"
#include "views/panes/VantorBarChangesList.h"

#include <algorithm>
#include <string>

namespace test {
namespace {

constexpr int kChangesQueue = 2;
constexpr int kCanceledType = CSchedObjectChanges::kCanceled;
constexpr int kAddedType = CSchedObjectChanges::kAdded;
constexpr int kChangedType = CSchedObjectChanges::kChanged;

class ChangesPaneTest : public ListPaneTest<CVantorBarChanges, &CVantorPaneCreators::changes> {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns only from that function, so the macro is what
        // stops this one from going on without a view.
        ASSERT_NO_FATAL_FAILURE(ListPaneTest::SetUp());
        // A Sunday, on which no weekly day falls.
        auto made = CObj::CreateObj(kKindChangesDay);
        // The cast is checked before release(), so a failed cast leaves the object with its owner,
        // which frees it when the assertion returns.
        m_changesDay = dynamic_cast<CObjChangesDay*>(made.get());
        ASSERT_NE(m_changesDay, nullptr);
        made.release();
        m_changesDay->m_strId = L"C1";
        m_changesDay->m_strName = L"Sunday 8/9";
        m_changesDay->m_date = COleDateTime(2024, 9, 8, 0, 0, 0);
        m_view->GetDoc()->GetSchool()->GetObjs(kKindChangesDay)->Add(m_changesDay, false, nullptr, false);
        // A copy gets the extra day, so m_browse still describes the plain week for the tests that
        // pass it.
        m_changesBrowse = m_browse;
        m_changesBrowse.m_filter.m_days.Add(m_changesDay->m_selfRef);
    }

    CVantorBarChangesList& List() const { return ThePane().GetChangesList(); }
    // A failed assertion here leaves only this helper; the test runs on and fails at its row
    // count. The lock is held until the helper returns, so it is gone before ShowChanges serves
    // the list's job.
    void AddChange(const wchar_t* teacher, const CDataObj& day, int start, int end, int type)
    {
        const CSchedChanges::CLocked changes = m_view->GetDoc()->GetChanges()->GetObjectChanges(Obj(teacher), true);
        ASSERT_TRUE(changes);
        changes->m_table.AddSection(CSchedTime(day, start, end), type);
    }
    // The changes tab brought forward as the changes mode does, showing the changes day beside the week.
    void ShowChanges()
    {
        // Draining first lets whatever the mode switch posted be handled before the test's own
        // browse is set, so it can't replace that browse later.
        m_bar->SetScheduleMode(0, CVantorView::kModeChanges);
        DrainMessages();
        ThePane().OnBrowseChanged(m_changesBrowse);
        List().FillList();
        ServeJobs(kChangesQueue);
    }
    // Each row's object and time texts.
    std::vector<std::wstring> Rows() const
    {
        std::vector<std::wstring> rows;
        // Grid rows count from 1, because row 0 is the header. Hidden rows are included; an entry
        // reads like "Tom 8:00-11:00".
        for (int row = 1; row <= List().GetRowCount(); ++row)
            rows.push_back(std::wstring(List().GetCells().GetValue(row, CVantorBarPaneList::kObjectColumn)) + L" "
                           + std::wstring(List().GetCells().GetValue(row, CVantorBarPaneList::kTimeColumn)));
        return rows;
    }
    // Counts only rows that aren't hidden, since GetRowCount alone doesn't tell whether the type
    // filter lets a row show.
    int ShownRows() const
    {
        int shown = 0;
        for (int row = 1; row <= List().GetRowCount(); ++row)
            shown += List().GetCells().IsRowHidden(row) ? 0 : 1;
        return shown;
    }

    // Handed to the school's collection in SetUp; the fixture only points to it and never deletes
    // it.
    CObjChangesDay* m_changesDay = nullptr;
    CSchedBrowse m_changesBrowse;
};

TEST_F(ChangesPaneTest, AtStartEveryTypeIsCheckedAndUncheckingAllTypesLeavesTheEmptyText)
{
    CVantorBarChanges& pane = ThePane();
    EXPECT_EQ(pane.GetFilterMask(), kCanceledType | kAddedType | kChangedType);
    EXPECT_TRUE(pane.IsScopeTabShown(CVantorBarPaneForm::kTabBrowse));
    EXPECT_FALSE(pane.IsScopeTabVisible(CVantorBarPaneForm::kTabTime));

    AddChange(L"T1", m_changesDay->m_selfRef, Minutes(8), Minutes(9), kCanceledType);
    ShowChanges();
    ASSERT_EQ(List().GetRowCount(), 1);
    EXPECT_EQ(ShownRows(), 1);
    EXPECT_FALSE(List().HasEmptyText());

    CCtrlTree* const tree = pane.GetFilterTree();
    ASSERT_NE(tree, nullptr);
    // The mask reads 0 as soon as the tree is unchecked. The list follows only after the kFilterId
    // command and its served job, so the rows are counted last.
    tree->SetCheck(TVI_ROOT, false, 0, false);
    EXPECT_EQ(pane.GetFilterMask(), 0);
    pane.SendMessage(WM_COMMAND, CVantorBarChanges::kFilterId, 0);
    ServeJobs(kChangesQueue);
    EXPECT_EQ(ShownRows(), 0);
    EXPECT_TRUE(List().HasEmptyText());
}

TEST_F(ChangesPaneTest, OnlyARangeOnAChangesDayShowsTheTimeTab)
{
    CVantorBarChanges& pane = ThePane();
    // The tab needs both a changes day and a time range: D1 from 8 to 9 has only the range, the
    // dated day from 8 to 9 has both, and the dated day with -1, -1 has only the day.
    CSchedFilter weekly = Selection(L"D1", Minutes(8), Minutes(9));
    pane.OnSelectionChanged(m_view, &m_browse, &weekly, nullptr);
    EXPECT_FALSE(pane.IsScopeTabVisible(CVantorBarPaneForm::kTabTime));
    CSchedFilter dated(CDataObjs(m_changesDay->m_selfRef), Minutes(8), Minutes(9));
    pane.OnSelectionChanged(m_view, &m_browse, &dated, nullptr);
    EXPECT_TRUE(pane.IsScopeTabVisible(CVantorBarPaneForm::kTabTime));
    CSchedFilter whole(CDataObjs(m_changesDay->m_selfRef), -1, -1);
    pane.OnSelectionChanged(m_view, &m_browse, &whole, nullptr);
    EXPECT_FALSE(pane.IsScopeTabVisible(CVantorBarPaneForm::kTabTime));
}

TEST_F(ChangesPaneTest, AdjacentSectionsShowOneRowAndTheTimeHeaderSortsAscendingThenDescending)
{
    const CDataObj day = m_changesDay->m_selfRef;
    // Three touching hours of one object and type become a single row, 8:00-11:00, so the five
    // stored sections give three rows. T3 is added last yet listed first, which shows the list
    // starts out ordered by time.
    for (const int hour : {8, 9, 10})
        AddChange(L"T1", day, Minutes(hour), Minutes(hour + 1), kCanceledType);
    AddChange(L"T2", day, Minutes(11), Minutes(12), kAddedType);
    AddChange(L"T3", day, Minutes(7), Minutes(8), kChangedType);
    ShowChanges();
    ASSERT_EQ(List().GetRowCount(), 3);
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"Ted 7:00-8:00", L"Tom 8:00-11:00", L"Tina 11:00-12:00"}));

    const CPoint header = List().CalcRectFromRowCol(0, CVantorBarPaneList::kTimeColumn).CenterPoint();
    // The list is already ascending, so the first click changes nothing visible; only the second
    // reverses it. The header point stays valid because sorting doesn't move row 0.
    List().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(header.x, header.y));
    List().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(header.x, header.y));
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"Ted 7:00-8:00", L"Tom 8:00-11:00", L"Tina 11:00-12:00"}));
    List().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(header.x, header.y));
    List().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(header.x, header.y));
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"Tina 11:00-12:00", L"Tom 8:00-11:00", L"Ted 7:00-8:00"}));
}

TEST_F(ChangesPaneTest, ACanceledRowOnADateOfNoWeeklyDaySelectsNoCellAndShowsItsObject)
{
    AddChange(L"T1", m_changesDay->m_selfRef, Minutes(8), Minutes(9), kCanceledType);
    ShowChanges();
    ASSERT_EQ(List().GetRowCount(), 1);
    // Forgets what filling the list told, so both searches below see only the notices of this
    // selection.
    g_told.clear();
    List().SelectRangeNotify(CGXRange(1, 1, 1, CVantorBarPaneList::kTimeColumn), true, true);
    EXPECT_NE(std::find(g_told.begin(), g_told.end(), "properties selection 4"), g_told.end());
    EXPECT_EQ(std::find(g_told.begin(), g_told.end(), "properties selection 7"), g_told.end());
}

TEST_F(ChangesPaneTest, ADoubleClickOnARowSelectsItsCellInTheView)
{
    AddChange(L"T2", Obj(L"D3"), Minutes(10), Minutes(11), kAddedType);
    // The double click has to act on the fixture's browse, so that one is made active meanwhile.
    // The selection is read before the old pointer is put back.
    CSchedBrowse* const active = m_view->m_pActiveBrowse;
    m_view->m_pActiveBrowse = &m_browse;
    ShowChanges();
    ASSERT_EQ(List().GetRowCount(), 1);
    // Starts from an empty grid selection, so the day and hours read afterwards can only come from
    // the double click.
    m_grid->ClearSelection(false);
    const CPoint point = List().CalcRectFromRowCol(1, CVantorBarPaneList::kObjectColumn).CenterPoint();
    List().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    const CSchedFilter selected = m_view->GetSelectionFilter(m_browse);
    m_view->m_pActiveBrowse = active;
    EXPECT_EQ(selected.m_days, Objs({L"D3"}));
    EXPECT_EQ(selected.m_start, Minutes(10));
    EXPECT_EQ(selected.m_end, Minutes(11));
}

}  // namespace
}  // namespace test
