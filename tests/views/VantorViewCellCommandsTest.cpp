#include "tests/views/TestTimetableWindow.h"

#include "document/SchedUndo.h"
#include "grid/cells/GridCells.h"
#include "model/Obj.h"
#include "platform/ui/input/KeyState.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/conflicts/SchedConflictMessage.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ui/InputScript.h"

#include <filesystem>
#include <optional>

namespace test {
namespace {

constexpr UINT kCopy = 3925;
constexpr UINT kCut = 3926;
constexpr UINT kPaste = 3927;
constexpr UINT kDuplicateCell = 6548;
constexpr UINT kBlock = 3928;
constexpr UINT kInvertBlocks = 5336;
constexpr UINT kUnblock = 3929;
constexpr UINT kDelete = 3924;
constexpr UINT kFixate = 5382;
constexpr UINT kUnfixate = 5383;

// A lesson of one period in the sample's first tab, and a free position of its object on another day.
struct LessonCase {
    CGridRowCol lesson;
    CGridRowCol free;
    CSchedCell cell;
};

class VantorViewCellCommandsTest : public TimetableWindowTest {
protected:
    void SetUp() override
    {
        const std::filesystem::path copy = m_folder.Native("Sample.plorx8");
        std::filesystem::copy_file(VANTOR_SAMPLE, copy);
        CVantorFileDesc desc(m_folder.Path(L"Sample.plorx8").c_str(), CString(), -1);
        desc.SetPassword(CString());
        m_frame->OpenFile(desc, nullptr);
        DrainMessages();
        m_view = dynamic_cast<CVantorView*>(m_frame->GetView());
        ASSERT_NE(m_view, nullptr);
        m_grid = m_view->m_gridView.GetGrid();
        m_browse = m_view->GetTabBrowse(0);
        ASSERT_NE(m_grid, nullptr);
        ASSERT_NE(m_browse, nullptr);
        m_grid->UpdateWindow();
        const std::optional<LessonCase> found = FindCase();
        ASSERT_TRUE(found.has_value());
        m_case.emplace(*found);
    }

    bool IsBody(const CGridRowCol& cell) const
    {
        return cell.m_nRow >= m_grid->GetFixedRowCount() && cell.m_nCol >= m_grid->GetFixedColCount()
            && cell.m_nRow < m_grid->GetRowCount() && cell.m_nCol < m_grid->GetColCount();
    }
    bool IsSinglePosition(const CGridRowCol& cell) const
    {
        const CGridBase::CMergedCells block = m_grid->GetMergedRange(cell);
        return block.m_first == cell && block.m_last == cell;
    }
    std::optional<LessonCase> FindCase() const
    {
        for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row) {
            for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount(); ++col) {
                const CSchedCellPtr lessons = m_view->GetGridPositionCells(*m_browse, row, col);
                if (!lessons.IsSingle() || lessons.GetFirst()->IsBlocked() || !IsSinglePosition(CGridRowCol(row, col)))
                    continue;
                for (const CGridRowCol free : {CGridRowCol(row, col + 1), CGridRowCol(row + 1, col)}) {
                    if (!IsBody(free) || !m_view->GetGridPositionCells(*m_browse, free.m_nRow, free.m_nCol).IsEmpty()
                        || m_view->GetCellDay(m_grid, free.m_nRow, free.m_nCol).IsSame(m_view->GetCellDay(m_grid, row, col)))
                        continue;
                    return LessonCase{CGridRowCol(row, col), free, *lessons.GetFirst()};
                }
            }
        }
        return std::nullopt;
    }

    void Select(const CGridRowCol& cell)
    {
        m_grid->SetSelection(CGridCellRanges(CGridCellRange(cell.m_nRow, cell.m_nCol, cell.m_nRow, cell.m_nCol)), true, 0,
                             nullptr);
        PumpUntilIdle();
    }
    void Run(UINT command)
    {
        m_view->SendMessage(WM_COMMAND, command, 0);
        DrainMessages();
    }
    CSchedTime TimeOf(const CGridRowCol& cell) const
    {
        CSchedTime time;
        EXPECT_TRUE(m_view->GetCellTime(m_grid, cell.m_nRow, cell.m_nCol, time));
        return time;
    }
    CSchedCellPtr LessonsAt(const CSchedTime& time) const
    {
        return m_view->GetCellsOfTime(*m_browse, time, m_browse->m_objects).SelectByObject(m_case->cell.m_activity);
    }
    bool HasLessonAt(const CSchedTime& time) const { return !LessonsAt(time).IsEmpty(); }
    bool IsBlockedAt(const CSchedTime& time) const
    {
        return m_view->GetDoc()->GetSchedules().HasBlockedCell(m_browse->m_objects.GetAt(0), time);
    }

