/*
 * Tracks popup menus with scripted keys, clicks, timers and sent messages, and checks the returned
 * command, the messages the owner hears and the windows of the open levels. Tracking blocks the
 * test's thread, so input is queued beforehand, and whatever must happen while the menu is open
 * runs in the owner's window procedure, through insideLoop or handler. Time comes from a manual
 * clock that the tests advance themselves.
 */
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/menus/Menu.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/display/Monitors.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/Timers.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/PixelMaps.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

// Track posts this message to run insideLoop; the hover test uses the next two numbers for its own
// steps.
constexpr UINT kInsideLoop = WM_APP + 7;

// Shaped like a File popup: New, a sub-menu whose first command is disabled, a separator, Open, a
// disabled item and Exit.
HMENU MakeFileMenu(UINT ownerDrawn = 0)
{
    const HMENU recent = CreatePopupMenu();
    AppendMenuW(recent, MF_STRING | MF_GRAYED | ownerDrawn, 11, L"First");
    AppendMenuW(recent, MF_STRING | ownerDrawn, 12, L"Second");
    const HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING | ownerDrawn, 1, L"&New");
    AppendMenuW(file, MF_POPUP | ownerDrawn, reinterpret_cast<UINT_PTR>(recent), L"&Recent");
    AppendMenuW(file, MF_SEPARATOR | ownerDrawn, 0, nullptr);
    AppendMenuW(file, MF_STRING | ownerDrawn, 2, L"&Open\tCtrl+O");
    AppendMenuW(file, MF_STRING | MF_GRAYED | ownerDrawn, 3, L"&Disabled");
    AppendMenuW(file, MF_STRING | ownerDrawn, 4, L"E&xit");
    // The caller destroys the returned menu, and the sub-menu goes with it.
    return file;
}

POINT CentreOf(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// An owner at (200, 200) with the focus; what a test does inside the loop runs from a message posted
// before the menu is tracked, which the loop serves before the input queued with it.
class PopupMenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        owner = script.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{200, 200, 700, 600});
        SetFocus(owner);
        PumpUntilIdle();
        // Drops what creation and focus have logged, so that a test sees only the messages of its
        // own menu.
        log.Clear();
        menu = MakeFileMenu();
    }
    void TearDown() override
    {
        DestroyMenu(menu);
        DestroyWindow(owner);
        PumpUntilIdle();
    }

    // Blocks until the menu has ended. With TPM_RETURNCMD the result is the chosen command, or 0
    // if none was chosen; without it, it only tells success. insideLoop stays set afterwards, so a
    // later Track in the same test runs it again.
    UINT Track(UINT flags, POINT at = POINT{300, 300})
    {
        if (insideLoop)
            PostMessage(owner, kInsideLoop, 0, 0);
        return static_cast<UINT>(TrackPopupMenu(menu, flags, at.x, at.y, 0, owner, nullptr));
    }
    // Queues a press and a release for each key. Call it before Track, whose loop then takes the
    // keys in this order.
    void Keys(std::initializer_list<WPARAM> keys)
    {
        for (const WPARAM key : keys) {
            Key(owner, KeyStroke{key, true});
            Key(owner, KeyStroke{key, false});
        }
    }

    ManualClock clock;
    // The log, insideLoop and handler are declared before script, which refers to them, so they
    // are built before it and outlive it.
    InputLog log;
    std::function<void()> insideLoop;
    std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> handler;
    // Looks up both functions at each message, so a test may replace them at any time. A handler
    // that returns nullopt leaves the message to its usual treatment.
    LoggedWindow script{log, false, [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kInsideLoop)
            insideLoop();
        return handler ? handler(hwnd, message, wParam, lParam) : std::nullopt;
    }};
    HWND owner = nullptr;
    HMENU menu = nullptr;
};

