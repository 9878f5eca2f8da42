/*
 * Runs the MDI client window and the default handling of its frame and children. The client's
 * state hangs on the window as a property, and StateOf finds it again for each message. Children
 * mostly act by sending WM_MDI* messages to their parent, which end in Activate, Maximize, Restore
 * or Forget; those keep the child list, the active child and the maximised flag in step. Since
 * sent messages run window procedures that may destroy windows, Activate and CreateChild look the
 * state up again after such calls.
 */
#include "platform/ui/windows/MdiClient.h"

#include "platform/ui/input/Activation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/InputDefaults.h"
#include "platform/ui/windows/NonClientArea.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowProperties.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr LPCWSTR kMdiStateProperty = L"MDIClient.State";

// The styles of a child of a client without MDIS_ALLCHILDSTYLES, and those it may add of its own.
constexpr DWORD kMdiChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | WS_CAPTION |
                                 WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD kMdiChildOwnStyle = WS_MINIMIZE | WS_MAXIMIZE;

// What a client keeps, on its own thread, from its WM_CREATE to its WM_NCDESTROY.
struct MdiState {
    HMENU frameMenu = nullptr;
    HMENU windowMenu = nullptr;
    UINT firstId = 0;
    std::vector<HWND> children;  // the ones it made that are still there
    HWND active = nullptr;
    bool maximized = false;  // the active child is maximised, and the next one comes so
    bool destroying = false;
    std::map<HWND, RECT> normal;  // where a maximised child goes back to
};

MdiState* StateOf(HWND client)
{
    // Null before WM_CREATE has stored the state, after WM_NCDESTROY has removed it, and for a
    // parent that is no MDI client, so callers check it.
    return static_cast<MdiState*>(GetProp(client, kMdiStateProperty));
}

bool IsMdiChild(const MdiState& state, HWND window)
{
    return window != nullptr && std::find(state.children.begin(), state.children.end(), window) != state.children.end();
}

DWORD StyleOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
}

