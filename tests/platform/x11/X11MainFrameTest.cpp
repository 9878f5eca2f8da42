#include "app/VantorApp.h"
#include "app/VantorChildFrame.h"
#include "app/VantorIconStrips.h"
#include "app/VantorMainFrame.h"
#include "app/VantorProgramServices.h"
#include "app/VantorUIThread.h"
#include "controls/drop/CtrlDropDown.h"
#include "document/VantorDocView.h"
#include "foundation/files/UtilRecentList.h"
#include "graphics/GrfxUiMetrics.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "grid/cells/GridCells.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/WinThread.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/win/sync/Wait.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "views/VantorView.h"
#include "views/VantorViewGridHosts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

using namespace x11::test;

namespace {

constexpr DWORD kPatience = 10000;
constexpr UINT kDocumentResource = 129;

// The window run of a document thread, as the program starts it, on the test's display.
class X11MainFrameTest : public testing::Test {
protected:
    X11MainFrameTest()
    {
        // What start-up gives every frame: the metrics of the font size and the icon strips.
        InitUiMetrics();
        LoadFirstIconStrip();
        LoadOtherIconStrips();
    }
    ~X11MainFrameTest() override
    {
        if (m_thread == nullptr)
            return;
        if (const HWND frame = m_thread->GetMainWnd())
            PostMessage(frame, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitForSingleObject(m_thread->m_hThread, kPatience), WAIT_OBJECT_0);
    }

    // The frame once it shows, with the file opened in it when one is given.
    HWND StartFrame(const CString& file = CString())
    {
        m_thread.reset(static_cast<CVantorUIThread*>(
            AfxBeginThread(RUNTIME_CLASS(CVantorUIThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED)));
        if (m_thread == nullptr)
            return nullptr;
        m_thread->m_bAutoDelete = FALSE;
        m_thread->m_bNewWindow = file.IsEmpty();
        if (!file.IsEmpty()) {
            m_thread->m_FileDesc = CVantorFileDesc(file, CString(), -1);
            m_thread->m_FileDesc.SetPassword(CString());
        }
        m_thread->ResumeThread();
        HWND frame = nullptr;
        PumpUntil([&] { return (frame = m_thread->GetMainWnd()) != nullptr && IsWindowVisible(frame); }, kPatience);
        return frame;
    }

    FileTestFolder m_folder;
    CVantorApp m_app;
    test::EnglishVocabulary m_vocabulary{m_app};
    CVantorProgramServices m_services;
    std::unique_ptr<CVantorUIThread> m_thread;
};

// How many colours the area of the image holds.
std::size_t ColoursIn(const PixelImage& image, const RECT& area)
{
    std::set<std::uint32_t> colours;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            colours.insert(image.At(x, y));
    }
    return colours.size();
}

// The text of the message box that shows, read from its window; empty while none shows.
CString ShownMessageText()
{
    HWND box = nullptr;
    EnumChildWindows(
        nullptr,
        [](HWND window, LPARAM found) -> BOOL {
            if (!IsWindowVisible(window) || GetDlgItem(window, kMessageBoxTextId) == nullptr)
                return TRUE;
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&box));
    if (box == nullptr)
        return CString();
    wchar_t text[1024] = L"";
    GetDlgItemTextW(box, kMessageBoxTextId, text, 1024);
    return text;
}

TEST_F(X11MainFrameTest, TheServerShowsThePixelsOfTheMainFrameThatTheLayerComposes)
{
    const HWND frame = StartFrame();
    ASSERT_NE(frame, nullptr);
    RECT placed{};
    GetWindowRect(frame, &placed);
    EXPECT_EQ(placed.right - placed.left, 1024);
    EXPECT_EQ(placed.bottom - placed.top, 768);
    EXPECT_TRUE(ShowsAsComposed(placed)) << "the caption, bars, status bar and start area as composed";
    // A frame of one colour would show the same on both.
    EXPECT_GT(ColoursIn(RenderScreen(), placed), 20u) << "the caption's text and buttons, the bars and the start area";
}

TEST_F(X11MainFrameTest, TheSamplesTimetableShowsOnTheServerAsTheLayerComposesIt)
{
    CVantorViewGridHosts gridHosts;
    SetGridHostLookup(&gridHosts);
    // As the program's start makes the document template of the timetable view.
    RegisterDropDownClass();
    m_app.AddDocTemplate(new CMultiDocTemplate(kDocumentResource, RUNTIME_CLASS(CVantorDocView),
                                               RUNTIME_CLASS(CVantorChildFrame), RUNTIME_CLASS(CVantorView)));
    const std::filesystem::path sample =
        std::filesystem::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
    std::filesystem::copy_file(sample, m_folder.Native("Sample.plorx8"));
    const HWND frame = StartFrame(m_folder.Path(L"Sample.plorx8").c_str());
    ASSERT_NE(frame, nullptr);
    auto* const mainFrame = dynamic_cast<CVantorMainFrame*>(m_thread->m_pMainWnd);
    ASSERT_NE(mainFrame, nullptr);
    CGridCells* grid = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        const auto* const view = dynamic_cast<CVantorView*>(mainFrame->GetView());
        grid = view != nullptr ? view->m_gridView.GetGrid() : nullptr;
        return grid != nullptr && grid->m_hWnd != nullptr && IsWindowVisible(grid->m_hWnd) && !grid->IsBodyEmpty();
    }, kPatience)) << "the first tab's grid shows its lessons";
    RECT placed{};
    GetWindowRect(grid->m_hWnd, &placed);
    EXPECT_TRUE(ShowsAsComposed(placed)) << "the grid with its lessons as composed";
    // The test's fonts draw without shades: the lines, the headers, the lessons and the texts.
    EXPECT_GE(ColoursIn(RenderScreen(), placed), 4u) << "headers, lessons and their texts";
    PostMessage(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(m_thread->m_hThread, kPatience), WAIT_OBJECT_0);
    m_thread.reset();
    SetGridHostLookup(nullptr);
}

