// The window over the main frame while a file loads: before any document window its title, bar and
// text centred in it; over a shown timetable a picture of the old window in their place, painted
// where the window lies; and the frame's open making it and destroying it when the load has ended.
#include "controls/BaseDialog.h"
#include "platform/gdi/Blits.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/painting/WindowRendering.h"
#include "tests/views/TestTimetableWindow.h"
#include "views/dialogs/VantorDlgLoading.h"
#include "vocabulary/PhraseLookup.h"

#include <vector>

namespace test {
namespace {

struct MadeLoadingWindow {
    bool keepsPicture = false;
    HWND window = nullptr;
};
std::vector<MadeLoadingWindow> g_made;

std::unique_ptr<CVantorLoadingWindow> RecordedLoadingWindow(bool keepsPicture)
{
    std::unique_ptr<CVantorLoadingWindow> made = MakeVantorDlgLoading(keepsPicture);
    g_made.push_back({keepsPicture, made != nullptr ? made->GetWindow().GetSafeHwnd() : nullptr});
    return made;
}

// What the window shows at the point of the screen, as it paints itself, frame and all.
COLORREF PaintedPixel(CWnd& window, CPoint screenPoint)
{
    CRect place;
    window.GetWindowRect(&place);
    CClientDC screen(&window);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, place.Width(), place.Height());
    CBitmap* const before = memory.SelectObject(&bitmap);
    ::PrintWindow(window.m_hWnd, memory.GetSafeHdc(), 0);
    const int x = screenPoint.x - place.left;
    const int y = screenPoint.y - place.top;
    const COLORREF pixel = memory.GetPixel(x, y);
    memory.SelectObject(before);
    return pixel;
}

class LoadingWindowTest : public TimetableWindowTest {
protected:
    LoadingWindowTest() { RegisterBaseDialogClass(); }
    ~LoadingWindowTest() override
    {
        if (m_view != nullptr)
            m_frame->CloseDocumentWindow();
        SetFrameDialogs(m_dialogsBefore);
        g_made.clear();
    }

    void RecordLoadingWindows()
    {
        CVantorFrameDialogs dialogs = m_dialogsBefore;
        dialogs.makeLoadingWindow = &RecordedLoadingWindow;
        SetFrameDialogs(dialogs);
    }

    const CVantorFrameDialogs m_dialogsBefore = GetFrameDialogs();
};

TEST_F(LoadingWindowTest, WithoutAPictureItCentresTheTitleBarAndTextInTheAreaItIsGiven)
{
    std::unique_ptr<CVantorLoadingWindow> made = MakeVantorDlgLoading(false);
    ASSERT_NE(made, nullptr);
    auto& window = dynamic_cast<CVantorDlgLoading&>(*made);
    EXPECT_FALSE(window.IsWindowVisible()) << "the frame places and shows it";
    EXPECT_FALSE(window.HasSnapshot());
    EXPECT_EQ((window.GetStyle() & (WS_CAPTION | WS_BORDER | WS_THICKFRAME)), 0U);
    EXPECT_EQ(made->GetProgressBar(), window.m_progress.m_hWnd);
    EXPECT_EQ(made->GetProgressText(), window.m_status.m_hWnd);
    CString title;
    window.m_title.GetWindowText(title);
    EXPECT_EQ(title, GetPhrase(CVantorDlgLoading::kTitleId));
    EXPECT_EQ(title, L"Loading file. Please wait...");
    CString name;
    window.GetWindowText(name);
    EXPECT_EQ(name, title) << "the window lists name it so";

    CRect bar;
    window.m_progress.GetWindowRect(&bar);
    const int barWidth = bar.Width();
    window.SetWindowPos(nullptr, 0, 0, 1000, 600, SWP_NOZORDER | SWP_NOMOVE | SWP_SHOWWINDOW);
    const auto place = [&window](CWnd& child) {
        CRect rect;
        child.GetWindowRect(&rect);
        window.ScreenToClient(&rect);
        return rect;
    };
    const int left = 500 - barWidth;
    const int top = 300 - 46;
    EXPECT_EQ(place(window.m_title), CRect(left, top, left + 2 * barWidth, top + 40));
    EXPECT_EQ(place(window.m_progress), CRect(left + barWidth / 2, top + 40, left + barWidth / 2 + barWidth, top + 53));
    EXPECT_EQ(place(window.m_status), CRect(left, top + 53, left + 2 * barWidth, top + 93));
    EXPECT_TRUE(window.m_title.IsWindowVisible());
    window.DestroyWindow();
}

TEST_F(LoadingWindowTest, WithAPictureItHidesItsControlsAndPaintsTheOldWindowWhereItLies)
{
    ASSERT_NO_FATAL_FAILURE(OpenTimetable());
    CRect main;
    m_frame->GetWindowRect(&main);
    // The frame's own picture at a point of its client area, and the loading window laid over it there.
    CRect client;
    m_frame->GetClientRect(&client);
    m_frame->ClientToScreen(&client);
    const CPoint inside(client.left + 200, client.top + 150);
    std::unique_ptr<CVantorLoadingWindow> made = MakeVantorDlgLoading(true);
    ASSERT_NE(made, nullptr);
    auto& window = dynamic_cast<CVantorDlgLoading&>(*made);
    ASSERT_TRUE(window.HasSnapshot());
    EXPECT_EQ(window.GetSnapshotSize(), main.Size());
    EXPECT_FALSE(window.m_title.IsWindowVisible());
    EXPECT_FALSE(window.m_progress.IsWindowVisible());
    EXPECT_FALSE(window.m_status.IsWindowVisible());

    ::SetWindowPos(window.m_hWnd, HWND_TOP, client.left, client.top + 30, client.Width(), client.Height() - 60, SWP_SHOWWINDOW);
    const COLORREF underneath = PaintedPixel(*m_frame, inside);
    EXPECT_EQ(PaintedPixel(window, inside), underneath)
        << "the picture shows the part of the old window under it";
    window.DestroyWindow();
}

TEST_F(LoadingWindowTest, TheFramesOpenMakesItForTheLoadAndDestroysItWhenTheLoadHasEnded)
{
    RecordLoadingWindows();
    ASSERT_NO_FATAL_FAILURE(OpenTimetable());
    ASSERT_EQ(g_made.size(), 1U);
    EXPECT_FALSE(g_made[0].keepsPicture) << "no document window was shown";
    EXPECT_NE(g_made[0].window, nullptr);
    EXPECT_FALSE(::IsWindow(g_made[0].window)) << "gone when the load has ended";

    // The frame closes the shown timetable's window before it loads the next.
    ASSERT_NO_FATAL_FAILURE(OpenTimetable());
    ASSERT_EQ(g_made.size(), 2U);
    EXPECT_FALSE(::IsWindow(g_made[1].window));
}

}  // namespace
}  // namespace test
