/*
 * Checks how the main frame's message hook and Alt-key hook redirect wheel, mouse and key input. A
 * fixture shows a frame that counts its first menu's command, then hands the hook procedures
 * hand-built messages or keystrokes and reads back the rewritten message, the recorders' notes or
 * the count. Three tests also send input through the installed hooks and pump the queue. The hooks
 * keep state between calls, such as a wheel's left-over delta or the press that closed a menu, so
 * the order of calls within a test matters. The last test calls both hooks on a thread that has no
 * main frame.
 */
#include "app/VantorMainFrame.h"

#include "app/VantorPlainView.h"
#include "controls/BaseDialogBase.h"
#include "platform/mfc/dialogs/Dialog.h"
#include "platform/mfc/controls/Edit.h"
#include "platform/mfc/runtime/ThreadState.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/menus/Menu.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/app/TestMainFrame.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace test {
namespace {

// A child that notes the wheel's deltas it gets.
class WheelRecorder final : public CWnd {
public:
    std::vector<int> deltas;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The delta is the signed high word of wParam. Without the cast to short, -240 would be
        // noted as 65296.
        if (message == WM_MOUSEWHEEL)
            deltas.push_back(static_cast<short>(HIWORD(wParam)));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The thread's view, noting the keys that reach it.
class KeyRecordingView final : public CVantorPlainView {
public:
    std::vector<WPARAM> keys;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only WM_KEYDOWN is noted, so a forwarded release shows up here only if it arrives as a
        // key-down too.
        if (message == WM_KEYDOWN)
            keys.push_back(wParam);
        return CVantorPlainView::WindowProc(message, wParam, lParam);
    }
};

// Notes the first menu's command instead of tracking the menu.
class MenuKeyFrame final : public CVantorMainFrame {
public:
    using CVantorMainFrame::CVantorMainFrame;

    int fileMenus = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Answering here keeps the command from the base class, so no menu loop starts that would
        // hold the test until some input closed it.
        if (message == WM_COMMAND && LOWORD(wParam) == ID_MENU_FILE) {
            ++fileMenus;
            return 0;
        }
        return CVantorMainFrame::WindowProc(message, wParam, lParam);
    }
};

class FrameHooksTest : public MainFrameTest {
protected:
    FrameHooksTest() : m_frame(BuildFrame<MenuKeyFrame>(m_owner.m_thread))
    {
        // The frame covers 0 to 1024 across the screen. The tests rely on that: client point (400,
        // 400) lies inside it, and a window at x = 1100 lies clear of it.
        m_frame.SetWindowPos(nullptr, 0, 0, 1024, 768, SWP_NOZORDER);
        m_frame.ShowWindow(SW_SHOW);
        DrainMessages();
    }

    // A message as the message hook sees it taken off the queue.
    static MSG Hooked(MSG message)
    {
        // The hook gets the message by address and may change it in place. The parameter is a
        // copy, so the caller's message stays as it was and the returned one shows what the hook
        // made of it.
        CVantorMainFrame::MouseWheelHookProc(HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(&message));
        return message;
    }
    MSG Wheel(int delta, POINT at) const
    {
        MSG message{};
        message.hwnd = m_frame.m_hWnd;
        message.message = WM_MOUSEWHEEL;
        // MK_SHIFT sits in the low word so that a test can see the key state survive when the hook
        // rewrites the delta in the high word. The casts through short keep the bits of a negative
        // delta.
        message.wParam = MAKEWPARAM(MK_SHIFT, static_cast<WORD>(static_cast<short>(delta)));
        message.lParam = MAKELPARAM(at.x, at.y);
        return message;
    }
    // The caller sets the time stamp, so the tests can step over the 200 ms limit without
    // sleeping.
    static MSG Mouse(UINT kind, HWND window, DWORD time)
    {
        MSG message{};
        message.hwnd = window;
        message.message = kind;
        message.time = time;
        return message;
    }

    MenuKeyFrame& m_frame;
};

