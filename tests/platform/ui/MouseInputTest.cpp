/*
 * Plays mouse input at windows and checks which messages arrive, in what order and with what
 * parameters. A test moves, presses or turns the wheel, pumps the queue so that the input becomes
 * messages, and then reads the log. Windows that share a log leave one sequence, which shows the
 * order between them as well. Time comes from a manual clock, so the limits of a double click can
 * be tested to the millisecond. The active window, the capture and the cursor outlive a single
 * step, so the tests set them anew before each case that depends on them.
 */
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/sync/Wait.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

POINT Offset(POINT point, int dx, int dy)
{
    return POINT{point.x + dx, point.y + dy};
}

// Top-level windows without frames side by side at (12000, 12000), one of a class with double
// clicks and one without, and a third that is active when a test begins.
class MouseInputTest : public testing::Test {
protected:
    // The order matters: first is activated last, the queue is drained, and only then is the log
    // cleared, so no message from creation or activation shows up in a test.
    void SetUp() override
    {
        doubles = doublesWindow.Create(nullptr, WS_VISIBLE, RECT{12000, 12000, 12100, 12100});
        plain = plainWindow.Create(nullptr, WS_VISIBLE, RECT{12200, 12000, 12300, 12100});
        first = firstWindow.Create(nullptr, WS_VISIBLE, RECT{12400, 12000, 12500, 12100});
        SetActiveWindow(first);
        PumpUntilIdle();
        log.Clear();
    }
    void TearDown() override
    {
        // A failed assertion can leave a test early with the capture still held, so it is dropped
        // before the windows go.
        ReleaseCapture();
        for (const HWND window : {doubles, plain, first})
            DestroyWindow(window);
        PumpUntilIdle();
    }

    ManualClock clock;
    // Has to stand before the windows built with it: members are built in this order and destroyed
    // in reverse, so the log outlives whatever writes to it.
    InputLog log;
    LoggedWindow doublesWindow{log, true};
    LoggedWindow plainWindow{log, false};
    LoggedWindow firstWindow{log, false};
    HWND doubles = nullptr;
    HWND plain = nullptr;
    HWND first = nullptr;
    const POINT inDoubles{12050, 12050};
    const POINT inPlain{12250, 12050};
};

}  // namespace

