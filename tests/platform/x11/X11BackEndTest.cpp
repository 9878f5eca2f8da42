/*
 * Checks the X11 back end from outside: what the program composes must appear on the virtual
 * display, and what xdotool does with the pointer there must arrive as window messages. The
 * windows belong to the test's own thread, which handles their messages while PumpUntil runs, so
 * effects are waited for and not read at once. An input test sends its first click or press only
 * after its window is found on the display by title. Other clients' windows cover the program's to
 * show that its pixels come back without a repaint, and the last test asks the server itself for
 * the stacking order.
 */
#include "platform/gdi/SystemColors.h"
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/display/HeadlessBackEnd.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/InputDefaults.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/x11/X11BackEnd.h"
#include "platform/win/processes/Thread.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace x11::test;

namespace {

// Three nested windows, each filled with its own colour, so that a misplaced or missing one shows
// in the pixels. Child positions add up: the grandchild lies at 20 + 30 = 50 from the top window's
// corner both ways.
struct Tree {
    FilledWindow top{RGB(30, 90, 200)};
    FilledWindow child{RGB(220, 40, 40)};
    FilledWindow grandChild{RGB(20, 180, 60)};
    HWND window = nullptr;

    // The top window is created hidden and shown only when its title and children are in place, so
    // its first picture holds the whole tree. It is shown without activation, and UpdateWindow
    // asks for the painting at once instead of leaving it to a message loop.
    Tree(const RECT& rect, const wchar_t* title)
    {
        window = top.Create(nullptr, WS_POPUP, rect);
        SetWindowText(window, title);
        const HWND middle = child.Create(window, WS_CHILD | WS_VISIBLE, RECT{20, 20, 220, 160});
        grandChild.Create(middle, WS_CHILD | WS_VISIBLE, RECT{30, 30, 120, 90});
        ShowWindow(window, SW_SHOWNOACTIVATE);
        UpdateWindow(window);
    }
    // Destroying the top window takes its descendants with it, and this body runs before the three
    // FilledWindow members are destroyed, so they outlive their windows.
    ~Tree() { DestroyWindow(window); }
    // One sum for the three windows, so a repaint of any of them changes it.
    int Paints() const { return top.Paints() + child.Paints() + grandChild.Paints(); }
};

}  // namespace

TEST(X11BackEndTest, TheEnvironmentChoosesTheBackEnd)
{
    // A copy, because the loop below changes DISPLAY, after which the pointer from getenv may no
    // longer hold the old value.
    const std::string display = std::getenv("DISPLAY");
    // A null ui or display stands for a variable that is not set.
    struct Case {
        const char* ui;
        const char* display;
        bool x11;
        const char* failure;  // what the message names, when the choice fails
    };
    // With VANTOR_UI unset, a missing or unreachable display quietly gives the headless back end.
    // Once x11 is asked for by name, the same displays are an error that names DISPLAY, and an
    // unknown name is an error that names VANTOR_UI.
    const Case cases[] = {
        {nullptr, nullptr, false, nullptr},
        {nullptr, display.c_str(), true, nullptr},
        {nullptr, ":99", false, nullptr},
        {"headless", display.c_str(), false, nullptr},
        {"x11", display.c_str(), true, nullptr},
        {"x11", nullptr, false, "DISPLAY"},
        {"x11", ":99", false, "DISPLAY"},
        {"wayland", display.c_str(), false, "VANTOR_UI"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.ui ? each.ui : "(unset)") + " on " + (each.display ? each.display : "(none)"));
        const ScopedEnvironment environment{{"VANTOR_UI", each.ui}, {"DISPLAY", each.display}};
        if (each.failure) {
            // Only a std::runtime_error is caught, and its text must contain the variable at
            // fault. An exception of another type leaves the test and fails it.
            try {
                BackEnd::FromEnvironment();
                ADD_FAILURE() << "no back end should come";
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find(each.failure), std::string::npos) << error.what();
            }
            continue;
        }
        const auto chosen = BackEnd::FromEnvironment();
        // Both kinds are checked, so a null result or a back end of some third kind fails
        // whichever one was expected.
        EXPECT_EQ(dynamic_cast<X11BackEnd*>(chosen.get()) != nullptr, each.x11);
        EXPECT_EQ(dynamic_cast<HeadlessBackEnd*>(chosen.get()) != nullptr, !each.x11);
    }
}