TEST_F(FrameHooksTest, TheWheelReachesTheWindowUnderTheCursorInWholeNotches)
{
    WheelRecorder target;
    ASSERT_TRUE(target.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 300, 300, 200, 200, m_frame.m_hWnd, nullptr));
    ::SetWindowPos(target.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // In client coordinates the child spans 300 to 500 both ways, so this point is in its middle.
    // Wheel messages carry screen coordinates, hence the conversion.
    POINT over{400, 400};
    m_frame.ClientToScreen(&over);
    ASSERT_EQ(WindowFromPoint(over), target.m_hWnd);

    // Posted to the frame, through the installed hook.
    for (const int delta : {40, 40, 40, -250, 130})
        m_frame.PostMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))),
            MAKELPARAM(over.x, over.y));
    PumpThroughThread();
    // The deltas add up and only whole multiples of 120 are passed on: 40 and 80 give 0, and 120
    // gives 120 with no rest. Then -250 gives -240 and leaves -10, and 130 - 10 gives 120.
    EXPECT_EQ(target.deltas, (std::vector<int>{0, 0, 120, -240, 120}));

    const MSG hooked = Hooked(Wheel(120, over));
    EXPECT_EQ(hooked.hwnd, target.m_hWnd);
    EXPECT_EQ(static_cast<short>(HIWORD(hooked.wParam)), 120) << "nothing was left over";
    EXPECT_EQ(LOWORD(hooked.wParam), MK_SHIFT);

    // The capture takes the wheel wherever the cursor is.
    WheelRecorder captured;
    ASSERT_TRUE(captured.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, m_frame.m_hWnd, nullptr));
    captured.SetCapture();
    // The point is still over the first child, yet the message goes to the small window that holds
    // the capture.
    EXPECT_EQ(Hooked(Wheel(40, over)).hwnd, captured.m_hWnd);
    ReleaseCapture();
    target.DestroyWindow();
    captured.DestroyWindow();
}

TEST_F(FrameHooksTest, AWheelOverAnotherThreadsWindowStaysAddressedButCountsItsRest)
{
    // The two atomics are all that the threads share: the handle is published once the window
    // exists, and the flag tells its thread to destroy it.
    std::atomic<HWND> other = nullptr;
    std::atomic<bool> done = false;
    std::thread owner([&] {
        CWnd window;
        window.CreateEx(0, nullptr, L"Other", WS_POPUP | WS_VISIBLE, 1100, 100, 100, 100, nullptr, nullptr);
        other = window.m_hWnd;
        // A window belongs to the thread that created it and goes when that thread ends, so the
        // thread stays here while the hook is being called.
        while (!done)
            std::this_thread::yield();
        window.DestroyWindow();
    });
    while (other == nullptr)
        std::this_thread::yield();
    const POINT over{1150, 150};
    ASSERT_EQ(WindowFromPoint(over), other.load());
    std::vector<int> deltas;
    for (int step = 0; step < 3; ++step) {
        const MSG hooked = Hooked(Wheel(40, over));
        // Unlike a window of the frame's own thread, this one does not become the message's
        // target, but the delta is still gathered: 40, 80, then 120 gives 0, 0, 120.
        EXPECT_EQ(hooked.hwnd, m_frame.m_hWnd);
        deltas.push_back(static_cast<short>(HIWORD(hooked.wParam)));
    }
    // This has to come before the join, which would otherwise wait for a thread that never leaves
    // its loop.
    done = true;
    owner.join();
    EXPECT_EQ(deltas, (std::vector<int>{0, 0, 120}));
}

