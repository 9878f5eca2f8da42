/*
 * Checks the life of a window from creation to the calls made on its handle after it has gone.
 * Scripted windows record the messages they see and may answer chosen ones, which lets a test
 * refuse a creation, resize or destroy a window from inside its own handler, or note the order in
 * which a tree of windows is taken down. Other tests cover subclass chains, owned windows, stale
 * handles and destruction from a foreign thread. Script callbacks write into locals of their test,
 * so those are declared before the script.
 */
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/Timers.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowProperties.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr UINT kPoke = WM_APP + 30;

// Globals, because a window procedure is a plain function pointer and cannot carry state. The
// subclassing test empties the list before each step it checks.
std::vector<std::string> g_calls;
WNDPROC g_innerPrevious = nullptr;
WNDPROC g_outerPrevious = nullptr;

// Two subclassing procedures that undo themselves at WM_NCDESTROY, as the program's own do.
LRESULT InnerSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_calls.push_back("inner " + std::to_string(message));
    // Read before the chain is undone, so the message is still passed on to the procedure that was
    // there before.
    const WNDPROC previous = g_innerPrevious;
    if (message == WM_NCDESTROY)
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    return CallWindowProc(previous, window, message, wParam, lParam);
}

LRESULT OuterSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_calls.push_back("outer " + std::to_string(message));
    const WNDPROC previous = g_outerPrevious;
    // Forwards first and unhooks afterwards, the reverse of the inner procedure. At WM_NCDESTROY
    // the inner one therefore writes the class procedure while this call is still running, and
    // this one then writes the inner procedure over it. The test checks that neither runs again
    // whatever was written last.
    const LRESULT result = CallWindowProc(previous, window, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    return result;
}

}  // namespace

TEST(WindowLifetime, CreationAndDestructionSendTheirMessagesInOrder)
{
    std::vector<std::pair<char, UINT>> ends;
    // Makes one callback per window: the letter is copied into it, while the list is shared by
    // reference, so the events of all four windows end up in one sequence. Returning nullopt
    // leaves the message to its usual handling.
    const auto note = [&](char window) {
        return [&ends, window](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_DESTROY || message == WM_NCDESTROY)
                ends.emplace_back(window, message);
            return std::nullopt;
        };
    };
    ScriptedWindow parentScript(note('P'));
    ScriptedWindow firstScript(note('1'));
    ScriptedWindow innerScript(note('i'));
    ScriptedWindow secondScript(note('2'));
    const HWND parent = parentScript.Create(nullptr, 0, RECT{10, 20, 110, 220});
    // Size and position are told only after WM_CREATE. Without WS_VISIBLE no showing or activation
    // follows.
    EXPECT_EQ(parentScript.Seen(), (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
    const HWND first = firstScript.Create(parent, WS_CHILD);
    const HWND inner = innerScript.Create(first, WS_CHILD);
    secondScript.Create(parent, WS_CHILD);

    ASSERT_TRUE(DestroyWindow(parent));
    // WM_DESTROY goes down the tree, each parent before its children and siblings in the order of
    // creation: P, 1, i, 2. WM_NCDESTROY comes back up, children before their parent: i, 1, 2, P.
    // A handler of WM_DESTROY can therefore still reach its child windows, and one of WM_NCDESTROY
    // cannot.
    EXPECT_EQ(ends, (std::vector<std::pair<char, UINT>>{{'P', WM_DESTROY}, {'1', WM_DESTROY}, {'i', WM_DESTROY},
                        {'2', WM_DESTROY}, {'i', WM_NCDESTROY}, {'1', WM_NCDESTROY}, {'2', WM_NCDESTROY},
                        {'P', WM_NCDESTROY}}));
    for (const HWND window : {parent, first, inner})
        EXPECT_FALSE(IsWindow(window));
}

TEST(WindowLifetime, AVisibleWindowIsShownAfterItsCreation)
{
    ScriptedWindow script;
    // Creation itself shows the window, so all these messages arrive before Create returns. Seen
    // is given a list and reports just those messages, which keeps others that depend on earlier
    // tests out of the comparison. The position pair appears twice, once for the showing and once
    // for the raising.
    const HWND window = script.Create(nullptr, WS_VISIBLE);
    // Shown, it is activated: raised to the top, then told, its frame drawn as active. Whether its
    // thread had the foreground already depends on the tests before.
    EXPECT_EQ(script.Seen({WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_WINDOWPOSCHANGING,
                  WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_NCPAINT, WM_ACTIVATE, WM_SETFOCUS}),
        (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                                 WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_WINDOWPOSCHANGING,
                                 WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_NCPAINT, WM_ACTIVATE, WM_SETFOCUS}));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(GetUpdateRect(window, nullptr, FALSE)) << "a shown window is painted";
    DestroyWindow(window);
}