RECT PlaceInParent(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    // Two points are mapped, the corners of the rectangle, from the screen to the parent's client
    // area, which is what SetWindowPos expects for a child.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

void SetStyle(HWND window, DWORD style)
{
    SetWindowLongPtr(window, GWL_STYLE, static_cast<LONG_PTR>(style));
    // Changing the style alone does not recompute the frame; SWP_FRAMECHANGED has the client area
    // worked out anew while place, size and z-order stay.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Also called for a child that is already maximised, to fit it again after the client's size
// changed.
void Maximize(HWND client, MdiState& state, HWND child)
{
    // The place is noted only on the way into the maximised state. Noting it on a later refit
    // would replace the place to go back to with the maximised one.
    if ((StyleOf(child) & WS_MAXIMIZE) == 0) {
        state.normal[child] = PlaceInParent(child);
        SetStyle(child, StyleOf(child) | WS_MAXIMIZE);
    }
    // The frame that the child's styles give lies just outside the client's area, whatever size the
    // child had before: measured from a child made tiny, the frame would come out clipped.
    RECT place;
    GetClientRect(client, &place);
    // With a client of 800 by 600, a frame of 4 and a caption of 20, the child goes to -4, -24
    // with a size of 808 by 628, so its own client area covers the client exactly.
    AdjustWindowRectEx(&place, StyleOf(child), FALSE, static_cast<DWORD>(GetWindowLongPtr(child, GWL_EXSTYLE)));
    SetWindowPos(child, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
    if (child == state.active)
        state.maximized = true;
}

// Does nothing for a child that is not maximised. The noted place is dropped once used, so the
// next Maximize notes a fresh one.
void Restore(MdiState& state, HWND child)
{
    if ((StyleOf(child) & WS_MAXIMIZE) == 0)
        return;
    SetStyle(child, StyleOf(child) & ~WS_MAXIMIZE);
    if (const auto normal = state.normal.find(child); normal != state.normal.end()) {
        const RECT& rect = normal->second;
        SetWindowPos(child, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
            SWP_NOZORDER | SWP_NOACTIVATE);
        state.normal.erase(normal);
    }
    // During a switch Activate has already named the next child as active, so restoring the
    // previous one leaves the flag alone.
    if (child == state.active)
        state.maximized = false;
}

HWND TopLevelOf(HWND window)
{
    while ((StyleOf(window) & WS_CHILD) != 0 && GetParent(window) != nullptr)
        window = GetParent(window);
    return window;
}

// Switches the active child: the previous one is restored if needed and told first, then the next
// one is maximised if needed, raised, told and focused. A null next only deactivates. Naming the
// child that is already active returns at once, so a repeated request sends no messages.
void Activate(HWND client, HWND next)
{
    MdiState* state = StateOf(client);
    if (state == nullptr || next == state->active || (next != nullptr && !IsMdiChild(*state, next)))
        return;
    const HWND previous = state->active;
    const bool maximized = state->maximized;
    // Set before any message goes out, so that a handler asking WM_MDIGETACTIVE sees the new child
    // and a nested request for the same child ends at the check above.
    state->active = next;
    if (previous != nullptr) {
        if (maximized && next != nullptr)
            Restore(*state, previous);
        SendMessage(previous, WM_NCACTIVATE, FALSE, 0);
        // Both children get the same pair, the one losing activation in wParam and the one gaining
        // it in lParam; each tells its part by comparing them with its own handle.
        SendMessage(previous, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous), reinterpret_cast<LPARAM>(next));
    }
    // The deactivated child may have taken the client with it.
    state = StateOf(client);
    if (state == nullptr || next == nullptr || !IsWindow(next))
        return;
    // Cleared first, because Maximize sets it again when the next child really comes maximised.
    state->maximized = false;
    if (maximized || (StyleOf(next) & WS_MAXIMIZE) != 0)
        Maximize(client, *state, next);
    SetWindowPos(next, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessage(next, WM_NCACTIVATE, TRUE, 0);
    SendMessage(next, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous), reinterpret_cast<LPARAM>(next));
    // Focus follows only while the client's top-level window is active, so switching children in a
    // background frame does not take the focus from the active window.
    if (IsWindow(next) && GetActiveWindow() == TopLevelOf(client))
        SetFocus(next);
}

// The client's children of its own, in z-order from the top.
std::vector<HWND> ChildrenInOrder(HWND client, const MdiState& state)
{
    std::vector<HWND> ordered;
    // The walk meets all direct child windows of the client; the filter leaves out those that
    // CreateChild did not register.
    for (HWND child = GetWindow(client, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        if (IsMdiChild(state, child))
            ordered.push_back(child);
    return ordered;
}

// The child after the one given in z-order, or before it, around; null when it is the only one.
HWND Neighbour(HWND client, const MdiState& state, HWND from, bool previous)
{
    const std::vector<HWND> ordered = ChildrenInOrder(client, state);
    const auto at = std::find(ordered.begin(), ordered.end(), from);
    if (ordered.size() < 2 || at == ordered.end())
        return nullptr;
    const auto index = static_cast<std::size_t>(at - ordered.begin());
    // Going back adds size - 1 instead of subtracting 1, which keeps the unsigned index from
    // wrapping below zero. With three children, before index 0 comes (0 + 2) % 3 = 2, and after
    // index 2 comes (2 + 1) % 3 = 0.
    return ordered[(index + (previous ? ordered.size() - 1 : 1)) % ordered.size()];
}

// The child is going: the next one in z-order becomes active in its place.
void Forget(HWND client, HWND child)
{
    MdiState* const state = StateOf(client);
    if (state == nullptr || !IsMdiChild(*state, child))
        return;
    // Worked out before the child is erased, since Neighbour finds only children still in the
    // list.
    const HWND next = state->active == child ? Neighbour(client, *state, child, false) : nullptr;
    state->children.erase(std::find(state->children.begin(), state->children.end(), child));
    state->normal.erase(child);
    // A client that is going activates none of the children going with it.
    if (state->active != child || state->destroying) {
        if (state->active == child)
            state->active = nullptr;
        return;
    }
    const bool maximized = state->maximized;
    // With no active child left, Activate has no previous one to notify: the leaving child gets no
    // WM_MDIACTIVATE, and the next one receives null as the previous.
    state->active = nullptr;
    state->maximized = false;
    if (next == nullptr)
        return;
    // Activate sees WS_MAXIMIZE on the next child and so keeps the maximised state going, although
    // the flag was just cleared.
    if (maximized)
        Maximize(client, *state, next);
    Activate(client, next);
}

HWND CreateChild(HWND client, const MDICREATESTRUCT* request)
{
    MdiState* const state = StateOf(client);
    if (state == nullptr || state->destroying || request == nullptr)
        return nullptr;
    // Without MDIS_ALLCHILDSTYLES only the minimised and maximised bits of the request count:
    // WS_MAXIMIZE | WS_VSCROLL keeps the first and loses the second.
    const DWORD style = (StyleOf(client) & MDIS_ALLCHILDSTYLES) != 0
                            ? request->style | WS_CHILD
                            : kMdiChildStyle | (request->style & kMdiChildOwnStyle);
    const auto id = static_cast<UINT_PTR>(state->firstId + state->children.size());
    // Made without WS_MAXIMIZE, so the child first stands at the requested place and Maximize can
    // note that as the place to go back to. The request itself becomes the child's creation
    // parameter.
    const HWND child = CreateWindowEx(WS_EX_MDICHILD, request->szClass, request->szTitle, style & ~WS_MAXIMIZE,
        request->x, request->y, request->cx, request->cy, client, reinterpret_cast<HMENU>(id), nullptr,
        const_cast<MDICREATESTRUCT*>(request));
    // A child that went as it was made, or a client that went with it, leaves nothing.
    MdiState* const after = StateOf(client);
    if (child == nullptr || after == nullptr || !IsWindow(child))
        return nullptr;
    // Until this point the child is not listed, so MDI requests naming it during its creation are
    // ignored.
    after->children.push_back(child);
    if ((style & WS_MAXIMIZE) != 0)
        Maximize(client, *after, child);
    // If the active child was maximised, this also maximises the new one.
    Activate(client, child);
    return child;
}

}  // namespace

LRESULT MdiClientProc(HWND client, UINT message, WPARAM wParam, LPARAM lParam)
{
    MdiState* const state = StateOf(client);
    switch (message) {
    case WM_CREATE: {
        const auto* const creation = reinterpret_cast<const CREATESTRUCT*>(lParam);
        const auto* const parameters = static_cast<const CLIENTCREATESTRUCT*>(creation->lpCreateParams);
        auto* const created = new MdiState;
        if (parameters != nullptr) {
            created->windowMenu = static_cast<HMENU>(parameters->hWindowMenu);
            created->firstId = parameters->idFirstChild;
        }
        SetProp(client, kMdiStateProperty, created);
        return 0;
    }
    case WM_DESTROY:
        // The client gets WM_DESTROY before its children do, so the flag is up when their
        // WM_DESTROY reaches Forget.
        if (state != nullptr)
            state->destroying = true;
        break;
    case WM_NCDESTROY:
        // The last message of the window, after the children have gone. Without a stored state
        // RemoveProp gives null, which delete accepts.
        delete static_cast<MdiState*>(RemoveProp(client, kMdiStateProperty));
        break;
    case WM_SIZE:
        if (state != nullptr && state->maximized && state->active != nullptr)
            Maximize(client, *state, state->active);
        break;
    case WM_MDICREATE: return reinterpret_cast<LRESULT>(CreateChild(client, reinterpret_cast<MDICREATESTRUCT*>(lParam)));
    case WM_MDIDESTROY: {
        const HWND child = reinterpret_cast<HWND>(wParam);
        if (state != nullptr && IsMdiChild(*state, child)) {
            // Forgotten before it is destroyed, so the next child is already active while this one
            // goes down.
            Forget(client, child);
            DestroyWindow(child);
        }
        return 0;
    }
    case WM_MDIACTIVATE: Activate(client, reinterpret_cast<HWND>(wParam)); return 0;
    case WM_MDIGETACTIVE:
        // The lParam is optional; a caller that wants only the handle passes zero.
        if (auto* const maximized = reinterpret_cast<BOOL*>(lParam); maximized != nullptr)
            *maximized = state != nullptr && state->maximized;
        return reinterpret_cast<LRESULT>(state != nullptr ? state->active : nullptr);
    case WM_MDIMAXIMIZE:
        if (const HWND child = reinterpret_cast<HWND>(wParam); state != nullptr && IsMdiChild(*state, child))
            Maximize(client, *state, child);
        return 0;
    case WM_MDIRESTORE:
        if (const HWND child = reinterpret_cast<HWND>(wParam); state != nullptr && IsMdiChild(*state, child))
            Restore(*state, child);
        return 0;
    case WM_MDINEXT:
        if (state != nullptr) {
            // A zero wParam starts from the active child, and a nonzero lParam goes backwards. A
            // lone child has no neighbour, so nothing changes.
            const HWND from = wParam != 0 ? reinterpret_cast<HWND>(wParam) : state->active;
            if (const HWND next = Neighbour(client, *state, from, lParam != 0))
                Activate(client, next);
        }
        return 0;
    case WM_MDISETMENU: {
        if (state == nullptr)
            return 0;
        const HMENU previous = state->frameMenu;
        // A zero for either menu keeps the one already held; the answer is the frame menu from
        // before the call.
        if (wParam != 0)
            state->frameMenu = reinterpret_cast<HMENU>(wParam);
        if (lParam != 0)
            state->windowMenu = reinterpret_cast<HMENU>(lParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_MDIREFRESHMENU: return reinterpret_cast<LRESULT>(state != nullptr ? state->frameMenu : nullptr);
    case WM_SETFOCUS:
        if (state != nullptr && state->active != nullptr) {
            // The client passes the focus on to its active child; with none it falls to the
            // default handling.
            SetFocus(state->active);
            return 0;
        }
        break;
    default: break;
    }
    return DefWindowProc(client, message, wParam, lParam);
}

LRESULT DefFrameProcW(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (client != nullptr) {
        switch (message) {
        case WM_SIZE:
            // A minimised frame has no useful client area, so the client keeps its size until the
            // frame comes back.
            if (wParam != SIZE_MINIMIZED) {
                RECT area;
                GetClientRect(frame, &area);
                MoveWindow(client, 0, 0, area.right, area.bottom, TRUE);
            }
            return 0;
        case WM_SETFOCUS: SetFocus(client); return 0;
        default: break;
        }
    }
    return DefWindowProc(frame, message, wParam, lParam);
}

LRESULT DefMDIChildProcW(HWND child, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND client = GetParent(child);
    switch (message) {
    case WM_CHILDACTIVATE: SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0); return 0;
    case WM_MOUSEACTIVATE: {
        // The default handling is asked first, and the child is activated only if the answer
        // allows it: MA_NOACTIVATE leaves the active child as it is.
        const LRESULT answer = DefWindowProc(child, message, wParam, lParam);
        if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT)
            SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        return answer;
    }
    case WM_SYSCOMMAND:
        // The low four bits of a system command are used by the system itself: 0xF032, from a
        // double click on the caption, must still match SC_MAXIMIZE, 0xF030.
        switch (wParam & 0xFFF0) {
        case SC_MAXIMIZE: SendMessage(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child), 0); return 0;
        case SC_RESTORE: SendMessage(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0); return 0;
        // Sent to the child rather than straight to the client, so the child's own procedure can
        // handle WM_CLOSE, for example to ask about unsaved work.
        case SC_CLOSE: SendMessage(child, WM_CLOSE, 0, 0); return 0;
        default: break;
        }
        break;
    case WM_CLOSE: SendMessage(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0); return 0;
    // Covers a child destroyed directly with DestroyWindow, which never passed through
    // WM_MDIDESTROY.
    case WM_DESTROY: Forget(client, child); break;
    default: break;
    }
    return DefWindowProc(child, message, wParam, lParam);
}