TEST_F(MouseInputTest, AFirstPressActivatesAndASecondCloseInTimeAndPlaceDoubles)
{
    // Each case presses once at the centre of a window and again after the gap, moved by dx and
    // dy. The first row stays just inside the limits, with 499 milliseconds and 2 pixels each way.
    // Each other row breaks a single condition: the class, the time (501), the box (3 pixels
    // across or down) or the window.
    const struct {
        const char* name;
        bool doubleClicks;
        DWORD gap;
        int dx;
        int dy;
        bool otherWindow;
        UINT second;
    } cases[] = {
        {"within time and box", true, 499, 2, -2, false, WM_LBUTTONDBLCLK},
        {"a class without double clicks", false, 100, 0, 0, false, WM_LBUTTONDOWN},
        {"beyond the time", true, 501, 0, 0, false, WM_LBUTTONDOWN},
        {"beyond the box across", true, 100, -3, 0, false, WM_LBUTTONDOWN},
        {"beyond the box down", true, 100, 0, 3, false, WM_LBUTTONDOWN},
        {"on another window", true, 100, 0, 0, true, WM_LBUTTONDOWN},
    };
    for (const auto& c : cases) {
        // The case before left its own window active. Without this the first press would find it
        // active, and the activation messages expected below would not come.
        SetActiveWindow(first);
        PumpUntilIdle();
        log.Clear();
        const HWND window = c.doubleClicks ? doubles : plain;
        const POINT at = c.doubleClicks ? inDoubles : inPlain;
        Press(at);
        Release(at);
        PumpUntilIdle();
        // The press runs through the hit test, the cursor and the question of activation, and the
        // activation is complete before WM_LBUTTONDOWN arrives. The release repeats the hit test
        // and the cursor but asks nothing about activation.
        EXPECT_EQ(log.MessagesOf(window, {WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE,
                      WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}),
            (std::vector<UINT>{WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN,
                WM_NCHITTEST, WM_SETCURSOR, WM_LBUTTONUP}))
            << c.name;
        const auto activate = log.Of(window, {WM_ACTIVATE});
        ASSERT_EQ(activate.size(), 1u) << c.name;
        EXPECT_EQ(LOWORD(activate[0].wParam), WA_CLICKACTIVE) << c.name;
        EXPECT_EQ(activate[0].lParam, reinterpret_cast<LPARAM>(first)) << c.name;
        // Both sides are told of each other: lParam names the old window to the new one, and the
        // new window to the old one.
        const auto deactivate = log.Of(first, {WM_NCACTIVATE, WM_ACTIVATE});
        ASSERT_EQ(deactivate.size(), 2u) << c.name;
        EXPECT_EQ(deactivate[0].wParam, static_cast<WPARAM>(FALSE)) << c.name;
        EXPECT_EQ(LOWORD(deactivate[1].wParam), WA_INACTIVE) << c.name;
        EXPECT_EQ(deactivate[1].lParam, reinterpret_cast<LPARAM>(window)) << c.name;
        EXPECT_EQ(GetActiveWindow(), window) << c.name;
        EXPECT_EQ(GetFocus(), window) << c.name << ": the default WM_ACTIVATE gives the focus";

        log.Clear();
        // The clock has not moved since the first press, so the gap is the whole time between the
        // two presses.
        clock.Advance(c.gap);
        const POINT second = c.otherWindow ? inPlain : Offset(at, c.dx, c.dy);
        const HWND secondWindow = c.otherWindow ? plain : window;
        Press(second);
        Release(second);
        PumpUntilIdle();
        const auto presses = log.MessagesOf(secondWindow, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_MOUSEACTIVATE});
        // The window pressed first is active by now and gets the button message alone, while plain
        // is still inactive and is asked first.
        const std::vector<UINT> expected = c.otherWindow ? std::vector<UINT>{WM_MOUSEACTIVATE, c.second}
                                                         : std::vector<UINT>{c.second};
        EXPECT_EQ(presses, expected) << c.name << ": only a press on an inactive window asks to activate";
        // Keeps this case's last press from pairing with the first press of the next case, which
        // may fall on the same spot.
        clock.Advance(1000);
    }
}

TEST_F(MouseInputTest, APressOnAWindowWithoutDoubleClicksEndsThePairBetween)
{
    Click(inDoubles);
    PumpUntilIdle();
    // A window without double clicks comes over the same place, takes a press, and goes.
    SetWindowPos(plain, HWND_TOP, 12000, 12000, 100, 100, SWP_NOACTIVATE);
    clock.Advance(100);
    Click(inDoubles);
    PumpUntilIdle();
    // Uncovers doubles again so that the third click lands on it. The log is cleared afterwards
    // and holds that click alone.
    ShowWindow(plain, SW_HIDE);
    log.Clear();
    // The two clicks on doubles are 100 + 100 = 200 milliseconds apart at the same point, which
    // would make a pair if plain had not taken a press between them.
    clock.Advance(100);
    Click(inDoubles);
    PumpUntilIdle();
    EXPECT_EQ(log.MessagesOf(doubles, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), (std::vector<UINT>{WM_LBUTTONDOWN}));
}

TEST_F(MouseInputTest, MouseActivateAnswersDecideActivationAndWhetherThePressGoesOn)
{
    const struct {
        LRESULT answer;
        bool activates;
        bool pressArrives;
    } cases[] = {
        {MA_ACTIVATE, true, true},
        {MA_NOACTIVATE, false, true},
        {MA_ACTIVATEANDEAT, true, false},
        {MA_NOACTIVATEANDEAT, false, false},
    };
    for (const auto& c : cases) {
        // A new log and a new window for each answer, so that nothing carries over from the case
        // before.
        InputLog answered;
        LoggedWindow script(answered, false, [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_MOUSEACTIVATE)
                return c.answer;
            return std::nullopt;
        });
        const HWND window = script.Create(nullptr, WS_VISIBLE, RECT{13000, 13000, 13100, 13100});
        // The question is only asked when the press falls on an inactive window, so another one
        // has to be active first.
        SetActiveWindow(first);
        Press(POINT{13050, 13050});
        Release(POINT{13050, 13050});
        PumpUntilIdle();
        EXPECT_EQ(GetActiveWindow() == window, c.activates) << c.answer;
        EXPECT_EQ(answered.Of(window, {WM_LBUTTONDOWN}).size(), c.pressArrives ? 1u : 0u) << c.answer;
        EXPECT_EQ(answered.Of(window, {WM_LBUTTONUP}).size(), 1u) << c.answer << ": the release always arrives";
        DestroyWindow(window);
        PumpUntilIdle();
    }
}

