#pragma once
// Input as the devices of a back end hand it over: each event goes to the window it is meant for,
// as input in the queue of that window's thread, stamped with the message clock. Tests of the
// headless back end hand over input the same way, as its devices.

#include "platform/ui/WindowTypes.h"

#include <memory>
#include <optional>

class MessageQueue;

// A point as mouse messages carry it in lParam.
inline LPARAM PointParameter(POINT point)
{
    return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

// A mouse message in its client form (WM_MOUSEMOVE, WM_LBUTTONDOWN ...) at a point on the screen
// is queued for the thread of the window that would get it now, and finds its window as a thread
// takes it: the newest capture (FocusAndCapture.h), else the deepest shown and enabled window under
// the point then, so that a window made, moved or destroyed meanwhile has its input; a thread hands
// on what has become another thread's (InputRetrieval.h). The wheel (WM_MOUSEWHEEL, the turn in
// wParam's signed high word, any amount) goes to the focus of the foreground window's thread
// instead, else to the foreground window, else as the other input, and keeps the window it was
// queued for. Input with no window under it yet is queued for the thread that input was queued for
// last. A move replaces a move queued for the same window and not yet taken. The point stays inside
// the rectangle of ClipCursor. Returns the window that would get it now: null when none is there,
// or with ERROR_INVALID_PARAMETER for another message.
HWND PostMouseInput(UINT message, POINT screen, WPARAM wParam);

// Mouse input that finds its window as it is taken: all but the wheel's.
bool FindsWindowWhenTaken(UINT message);

// Where mouse input at the point goes now, and whether it goes there as the capture.
struct MouseTarget {
    HWND window = nullptr;
    std::shared_ptr<MessageQueue> queue;
    bool captured = false;
};
// Asks the back end about layered windows: no lock of the layer may be held.
std::optional<MouseTarget> MouseTargetAt(POINT screen);

// The lock keys' toggles as a keyboard reports them before a key.
struct KeyToggles {
    bool capsLock = false;
    bool numLock = false;
};

// A key message (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP) for a top-level window goes to
// the focus of the window's thread when the focus is the window or inside it, else to the window
// itself. The character of a key-down (0 for none) goes with it for TranslateMessage, and the
// toggles, when the device tells them, which the thread's key state takes before the key (so that
// a lock the user set elsewhere holds). Returns the window that gets it; null with
// ERROR_INVALID_PARAMETER for another message or a window that is not top-level.
HWND PostKeyInput(HWND topLevel, UINT message, WPARAM virtualKey, LPARAM keyData, WCHAR character,
    std::optional<KeyToggles> toggles = std::nullopt);
// How a key record carries them (MSG::lPrivate): the character in the low word, then these.
inline constexpr DWORD kRecordHasToggles = DWORD{1} << 16;
inline constexpr DWORD kRecordCapsLock = DWORD{1} << 17;
inline constexpr DWORD kRecordNumLock = DWORD{1} << 18;

// The display placed or sized the top-level window (its window manager moved it), in screen
// coordinates: the window's thread applies the rectangle through SetWindowPos as it takes the record,
// so WM_WINDOWPOSCHANGING may amend it, and a look sees WM_NULL. FALSE with ERROR_INVALID_PARAMETER
// for a window that is not top-level.
inline constexpr UINT kQueuedPlacement = 0x0046;
BOOL PostPlacementInput(HWND topLevel, const RECT& rect);
void TakeQueuedPlacement(const MSG& record);

// Where the last mouse input put the cursor, in screen coordinates.
BOOL GetCursorPos(LPPOINT point);
POINT CursorPosition();

// Confines the mouse input to come to the rectangle (screen coordinates, right and bottom outside);
// null frees it.
BOOL ClipCursor(const RECT* rect);
BOOL GetClipCursor(LPRECT rect);

// The time within which a second press doubles the first, in milliseconds.
UINT GetDoubleClickTime();