TEST(WindowLifetime, TheSizeToldAfterCreationIsTheWindowsOwn)
{
    std::vector<LPARAM> sizes;
    // The window is created 10 by 10 and makes itself 30 by 40 in WM_CREATE, before creation sends
    // its own WM_SIZE. That message has to carry the size of the moment, not the one asked for at
    // creation.
    ScriptedWindow script([&](HWND window, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_CREATE)
            SetWindowPos(window, HWND_TOP, 0, 0, 30, 40, SWP_NOMOVE | SWP_NOZORDER);
        if (message == WM_SIZE)
            sizes.push_back(lParam);
        return std::nullopt;
    });
    const HWND window = script.Create(nullptr, 0, RECT{0, 0, 10, 10});
    ASSERT_FALSE(sizes.empty());
    // Only the last size counts, since the resize may send a WM_SIZE of its own. The width is in
    // the low word and the height in the high one: 30 + 40 * 65536 = 2621470.
    EXPECT_EQ(sizes.back(), MAKELPARAM(30, 40)) << "the window resized itself while it was created";
    DestroyWindow(window);
}

TEST(WindowLifetime, AWindowMayRefuseItsCreation)
{
    // The two messages refuse differently: WM_NCCREATE with FALSE, WM_CREATE with -1. Either way
    // the window is still told WM_DESTROY and WM_NCDESTROY, so what a handler set up early can be
    // released there. A refusal at WM_NCCREATE comes before the client area is ever calculated.
    const struct {
        UINT refusing;
        LRESULT answer;
        std::vector<UINT> seen;
    } cases[] = {
        {WM_NCCREATE, FALSE, {WM_NCCREATE, WM_DESTROY, WM_NCDESTROY}},
        {WM_CREATE, -1, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
    };
    for (const auto& c : cases) {
        ScriptedWindow script([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            return message == c.refusing ? std::optional(c.answer) : std::nullopt;
        });
        EXPECT_EQ(script.Create(), nullptr) << c.refusing;
        EXPECT_EQ(script.Seen(), c.seen) << c.refusing;
    }
    // WM_CREATE is not refused here, yet creation must return null, because the handle it would
    // return is already dead.
    ScriptedWindow selfDestroying([](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE)
            DestroyWindow(window);
        return std::nullopt;
    });
    EXPECT_EQ(selfDestroying.Create(), nullptr) << "destroyed while it was created";
}

TEST(WindowLifetime, BadCreationsAreRefused)
{
    ScriptedWindow script;
    // A real window, destroyed at once, supplies a handle that was valid and no longer is, for the
    // parent of the last case.
    const HWND gone = script.Create();
    DestroyWindow(gone);
    const struct {
        const char* creation;
        LPCTSTR className;
        DWORD style;
        HWND parent;
        DWORD error;
    } cases[] = {
        {"an unknown class", L"NoSuchClass", 0, nullptr, ERROR_CANNOT_FIND_WND_CLASS},
        {"a child without a parent", L"VantorScriptedWindow", WS_CHILD, nullptr, ERROR_TLW_WITH_WSCHILD},
        {"a parent that has gone", L"VantorScriptedWindow", WS_CHILD, gone, ERROR_INVALID_WINDOW_HANDLE},
    };
    // Each failure has its own error code, so a creation refused for the wrong reason fails the
    // test too.
    for (const auto& c : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(CreateWindowEx(0, c.className, L"", c.style, 0, 0, 10, 10, c.parent, nullptr, nullptr, &script),
            nullptr)
            << c.creation;
        EXPECT_EQ(GetLastError(), c.error) << c.creation;
    }
}