TEST_F(MouseInputTest, AChildAsksItsParentWhetherAPressActivates)
{
    InputLog childLog;
    LoggedWindow parentScript(childLog, false, [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_MOUSEACTIVATE)
            return MA_NOACTIVATEANDEAT;
        return std::nullopt;
    });
    // The child leaves the question to the default procedure, which passes it to the parent and
    // returns the parent's answer as its own.
    LoggedWindow childScript(childLog, false);
    const HWND parent = parentScript.Create(nullptr, WS_VISIBLE, RECT{13000, 13000, 13100, 13100});
    // A child is placed relative to its parent, so it covers 13010 to 13050 on the screen and the
    // press at 13020 hits it.
    const HWND child = childScript.Create(parent, WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50});
    SetActiveWindow(first);
    Press(POINT{13020, 13020});
    PumpUntilIdle();
    // A null window takes the messages of both windows in one sequence, which is what shows that
    // the child was asked before its parent.
    const auto asked = childLog.Of(nullptr, {WM_MOUSEACTIVATE});
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].window, child);
    EXPECT_EQ(asked[1].window, parent);
    EXPECT_EQ(asked[0].wParam, reinterpret_cast<WPARAM>(parent)) << "wParam: the top-level window";
    EXPECT_EQ(LOWORD(asked[0].lParam), HTCLIENT);
    EXPECT_EQ(HIWORD(asked[0].lParam), WM_LBUTTONDOWN);
    EXPECT_TRUE(childLog.Of(child, {WM_LBUTTONDOWN}).empty()) << "the parent's answer ate the press";
    EXPECT_EQ(GetActiveWindow(), first);
    // The press was eaten but the button is still down, so it is let go before the windows are
    // destroyed.
    Release(POINT{13020, 13020});
    PumpUntilIdle();
    DestroyWindow(parent);
}

// A window that answers HTCAPTION in a strip along its top, as a frame drawn by the program does.
TEST_F(MouseInputTest, AStripAnsweringCaptionGetsNonClientMessagesInScreenCoordinates)
{
    InputLog stripLog;
    // The strip takes the press itself: DefWindowProc's would move the window until the release.
    const auto stripHitTest = [](HWND window, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_NCLBUTTONDOWN)
            return 0;
        if (message != WM_NCHITTEST)
            return std::nullopt;
        // WM_NCHITTEST carries screen coordinates, while the strip is measured from the top of the
        // client area. Screen y 13010 becomes 10 and answers HTCAPTION; 13050 becomes 50 and
        // answers HTCLIENT.
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(window, &point);
        return point.y < 20 ? HTCAPTION : HTCLIENT;
    };
    LoggedWindow script(stripLog, false, stripHitTest);
    const HWND window = script.Create(nullptr, WS_VISIBLE, RECT{13000, 13000, 13200, 13100});
    SetActiveWindow(window);
    PumpUntilIdle();
    stripLog.Clear();
    // Moves that wait in the queue together can merge into one, so this move is pumped before more
    // input follows.
    MoveTo(POINT{13050, 13010});
    PumpUntilIdle();
    Press(POINT{13050, 13010});
    PumpUntilIdle();
    MoveTo(POINT{13060, 13012});
    PumpUntilIdle();
    Release(POINT{13060, 13012});
    // The click is at a new place, so a WM_MOUSEMOVE comes before its press. That is the fifth
    // message expected below.
    Click(POINT{13050, 13050});
    PumpUntilIdle();
    const auto mouse = stripLog.Of(window, {WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_MOUSEMOVE,
        WM_LBUTTONDOWN, WM_LBUTTONUP});
    const std::vector<UINT> expected{WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, WM_NCMOUSEMOVE, WM_NCLBUTTONUP, WM_MOUSEMOVE,
        WM_LBUTTONDOWN, WM_LBUTTONUP};
    // The checks after this index into the sequence (1 is the caption's press, 3 its release, 5
    // the client area's press), so the test stops here if the order differs.
    ASSERT_EQ(stripLog.MessagesOf(window, {WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_MOUSEMOVE,
                  WM_LBUTTONDOWN, WM_LBUTTONUP}),
        expected);
    EXPECT_EQ(mouse[1].wParam, static_cast<WPARAM>(HTCAPTION));
    EXPECT_EQ(GET_X_LPARAM(mouse[1].lParam), 13050);
    EXPECT_EQ(GET_Y_LPARAM(mouse[1].lParam), 13010);
    EXPECT_EQ(GET_X_LPARAM(mouse[3].lParam), 13060);
    EXPECT_EQ(GET_X_LPARAM(mouse[5].lParam), 50) << "the client area's press in client coordinates";
    EXPECT_EQ(mouse[5].wParam, MK_LBUTTON);
    DestroyWindow(window);
}

