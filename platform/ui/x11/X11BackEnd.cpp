#include "platform/ui/x11/X11BackEnd.h"

#include "platform/ui/input/Activation.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/InputDefaults.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/x11/X11Pointer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

namespace {

// A top-level window that has pixels on the screen: shown and not minimised.
bool IsOnScreen(const Window& window)
{
    return (window.Style() & (WS_VISIBLE | WS_MINIMIZE)) == WS_VISIBLE;
}

bool AcceptsFilesInside(const Window& window)
{
    return (window.ExStyle() & WS_EX_ACCEPTFILES) != 0
           || std::ranges::any_of(window.Children(), [](const Window* child) { return AcceptsFilesInside(*child); });
}

// What the window's thread reads of it for the display: nothing once it has gone.
std::optional<X11TopLevel::State> StateOf(HWND window)
{
    auto hints = X11WindowHints::Of(window);
    if (!hints)
        return std::nullopt;
    X11TopLevel::State state;
    state.hints = std::move(*hints);
    const bool read = WindowTable::WithWindow(window, false, [&](const Window& found) {
        state.shown = (found.Style() & WS_VISIBLE) && found.IsComposed();
        state.rect = found.Rect();
        state.acceptsFiles = AcceptsFilesInside(found);
        state.region = found.Shape();
        if (found.ExStyle() & WS_EX_LAYERED)
            state.layered = found.Layered();
        return true;
    });
    return read ? std::optional(state) : std::nullopt;
}

// The shown top-level windows from the bottom of the z-order up.
std::vector<HWND> ShownOrder()
{
    std::vector<HWND> order;
    const auto guard = WindowTable::Lock();
    const auto& topLevel = WindowTable::Desktop(guard).Children();
    for (auto each = topLevel.rbegin(); each != topLevel.rend(); ++each) {
        if (IsOnScreen(**each))
            order.push_back((*each)->Handle());
    }
    return order;
}

HWND RootOf(HWND window)
{
    return WindowTable::WithWindow(window, HWND(), [](const Window& found) { return found.Root().Handle(); });
}

}  // namespace

std::unique_ptr<X11BackEnd> X11BackEnd::Connect(const char* display)
{
    auto opened = X11Display::Open(display);
    return opened ? std::unique_ptr<X11BackEnd>(new X11BackEnd(std::move(opened))) : nullptr;
}

X11BackEnd::X11BackEnd(std::unique_ptr<X11Display> display)
    : m_display(std::move(display))
    , m_atoms(*m_display)
    , m_monitors(*m_display)
    , m_reader(*m_display, m_atoms)
    , m_clipboard(*m_display, m_atoms, m_reader)
    , m_drops(*m_display, m_atoms, m_reader)
    , m_compositor(*m_display, m_atoms)
    , m_keyboard(X11Keyboard::Open(m_display->Connection()))
    , m_cursors(*m_display)
{
    m_display->Start([this](std::span<const xcb_generic_event_t* const> events) { Handle(events); }, [this] { Lost(); });
}

X11BackEnd::~X11BackEnd()
{
    // Nothing runs on the display thread any more while the members go.
    m_display->Stop();
}

std::shared_ptr<X11TopLevel> X11BackEnd::Find(HWND window)
{
    const std::lock_guard guard(m_lock);
    const auto found = m_windows.find(window);
    return found == m_windows.end() ? nullptr : found->second;
}

std::shared_ptr<X11TopLevel> X11BackEnd::OnDisplay(xcb_window_t window) const
{
    const auto found = m_onDisplay.find(window);
    return found == m_onDisplay.end() ? nullptr : found->second;
}

