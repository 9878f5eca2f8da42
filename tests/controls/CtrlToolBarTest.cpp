/*
 * Drives real CCtrlToolBar windows with scripted mouse input and compares their layout, messages,
 * pixels and tips with expected values. The first fixture owns a main window with two containers;
 * a test puts a bar into one of them, moves and clicks the pointer, pumps the queue until it is
 * idle and then reads what the frame noted or what the bar renders. The second fixture hangs its
 * bar on a separate popup and rests the pointer on buttons while the tip clock is advanced by
 * hand. Windows are torn down from the inside out, the bar before its container and the container
 * before the frame.
 */
#include "controls/CtrlToolBar.h"

#include "controls/BaseDialogBar.h"
#include "controls/CtrlButton.h"
#include "controls/ToolBarFrame.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxFadeThread.h"
#include "graphics/GrfxServices.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/controls/Edit.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowProperties.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"
#include "vocabulary/WindowTranslation.h"
#include "graphics/GrfxFont.h"
#include "platform/mfc/WinApp.h"
#include "tests/controls/TestSkinnedWindows.h"
#include "tests/controls/TestTips.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr UINT kFile = 3961;
constexpr UINT kEdit = 3962;
constexpr UINT kView = 3963;

// One noted message with its raw parameters. For both noted kinds the tests expect the command in
// wParam, with nothing in its high word, and the bar's window handle in lParam.
struct Told {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The thread's main window: notes the commands and disabled clicks, answers for its view's strips.
class ToolBarTestFrame : public CWnd, public CToolBarFrame {
public:
    // Both heights are written even when the answer is false, so a caller has to go by the return
    // value. The size's cx carries the browse tabs and its cy the caption strip.
    bool GetViewStripHeights(int* browseTabs, int* captionStrip) const override
    {
        *browseTabs = stripHeights.cx;
        *captionStrip = stripHeights.cy;
        return hasView;
    }
    // The answer depends on the first pointer alone, so a test sets both panels or neither.
    bool GetStartPanels(CWnd** first, CWnd** second) const override
    {
        *first = startPanels[0];
        *second = startPanels[1];
        return startPanels[0] != nullptr;
    }

