#pragma once
// A window as the process's window table keeps it. Every member is read and changed under the
// table's lock (WindowTable::Lock), so that any thread may ask about any window; the procedure is
// called only once the lock is released. Top-level windows are the children of the desktop, the
// one window without a parent or a thread.

#include "platform/gdi/pixels/PixelRegion.h"
#include "platform/ui/windows/LayeredWindows.h"
#include "platform/ui/scrolling/ScrollBarState.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/NoCaseLess.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class MessageQueue;
class WindowClass;

class Window : public std::enable_shared_from_this<Window> {
public:
    // rect: in the client coordinates of the parent (screen coordinates for a top-level window).
    // The client area starts as the whole window.
    Window(std::shared_ptr<WindowClass> windowClass, WNDPROC procedure, std::shared_ptr<MessageQueue> queue,
        DWORD style, DWORD exStyle, UINT_PTR id, const RECT& rect);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Handle() const { return m_handle; }
    const std::shared_ptr<MessageQueue>& Queue() const { return m_queue; }
    // The thread that created the window and runs its procedure.
    DWORD ThreadId() const;
    // Null for the desktop.
    const std::shared_ptr<WindowClass>& Class() const { return m_class; }

    WNDPROC Procedure() const { return m_procedure; }
    void SetProcedure(WNDPROC procedure) { m_procedure = procedure; }
    DWORD Style() const { return m_style; }
    void SetStyle(DWORD style) { m_style = style; }
    void SetStyleBits(DWORD bits, bool on) { m_style = on ? m_style | bits : m_style & ~bits; }
    DWORD ExStyle() const { return m_exStyle; }
    // Taking WS_EX_LAYERED away forgets the layered attributes.
    void SetExStyle(DWORD exStyle);
    UINT_PTR Id() const { return m_id; }
    void SetId(UINT_PTR id) { m_id = id; }
    LONG_PTR UserData() const { return m_userData; }
    void SetUserData(LONG_PTR userData) { m_userData = userData; }
    const std::wstring& Text() const { return m_text; }
    void SetText(std::wstring text) { m_text = std::move(text); }

    Window* Parent() const { return m_parent; }
    const Window* Owner() const { return m_owner; }
    void SetOwner(const Window* owner) { m_owner = owner; }
    // In z-order, the topmost first.
    const std::vector<Window*>& Children() const { return m_children; }
    bool IsTopLevel() const { return m_parent && !m_parent->m_parent; }
    // The top-level window that holds this one: itself when it is one.
    const Window& Root() const;
    bool IsDescendantOf(const Window& ancestor) const;
    // The windows it is inside, below the desktop: 0 for a top-level window.
    unsigned Depth() const;
    // Position 0 is the top of the z-order; a position past the end is the bottom.
    void AttachChild(Window& child, std::size_t position);
    void DetachChild(Window& child);
    std::size_t ZPosition() const;

