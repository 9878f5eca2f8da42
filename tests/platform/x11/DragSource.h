#pragma once
// Another client that drags a list of URIs over the program's windows and drops it (the source's
// half of XDND, version 5), on a connection of its own: each call sends its message and waits for the
// program's answer, serving the requests for the list meanwhile.

#include "platform/ui/WindowTypes.h"

#include <xcb/xcb.h>

#include <optional>
#include <string>

namespace x11::test {

class DragSource {
public:
    // Offered as text/uri-list, or as plain text only.
    DragSource(std::string uriList, bool offersUriList = true);
    ~DragSource();
    DragSource(const DragSource&) = delete;
    DragSource& operator=(const DragSource&) = delete;

    // Enters the X window on the first move and moves to the point on the screen: whether the
    // target's status accepts the drop there; nothing when no status came in time.
    std::optional<bool> MoveTo(unsigned long target, POINT point);
    // Drops where it last moved: whether the target took it; nothing when it did not finish in time.
    std::optional<bool> Drop();

private:
    std::optional<xcb_client_message_event_t> Send(xcb_atom_t type, std::uint32_t second, std::uint32_t third,
        xcb_atom_t answer);
    void Serve(const xcb_selection_request_event_t& request);

    const std::string m_list;
    const bool m_offersUriList;
    xcb_connection_t* const m_connection;
    xcb_window_t m_window = XCB_NONE;
    xcb_window_t m_target = XCB_NONE;
    xcb_atom_t m_uriList = XCB_NONE;
};

}  // namespace x11::test