TEST_F(MouseInputTest, TheDefaultHitTestFindsTheFrameCaptionAndClientArea)
{
    InputLog framedLog;
    LoggedWindow script(framedLog, false);
    // A 4-pixel frame and a 23-pixel caption: the client area starts at (4, 27).
    const HWND window =
        script.Create(nullptr, WS_VISIBLE | WS_CAPTION | WS_THICKFRAME, RECT{13000, 13000, 13200, 13200});
    const HWND bordered = script.Create(nullptr, WS_VISIBLE | WS_BORDER, RECT{13300, 13000, 13400, 13100});
    // The corners reach further along the edges than the frame is thick: (13010, 13002) is 10
    // pixels from the left and still HTTOPLEFT, and (13199, 13190) is 10 above the bottom and
    // still HTBOTTOMRIGHT. A point outside the window is HTNOWHERE, and so is one on a plain
    // border, which cannot size the window.
    const struct {
        HWND window;
        POINT point;
        LRESULT hit;
    } cases[] = {
        {window, {13100, 13100}, HTCLIENT},
        {window, {13100, 13010}, HTCAPTION},
        {window, {13001, 13100}, HTLEFT},
        {window, {13198, 13100}, HTRIGHT},
        {window, {13100, 13001}, HTTOP},
        {window, {13100, 13199}, HTBOTTOM},
        {window, {13001, 13001}, HTTOPLEFT},
        {window, {13010, 13002}, HTTOPLEFT},
        {window, {13199, 13001}, HTTOPRIGHT},
        {window, {13001, 13199}, HTBOTTOMLEFT},
        {window, {13199, 13190}, HTBOTTOMRIGHT},
        {window, {12999, 13100}, HTNOWHERE},
        {bordered, {13300, 13050}, HTNOWHERE},
        {bordered, {13350, 13050}, HTCLIENT},
    };
    for (const auto& c : cases) {
        // The question is sent straight to the window, so neither the cursor's place nor other
        // windows affect the answer.
        EXPECT_EQ(SendMessage(c.window, WM_NCHITTEST, 0, PointParameter(c.point)), c.hit)
            << "(" << c.point.x << ", " << c.point.y << ")";
    }
    DestroyWindow(window);
    DestroyWindow(bordered);
}

