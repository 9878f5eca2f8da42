#include "tests/views/TestSampleDrag.h"

#include "controls/ControlMessages.h"
#include "document/SchedUndo.h"
#include "options/OptCellSettings.h"
#include "options/OptFormatTextCell.h"
#include "options/Opts.h"
#include "platform/mfc/DC.h"
#include "schedule/conflicts/SchedConflictMessage.h"
#include "tests/document/TestAnsweringMessageWindow.h"

#include <optional>
#include <vector>

namespace test {
namespace {

constexpr UINT kEndToEndTeachersButton = 20404;
constexpr UINT kEndToEndTeachersDrop = 20414;
constexpr UINT kEndToEndRedoCommand = 3923;

class VantorViewEndToEndTest : public SampleDragTest {
protected:
    // A free position of the lesson's teacher week where one of its groups has another lesson.
    std::optional<CGridRowCol> FindGroupBusyCell(const LessonCase& drag) const
    {
        const CDataObjs groups = drag.cell.GetObjects(kKindGroup);
        for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row) {
            for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount(); ++col) {
                const CGridRowCol cell(row, col);
                if (cell == drag.lesson || !IsSinglePosition(cell)
                    || !m_view->GetGridPositionCells(*m_browse, row, col).IsEmpty())
                    continue;
                if (!m_view->GetCellsOfTime(*m_browse, TimeOf(cell), groups).IsEmpty())
                    return cell;
            }
        }
        return std::nullopt;
    }
    // Every item's size of every cell format, in order.
    std::vector<int> FormatSizes()
    {
        auto* const options = dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions());
        std::vector<int> sizes;
        for (int type = -1; type <= 6; ++type) {
            COptCellSettings* const cells = options->GetCellOptions(type, false, true);
            for (int format = 0; format < COptCellSettings::kFormats; ++format) {
                for (int kind = 0; kind < COptFormatTextCell::kKinds; ++kind)
                    cells->GetFormatAt(format).GetAt(kind).ForEachProperty(
                        [&sizes](const COptFormatTextCellProperty& property) { sizes.push_back(property.m_fontSize); });
            }
        }
        return sizes;
    }
    // The height that shows the whole text of the cell, as the grid measures it now.
    int TextHeight(const CGridRowCol& at)
    {
        m_grid->UpdateWindow();
        CGridTextCell* const cell = m_grid->GetCell(at.m_nRow, at.m_nCol, false);
        EXPECT_NE(cell, nullptr);
        if (cell == nullptr)
            return 0;
        CClientDC dc(m_grid);
        return cell->MeasureContent(&dc, false, CRect(), 0, CSize(2000, 2000), true).cy;
    }
    // The Teachers button pressed, then the teacher chosen in its drop-down and the week painted;
    // before gets what the button showed.
    void ChooseTeacherInCaption(const CDataObj& teacher, CDataObjs& before)
    {
        ClickCaptionButton(kEndToEndTeachersButton);
        before = m_browse->m_objects;
        ChooseInDrop(kEndToEndTeachersDrop, CDataObjs(teacher));
        m_grid->UpdateWindow();
        PumpUntilIdle();
    }
    // The lesson's activity at the one time and no longer at the other.
    void ExpectMoved(const CSchedCell& lesson, const CSchedTime& to, const CSchedTime& from) const
    {
        EXPECT_TRUE(HasLessonAt(lesson, to));
        EXPECT_FALSE(HasLessonAt(lesson, from));
    }
    void Zoom(WPARAM step)
    {
        EXPECT_EQ(m_view->SendMessage(WM_APP_TABS_ZOOM, step), 0);
        PumpUntilIdle();
    }
};

