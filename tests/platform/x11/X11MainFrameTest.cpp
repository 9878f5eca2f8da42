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
#include "schedule/conflicts/SchedConflicts.h"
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
#include "views/panes/VantorBarBottomSchedule.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorBarMiniEngine.h"
#include "views/panes/VantorPaneCreators.h"
#include "views/panes/properties/VantorBarMiniProperties.h"
#include "vocabulary/PhraseLookup.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "schedule/SchedSchedules.h"
#include "views/VantorViewGridHosts.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace x11::test;

namespace {

constexpr DWORD kPatience = 10000;
constexpr UINT kDocumentResource = 129;
// The pointer over neither window.
constexpr const char* kPointerAway = "xdotool mousemove 1919 1079";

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
        SetGridHostLookup(nullptr);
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

    // A copy of the program's sample week in the test's folder, opened.
    CVantorView* OpenSampleCopy()
    {
        const std::filesystem::path sample =
            std::filesystem::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
        std::filesystem::copy_file(sample, m_folder.Native("Sample.plorx8"));
        return OpenTimetable(m_folder.Path(L"Sample.plorx8").c_str());
    }
    // The file's view in a frame of the program's window classes, once its first tab's grid shows
    // lessons; none when it does not in time.
    CVantorView* OpenTimetable(const CString& file)
    {
        SetGridHostLookup(&m_gridHosts);
        RegisterDropDownClass();
        m_app.AddDocTemplate(new CMultiDocTemplate(kDocumentResource, RUNTIME_CLASS(CVantorDocView),
                                                   RUNTIME_CLASS(CVantorChildFrame), RUNTIME_CLASS(CVantorView)));
        if (StartFrame(file) == nullptr)
            return nullptr;
        auto* const mainFrame = dynamic_cast<CVantorMainFrame*>(m_thread->m_pMainWnd);
        CVantorView* view = nullptr;
        const bool shows = PumpUntil([&] {
            view = mainFrame != nullptr ? dynamic_cast<CVantorView*>(mainFrame->GetView()) : nullptr;
            CGridCells* const grid = view != nullptr ? view->m_gridView.GetGrid() : nullptr;
            return grid != nullptr && grid->m_hWnd != nullptr && IsWindowVisible(grid->m_hWnd) && !grid->IsBodyEmpty();
        }, kPatience);
        return shows ? view : nullptr;
    }
    void CloseFrame()
    {
        PostMessage(m_thread->GetMainWnd(), WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitForSingleObject(m_thread->m_hThread, kPatience), WAIT_OBJECT_0);
        m_thread.reset();
        SetGridHostLookup(nullptr);
    }

    FileTestFolder m_folder;
    CVantorViewGridHosts m_gridHosts;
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

// How many pixels of the two images of one size differ, and the first of them.
int DifferingPixels(const PixelImage& one, const PixelImage& other, POINT& first)
{
    int differing = 0;
    first = {-1, -1};
    for (int y = 0; y < one.Height(); ++y) {
        for (int x = 0; x < one.Width(); ++x) {
            if (one.At(x, y) == other.At(x, y))
                continue;
            if (differing++ == 0)
                first = {x, y};
        }
    }
    return differing;
}

// The screen over the area once the area and its pixels are the same a second apart; none when they
// never are in time. No area yet counts as not still.
std::optional<PixelImage> StillImage(const std::function<std::optional<RECT>()>& area, DWORD patience)
{
    std::optional<PixelImage> still;
    PumpUntil([&] {
        const std::optional<RECT> at = area();
        const std::optional<PixelImage> now = ScreenByXwd();
        PumpUntil([] { return false; }, 1000);
        const std::optional<PixelImage> later = ScreenByXwd();
        const std::optional<RECT> after = area();
        const auto same = [](const RECT& one, const RECT& other) {
            return one.left == other.left && one.top == other.top && one.right == other.right
                && one.bottom == other.bottom;
        };
        if (!at || !after || !same(*at, *after) || !now || !later)
            return false;
        PixelImage first = now->Copy(*at);
        POINT differs{};
        if (DifferingPixels(first, later->Copy(*at), differs) != 0)
            return false;
        still = std::move(first);
        return true;
    }, patience);
    return still;
}

// The screen rectangle of the first shown window whose title begins with "Week ".
std::optional<RECT> ShownWeekWindow()
{
    const std::string id = RunCommand("xdotool search --onlyvisible --name '^Week ' 2>/dev/null | head -n 1").output;
    if (id.empty())
        return std::nullopt;
    const std::string info = RunCommand("xwininfo -id " + id).output;
    const auto number = [&info](const std::string& label) {
        const size_t at = info.find(label);
        return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + label.size());
    };
    const int left = number("Absolute upper-left X: ");
    const int top = number("Absolute upper-left Y: ");
    const RECT window{left, top, left + number("Width: "), top + number("Height: ")};
    return window.right > window.left ? std::optional<RECT>(window) : std::nullopt;
}