TEST_F(MouseInputTest, TheDefaultCursorIsTheClassCursorInsideTheSizingOneOnTheBorderAndTheParentMayStopIt)
{
    // Neither the sizing border nor the parent uses this cursor here, so finding it shows that it
    // came from the class.
    const HCURSOR classCursor = LoadCursorW(nullptr, IDC_NO);
    bool parentStops = false;
    InputLog cursorLog;
    LoggedWindow parentScript(cursorLog, false, [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The child's default procedure asks the parent first. TRUE ends the matter with the
        // parent's cursor in place, while any other answer lets the child choose its own.
        if (message == WM_SETCURSOR && parentStops) {
            SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            return TRUE;
        }
        return std::nullopt;
    });
    LoggedWindow childScript(cursorLog, false);
    const HWND parent = parentScript.Create(nullptr, WS_VISIBLE, RECT{13000, 13000, 13200, 13200});
    const HWND child = childScript.Create(parent, WS_CHILD | WS_VISIBLE | WS_THICKFRAME, RECT{20, 20, 120, 120});
    SetClassLongPtr(child, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(classCursor));
    // The child starts at (13020, 13020) on the screen, so 13021 is 1 pixel into its sizing
    // border, on the left when it is x and on the top when it is y. 13070 is the child's middle.
    const struct {
        const char* name;
        bool parentStops;
        POINT point;
        LPCWSTR cursor;
    } cases[] = {
        {"the child's client area", false, {13070, 13070}, IDC_NO},
        {"the child's left border", false, {13021, 13070}, IDC_SIZEWE},
        {"the child's top border", false, {13070, 13021}, IDC_SIZENS},
        {"the parent answers TRUE", true, {13070, 13070}, IDC_WAIT},
    };
    for (const auto& c : cases) {
        parentStops = c.parentStops;
        // Cleared so that a cursor left by the case before cannot pass for this one's.
        SetCursor(nullptr);
        MoveTo(c.point);
        PumpUntilIdle();
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, c.cursor)) << c.name;
    }
    // The last question belongs to the last case, a move over the client area, which gives
    // HTCLIENT and WM_MOUSEMOVE in lParam.
    const auto asked = cursorLog.Of(child, {WM_SETCURSOR});
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().wParam, reinterpret_cast<WPARAM>(child));
    EXPECT_EQ(LOWORD(asked.back().lParam), HTCLIENT);
    EXPECT_EQ(HIWORD(asked.back().lParam), WM_MOUSEMOVE);
    // The cursor was set on the class and not on the window alone, so it would stay behind for
    // later windows of that class.
    SetClassLongPtr(child, GCLP_HCURSOR, 0);
    DestroyWindow(parent);
}

TEST_F(MouseInputTest, AMirroredChildMeasuresClientXFromItsRight)
{
    InputLog mirroredLog;
    LoggedWindow script(mirroredLog, false);
    const HWND parent = script.Create(nullptr, WS_VISIBLE, RECT{13000, 13000, 13200, 13200});
    const HWND child = script.Create(parent, WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, WS_EX_LAYOUTRTL);
    RECT rect;
    // The child's place is read back, so the click is 10 pixels from its left edge on the screen
    // wherever the layout puts it.
    GetWindowRect(child, &rect);
    Click(POINT{rect.left + 10, rect.top + 5});
    PumpUntilIdle();
    const auto presses = mirroredLog.Of(child, {WM_LBUTTONDOWN});
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(presses[0].lParam), 90) << "10 pixels from the left edge, 90 from the right";
    EXPECT_EQ(GET_Y_LPARAM(presses[0].lParam), 5);
    DestroyWindow(parent);
}

TEST_F(MouseInputTest, ACapturedDragKeepsItsMovesOutsideWithoutHitTestsAndTheCaptureEndsOnce)
{
    SetCapture(doubles);
    log.Clear();
    Drag(inDoubles, POINT{11990, 11980});
    PumpUntilIdle();
    const auto moves = log.Of(doubles, {WM_MOUSEMOVE});
    ASSERT_FALSE(moves.empty());
    // The window starts at (12000, 12000), so the drag's end at (11990, 11980) is (-10, -20) in
    // client coordinates. GET_X_LPARAM keeps the sign, where LOWORD would give 65526.
    EXPECT_EQ(GET_X_LPARAM(moves.back().lParam), -10);
    EXPECT_EQ(GET_Y_LPARAM(moves.back().lParam), -20);
    EXPECT_EQ(moves.back().wParam, MK_LBUTTON);
    EXPECT_TRUE(log.Of(nullptr, {WM_NCHITTEST, WM_SETCURSOR}).empty());
    EXPECT_EQ(log.Of(doubles, {WM_LBUTTONUP}).size(), 1u);

    // The release, another window's capture and the window's end each tell the window once.
    const struct {
        const char* name;
        // The endings capture nothing, so a plain function pointer holds them. The second window
        // matters only to the one that gives the capture away.
        void (*end)(HWND window, HWND other);
    } endings[] = {
        {"released", [](HWND, HWND) { ReleaseCapture(); }},
        {"taken by another window", [](HWND, HWND other) { SetCapture(other); }},
        {"hidden", [](HWND window, HWND) { ShowWindow(window, SW_HIDE); }},
        {"destroyed", [](HWND window, HWND) { DestroyWindow(window); }},
    };
    for (const auto& ending : endings) {
        InputLog endLog;
        LoggedWindow script(endLog, false);
        const HWND window = script.Create(nullptr, WS_VISIBLE, RECT{13000, 13000, 13100, 13100});
        SetCapture(window);
        ending.end(window, plain);
        EXPECT_EQ(endLog.Of(window, {WM_CAPTURECHANGED}).size(), 1u) << ending.name;
        EXPECT_NE(GetCapture(), window) << ending.name;
        // After the ending in which plain took the capture, plain still holds it, and it must not
        // reach the next case.
        ReleaseCapture();
        // In the last ending the window is already gone, and this call simply fails.
        DestroyWindow(window);
        PumpUntilIdle();
    }
}

