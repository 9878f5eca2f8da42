/*
 * Follows controls from registration to deletion and checks which one a cell ends up with. A cell
 * names a control by the id in its style, and the registry falls back to a default when that id is
 * unknown or absent. Registration gives the control to the grid, so the tests keep raw pointers
 * and rely on counters outside the controls to learn of deletions.
 */
#include "platform/grid/GridCore.h"
#include "platform/grid/controls/GridStatic.h"
#include "tests/platform/grid/GridCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace grid_control_registry_test {

// Counts its deletions and notes the cells it draws.
class CountingControl : public CGXControl {
public:
    CountingControl(CGXGridCore* grid, int& deleted)
        : CGXControl(grid)
        , m_deleted(deleted)
    {
    }
    // The counter lives outside the object, so it can be read after the control is gone, and a
    // second deletion would show as 2.
    ~CountingControl() override { ++m_deleted; }
    void Draw(CDC*, const CRect&, int row, int col, const CGXStyle&) override { drawn.emplace_back(row, col); }

    std::vector<std::pair<int, int>> drawn;

private:
    int& m_deleted;
};

class GridControlRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Held by pointer so that a test can destroy the grid halfway and then look at the
        // counters.
        m_grid = std::make_unique<CGXGridCore>();
        ASSERT_TRUE(m_grid->SetRowCount(2));
        ASSERT_TRUE(m_grid->SetColCount(2));
        m_grid->SetGridRect(CRect(0, 0, 190, 70));
    }
    // The returned pointer is borrowed: it ends with the grid, or earlier if the same id is
    // registered again.
    CountingControl* Register(UINT id, int& deleted, UINT options = kGridControlListByName)
    {
        auto control = std::make_unique<CountingControl>(m_grid.get(), deleted);
        CountingControl* const kept = control.get();
        m_grid->RegisterControl(id, std::move(control), options, L"Counting");
        return kept;
    }
    void NameControl(int row, int col, UINT id)
    {
        CGXStyle style;
        style.m_controlId = id;
        ASSERT_TRUE(m_grid->SetStyleRange(CGXRange(row, col), style));
    }

    // Declared before the grid, which deletes its controls first.
    int m_deleted[2] = {};
    std::unique_ptr<CGXGridCore> m_grid;
};

TEST_F(GridControlRegistryTest, AnIdRegisteredAgainDeletesTheEarlierControlOnce)
{
    Register(7, m_deleted[0]);
    // The first control is deleted in this call, which is why its pointer was not kept.
    CountingControl* const kept = Register(7, m_deleted[1]);
    EXPECT_EQ(m_deleted[0], 1);
    EXPECT_EQ(m_deleted[1], 0);
    EXPECT_EQ(m_grid->GetControls().Find(7), kept);
    // Destroying the grid deletes the control it still holds; the replaced one must stay at 1.
    m_grid.reset();
    EXPECT_EQ(m_deleted[0], 1);
    EXPECT_EQ(m_deleted[1], 1);
}

TEST_F(GridControlRegistryTest, CellsNamingNoRegisteredControlDrawWithTheStaticControl)
{
    CountingControl* const counting = Register(7, m_deleted[0]);
    NameControl(1, 1, 7);
    // Nothing is registered under 8. Cell (2, 2) covers the other way to the fallback: its style
    // was given no id at all.
    NameControl(1, 2, 8);
    EXPECT_EQ(&m_grid->GetControl(1, 1), counting);
    EXPECT_TRUE(m_grid->GetControl(1, 2).IsKindOf(RUNTIME_CLASS(CGXStatic)));
    EXPECT_TRUE(m_grid->GetControl(2, 2).IsKindOf(RUNTIME_CLASS(CGXStatic)));
    GridCanvas canvas;
    m_grid->OnGridDraw(canvas.Dc());
    EXPECT_EQ(counting->drawn, (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(GridControlRegistryTest, ADefaultControlDrawsTheCellsNamingNoneUntilItsIdIsRegisteredAgain)
{
    // These options leave out the listing flag, so the control becomes the default without
    // appearing among the named ones.
    CountingControl* const fallback = Register(9, m_deleted[0], kGridControlMakeDefault);
    NameControl(1, 2, 8);
    EXPECT_EQ(&m_grid->GetControl(1, 1), fallback);
    EXPECT_EQ(&m_grid->GetControl(1, 2), fallback);
    EXPECT_TRUE(m_grid->GetControls().GetNamedControls().empty());
    // The new control is registered without the default option. It takes over the id but not the
    // role of fallback, and as the old one is deleted, cells without a control of their own return
    // to the static one.
    Register(9, m_deleted[1]);
    EXPECT_EQ(m_deleted[0], 1);
    EXPECT_TRUE(m_grid->GetControl(1, 1).IsKindOf(RUNTIME_CLASS(CGXStatic)));
}

TEST_F(GridControlRegistryTest, TheNamedListHoldsTheIdsAndNamesGiven)
{
    m_grid->RegisterControl(20098, std::make_unique<CGXStatic>(m_grid.get()), kGridControlListByName, L"Static Control");
    m_grid->RegisterControl(20128, std::make_unique<CGXStatic>(m_grid.get()), kGridControlListByName, L"Check Box");
    m_grid->RegisterControl(20140, std::make_unique<CGXStatic>(m_grid.get()), 0, L"Unlisted");
    // Registering 20098 again renames its entry instead of adding a second one, and it still comes
    // before 20128. 20140 was given no listing option and stays out.
    m_grid->RegisterControl(20098, std::make_unique<CGXStatic>(m_grid.get()), kGridControlListByName, L"Renamed");
    EXPECT_EQ(m_grid->GetControls().GetNamedControls(),
        (std::vector<GridNamedControl>{{20098, CString(L"Renamed")}, {20128, CString(L"Check Box")}}));
}

}  // namespace grid_control_registry_test