TEST(X11BackEndTest, TheDisplayShowsTheComposedPixelsAndRestoresThemWithoutPainting)
{
    const RECT rect{100, 80, 400, 330};
    const Tree tree(rect, L"Pixels");
    ASSERT_TRUE(ShowsAsComposed(rect));

    // Counted only after the display has shown the whole tree, so the first paints are already in
    // the number.
    const int paints = tree.Paints();
    {
        // The cover lasts for this block, and its end is what exposes the tree. The point (200,
        // 150) lies in the grandchild, which spans 150 to 240 across and 130 to 190 down on the
        // screen, so white there can only come from the cover.
        const CoveringWindow cover(RECT{150, 100, 350, 300});
        ASSERT_TRUE(ShowsPixel(POINT{200, 150}, 0xFFFFFFFFu)) << "the other client's window covers the tree";
    }
    EXPECT_TRUE(ShowsAsComposed(rect)) << "uncovered, the display shows the store again";
    EXPECT_EQ(tree.Paints(), paints) << "no window painted for it";
}

TEST(X11BackEndTest, TheDisplayShowsWhatAChildLeftErasedThoughItsParentPaintsNothing)
{
    const RECT rect{120, 100, 320, 260};
    // The parent validates its area without painting, so once the child is gone only the erasing
    // can have changed the pixels where it was.
    const HWND parent = CreateValidatingWindow(WS_POPUP, rect);
    FilledWindow childFill(RGB(20, 180, 60));
    const HWND child = childFill.Create(parent, WS_CHILD | WS_VISIBLE, RECT{20, 20, 120, 120});
    ShowWindow(parent, SW_SHOWNOACTIVATE);
    UpdateWindow(parent);
    // At (70, 70) in the parent the point is inside the child, which spans 20 to 120 both ways.
    const POINT underChild{rect.left + 70, rect.top + 70};
    ASSERT_TRUE(ShowsPixel(underChild, PixelOf(RGB(20, 180, 60))));

    DestroyWindow(child);
    {
        const CoveringWindow cover(rect);
        ASSERT_TRUE(ShowsPixel(underChild, 0xFFFFFFFFu)) << "the other client's window covers it";
    }
    EXPECT_TRUE(ShowsPixel(underChild, PixelOf(GetSysColor(COLOR_HIGHLIGHT)))) << "exposed, it shows the erased store";
    DestroyWindow(parent);
}