// The shown window that takes the input of a disabled one: owned by it, directly or not, and enabled;
// the foreground window when it is one.
std::shared_ptr<X11TopLevel> X11BackEnd::ModalPopupOf(HWND disabled) const
{
    const auto ownedBy = [disabled](HWND window) {
        for (HWND owner = GetWindow(window, GW_OWNER); owner; owner = GetWindow(owner, GW_OWNER)) {
            if (owner == disabled)
                return true;
        }
        return false;
    };
    std::shared_ptr<X11TopLevel> popup;
    for (const auto& [id, topLevel] : m_onDisplay) {
        const HWND window = topLevel->Handle();
        if (!topLevel->IsMapped() || !topLevel->TakesFocus() || !IsWindowEnabled(window) || !ownedBy(window))
            continue;
        if (window == GetForegroundWindow())
            return topLevel;
        popup = topLevel;
    }
    return popup;
}

void X11BackEnd::TopLevelCreated(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    auto surface = std::make_shared<DrawingSurface>(rect.right - rect.left, rect.bottom - rect.top);
    const std::lock_guard guard(m_lock);
    m_windows[window] = std::make_shared<X11TopLevel>(window, GetWindowThreadProcessId(window, nullptr), surface);
}

void X11BackEnd::TopLevelChanged(HWND window)
{
    const auto topLevel = Find(window);
    auto state = StateOf(window);
    if (!topLevel || !state)
        return;
    topLevel->Surface()->Resize(state->rect.right - state->rect.left, state->rect.bottom - state->rect.top);
    state->minimum = topLevel->Minimum(state->shown);
    // A window activated while it was hidden, as a dialog is before it shows, asks for the focus once
    // it is on the display.
    const bool active = GetForegroundWindow() == window;
    m_display->Queue([this, topLevel, state = std::move(*state), order = ShownOrder(), active] {
        const auto ownerWindow = state.hints.owner ? Find(state.hints.owner) : nullptr;
        const xcb_window_t transientFor = ownerWindow ? ownerWindow->Id() : XCB_NONE;
        const bool managed = (state.hints.minimised || topLevel->IsMinimised()) && IsManaged();
        const bool wasMapped = topLevel->IsMapped();
        if (topLevel->Apply(
                *m_display, m_atoms, state, transientFor, m_cursors.Of(m_cursor), managed, m_compositor.Running()))
            m_onDisplay[topLevel->Id()] = topLevel;
        Restack(order);
        if (active && !wasMapped && topLevel->IsMapped())
            RequestFocus(*topLevel);
    });
}

void X11BackEnd::TopLevelDestroyed(HWND window)
{
    std::shared_ptr<X11TopLevel> topLevel;
    {
        const std::lock_guard guard(m_lock);
        const auto found = m_windows.find(window);
        if (found == m_windows.end())
            return;
        topLevel = std::move(found->second);
        m_windows.erase(found);
    }
    m_display->Queue([this, topLevel] {
        m_onDisplay.erase(topLevel->Id());
        std::erase(m_stacked, topLevel->Id());
        if (m_focused == topLevel->Id())
            m_focused = XCB_NONE;
        m_focusActivations.erase(topLevel->Id());
        if (m_grabbed == topLevel->Id()) {
            xcb_ungrab_pointer(m_display->Connection(), XCB_CURRENT_TIME);
            m_grabbed = XCB_NONE;
        }
        topLevel->Destroy(*m_display);
    });
}

std::shared_ptr<DrawingSurface> X11BackEnd::Surface(HWND window)
{
    const auto topLevel = Find(window);
    return topLevel ? topLevel->Surface() : nullptr;
}

void X11BackEnd::Present(HWND window, const RECT& area)
{
    const auto topLevel = Find(window);
    if (topLevel && topLevel->AddDirty(area))
        m_display->Queue([this, topLevel] { topLevel->PresentWaiting(*m_display); });
}

void X11BackEnd::ShowCursorShape(HCURSOR cursor)
{
    // The cursor is the process's: every window shows it, so that it stays as the pointer moves
    // between them.
    m_display->Queue([this, cursor] {
        m_cursor = cursor;
        const std::uint32_t shape = m_cursors.Of(cursor);
        for (const auto& [id, topLevel] : m_onDisplay)
            xcb_change_window_attributes(m_display->Connection(), id, XCB_CW_CURSOR, &shape);
    });
}

