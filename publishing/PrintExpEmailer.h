#pragma once
// The e-mail sender: queues an export's pages as e-mail items in its outbox, and delivers them pass
// after pass over one SMTP session each, every item a message to the addresses of its recipient with
// the item's files and the message file's own attachments.

#include "options/export/OptExport.h"
#include "publishing/PrintExpEmailRules.h"
#include "publishing/PrintExpOutboxSender.h"

#include <memory>
#include <string>

class CUtilSmtp;
class ECSmtp;

class CPrintExpEmailer final : public CPrintExpOutboxSender {
public:
    // The settings of the set as they are now: a running run does not see them change.
    explicit CPrintExpEmailer(const COptExport& set);
    ~CPrintExpEmailer() override;

    int QueueMessage(const std::vector<CPrintExpOutboxPage>& pages, bool openPreview)
    {
        return m_outbox.QueueMessage(pages, openPreview);
    }

    // The user's text of a failure, with the server's last reply and the system's error.
    CString FormatSmtpError(const ECSmtp& error) const;
    // The addresses of an address text: pieces between ";", "," or blanks, without angle brackets.
    static std::vector<std::string> SplitAddresses(const CString& text);

private:
    void OnStart() override { ApplyServerSettings(); }
    void OnAnswer(int answer) override;
    void Run() override { SendAll(); }

    void ApplyServerSettings();
    void SendAll();
    void CreateSmtpClient();
    void LoadMessage();
    void ConnectServer();
    // What the window shows when a pass cannot reach the server: it waits for the next pass.
    void ShowConnectionFailure(const ECSmtp& error) const;
    bool ConfirmUndeliverable(const CString& names) const;
    // The user's own files go to every recipient: shown, and asked about, once a run.
    bool ConfirmOtherAttachments() const;
    // Asks through the main frame with a Continue and a Cancel link between the text and its details;
    // true for Continue, else the progress window closes.
    bool AskToContinue(const CString& title, const CString& text, const CString& details) const;
    // Recipients and attachments of the item; false, leaving the client without either, when its
    // first recipient is no longer deliverable.
    bool PrepareItem(const CString& item, CString* address);
    // Sends the item: sent, failed for this pass, or refused for good.
    enum class Outcome { kSent, kFailed, kRefused };
    Outcome SendItem(const CString& item);
    void AddFailureLine(const CString& item, const CString& address, const CString& error);

    const COptExport m_set;
    const CPrintExpEmailRules m_rules{m_set};
    CString m_host;
    int m_port = 0;
    int m_security = 0;
    CString m_login;
    CString m_password;
    bool m_allowPlainLogin = false;
    CString m_trustedCertificates;
    std::unique_ptr<CUtilSmtp> m_smtp;
};
