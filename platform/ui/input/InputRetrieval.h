#pragma once
// What the input that back ends queue becomes as its thread takes it off the queue. A mouse record
// finds its window then (Input.h): one of another thread goes on to that thread's queue. It asks
// its window which part lies under the point (WM_NCHITTEST), lets it set the cursor
// (WM_SETCURSOR), lets a press activate the top-level window (WM_MOUSEACTIVATE), and becomes a
// client message in client coordinates or a non-client one with the part's code and the screen
// point; a second press close enough in time and place becomes a double click. None of that
// happens for the window that has the capture: it gets client messages only. A queued activation
// (Activation.h) is carried out as it is taken, and looks like WM_NULL to a look. Keys and buttons
// change the thread's key state (KeyState.h) as they are taken, and keys pass the keyboard hooks.

#include "platform/ui/WindowTypes.h"

#include <optional>

// The message that the record taken from the queue gives; nothing when it is dropped: a press that
// activation eats, a key that a hook discards or whose window has gone, input for a disabled
// window; nothing either for mouse input that went on to another thread or has no window to go to,
// which a look takes off the queue too.
// Only a removal (not a look with PM_NOREMOVE) sets the cursor, activates, changes the key state,
// runs the keyboard hooks and counts towards a double click.
std::optional<MSG> RetrieveInput(const MSG& record, bool remove);