TEST_F(X11MainFrameTest, ARecentFileMovedAwayBeforeItsClickIsReportedAsNotFoundUnderItsNativePath)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool clicks the recent file (tools/apt-packages.txt)";
    m_folder.WriteFile("week.plorx8");
    CUtilRecentList recent(L"Recent Files", L"DataFile%d", 100);
    recent.AddToTop(CUtilRecentFile(m_folder.Path(L"week.plorx8").c_str(), false));
    recent.SaveToProfile();
    const HWND frame = StartFrame();
    ASSERT_NE(frame, nullptr);
    auto* const mainFrame = dynamic_cast<CVantorMainFrame*>(m_thread->m_pMainWnd);
    ASSERT_NE(mainFrame, nullptr);
    CRect link;
    ASSERT_TRUE(PumpUntil([&] {
        link = mainFrame->GetMDIClient().GetLinkScreenRect(CVantorMDIClient::kFirstFileLink);
        return !link.IsRectEmpty();
    }, kPatience)) << "the start area lists the file";
    RECT placed{};
    GetWindowRect(frame, &placed);
    ASSERT_TRUE(ShowsAsComposed(placed));

    std::filesystem::rename(m_folder.Native("week.plorx8"), m_folder.Native("moved.plorx8"));
    RunCommand("xdotool mousemove " + std::to_string(link.CenterPoint().x) + " " + std::to_string(link.CenterPoint().y)
               + " click 1");
    unsigned long box = 0;
    ASSERT_TRUE(PumpUntil([&] { return (box = XWindowTitled("week")) != 0; }, kPatience))
        << "a box under the file's title shows on the display";
    const CString text = ShownMessageText();
    const CString native(m_folder.Native("week.plorx8").wstring().c_str());
    const std::string shown = static_cast<const char*>(CStringA(text));
    EXPECT_NE(text.Find(native), -1) << shown;
    EXPECT_NE(text.Find(L"cannot be found"), -1) << shown;
    EXPECT_EQ(text.Find(L'\\'), -1) << shown;
    EXPECT_FALSE(std::filesystem::exists(m_folder.Native("week.plorx8"))) << "nothing made in its place";

    RunCommand("xdotool windowfocus --sync " + std::to_string(box) + " key Return");
    EXPECT_TRUE(PumpUntil([] { return ShownMessageText().IsEmpty(); }, kPatience)) << "the box closes";
    EXPECT_FALSE(mainFrame->HoldsFile());
}

