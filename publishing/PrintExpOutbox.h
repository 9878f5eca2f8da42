#pragma once
// The folders of a sender of messages. An export for the sender fills its preview folder with one item
// folder per run of pages with the same recipients, each holding their files and "ID.Txt", the
// recipients' stored reference text, and writes the message file that every item shares at the root.
// A run sends from the outbox, into which a send anew moves the preview; beside its items the outbox
// keeps "Sent" and "Not Sent". The folders outlive the program, so that a stopped run can go on.

#include "platform/mfc/values/String.h"
#include "platform/mfc/values/Array.h"
#include "publishing/PrintExpOutboxPage.h"

#include <vector>

class CPrintExpOutbox {
public:
    // What one kind of sender decides.
    class CRules {
    public:
        // Appends the page's files that an item takes, in their order.
        virtual void AddPageFiles(const CPrintExpOutboxPage& page, CStringArray& files) const = 0;
        // Whether a group of pages without files is left out: the sender attaches files.
        virtual bool AttachesFiles() const = 0;
        // Whether "ID.Txt" is written for an item whose first recipient this is.
        virtual bool KeepsRecipient(const CDataObj& first) const = 0;
        virtual bool IsDeliverable(const CDataObj& first) const = 0;
        // Whether an undeliverable item is named in the first list of ListOutbox or the second.
        virtual bool ListsFirst(const CDataObj& /*first*/) const { return true; }
        // The message file's text.
        virtual CString GetMessageText() const = 0;

    protected:
        ~CRules() = default;
    };

    // The folders "<root>Preview\" and "<root>Outbox\", with their message file's name.
    CPrintExpOutbox(const CString& root, const CString& messageFileName, const CRules& rules);

    const CString& GetPreviewFolder() const { return m_preview; }
    const CString& GetOutboxFolder() const { return m_outbox; }
    CString GetMessageFile() const { return m_outbox + m_messageFileName; }

    // Fills the emptied preview folder; the number of items made. Two groups never share a folder: a
    // taken name gets " (2)", " (3)" and so on, and a name that leaves nothing valid the item's number.
    int QueueMessage(const std::vector<CPrintExpOutboxPage>& pages, bool openPreview);
    // Makes "Sent" and "Not Sent"; the number of queued items.
    int PrepareOutboxFolders() const;
    int GetSentCount() const;
    // The deliverable items in the file system's order; each undeliverable one moves into "Not Sent"
    // and, with its list given, is named there followed by a line feed. The number of items listed.
    int ListOutbox(CStringArray& items, CString* firstList, CString* secondList = nullptr) const;
    // The recipients that the item's "ID.Txt" names; none when it names none or cannot be read.
    CDataObjs ReadRecipients(const CString& item) const;
    // The item's folder moved under its name into "Sent" or "Not Sent"; false when something stayed.
    bool MoveToSent(const CString& item) const { return MoveInto(item, kSent); }
    bool MoveToNotSent(const CString& item) const { return MoveInto(item, kNotSent); }
    // Sending anew: the outbox emptied, "Sent" and "Not Sent" too, and the preview moved into it.
    bool ReplaceOutboxWithPreview() const;

    // The whole file as UTF-8, trimmed of blanks and line ends at both ends; false when that is empty.
    static bool ReadTextFile(const CString& path, CString& text);
    // Trimmed the same way, as UTF-8 without a byte-order mark; a failure is silent.
    static void WriteTextFile(const CString& path, const CString& text);

    static constexpr const wchar_t* kSent = L"Sent";
    static constexpr const wchar_t* kNotSent = L"Not Sent";
    static constexpr const wchar_t* kIdFile = L"ID.Txt";

private:
    CString ItemName(const CPrintExpOutboxPage& last, int number) const;
    void MakeItem(const CString& folder, const CPrintExpOutboxPage& last, const CStringArray& files) const;
    bool MoveInto(const CString& item, const wchar_t* folder) const;

    CString m_preview;
    CString m_outbox;
    CString m_messageFileName;
    const CRules& m_rules;
};
