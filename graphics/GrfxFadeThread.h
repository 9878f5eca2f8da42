#pragma once
// The fades of hover highlights and badges: one process-wide thread steps every running fade of every
// window every 40 ms and posts each new value to the window that owns it, which repaints with it. It
// sleeps on its wake event while no fade runs. Start-up makes it from its run-time class and keeps it
// in g_pFadeThread; the end of the program stops it with StopAndDelete.

#include "foundation/threads/UtilThreadSafe.h"
#include "platform/mfc/WinThread.h"
#include "platform/ui/WindowTypes.h"

#include <atomic>
#include <map>

// wParam: the element's id; lParam: the value.
inline constexpr UINT WM_APP_FADE_STEP = 3334;

// One running fade: the value goes from `from` to `to` by `step` a tick, or, reversed, is posted
// counted down from `to` toward 0.
struct CGrfxFadeElement {
    HWND window = nullptr;
    DWORD id = 0;  // the window's number for what fades, 0 for a button's hover level
    bool reverse = false;
    int from = 0;
    int to = 0;
    int current = 0;
    int step = 1;
};

// The running fades of one window, by element id.
class CGrfxFadeElements {
public:
    virtual ~CGrfxFadeElements() = default;

    std::map<DWORD, CGrfxFadeElement> elements;
};

class CGrfxFadeThread : public CWinThread {
    DECLARE_DYNCREATE(CGrfxFadeThread)

public:
    CGrfxFadeThread();
    ~CGrfxFadeThread() override;

    // Starts a fade, or keeps one running in the same direction, or restarts one running the other
    // way. From at or beyond to animates nothing: it ends a running fade of the element and posts
    // the end value at once. Called on any thread.
    void StartFade(HWND window, DWORD id, bool reverse, int from, int to, int step);
    // Ends the element's fade; a final value other than -1 is posted when the window has fades.
    void StopFade(HWND window, DWORD id, int finalValue);
    // Steps every fade once, posting each value and dropping the fades that reached their end and the
    // windows left without any; true while fades remain. The thread's loop calls it every 40 ms.
    bool Tick();
    // Ends the thread, waiting for it, and deletes the object.
    void StopAndDelete();

    BOOL InitInstance() override;
    // Sleeps on the wake event, then ticks until no fade is left.
    int Run() override;
    // At most one waiting message, without waiting; WM_KICKIDLE is dropped. False when none waited.
    BOOL PumpMessage() override;

private:
    CLockable<std::map<HWND, CGrfxFadeElements>> m_fades;
    HANDLE m_wake = nullptr;  // auto-reset: starts before the thread wakes wake it once
    std::atomic<bool> m_stop = false;
};

// The process's fade thread: null until whoever starts it (start-up, a test) sets it.
extern CGrfxFadeThread* g_pFadeThread;