TEST_F(PopupMenuTest, LevelsOpenAtThePointOnTheSideThatFitsAndStayInsideTheWorkArea)
{
    MONITORINFO monitor;
    GetMonitorInfo(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    ASSERT_EQ(monitor.rcWork, (RECT{0, 0, 1920, 1080}));
    // One place and alignment, with the sides on which the levels must open. At (1910, 10) a
    // left-aligned menu has no room to the right of the point, so its right edge lies at 1910 and
    // its sub-menu opens to the left.
    struct Case {
        POINT at;
        UINT flags;
        bool rightOfPoint;
        bool belowPoint;
        bool subMenuToTheRight;
    };
    const Case cases[] = {
        {{10, 10}, TPM_LEFTALIGN, true, true, true},
        {{1910, 10}, TPM_LEFTALIGN, false, true, false},
        {{10, 1070}, TPM_LEFTALIGN, true, false, true},
        {{1910, 1070}, TPM_LEFTALIGN, false, false, false},
        {{10, 10}, TPM_RIGHTALIGN, true, true, true},
        {{1910, 10}, TPM_RIGHTALIGN, false, true, false},
        {{960, 500}, TPM_RIGHTALIGN, false, true, true},
        {{960, 500}, TPM_RIGHTALIGN | TPM_LAYOUTRTL, false, true, false},
        {{10, 1070}, TPM_RIGHTALIGN | TPM_LAYOUTRTL, true, false, true},
        {{1910, 1070}, TPM_LAYOUTRTL, false, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.at.x << ", " << test.at.y << " flags " << test.flags);
        std::vector<OpenMenuLevel> levels;
        RECT top{}, sub{};
        // Once the sub-menu has opened and selected its command.
        handler = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            // The owner hears a selection that names the sub-menu only once the second level is
            // open, so both windows can be measured here. After Track they no longer exist.
            if (message == WM_MENUSELECT && lParam == reinterpret_cast<LPARAM>(GetSubMenu(menu, 1)))
            {
                levels = TrackedMenuLevels();
                GetWindowRect(levels.front().window, &top);
                GetWindowRect(levels.back().window, &sub);
            }
            return std::nullopt;
        };
        // In a right-to-left layout the left arrow is the one that opens a sub-menu.
        const WPARAM forward = test.flags & TPM_LAYOUTRTL ? VK_LEFT : VK_RIGHT;
        // Two downs reach the sub-menu's item and the arrow opens it; the two escapes close one
        // level each and so end the loop with 0.
        Keys({VK_DOWN, VK_DOWN, forward, VK_ESCAPE, VK_ESCAPE});
        EXPECT_EQ(Track(test.flags | TPM_RETURNCMD, test.at), 0u);
        // Guards the reads below: had the sub-menu not opened, levels would be empty.
        ASSERT_EQ(levels.size(), 2u);
        // The menu touches the point with one edge: the left one if it opens to the right of it,
        // else the right one.
        EXPECT_EQ(test.rightOfPoint ? top.left : top.right, test.at.x);
        EXPECT_EQ(test.belowPoint ? top.top : top.bottom, test.at.y);
        EXPECT_EQ(test.subMenuToTheRight ? sub.left : sub.right, test.subMenuToTheRight ? top.right : top.left);
        for (const RECT& rect : {top, sub}) {
            EXPECT_GE(rect.left, 0);
            EXPECT_GE(rect.top, 0);
            EXPECT_LE(rect.right, 1920);
            EXPECT_LE(rect.bottom, 1080);
        }
        EXPECT_FALSE(IsWindow(levels[0].window));
    }
}

TEST_F(PopupMenuTest, AMenuTallerThanTheWorkAreaIsCutToIt)
{
    // A hundred more items make the menu taller than the 1080 pixels of the work area, so it must
    // fill that height exactly, although it was asked to open at 500.
    for (UINT id = 100; id < 200; ++id)
        AppendMenuW(menu, MF_STRING, id, L"More");
    RECT rect{};
    // The level's window exists only during the loop, so its rectangle is taken there.
    insideLoop = [&] { GetWindowRect(TrackedMenuLevels().front().window, &rect); };
    Keys({VK_ESCAPE});
    Track(TPM_RETURNCMD, POINT{50, 500});
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.bottom, 1080);
}