    // In the parent's client coordinates, which run from its right edge when it lays out right to
    // left.
    const RECT& Rect() const { return m_rect; }
    void SetRect(const RECT& rect) { m_rect = rect; }
    // WS_EX_LAYOUTRTL: the client coordinates run from the right edge leftwards, for the window's
    // children, points and mouse input alike.
    bool LaysOutRightToLeft() const;
    // Where the window covers its parent's client area, measured from that area's left edge.
    RECT PlacedRect() const;
    // Mirrors a rectangle between the client coordinates that the window's procedure uses and
    // those measured from the client area's left edge, when the window lays out right to left; the
    // mirror is its own inverse. InParentLayout does the same in the parent's client area.
    RECT InClientLayout(const RECT& rect) const;
    RECT InParentLayout(const RECT& rect) const;
    // The client area in window coordinates (from the window's top-left corner), as WM_NCCALCSIZE
    // answered it; kept inside the window.
    const RECT& ClientArea() const { return m_clientArea; }
    void SetClientArea(const RECT& area);
    // The client area in client coordinates: from (0, 0).
    RECT ClientRect() const;
    // The window's top-left corner and its client area's, on the screen.
    POINT WindowOrigin() const;
    POINT ClientOrigin() const;
    RECT ScreenRect() const;
    RECT ScreenClientRect() const;
    // Between the window's client coordinates and the screen's.
    POINT ClientToScreen(POINT point) const;
    POINT ScreenToClient(POINT point) const;
    // Visible itself and inside visible windows.
    bool IsShown() const;
    // Visible itself and inside visible windows up to its top-level window, whose own visibility is
    // the back end's: whether it has pixels in its top-level window's image.
    bool IsShownInRoot() const;
    // WM_SETREDRAW turns a window's drawing off and on; a window draws when neither it nor a window
    // it is inside has drawing off.
    void SetRedraw(bool on) { m_redrawOff = !on; }
    bool IsRedrawOff() const { return m_redrawOff; }
    bool IsDrawn() const;
    // The window's region (SetWindowRgn), in window coordinates: where it shows and takes the mouse.
    const std::optional<PixelRegion>& Shape() const { return m_shape; }
    void SetShape(std::optional<PixelRegion> shape) { m_shape = std::move(shape); }
    // Whether the point, in window coordinates, lies in the window's region; always without one.
    bool ShapeHolds(POINT point) const;
    // While the window is minimised or maximised: its rectangle in the normal state, in the parent's
    // client coordinates. A placement sets it too for a window about to leave the normal state.
    const std::optional<RECT>& NormalRect() const { return m_normalRect; }
    void SetNormalRect(const std::optional<RECT>& rect) { m_normalRect = rect; }
    // SetLayeredWindowAttributes's, until WS_EX_LAYERED is taken away.
    const std::optional<LayeredAttributes>& Layered() const { return m_layered; }
    void SetLayered(const LayeredAttributes& attributes) { m_layered = attributes; }
    // Whether its pixels show on the screen at all, when it is shown: not a layered window whose
    // attributes were never set, nor one of alpha 0.
    bool IsComposed() const;
    // Neither a window that is not composed nor a layered one with WS_EX_TRANSPARENT takes the mouse.
    bool TakesMouse() const;
    // A minimised window that was maximised goes back to being maximised.
    bool RestoresMaximised() const { return m_restoresMaximised; }
    void SetRestoresMaximised(bool maximised) { m_restoresMaximised = maximised; }
    // The deepest window inside this one, visible, not minimised and enabled, under the point
    // (measured from the left edge of this window's client area); the topmost where windows overlap.
    // A window passes on what lies outside its region, or all when it takes no mouse, to those below.
    // The windows passed through, at any depth, are those that the mouse goes through at the point:
    // top-level windows that their colour key lets it through, and windows whose hit test answered
    // HTTRANSPARENT.
    const Window* DeepestAt(POINT point, std::span<const HWND> passedThrough = {}) const;
    bool IsEnabled() const;

    HANDLE Property(std::wstring_view name) const;
    void SetProperty(std::wstring_view name, HANDLE data);
    HANDLE RemoveProperty(std::wstring_view name);

    WindowScrollBars& ScrollBars() { return m_scrollBars; }
    const WindowScrollBars& ScrollBars() const { return m_scrollBars; }

    bool IsDestroying() const { return m_destroying; }
    void MarkDestroying() { m_destroying = true; }

private:
    friend class WindowTable;

    HWND m_handle = nullptr;
    const std::shared_ptr<MessageQueue> m_queue;
    const std::shared_ptr<WindowClass> m_class;
    WNDPROC m_procedure;
    DWORD m_style;
    DWORD m_exStyle;
    UINT_PTR m_id;
    LONG_PTR m_userData = 0;
    std::wstring m_text;
    Window* m_parent = nullptr;
    const Window* m_owner = nullptr;
    std::vector<Window*> m_children;
    RECT m_rect;
    RECT m_clientArea;
    bool m_redrawOff = false;
    std::optional<PixelRegion> m_shape;
    std::optional<RECT> m_normalRect;
    std::optional<LayeredAttributes> m_layered;
    bool m_restoresMaximised = false;
    std::map<std::wstring, HANDLE, NoCaseLess> m_properties;
    WindowScrollBars m_scrollBars;
    bool m_destroying = false;
};