TEST(WindowLifetime, SubclassingIsUndoneAsTheWindowIsDestroyed)
{
    ScriptedWindow script;
    const HWND window = script.Create();
    // Setting a procedure returns the one it replaces, which links the chain: the inner keeps the
    // class procedure and the outer keeps the inner. Installed last, the outer one is called
    // first.
    g_innerPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&InnerSubclass)));
    g_outerPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OuterSubclass)));
    EXPECT_EQ(GetWindowLongPtr(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&OuterSubclass));
    g_calls.clear();
    SendMessage(window, kPoke, 0, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"outer " + std::to_string(kPoke), "inner " + std::to_string(kPoke)}));
    EXPECT_EQ(script.Seen({kPoke}), std::vector<UINT>{kPoke}) << "the class procedure is reached last";

    g_calls.clear();
    script.ClearSeen();
    ASSERT_TRUE(DestroyWindow(window));
    const std::string ncDestroy = std::to_string(WM_NCDESTROY);
    // Both procedures still see WM_NCDESTROY although they unhook during it, because each forwards
    // to the pointer it read at the start.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"outer " + std::to_string(WM_DESTROY), "inner " + std::to_string(WM_DESTROY),
                           "outer " + ncDestroy, "inner " + ncDestroy}));
    EXPECT_EQ(script.Seen(), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));

    g_calls.clear();
    // Sending to the dead handle returns 0, and the posted message is dropped, so draining the
    // queue finds nothing to dispatch to the chain.
    EXPECT_EQ(SendMessage(window, kPoke, 0, 0), 0);
    PostMessage(window, kPoke, 0, 0);
    DrainMessages();
    EXPECT_TRUE(g_calls.empty()) << "no procedure of the chain runs once the window has gone";
}

TEST(WindowLifetime, AWindowDestroyedInItsOwnHandlerIsSafe)
{
    int handled = 0;
    ScriptedWindow script([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_DESTROY) {
            // The nested call reports success without starting over. If it sent WM_DESTROY again,
            // this handler would call itself without end.
            EXPECT_TRUE(DestroyWindow(window)) << "a second destroy while one is under way";
        }
        if (message != kPoke)
            return std::nullopt;
        ++handled;
        // WM_DESTROY and WM_NCDESTROY have both been handled by the time this returns, so the rest
        // of the handler runs with a dead handle.
        DestroyWindow(window);
        // What a handler does after destroying its window fails cleanly.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetWindowLongPtr(window, GWLP_USERDATA), 0);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        EXPECT_EQ(DefWindowProc(window, WM_GETTEXTLENGTH, 0, 0), 0);
        return 1;
    });
    const HWND window = script.Create();
    // Two messages are queued but only one is dispatched by hand. It destroys the window, so the
    // second must vanish with it, and handled stays at 1.
    PostMessage(window, kPoke, 0, 0);
    PostMessage(window, kPoke, 0, 0);
    SetTimer(window, 1, 10, nullptr);
    MSG message;
    ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
    // The handler's result still reaches the caller of DispatchMessage, although the window it
    // came from has gone.
    EXPECT_EQ(DispatchMessage(&message), 1);
    EXPECT_EQ(DrainMessages(), std::vector<UINT>{}) << "its queued messages and timers went with it";
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(script.Seen({WM_NCDESTROY}).size(), 1u);
}

