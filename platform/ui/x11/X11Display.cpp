/*
 * Opens the connection and runs the loop of its thread. Each turn of Run() executes queued and due
 * requests, hands events to the handler, flushes, and sleeps for as long as PollTimeout() allows.
 * Other threads reach the loop through the lists under m_lock and wake it through the eventfd.
 * Stop() ends it without calling m_lost; a broken connection or a failed poll sets m_gone, which
 * turns later requests away, and then calls m_lost.
 */
#include "platform/ui/x11/X11Display.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// Each depth lists its own visuals, so both levels are searched. The result points into the
// connection's setup data and is valid until the connection closes.
xcb_visualtype_t* RootVisual(const xcb_screen_t& screen)
{
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem; xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == screen.root_visual)
                return visuals.data;
        }
    }
    return nullptr;
}

void Signal(int eventFd)
{
    // An eventfd takes eight bytes and adds them to its counter, so several signals before a
    // wake-up merge into one.
    const std::uint64_t one = 1;
    // A full counter still wakes the poll: the write may fail harmlessly.
    [[maybe_unused]] const ssize_t written = write(eventFd, &one, sizeof one);
}

}  // namespace

std::unique_ptr<X11Display> X11Display::Open(const char* name)
{
    // A display that goes away must end the loops of the threads with windows as a lost connection, not
    // kill the process with the signal of the next write to its socket.
    std::signal(SIGPIPE, SIG_IGN);
    int screenNumber = 0;
    xcb_connection_t* const connection = xcb_connect(name, &screenNumber);
    // xcb_connect returns an object even when it fails, and that object must be released too.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_screen_t* screen = nullptr;
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int index = 0; screens.rem; ++index, xcb_screen_next(&screens)) {
        if (index == screenNumber)
            screen = screens.data;
    }
    xcb_visualtype_t* const visual = screen ? RootVisual(*screen) : nullptr;
    // Non-blocking, so that neither a write to a full counter nor a read of an empty one can hold
    // up a thread.
    const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Windows are made on the root's visual at depth 24, the layout of the backing store.
    if (!visual || screen->root_depth != 24 || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR || wake < 0) {
        if (wake >= 0)
            close(wake);
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<X11Display>(new X11Display(connection, screen, screenNumber, visual, wake));
}

X11Display::X11Display(
    xcb_connection_t* connection, const xcb_screen_t* screen, int screenNumber, xcb_visualtype_t* visual, int wake)
    : m_connection(connection)
    , m_screen(screen)
    , m_screenNumber(screenNumber)
    , m_visual(visual)
    , m_wake(wake)
{
}

X11Display::~X11Display()
{
    // The thread must end before what it uses goes away, and cairo's device is finished while its
    // connection is still open.
    Stop();
    if (m_device) {
        cairo_device_finish(m_device);
        cairo_device_destroy(m_device);
    }
    xcb_disconnect(m_connection);
    close(m_wake);
}

// May be called again, as the destructor does. The flag is set before the signal, so the thread
// either sees it in PollTimeout() or is woken to see it. Requests that RunQueued() has already
// taken out still run. It must not be called on the display thread, which would then join itself.
void X11Display::Stop()
{
    {
        const std::lock_guard guard(m_lock);
        m_stopping = true;
        m_queued.clear();
        m_timed.clear();
    }
    Signal(m_wake);
    if (m_thread.joinable())
        m_thread.join();
}

void X11Display::Start(EventHandler handler, std::function<void()> lost)
{
    // Both callbacks are stored before the thread exists, so the thread reads them without the
    // lock.
    m_handler = std::move(handler);
    m_lost = std::move(lost);
    m_thread = std::thread([this] { Run(); });
}

void X11Display::Queue(Request request)
{
    {
        const std::lock_guard guard(m_lock);
        if (m_gone || m_stopping)
            return;
        m_queued.push_back(std::move(request));
    }
    Signal(m_wake);
}

void X11Display::QueueAfter(std::chrono::milliseconds delay, Request request)
{
    {
        const std::lock_guard guard(m_lock);
        if (m_gone || m_stopping)
            return;
        // A multimap keeps requests due at the same instant in the order they were added.
        m_timed.emplace(std::chrono::steady_clock::now() + delay, std::move(request));
    }
    Signal(m_wake);
}

unsigned int X11Display::AskManager(xcb_window_t window, xcb_atom_t type, std::array<std::uint32_t, 5> data) const
{
    return SendClientMessage(m_connection, m_screen->root,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, window, type, data);
}

