/*
 * Owns CLIPBOARD as a separate client and answers pastes in one chosen way, so that a reader's
 * limits and patience can be tried. The constructor takes the selection and then starts a thread,
 * where Run reads the events, Answer replies to a request and SendChunk writes the next piece of
 * an INCR transfer whenever the reader has deleted the last one. The requestor and property are
 * used on that thread alone; the chunk count and the ending flag are shared with the test's thread
 * and are atomic.
 */
#include "tests/platform/x11/SelectionOwner.h"

#include "platform/ui/x11/X11Clipboard.h"
#include "tests/platform/x11/DisplayChecks.h"

#include <poll.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What the stream's chunks hold: large, so that the largest paste is passed in few round trips (a
// loaded machine takes a tenth of a second for one, and the paste's patience is two seconds).
constexpr std::size_t kChunkBytes = std::size_t{8} << 20;

}  // namespace

namespace x11::test {

SelectionOwner::SelectionOwner(Way way)
    : m_way(way)
    , m_connection(xcb_connect(nullptr, nullptr))
{
    const xcb_screen_t* const screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    m_clipboard = AtomNamed(m_connection, "CLIPBOARD");
    m_utf8 = AtomNamed(m_connection, "UTF8_STRING");
    m_incr = AtomNamed(m_connection, "INCR");
    xcb_set_selection_owner(m_connection, m_window, m_clipboard, XCB_CURRENT_TIME);
    // The owner from the moment the constructor returns.
    std::free(xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_clipboard), nullptr));
    // Started last, because Run reads the window's connection and the atoms without a lock.
    m_thread = std::thread([this] { Run(); });
}

SelectionOwner::~SelectionOwner()
{
    // The flag has to be set before the join, or Run would never leave its loop. The disconnect
    // follows the join because the thread uses the connection until then; it also destroys the
    // window and so gives up the selection.
    m_ending = true;
    m_thread.join();
    xcb_disconnect(m_connection);
}

void SelectionOwner::Run()
{
    pollfd watched{xcb_get_file_descriptor(m_connection), POLLIN, 0};
    while (!m_ending) {
        while (xcb_generic_event_t* const event = xcb_poll_for_event(m_connection)) {
            const int kind = event->response_type & 0x7F;
            if (kind == XCB_SELECTION_REQUEST)
                Answer(*reinterpret_cast<const xcb_selection_request_event_t*>(event));
            else if (kind == XCB_PROPERTY_NOTIFY)
                SendChunk(*reinterpret_cast<const xcb_property_notify_event_t*>(event));
            std::free(event);
        }
        xcb_flush(m_connection);
        // The limit of 20 ms lets the loop look at m_ending even when no event comes.
        poll(&watched, 1, 20);
    }
}

void SelectionOwner::Answer(const xcb_selection_request_event_t& request)
{
    // Not even a refusal is sent, so the reader has to give up by its own time limit.
    if (m_way == Way::Silent)
        return;
    if (request.target != m_utf8) {
        AnswerSelectionRequest(m_connection, request, XCB_NONE);
        return;
    }
    // The request is reported as fulfilled, but the property's type is INTEGER, so only a reader
    // that checks the type notices.
    if (m_way == Way::WrongType) {
        const std::string text = "not text";
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
            XCB_ATOM_INTEGER, 8, static_cast<std::uint32_t>(text.size()), text.data());
    } else {
        m_requestor = request.requestor;
        m_property = request.property;
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // Must precede the announcement: the reader's deletion of the INCR property calls for the
        // first chunk, and without this mask that event would not arrive. Each client has its own
        // mask on a window, so the reader's stays as it was.
        xcb_change_window_attributes(m_connection, m_requestor, XCB_CW_EVENT_MASK, &events);
        // The size the reader is told: 3 * 1000 = 3000 bytes for the slow stream, 16 MiB for
        // PassesAnnounced, whose third chunk already goes beyond it.
        const auto announced = static_cast<std::uint32_t>(m_way == Way::EndlessStream ? X11Clipboard::kLargestPaste
                : m_way == Way::SlowStream                                               ? kSlowChunks * kSlowChunkBytes
                                                                                         : 2 * kChunkBytes);
        xcb_change_property(
            m_connection, XCB_PROP_MODE_REPLACE, m_requestor, m_property, m_incr, 32, 1, &announced);
    }
    AnswerSelectionRequest(m_connection, request, request.property);
}

// Only the slow stream ends with the empty chunk.
void SelectionOwner::SendChunk(const xcb_property_notify_event_t& deleted)
{
    // The chunks written below raise notifications for the same property too; only a deletion asks
    // for more.
    if (deleted.window != m_requestor || deleted.atom != m_property || deleted.state != XCB_PROPERTY_DELETE)
        return;
    const bool slow = m_way == Way::SlowStream;
    // Sleeps before the empty chunk as well, so the whole slow stream takes at least 4 * 900 ms =
    // 3.6 s.
    if (slow)
        std::this_thread::sleep_for(kSlowChunkDelay);
    // For the slow stream, counts 0, 1 and 2 give 1000 bytes and count 3 gives none, which ends
    // the transfer. The count is not reset between requests.
    const std::vector<char> chunk(!slow ? kChunkBytes : m_chunks < kSlowChunks ? kSlowChunkBytes : 0, 'x');
    // Counted before it goes out: the reader may end on it before this thread runs on.
    ++m_chunks;
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_requestor, m_property, m_utf8, 8,
        static_cast<std::uint32_t>(chunk.size()), chunk.data());
}

void DisownClipboard()
{
    xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
    xcb_set_selection_owner(connection, XCB_NONE, AtomNamed(connection, "CLIPBOARD"), XCB_CURRENT_TIME);
    // Done once the server has answered a later request.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

xcb_window_t ClipboardOwner()
{
    xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
    xcb_get_selection_owner_reply_t* const reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, AtomNamed(connection, "CLIPBOARD")), nullptr);
    // A failed query and a clipboard without an owner both give XCB_NONE.
    const xcb_window_t owner = reply ? reply->owner : XCB_NONE;
    std::free(reply);
    xcb_disconnect(connection);
    return owner;
}

}  // namespace x11::test