TEST_F(FrameHooksTest, WhileAPopupMenuIsTrackedItsClosingClickReachesNoOtherWindow)
{
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, m_frame.m_hWnd, nullptr));
    const HWND owner = m_frame.m_hWnd;
    const HMENU menu = CreatePopupMenu();
    AFX_THREAD_STATE& state = *AfxGetThreadState();
    // Setting the two fields makes the thread look as if it tracked a menu for the frame. No menu
    // is shown, so the test decides between which two messages the tracking ends.
    state.m_hTrackingMenu = menu;
    state.m_hTrackingWindow = owner;

    // The press at 1000 goes through unchanged but starts the watch. From then on the same click
    // is kept from windows other than the menu's owner.
    EXPECT_EQ(Hooked(Mouse(WM_LBUTTONDOWN, other.m_hWnd, 1000)).hwnd, other.m_hWnd) << "the menu's own press";
    state.m_hTrackingMenu = nullptr;
    state.m_hTrackingWindow = nullptr;
    EXPECT_EQ(Hooked(Mouse(WM_LBUTTONDOWN, other.m_hWnd, 1010)).hwnd, nullptr) << "the press passed on";
    // The owner still gets its presses during the watch; only other windows lose theirs by a null
    // window handle.
    EXPECT_EQ(Hooked(Mouse(WM_LBUTTONDOWN, owner, 1020)).hwnd, owner);
    EXPECT_EQ(Hooked(Mouse(WM_MOUSEMOVE, other.m_hWnd, 1100)).hwnd, nullptr);
    // The release is turned into a mouse move, so the window sees no button-up without its press.
    // It also ends the watch, and the press at 1200 is delivered again.
    const MSG release = Hooked(Mouse(WM_LBUTTONUP, other.m_hWnd, 1150));
    EXPECT_EQ(release.message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(release.hwnd, other.m_hWnd);
    EXPECT_EQ(Hooked(Mouse(WM_LBUTTONDOWN, other.m_hWnd, 1200)).hwnd, other.m_hWnd) << "the watch ended";
    EXPECT_EQ(Hooked(Mouse(WM_LBUTTONUP, other.m_hWnd, 1210)).message, static_cast<UINT>(WM_LBUTTONUP));

    // Without a release, the first move 200 ms after the press with the button up ends the watch.
    state.m_hTrackingMenu = menu;
    state.m_hTrackingWindow = owner;
    Hooked(Mouse(WM_LBUTTONDOWN, other.m_hWnd, 2000));
    state.m_hTrackingMenu = nullptr;
    state.m_hTrackingWindow = nullptr;
    // The press was at 2000, so 2200 is exactly 200 ms later and still swallowed, while 2201 is
    // 201 ms later and gets through.
    EXPECT_EQ(Hooked(Mouse(WM_MOUSEMOVE, other.m_hWnd, 2200)).hwnd, nullptr) << "not yet later than 200 ms";
    EXPECT_EQ(Hooked(Mouse(WM_MOUSEMOVE, other.m_hWnd, 2201)).hwnd, other.m_hWnd);
    EXPECT_EQ(Hooked(Mouse(WM_LBUTTONDOWN, other.m_hWnd, 2300)).hwnd, other.m_hWnd);
    Hooked(Mouse(WM_LBUTTONUP, other.m_hWnd, 2310));
    DestroyMenu(menu);
    other.DestroyWindow();
}

TEST_F(FrameHooksTest, AltReachesTheViewUnlessAnEditHasTheFocusOrAModalDialogIsOpen)
{
    auto* const view = new KeyRecordingView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &m_frame, 1));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 200, 100, 220), &m_frame, 2));
    CDialog dialog;
    // The dialog is never opened. Being set as the frame's modal head is enough for the hook to
    // treat it as open.
    CBaseDialogBase modal(&dialog);
    const struct {
        const char* name;
        WPARAM key;
        LPARAM flags;
        bool inEdit;
        bool inDialog;
        bool forwarded;
    } cases[] = {
        {"Alt down", VK_MENU, 1, false, false, true},
        {"left Alt up, as a key-down", VK_LMENU, static_cast<LPARAM>(0xC0000001), false, false, true},
        {"right Alt", VK_RMENU, 1, false, false, true},
        {"another key", VK_SHIFT, 1, false, false, false},
        {"in an edit", VK_MENU, 1, true, false, false},
        {"under a modal dialog", VK_MENU, 1, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->keys.clear();
        if (c.inEdit)
            edit.SetFocus();
        else
            view->SetFocus();
        m_frame.SetModalDialogHead(c.inDialog ? &modal : nullptr);
        CVantorMainFrame::AltKeyHookProc(HC_ACTION, c.key, c.flags);
        // The key is forwarded under its own code, so VK_LMENU must arrive as VK_LMENU and not as
        // VK_MENU.
        EXPECT_EQ(view->keys, c.forwarded ? std::vector<WPARAM>{c.key} : std::vector<WPARAM>{});
    }
    // The head points to a local object, so it is cleared before that object goes out of scope.
    m_frame.SetModalDialogHead(nullptr);

    // Through the installed hook, pressed and released as the keys come off the queue.
    view->keys.clear();
    m_frame.SetFocus();
    Tap(m_frame.m_hWnd, VK_MENU);
    PumpUntilIdle();
    // The tap gives two entries because the release is handed to the view as a WM_KEYDOWN as well.
    // The frame has the focus here, not the view.
    EXPECT_EQ(view->keys, (std::vector<WPARAM>{VK_MENU, VK_MENU}));
    edit.DestroyWindow();
    view->DestroyWindow();
}