TEST(X11BackEndTest, ThePointersButtonsAndWheelBecomeMouseMessages)
{
    ScriptedWindow clicked({}, true);
    const HWND window = clicked.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{500, 500, 700, 650});
    SetWindowText(window, L"Pointer");
    ASSERT_TRUE(PumpUntil([] { return XWindowTitled("Pointer") != 0; }));
    // Holds once each of the messages has been seen at least once, in any order and with others
    // between. The record is read again on every try, as it grows while messages are served.
    const auto seesAll = [&](std::initializer_list<UINT> messages) {
        return PumpUntil([&] {
            const auto seen = clicked.Seen(messages);
            return std::ranges::all_of(messages, [&](UINT each) { return std::ranges::count(seen, each) > 0; });
        });
    };

    RunCommand("xdotool mousemove 550 560 click 1");
    EXPECT_TRUE(seesAll({WM_LBUTTONDOWN, WM_LBUTTONUP}));
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor, (POINT{550, 560})) << "the cursor follows the pointer";

    // Forgets the single click, so that only the pair that follows can satisfy the next check.
    clicked.ClearSeen();
    RunCommand("xdotool mousemove 560 570 click --repeat 2 --delay 50 1");
    EXPECT_TRUE(seesAll({WM_LBUTTONDBLCLK}));

    LPARAM turn = 0;
    ScriptedWindow wheeled([&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // The turn is the signed high word. Without the cast to SHORT a turn of -120 would read as
        // 65416.
        if (message == WM_MOUSEWHEEL)
            turn = static_cast<SHORT>(HIWORD(wParam));
        return std::nullopt;
    });
    const HWND focus = wheeled.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{800, 500, 900, 600});
    // The window has the keyboard focus, and the pointer at (850, 550) is over it as well, so the
    // wheel reaches it whichever of the two picks the receiver.
    SetFocus(focus);
    // X reports the wheel as buttons, 4 for a notch up and 5 for a notch down, and one notch is
    // 120 in WM_MOUSEWHEEL.
    RunCommand("xdotool mousemove 850 550 click 4");
    EXPECT_TRUE(PumpUntil([&] { return turn == 120; })) << "the wheel turns away from the user";
    RunCommand("xdotool click 5");
    EXPECT_TRUE(PumpUntil([&] { return turn == -120; }));
    DestroyWindow(focus);
    DestroyWindow(window);
}

TEST(X11BackEndTest, ACaptureKeepsTheMovesOutsideTheWindow)
{
    POINT last{};
    bool released = false;
    ScriptedWindow dragged([&](HWND window, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN)
            SetCapture(window);
        // Only moves under the capture are kept, so the point checked at the end cannot come from
        // the approach to the window. The words are read as signed because a captured move may lie
        // left of or above the client area.
        if (message == WM_MOUSEMOVE && GetCapture() == window)
            last = POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        if (message == WM_LBUTTONUP) {
            released = true;
            ReleaseCapture();
        }
        return std::nullopt;
    });
    const HWND window = dragged.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{300, 300, 400, 400});
    SetWindowText(window, L"Drag");
    ASSERT_TRUE(PumpUntil([] { return XWindowTitled("Drag") != 0; }));
    RunCommand("xdotool mousemove 350 350 mousedown 1");
    // The pointer may leave only after the press has been handled and the capture set, or the
    // moves outside would not belong to this window.
    ASSERT_TRUE(PumpUntil([&] { return GetCapture() == window; }));
    RunCommand("xdotool mousemove 900 700 mouseup 1");
    EXPECT_TRUE(PumpUntil([&] { return released; }));
    // The window's corner is at (300, 300), so the screen point (900, 700) becomes (600, 400),
    // well outside its 100 by 100 area.
    EXPECT_EQ(last, (POINT{600, 400})) << "the last move, in the window's client coordinates";
    DestroyWindow(window);
}