TEST_F(PopupMenuTest, LevelsDrawTheirItemsInTheLayersLookBothWays)
{
    // Gives Open a check mark, so that the images cover one in both layouts.
    CheckMenuItem(menu, 2, MF_BYCOMMAND | MF_CHECKED);
    for (const auto& [flags, golden] : {std::pair{0u, "goldens/popup-menu.png"}, std::pair{TPM_LAYOUTRTL, "goldens/popup-menu-rtl.png"}}) {
        SCOPED_TRACE(golden);
        std::optional<PixelImage> top;
        handler = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            // Rendered once the sub-menu has opened, so the first level is always caught in the
            // same state, with the sub-menu's item selected.
            if (message == WM_MENUSELECT && lParam == reinterpret_cast<LPARAM>(GetSubMenu(menu, 1))) {
                top = RenderWindow(TrackedMenuLevels().front().window);
            }
            return std::nullopt;
        };
        const WPARAM forward = flags ? VK_LEFT : VK_RIGHT;
        Keys({VK_DOWN, VK_DOWN, forward, VK_ESCAPE, VK_ESCAPE});
        Track(flags | TPM_RETURNCMD, POINT{600, 300});
        // An empty optional means that the sub-menu never opened and nothing was rendered.
        ASSERT_TRUE(top);
        EXPECT_TRUE(MatchesGolden(*top, TestDataPath(golden), 0, 0));
    }
}

TEST_F(PopupMenuTest, TheOwnerAdaptsALevelBeforeItOpens)
{
    handler = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // Sent before the level opens, so the change already counts for the first key.
        if (message == WM_INITMENUPOPUP && wParam == reinterpret_cast<WPARAM>(menu))
            EnableMenuItem(menu, 1, MF_BYCOMMAND | MF_GRAYED);
        return std::nullopt;
    };
    // With New disabled, Down lands on the sub-menu's item. The first Return opens it with Second
    // selected, since First is disabled, and the next one chooses 12.
    Keys({VK_DOWN, VK_RETURN, VK_RETURN});
    EXPECT_EQ(Track(TPM_RETURNCMD), 12u);
}

TEST_F(PopupMenuTest, KeysMoveThroughTheLevelsAndChoose)
{
    Keys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});
    EXPECT_EQ(Track(TPM_RETURNCMD), 12u);
    // The first Escape only leaves the sub-menu; the second ends the menu without a choice.
    Keys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_ESCAPE, VK_ESCAPE});
    EXPECT_EQ(Track(TPM_RETURNCMD), 0u);
    // Down from Open skips the disabled item; Up from New wraps to Exit.
    Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(Track(TPM_RETURNCMD), 4u);
    Keys({VK_DOWN, VK_UP, VK_RETURN});
    EXPECT_EQ(Track(TPM_RETURNCMD), 4u);
    // The x is the letter marked in E&xit, and typing it chooses that item without Return.
    Type(owner, L"x");
    EXPECT_EQ(Track(TPM_RETURNCMD), 4u);
    // F10 ends the menu although New is selected, so nothing is chosen.
    Keys({VK_DOWN, VK_F10});
    EXPECT_EQ(Track(TPM_RETURNCMD), 0u);
    // A sub-menu's item without a text opens it all the same.
    ModifyMenuW(menu, 1, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(GetSubMenu(menu, 1)), L"");
    Keys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});
    EXPECT_EQ(Track(TPM_RETURNCMD), 12u);
    // With TPM_RETURNCMD the choice comes back only as the result; none of the calls above sent
    // the owner a command.
    EXPECT_TRUE(log.Of(owner, {WM_COMMAND}).empty());
}

