#pragma once
// A top-level window of the layer on the display: its X window, made when it is first shown, and
// the cairo surface that shows its backing store there. Made on any thread; everything else runs on
// the display thread, but for the areas that wait to be presented.

#include "platform/gdi/pixels/DrawingSurface.h"
#include "platform/gdi/pixels/PixelRegion.h"
#include "platform/ui/windows/LayeredWindows.h"
#include "platform/ui/WindowTypes.h"
#include "platform/ui/x11/X11Atoms.h"
#include "platform/ui/x11/X11WindowHints.h"
#include "platform/ui/x11/X11WindowShape.h"

#include <cairo.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

class X11TopLevel {
public:
    // What the window's thread saw as it changed.
    struct State {
        bool shown = false;
        RECT rect{};  // on the screen
        X11WindowHints hints;
        SIZE minimum{};
        bool acceptsFiles = false;  // it or a window inside it
        std::optional<PixelRegion> region;  // SetWindowRgn's, in window coordinates
        std::optional<LayeredAttributes> layered;
    };

    X11TopLevel(HWND handle, DWORD thread, std::shared_ptr<DrawingSurface> surface);
    ~X11TopLevel();
    X11TopLevel(const X11TopLevel&) = delete;
    X11TopLevel& operator=(const X11TopLevel&) = delete;

    HWND Handle() const { return m_handle; }
    DWORD Thread() const { return m_thread; }
    const std::shared_ptr<DrawingSurface>& Surface() const { return m_surface; }

    // On the window's thread: the smallest size the user may give it, asked of the window
    // (WM_GETMINMAXINFO) the first time the question asks; 0 x 0 until then.
    SIZE Minimum(bool ask);

    // From any thread: the area joins those waiting; true when none waited, so that the caller
    // queues a Present.
    bool AddDirty(const RECT& area);

    // On the display thread. Makes the X window on the first show; true when it did. A minimised
    // window stays mapped for a window manager (managed), which is asked to iconify it, and leaves
    // the display without one. A layered window's constant alpha is its opacity while a compositor
    // blends the windows (composited); without one nothing blends, and a layered window shows opaque
    // at half its alpha or more and not at all below, so that a faint overlay never hides what it
    // lies over. Its key colour's pixels are holes in its shape (X11WindowShape.h) either way.
    bool Apply(const X11Display& display, const X11Atoms& atoms, const State& state, xcb_window_t transientFor,
        xcb_cursor_t cursor, bool managed, bool composited);
    // A compositor started or stopped: the window is shown again by the rule above.
    void Recomposite(const X11Display& display, const X11Atoms& atoms, bool composited);
    // From any thread: whether the rule above keeps the shown window off the display.
    bool IsLeftOut() const { return m_leftOut; }
    bool IsMinimised() const { return m_applied && m_applied->hints.minimised; }
    bool IsOverrideRedirect() const { return m_applied && m_applied->hints.overrideRedirect; }
    // The window manager changed the property of the window: when the manager minimised, maximised or
    // restored it itself, the WM_SYSCOMMAND that brings the layer's window there.
    std::optional<WPARAM> ManagerCommand(const X11Display& display, const X11Atoms& atoms, xcb_atom_t property);
    // Shows the areas waiting, or the area, from the store.
    void PresentWaiting(const X11Display& display);
    void Present(const RECT& area);
    // The rectangle that the display gave the window, when it is not the one last asked for and
    // came after it: a window manager moved or sized it.
    std::optional<RECT> Placed(const X11Display& display, const xcb_configure_notify_event_t& event);
    xcb_window_t Id() const { return m_window; }
    bool IsMapped() const { return m_mapped; }
    // Whether the window may have the keyboard: not one that never activates.
    bool TakesFocus() const;
    void Destroy(const X11Display& display);

    // The version of the drag and drop protocol that the windows speak.
    static constexpr std::uint32_t kDropVersion = 5;

private:
    void Create(const X11Display& display, const State& state, xcb_cursor_t cursor);
    void WriteDropAwareness(const X11Display& display, const X11Atoms& atoms, bool acceptsFiles);
    void Map(const X11Display& display, bool mapped);
    bool LeavesOut(const State& state) const;
    void WriteOpacity(const X11Display& display, const X11Atoms& atoms, const State& state);

    const HWND m_handle;
    const DWORD m_thread;
    const std::shared_ptr<DrawingSurface> m_surface;

    std::optional<SIZE> m_minimum;

    std::mutex m_dirtyLock;
    std::optional<RECT> m_dirty;

    xcb_window_t m_window = XCB_NONE;
    cairo_surface_t* m_cairo = nullptr;
    std::optional<State> m_applied;
    bool m_shown = false;  // mapped but for the rule of layered windows
    bool m_mapped = false;
    bool m_composited = false;
    std::atomic<bool> m_leftOut = false;
    std::optional<std::uint32_t> m_opacity;  // as written; none: opaque
    X11WindowShape m_shape;
    // As the manager's properties last said.
    bool m_iconic = false;
    bool m_maximised = false;
    std::uint16_t m_configureSequence = 0;
};