// The pattern of a modal drag: the loop takes every message itself and dispatches only some.
TEST_F(MouseInputTest, ALocalLoopUnderCaptureSeesEveryMoveAndTheEndingRelease)
{
    MoveTo(inDoubles);
    // The press is pumped before the capture is set and the log cleared, so the loop begins with
    // the button down and meets only the input that follows.
    Press(inDoubles, MouseButton::Middle);
    PumpUntilIdle();
    SetCapture(doubles);
    log.Clear();
    // The clock moves both before the input and after it, so the time in a message can equal
    // posted only if it was stamped when the input came.
    clock.Advance(7);
    const DWORD posted = clock.Now();
    MoveTo(Offset(inDoubles, 10, 0));
    MoveTo(Offset(inDoubles, 200, 0));
    Release(Offset(inDoubles, 200, 0), MouseButton::Middle);
    clock.Advance(100);
    std::vector<UINT> seen;
    MSG message;
    // GetMessage returns zero only for WM_QUIT, which nothing here posts, so the release is what
    // ends the loop.
    while (GetMessage(&message, nullptr, 0, 0)) {
        seen.push_back(message.message);
        EXPECT_EQ(message.time, posted) << "the time the input came, not the time it was taken";
        if (message.message == WM_MBUTTONUP)
            break;
        if (message.message != WM_MOUSEMOVE && message.message != WM_SETCURSOR)
            DispatchMessage(&message);
    }
    ReleaseCapture();
    EXPECT_EQ(seen, (std::vector<UINT>{WM_MOUSEMOVE, WM_MBUTTONUP})) << "the two moves come as one";
    EXPECT_TRUE(log.Of(doubles, {WM_MOUSEMOVE}).empty()) << "the loop dispatched none of them";
    // A negative state would mean that the button is still down.
    EXPECT_GE(GetKeyState(VK_MBUTTON), 0) << "the release is in the key state";
}

TEST_F(MouseInputTest, ClipCursorKeepsTheInputInsideItsRectangle)
{
    const RECT clip{12010, 12010, 12020, 12020};
    ClipCursor(&clip);
    MoveTo(POINT{12500, 11000});
    POINT cursor;
    GetCursorPos(&cursor);
    RECT clipped;
    GetClipCursor(&clipped);
    ClipCursor(nullptr);
    // The rectangle's right and bottom are exclusive: x 12500 is held at 12019, the last column
    // inside, and y 11000 at 12010, the first row.
    EXPECT_EQ(cursor, (POINT{12019, 12010}));
    EXPECT_EQ(clipped, clip);
    MoveTo(POINT{12500, 11000});
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor, (POINT{12500, 11000})) << "freed";
    PumpUntilIdle();
}

TEST_F(MouseInputTest, TheWheelGoesToTheFocusOfTheActiveWindowWithItsDeltaAndOnToTheParent)
{
    InputLog wheelLog;
    LoggedWindow parentScript(wheelLog, false);
    LoggedWindow childScript(wheelLog, false);
    const HWND parent = parentScript.Create(nullptr, WS_VISIBLE, RECT{13000, 13000, 13100, 13100});
    const HWND child = childScript.Create(parent, WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50});
    SetActiveWindow(parent);
    // The focus is on the child while the wheel turns over plain, so the log shows which of the
    // two the wheel follows.
    SetFocus(child);
    Key(parent, {VK_CONTROL, true});
    PumpUntilIdle();
    wheelLog.Clear();
    // 40 is a third of WHEEL_DELTA and has to arrive unrounded; -120 is a full step back and shows
    // that the high word must be read as signed.
    Wheel(inPlain, 40);
    Wheel(inPlain, -120);
    PumpUntilIdle();
    Key(parent, {VK_CONTROL, false});
    PumpUntilIdle();
    const auto wheels = wheelLog.Of(nullptr, {WM_MOUSEWHEEL});
    ASSERT_EQ(wheels.size(), 4u) << "each reaches the child, then its parent";
    EXPECT_EQ(wheels[0].window, child);
    // Entries 0 and 1 are the first turn at the child and the parent, so the second turn starts at
    // entry 2.
    EXPECT_EQ(wheels[1].window, parent);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(wheels[0].wParam)), 40);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(wheels[2].wParam)), -120);
    EXPECT_EQ(LOWORD(wheels[0].wParam), MK_CONTROL);
    EXPECT_EQ(GET_X_LPARAM(wheels[0].lParam), inPlain.x) << "screen coordinates";
    EXPECT_TRUE(log.Of(plain, {WM_MOUSEWHEEL}).empty()) << "not the window under the cursor";
    DestroyWindow(parent);
}

