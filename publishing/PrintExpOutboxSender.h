#pragma once
// What the e-mail and Telegram senders share: the run that delivers an outbox pass after pass, a pause
// of a minute between passes, and the stop.

#include "platform/win/BaseTypes.h"
#include "publishing/PrintExpOutbox.h"
#include "publishing/PrintExpProgressRun.h"

#include <chrono>

class CUtilMimeMessage;

class CPrintExpOutboxSender : public CPrintExpProgressRun {
public:
    // Asks how an interrupted run goes on: 5808 retry, 5809 send anew, 2 cancel.
    int AskRetry(int queued, int sent, const RECT& rect, CWnd* owner);
    // On the main frame's thread: the progress window opens, the frame holds the sender in its slot and
    // the run starts. False, nothing started, when the window or the thread cannot be made.
    bool StartSending(const RECT& rect);

    CPrintExpOutbox& GetOutbox() { return m_outbox; }
    CString GetProgressTitle() const;
    // The line announcing the next pass, a minute from now.
    static CString GetRetryText();

    // For the tests: the pause between passes instead of a minute.
    void SetPassPause(std::chrono::milliseconds pause) { m_passPause = pause; }

protected:
    // The folders "<data folder><folder>\Preview\" and "...\Outbox\"; the rules must outlive the base.
    CPrintExpOutboxSender(Slot slot, const CString& folder, const CString& messageFile,
                          const CPrintExpOutbox::CRules& rules, UINT sentPhrase, const char* threadName);

    void UpdateProgressTitle() { SetProgressTitle(GetProgressTitle()); }
    // With the text that tells what the run waits for; empty for the plain one.
    void ShowSending(const CString& pleaseWait = CString());
    // The pass's outcome: the window closes for an empty run, and a pass that reached the server
    // shows its success or what failed.
    void ShowPassResult();
    virtual CString GetFailedPassText() const;
    // Sent to the main frame, which shows it modally: its answer.
    int AskThroughMainFrame(const CString& title, const CString& text, int height = 400) const;
    // The pause before the next pass, ended early by a stop; false when stopped.
    bool PauseBeforeNextPass() const;
    // The outbox's message file as a MIME message, its "Attach" fields that name existing files taken
    // as the other attachments.
    void LoadMessageFile(CUtilMimeMessage& message);
    CString GetSentIcon() const;

    CPrintExpOutbox m_outbox;
    const UINT m_sentPhrase;
    int m_total = 0;
    int m_sent = 0;
    bool m_connected = false;
    CString m_errorLines;
    CStringArray m_otherAttachments;

private:
    std::chrono::milliseconds m_passPause = std::chrono::minutes(1);
};
