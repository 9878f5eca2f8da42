#pragma once
// A scoped guard that stops a window from painting while a block changes it and repaints it once
// when the block ends. Guards nest: the count of a window's live guards lives in the window itself
// (a window property for each of the two ways), so that guards of unrelated code cooperate. The
// outermost guard's redraw-all flag decides how the window is repainted. Used on the window's thread.

#include "platform/ui/WindowTypes.h"

class CGrfxSetRedraw {
public:
    // With lock update, LockWindowUpdate holds the window (and so its children) back instead of
    // WM_SETREDRAW. A null window makes the guard do nothing.
    CGrfxSetRedraw(HWND window, bool redrawAll = true, bool lockUpdate = false);
    virtual ~CGrfxSetRedraw();
    CGrfxSetRedraw(const CGrfxSetRedraw&) = delete;
    CGrfxSetRedraw& operator=(const CGrfxSetRedraw&) = delete;

private:
    const bool m_lockUpdate;
    const bool m_redrawAll;
    const HWND m_window;
};

// Off counts a guard in and turns drawing off at the first; on counts one out and, at none left,
// turns drawing on and repaints: with redraw all the window, its frame and its children at once,
// else an invalidation of the window without erasing. True when the call changed the drawing state.
bool SetWindowRedraw(HWND window, bool on, bool redrawAll, bool lockUpdate);
// The chosen counter after the change, never below 0; 0 for a window without one.
int IncrementRedrawCounter(HWND window, bool lockUpdate);
int DecrementRedrawCounter(HWND window, bool lockUpdate);
int GetRedrawCounter(HWND window, bool lockUpdate);
