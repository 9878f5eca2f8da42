#pragma once
// What the e-mail and Telegram senders share: the run that delivers an outbox pass after pass on a
// thread of its own, keeping the machine awake, with its progress in a modeless message window, a
// pause of a minute between passes, and the stop. A sender made for a run belongs to its run thread
// once the run started, which deletes it at the end, after the main frame let go of it.

#include "app/VantorFrameSender.h"
#include "controls/message/IntelliHelpOwner.h"
#include "platform/win/BaseTypes.h"
#include "publishing/PrintExpOutbox.h"

#include <atomic>
#include <chrono>

class CIntelliHelpDlg;
class CUtilMimeMessage;

class CPrintExpOutboxSender : public CIntelliHelpOwner, public CVantorFrameSender {
public:
    CPrintExpOutboxSender(const CPrintExpOutboxSender&) = delete;
    CPrintExpOutboxSender& operator=(const CPrintExpOutboxSender&) = delete;
    virtual ~CPrintExpOutboxSender() = default;

    CPrintExpOutbox& GetOutbox() { return m_outbox; }

    // Asks how an interrupted run goes on: 5808 retry, 5809 send anew, 2 cancel.
    int AskRetry(int queued, int sent, const RECT& rect, CWnd* owner);
    // On the main frame's thread: the progress window opens, the frame holds the sender in its slot and
    // the run starts. False, nothing started, when the window or the thread cannot be made.
    bool StartSending(const RECT& rect);
    void BringProgressToTop() override;
    // The progress window, still open with the run's last text, no longer calls the sender.
    void OnRunEnded() override;
    // Null before the run starts and once the window answered.
    HWND GetProgressWindow() const { return m_progressWnd; }

    CString GetProgressTitle() const;
    // The line announcing the next pass, a minute from now.
    static CString GetRetryText();

    // For the tests: the pause between passes instead of a minute.
    void SetPassPause(std::chrono::milliseconds pause) { m_passPause = pause; }
    bool IsCancelled() const { return m_cancelled; }

protected:
    void Cancel() { m_cancelled = true; }
    // The folders "<data folder><folder>\Preview\" and "...\Outbox\"; the rules must outlive the base.
    CPrintExpOutboxSender(Slot slot, const CString& folder, const CString& messageFile,
                          const CPrintExpOutbox::CRules& rules, UINT sentPhrase, const char* threadName);

    // On the run thread, pass after pass until cancelled or everything is sent.
    virtual void Run() = 0;
    // On the main frame's thread as the run starts.
    virtual void OnStart() {}
    // An answer of the progress window other than a stop, before the run ends.
    virtual void OnAnswer(int /*answer*/) {}
    // The progress window's answer: the run stops after the item in hand. The frame's slot is emptied
    // here, on its own thread.
    void OnHelpCommand(CIntelliHelpView* view, int answer) override;

    void UpdateProgressTitle();
    // With the text that tells what the run waits for; empty for the plain one.
    void ShowSending(const CString& pleaseWait = CString());
    // The pass's outcome: the window closes for an empty run, and a pass that reached the server
    // shows its success or what failed.
    void ShowPassResult();
    virtual CString GetFailedPassText() const;
    void SetProgressText(const CString& markup, bool wait = false) const;
    void PostToProgress(UINT message) const;
    // Sent to the main frame, which shows it modally: its answer.
    int AskThroughMainFrame(const CString& title, const CString& text, int height = 400) const;
    // The pause before the next pass, ended early by a stop; false when stopped.
    bool PauseBeforeNextPass() const;
    // The outbox's message file as a MIME message, its "Attach" fields that name existing files taken
    // as the other attachments.
    void LoadMessageFile(CUtilMimeMessage& message);
    // The Stop link that ends every text of a running pass.
    static CString GetStopLink();
    // A phrase's icon in the messages' size: its key text and its index.
    static CString IconKey(UINT phrase);
    static int IconIndex(UINT phrase);
    // A link "@{}+{[icon]>text}+{answer}" with the phrase's text.
    static CString PhraseLink(UINT phrase, UINT icon, int answer);
    CString GetSentIcon() const;

    CPrintExpOutbox m_outbox;
    const Slot m_slot;
    const UINT m_sentPhrase;
    HWND m_mainWnd = nullptr;
    int m_total = 0;
    int m_sent = 0;
    bool m_connected = false;
    CString m_errorLines;
    CStringArray m_otherAttachments;

private:
    static int RunThread(LPVOID sender);
    void TellFrame(WPARAM operation);

    const char* const m_threadName;
    std::atomic<HWND> m_progressWnd = nullptr;
    CIntelliHelpDlg* m_progress = nullptr;  // UI thread only
    std::atomic<bool> m_cancelled = false;
    std::chrono::milliseconds m_passPause = std::chrono::minutes(1);
};