    void TypeUndo()
    {
        const HWND top = m_frame->GetSafeHwnd();
        Key(top, {VK_CONTROL, true});
        Tap(top, 'Z');
        Key(top, {VK_CONTROL, false});
        PumpThroughThread();
        DrainMessages();
    }
    CSchedUndo& Journal() const { return m_view->GetDoc()->GetUndo(); }

    CGridCells* m_grid = nullptr;
    CSchedBrowse* m_browse = nullptr;
    std::optional<LessonCase> m_case;
    // A paste that makes conflicts keeps them.
    AnsweringMessageWindow m_messages{CSchedConflictMessage::kContinueAnswer};
};

TEST_F(VantorViewCellCommandsTest, DeleteOfASelectedLessonRemovesItInOneStepThatCtrlZTakesBack)
{
    const CSchedTime time = m_case->cell.m_time;
    Select(m_case->lesson);
    Run(kDelete);
    ASSERT_EQ(Journal().GetUndoCount(), 1);
    EXPECT_EQ(Journal().GetUndoTitle(), CString(L"Delete"));
    EXPECT_FALSE(HasLessonAt(time));

    TypeUndo();
    EXPECT_EQ(Journal().GetUndoCount(), 0);
    EXPECT_TRUE(HasLessonAt(time));
}

TEST_F(VantorViewCellCommandsTest, CopyAndPasteToAFreePeriodPlacesACopyInOneStepThatCtrlZTakesBack)
{
    const CSchedTime target = TimeOf(m_case->free);
    Select(m_case->lesson);
    Run(kCopy);
    EXPECT_EQ(m_view->m_nClipKind, 1);
    EXPECT_EQ(Journal().GetUndoCount(), 0) << "Copy is no step";
    Select(m_case->free);
    Run(kPaste);
    ASSERT_EQ(Journal().GetUndoCount(), 1);
    EXPECT_EQ(Journal().GetUndoTitle(), CString(L"Paste"));
    EXPECT_TRUE(HasLessonAt(target));
    EXPECT_TRUE(HasLessonAt(m_case->cell.m_time)) << "the copied lesson stays";

    TypeUndo();
    EXPECT_EQ(Journal().GetUndoCount(), 0);
    EXPECT_FALSE(HasLessonAt(target));
    EXPECT_TRUE(HasLessonAt(m_case->cell.m_time));
}

TEST_F(VantorViewCellCommandsTest, FixateAndUnfixateMarkTheLessonEachInOneStepThatCtrlZTakesBack)
{
    const CSchedTime time = m_case->cell.m_time;
    ASSERT_FALSE(LessonsAt(time).IsFixated());
    Select(m_case->lesson);
    Run(kFixate);
    ASSERT_EQ(Journal().GetUndoCount(), 1);
    EXPECT_EQ(Journal().GetUndoTitle(), CString(L"Fixate"));
    EXPECT_TRUE(LessonsAt(time).IsFixated());

    Run(kUnfixate);
    ASSERT_EQ(Journal().GetUndoCount(), 2);
    EXPECT_EQ(Journal().GetUndoTitle(), CString(L"Unfixate"));
    EXPECT_FALSE(LessonsAt(time).HasFixated());

    TypeUndo();
    EXPECT_TRUE(LessonsAt(time).IsFixated());
    TypeUndo();
    EXPECT_EQ(Journal().GetUndoCount(), 0);
    EXPECT_FALSE(LessonsAt(time).HasFixated());
    EXPECT_TRUE(HasLessonAt(time));
}

TEST_F(VantorViewCellCommandsTest, BlockOfAFreePeriodBlocksItInOneStepThatCtrlZTakesBack)
{
    const CSchedTime time = TimeOf(m_case->free);
    ASSERT_FALSE(IsBlockedAt(time));
    Select(m_case->free);
    Run(kBlock);
    ASSERT_EQ(Journal().GetUndoCount(), 1);
    EXPECT_EQ(Journal().GetUndoTitle(), CString(L"Block"));
    EXPECT_TRUE(IsBlockedAt(time));

    TypeUndo();
    EXPECT_EQ(Journal().GetUndoCount(), 0);
    EXPECT_FALSE(IsBlockedAt(time));
}

}  // namespace
}  // namespace test