TEST(WindowLifetime, AStaleHandleFailsEveryCall)
{
    ScriptedWindow script;
    const HWND window = script.Create(nullptr, WS_VISIBLE);
    DrainMessages();
    ASSERT_TRUE(DestroyWindow(window));
    RECT rect;
    POINT point;
    wchar_t text[8];
    // Each entry is true when its call returns its failure value. For some, such as
    // IsWindowVisible or GetWindowLongPtr, that value is also a normal answer, so only the last
    // error tells a dead window from a hidden one or a zero field.
    const struct {
        const char* call;
        std::function<bool()> fails;
    } calls[] = {
        {"DestroyWindow", [&] { return !DestroyWindow(window); }},
        {"SendMessage", [&] { return SendMessage(window, kPoke, 0, 0) == 0; }},
        {"PostMessage", [&] { return !PostMessage(window, kPoke, 0, 0); }},
        {"GetWindowLongPtr", [&] { return GetWindowLongPtr(window, GWL_STYLE) == 0; }},
        {"SetWindowLongPtr", [&] { return SetWindowLongPtr(window, GWLP_USERDATA, 1) == 0; }},
        {"SetProp", [&] { return !SetProp(window, L"P", window); }},
        {"GetProp", [&] { return GetProp(window, L"P") == nullptr; }},
        {"GetParent", [&] { return GetParent(window) == nullptr; }},
        {"GetWindow", [&] { return GetWindow(window, GW_HWNDNEXT) == nullptr; }},
        {"EnumChildWindows", [&] { return !EnumChildWindows(window, [](HWND, LPARAM) { return TRUE; }, 0); }},
        {"GetWindowRect", [&] { return !GetWindowRect(window, &rect); }},
        {"GetClientRect", [&] { return !GetClientRect(window, &rect); }},
        {"ClientToScreen", [&] { return !ClientToScreen(window, &point); }},
        {"SetWindowPos", [&] { return !SetWindowPos(window, HWND_TOP, 0, 0, 1, 1, 0); }},
        {"ShowWindow", [&] { return !ShowWindow(window, SW_SHOW); }},
        {"IsWindowVisible", [&] { return !IsWindowVisible(window); }},
        {"EnableWindow", [&] { return !EnableWindow(window, FALSE); }},
        {"SetWindowText", [&] { return !SetWindowText(window, L"x"); }},
        {"GetWindowText", [&] { return GetWindowText(window, text, 8) == 0; }},
        {"InvalidateRect", [&] { return !InvalidateRect(window, nullptr, FALSE); }},
        {"UpdateWindow", [&] { return !UpdateWindow(window); }},
        {"SetTimer", [&] { return SetTimer(window, 1, 10, nullptr) == 0; }},
        {"SetFocus", [&] { return SetFocus(window) == nullptr; }},
        {"SetCapture", [&] { return SetCapture(window) == nullptr; }},
        {"GetDlgCtrlID", [&] { return GetDlgCtrlID(window) == 0; }},
        {"GetWindowThreadProcessId", [&] { return GetWindowThreadProcessId(window, nullptr) == 0; }},
    };
    for (const auto& c : calls) {
        // Reset for every entry, otherwise the code left by the call before would satisfy the
        // check for one that sets none.
        SetLastError(ERROR_SUCCESS);
        EXPECT_TRUE(c.fails()) << c.call;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE) << c.call;
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(nullptr));
}

TEST(WindowLifetime, HandlesAreNotReusedAndSurviveThirtyTwoBitFields)
{
    ScriptedWindow script;
    std::vector<HWND> handles;
    for (int i = 0; i < 50; ++i) {
        const HWND window = script.Create();
        handles.push_back(window);
        // Cuts the handle to 32 bits and extends it by sign again. 0x00010002 comes back
        // unchanged, whereas a handle with bits of its own above the low 32 would not. Code that
        // keeps handles in 32-bit fields relies on this.
        const auto kept = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window));
        EXPECT_EQ(reinterpret_cast<HWND>(static_cast<std::intptr_t>(kept)), window) << "a signed 32-bit field";
        // Destroyed before the next creation, which gives a freed value every chance to be handed
        // out again.
        DestroyWindow(window);
    }
    // Sorting puts equal handles side by side, where adjacent_find detects them.
    std::sort(handles.begin(), handles.end());
    EXPECT_EQ(std::adjacent_find(handles.begin(), handles.end()), handles.end());
}

TEST(WindowLifetime, OnlyTheCreatingThreadDestroysAWindow)
{
    ScriptedWindow script;
    const HWND window = script.Create();
    // The starting values are the opposite of what is expected, so the checks hold only if the
    // thread has set both.
    BOOL destroyed = TRUE;
    DWORD error = 0;
    std::thread([&] {
        destroyed = DestroyWindow(window);
        // The last error belongs to a thread, so it has to be read on the one that made the call.
        error = GetLastError();
    }).join();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(error, ERROR_ACCESS_DENIED);
    EXPECT_TRUE(IsWindow(window));
    DestroyWindow(window);
}

TEST(WindowLifetime, OwnedWindowsGoBeforeTheirOwner)
{
    std::vector<char> destroyed;
    const auto note = [&](char window) {
        return [&destroyed, window](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_DESTROY)
                destroyed.push_back(window);
            return std::nullopt;
        };
    };
    ScriptedWindow ownerScript(note('o'));
    ScriptedWindow ownedScript(note('w'));
    ScriptedWindow childScript;
    const HWND owner = ownerScript.Create();
    const HWND child = childScript.Create(owner, WS_CHILD);
    // The parent given is a child window, which cannot own a popup. The owner becomes its
    // top-level ancestor, so destroying that ancestor takes the popup along.
    const HWND owned = ownedScript.Create(child, WS_POPUP);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner) << "owned by the top-level window of the parent given";
    DestroyWindow(owner);
    // The child sits between the two but has no note callback, so it is absent from this order.
    EXPECT_EQ(destroyed, (std::vector<char>{'w', 'o'}));
    EXPECT_FALSE(IsWindow(owned));
}