void X11BackEnd::CaptureChanged(HWND capture)
{
    const HWND root = capture ? RootOf(capture) : nullptr;
    m_display->Queue([this, root] {
        m_capture = root;
        Grab();
    });
}

void X11BackEnd::SizeMoveLoop(HWND window, bool starts)
{
    m_display->Queue([this, window, starts] {
        m_sizeMoving = starts ? window : nullptr;
        Grab();
    });
}

// With a window manager the manager is asked to activate the window, else the window takes the
// focus itself; an activation that the display's focus caused stays there.
void X11BackEnd::Activated(HWND window)
{
    const auto topLevel = Find(window);
    if (!topLevel)
        return;
    ++m_activationsQueued;
    m_display->Queue([this, topLevel] {
        RequestFocus(*topLevel);
        if (--m_activationsQueued == 0 && m_focusLeftSince)
            CheckFocusLeft();
    });
}

void X11BackEnd::RequestFocus(const X11TopLevel& topLevel)
{
    const xcb_window_t id = topLevel.Id();
    if (const auto echo = m_focusActivations.find(id); echo != m_focusActivations.end()) {
        if (--echo->second == 0)
            m_focusActivations.erase(echo);
        return;
    }
    if (!topLevel.IsMapped() || !topLevel.TakesFocus() || id == m_focused)
        return;
    xcb_connection_t* const connection = m_display->Connection();
    // A manager activates only the windows it manages.
    if (!IsManaged() || topLevel.IsOverrideRedirect()) {
        m_focusRequest = xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME).sequence;
        return;
    }
    // From an application, now, with the window of the program that has the focus.
    m_focusRequest = static_cast<std::uint16_t>(
        m_display->AskManager(id, m_atoms.netActiveWindow, {1, XCB_CURRENT_TIME, m_focused, 0, 0}));
}

bool X11BackEnd::LeavesOut(HWND window)
{
    const auto topLevel = Find(window);
    return topLevel && topLevel->IsLeftOut();
}

// Whether a window manager runs: it names a window of its own on the root, which names itself too,
// so that the name that a manager which has gone left behind counts for nothing.
bool X11BackEnd::IsManaged() const
{
    xcb_connection_t* const connection = m_display->Connection();
    const auto named = [&](xcb_window_t window) {
        xcb_get_property_reply_t* const reply = xcb_get_property_reply(connection,
            xcb_get_property(connection, 0, window, m_atoms.netSupportingWmCheck, XCB_ATOM_WINDOW, 0, 1), nullptr);
        xcb_window_t name = XCB_NONE;
        if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
            name = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
        std::free(reply);
        return name;
    };
    const xcb_window_t check = named(m_display->Screen().root);
    return check != XCB_NONE && named(check) == check;
}

// The pointer is grabbed on the window that holds the capture or is moved or sized, so that moves
// outside the program's windows reach it; the program's other windows get their own events. When
// another client holds a grab, the capture still works inside the program's windows.
void X11BackEnd::Grab()
{
    const HWND holder = m_sizeMoving ? m_sizeMoving : m_capture;
    const auto topLevel = holder ? Find(holder) : nullptr;
    const xcb_window_t wanted = topLevel && topLevel->IsMapped() ? topLevel->Id() : XCB_NONE;
    if (wanted == m_grabbed)
        return;
    xcb_connection_t* const connection = m_display->Connection();
    if (wanted == XCB_NONE) {
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    } else {
        const auto mask = static_cast<std::uint16_t>(
            XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION);
        xcb_discard_reply(connection, xcb_grab_pointer(connection, 1, wanted, mask, XCB_GRAB_MODE_ASYNC,
                                          XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME)
                                          .sequence);
    }
    m_grabbed = wanted;
}

std::vector<DisplayMonitor> X11BackEnd::Monitors()
{
    return m_monitors.List();
}

LANGID X11BackEnd::KeyboardLanguage()
{
    return m_keyboard ? m_keyboard->Language() : MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT);
}

