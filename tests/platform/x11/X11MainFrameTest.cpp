#include "app/VantorApp.h"
#include "app/VantorChildFrame.h"
#include "app/VantorDisplayOptions.h"
#include "app/VantorIconStrips.h"
#include "app/VantorMainFrame.h"
#include "app/VantorProgramServices.h"
#include "app/VantorUIThread.h"
#include "controls/WindowPlacement.h"
#include "controls/drop/CtrlDropDown.h"
#include "document/VantorDocView.h"
#include "foundation/files/UtilRecentList.h"
#include "graphics/GrfxUiMetrics.h"
#include "graphics/theme/ThemeColors.h"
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
#include "views/VantorViewCreators.h"
#include "views/bars/VantorBarTab.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorBarMiniEngine.h"
#include "views/panes/VantorPaneCreators.h"
#include "views/panes/properties/VantorBarMiniProperties.h"
#include "vocabulary/PhraseLookup.h"
#include "views/VantorViewGridHosts.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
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

// What the program's start gives the view beyond the test's frame, while it lives: the style and font
// size of the screen's work area, with the metrics and icons that follow them, and the panes and strips.
class ProgramLook {
public:
    explicit ProgramLook(CWinApp& app)
    {
        RECT workArea{};
        GetMonitorWorkArea(&workArea, nullptr);
        ReadStyleOptions(app, workArea.bottom - workArea.top);
        Reload();
        m_viewCreators.sidePane = &CreateSidePaneBar;
        m_viewCreators.miniBar = &CreateMiniBar;
        m_viewCreators.modeStrip = &CreateModeStrip;
        SetVantorViewCreators(&m_viewCreators);
        m_paneCreators.properties = &MakeVantorBarMiniProperties;
        m_paneCreators.solver = &CreateSolverPane;
        SetVantorPaneCreators(&m_paneCreators);
    }
    ~ProgramLook()
    {
        SetVantorPaneCreators(nullptr);
        SetVantorViewCreators(nullptr);
        g_nFontSizePercent = m_fontSize;
        CurrentThemeId = m_theme;
        CurrentImageStyle = m_imageStyle;
        DarkThemeActive = m_dark;
        Reload();
    }
    ProgramLook(const ProgramLook&) = delete;
    ProgramLook& operator=(const ProgramLook&) = delete;

private:
    static void Reload()
    {
        InitUiMetrics();
        LoadFirstIconStrip();
        LoadOtherIconStrips();
    }

    const int m_fontSize = g_nFontSizePercent;
    const int m_theme = CurrentThemeId;
    const int m_imageStyle = CurrentImageStyle;
    const bool m_dark = DarkThemeActive;
    CVantorViewCreators m_viewCreators;
    CVantorPaneCreators m_paneCreators;
};

