#pragma once
// What the e-mail sender takes of a print or export set: the files of a page it attaches, whom an item
// reaches, and the text of "Email.Txt", which its run reads back as a MIME message.

#include "publishing/PrintExpOutbox.h"

class COptExport;
class CObj;

class CPrintExpEmailRules final : public CPrintExpOutbox::CRules {
public:
    // The set must outlive the rules.
    explicit CPrintExpEmailRules(const COptExport& set) : m_set(set) {}

    void AddPageFiles(const CPrintExpOutboxPage& page, CStringArray& files) const override;
    bool AttachesFiles() const override;
    // A person whose collection keeps e-mail addresses.
    bool KeepsRecipient(const CDataObj& first) const override;
    // A person with an address.
    bool IsDeliverable(const CDataObj& first) const override;
    CString GetMessageText() const override;

    // The person's e-mail address text, which may hold several addresses; empty for anything else.
    static CString GetAddressText(const CDataObj& recipient);

private:
    static CObj* LivePerson(const CDataObj& recipient);

    const COptExport& m_set;
};
