/*
 * Checks when the week grid shows its change marks, when it hides them and when old ones are
 * removed. The tests vary the browse's days, the view's mode, a switch in the cell options and the
 * printed flag, then ask the grid whether the marks' state kind is enabled. Hiding and removing
 * are separate: a disabled kind says nothing about the states still stored, so one test counts
 * these as well. The mode and the switch are reset after each test.
 */
#include "tests/views/TestWeekGrid.h"

#include "model/SchedDay.h"
#include "options/OptCellSettings.h"
#include "options/Opts.h"
#include "platform/mfc/values/OleDateTime.h"

namespace test {
namespace {

constexpr int kChangeMarks = 2;

class VantorViewChangeMarksTest : public WeekGridTest {
protected:
    // The last case of the mode test leaves the switch off and the view in the changes mode, so
    // both are set back here.
    void TearDown() override
    {
        Switch().showChangeIndication = 1;
        m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeInteractive);
    }
    COptCellSwitches& Switch() const
    {
        // Returned by reference, so an assignment through it changes the document's own options
        // for teacher cells.
        return dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions())->GetCellOptions(kKindTeacher, false, false)->m_switches;
    }
    // Monday 14 October 2024 in the term, as a changes day.
    CDataObj ChangesDay() const
    {
        return m_view->GetDoc()->GetDateSchedule(COleDateTime(2024, 10, 14, 0, 0, 0), true, true)->m_day;
    }
    bool MarksShown() const { return m_grid->IsUnitsStateKindEnabled(kChangeMarks); }
    // The grid built again over the days.
    void Show(const CDataObjs& days)
    {
        m_browse.m_filter.m_days = days;
        m_browse.m_filter.m_days.SetFlags(CVantorView::kSelectedDays);
        int steps = 0;
        // The browse times are prepared from the new days before the grid is built from the
        // browse; the step count is not used.
        m_view->PrepareBrowseTimes(m_browse, steps);
        m_view->BuildGrid(m_browse);
    }
    int CountMarks() const
    {
        int count = 0;
        const auto countIn = [&count](const CGridBase::CUnitsStates* states) {
            // A row or column may have no list of states, which counts as zero.
            for (POSITION at = states != nullptr ? states->GetHeadPosition() : nullptr; at != nullptr;)
                count += states->GetNext(at).m_nKind == kChangeMarks ? 1 : 0;
        };
        // States are stored by row and by column, so both are searched; one mark over the whole
        // grid still counts once.
        for (int row = 0; row < m_grid->GetRowCount(); ++row)
            countIn(m_grid->GetRowUnitsStates(row));
        for (int col = 0; col < m_grid->GetColCount(); ++col)
            countIn(m_grid->GetColUnitsStates(col));
        return count;
    }
};

TEST_F(VantorViewChangeMarksTest, OnlyABrowseThatBeginsOnAChangesDayShowsItsMarks)
{
    ASSERT_EQ(ChangesDay().GetKind(), kKindChangesDay);
    // The same two days are used in both orders: D1 first hides the marks, the changes day first
    // shows them.
    m_browse.m_filter.m_days = Objs({L"D1"});
    m_browse.m_filter.m_days.Add(ChangesDay());
    m_view->UpdateChangeMarks(m_browse);
    EXPECT_FALSE(MarksShown()) << "a planned first day hides the later changes days' marks";

    m_browse.m_filter.m_days = CDataObjs(ChangesDay());
    m_browse.m_filter.m_days.Add(Obj(L"D1"));
    m_view->UpdateChangeMarks(m_browse);
    EXPECT_TRUE(MarksShown());
    // A mark is placed by hand over the whole grid so that the next update has something to
    // remove.
    const CRect units = m_grid->GetUnitsExtents();
    m_grid->AddUnitsState(kChangeMarks, units.left, units.top, units.right, units.bottom, RGB(255, 255, 0),
                          RGB(128, 128, 0));
    ASSERT_EQ(CountMarks(), 1);
    m_view->UpdateChangeMarks(m_browse);
    EXPECT_EQ(CountMarks(), 0) << "the old marks go";
}

TEST_F(VantorViewChangeMarksTest, InTheChangesModeOnlyTheCellOptionsSwitchShowsTheMarksOnScreen)
{
    struct Case {
        bool changesMode;
        int switchOn;
        bool printed;
        bool shown;
    };
    // Outside the changes mode the marks show even with the switch at 0. In that mode 1 shows them
    // and 0 hides them on screen, while a printed browse shows them despite the 0.
    for (const Case& c : {Case{false, 0, false, true}, Case{true, 1, false, true}, Case{true, 0, false, false},
                          Case{true, 0, true, true}}) {
        m_view->SetPageAndMode(CVantorView::kPageTimetable,
                               c.changesMode ? CVantorView::kModeChanges : CVantorView::kModeInteractive);
        Switch().showChangeIndication = c.switchOn;
        m_browse.m_printed = c.printed ? 1 : 0;
        m_view->ShowChangeMarks(m_browse, true);
        EXPECT_EQ(MarksShown(), c.shown) << c.changesMode << c.switchOn << c.printed;
        // Asking to hide works in every case, and it makes the next case start from hidden marks.
        m_view->ShowChangeMarks(m_browse, false);
        EXPECT_FALSE(MarksShown());
    }
}

TEST_F(VantorViewChangeMarksTest, TheFeasibleDisplayHidesTheMarksWhileItRuns)
{
    Show(CDataObjs(ChangesDay()));
    m_view->UpdateChangeMarks(m_browse);
    ASSERT_TRUE(MarksShown());
    m_view->OnFeasibleCellsBegin(m_browse);
    EXPECT_FALSE(MarksShown());
    m_view->EndFeasibleCells(m_browse);
    EXPECT_TRUE(MarksShown());

    // Ending the feasible display must not simply enable the marks: here they were not showing
    // before it began.
    Show(Objs({L"D1"}));
    m_view->OnFeasibleCellsBegin(m_browse);
    m_view->EndFeasibleCells(m_browse);
    EXPECT_FALSE(MarksShown()) << "a planned day has none to show again";
}

}  // namespace
}  // namespace test