TEST_F(MouseInputTest, ARightReleaseAsksForTheContextMenuAtTheScreenPoint)
{
    SetActiveWindow(doubles);
    Click(Offset(inDoubles, 5, 7), MouseButton::Right);
    PumpUntilIdle();
    const auto menus = log.Of(doubles, {WM_CONTEXTMENU});
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].wParam, reinterpret_cast<WPARAM>(doubles));
    // The point is (12050 + 5, 12050 + 7) on the screen, where a button message would carry client
    // coordinates.
    EXPECT_EQ(GET_X_LPARAM(menus[0].lParam), 12055);
    EXPECT_EQ(GET_Y_LPARAM(menus[0].lParam), 12057);
}

TEST_F(MouseInputTest, ADisabledWindowGetsNoClickAndItsParentNeither)
{
    InputLog disabledLog;
    LoggedWindow parentScript(disabledLog, false);
    LoggedWindow childScript(disabledLog, false);
    const HWND parent = parentScript.Create(nullptr, WS_VISIBLE, RECT{13000, 13000, 13100, 13100});
    const HWND child = childScript.Create(parent, WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50});
    // The child itself stays enabled, but a disabled parent shuts its children off from the mouse
    // as well.
    EnableWindow(parent, FALSE);
    Click(POINT{13020, 13020});
    PumpUntilIdle();
    EXPECT_TRUE(disabledLog.Of(nullptr, {WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
    EnableWindow(parent, TRUE);
    EnableWindow(child, FALSE);
    Click(POINT{13020, 13020});
    PumpUntilIdle();
    EXPECT_TRUE(disabledLog.Of(child, {WM_LBUTTONDOWN}).empty());
    EXPECT_EQ(disabledLog.Of(parent, {WM_LBUTTONDOWN}).size(), 1u) << "the enabled parent beneath takes it";
    DestroyWindow(parent);
}

TEST_F(MouseInputTest, TheWheelGoesToTheForegroundWindowsThreadAndNoOtherThreadsWindow)
{
    // The other thread's window procedure writes these and the test reads them, so they are
    // atomic.
    std::atomic<int> wheels = 0;
    std::atomic<int> delta = 0;
    ScriptedWindow otherScript([&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_MOUSEWHEEL) {
            ++wheels;
            delta = static_cast<SHORT>(HIWORD(wParam));
        }
        return std::nullopt;
    });
    WindowThread other([&] { return otherScript.Create(nullptr, WS_VISIBLE, RECT{13000, 13000, 13100, 13100}); },
        [&](HANDLE release) {
            // The thread sleeps until the handle is signalled and pumps only then, so the wheel
            // turned in the meantime waits in its queue.
            WaitForSingleObject(release, INFINITE);
            PumpUntilIdle();
        });
    EXPECT_TRUE(SetForegroundWindow(other.Window()));
    EXPECT_EQ(GetForegroundWindow(), other.Window());
    EXPECT_EQ(GetActiveWindow(), first) << "this thread's active window stays";
    Wheel(inDoubles, 7);
    other.Join();
    // This thread pumps too, so that a wheel message queued here would reach the log before it is
    // checked for none.
    PumpUntilIdle();
    EXPECT_EQ(wheels, 1);
    EXPECT_EQ(delta, 7);
    EXPECT_TRUE(log.Of(nullptr, {WM_MOUSEWHEEL}).empty());
    EXPECT_TRUE(SetForegroundWindow(first));
    EXPECT_EQ(GetForegroundWindow(), first) << "though it was this thread's active window already";
}