TEST_F(PopupMenuTest, WithoutReturnCmdTheChoiceIsPostedToTheOwnerAfterTheCall)
{
    Keys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});
    // The result is TRUE here and not 12, the id of the chosen command.
    EXPECT_EQ(Track(0), static_cast<UINT>(TRUE));
    // The command is still in the queue when the call returns, and the owner gets it only when its
    // messages are pumped.
    EXPECT_TRUE(log.Of(owner, {WM_COMMAND}).empty());
    PumpUntilIdle();
    const auto commands = log.Of(owner, {WM_COMMAND});
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 12u);
    EXPECT_EQ(commands[0].lParam, 0);
}

TEST_F(PopupMenuTest, ClicksChooseOnlyEnabledCommands)
{
    insideLoop = [&] {
        const std::vector<RECT> items = TrackedMenuLevels().front().items;
        // A click on a disabled item or on the separator neither chooses nor closes, so the menu
        // is still open for the third click, which chooses Open with id 2.
        Click(CentreOf(items[4]));  // disabled
        Click(CentreOf(items[2]));  // the separator
        Click(CentreOf(items[3]));
    };
    EXPECT_EQ(Track(TPM_RETURNCMD), 2u);
    // A right click counts only with TPM_RIGHTBUTTON: this call returns 0, while the one below,
    // with the flag, gets 1 from the same click.
    insideLoop = [&] { Click(CentreOf(TrackedMenuLevels().front().items[0]), MouseButton::Right); };
    Keys({VK_ESCAPE});
    EXPECT_EQ(Track(TPM_RETURNCMD), 0u);
    insideLoop = [&] { Click(CentreOf(TrackedMenuLevels().front().items[0]), MouseButton::Right); };
    EXPECT_EQ(Track(TPM_RETURNCMD | TPM_RIGHTBUTTON), 1u);
}

TEST_F(PopupMenuTest, HoveringOpensASubMenuAfterADelay)
{
    std::size_t before = 0;
    insideLoop = [&] { MoveTo(CentreOf(TrackedMenuLevels().front().items[1])); };
    // A chain of steps, each started by the one before. The pointer selects the sub-menu's item; a
    // posted message then counts the levels and moves the clock on by a second; the opening
    // sub-menu posts another message, which clicks Second. Posting lets the loop finish its
    // current step first.
    handler = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // For an item that opens a sub-menu the low word is its position, here 1, not a command
        // id.
        if (message == WM_MENUSELECT && LOWORD(wParam) == 1) {
            PostMessage(owner, kInsideLoop + 1, 0, 0);
        } else if (message == kInsideLoop + 1) {
            before = TrackedMenuLevels().size();
            clock.Advance(1000);
        } else if (message == WM_INITMENUPOPUP && wParam == reinterpret_cast<WPARAM>(GetSubMenu(menu, 1))) {
            // This message comes before the level has opened, so its items can't be clicked yet;
            // the click waits for the posted message.
            PostMessage(owner, kInsideLoop + 2, 0, 0);
        } else if (message == kInsideLoop + 2) {
            Click(CentreOf(TrackedMenuLevels().back().items[1]));
        }
        return std::nullopt;
    };
    EXPECT_EQ(Track(TPM_RETURNCMD), 12u);
    // Only the first level was open before the clock moved, so the pointer alone did not open the
    // sub-menu.
    EXPECT_EQ(before, 1u);
}

TEST_F(PopupMenuTest, TheOwnerHearsOfEachLevelAndSelection)
{
    Keys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_ESCAPE, VK_ESCAPE});
    Track(TPM_RETURNCMD);
    const HMENU recent = GetSubMenu(menu, 1);
    const auto heard = log.Of(owner, {WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT});
    // New and the sub-menu's item both appear as 1, the first by its id and the second by its
    // position; MF_POPUP tells them apart. In the sub-menu the first selection is 12, as 11 is
    // disabled. Closing the sub-menu reports no new selection, and the last entry, with 0xFFFF and
    // no menu, tells that the menu has closed.
    const std::vector<std::tuple<UINT, WPARAM, LPARAM>> expected{
        {WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0},
        {WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE)},
        {WM_MENUSELECT, MAKEWPARAM(1, MF_HILITE), reinterpret_cast<LPARAM>(menu)},
        {WM_MENUSELECT, MAKEWPARAM(1, MF_HILITE | MF_POPUP), reinterpret_cast<LPARAM>(menu)},
        {WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(recent), MAKELPARAM(1, FALSE)},
        {WM_MENUSELECT, MAKEWPARAM(12, MF_HILITE), reinterpret_cast<LPARAM>(recent)},
        {WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0},
    };
    std::vector<std::tuple<UINT, WPARAM, LPARAM>> got;
    for (const LoggedMessage& message : heard)
        got.emplace_back(message.message, message.wParam, message.lParam);
    EXPECT_EQ(got, expected);
}