void X11BackEnd::SetClipboardText(std::optional<std::string> text)
{
    m_clipboard.SetText(std::move(text));
}

std::optional<std::string> X11BackEnd::GetClipboardText()
{
    return m_clipboard.Text();
}

bool X11BackEnd::HasClipboardText()
{
    return m_clipboard.HasText();
}

// Raises the program's windows from the bottom up when their order changed, so that the display
// stacks them as the layer's bands do.
void X11BackEnd::Restack(const std::vector<HWND>& order)
{
    std::vector<xcb_window_t> stacked;
    for (const HWND window : order) {
        const auto topLevel = Find(window);
        if (topLevel && topLevel->IsMapped())
            stacked.push_back(topLevel->Id());
    }
    if (stacked == m_stacked)
        return;
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    for (const xcb_window_t id : stacked)
        xcb_configure_window(m_display->Connection(), id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    m_stacked = std::move(stacked);
}

// Of the moves that came together only the last of a run counts, and the areas that the server
// exposed are shown once for each window, after the rest: a storm of exposures costs one copy of
// each window's store for each read from the server.
void X11BackEnd::Handle(std::span<const xcb_generic_event_t* const> events)
{
    const auto kind = [](const xcb_generic_event_t* event) { return event->response_type & 0x7F; };
    std::map<xcb_window_t, RECT> exposed;
    for (std::size_t at = 0; at < events.size(); ++at) {
        const xcb_generic_event_t& event = *events[at];
        if (kind(&event) == XCB_EXPOSE) {
            const auto& expose = reinterpret_cast<const xcb_expose_event_t&>(event);
            const RECT area{expose.x, expose.y, expose.x + expose.width, expose.y + expose.height};
            const auto [found, added] = exposed.emplace(expose.window, area);
            if (!added)
                UnionRect(&found->second, &found->second, &area);
        } else if (kind(&event) != XCB_MOTION_NOTIFY || at + 1 == events.size()
                   || kind(events[at + 1]) != XCB_MOTION_NOTIFY) {
            HandleOne(event);
        }
    }
    for (const auto& [window, area] : exposed) {
        if (const auto topLevel = OnDisplay(window))
            topLevel->Present(area);
    }
}

void X11BackEnd::HandleOne(const xcb_generic_event_t& event)
{
    if (PostPointerInput(event) || (m_keyboard && m_keyboard->Handle(event)) || m_monitors.Handle(event)
        || m_clipboard.Handle(event) || m_reader.Handle(event))
        return;
    if (m_compositor.Handle(event)) {
        for (const auto& [id, topLevel] : m_onDisplay)
            topLevel->Recomposite(*m_display, m_atoms, m_compositor.Running());
        return;
    }
    switch (event.response_type & 0x7F) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
        HandleKey(reinterpret_cast<const xcb_key_press_event_t&>(event));
        break;
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT:
        HandleFocus(reinterpret_cast<const xcb_focus_in_event_t&>(event));
        break;
    case XCB_CONFIGURE_NOTIFY: {
        const auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
        const auto topLevel = OnDisplay(configure.window);
        if (const auto placed = topLevel ? topLevel->Placed(*m_display, configure) : std::nullopt)
            PostPlacementInput(topLevel->Handle(), *placed);
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        const auto topLevel = OnDisplay(property.window);
        if (const auto command = topLevel ? topLevel->ManagerCommand(*m_display, m_atoms, property.atom) : std::nullopt)
            PostMessage(topLevel->Handle(), WM_SYSCOMMAND, *command, 0);
        break;
    }
    case XCB_CLIENT_MESSAGE:
        HandleMessage(reinterpret_cast<const xcb_client_message_event_t&>(event));
        break;
    default: break;
    }
}

void X11BackEnd::HandleKey(const xcb_key_press_event_t& event)
{
    const auto topLevel = OnDisplay(event.event);
    const auto key = topLevel && m_keyboard ? m_keyboard->Translate(event) : std::nullopt;
    if (key)
        PostKeyInput(topLevel->Handle(), key->message, key->virtualKey, key->keyData, key->character, key->toggles);
}