// The pointer's moves and release come while the program takes nothing; a window made over their
// point before it takes them gets them, unless the pressed window has captured the mouse.
TEST(X11BackEndTest, ADragReachesTheWindowMadeUnderItsPointBeforeItIsTaken)
{
    // The two cases differ only in whether the press captures the mouse, and that alone decides
    // which window must get the later move and release.
    const struct {
        const char* name;
        bool captures;
        bool toTheNewWindow;
    } cases[] = {{"without a capture", false, true}, {"captured by the pressed window", true, false}};
    for (const auto& c : cases) {
        ScriptedWindow pressed([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_LBUTTONDOWN && c.captures)
                SetCapture(window);
            if (message == WM_LBUTTONUP)
                ReleaseCapture();
            return std::nullopt;
        });
        const HWND window = pressed.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{300, 300, 700, 400});
        SetWindowText(window, L"Pressed");
        ASSERT_TRUE(PumpUntil([] { return XWindowTitled("Pressed") != 0; })) << c.name;
        RunCommand("xdotool mousemove 350 350 mousedown 1");
        ASSERT_TRUE(PumpUntil([&] { return !pressed.Seen({WM_LBUTTONDOWN}).empty(); })) << c.name;
        // Drops the moves and the press seen so far, so that the record holds only what comes
        // after the drag.
        pressed.ClearSeen();
        // The point (650, 350) is still inside the pressed window, so at this moment no other
        // window of the test lies under it.
        RunCommand("xdotool mousemove 650 350 mouseup 1");
        // Queued, not taken: the display thread moved the cursor as it queued the release.
        const auto queued = [] { return HIWORD(GetQueueStatus(QS_MOUSEBUTTON)) != 0; };
        // Waits with Sleep and not with PumpUntil, which would hand the messages to the pressed
        // window before the new one exists. The high word of GetQueueStatus tells what is in the
        // queue now, and 500 rounds of 10 ms give it about five seconds.
        for (int wait = 0; wait < 500 && !queued(); ++wait)
            Sleep(10);
        ASSERT_TRUE(queued()) << c.name;
        ScriptedWindow made;
        // Covers 600 to 700 across, and with it the release point, while the move and the release
        // are still queued. The receiver is thus settled when they are taken, not when they were
        // queued.
        const HWND over = made.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{600, 300, 700, 400});
        ScriptedWindow& receiver = c.toTheNewWindow ? made : pressed;
        const ScriptedWindow& other = c.toTheNewWindow ? pressed : made;
        // Once the release has arrived the moves before it have been served too, so the two checks
        // that follow need no wait of their own.
        EXPECT_TRUE(PumpUntil([&] { return !receiver.Seen({WM_LBUTTONUP}).empty(); })) << c.name;
        EXPECT_FALSE(receiver.Seen({WM_MOUSEMOVE}).empty()) << c.name;
        EXPECT_TRUE(other.Seen({WM_MOUSEMOVE, WM_LBUTTONUP}).empty()) << c.name;
        DestroyWindow(over);
        DestroyWindow(window);
    }
}

TEST(X11BackEndTest, TheDisplayStacksTheWindowsAsTheirBands)
{
    ScriptedWindow topmost;
    const HWND above = topmost.Create(nullptr, WS_POPUP, RECT{1300, 600, 1500, 800}, 0, WS_EX_TOPMOST);
    SetWindowText(above, L"Above");
    ShowWindow(above, SW_SHOWNOACTIVATE);
    ScriptedWindow plain;
    const HWND below = plain.Create(nullptr, WS_POPUP, RECT{1350, 650, 1550, 850});
    SetWindowText(below, L"Below");
    // The plain window is shown last and with activation, which would put it on top if the bands
    // did not count. The two overlap from 1350 to 1500 across and 650 to 800 down.
    ShowWindow(below, SW_SHOW);
    ASSERT_TRUE(PumpUntil([] { return XWindowTitled("Above") != 0 && XWindowTitled("Below") != 0; }));

    // The root's children from the bottom up, as the server stacks them.
    const auto stackedAbove = [] {
        // Each try asks over a connection of its own, so the answer comes from the server and not
        // from what the back end believes.
        xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
        const xcb_screen_t* const screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_query_tree_reply_t* const tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr);
        const xcb_window_t* const children = tree ? xcb_query_tree_children(tree) : nullptr;
        // The list is copied because the children lie inside the reply, which is freed next.
        // Without a reply it stays empty.
        const std::vector<xcb_window_t> order(children, children + (tree ? xcb_query_tree_children_length(tree) : 0));
        std::free(tree);
        xcb_disconnect(connection);
        const auto at = [&](const char* title) {
            return std::ranges::find(order, static_cast<xcb_window_t>(XWindowTitled(title))) - order.begin();
        };
        return at("Above") > at("Below");
    };
    EXPECT_TRUE(PumpUntil(stackedAbove)) << "the topmost window stays above the one shown after it";
    DestroyWindow(below);
    DestroyWindow(above);
}
