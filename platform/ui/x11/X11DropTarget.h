#pragma once
// Files that other clients drag onto the program's windows and drop (the XDND protocol, as its
// target). A drag is accepted, with the copy action, where a window under the pointer takes dropped
// files (DropTargetAt) and the source offers a list of URIs; on the drop the list is read through the
// selection reader and its local files go to PostDroppedFiles at the last point, after which the
// source hears whether the drop was taken.

#include "platform/ui/WindowTypes.h"
#include "platform/ui/x11/X11Atoms.h"
#include "platform/ui/x11/X11Display.h"
#include "platform/ui/x11/X11SelectionReader.h"

#include <cstdint>
#include <optional>
#include <string>

class X11DropTarget {
public:
    X11DropTarget(X11Display& display, const X11Atoms& atoms, X11SelectionReader& reader);

    // On the display thread: true for a message of a drag.
    bool Handle(const xcb_client_message_event_t& message);

private:
    struct Drag {
        xcb_window_t source = XCB_NONE;
        xcb_window_t target = XCB_NONE;  // the program's window under the pointer
        bool offersFiles = false;
        POINT point{};  // on the screen
        bool accepted = false;
    };

    void Enter(const xcb_client_message_event_t& message);
    void Position(const xcb_client_message_event_t& message);
    void Drop(const xcb_client_message_event_t& message);
    bool OffersFiles(const xcb_client_message_event_t& enter) const;
    void Tell(xcb_window_t source, xcb_atom_t type, std::uint32_t target, std::uint32_t flags,
        std::uint32_t action) const;

    X11Display& m_display;
    const X11Atoms& m_atoms;
    X11SelectionReader& m_reader;
    const std::string m_hostName;
    std::optional<Drag> m_drag;
};