TEST_F(PopupMenuTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwner)
{
    // The fixture's menu is replaced by an owner-drawn one, which TearDown then destroys.
    DestroyMenu(menu);
    menu = MakeFileMenu(MF_OWNERDRAW);
    std::vector<UINT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    handler = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_MEASUREITEM) {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            EXPECT_EQ(measure->CtlType, ODT_MENU);
            measured.push_back(measure->itemID);
            measure->itemWidth = 120;
            // The separator has id 0 and so does the item that opens the sub-menu, so both become
            // 5 high and the others 22.
            measure->itemHeight = measure->itemID == 0 ? 5 : 22;
            return TRUE;
        }
        if (message == WM_DRAWITEM) {
            // Copies the structure, because the pointer is good only while the message is handled.
            drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        return std::nullopt;
    };
    std::vector<RECT> items;
    insideLoop = [&] {
        // Paints the level before the queued Down is taken, so the first six drawings are whole
        // items with nothing selected.
        UpdateWindow(TrackedMenuLevels().front().window);
        items = TrackedMenuLevels().front().items;
    };
    Keys({VK_DOWN, VK_ESCAPE});
    Track(TPM_RETURNCMD, POINT{300, 300});
    // In the order of the items; the sub-menu's own items are missing because it is never opened.
    EXPECT_EQ(measured, (std::vector<UINT>{1, 0, 0, 2, 3, 4}));
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].right - items[0].left, 120);
    EXPECT_EQ(items[0].bottom - items[0].top, 22);
    EXPECT_EQ(items[2].bottom - items[2].top, 5);
    EXPECT_EQ(items[1].top, items[0].bottom);
    ASSERT_GE(drawn.size(), 7u);
    for (size_t at = 0; at < 6; ++at) {
        EXPECT_EQ(drawn[at].itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
        EXPECT_EQ(drawn[at].hwndItem, reinterpret_cast<HWND>(menu));
    }
    EXPECT_EQ(drawn[4].itemState, static_cast<UINT>(ODS_GRAYED));
    // The seventh drawing comes from the Down key: New alone, drawn again because it became
    // selected.
    const DRAWITEMSTRUCT& hot = drawn[6];
    EXPECT_EQ(hot.itemAction, static_cast<UINT>(ODA_SELECT));
    EXPECT_EQ(hot.itemID, 1u);
    EXPECT_EQ(hot.itemState, static_cast<UINT>(ODS_SELECTED));
}

