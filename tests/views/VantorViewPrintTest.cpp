/*
 * Fills a second, export grid from the active tab and compares it with the grid on screen, then
 * checks which empty rows and columns the print options hide. SetUp opens the sample and builds
 * the export grid; Fill copies the tab's browse, sets its layout and has the view fill the grid
 * from the copy. The copies stay in m_tables until TearDown, because the grid keeps a pointer to
 * the one it was filled from.
 */
#include "tests/views/TestTimetableWindow.h"

#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridTextCell.h"
#include "grid/cells/GridCells.h"
#include "grid/cells/GridView.h"
#include "schedule/cells/SchedCell.h"
#include "views/VantorBrowseFields.h"

#include <set>

namespace test {
namespace {

// The program's sample opened as the File commands open it, and an export grid beside the view's own,
// made as the print/export dialog makes it.
class VantorViewPrintTest : public TimetableWindowTest {
protected:
    void SetUp() override
    {
        OpenCopy(VANTOR_SAMPLE);
        ASSERT_NE(m_view, nullptr);
        ASSERT_NE(m_view->GetActiveBrowse(), nullptr);
        m_exportView = new CGridView();
        ASSERT_TRUE(m_exportView->Create(m_view));
        m_exportView->SetupGrid(m_view);
        m_export = m_exportView->GetGrid();
        ASSERT_NE(m_export, nullptr);
    }
    void TearDown() override
    {
        // The tables go before the grid view that their cells point into.
        m_tables.clear();
        // A failed assertion in SetUp can leave this null, and TearDown still runs then.
        if (m_exportView != nullptr)
            m_exportView->DestroyWindow();
    }

    // The tab's table as a run collects it, filled into the export grid.
    CSchedBrowse* Fill(const CVantorPrintGridOptions& options, int code = -1)
    {
        // A copy, so the export flag and layout codes set below do not touch the tab's own browse.
        auto* table = new CSchedBrowse(*m_view->GetActiveBrowse());
        table->AddRef();
        // The deleter gives back the reference taken above instead of deleting, so the raw pointer
        // returned by Fill stays valid until m_tables is cleared.
        m_tables.emplace_back(table, [](CSchedBrowse* browse) { browse->Release(); });
        table->m_exportFlag = 1;
        // Both layout slots get the same code, so the result does not depend on which one the fill
        // reads.
        BrowseOwnLayout(*table, false) = code;
        BrowseOwnLayout(*table, true) = code;
        m_view->FillExportGrid(*table, *m_export, options);
        return table;
    }

    // The activities of the blocks at a position.
    static std::set<const CObj*> Activities(CGridCells& grid, int row, int col)
    {
        // A set of object pointers ignores order and repeats, so two grids can be compared even if
        // their blocks are stacked differently. A missing cell gives an empty set.
        std::set<const CObj*> found;
        if (const CGridTextCell* const cell = grid.GetCell(row, col, false)) {
            for (POSITION at = cell->m_innerCells.GetHeadPosition(); at != nullptr;) {
                // Only the first lesson of each block is looked at; blocks without a lesson or an
                // activity are skipped.
                const CSchedCell* const lesson = cell->m_innerCells.GetNext(at).m_cells.GetFirst();
                if (lesson != nullptr && !lesson->m_activity.IsNull())
                    found.insert(lesson->m_activity.m_pObj);
            }
        }
        return found;
    }

    // Counts hidden lines past the fixed ones on one axis and expects each to be empty. It does
    // not report the reverse, an empty line left visible.
    static int HiddenBodyLines(const CGridCells& grid, bool rows)
    {
        int hidden = 0;
        const int count = rows ? grid.GetRowCount() : grid.GetColCount();
        for (int line = rows ? grid.GetFixedRowCount() : grid.GetFixedColCount(); line < count; ++line) {
            if (rows ? grid.IsRowHidden(line) : grid.IsColHidden(line)) {
                ++hidden;
                EXPECT_TRUE(rows ? grid.IsRowEmpty(line) : grid.IsColEmpty(line)) << "line " << line << " is not empty";
            }
        }
        return hidden;
    }

    CGridView* m_exportView = nullptr;
    CGridCells* m_export = nullptr;
    std::vector<std::unique_ptr<CSchedBrowse, void (*)(CSchedBrowse*)>> m_tables;
};

TEST_F(VantorViewPrintTest, TheExportGridIsFilledAtOnceWithTheLessonsTheTabsGridShowsWhereItShowsThem)
{
    CGridCells& shown = *m_view->m_gridView.GetGrid();
    const CSchedBrowse* const tab = m_view->GetActiveBrowse();
    const CSchedBrowse* const table = Fill({});

    EXPECT_EQ(m_export->m_pCurrentBrowse, table);
    EXPECT_EQ(m_export->GetPendingJobCount(), 0) << "no job is left running";
    // The sizes must match before the loops, which use the shown grid's bounds to index both
    // grids.
    ASSERT_EQ(m_export->GetRowCount(), shown.GetRowCount());
    ASSERT_EQ(m_export->GetColCount(), shown.GetColCount());
    int filled = 0;
    for (int row = shown.GetFixedRowCount(); row < shown.GetRowCount(); ++row) {
        for (int col = shown.GetFixedColCount(); col < shown.GetColCount(); ++col) {
            const std::set<const CObj*> activities = Activities(*m_export, row, col);
            EXPECT_EQ(activities, Activities(shown, row, col)) << "at " << row << ", " << col;
            filled += activities.empty() ? 0 : 1;
        }
    }
    // Two grids without any lessons would agree everywhere, so at least one filled position is
    // required.
    EXPECT_GT(filled, 0);
    EXPECT_EQ(shown.m_pCurrentBrowse, tab) << "the view's own grid keeps its tab";
}

TEST_F(VantorViewPrintTest, OnlyScheduledDaysAndTimesHideTheEmptyLinesOnTheirOwnAxis)
{
    // The sample's first tab has lessons on every day and none in its last period.
    const struct {
        const char* what;
        // Decides which axis the times run along. With only scheduled times wanted, the empty last
        // period is a row under code 0 and a column under code 1, so the hidden lines move from
        // rows to columns.
        int code;
        bool days;
        bool times;
        bool rowsHidden;
        bool colsHidden;
    } cases[] = {
        {"neither", 0, false, false, false, false},
        {"times down", 0, false, true, true, false},
        {"times across", 1, false, true, false, true},
        {"every day has lessons", 0, true, false, false, false},
        {"days and times on one axis", 3, true, false, false, false},
    };
    // All cases refill the same export grid, so lines hidden by one must be visible again for the
    // next: "times down" hides rows, and "times across" right after it expects none hidden.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CVantorPrintGridOptions options;
        options.onlyScheduledDays = c.days;
        options.onlyScheduledTimes = c.times;
        Fill(options, c.code);
        EXPECT_EQ(HiddenBodyLines(*m_export, true) > 0, c.rowsHidden);
        EXPECT_EQ(HiddenBodyLines(*m_export, false) > 0, c.colsHidden);
    }
}

}  // namespace
}  // namespace test
