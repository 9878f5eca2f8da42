#include "tests/views/TestSampleWeek.h"

#include <array>

namespace test {
namespace {

class VantorViewAvailabilityTest : public SampleWeekTest {
protected:
    void SelectLesson(const CGridRowCol& at)
    {
        m_grid->SetSelection(CGridCellRanges(CGridCellRange(at.m_nRow, at.m_nCol, at.m_nRow, at.m_nCol)), true, 0, nullptr);
    }
    void TearDown() override
    {
        m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
        DrainMessages();
        SampleWeekTest::TearDown();
    }
};

// The editing commands follow the mode, Paste also the view's cell clipboard, and the menus the page.
TEST_F(VantorViewAvailabilityTest, TheCommandsAreEnabledByPageModeAndTheCellClipboard)
{
    constexpr UINT kDeleteAll = 3932, kDelete = 3924, kPaste = 3927, kPasteAsNew = 6547, kRestore = 3974,
                   kTools = 3964, kView = 3963, kPrintExport = 3914;
    struct Case {
        int page;
        int mode;
        bool clipboard;
        std::array<bool, 8> enabled;  // Delete All, Delete, Paste, Paste As New, Restore, Tools, View, Print
    };
    constexpr int kTimetable = CVantorThreadView::kPageTimetable;
    constexpr int kReports = CVantorThreadView::kPageReports;
    const std::array<Case, 7> cases{{
        {kTimetable, 0, false, {true, true, false, false, false, true, true, true}},
        {kTimetable, 0, true, {true, true, true, true, false, true, true, true}},
        {kTimetable, 1, false, {false, false, false, false, false, true, true, true}},
        {kTimetable, 1, true, {false, false, false, false, false, true, true, true}},
        {kTimetable, 2, false, {false, true, false, false, true, true, true, true}},
        {kTimetable, 2, true, {false, true, true, true, true, true, true, true}},
        // The document refuses the timetable's editing on the reports page.
        {kReports, 0, true, {false, false, false, false, false, false, true, true}},
    }};
    const std::optional<LessonCase> found = FindCase();
    ASSERT_TRUE(found);
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << "page " << row.page << " mode " << row.mode << " clipboard " << row.clipboard);
        m_view->SetPageAndMode(kTimetable, CVantorThreadView::kModeInteractive);
        DrainMessages();
        SelectLesson(row.clipboard ? found->lesson : found->free);
        m_view->SendMessage(WM_COMMAND, 3925, 0);
        m_view->SetPageAndMode(row.page, row.mode);
        DrainMessages();
        std::array<bool, 8> enabled{};
        std::size_t index = 0;
        for (const UINT command : {kDeleteAll, kDelete, kPaste, kPasteAsNew, kRestore, kTools, kView, kPrintExport})
            enabled[index++] = IsEnabled(command);
        EXPECT_EQ(enabled, row.enabled);
    }
}

// A disabled command does nothing from a key either: Ctrl+V with nothing copied pastes nothing, Backspace
// outside the changes mode restores nothing.
TEST_F(VantorViewAvailabilityTest, AKeyOfADisabledCommandDoesNothing)
{
    const std::optional<LessonCase> found = FindCase();
    ASSERT_TRUE(found);
    SelectLesson(found->free);
    m_view->SendMessage(WM_COMMAND, 3925, 0);
    ASSERT_FALSE(IsEnabled(3927));
    m_grid->SetFocus();
    m_view->SendMessage(WM_COMMAND, 28226, 0);
    m_view->SendMessage(WM_COMMAND, 28040, 0);
    DrainMessages();
    EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), 0);
}

}  // namespace
}  // namespace test
