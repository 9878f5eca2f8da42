#include "tests/views/TestTimetableWindow.h"

#include "foundation/data/ObjKinds.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridTextCell.h"
#include "grid/cells/GridCells.h"
#include "model/Obj.h"
#include "schedule/cells/SchedCell.h"
#include "views/VantorGridJob.h"

#include <filesystem>
#include <set>

namespace test {
namespace {

CString BlockText(const CGridInnerTextCell& block)
{
    CString text;
    for (const CGrfxFormattedText& part : block.m_blocks)
        for (const CGrfxFormattedTextSection& section : part.sections)
            text += section.text + L"|";
    return text;
}

// The program's sample, copied so that nothing of it changes, opened as the File commands open it.
class VantorViewSampleTest : public TimetableWindowTest {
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
    }

    // Every lesson of every body position shown in the position's own cell, one block each with its
    // lesson's colours and its groups named; the number of positions with lessons.
    int ExpectEveryLessonShown()
    {
        int shown = 0;
        for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row) {
            for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount(); ++col) {
                SCOPED_TRACE(testing::Message() << "at " << row << ", " << col);
                std::set<const CObj*> expected;
                const CSchedCellPtr lessons = m_view->GetGridPositionCells(*m_browse, row, col);
                for (const CSchedCell* lesson = lessons.GetFirst(); lesson != nullptr; lesson = lesson->m_next)
                    if (!lesson->m_activity.IsNull())
                        expected.insert(lesson->m_activity.m_pObj);
                std::set<const CObj*> found;
                if (const CGridTextCell* const cell = m_grid->GetCell(row, col, false)) {
                    for (POSITION at = cell->m_innerCells.GetHeadPosition(); at != nullptr;) {
                        const CGridInnerTextCell& block = cell->m_innerCells.GetNext(at);
                        const CSchedCell* const lesson = block.m_cells.GetFirst();
                        if (lesson == nullptr) {
                            ADD_FAILURE() << "a block without its lesson";
                            continue;
                        }
                        found.insert(lesson->m_activity.m_pObj);
                        CDataColor text;
                        CDataColors colors;
                        m_view->GetCellColors(m_browse, *lesson, text, colors);
                        EXPECT_EQ(block.m_bkColors.GetCount(), colors.GetCount());
                        EXPECT_TRUE(!colors.IsEmpty() && block.m_bkColors.GetAt(0) == colors.GetAt(0));
                        const CDataObjs groups = lesson->GetObjects(kKindGroup);
                        const CString shownText = BlockText(block);
                        if (!groups.IsEmpty()) {
                            EXPECT_NE(shownText.Find(groups.GetAt(0).m_pObj->GetName()), -1)
                                << static_cast<const wchar_t*>(shownText);
                        }
                    }
                }
                EXPECT_EQ(found, expected);
                shown += expected.empty() ? 0 : 1;
            }
        }
        return shown;
    }

    CGridCells* m_grid = nullptr;
    CSchedBrowse* m_browse = nullptr;
};

TEST_F(VantorViewSampleTest, TheFirstTabShowsEveryLessonOfItsObjectComposedColouredAndMerged)
{
    EXPECT_FALSE(m_grid->IsEmptyMode());
    EXPECT_GT(ExpectEveryLessonShown(), 0);
    // A lesson over two periods is one block over both positions.
    int merged = 0;
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row)
        for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount(); ++col) {
            const CGridBase::CMergedCells block = m_grid->GetMergedRange(CGridRowCol(row, col));
            if (block.m_first == CGridRowCol(row, col) && block.m_last != block.m_first)
                ++merged;
        }
    EXPECT_GT(merged, 0);
}

TEST_F(VantorViewSampleTest, ATabSwitchedToAnotherObjectShowsThatObjectsWeek)
{
    const CDataObjs before = m_browse->m_objects;
    CObjs* const teachers = m_view->GetDoc()->GetSchool()->GetObjs(kKindTeacher);
    ASSERT_NE(teachers, nullptr);
    CSchedBrowse teacher = *m_browse;
    teacher.m_viewKind = kKindTeacher;
    teacher.m_objectKind = kKindTeacher;
    teacher.m_objects.RemoveAll(true);
    teacher.m_objects.Add(CDataObj(teachers->FindFirstObj(true, nullptr, true)));
    m_view->GoToBrowse(teacher, false, nullptr, false);
    DrainMessages();
    m_browse = m_view->GetTabBrowse(0);
    ASSERT_TRUE(m_browse->m_objects == teacher.m_objects);
    ASSERT_TRUE(m_grid->m_pOwnBrowse->m_objects == teacher.m_objects);
    EXPECT_GT(ExpectEveryLessonShown(), 0);
}

}  // namespace
}  // namespace test
