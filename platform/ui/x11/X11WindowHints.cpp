/*
 * Derives a top-level window's X11 hints from its Win32 class, styles and owner, then passes them
 * to the display as properties or requests. X11WindowHints::Of takes the snapshot; WriteHints and
 * WriteStates store it on the X window before a map, and RequestStates sends the differences
 * between two snapshots once the window is mapped. overrideRedirect steers all three writers: such
 * a window gets its title, class and type, but no states and nothing else meant for a window
 * manager.
 */
#include "platform/ui/x11/X11WindowHints.h"

#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/Tooltip.h"
#include "platform/win/NativeText.h"
#include "platform/win/processes/Process.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// The layer's own popups that a window manager must not move, frame or focus.
std::optional<X11WindowHints::Kind> PopupClassKind(std::wstring_view className)
{
    if (className == kPopupMenuClassName)
        return X11WindowHints::Kind::PopupMenu;
    if (className == kComboListClassName)
        return X11WindowHints::Kind::Combo;
    if (className == kTooltipClassName)
        return X11WindowHints::Kind::Tooltip;
    return std::nullopt;
}

// Each kind has one _NET_WM_WINDOW_TYPE atom; the return after the switch answers for a value
// outside the enum. The switch has no default, so a compiler can warn about a kind added without
// its atom.
xcb_atom_t KindAtom(const X11Atoms& atoms, X11WindowHints::Kind kind)
{
    switch (kind) {
    case X11WindowHints::Kind::Normal: return atoms.typeNormal;
    case X11WindowHints::Kind::Dialog: return atoms.typeDialog;
    case X11WindowHints::Kind::DropdownMenu: return atoms.typeDropdownMenu;
    case X11WindowHints::Kind::PopupMenu: return atoms.typePopupMenu;
    case X11WindowHints::Kind::Tooltip: return atoms.typeTooltip;
    case X11WindowHints::Kind::Combo: return atoms.typeCombo;
    }
    return atoms.typeNormal;
}

std::vector<xcb_atom_t> States(const X11Atoms& atoms, const X11WindowHints& hints)
{
    std::vector<xcb_atom_t> states;
    if (hints.above)
        states.push_back(atoms.stateAbove);
    if (hints.skipTaskbar)
        states.push_back(atoms.stateSkipTaskbar);
    // Maximising has no atom of its own: it is the vertical and horizontal states together.
    // Minimised is not among the states listed here.
    if (hints.maximised) {
        states.push_back(atoms.stateMaximizedVert);
        states.push_back(atoms.stateMaximizedHorz);
    }
    return states;
}

// The format follows from the element type: a 4-byte atom or uint32_t gives 32 bits. The length
// counts elements and not bytes, and xcb takes 32-bit items packed, so Value must have exactly the
// width that the property expects.
template <class Value>
void ReplaceProperty(const X11Display& display, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
    const std::vector<Value>& values)
{
    xcb_change_property(display.Connection(), XCB_PROP_MODE_REPLACE, window, property, type, sizeof(Value) * 8,
        static_cast<std::uint32_t>(values.size()), values.data());
}

// Format 8 makes the length a byte count. No terminating null is added; a property that needs one
// must have it in the text.
void ReplaceTextProperty(const X11Display& display, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
    std::string_view text)
{
    xcb_change_property(display.Connection(), XCB_PROP_MODE_REPLACE, window, property, type, 8,
        static_cast<std::uint32_t>(text.size()), text.data());
}

void SendState(const X11Display& display, const X11Atoms& atoms, xcb_window_t window, bool on, xcb_atom_t state)
{
    // _NET_WM_STATE_ADD or _NET_WM_STATE_REMOVE, from an application.
    display.AskManager(window, atoms.netWmState, {on ? 1u : 0u, state, 0, 1, 0});
}

}  // namespace

// Takes a copy of the window's hints, so that they can be compared and written later without the
// window. The order inside matters: overrideRedirect depends on the class and styles, and kind
// then depends on overrideRedirect and the owner.
std::optional<X11WindowHints> X11WindowHints::Of(HWND window)
{
    auto hints = WindowTable::WithWindow(window, std::optional<X11WindowHints>(), [](const Window& found) {
        X11WindowHints read;
        const std::wstring className = found.Class() ? found.Class()->Name() : std::wstring();
        const DWORD exStyle = found.ExStyle();
        // A pop-up counts as quiet with either extended style. WS_POPUP with WS_EX_TOOLWINDOW
        // alone, in a class that PopupClassKind doesn't know, becomes override-redirect and a
        // DropdownMenu but still has takesFocus true; adding WS_EX_NOACTIVATE makes that false.
        const bool quietPopup = (found.Style() & WS_POPUP) && (exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE));
        const auto popupKind = PopupClassKind(className);
        read.overrideRedirect = popupKind || quietPopup;
        read.owner = found.Owner() ? found.Owner()->Handle() : nullptr;
        // The class decides the kind of a popup first, and DropdownMenu is the fallback. For
        // managed windows an owner alone makes a dialog.
        if (read.overrideRedirect)
            read.kind = popupKind.value_or(Kind::DropdownMenu);
        else
            read.kind = read.owner ? Kind::Dialog : Kind::Normal;
        read.above = (exStyle & WS_EX_TOPMOST) != 0;
        // Menus, lists and tips never take the keys; another pop-up does when it is activated, as a
        // message window that waits for its answer is.
        read.takesFocus = (exStyle & WS_EX_NOACTIVATE) == 0 && !popupKind;
        read.minimised = (found.Style() & WS_MINIMIZE) != 0;
        read.maximised = (found.Style() & WS_MAXIMIZE) != 0;
        read.title = WideToUtf8(found.Text());
        read.className = WideToUtf8(className);
        return std::optional(read);
    });
    // skipTaskbar is the one hint asked by handle after the lookup, and only if the lookup found
    // the window.
    if (hints)
        hints->skipTaskbar = !ShowsOnTaskbar(window);
    return hints;
}

