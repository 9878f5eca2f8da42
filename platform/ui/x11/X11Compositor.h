#pragma once
// Whether a compositor blends the screen's windows: one runs while it owns the screen's compositor
// selection, which XFixes reports as it changes hands. Without XFixes, the owner seen as the
// connection opened counts.

#include "platform/ui/x11/X11Atoms.h"
#include "platform/ui/x11/X11Display.h"

#include <cstdint>

class X11Compositor {
public:
    // Reads the owner and asks the server to report its changes, before the display thread starts.
    X11Compositor(const X11Display& display, const X11Atoms& atoms);

    // On the display thread from here on.
    bool Running() const { return m_running; }
    // True for an event about the selection's owner: Running() may have changed.
    bool Handle(const xcb_generic_event_t& event);

private:
    const xcb_atom_t m_selection;
    std::uint8_t m_fixesEvent = 0;  // XFixes' first event; 0 without XFixes
    bool m_running = false;
};