// The sample's first tab on the display: a lesson of one period dragged by xdotool to the same
// period of the next day moves there in one step, and Ctrl+Z puts it back.
TEST_F(X11MainFrameTest, ALessonOfTheSampleDraggedOnTheDisplayMovesInOneStepThatCtrlZTakesBack)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool drags the lesson (tools/apt-packages.txt)";
    CVantorViewGridHosts gridHosts;
    SetGridHostLookup(&gridHosts);
    RegisterDropDownClass();
    m_app.AddDocTemplate(new CMultiDocTemplate(kDocumentResource, RUNTIME_CLASS(CVantorDocView),
                                               RUNTIME_CLASS(CVantorChildFrame), RUNTIME_CLASS(CVantorView)));
    const std::filesystem::path sample =
        std::filesystem::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
    std::filesystem::copy_file(sample, m_folder.Native("Sample.plorx8"));
    const HWND frame = StartFrame(m_folder.Path(L"Sample.plorx8").c_str());
    ASSERT_NE(frame, nullptr);
    auto* const mainFrame = dynamic_cast<CVantorMainFrame*>(m_thread->m_pMainWnd);
    ASSERT_NE(mainFrame, nullptr);
    CVantorView* view = nullptr;
    CGridCells* grid = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        view = dynamic_cast<CVantorView*>(mainFrame->GetView());
        grid = view != nullptr ? view->m_gridView.GetGrid() : nullptr;
        return grid != nullptr && grid->m_hWnd != nullptr && IsWindowVisible(grid->m_hWnd) && !grid->IsBodyEmpty();
    }, kPatience));
    const CSchedBrowse& browse = *view->GetTabBrowse(0);
    // A lesson of one position whose next day's position is free.
    CGridRowCol from(-1, -1);
    for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount() && from.m_nRow < 0; ++row) {
        for (int col = grid->GetFixedColCount(); col + 1 < grid->GetColCount() && from.m_nRow < 0; ++col) {
            const CGridBase::CMergedCells block = grid->GetMergedRange(CGridRowCol(row, col));
            if (view->GetGridPositionCells(browse, row, col).IsSingle() && block.m_first == block.m_last
                && view->GetGridPositionCells(browse, row, col + 1).IsEmpty())
                from = CGridRowCol(row, col);
        }
    }
    ASSERT_GE(from.m_nRow, 0);
    const CSchedUndo& journal = view->GetDoc()->GetUndo();
    const auto screen = [&](CPoint point) {
        ClientToScreen(grid->m_hWnd, &point);
        return std::to_string(point.x) + " " + std::to_string(point.y);
    };
    const CPoint inside(grid->GetColLeft(from.m_nCol) + 6, grid->GetRowTop(from.m_nRow) + 6);
    RunCommand("xdotool mousemove " + screen(inside) + " click 1");
    ASSERT_TRUE(PumpUntil([&] { return !grid->GetHandleRect().IsRectEmpty() && grid->GetSelection().GetCount() == 1; },
                          kPatience));
    RECT placed{};
    GetWindowRect(grid->m_hWnd, &placed);
    EXPECT_TRUE(PumpUntil([&] { return ShowsAsComposed(placed); }, kPatience)) << "the selected lesson as composed";
    const CPoint press = grid->GetHandleRect().CenterPoint();
    const int step = grid->GetColLeft(from.m_nCol + 1) - grid->GetColLeft(from.m_nCol);
    RunCommand("xdotool mousemove " + screen(press) + " sleep 0.2 mousedown 1 sleep 0.2 mousemove "
               + screen(press + CPoint(step / 2, 0)) + " sleep 0.2 mousemove " + screen(press + CPoint(step, 0))
               + " sleep 0.2 mouseup 1");
    ASSERT_TRUE(PumpUntil([&] { return journal.GetUndoCount() == 1; }, kPatience)) << "one step";
    EXPECT_EQ(journal.GetUndoTitle(), CString(L"Drag and Drop"));
    EXPECT_TRUE(PumpUntil([&] { return view->GetGridPositionCells(browse, from.m_nRow, from.m_nCol + 1).IsSingle(); },
                          kPatience));
    EXPECT_TRUE(view->GetGridPositionCells(browse, from.m_nRow, from.m_nCol).IsEmpty());
    EXPECT_TRUE(PumpUntil([&] { return ShowsAsComposed(placed); }, kPatience)) << "the moved lesson as composed";

    RunCommand("xdotool key ctrl+z");
    ASSERT_TRUE(PumpUntil([&] { return journal.GetUndoCount() == 0; }, kPatience)) << "Ctrl+Z undoes the step";
    EXPECT_TRUE(PumpUntil([&] { return view->GetGridPositionCells(browse, from.m_nRow, from.m_nCol).IsSingle(); },
                          kPatience));
    EXPECT_TRUE(view->GetGridPositionCells(browse, from.m_nRow, from.m_nCol + 1).IsEmpty());
    EXPECT_TRUE(PumpUntil([&] { return ShowsAsComposed(placed); }, kPatience)) << "the lesson back as composed";
    PostMessage(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(m_thread->m_hThread, kPatience), WAIT_OBJECT_0);
    m_thread.reset();
    SetGridHostLookup(nullptr);
}

}  // namespace