TEST_F(PopupMenuTest, APressOutsideEndsTheMenuAndReachesTheWindowUnderIt)
{
    InputLog otherLog;
    LoggedWindow other{otherLog, false};
    const HWND window = other.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{1500, 800, 1700, 900});
    PumpUntilIdle();
    insideLoop = [&] { Click(POINT{1600, 850}); };
    EXPECT_EQ(Track(TPM_RETURNCMD), 0u);
    // During the call the press only ends the menu. It stays queued and reaches the other window
    // once the messages are pumped, which needs the capture to be free again.
    EXPECT_TRUE(otherLog.MessagesOf(window, {WM_LBUTTONDOWN}).empty());
    EXPECT_EQ(GetCapture(), nullptr);
    PumpUntilIdle();
    EXPECT_EQ(otherLog.MessagesOf(window, {WM_LBUTTONDOWN, WM_LBUTTONUP}),
        (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    DestroyWindow(window);
}

TEST_F(PopupMenuTest, TheLoopServesSentMessagesTimersAndEndsAtQuit)
{
    // Lies apart from the messages that run insideLoop, as the handler must tell them apart.
    const UINT kWorkerCall = WM_APP + 20;
    std::atomic<LRESULT> answered = 0;
    bool timerFired = false;
    handler = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == kWorkerCall) {
            // The timer is due after 10 ms and the clock moves on by 20, so it fires in the menu's
            // loop without real waiting.
            SetTimer(hwnd, 5, 10, nullptr);
            clock.Advance(20);
            return 42;
        }
        if (message == WM_TIMER && wParam == 5) {
            KillTimer(hwnd, 5);
            timerFired = true;
            // Quitting is what ends the menu, as no key or click is queued.
            PostQuitMessage(3);
        }
        return std::nullopt;
    };
    std::thread worker;
    // The worker's SendMessage waits until the owner's thread answers, and that thread is inside
    // the menu's loop; without an answer from there the join below would never return.
    insideLoop = [&] { worker = std::thread([&] { answered = SendMessage(owner, kWorkerCall, 0, 0); }); };
    EXPECT_EQ(Track(TPM_RETURNCMD), 0u);
    worker.join();
    EXPECT_EQ(answered, 42);
    EXPECT_TRUE(timerFired);
    MSG message;
    // The loop must leave the quit message, with its code 3, for the loop outside it.
    ASSERT_TRUE(PeekMessage(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);
}

TEST_F(PopupMenuTest, AnOwnerOfAnotherThreadOrASecondMenuIsRefused)
{
    UiThread thread;
    HWND foreign = nullptr;
    ScriptedWindow foreignScript;
    // A window belongs to the thread that creates it, so this one is foreign to the test's thread;
    // it must also be destroyed over there.
    thread.Run([&] { foreign = foreignScript.Create(); });
    EXPECT_FALSE(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, foreign, nullptr));
    // Starts as TRUE, so the check fails as well if the inner call never ran.
    BOOL nested = TRUE;
    insideLoop = [&] { nested = TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr); };
    Keys({VK_ESCAPE});
    Track(TPM_RETURNCMD);
    EXPECT_FALSE(nested);
    thread.Run([&] { DestroyWindow(foreign); });
}

// Owner-drawn, so that the threads share no text layout: only their loops and menus meet.
TEST_F(PopupMenuTest, ThreadsTrackMenusAtTheSameTime)
{
    // The log, window and menu are local to each thread; only the result leaves it, through a
    // pointer that the test reads after the join.
    auto trackOnThread = [](UINT* chosen) {
        InputLog threadLog;
        // Answers the measuring only; every other message, drawing included, gets its usual
        // treatment.
        LoggedWindow window{threadLog, false, [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_MEASUREITEM)
                return std::nullopt;
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemWidth = 80;
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 20;
            return TRUE;
        }};
        const HWND threadOwner = window.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
        SetFocus(threadOwner);
        const HMENU threadMenu = MakeFileMenu(MF_OWNERDRAW);
        // Goes to Second in the sub-menu, as in the test of the keys, so both threads must get 12.
        for (const WPARAM key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}) {
            Key(threadOwner, KeyStroke{key, true});
            Key(threadOwner, KeyStroke{key, false});
        }
        *chosen = static_cast<UINT>(TrackPopupMenu(threadMenu, TPM_RETURNCMD, 10, 10, 0, threadOwner, nullptr));
        DestroyMenu(threadMenu);
        DestroyWindow(threadOwner);
    };
    UINT first = 0;
    UINT second = 0;
    std::thread one(trackOnThread, &first);
    std::thread two(trackOnThread, &second);
    one.join();
    two.join();
    EXPECT_EQ(first, 12u);
    EXPECT_EQ(second, 12u);
}

}  // namespace
