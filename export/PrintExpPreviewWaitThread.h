#pragma once
// The wait window of an export run on a UI thread of its own, so that it stays responsive while the
// run keeps the dialog's thread busy: it says what is being generated and offers Cancel, which sets
// the run's cancel flag for the run to see at its next step. The window is made, served and destroyed
// on its thread; the run writes its progress texts into it once it came up.

#include "platform/mfc/WinThread.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"

#include <atomic>
#include <memory>

class CPrintExpRun;

class CPrintExpPreviewWaitThread final : public CWinThread {
public:
    static constexpr int kCancelAnswer = 2;
    // How long the starter waits for the window, in steps of 50 ms.
    static constexpr int kWindowPolls = 10;
    static constexpr DWORD kWindowPoll = 50;
    static constexpr int kShowDelay = 500;

    // The window's markup for the target of a run, and for the preview.
    static CString FormatWaitText(int target, bool preview);

    // Starts the thread of the wait window of the run for the target, anchored at the screen rectangle,
    // and waits up to half a second for the window, which then takes the run's progress texts; a window
    // that comes later shows none. Null when no thread could start.
    static std::unique_ptr<CPrintExpPreviewWaitThread> Start(CPrintExpRun& run, int target, const CRect& anchor,
                                                             bool preview);
    // The run's texts stop, then the window and its thread end; it returns once the thread is gone.
    void Stop();
    ~CPrintExpPreviewWaitThread() override;

    BOOL InitInstance() override;
    BOOL OnIdle(LONG count) override;
    int ExitInstance() override;

    // The window while it is up, null before and after.
    HWND GetWindow() const { return m_window.load(); }

private:
    CPrintExpPreviewWaitThread(CPrintExpRun& run, const CRect& anchor, int target, bool preview);

    CPrintExpRun& m_run;
    CRect m_anchor;
    int m_target;
    bool m_preview;
    std::atomic<HWND> m_window{nullptr};
    // Written by the window on this thread as it is answered.
    int m_answer = 0;
    bool m_stopped = false;
};