// The xdotool command that presses the left button at the screen point, moves halfway and then to the
// end point, and releases it there, each step given time to arrive.
std::string DragCommand(CPoint from, CPoint to)
{
    const auto at = [](CPoint point) { return std::to_string(point.x) + " " + std::to_string(point.y); };
    return "xdotool mousemove " + at(from) + " sleep 0.2 mousedown 1 sleep 0.2 mousemove "
        + at(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2)) + " sleep 0.2 mousemove " + at(to)
        + " sleep 0.2 mouseup 1";
}

RECT Moved(const RECT& rect, CPoint by)
{
    return {rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y};
}

void ClickOnScreen(CPoint point)
{
    RunCommand("xdotool mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) + " click 1");
}

// The grid's lines as far as they reach inside its window, on the screen: the side pane stands over
// the rest.
RECT GridLinesArea(CGridCells& grid)
{
    RECT area{};
    GetClientRect(grid.m_hWnd, &area);
    const int lastRow = grid.GetRowCount() - 1;
    const int lastCol = grid.GetColCount() - 1;
    area.right = std::min<LONG>(area.right, grid.GetColLeft(lastCol) + grid.GetColWidth(lastCol, true));
    area.bottom = std::min<LONG>(area.bottom, grid.GetRowTop(lastRow) + grid.GetRowHeight(lastRow, true));
    MapWindowPoints(grid.m_hWnd, nullptr, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

// The first lesson of one position of the first tab whose next day's position is free; (-1, -1) when
// there is none.
CGridRowCol MovableLesson(CVantorView& view)
{
    const CSchedBrowse& browse = *view.GetTabBrowse(0);
    CGridCells& grid = *view.m_gridView.GetGrid();
    for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row) {
        for (int col = grid.GetFixedColCount(); col + 1 < grid.GetColCount(); ++col) {
            const CGridBase::CMergedCells block = grid.GetMergedRange(CGridRowCol(row, col));
            if (view.GetGridPositionCells(browse, row, col).IsSingle() && block.m_first == block.m_last
                && view.GetGridPositionCells(browse, row, col + 1).IsEmpty())
                return CGridRowCol(row, col);
        }
    }
    return CGridRowCol(-1, -1);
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
    CVantorView* const view = OpenSampleCopy();
    ASSERT_NE(view, nullptr);
    CGridCells* const grid = view->m_gridView.GetGrid();
    const CSchedBrowse& browse = *view->GetTabBrowse(0);
    const CGridRowCol from = MovableLesson(*view);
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
    CPoint pressed = press;
    ClientToScreen(grid->m_hWnd, &pressed);
    RunCommand(DragCommand(pressed, pressed + CPoint(step, 0)));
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
    CloseFrame();
}

// Whether a lesson of the chain has a teacher of the lesson.
bool SharesATeacher(const CSchedCell& lesson, const CSchedCell* chain)
{
    const CDataObjs teachers = lesson.GetObjects(kKindTeacher);
    for (const CSchedCell* other = chain; other != nullptr; other = other->m_next) {
        const CDataObjs theirs = other->GetObjects(kKindTeacher);
        for (int i = 0; i < teachers.GetCount(); ++i) {
            if (theirs.Find(teachers.GetAt(i)) >= 0)
                return true;
        }
    }
    return false;
}

// A lesson alone in an unmerged position and, three periods later on its day (the grid's rows are the
// periods), a position where a lesson of one of its teachers stands, so that the move double-books
// that teacher; (-1, -1) and -1 for none.
std::pair<CGridRowCol, int> LessonBeforeAnOccupiedPeriod(CVantorView& view)
{
    constexpr int kPeriods = 3;
    const CSchedBrowse& browse = *view.GetTabBrowse(0);
    CGridCells& grid = *view.m_gridView.GetGrid();
    for (int row = grid.GetFixedRowCount(); row + kPeriods < grid.GetRowCount(); ++row) {
        for (int col = grid.GetFixedColCount(); col < grid.GetColCount(); ++col) {
            const CGridBase::CMergedCells block = grid.GetMergedRange(CGridRowCol(row, col));
            const CSchedCellPtr lesson = view.GetGridPositionCells(browse, row, col);
            if (lesson.IsSingle() && block.m_first == block.m_last
                && SharesATeacher(*lesson.GetFirst(), view.GetGridPositionCells(browse, row + kPeriods, col).GetFirst()))
                return {CGridRowCol(row, col), row + kPeriods};
        }
    }
    return {CGridRowCol(-1, -1), -1};
}

// How many pixels of the second image differ from the first's and are a green that outweighs the
// other channels, as the feasible cells' bands are.
int NewGreenPixels(const PixelImage& before, const PixelImage& after)
{
    int green = 0;
    for (int y = 0; y < after.Height(); ++y) {
        for (int x = 0; x < after.Width(); ++x) {
            const std::uint32_t pixel = after.At(x, y);
            const int r = static_cast<int>((pixel >> 16) & 0xFF);
            const int g = static_cast<int>((pixel >> 8) & 0xFF);
            const int b = static_cast<int>(pixel & 0xFF);
            green += pixel != before.At(x, y) && g > r + 60 && g > b + 60 ? 1 : 0;
        }
    }
    return green;
}

// Whether a window of the process shows whose title holds the text.
bool ShowsWindowTitled(const wchar_t* part)
{
    struct Search {
        const wchar_t* part;
        bool found = false;
    } search{part};
    EnumChildWindows(
        nullptr,
        [](HWND window, LPARAM data) -> BOOL {
            auto* const looked = reinterpret_cast<Search*>(data);
            wchar_t title[256] = L"";
            GetWindowText(window, title, 256);
            looked->found = IsWindowVisible(window) && std::wcsstr(title, looked->part) != nullptr;
            return !looked->found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A lesson held over three periods shows the feasible cells' bands on the display; released where a
// lesson of its teacher stands, it asks about the new conflict, Enter typed on the display keeps it
// there with its conflict stored, and Ctrl+Z puts it back.
TEST_F(X11MainFrameTest, ALessonDroppedOnAnOccupiedPeriodAsksAboutItsConflictWhichEnterKeepsAndCtrlZTakesBack)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool drags the lesson and answers the message (tools/apt-packages.txt)";
    RunCommand(kPointerAway);
    CVantorView* const view = OpenSampleCopy();
    ASSERT_NE(view, nullptr);
    CGridCells* const grid = view->m_gridView.GetGrid();
    const CSchedBrowse& browse = *view->GetTabBrowse(0);
    // Not bindings: the checks' lambdas take them.
    const std::pair<CGridRowCol, int> found = LessonBeforeAnOccupiedPeriod(*view);
    const CGridRowCol from = found.first;
    const int to = found.second;
    ASSERT_GE(to, 0) << "the sample's first tab has a lesson three periods before others";
    const int lessonsThere = view->GetGridPositionCells(browse, to, from.m_nCol).GetCount(false);
    const CSchedCellPtr lesson = view->GetGridPositionCells(browse, from.m_nRow, from.m_nCol);
    const CDataObjs teachers = lesson.GetFirst()->GetObjects(kKindTeacher);
    const CDataObj day = lesson.GetFirst()->m_time.m_obj;
    const CSchedUndo& journal = view->GetDoc()->GetUndo();

    CPoint inside(grid->GetColLeft(from.m_nCol) + 6, grid->GetRowTop(from.m_nRow) + 6);
    ClientToScreen(grid->m_hWnd, &inside);
    ClickOnScreen(inside);
    ASSERT_TRUE(PumpUntil([&] { return !grid->GetHandleRect().IsRectEmpty(); }, kPatience)) << "the handle shows";
    RECT placed{};
    GetWindowRect(grid->m_hWnd, &placed);
    RunCommand(kPointerAway);
    const std::optional<PixelImage> before = StillImage([&placed] { return std::optional<RECT>(placed); }, kPatience);
    ASSERT_TRUE(before.has_value()) << "the grid stands still";
    CPoint press = grid->GetHandleRect().CenterPoint();
    ClientToScreen(grid->m_hWnd, &press);
    const auto at = [](CPoint point) { return std::to_string(point.x) + " " + std::to_string(point.y); };
    std::string held = "xdotool mousemove " + at(press) + " sleep 0.2 mousedown 1";
    for (int period = from.m_nRow + 1; period <= to; ++period)
        held += " sleep 0.2 mousemove " + at(press + CPoint(0, grid->GetRowTop(period) - grid->GetRowTop(from.m_nRow)));
    RunCommand(held);
    EXPECT_TRUE(PumpUntil([&] {
        const std::optional<PixelImage> screen = ScreenByXwd();
        return screen && NewGreenPixels(*before, screen->Copy(placed)) > 20;
    }, kPatience)) << "the feasible cells' bands show while the lesson is held";

    RunCommand("xdotool mouseup 1");
    // Its caption counts the conflicts it shows.
    ASSERT_TRUE(PumpUntil([] { return ShowsWindowTitled(L"Conflict"); }, kPatience)) << "the new-conflicts message";
    // It comes onto the display once it has faded in far enough, after it shows.
    std::string message;
    ASSERT_TRUE(PumpUntil([&] {
        message = RunCommand("xdotool search --onlyvisible --name '^Conflict' | head -n 1").output;
        return !message.empty();
    }, kPatience)) << "the message on the display";
    // Typed once the display's keyboard is the message's.
    EXPECT_TRUE(PumpUntil([&] { return RunCommand("xdotool getwindowfocus").output == message; }, kPatience))
        << "the message has the keyboard";
    RunCommand("xdotool key Return");
    EXPECT_TRUE(PumpUntil([] { return !ShowsWindowTitled(L"Conflict"); }, kPatience)) << "Enter answers it";
    ASSERT_TRUE(PumpUntil([&] { return journal.GetUndoCount() == 1; }, kPatience)) << "Enter keeps the move";
    EXPECT_TRUE(PumpUntil([&] {
        return view->GetGridPositionCells(browse, to, from.m_nCol).GetCount(false) == lessonsThere + 1;
    }, kPatience)) << "the lesson beside the others at the period";
    EXPECT_TRUE(view->GetGridPositionCells(browse, from.m_nRow, from.m_nCol).IsEmpty());
    bool stored = false;
    for (int i = 0; i < teachers.GetCount() && !stored; ++i) {
        CSchedConflicts::CObjectConflictsHandle conflicts =
            view->GetDoc()->GetConflicts().GetObjectConflicts(teachers.GetAt(i), false);
        stored = conflicts && conflicts->GetList(day, false) != nullptr;
    }
    EXPECT_TRUE(stored) << "the double-booked teacher's conflict on the day is stored";

    RunCommand("xdotool key ctrl+z");
    ASSERT_TRUE(PumpUntil([&] { return journal.GetUndoCount() == 0; }, kPatience)) << "Ctrl+Z undoes the step";
    EXPECT_TRUE(PumpUntil([&] { return view->GetGridPositionCells(browse, from.m_nRow, from.m_nCol).IsSingle(); },
                          kPatience));
    EXPECT_EQ(view->GetGridPositionCells(browse, to, from.m_nCol).GetCount(false), lessonsThere);
    RunCommand(kPointerAway);
    EXPECT_TRUE(PumpUntil([&] { return ShowsAsComposed(placed); }, kPatience)) << "the lesson back as composed";
    CloseFrame();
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
        m_viewCreators.bottomPane = &MakeVantorBarBottomSchedule;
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
    RunCommand(kPointerAway);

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
        shown = StillImage([&program] {
            const std::optional<RECT> window = ShownWeekWindow();
            if (window)
                program = *window;
            return window;
        }, 60000);
        const bool still = shown.has_value();
        kill(started, SIGKILL);
        ExitStatus(started, kPatience);
        ASSERT_TRUE(still) << "the program's window shows and stands still";
    }

    const ProgramLook look(m_app);
    CVantorView* const view = OpenTimetable(m_folder.Path(L"Week.plorx8").c_str());
    ASSERT_NE(view, nullptr);
    RECT placed{};
    GetWindowRect(m_thread->GetMainWnd(), &placed);
    ASSERT_EQ(placed.right - placed.left, program.right - program.left);
    ASSERT_EQ(placed.bottom - placed.top, program.bottom - program.top);
    CGridCells* const grid = view->m_gridView.GetGrid();
    // Laid out with its panes: the window composed alike a second apart.
    ASSERT_TRUE(PumpUntil([&] {
        const PixelImage now = RenderScreen().Copy(placed);
        PumpUntil([] { return false; }, 1000);
        const PixelImage later = RenderScreen().Copy(placed);
        return std::equal(now.Data(), now.Data() + now.Width() * now.Height(), later.Data());
    }, kPatience));
    const RECT area = GridLinesArea(*grid);
    ASSERT_TRUE(PumpUntil([&] { return ShowsAsComposed(area); }, kPatience));
    const PixelImage inProcess = RenderScreen().Copy(area);
    const RECT there{area.left - placed.left, area.top - placed.top, area.right - placed.left, area.bottom - placed.top};
    const PixelImage programGrid = shown->Copy(there);
    POINT first{};
    EXPECT_EQ(DifferingPixels(inProcess, programGrid, first), 0) << "first at " << first.x << ", " << first.y << " of the grid";
    EXPECT_GE(ColoursIn(inProcess, {0, 0, inProcess.Width(), inProcess.Height()}), 4u) << "headers, lessons and texts";
    CloseFrame();
}

// The program itself on the sample, given its input at the points that the same file's grid computes
// in-process in a window of the same size: the lesson selected, dragged to the next day's free position
// and Ctrl+Z typed after it show there as they show in-process, where the drag is one step and Ctrl+Z
// takes it back.
TEST_F(X11MainFrameTest, TheProgramOnTheSampleMovesALessonDraggedAtTheGridsPointsAndCtrlZTakesItBack)
{
    if (!Needed("xwininfo") || !Needed("xdotool") || !Needed("openbox"))
        GTEST_SKIP() << "xdotool, xwininfo and openbox drive the program (tools/apt-packages.txt)";
    const std::filesystem::path sample =
        std::filesystem::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
    std::filesystem::copy_file(sample, m_folder.Native("Week.plorx8"));
    RunCommand(kPointerAway);

    // In-process: the points in the window and the inside of the free position the lesson goes to.
    CPoint click;
    CPoint press;
    CPoint drop;
    SIZE window{};
    RECT target{};
    std::vector<PixelImage> stages;
    {
        const ProgramLook look(m_app);
        CVantorView* const view = OpenTimetable(m_folder.Path(L"Week.plorx8").c_str());
        ASSERT_NE(view, nullptr);
        CGridCells& cells = *view->m_gridView.GetGrid();
        const CSchedBrowse& browse = *view->GetTabBrowse(0);
        const CGridRowCol from = MovableLesson(*view);
        ASSERT_GE(from.m_nRow, 0);
        RECT placed{};
        GetWindowRect(m_thread->GetMainWnd(), &placed);
        window = {placed.right - placed.left, placed.bottom - placed.top};
        const CPoint origin(placed.left, placed.top);
        // Laid out with its panes before the points are taken.
        ASSERT_TRUE(StillImage([&placed] { return std::optional<RECT>(placed); }, kPatience).has_value());

        click = CPoint(cells.GetColLeft(from.m_nCol) + 6, cells.GetRowTop(from.m_nRow) + 6);
        ClientToScreen(cells.m_hWnd, &click);
        ClickOnScreen(click);
        ASSERT_TRUE(PumpUntil([&] { return !cells.GetHandleRect().IsRectEmpty(); }, kPatience)) << "the handle shows";
        press = cells.GetHandleRect().CenterPoint();
        ClientToScreen(cells.m_hWnd, &press);
        drop = press + CPoint(cells.GetColLeft(from.m_nCol + 1) - cells.GetColLeft(from.m_nCol), 0);
        // Inside its lines and the selection's frame.
        CPoint inside(cells.GetColLeft(from.m_nCol + 1), cells.GetRowTop(from.m_nRow));
        ClientToScreen(cells.m_hWnd, &inside);
        const RECT onScreen{inside.x + 4, inside.y + 4, inside.x + cells.GetColWidth(from.m_nCol + 1, true) - 4,
                            inside.y + cells.GetRowHeight(from.m_nRow, true) - 4};
        target = Moved(onScreen, -origin);
        const auto targetShown = [&onScreen](const char* what) {
            RunCommand(kPointerAway);
            std::optional<PixelImage> image = StillImage([&onScreen] { return std::optional<RECT>(onScreen); }, kPatience);
            EXPECT_TRUE(image.has_value()) << what;
            return image.value_or(PixelImage());
        };
        stages.push_back(targetShown("selected"));

        const CSchedUndo& journal = view->GetDoc()->GetUndo();
        RunCommand(DragCommand(press, drop));
        ASSERT_TRUE(PumpUntil([&] { return journal.GetUndoCount() == 1; }, kPatience)) << "one step";
        EXPECT_TRUE(PumpUntil([&] { return view->GetGridPositionCells(browse, from.m_nRow, from.m_nCol + 1).IsSingle(); },
                              kPatience)) << "the lesson moved";
        stages.push_back(targetShown("dragged"));
        RunCommand("xdotool key ctrl+z");
        ASSERT_TRUE(PumpUntil([&] { return journal.GetUndoCount() == 0; }, kPatience)) << "Ctrl+Z undoes the step";
        EXPECT_TRUE(PumpUntil([&] { return view->GetGridPositionCells(browse, from.m_nRow, from.m_nCol).IsSingle(); },
                              kPatience)) << "the lesson back";
        stages.push_back(targetShown("undone"));
        CloseFrame();
        POINT first{};
        EXPECT_NE(DifferingPixels(stages[0], stages[1], first), 0) << "the lesson shows where it went";
        EXPECT_NE(DifferingPixels(stages[1], stages[2], first), 0) << "and no more after Ctrl+Z";
        click -= origin;
        press -= origin;
        drop -= origin;
    }

    // The program, given the same input at the same points of its window.
    WindowManager manager;
    ASSERT_TRUE(manager.Running());
    std::filesystem::create_directories(m_folder.Home());
    const pid_t started = Start({"env", "VANTOR_HOME=" + m_folder.Home().string(), VANTOR_PROGRAM,
                                 m_folder.Native("Week.plorx8").string(), "-password", ""});
    ASSERT_GT(started, 0);
    RECT program{};
    const bool shows = StillImage([&program] {
        const std::optional<RECT> shown = ShownWeekWindow();
        if (shown)
            program = *shown;
        return shown;
    }, 60000).has_value();
    const CPoint origin(program.left, program.top);
    const RECT there = Moved(target, origin);
    const auto showsStage = [&there](const PixelImage& expected) {
        RunCommand(kPointerAway);
        POINT first{};
        std::optional<PixelImage> shown;
        PumpUntil([&] {
            shown = StillImage([&there] { return std::optional<RECT>(there); }, kPatience);
            return shown && DifferingPixels(expected, *shown, first) == 0;
        }, kPatience);
        const int differing = shown ? DifferingPixels(expected, *shown, first) : -1;
        EXPECT_EQ(differing, 0) << "first at " << first.x << ", " << first.y;
        return differing == 0;
    };
    if (shows && program.right - program.left == window.cx && program.bottom - program.top == window.cy) {
        ClickOnScreen(click + origin);
        EXPECT_TRUE(showsStage(stages[0])) << "the lesson selected as in-process";
        RunCommand(DragCommand(press + origin, drop + origin));
        EXPECT_TRUE(showsStage(stages[1])) << "the lesson dragged there as in-process";
        RunCommand("xdotool key ctrl+z");
        EXPECT_TRUE(showsStage(stages[2])) << "Ctrl+Z takes it away as in-process";
    }
    kill(started, SIGKILL);
    ExitStatus(started, kPatience);
    ASSERT_TRUE(shows) << "the program's window shows and stands still";
    EXPECT_EQ(program.right - program.left, window.cx);
    EXPECT_EQ(program.bottom - program.top, window.cy);
}

// The automatic mode on the display: a click on the strip's Automatic button shows the solver pane, a
// click on Solve All runs the engine while the message area's pixels change, a click on Stop ends the
// run in one "Solve All" step, and Ctrl+Z after a click on Planning puts every cell back.
TEST_F(X11MainFrameTest, TheSamplesSolveAllRunsFromTheStripAndCtrlZInThePlanningModeTakesItsStepBack)
{
    if (!Needed("xdotool"))
        GTEST_SKIP() << "xdotool clicks the strip and the pane (tools/apt-packages.txt)";
    const ProgramLook look(m_app);
    RunCommand(kPointerAway);
    CVantorView* const view = OpenSampleCopy();
    ASSERT_NE(view, nullptr);
    auto* const strip = dynamic_cast<CVantorBarTab*>(view->m_pModeBar.get());
    ASSERT_NE(strip, nullptr);
    const CSchedUndo& journal = view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();
    // Every cell of the shown days, by activity, day and start.
    const auto cells = [view] {
        std::multiset<std::wstring> found;
        CArray<CObj*> activities;
        view->GetDoc()->GetSchool()->GetObjs(kKindActivity)->GetObjArray(activities);
        const CDataObjs& days = view->m_pActiveBrowse->m_filter.m_days;
        for (INT_PTR a = 0; a < activities.GetSize(); ++a)
            for (int d = 0; d < days.GetCount(); ++d) {
                const CSchedCellPtr all = view->GetDoc()->GetSchedules().GetCells(
                    activities[a]->m_selfRef, CSchedTime(days.GetAt(d), 0, 1440), CSchedCellQuery{});
                for (const CSchedCell* cell = all.GetFirst(); cell != nullptr; cell = cell->m_next)
                    found.insert(std::wstring(static_cast<LPCTSTR>(activities[a]->m_strId)) + L"@" + std::to_wstring(d) +
                                 L":" + std::to_wstring(cell->m_time.m_start));
            }
        return found;
    };
    const std::multiset<std::wstring> before = cells();
    const auto centre = [](CWnd& window) {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect.CenterPoint();
    };

    ClickOnScreen(centre(strip->m_automatic));
    CVantorBarMiniEngine* pane = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        pane = FindSolverPane(*view);
        return view->GetScheduleMode() == CVantorThreadView::kModeAutomatic && pane != nullptr && pane->IsEngineReady() &&
               pane->m_solveAll.IsWindowVisible() && strip->m_automatic.GetCheck() == 1;
    }, kPatience)) << "the automatic mode with its solver pane and its button checked";
    CRect text;
    pane->m_help->GetWindowRect(&text);
    const std::optional<PixelImage> idle = StillImage([&text] { return std::optional<RECT>(text); }, kPatience);
    ASSERT_TRUE(idle.has_value()) << "the pane laid out with the mode's notice";

    ClickOnScreen(centre(pane->m_solveAll));
    ASSERT_TRUE(PumpUntil([&] { return pane->IsRunning(); }, kPatience)) << "Solve All runs";
    bool changed = false;
    PumpUntil([&] {
        const std::optional<PixelImage> screen = ScreenByXwd();
        POINT differs{};
        changed = screen && pane->IsRunning() && DifferingPixels(*idle, screen->Copy(text), differs) != 0;
        return changed || !pane->IsRunning();
    }, kPatience);
    if (pane->IsRunning()) {
        EXPECT_TRUE(changed) << "two reads of the message area differ while the run goes on";
        ClickOnScreen(centre(pane->m_stop));
    }
    ASSERT_TRUE(PumpUntil([&] { return !pane->IsRunning(); }, 60000)) << "the run ends";
    EXPECT_TRUE(PumpUntil([&] { return journal.GetUndoCount() == steps + 1; }, kPatience));
    EXPECT_EQ(journal.GetUndoTitle(), GetPhrase(3610));

    ClickOnScreen(centre(strip->m_manual));
    ASSERT_TRUE(PumpUntil([&] { return view->GetScheduleMode() == CVantorThreadView::kModeInteractive; }, kPatience));
    RunCommand("xdotool key ctrl+z");
    ASSERT_TRUE(PumpUntil([&] { return journal.GetUndoCount() == steps; }, kPatience)) << "Ctrl+Z undoes the run";
    EXPECT_TRUE(cells() == before) << "every cell of the shown days as before the run";
    CloseFrame();
}

}  // namespace