    std::vector<Told> told;
    // Runs inside the handling of WM_COMMAND, after the message has been noted, which lets a test
    // look at the bar in the middle of a command.
    std::function<void()> onCommand;
    bool hasView = false;
    CSize stripHeights;
    CWnd* startPanels[2] = {nullptr, nullptr};

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // These two messages end here and do not reach CWnd, so no command routing of the base
        // class can act on them or change the result.
        if (message == WM_COMMAND || message == WM_APP_TOOLBAR_DISABLED_CLICK) {
            told.push_back({message, wParam, lParam});
            if (message == WM_COMMAND && onCommand)
                onCommand();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A frame of 600 x 400 at the origin as the thread's main window, with a horizontal container at
// the top (id 100) and the left dock bar (59420).
class CtrlToolBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The frame has to exist first: its handle becomes the thread's main window and the parent
        // of both containers.
        m_frame.CreateEx(0, nullptr, L"Frame", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 600, 400, nullptr, nullptr);
        m_thread.SetMainWnd(m_frame.m_hWnd);
        m_top.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 600, 60, m_frame.m_hWnd,
            reinterpret_cast<HMENU>(UINT_PTR{100}));
        // Tests that expect a vertical bar or a left dock's shift use this container, the others
        // use m_top.
        m_left.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 60, 60, 340, m_frame.m_hWnd,
            reinterpret_cast<HMENU>(UINT_PTR{AFX_IDW_DOCKBAR_LEFT}));
        MoveTo(kAway);
        PumpUntilIdle();
    }
    void TearDown() override
    {
        // The bar goes while its container still exists, then the frame takes the containers with
        // it. The fonts are deleted last, when no window of the fixture is left to paint with
        // them.
        m_bar.reset();
        m_frame.DestroyWindow();
        DeleteAllFonts();
    }
    // Replaces the bar held so far. The ASSERT only leaves this helper, not the calling test,
    // since it returns from the function it stands in.
    void MakeBar(CWnd& parent, bool menuMode, int iconSize, int width = 400)
    {
        m_bar = std::make_unique<CCtrlToolBar>();
        ASSERT_TRUE(m_bar->Create(1, iconSize, CRect(), &parent, menuMode));
        // The size is a request. In menu mode the bar ends up as wide as the main window, 600, and
        // in tool mode 400 high, whatever is asked for here.
        m_bar->SetWindowPos(nullptr, 0, 0, width, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Three icon buttons of the tool mode along the top.
    void MakeToolBar()
    {
        MakeBar(m_top, false, 18);
        // The order fixes the indexes that the tests use: kFile is 0, kEdit 1 and kView 2.
        for (const UINT command : {kFile, kEdit, kView})
            m_bar->AddButton(command, false, 0, CDataStringID());
        m_bar->SetWindowPos(nullptr, 0, 0, 400, 40, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        PumpUntilIdle();
    }
    // The centre of the command's button in screen coordinates, which is what the mouse helpers
    // need. The place is asked for anew on each call, so it follows the button after a removal.
    // For a command that no button has, the point is the bar's client origin.
    POINT At(UINT command) const
    {
        const CRect rect = m_bar->GetButtonScreenRect(command);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // Keeps the order of arrival, so that comparing the whole list also catches a message too
    // many.
    std::vector<UINT> Messages() const
    {
        std::vector<UINT> messages;
        for (const Told& one : m_frame.told)
            messages.push_back(one.message);
        return messages;
    }

    // Inside the frame but outside both containers, which end at y 60 and x 60. A pointer parked
    // here hovers over no bar of this fixture.
    static constexpr POINT kAway{550, 350};
    ScopedValue<bool> m_rightToLeft{g_bRightToLeft, false};
    ScratchFolder m_home;
    // Members are built in the order of their declaration, and this one needs the path of m_home.
    ScopedEnvironment m_environment{{{"VANTOR_HOME", m_home.Path().c_str()}}};
    CWinApp m_app{L"ToolBarTest"};
    // The vocabulary finds its icons' strips through the services.
    CGrfxServices m_services;
    test::EnglishVocabulary m_vocabulary{m_app};
    test::MainWindowThread m_thread;
    CGrfxFadeThread m_fades;
    // Declared after m_fades because it takes its address. Members are destroyed in reverse, so
    // this one goes before the object it points to.
    ScopedValue<CGrfxFadeThread*> m_installed{g_pFadeThread, &m_fades};
    ToolBarTestFrame m_frame;
    CWnd m_top;
    CWnd m_left;
    std::unique_ptr<CCtrlToolBar> m_bar;
};

TEST_F(CtrlToolBarTest, ButtonAndBarSizesFollowTheModeTheSideAndTheCaption)
{
    const struct {
        const char* name;
        bool menuMode;
        bool vertical;
        int iconSize;
        bool separator;
        bool caption;
        CSize size;
    } cases[] = {
        {"an icon button", false, false, 18, false, false, {24, 32}},
        {"an icon button, vertical", false, true, 18, false, false, {30, 32}},
        {"a separator", false, false, 18, true, false, {8, 24}},
        {"a separator, vertical", false, true, 18, true, false, {24, 8}},
        {"a menu caption 40 wide", true, false, 24, false, true, {89, 38}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBar(c.vertical ? m_left : m_top, c.menuMode, c.iconSize);
        EXPECT_EQ(m_bar->IsVertical(), c.vertical);
        // Asked before any button is added, so this is the size of the bare bar. The second
        // argument says whether the layout is horizontal, hence the negation.
        EXPECT_EQ(m_bar->CalcFixedLayout(FALSE, !c.vertical), c.menuMode ? CSize(8, 8) : CSize(8, 6)) << "empty";
        m_bar->AddButton(kEdit, c.caption, 0, CDataStringID());
        if (c.separator)
            m_bar->AddSeparator();
        // The last button is the one measured: the separator at index 1 where the case adds one,
        // otherwise the kEdit button at index 0.
        const int index = m_bar->GetButtonCount() - 1;
        // A fixed caption width makes the expected 89 independent of how wide the font draws the
        // text.
        if (c.caption)
            m_bar->GetButton(index).m_captionSize.cx = 40;
        EXPECT_EQ(m_bar->GetButtonSize(index), c.size);
        // The next round creates a bar with the same id, possibly in the same container, so this
        // window has to be gone by then.
        m_bar->DestroyWindow();
    }
}

TEST_F(CtrlToolBarTest, ButtonsArePlacedByGroupSideAndDirection)
{
    // Group 2 and right to left each move the buttons to the other end, and together they cancel
    // out, which is why the fourth case is back at x 2. With a client 300 wide, -17 - 24 puts the
    // left edge of the first button at 259 and its right edge at 283.
    const struct {
        const char* name;
        bool rightToLeft;
        int group;
        bool leftDock;
        POINT topLeft;  // of the first button; x < 0 counts from the client's right
    } cases[] = {
        {"left to right", false, 0, false, {2, 3}},
        {"right to left, from the right", true, 0, false, {-17 - 24, 3}},
        {"group 2 from the right", false, 2, false, {-17 - 24, 3}},
        {"group 2 right to left", true, 2, false, {2, 3}},
        {"a left dock's shift", false, 0, true, {4, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the bar is made, so that creation and layout both see the direction of the
        // case.
        g_bRightToLeft = c.rightToLeft;
        MakeBar(c.leftDock ? m_left : m_top, false, 18, 300);
        if (c.leftDock)
            m_bar->SetBarStyle(CBRS_ALIGN_LEFT);
        m_bar->AddButton(kEdit, false, c.group, CDataStringID());
        m_bar->AddButton(kView, false, c.group, CDataStringID());
        CRect client;
        m_bar->GetClientRect(&client);
        const CRect first = m_bar->GetItemRect(0);
        EXPECT_EQ(first.left, c.topLeft.x < 0 ? client.right + c.topLeft.x : c.topLeft.x);
        EXPECT_EQ(first.top, c.topLeft.y);
        const CRect second = m_bar->GetItemRect(1);
        // In a left dock the buttons stack downwards. Elsewhere they sit side by side without a
        // gap, and when counted from the right the second one ends where the first one begins.
        if (c.leftDock)
            EXPECT_EQ(second.top, first.bottom);
        else
            EXPECT_EQ(c.topLeft.x < 0 ? second.right : second.left, c.topLeft.x < 0 ? first.left : first.right);
        m_bar->DestroyWindow();
    }
}

// The first button is as high as both strips together, 30 + 25 = 55, and the next one starts below
// it at 3 + 55 = 58, where 3 is the top margin. The second button keeps the usual height of 32.
TEST_F(CtrlToolBarTest, TheFirstToolButtonLinesUpWithTheViewsTopStrips)
{
    m_frame.hasView = true;
    m_frame.stripHeights = CSize(30, 25);
    MakeBar(m_left, false, 18);
    m_bar->AddButton(kEdit, false, 0, CDataStringID());
    m_bar->AddButton(kView, false, 0, CDataStringID());
    EXPECT_EQ(m_bar->GetButtonSize(0).cy, 55);
    EXPECT_EQ(m_bar->GetButtonSize(1).cy, 32) << "only the first";
    EXPECT_EQ(m_bar->GetItemRect(1).top, 3 + 55);
}

// The bar decides at the release: pressing on kFile and letting go over kView sends kView, and
// letting go outside the bar sends nothing.
TEST_F(CtrlToolBarTest, AClickSendsTheCommandOfTheButtonUnderTheRelease)
{
    MakeToolBar();
    const struct {
        const char* name;
        UINT pressOn;
        POINT release;
        std::vector<UINT> messages;
        WPARAM command;
    } cases[] = {
        {"a click", kEdit, {}, {WM_COMMAND}, kEdit},
        {"released over another button", kFile, {}, {WM_COMMAND}, kView},
        {"released off the bar", kEdit, kAway, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_frame.told.clear();
        const POINT press = At(c.pressOn);
        // A release point with x 0 stands for the button of c.command. kAway has x 550 and is
        // taken as it is, so the command 0 of that case is never looked up.
        const POINT release = c.release.x ? c.release : At(c.command);
        MoveTo(press);
        PumpUntilIdle();
        Press(press);
        PumpUntilIdle();
        MoveTo(release);
        PumpUntilIdle();
        Release(release);
        PumpUntilIdle();
        EXPECT_EQ(Messages(), c.messages);
        if (!c.messages.empty()) {
            EXPECT_EQ(m_frame.told[0].wParam, c.command);
            EXPECT_EQ(m_frame.told[0].lParam, reinterpret_cast<LPARAM>(m_bar->m_hWnd));
        }
        // Takes the pointer off the bar, so that the next case does not start on a hovered button.
        MoveTo(kAway);
        PumpUntilIdle();
    }

    m_frame.told.clear();
    // The result is the index of the button, 1 for kEdit, or -1 when no button has the command.
    EXPECT_EQ(m_bar->EnableButton(kEdit, false), 1);
    EXPECT_EQ(m_bar->EnableButton(4000, false), -1);
    MoveTo(At(kEdit));
    Click(At(kEdit));
    PumpUntilIdle();
    ASSERT_EQ(Messages(), std::vector<UINT>{WM_APP_TOOLBAR_DISABLED_CLICK}) << "no command for a disabled button";
    EXPECT_EQ(m_frame.told[0].wParam, kEdit);
    EXPECT_EQ(m_frame.told[0].lParam, reinterpret_cast<LPARAM>(m_bar->m_hWnd));
}

// The hover stays at full until the fade thread ticks, so the two renders differ by the state alone.
TEST_F(CtrlToolBarTest, TheClickedButtonIsDrawnPressedWhileItsCommandIsHandled)
{
    MakeToolBar();
    std::optional<PixelImage> during;
    // Rendering from within the callback captures the bar while the frame is still handling the
    // command. The second picture is taken after the queue has run empty.
    m_frame.onCommand = [&] { during = RenderWindow(m_bar->m_hWnd); };
    MoveTo(At(kEdit));
    Click(At(kEdit));
    PumpUntilIdle();
    const auto after = RenderWindow(m_bar->m_hWnd);
    // The first image stays empty if no command arrived, so this also stops the test when the
    // click went nowhere.
    ASSERT_TRUE(during && after);
    const CRect button = m_bar->GetItemRect(1);
    int differ = 0;
    for (int y = button.top; y < button.bottom; ++y) {
        for (int x = button.left; x < button.right; ++x)
            differ += during->At(x, y) != after->At(x, y);
    }
    // A minimum instead of an exact count: the test asks for a visible difference, not for a
    // particular look, and a few stray pixels do not satisfy it.
    EXPECT_GT(differ, 20);
}

TEST_F(CtrlToolBarTest, APressGivesTheFocusBackUnlessAnEditHadIt)
{
    MakeToolBar();
    CWnd other;
    other.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 500, 100, 50, 50, m_frame.m_hWnd, nullptr);
    CEdit edit;
    edit.Create(WS_CHILD | WS_VISIBLE, CRect(500, 200, 580, 220), &m_frame, 5);
    // The plain window gets the focus back after the click, while with the edit the focus stays on
    // the bar. The cast is needed because a braced list must have a single element type.
    for (CWnd* const focused : {&other, static_cast<CWnd*>(&edit)}) {
        focused->SetFocus();
        MoveTo(At(kFile));
        Click(At(kFile));
        PumpUntilIdle();
        EXPECT_EQ(::GetFocus(), focused == &other ? other.m_hWnd : m_bar->m_hWnd);
    }
    // Both objects are local, so their windows are destroyed here while the frame, their parent,
    // still exists.
    edit.DestroyWindow();
    other.DestroyWindow();
}

TEST_F(CtrlToolBarTest, CommandsFindTheFirstButtonThatHasThem)
{
    MakeToolBar();
    m_bar->AddSeparator();
    // The strip is now kFile 0, kEdit 1, kView 2, separator 3 and kEdit 4, which gives a search
    // for kEdit two candidates.
    m_bar->AddButton(kEdit, false, 0, CDataStringID());
    EXPECT_EQ(m_bar->GetButtonCount(), 5) << "separators count";
    EXPECT_EQ(m_bar->CommandToIndex(kEdit), 1);
    EXPECT_EQ(m_bar->CommandToIndex(4000), -1);
    EXPECT_EQ(m_bar->GetButtonCommand(2), kView);
    m_bar->CheckButton(kEdit, true);
    // A command that no button has must be ignored without disturbing the buttons.
    m_bar->CheckButton(4000, true);
    EXPECT_TRUE(m_bar->GetButton(1).m_selected);
    EXPECT_FALSE(m_bar->GetButton(4).m_selected) << "only the first";
    // Now kFile stands at 0 and at 2. The search still answers 0, although the button at 2 reports
    // the command as well.
    m_bar->SetButtonCommand(2, kFile, CDataStringID());
    EXPECT_EQ(m_bar->CommandToIndex(kFile), 0);
    EXPECT_EQ(m_bar->GetButtonCommand(2), kFile);
    // GetItemRect answers in the bar's client coordinates and GetButtonScreenRect in screen
    // coordinates, so one has to be converted before they can be compared.
    CRect screen = m_bar->GetItemRect(1);
    m_bar->ClientToScreen(&screen);
    EXPECT_EQ(m_bar->GetButtonScreenRect(kEdit), screen);
}

// The frame asks for the rectangle of menu buttons that its strip may not hold (Start).
TEST_F(CtrlToolBarTest, APlaceWithoutAButtonHasTheEmptyRectangle)
{
    MakeToolBar();
    // One index below the range, the first one past the three buttons, and one far beyond.
    for (const int index : {-1, 3, 100})
        EXPECT_EQ(m_bar->GetItemRect(index), CRect()) << index;
    // The empty rectangle is still converted to the screen, so an unknown command yields a
    // rectangle of no size at the bar's client origin. A caller should test for emptiness, not for
    // four zeros.
    CRect origin;
    m_bar->ClientToScreen(&origin);
    EXPECT_EQ(m_bar->GetButtonScreenRect(4000), origin);
}

TEST_F(CtrlToolBarTest, RemovingAButtonMovesTheNextIntoItsPlace)
{
    MakeToolBar();
    // Taken before the removal: kView is expected to move from index 2 to exactly this rectangle.
    const CRect second = m_bar->GetItemRect(1);
    m_bar->RemoveButton(4000);
    EXPECT_EQ(m_bar->GetButtonCount(), 3) << "a command no button has changes nothing";
    m_bar->RemoveButton(kEdit);
    ASSERT_EQ(m_bar->GetButtonCount(), 2);
    EXPECT_EQ(m_bar->CommandToIndex(kView), 1);
    EXPECT_EQ(m_bar->GetItemRect(1), second);
    m_frame.told.clear();
    // The click checks that hit testing follows the new layout, not just the rectangles that the
    // bar reports.
    MoveTo(At(kView));
    Click(At(kView));
    PumpUntilIdle();
    ASSERT_EQ(Messages(), std::vector<UINT>{WM_COMMAND});
    EXPECT_EQ(m_frame.told[0].wParam, kView);
}

TEST_F(CtrlToolBarTest, TheBarPutsTheBarParentProcedureOnItsContainerOnce)
{
    MakeToolBar();
    EXPECT_EQ(GetWindowLongPtr(m_top.m_hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&ControlBarParentWndProc));
    // The property holds the procedure that the container had before the bar replaced it.
    const HANDLE kept = GetProp(m_top.m_hWnd, kControlBarWndProcProperty);
    EXPECT_NE(kept, nullptr);
    CCtrlToolBar second;
    second.Create(2, 18, CRect(), &m_top, false);
    second.SetWindowPos(nullptr, 0, 30, 100, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    // If the second bar stored the current procedure again, the property would name
    // ControlBarParentWndProc itself, and passing a message on through it would never end.
    EXPECT_EQ(GetProp(m_top.m_hWnd, kControlBarWndProcProperty), kept) << "the procedure from before stays";
    second.DestroyWindow();
}

TEST_F(CtrlToolBarTest, TheMenuBarTakesTheMainWindowsWidthAndAToolBarItsHeight)
{
    for (const bool menuMode : {true, false}) {
        SCOPED_TRACE(menuMode);
        MakeBar(m_top, menuMode, menuMode ? 24 : 18, 100);
        CRect placed;
        m_bar->GetWindowRect(&placed);
        // GetWindowRect answers in screen coordinates, while the expected -2 is relative to the
        // container.
        m_top.ScreenToClient(&placed);
        if (menuMode) {
            EXPECT_EQ(placed.left, -2);
            EXPECT_EQ(placed.Width(), 600);
        } else {
            EXPECT_EQ(placed.Height(), 400);
        }
        m_bar->DestroyWindow();
    }
}

// Panels from x 100 to 200 and from 400 to 500 of the frame; the menu bar starts at x -2.
TEST_F(CtrlToolBarTest, WithoutAViewTheMenuBarsBottomLineRunsOnlyBetweenTheStartPanels)
{
    CWnd panels[2];
    for (int n = 0; n < 2; ++n)
        panels[n].CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 100 + 300 * n, 200, 100, 100, m_frame.m_hWnd, nullptr);
    const std::uint32_t line = PixelOf(GetThemeColor(THEME_ACCENT));
    const std::uint32_t band = PixelOf(GetThemeColor(THEME_FRAME));
    for (const bool startArea : {false, true}) {
        SCOPED_TRACE(startArea);
        // Two null pointers make the frame answer that it has no start panels, and the line is
        // then expected across the whole bar. The panels are set before the bar is made and
        // rendered.
        m_frame.startPanels[0] = startArea ? &panels[0] : nullptr;
        m_frame.startPanels[1] = startArea ? &panels[1] : nullptr;
        MakeBar(m_top, true, 24);
        CRect client;
        m_bar->GetClientRect(&client);
        const auto pixels = RenderWindow(m_bar->m_hWnd);
        ASSERT_TRUE(pixels);
        const int y = client.bottom - 3;
        // In bar coordinates the first panel ends at 202, the second starts at 402.
        const struct {
            // The samples sit on both sides of each end. Column 201 is the last one of the first
            // panel and 402 the first one of the second, so the line touches each panel by one
            // pixel, and 200 and 403 already show the band.
            int x;
            bool onLine;
        } row[] = {{10, !startArea}, {200, !startArea}, {201, true}, {300, true}, {402, true}, {403, !startArea},
            {550, !startArea}};
        for (const auto& point : row)
            EXPECT_EQ(pixels->At(point.x, y), point.onLine ? line : band) << point.x;
        m_bar.reset();
    }
    for (CWnd& panel : panels)
        panel.DestroyWindow();
}

TEST_F(CtrlToolBarTest, ALanguageChangeReadsEachButtonsImageAndCaptionAgain)
{
    MakeBar(m_top, true, 24);
    m_bar->AddButton(kFile, true, 0, CDataStringID());
    // The separator takes part in the refresh too, and the count at the end shows that it keeps
    // its place.
    m_bar->AddSeparator();
    const CGrfxImage own = m_bar->GetButton(0).m_image;
    m_bar->GetButton(0).SetText(CString(L"Stale"));
    m_bar->SetButtonImage(0, GetPhraseImage(kView, 2));
    // Guards the test itself: if the two images were equal, the comparison after the language
    // change would pass without anything having been read again.
    EXPECT_FALSE(m_bar->GetButton(0).m_image == own);
    // Sent, not posted, so the bar has handled it when the call returns and no pumping is needed.
    m_bar->SendMessage(WM_APP_LANGUAGE_CHANGED, 0, 0);
    EXPECT_EQ(m_bar->GetButton(0).GetText(), CString(L"File"));
    EXPECT_TRUE(m_bar->GetButton(0).m_image == own);
    EXPECT_EQ(m_bar->GetButtonCount(), 2);
}

TEST_F(CtrlToolBarTest, AHoveredButtonLightsAtOnceAndFadesOutAfterTheMouseLeaves)
{
    MakeToolBar();
    MoveTo(At(kEdit));
    PumpUntilIdle();
    EXPECT_EQ(m_bar->GetButton(1).m_hoverLevel, 10);
    // While the bar holds the capture it also gets mouse moves from outside its window, and so can
    // notice that the pointer has left.
    EXPECT_EQ(::GetCapture(), m_bar->m_hWnd);
    MoveTo(kAway);
    PumpUntilIdle();
    std::vector<int> levels;
    // The test calls Tick itself, so the fade does not depend on real time. Each round adds one
    // level, which ends the loop after four ticks.
    for (int tick = 0; tick < 10 && levels.size() < 4; ++tick) {
        m_fades.Tick();
        PumpUntilIdle();
        levels.push_back(m_bar->GetButton(1).m_hoverLevel);
    }
    // Each tick takes 3 off the full level of 10, giving 7, 4 and 1. The last step would reach -2
    // and stops at 0.
    EXPECT_EQ(levels, (std::vector<int>{7, 4, 1, 0}));
    EXPECT_NE(::GetCapture(), m_bar->m_hWnd);
}

// A container of 300 x 80 whose bar stands at y 10, 50 high, so that its frame's rows show.
TEST_F(CtrlToolBarTest, ABarsContainerPaintsTheRowsOfItsToolBarsMode)
{
    for (const bool menuMode : {true, false}) {
        SCOPED_TRACE(menuMode);
        CWnd container;
        container.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 100, 300, 80, m_frame.m_hWnd, nullptr);
        MakeBar(container, menuMode, 18);
        // The bar now covers y 10 to 60 of the container's 80 rows, which leaves the sampled rows
        // 0 to 2 and 78 to 79 to the container's own painting.
        m_bar->SetWindowPos(nullptr, 0, 10, 300, 50, SWP_NOZORDER | SWP_NOACTIVATE);
        const auto pixels = RenderWindow(container.m_hWnd);
        ASSERT_TRUE(pixels);
        const std::uint32_t frame = PixelOf(GetThemeColor(THEME_FRAME));
        const std::uint32_t window = PixelOf(GetThemeColor(THEME_WINDOW));
        for (const int y : {0, 1})
            EXPECT_EQ(pixels->At(150, y), menuMode ? frame : window) << y;
        // Compares two truth values: tool mode requires the window colour here, while menu mode
        // only requires some other colour.
        EXPECT_EQ(pixels->At(150, 2) == window, !menuMode) << "three rows at the top in tool mode";
        for (const int y : {78, 79})
            EXPECT_EQ(pixels->At(150, y) == window, !menuMode) << y;
        m_bar.reset();
        container.DestroyWindow();
    }
}

// Over the menu bar's band and its two lines at the bottom, so that a background taken in the
// button's own coordinates would show.
TEST_F(CtrlToolBarTest, ATransparentPushButtonOnTheBarShowsTheBarsBackgroundBehindIt)
{
    MakeBar(m_top, true, 24);
    const CRect place(100, 30, 160, 60);
    const auto before = RenderWindow(m_bar->m_hWnd);
    CCtrlButton button;
    // Both switches are set before the window is created, so the first paint already uses them.
    button.painterMode = false;
    button.transparent = true;
    button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, place, m_bar.get(), 9);
    PumpUntilIdle();
    const auto after = RenderWindow(m_bar->m_hWnd);
    ASSERT_TRUE(before && after);
    int differ = 0;
    for (int y = place.top; y < place.bottom; ++y) {
        for (int x = place.left; x < place.right; ++x)
            differ += before->At(x, y) != after->At(x, y);
    }
    // The button has no text, so a pixel that differs can only come from a background that does
    // not match the bar's.
    EXPECT_EQ(differ, 0);
    // Without this the test could pass on a uniform area, where a wrong offset would not show. For
    // a bar 60 high, row 57 is the accent line at client.bottom - 3, and row 40 lies in the band.
    EXPECT_NE(after->At(120, 57), after->At(120, 40)) << "the band's line lies behind the button";
    button.DestroyWindow();
}

}  // namespace

// A tool bar of a popup at (1000, 100) away from the main window, its tips on the message clock.
class CtrlToolBarTipTest : public test::TipTest {
protected:
    // The base fixture is set up first and taken down last, so the parent and the bar live
    // entirely within it.
    void SetUp() override
    {
        TipTest::SetUp();
        m_parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 1000, 100, 500, 60, nullptr, nullptr);
    }
    void TearDown() override
    {
        m_bar.reset();
        m_parent.DestroyWindow();
        TipTest::TearDown();
    }
    CCtrlToolBar& MakeBar(bool menuMode)
    {
        m_bar = std::make_unique<CCtrlToolBar>();
        // EXPECT instead of ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(m_bar->Create(1, menuMode ? 24 : 18, CRect(), &m_parent, menuMode));
        m_bar->SetWindowPos(nullptr, 0, 0, 500, 60, SWP_NOZORDER | SWP_NOACTIVATE);
        return *m_bar;
    }
    // Takes an index, unlike the other fixture's helper, which takes a command.
    POINT At(int index) const
    {
        CRect rect = m_bar->GetItemRect(index);
        m_bar->ClientToScreen(&rect);
        return rect.CenterPoint();
    }
    // The text of the tip shown after the pointer rested on the point for a second; empty when none.
    CString TipAfterRestingOn(POINT point)
    {
        // Handles what is still waiting from building the bar before the pointer moves onto it.
        PumpThroughThread();
        MoveTo(point);
        PumpThroughThread();
        Pass(1000);
        CString text;
        // Text is read only from a tip that is showing; otherwise the string stays empty, which
        // the tests use to mean that there was no tip.
        if (Shown(Current()))
            text = CurrentTip()->Text();
        // Parks the pointer and lets a little time pass, so that calls can follow one another
        // without the last tip being taken for the next one.
        MoveTo(kParked);
        PumpThroughThread();
        Pass(100);
        return text;
    }

    CWnd m_parent;
    std::unique_ptr<CCtrlToolBar> m_bar;
};

// A tip text that was given wins in both modes. Without one, only an icon button falls back to the
// phrase of its command; a caption button shows no tip.
TEST_F(CtrlToolBarTipTest, AButtonShowsItsTipTextAndWithoutOneAnIconButtonItsCommandsPhrase)
{
    const struct {
        const char* name;
        bool menuMode;
        std::function<void(CCtrlToolBar&)> make;
        CString tip;
    } cases[] = {
        {"an icon button", false, [](CCtrlToolBar& bar) { bar.AddButton(kEdit, false, 0, CDataStringID()); },
            GetPhrase(kEdit)},
        {"an icon button with a tip text", false, [](CCtrlToolBar& bar) { bar.AddButton(kEdit, false, 0, L"Edits"); },
            CString(L"Edits")},
        {"a caption button", true, [](CCtrlToolBar& bar) { bar.AddButton(kEdit, true, 0, CDataStringID()); },
            CString()},
        {"a caption button with a tip text", true,
            [](CCtrlToolBar& bar) { bar.AddButton(kEdit, true, 0, L"Edits"); }, CString(L"Edits")},
        {"given another command with a tip text", false,
            [](CCtrlToolBar& bar) {
                // The button starts with another command and no text, so a tip registered at that
                // time would show up as the phrase of kFile.
                bar.AddButton(kFile, false, 0, CDataStringID());
                bar.SetButtonCommand(0, kEdit, L"Edits now");
            },
            CString(L"Edits now")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(MakeBar(c.menuMode));
        EXPECT_EQ(TipAfterRestingOn(At(0)), c.tip);
    }
}

TEST_F(CtrlToolBarTipTest, AfterARemovalEachToolStandsWhereItsButtonNowIs)
{
    CCtrlToolBar& bar = MakeBar(false);
    for (const UINT command : {kFile, kEdit, kView})
        bar.AddButton(command, false, 0, CDataStringID());
    // Remembered before the removal. Afterwards kView stands at index 1 and nothing is left at
    // this point, so a tool that had not moved along would still answer here.
    const POINT third = At(2);
    bar.RemoveButton(kEdit);
    EXPECT_EQ(TipAfterRestingOn(At(1)), GetPhrase(kView)) << "the removed button's tool is gone";
    EXPECT_EQ(TipAfterRestingOn(third), CString()) << "no tool left where the moved button stood";
    EXPECT_EQ(TipAfterRestingOn(At(0)), GetPhrase(kFile));
}