// Replaces whole properties, so it can be called again with new hints. The state property is left
// to WriteStates, because the window manager owns it while the window is mapped.
void WriteHints(const X11Display& display, const X11Atoms& atoms, xcb_window_t window, const X11WindowHints& hints,
    xcb_window_t transientFor, SIZE minimum, POINT position, SIZE size)
{
    // The title goes out twice: _NET_WM_NAME is what newer window managers read, and WM_NAME
    // serves those that know only the older property.
    ReplaceTextProperty(display, window, atoms.netWmName, atoms.utf8String, hints.title);
    ReplaceTextProperty(display, window, XCB_ATOM_WM_NAME, atoms.utf8String, hints.title);
    // The instance and the class, each ended by a zero.
    const std::string instance = "vantor";
    // The view is made from a std::string and so keeps the embedded null, where a C string would
    // stop at it. The temporary lives until the call has ended, by which time xcb has taken the
    // bytes.
    ReplaceTextProperty(display, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING,
        std::string_view(instance + '\0' + hints.className + '\0'));
    ReplaceProperty(display, window, atoms.netWmWindowType, XCB_ATOM_ATOM,
        std::vector<xcb_atom_t>{KindAtom(atoms, hints.kind)});
    // Window managers don't manage override-redirect windows, so the properties below would have
    // no reader.
    if (hints.overrideRedirect)
        return;
    // Flags: decorations given; decorations none.
    ReplaceProperty(display, window, atoms.motifWmHints, atoms.motifWmHints, std::vector<std::uint32_t>{2, 0, 0, 0, 0});
    // With WM_DELETE_WINDOW listed, closing arrives as a message that the program can answer;
    // without it a manager may cut the whole connection. _NET_WM_PING commits the program to
    // answering pings, by which a manager tells whether it still responds.
    ReplaceProperty(display, window, atoms.wmProtocols, XCB_ATOM_ATOM,
        std::vector<xcb_atom_t>{atoms.wmDeleteWindow, atoms.netWmPing});
    ReplaceProperty(display, window, atoms.netWmPid, XCB_ATOM_CARDINAL,
        std::vector<std::uint32_t>{static_cast<std::uint32_t>(GetCurrentProcessId())});
    // WM_HINTS: the input field alone.
    ReplaceProperty(display, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS,
        std::vector<std::uint32_t>{1, hints.takesFocus ? 1u : 0u, 0, 0, 0, 0, 0, 0, 0});
    // WM_NORMAL_HINTS: the user's position and size and the minimum size, in the fields of old.
    constexpr std::uint32_t userPosition = 1, userSize = 2, minimumSize = 16;
    // Positions may be negative on a desktop with several monitors; the cast keeps the bits, so
    // -10 travels as 0xFFFFFFF6 and is read back as signed.
    const auto number = [](LONG value) { return static_cast<std::uint32_t>(value); };
    // The flags add up to 1 + 2 + 16 = 19. The structure has 18 fields: flags, position, size,
    // minimum size and eleven that stay zero because no flag announces them.
    ReplaceProperty(display, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
        std::vector<std::uint32_t>{userPosition | userSize | minimumSize, number(position.x), number(position.y),
            number(size.cx), number(size.cy), number(minimum.cx), number(minimum.cy), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Deleting matters when hints are written again: a window that lost its owner would otherwise
    // stay tied to the former one.
    if (transientFor != XCB_NONE)
        ReplaceProperty(display, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, std::vector<xcb_window_t>{transientFor});
    else
        xcb_delete_property(display.Connection(), window, XCB_ATOM_WM_TRANSIENT_FOR);
}

void WriteStates(const X11Display& display, const X11Atoms& atoms, xcb_window_t window, const X11WindowHints& hints)
{
    // An empty list is written as well, which clears states left from an earlier map.
    if (!hints.overrideRedirect)
        ReplaceProperty(display, window, atoms.netWmState, XCB_ATOM_ATOM, States(atoms, hints));
}

// Sends one message for each state that differs, because a mapped window's state property belongs
// to the window manager. Going from normal to maximised sends two adds, vertical and horizontal;
// equal snapshots send nothing. A change of minimised is not passed on here.
void RequestStates(const X11Display& display, const X11Atoms& atoms, xcb_window_t window, const X11WindowHints& before,
    const X11WindowHints& after)
{
    if (after.overrideRedirect)
        return;
    if (before.above != after.above)
        SendState(display, atoms, window, after.above, atoms.stateAbove);
    if (before.skipTaskbar != after.skipTaskbar)
        SendState(display, atoms, window, after.skipTaskbar, atoms.stateSkipTaskbar);
    if (before.maximised != after.maximised) {
        SendState(display, atoms, window, after.maximised, atoms.stateMaximizedVert);
        SendState(display, atoms, window, after.maximised, atoms.stateMaximizedHorz);
    }
}
