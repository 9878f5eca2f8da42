#pragma once
// The Telegram sender: queues an export's pages as Telegram items in its outbox, and delivers them pass
// after pass: the relay names the chats of the recipients' phone numbers and channels, and each chat
// gets the message text and the item's files over one Bot API connection of the pass. What reached a
// chat is noted in the item's "Sent.Txt" part by part, so that no later pass sends it again.

#include "options/export/OptExport.h"
#include "publishing/PrintExpOutboxSender.h"
#include "publishing/PrintExpTelegramRules.h"

#include <chrono>
#include <map>
#include <memory>

class CInternetRequest;

class CPrintExpTelegramer final : public CPrintExpOutboxSender {
public:
    // The clock of the waits; the tests give one that moves on as it sleeps.
    class CWaitClock {
    public:
        virtual ~CWaitClock() = default;
        virtual std::chrono::steady_clock::time_point Now() const { return std::chrono::steady_clock::now(); }
        virtual void Sleep(std::chrono::milliseconds time) const;
    };

    // The settings of the set as they are now, the bot's three among them.
    explicit CPrintExpTelegramer(const COptExport& set);
    ~CPrintExpTelegramer() override;

    int QueueMessage(const std::vector<CPrintExpOutboxPage>& pages, bool openPreview)
    {
        return m_outbox.QueueMessage(pages, openPreview);
    }

    // The Bot API connection of a pass, reused by every send of it; a failure is noted in the error lines.
    bool Connect();
    void Disconnect();
    // A text or a file to the chat, true when Telegram took it. A refusal appends its description with
    // the target once to the error text; a network failure replaces it.
    bool SendText(const CString& target, const CString& chatId, const CString& text, CStringA* error);
    bool SendFile(const CString& target, const CString& chatId, const CString& path, CStringA* error,
                  const CString& caption);

    void GetChatTargets(const CDataObj& recipient, CStringArray& targets) const
    {
        m_rules.GetChatTargets(recipient, targets);
    }
    CString NormalizePhone(const CString& phone) const { return m_rules.NormalizePhone(phone); }
    CString GetChatId(const CString& target) const;
    // The chats of the items' recipients from the relay: items without any chat move into "Not Sent" and
    // leave the list, every unreached target is named in notSubscribed ("item (target)" and a
    // line feed). False when the relay failed.
    bool FetchChats(CStringArray& items, CString* notSubscribed);
    // The text with the recipients' name, code and note in place of their placeholders, escaped so
    // that Telegram shows them as they are.
    static CString FillMessageFields(const CString& text, const CDataObjs& recipients);

    // For the tests.
    void SetWaitClock(std::unique_ptr<CWaitClock> clock) { m_clock = std::move(clock); }
    const CString& GetErrorLines() const { return m_errorLines; }

private:
    void Run() override { SendAll(); }
    CString GetFailedPassText() const override;

    void SendAll();
    void LoadMessage();
    // The items of a pass, until one ends it.
    void DeliverItems(const CStringArray& items);
    // After "too many requests": the wait the answer asks for, counted down in the progress window.
    void WaitAfterTooManyRequests(const CStringA& error);
    bool SendItem(const CString& item, CStringA* error);
    // Each list an entry a line.
    bool AskSendAnyway(bool hasItems, const CString& missingPhone, const CString& missingChannel,
                       const CString& notSubscribed) const;
    void ShowWaiting(int seconds);
    // A POST of the body to the Bot API method: the status, 0 when nothing was answered, with the
    // answer's body or the network's failure.
    long Post(const char* method, const CStringA& contentType, const CStringA& body, CStringA& answer,
              CStringA& failure);
    void AddFailure(const CString& target, long status, const CStringA& answer, const CStringA& failure,
                    CStringA* error) const;

    const COptExport m_set;
    const CPrintExpTelegramRules m_rules{m_set};
    CString m_botToken;
    CString m_botUserName;
    std::unique_ptr<CInternetRequest> m_connection;
    std::map<CString, CString> m_chats;
    CString m_messageText;
    std::unique_ptr<CWaitClock> m_clock = std::make_unique<CWaitClock>();
};