// The display's focus is the foreground: a window that gets it is activated on its thread, and
// when it goes to another client the program's active window deactivates. The focus that a grab
// moves, and the pointer's, say nothing of it, nor do the changes that the program's last request
// for the focus overtook.
void X11BackEnd::HandleFocus(const xcb_focus_in_event_t& event)
{
    if (static_cast<std::int16_t>(event.sequence - m_focusRequest) < 0 || event.mode == XCB_NOTIFY_MODE_GRAB
        || event.mode == XCB_NOTIFY_MODE_UNGRAB || event.detail == XCB_NOTIFY_DETAIL_POINTER
        || event.detail == XCB_NOTIFY_DETAIL_INFERIOR)
        return;
    if ((event.response_type & 0x7F) == XCB_FOCUS_IN) {
        const auto topLevel = OnDisplay(event.event);
        if (!topLevel)
            return;
        m_focused = topLevel->Id();
        // A window under a modal dialog is never activated: as a click on it would, its focus goes on
        // to the dialog, which else would lose its focus and keys to a window that drops them.
        if (!IsWindowEnabled(topLevel->Handle())) {
            if (const auto popup = ModalPopupOf(topLevel->Handle()))
                RequestFocus(*popup);
            return;
        }
        if (GetForegroundWindow() != topLevel->Handle()) {
            ++m_focusActivations[m_focused];
            SetForegroundWindow(topLevel->Handle());
        }
        return;
    }
    m_focusLeftSince = m_focusRequest;
    if (m_activationsQueued == 0)
        CheckFocusLeft();
}

// The server's focus says nothing of an activation on the program's threads whose request it has
// not had yet: that request takes the focus back, so the foreground stays until it has gone.
void X11BackEnd::CheckFocusLeft()
{
    const std::uint16_t since = *std::exchange(m_focusLeftSince, std::nullopt);
    // A request since then moved the focus, and its own events say where.
    if (m_focusRequest != since)
        return;
    xcb_connection_t* const connection = m_display->Connection();
    xcb_get_input_focus_reply_t* const focus
        = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const bool ours = focus && OnDisplay(focus->focus) != nullptr;
    std::free(focus);
    // A window activated while it was hidden asks for the focus once it comes onto the display; a
    // minimised one stays off it.
    const auto waiting = Find(GetForegroundWindow());
    if (ours || (waiting && !waiting->IsMapped() && !waiting->IsMinimised()))
        return;
    if (m_activationsQueued > 0) {
        m_focusLeftSince = since;
        return;
    }
    // The activations still queued are dropped with the foreground.
    m_focused = XCB_NONE;
    m_focusActivations.clear();
    ForegroundLeftProcess();
}

void X11BackEnd::HandleMessage(const xcb_client_message_event_t& message)
{
    const auto topLevel = OnDisplay(message.window);
    if (!topLevel || m_drops.Handle(message) || message.type != m_atoms.wmProtocols || message.format != 32)
        return;
    const xcb_atom_t protocol = message.data.data32[0];
    if (protocol == m_atoms.wmDeleteWindow) {
        PostMessage(topLevel->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (protocol == m_atoms.netWmPing) {
        xcb_client_message_event_t reply = message;
        reply.window = m_display->Screen().root;
        xcb_send_event(m_display->Connection(), 0, reply.window,
            XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
            reinterpret_cast<const char*>(&reply));
    }
}

void X11BackEnd::Lost()
{
    std::fputs("The connection to the X display was lost: the program ends.\n", stderr);
    std::set<DWORD> threads;
    {
        const std::lock_guard guard(m_lock);
        for (const auto& [handle, topLevel] : m_windows)
            threads.insert(topLevel->Thread());
    }
    for (const DWORD thread : threads)
        PostThreadMessage(thread, WM_QUIT, 0, 0);
}