// The program started as ./tools/run starts it, in a process of its own under the window manager: the
// grid area of its window equals, pixel for pixel, the grid that the same file shows in-process in a
// window of the same size.
TEST_F(X11MainFrameTest, TheProgramOnTheSampleShowsTheGridThatTheSameFileShowsInProcess)
{
    if (!Needed("xwininfo") || !Needed("xdotool"))
        GTEST_SKIP() << "xdotool and xwininfo find the program's window (tools/apt-packages.txt)";
    const std::filesystem::path sample =
        std::filesystem::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
    std::filesystem::copy_file(sample, m_folder.Native("Week.plorx8"));
    const std::string file = m_folder.Native("Week.plorx8").string();
    // No pointer over either window.
    RunCommand("xdotool mousemove 1919 1079");

    RECT program{};
    std::optional<PixelImage> shown;
    {
        WindowManager manager;
        if (!manager.Running())
            GTEST_SKIP() << "openbox is not installed (Debian package openbox, tools/apt-packages.txt)";
        std::filesystem::create_directories(m_folder.Home());
        const pid_t started = Start({"env", "VANTOR_HOME=" + m_folder.Home().string(), VANTOR_PROGRAM, file,
                                     "-password", ""});
        ASSERT_GT(started, 0);
        // The frame, once it stands still with its lessons painted.
        const bool still = PumpUntil([&] {
            const std::string id =
                RunCommand("xdotool search --onlyvisible --name '^Week ' 2>/dev/null | head -n 1").output;
            if (id.empty())
                return false;
            const std::string info = RunCommand("xwininfo -id " + id).output;
            const auto number = [&info](const std::string& label) {
                const size_t at = info.find(label);
                return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + label.size());
            };
            const int left = number("Absolute upper-left X: ");
            const int top = number("Absolute upper-left Y: ");
            program = {left, top, left + number("Width: "), top + number("Height: ")};
            std::optional<PixelImage> now = ScreenByXwd();
            PumpUntil([] { return false; }, 1000);
            const std::optional<PixelImage> later = ScreenByXwd();
            if (!now || !later || program.right <= program.left)
                return false;
            const PixelImage first = now->Copy(program);
            const PixelImage second = later->Copy(program);
            if (!std::equal(first.Data(), first.Data() + first.Width() * first.Height(), second.Data()))
                return false;
            shown = first;
            return true;
        }, 60000);
        kill(started, SIGKILL);
        ExitStatus(started, kPatience);
        ASSERT_TRUE(still) << "the program's window shows and stands still";
    }

    const ProgramLook look(m_app);
    CVantorViewGridHosts gridHosts;
    SetGridHostLookup(&gridHosts);
    RegisterDropDownClass();
    m_app.AddDocTemplate(new CMultiDocTemplate(kDocumentResource, RUNTIME_CLASS(CVantorDocView),
                                               RUNTIME_CLASS(CVantorChildFrame), RUNTIME_CLASS(CVantorView)));
    const HWND frame = StartFrame(m_folder.Path(L"Week.plorx8").c_str());
    ASSERT_NE(frame, nullptr);
    auto* const mainFrame = dynamic_cast<CVantorMainFrame*>(m_thread->m_pMainWnd);
    ASSERT_NE(mainFrame, nullptr);
    RECT placed{};
    GetWindowRect(frame, &placed);
    ASSERT_EQ(placed.right - placed.left, program.right - program.left);
    ASSERT_EQ(placed.bottom - placed.top, program.bottom - program.top);
    CGridCells* grid = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        const auto* const view = dynamic_cast<CVantorView*>(mainFrame->GetView());
        grid = view != nullptr ? view->m_gridView.GetGrid() : nullptr;
        return grid != nullptr && grid->m_hWnd != nullptr && IsWindowVisible(grid->m_hWnd) && !grid->IsBodyEmpty();
    }, kPatience));
    // Laid out with its panes: the window composed alike a second apart.
    ASSERT_TRUE(PumpUntil([&] {
        const PixelImage now = RenderScreen().Copy(placed);
        PumpUntil([] { return false; }, 1000);
        const PixelImage later = RenderScreen().Copy(placed);
        return std::equal(now.Data(), now.Data() + now.Width() * now.Height(), later.Data());
    }, kPatience));
    // The grid's lines as far as they reach inside its window: the side pane stands over the rest.
    RECT area{};
    GetClientRect(grid->m_hWnd, &area);
    const int lastRow = grid->GetRowCount() - 1;
    const int lastCol = grid->GetColCount() - 1;
    area.right = std::min<LONG>(area.right, grid->GetColLeft(lastCol) + grid->GetColWidth(lastCol, true));
    area.bottom = std::min<LONG>(area.bottom, grid->GetRowTop(lastRow) + grid->GetRowHeight(lastRow, true));
    MapWindowPoints(grid->m_hWnd, nullptr, reinterpret_cast<POINT*>(&area), 2);
    ASSERT_TRUE(PumpUntil([&] { return ShowsAsComposed(area); }, kPatience));
    const PixelImage inProcess = RenderScreen().Copy(area);
    const RECT there{area.left - placed.left, area.top - placed.top, area.right - placed.left, area.bottom - placed.top};
    const PixelImage programGrid = shown->Copy(there);
    int differing = 0;
    POINT first{-1, -1};
    for (int y = 0; y < inProcess.Height(); ++y) {
        for (int x = 0; x < inProcess.Width(); ++x) {
            if (inProcess.At(x, y) == programGrid.At(x, y))
                continue;
            if (differing++ == 0)
                first = {x, y};
        }
    }
    EXPECT_EQ(differing, 0) << "first at " << first.x << ", " << first.y << " of the grid";
    EXPECT_GE(ColoursIn(inProcess, {0, 0, inProcess.Width(), inProcess.Height()}), 4u) << "headers, lessons and texts";
    PostMessage(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(m_thread->m_hThread, kPatience), WAIT_OBJECT_0);
    m_thread.reset();
    SetGridHostLookup(nullptr);
}

}  // namespace