TEST_F(FrameHooksTest, AltPressedAndReleasedAloneOrF10OpensTheFirstMenu)
{
    // These are the key flags of a keystroke: the low word is the repeat count 1, bit 30 says the
    // key was already down, and bit 31 says it is being released.
    constexpr LPARAM kDown = 1;
    constexpr LPARAM kRepeat = 0x40000001;
    constexpr LPARAM kUp = static_cast<LPARAM>(0xC0000001);
    struct Stroke {
        WPARAM key;
        LPARAM flags;
    };
    const struct {
        const char* name;
        std::vector<Stroke> strokes;
        bool menuOpen;
        bool inDialog;
        // How often the menu command must arrive. An auto-repeat of Alt does not spoil the stroke,
        // but another key between press and release does, and so does an open menu or a modal
        // dialog.
        int menus;
    } cases[] = {
        {"Alt alone", {{VK_MENU, kDown}, {VK_MENU, kRepeat}, {VK_MENU, kUp}}, false, false, 1},
        {"left Alt alone", {{VK_LMENU, kDown}, {VK_LMENU, kUp}}, false, false, 1},
        {"Alt with a key between", {{VK_MENU, kDown}, {'F', kDown}, {'F', kUp}, {VK_MENU, kUp}}, false, false, 0},
        {"Alt closing an open menu", {{VK_MENU, kDown}, {VK_MENU, kUp}}, true, false, 0},
        {"F10", {{VK_F10, kDown}, {VK_F10, kUp}}, false, false, 1},
        {"F10 in an open menu", {{VK_F10, kDown}, {VK_F10, kUp}}, true, false, 0},
        {"Alt under a modal dialog", {{VK_MENU, kDown}, {VK_MENU, kUp}}, false, true, 0},
    };
    CDialog dialog;
    CBaseDialogBase modal(&dialog);
    // Only a handle to put in the tracking field; the menu stays empty and is never shown.
    const HMENU menu = CreatePopupMenu();
    AFX_THREAD_STATE& state = *AfxGetThreadState();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_frame.fileMenus = 0;
        m_frame.SetModalDialogHead(c.inDialog ? &modal : nullptr);
        state.m_hTrackingMenu = c.menuOpen ? menu : nullptr;
        for (const Stroke& stroke : c.strokes)
            CVantorMainFrame::AltKeyHookProc(HC_ACTION, stroke.key, stroke.flags);
        state.m_hTrackingMenu = nullptr;
        // The queue is emptied before the count is read, so a command that was posted and not sent
        // is counted too.
        PumpUntilIdle();
        EXPECT_EQ(m_frame.fileMenus, c.menus);
    }
    m_frame.SetModalDialogHead(nullptr);
    DestroyMenu(menu);

    // Through the installed hook, as the keys come off the queue.
    m_frame.fileMenus = 0;
    m_frame.SetFocus();
    Tap(m_frame.m_hWnd, VK_MENU);
    PumpUntilIdle();
    EXPECT_EQ(m_frame.fileMenus, 1);
}

TEST(FrameHooks, WithoutAMainFrameTheHooksAnswerZeroAndLeaveTheMessage)
{
    // A new thread has no main frame of its own, whatever earlier tests built on theirs. The
    // handle 1 is just a mark that shows whether the hook touched the message.
    std::thread([] {
        MSG message{};
        message.message = WM_LBUTTONDOWN;
        message.hwnd = reinterpret_cast<HWND>(1);
        EXPECT_EQ(CVantorMainFrame::MouseWheelHookProc(HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(&message)), 0);
        EXPECT_EQ(message.hwnd, reinterpret_cast<HWND>(1));
        EXPECT_EQ(CVantorMainFrame::AltKeyHookProc(HC_ACTION, VK_MENU, 1), 0);
    }).join();
}

}  // namespace
}  // namespace test
