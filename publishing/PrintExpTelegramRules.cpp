/*
 * Answers the outbox's questions about Telegram from the set the rules were built on. The
 * recipient tests rest on one another: GetChatTargets asks KeepsRecipient first, so a deleted
 * recipient has no targets, and IsDeliverable asks whether GetChatTargets found one. Nothing is
 * cached, so a changed set or recipient shows at the next call.
 */
#include "publishing/PrintExpTelegramRules.h"

#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "options/export/OptExport.h"
#include "options/export/OptSending.h"

namespace {

// Calls add once for each piece that is not blank, in the order written: "a; b,,c" gives "a", "b"
// and "c".
template <typename Add>
void SplitList(const CString& text, const Add& add)
{
    CString piece;
    // Runs one past the last character, so that the end of the text closes the last piece as a
    // separator would.
    for (int i = 0; i <= text.GetLength(); ++i) {
        if (i < text.GetLength() && text[i] != L';' && text[i] != L',') {
            piece += text[i];
            continue;
        }
        piece.Trim();
        if (!piece.IsEmpty())
            add(piece);
        piece.Empty();
    }
}

}  // namespace

void CPrintExpTelegramRules::AddPageFiles(const CPrintExpOutboxPage& page, CStringArray& files) const
{
    for (const CString& image : page.images)
        files.Add(image);
    if (!page.document.IsEmpty())
        files.Add(page.document);
    if (!page.calendar.IsEmpty())
        files.Add(page.calendar);
    for (const CString& link : page.links)
        files.Add(link);
}

bool CPrintExpTelegramRules::AttachesFiles() const
{
    return m_set.m_telegramAttachImage || m_set.m_telegramAttachPdfXps || m_set.m_telegramAttachICalendar;
}

bool CPrintExpTelegramRules::KeepsRecipient(const CDataObj& first) const
{
    return first.IsSet() && !first.IsDeleted();
}

bool CPrintExpTelegramRules::IsDeliverable(const CDataObj& first) const
{
    CStringArray targets;
    GetChatTargets(first, targets);
    return targets.GetSize() > 0;
}

bool CPrintExpTelegramRules::ListsFirst(const CDataObj& first) const
{
    return first.GetKind() == kKindTeacher || first.GetKind() == kKindStudent;
}

CString CPrintExpTelegramRules::GetMessageText() const
{
    // The empty line after the "Attach: " lines is written even without attachments, so the text
    // then begins with a line break.
    CString text;
    for (int i = 0; i < m_set.m_telegramOtherAttachments.GetCount(); ++i)
        text += L"Attach: " + m_set.m_telegramOtherAttachments.GetAt(i).m_strText + L"\r\n";
    return text + L"\r\n" + m_set.m_telegramMessage;
}

void CPrintExpTelegramRules::GetChatTargets(const CDataObj& recipient, CStringArray& targets) const
{
    if (!KeepsRecipient(recipient))
        return;
    SplitList(recipient.m_pObj->GetPhone(), [&](const CString& phone) {
        // A phone that normalizes to nothing is no target.
        if (const CString number = NormalizePhone(phone); !number.IsEmpty())
            targets.Add(number);
    });
    SplitList(recipient.m_pObj->GetTelegramChannel(), [&](const CString& channel) { targets.Add(channel); });
}

CString CPrintExpTelegramRules::NormalizePhone(const CString& phone) const
{
    return FormatPhoneNumber(phone, m_set.m_countryCode);
}
