#pragma once
// Windows frozen while a worker refills them: a locked window stops redrawing, swallows paint,
// erase, key and mouse messages, and shows a progress pie over its centre that the worker's reports
// repaint. The window's thread locks it before starting the worker; the worker reports and unlocks.
// A process-wide registry keeps a record of every window ever locked and subclasses it once for the
// rest of its life, so such a window must not use WM_USER+2 and WM_USER+3 for messages of its own.
// Lock levels nest.

#include "foundation/threads/UtilThreadSafe.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/WindowTypes.h"

#include <initializer_list>
#include <map>
#include <memory>

// wParam: redraw the window, its frame and its children at once when the last level ends.
inline constexpr UINT WM_APP_LOCKED_WINDOW_UNLOCK = WM_USER + 2;
inline constexpr UINT WM_APP_LOCKED_WINDOW_LOCK = WM_USER + 3;

// What the overlay asks of the graphics layer, which installs it at start-up; tests install their
// own. Until then a locked window's drawing is not switched and no indicator is painted.
struct CUtilLockedWindowServices {
    // Drawing off, or on again with a repaint, counted with the window's other redraw guards; on the
    // window's thread.
    void (*setRedraw)(HWND window, bool on, bool redrawAll) = nullptr;
    // The pie of the percentage over the window, on its parent; falling swaps the colours and fills
    // what is left.
    void (*paintProgress)(HWND window, int percent, bool falling) = nullptr;
};

void SetUtilLockedWindowServices(const CUtilLockedWindowServices& services);
const CUtilLockedWindowServices& GetUtilLockedWindowServices();

// The registry's record of one window.
struct CUtilLockedWindow {
    HWND window = nullptr;
    int lockCount = 0;  // locked while above 0
    WNDPROC previousProcedure = nullptr;
    DWORD lockTime = 0;    // the message clock at the latest lock
    int lastPercent = -1;  // -1 before the first report of a lock
};

class CUtilLockedWindows {
public:
    CUtilLockedWindows() = default;
    virtual ~CUtilLockedWindows();
    CUtilLockedWindows(const CUtilLockedWindows&) = delete;
    CUtilLockedWindows& operator=(const CUtilLockedWindows&) = delete;

    // The process's registry.
    static CUtilLockedWindows& Instance();

    // One level more, on the window's thread; the first turns its drawing off and shows 0 percent.
    void LockWindowWhileBusy(HWND window);
    // Repaints the indicator when the report enters another 5-point band, or is 0, once 200 ms have
    // passed since the lock, so that a quick job shows nothing.
    void SetLockedWindowProgress(HWND window, int percent);
    // One level less; the last turns drawing on again, on the window's own thread: from another
    // thread the unlock is sent there, and returns once drawing is on.
    void UnlockWindowAfterBusy(HWND window, bool redrawAll);

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // True when this is the first level.
    bool AddLevel(HWND window);
    // True when this was the last level.
    bool DropLevel(HWND window);
    void Locked(HWND window);

    CLockable<std::map<HWND, std::unique_ptr<CUtilLockedWindow>>> m_windows;
};

// The window when it is visible, the screen point lies in its rectangle and the window found there
// is it or holds it; null otherwise.
HWND IsPointOverWindow(HWND window, POINT screenPoint);
// Sends the mouse message to the first of the windows under the cursor (any first one for a move),
// with the cursor in its client coordinates for moves and left-button presses and releases, and
// gives the capture back to the window that had it. True when one got it.
bool ForwardMouseToWindows(UINT message, WPARAM wParam, LPARAM lParam, std::initializer_list<HWND> windows);