std::vector<xcb_atom_t> X11Display::Atoms(const std::vector<std::string>& names) const
{
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const std::string& name : names)
        cookies.push_back(xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(name.size()), name.data()));
    std::vector<xcb_atom_t> atoms;
    // Replies are taken in the order of the names, and a refused one still gets an entry, so
    // callers can match atoms to names by index.
    for (const xcb_intern_atom_cookie_t cookie : cookies) {
        xcb_intern_atom_reply_t* const reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
        atoms.push_back(reply ? reply->atom : XCB_NONE);
        std::free(reply);
    }
    return atoms;
}

void X11Display::KeepDevice(cairo_device_t* device) const
{
    // The first device wins and later calls do nothing; the reference taken here is released in
    // the destructor.
    if (!m_device)
        m_device = cairo_device_reference(device);
}

void X11Display::Run()
{
    pollfd watched[2] = {{xcb_get_file_descriptor(m_connection), POLLIN, 0}, {m_wake, POLLIN, 0}};
    for (;;) {
        RunQueued();
        if (!TakeEvents())
            break;
        const std::optional<int> timeout = PollTimeout();
        if (!timeout)
            return;
        if (*timeout == 0)
            continue;
        // A signal that interrupts the poll is no failure, and the loop just goes round again.
        if (poll(watched, 2, *timeout) < 0 && errno != EINTR)
            break;
        if (watched[1].revents & POLLIN) {
            // Reading sets the counter back to zero; otherwise each later poll would return at
            // once.
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t read = ::read(m_wake, &count, sizeof count);
        }
    }
    {
        // Flag and clearing share one lock, so no request can slip in between them. The lock is
        // released before m_lost runs, which may therefore call Queue().
        const std::lock_guard guard(m_lock);
        m_gone = true;
        m_queued.clear();
        m_timed.clear();
    }
    m_lost();
}

void X11Display::RunQueued()
{
    // Requests are moved out and run without the lock, so they may queue others; those wait for
    // the next turn, which comes without sleeping because PollTimeout() then returns 0.
    std::vector<Request> requests;
    {
        const std::lock_guard guard(m_lock);
        requests.swap(m_queued);
        // upper_bound also takes in a request due exactly now.
        const auto due = m_timed.upper_bound(std::chrono::steady_clock::now());
        for (auto each = m_timed.begin(); each != due; ++each)
            requests.push_back(std::move(each->second));
        m_timed.erase(m_timed.begin(), due);
    }
    for (const Request& request : requests)
        request();
}

std::optional<int> X11Display::PollTimeout()
{
    const std::lock_guard guard(m_lock);
    if (m_stopping)
        return std::nullopt;
    if (!m_queued.empty())
        return 0;
    if (m_timed.empty())
        return -1;
    // Rounded up: with 0.4 ms left the poll sleeps 1 ms, where rounding down would give 0 and spin
    // until the time came. A time already past gives 0.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(m_timed.begin()->first - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// False once the connection has broken. Handling events may read more from the server (cairo waits
// for replies), so it takes events until none is left. What the requests and the answers to events
// asked for goes out before the thread sleeps; a flush that waits for the server to read reads what
// the server sent meanwhile into xcb's queue, of which the socket tells the poll nothing, so that
// queue is emptied after it.
bool X11Display::TakeEvents()
{
    const auto take = [](std::vector<xcb_generic_event_t*>& events, auto next) {
        while (xcb_generic_event_t* const event = next())
            events.push_back(event);
    };
    for (;;) {
        std::vector<xcb_generic_event_t*> events;
        take(events, [this] { return xcb_poll_for_event(m_connection); });
        if (events.empty()) {
            xcb_flush(m_connection);
            take(events, [this] { return xcb_poll_for_queued_event(m_connection); });
        }
        if (events.empty())
            break;
        // The events are freed as soon as the handler returns, so it must copy whatever it wants
        // to keep.
        m_handler(events);
        for (xcb_generic_event_t* const event : events)
            std::free(event);
    }
    return xcb_connection_has_error(m_connection) == 0;
}

unsigned int SendClientMessage(xcb_connection_t* connection, xcb_window_t destination, std::uint32_t mask,
    xcb_window_t window, xcb_atom_t type, const std::array<std::uint32_t, 5>& data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    // xcb_send_event copies the 32 bytes of the event into its request, so a local message is
    // enough.
    return xcb_send_event(connection, 0, destination, mask, reinterpret_cast<const char*>(&message)).sequence;
}
