#pragma once
// The back end on an X display. Top-level windows get X windows when they are first shown, so that
// hidden windows cost the display nothing; their backing stores are shown through cairo, and the
// display's Expose events are answered from the stores without a WM_PAINT. Requests go to the
// display thread (X11Display.h) and never wait for the server. A window manager's moves, states and
// close requests reach the window's thread as input, as do the keys (X11Keyboard.h) and the
// display's focus, which the program's activations move in turn; the monitors come from RandR
// (X11Monitors.h); the clipboard's text is the display's CLIPBOARD (X11Clipboard.h), and other
// programs drop files on the windows (X11DropTarget.h). Layered windows blend through a compositor
// when one runs (X11Compositor.h). When the server goes away, every thread with a window gets WM_QUIT and the
// program ends its own way.

#include "platform/ui/display/BackEnd.h"
#include "platform/ui/x11/X11Atoms.h"
#include "platform/ui/x11/X11Clipboard.h"
#include "platform/ui/x11/X11Compositor.h"
#include "platform/ui/x11/X11Cursors.h"
#include "platform/ui/x11/X11Display.h"
#include "platform/ui/x11/X11DropTarget.h"
#include "platform/ui/x11/X11Keyboard.h"
#include "platform/ui/x11/X11Monitors.h"
#include "platform/ui/x11/X11SelectionReader.h"
#include "platform/ui/x11/X11TopLevel.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

class X11BackEnd final : public BackEnd {
public:
    // Null when the display (an X display name) takes no connection.
    static std::unique_ptr<X11BackEnd> Connect(const char* display);
    ~X11BackEnd() override;

    void TopLevelCreated(HWND window) override;
    void TopLevelChanged(HWND window) override;
    void TopLevelDestroyed(HWND window) override;
    std::shared_ptr<DrawingSurface> Surface(HWND window) override;
    void Present(HWND topLevel, const RECT& area) override;
    void ShowCursorShape(HCURSOR cursor) override;
    void CaptureChanged(HWND capture) override;
    void SizeMoveLoop(HWND window, bool starts) override;
    void Activated(HWND topLevel) override;
    bool LeavesOut(HWND topLevel) override;
    std::vector<DisplayMonitor> Monitors() override;
    LANGID KeyboardLanguage() override;
    void SetClipboardText(std::optional<std::string> text) override;
    std::optional<std::string> GetClipboardText() override;
    bool HasClipboardText() override;

private:
    explicit X11BackEnd(std::unique_ptr<X11Display> display);

    std::shared_ptr<X11TopLevel> Find(HWND window);
    // On the display thread.
    void Handle(std::span<const xcb_generic_event_t* const> events);
    void HandleOne(const xcb_generic_event_t& event);
    void HandleMessage(const xcb_client_message_event_t& message);
    void HandleKey(const xcb_key_press_event_t& event);
    void HandleFocus(const xcb_focus_in_event_t& event);
    void RequestFocus(const X11TopLevel& topLevel);
    void CheckFocusLeft();
    void Lost();
    void Restack(const std::vector<HWND>& order);
    void Grab();
    bool IsManaged() const;
    std::shared_ptr<X11TopLevel> OnDisplay(xcb_window_t window) const;
    std::shared_ptr<X11TopLevel> ModalPopupOf(HWND disabled) const;

    const std::unique_ptr<X11Display> m_display;
    const X11Atoms m_atoms;
    X11Monitors m_monitors;
    X11SelectionReader m_reader;
    X11Clipboard m_clipboard;
    X11DropTarget m_drops;
    X11Compositor m_compositor;
    // Null when the keymap did not load: the program then takes no keys.
    const std::unique_ptr<X11Keyboard> m_keyboard;

    std::mutex m_lock;
    std::map<HWND, std::shared_ptr<X11TopLevel>> m_windows;

    // The display thread's.
    X11Cursors m_cursors;
    std::map<xcb_window_t, std::shared_ptr<X11TopLevel>> m_onDisplay;
    HCURSOR m_cursor = nullptr;
    std::vector<xcb_window_t> m_stacked;  // from the bottom up
    HWND m_capture = nullptr;
    HWND m_sizeMoving = nullptr;
    xcb_window_t m_grabbed = XCB_NONE;
    // The program's window that has the focus, as the last focus event said.
    xcb_window_t m_focused = XCB_NONE;
    // The activations that the display's focus caused, by window, until the windows' threads take them.
    std::map<xcb_window_t, int> m_focusActivations;
    std::uint16_t m_focusRequest = 0;   // the sequence of the last request that moved the focus
    // A focus that went out of the program, to be checked once the queued activations have asked
    // for theirs: the sequence of the program's last focus request then.
    std::optional<std::uint16_t> m_focusLeftSince;

    // The activations of the program's threads that the display thread has not taken yet.
    std::atomic<int> m_activationsQueued{0};
};
