#pragma once
// The process's connection to an X display and the one thread that uses it. Every request goes
// through the thread, queued by any thread without waiting for the server, so that the requests of
// one window reach the server in the order they were made and cairo and xcb are used from one
// thread. The thread waits in one poll for the server's events and for queued requests, and hands
// the events that came together to the handler; it runs no window procedure. Requests may also
// wait for a time to pass, so that the thread gives up on other clients that stop answering.

#include <cairo.h>
#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

class X11Display {
public:
    using Request = std::function<void()>;
    // The events that came together, oldest first.
    using EventHandler = std::function<void(std::span<const xcb_generic_event_t* const> events)>;

    // Null when the display takes no connection.
    static std::unique_ptr<X11Display> Open(const char* name);
    // Ends the thread and closes the connection.
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    // Starts the thread: events go to the handler, and lost() runs on the thread once the server
    // has gone, after which requests are dropped.
    void Start(EventHandler handler, std::function<void()> lost);
    // Ends the thread, dropping the requests still queued; the connection stays open.
    void Stop();
    // From any thread; runs on the display thread, in the order queued.
    void Queue(Request request);
    // From any thread; runs on the display thread once the delay has passed, after the requests
    // queued by then.
    void QueueAfter(std::chrono::milliseconds delay, Request request);

    // On the display thread (or before Start).
    xcb_connection_t* Connection() const { return m_connection; }
    const xcb_screen_t& Screen() const { return *m_screen; }
    int ScreenNumber() const { return m_screenNumber; }
    // The root window's visual, which every window of the display uses.
    xcb_visualtype_t* Visual() const { return m_visual; }
    // A request about the window to the window manager, as a client message to the root window;
    // returns the request's sequence.
    unsigned int AskManager(xcb_window_t window, xcb_atom_t type, std::array<std::uint32_t, 5> data) const;
    // Interns the names in one round trip; XCB_NONE for a name the server refused.
    std::vector<xcb_atom_t> Atoms(const std::vector<std::string>& names) const;
    // cairo's device of the connection, which a surface made on it names: cairo keeps one for each
    // connection until it is finished, which the connection's end does, or it would answer for the
    // next connection made at the same address.
    void KeepDevice(cairo_device_t* device) const;

private:
    X11Display(xcb_connection_t* connection, const xcb_screen_t* screen, int screenNumber, xcb_visualtype_t* visual,
        int wake);

    void Run();
    void RunQueued();
    // How long the poll may sleep: -1 for ever, 0 while requests wait; nothing once the thread stops.
    std::optional<int> PollTimeout();
    bool TakeEvents();

    xcb_connection_t* const m_connection;
    const xcb_screen_t* const m_screen;
    const int m_screenNumber;
    xcb_visualtype_t* const m_visual;
    const int m_wake;  // an eventfd that queued requests signal
    EventHandler m_handler;
    std::function<void()> m_lost;
    // Kept by the first surface, on the display thread.
    mutable cairo_device_t* m_device = nullptr;

    std::mutex m_lock;
    std::vector<Request> m_queued;
    std::multimap<std::chrono::steady_clock::time_point, Request> m_timed;
    bool m_stopping = false;
    bool m_gone = false;
    std::thread m_thread;
};

// A client message of 32-bit values about the window, sent to the destination for the clients that
// select the mask there (none: its owner); returns the request's sequence.
unsigned int SendClientMessage(xcb_connection_t* connection, xcb_window_t destination, std::uint32_t mask,
    xcb_window_t window, xcb_atom_t type, const std::array<std::uint32_t, 5>& data);
