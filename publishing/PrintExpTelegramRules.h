#pragma once
// What the Telegram sender takes of a print or export set: the files of a page it sends, whom an item
// reaches (the chat targets of its recipient), and the text of "Message.Txt".

#include "publishing/PrintExpOutbox.h"

class COptExport;

class CPrintExpTelegramRules final : public CPrintExpOutbox::CRules {
public:
    // The set must outlive the rules.
    explicit CPrintExpTelegramRules(const COptExport& set) : m_set(set) {}

    void AddPageFiles(const CPrintExpOutboxPage& page, CStringArray& files) const override;
    bool AttachesFiles() const override;
    bool KeepsRecipient(const CDataObj& first) const override;
    // A recipient with a phone number or a channel.
    bool IsDeliverable(const CDataObj& first) const override;
    // Teachers and students miss a phone number, the others a channel.
    bool ListsFirst(const CDataObj& first) const override;
    CString GetMessageText() const override;

    // The phone numbers of a live recipient in the set's country's form, then its channels, in the
    // order written, appended. Phones part at ";" and ",", channels too, each trimmed.
    void GetChatTargets(const CDataObj& recipient, CStringArray& targets) const;
    CString NormalizePhone(const CString& phone) const;

private:
    const COptExport& m_set;
};
