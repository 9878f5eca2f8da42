#pragma once
// A run of the publishing layer on a thread of its own, kept awake, with its progress in a modeless
// message window and the main frame's sender slot taken and left through the frame's thread calls. A
// run made on the frame's thread belongs to its thread once it started, which deletes it at the end,
// after the frame let go of it.

#include "app/VantorFrameSender.h"
#include "controls/message/IntelliHelpOwner.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <atomic>

class CIntelliHelpDlg;
struct CIntelliHelpParams;

class CPrintExpProgressRun : public CIntelliHelpOwner, public CVantorFrameSender {
public:
    CPrintExpProgressRun(const CPrintExpProgressRun&) = delete;
    CPrintExpProgressRun& operator=(const CPrintExpProgressRun&) = delete;
    virtual ~CPrintExpProgressRun() = default;

    void BringProgressToTop() override;
    // The progress window, still open with the run's last text, no longer calls the run.
    void OnRunEnded() override;
    // Null before the run starts and once the window answered.
    HWND GetProgressWindow() const { return m_progressWnd; }
    bool IsCancelled() const { return m_cancelled; }

protected:
    CPrintExpProgressRun(Slot slot, const char* threadName);

    // On the main frame's thread: the progress window opens as asked, with a taskbar button of its
    // own, the frame holds the run in its slot and the thread starts. False, nothing started, when the
    // window or the thread cannot be made.
    bool StartRun(const CIntelliHelpParams& params, const CString& title, int windowData = 0);
    // On the run thread.
    virtual void Run() = 0;
    // On the main frame's thread as the run starts.
    virtual void OnStart() {}
    // An answer of the progress window, before the run is told to stop.
    virtual void OnAnswer(int /*answer*/) {}
    // The progress window's answer closes it: the run stops after the item in hand. The frame's slot
    // is emptied here, on its own thread.
    void OnHelpCommand(CIntelliHelpView* view, int answer) override;
    void Cancel() { m_cancelled = true; }

    // Set at once, repainted before the call returns.
    void SetProgressTitle(const CString& title) const;
    // The window deletes the text; wait sends it, else it is posted. A refit fits the window's height
    // to the new text.
    void SetProgressText(const CString& markup, bool wait = false, bool refit = false) const;
    void PostToProgress(UINT message) const;

    // A phrase's icon in the messages' size: its key text and its index.
    static CString IconKey(UINT phrase);
    static int IconIndex(UINT phrase);
    // A link "@{}+{[icon]>text}+{answer}" with the phrase's text.
    static CString PhraseLink(UINT phrase, UINT icon, int answer);

    // The Stop link that ends every text of a running pass.
    static CString GetStopLink();

    static constexpr int kWindowWidth = 300;
    static constexpr int kWindowHeight = 400;
    const HWND m_mainWnd;

private:
    static int RunThread(LPVOID run);
    void TellFrame(WPARAM operation);

    const Slot m_slot;
    const char* const m_threadName;
    std::atomic<HWND> m_progressWnd = nullptr;
    CIntelliHelpDlg* m_progress = nullptr;  // UI thread only
    std::atomic<bool> m_cancelled = false;
};
