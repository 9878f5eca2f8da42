#pragma once
// The display's monitors: RandR's list (a screen without RandR 1.5 is one monitor), each with the
// part of the current desktop's work area that lies on it, as the window manager publishes it on
// the root window; without one, or when the area says nothing usable, the monitor itself. Read as
// the connection opens and again on the display thread when RandR or the root's properties report
// a change; the list is read from any thread. Changes are announced (MonitorsChanged) on a thread
// of their own, so that the display thread never waits for the windows' threads to answer.

#include "platform/ui/display/Monitors.h"
#include "platform/ui/x11/X11Display.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class X11Monitors {
public:
    // Reads the list and asks the server to report its changes.
    explicit X11Monitors(const X11Display& display);
    // Waits for an announcement under way.
    ~X11Monitors();
    X11Monitors(const X11Monitors&) = delete;
    X11Monitors& operator=(const X11Monitors&) = delete;

    // On the display thread: an event that may change the list; false for another event.
    bool Handle(const xcb_generic_event_t& event);
    // The primary monitor first; never empty. From any thread.
    std::vector<DisplayMonitor> List();

private:
    std::vector<DisplayMonitor> Read() const;
    std::vector<RECT> Screens() const;
    std::optional<RECT> WorkArea() const;
    void Announce();

    const X11Display& m_display;
    const xcb_atom_t m_workArea;
    const xcb_atom_t m_currentDesktop;
    std::uint8_t m_randrEvent = 0;  // RandR's first event; 0 without RandR 1.5
    std::mutex m_lock;
    std::vector<DisplayMonitor> m_list;
    bool m_changed = false;
    bool m_ending = false;
    std::condition_variable m_wake;
    std::thread m_announcer;
};