// The user's whole path through the sample's first week and then a teacher's, each step through the
// window's own input.
TEST_F(VantorViewEndToEndTest, AWeekTakesADragAConflictUndoAndRedoAndATeachersWeekZoomsAndGoesBack)
{
    std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const CSchedTime planned = drag->cell.m_time;
    const CSchedTime moved = TimeOf(drag->free);
    {
        AnsweringMessageWindow messages(CSchedConflictMessage::kContinueAnswer);
        DragLesson(*drag);
        EXPECT_TRUE(messages.shown.empty());
    }
    ASSERT_EQ(journal.GetUndoCount(), 1);
    EXPECT_EQ(journal.GetUndoTitle(), CString(L"Drag and Drop"));
    ExpectMoved(drag->cell, moved, planned);

    TypeUndo();
    EXPECT_EQ(journal.GetUndoCount(), 0);
    ExpectMoved(drag->cell, planned, moved);
    m_view->SendMessage(WM_COMMAND, kEndToEndRedoCommand);
    DrainMessages();
    EXPECT_EQ(journal.GetUndoCount(), 1);
    EXPECT_TRUE(HasLessonAt(drag->cell, moved));
    TypeUndo();
    ASSERT_TRUE(HasLessonAt(drag->cell, planned));

    // Onto a period where its group already has a lesson: the message asks, and kept, the lesson stays
    // there beside the group's other lesson.
    const std::optional<CGridRowCol> busy = FindGroupBusyCell(*drag);
    ASSERT_TRUE(busy.has_value());
    drag->free = *busy;
    const CSchedTime clash = TimeOf(*busy);
    {
        AnsweringMessageWindow messages(CSchedConflictMessage::kContinueAnswer);
        DragLesson(*drag);
        EXPECT_EQ(messages.shown.size(), 1u);
    }
    EXPECT_EQ(journal.GetUndoCount(), 1);
    EXPECT_TRUE(HasLessonAt(drag->cell, clash));
    const CSchedCellPtr together = m_view->GetCellsOfTime(*m_browse, clash, drag->cell.GetObjects(kKindGroup));
    EXPECT_FALSE(together.IsEmpty() || together.IsSingle());
    TypeUndo();
    EXPECT_TRUE(HasLessonAt(drag->cell, planned));
    EXPECT_FALSE(HasLessonAt(drag->cell, clash));

    const CDataObjs teachers = Teachers();
    ASSERT_GE(teachers.GetCount(), 2);
    CDataObjs before;
    ChooseTeacherInCaption(teachers.GetAt(1), before);
    ASSERT_FALSE(before == CDataObjs(teachers.GetAt(1)));
    ASSERT_TRUE(m_browse->m_objects == teachers.GetAt(1));

    const std::optional<LessonCase> shown = FindCase();
    ASSERT_TRUE(shown.has_value());
    const std::vector<int> sizes = FormatSizes();
    const int height = TextHeight(shown->lesson);
    Zoom(CVantorView::kZoomIn);
    const std::vector<int> larger = FormatSizes();
    ASSERT_EQ(larger.size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i)
        EXPECT_EQ(larger[i], std::min(sizes[i] + 10, 300)) << "item " << i;
    EXPECT_GT(TextHeight(shown->lesson), height);
    Zoom(CVantorView::kZoomOut);
    EXPECT_EQ(FormatSizes(), sizes);
    EXPECT_EQ(TextHeight(shown->lesson), height);

    EXPECT_EQ(m_view->SendMessage(WM_APP_TABS_BACK), 1);
    EXPECT_TRUE(m_view->GetTabBrowse(0)->m_objects == before);
    EXPECT_EQ(m_view->GetTabBrowse(0)->m_viewKind & 0xFFFF, kKindTeacher);
}

// The teacher chosen in the caption strip, a lesson of its week dragged to another day moves in one
// step, and Undo puts it back.
TEST_F(VantorViewEndToEndTest, ALessonOfTheTeacherChosenInTheCaptionMovesByADragInOneStepThatUndoTakesBack)
{
    const CDataObjs teachers = Teachers();
    ASSERT_GE(teachers.GetCount(), 2);
    const CDataObjs chosen(teachers.GetAt(1));
    CDataObjs before;
    ChooseTeacherInCaption(chosen.GetAt(0), before);
    ASSERT_TRUE(m_browse->m_objects == chosen);

    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    // The lesson selected first: the handles of the selection the week came back with lie elsewhere.
    m_grid->SetSelection(CGridCellRanges(CGridCellRange(drag->lesson.m_nRow, drag->lesson.m_nCol, drag->lesson.m_nRow,
                                                        drag->lesson.m_nCol)),
                         true, 0, nullptr);
    m_grid->UpdateWindow();
    PumpUntilIdle();
    ASSERT_NE(drag->cell.GetObjects(kKindTeacher).Find(chosen.GetAt(0)), -1);
    const CSchedTime planned = drag->cell.m_time;
    const CSchedTime moved = TimeOf(drag->free);
    {
        AnsweringMessageWindow messages(CSchedConflictMessage::kContinueAnswer);
        DragLesson(*drag);
    }
    const CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    EXPECT_EQ(journal.GetUndoCount(), 1);
    ExpectMoved(drag->cell, moved, planned);

    TypeUndo();
    EXPECT_EQ(journal.GetUndoCount(), 0);
    ExpectMoved(drag->cell, planned, moved);
    EXPECT_TRUE(m_view->GetTabBrowse(0)->m_objects == chosen) << "the tab still shows the teacher";
}

}  // namespace
}  // namespace test
