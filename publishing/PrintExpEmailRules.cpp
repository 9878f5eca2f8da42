/*
 * Applies the export set and the recipient's live object to the decisions about an e-mail.
 * KeepsRecipient asks whether the person's collection has the e-mail field enabled, IsDeliverable
 * whether this person's field holds any text; both rest on LivePerson, which turns a deleted
 * object or one that is no person into null. The set is read anew at each call.
 */
#include "publishing/PrintExpEmailRules.h"

#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "options/export/OptExport.h"

void CPrintExpEmailRules::AddPageFiles(const CPrintExpOutboxPage& page, CStringArray& files) const
{
    for (const CString& image : page.images)
        files.Add(image);
    if (!page.document.IsEmpty())
        files.Add(page.document);
    if (!page.calendar.IsEmpty())
        files.Add(page.calendar);
}

bool CPrintExpEmailRules::AttachesFiles() const
{
    // Speaks of the files made for a page; m_otherAttachments do not count here.
    return m_set.m_attachImage || m_set.m_attachPdfXps || m_set.m_attachICalendar;
}

CObj* CPrintExpEmailRules::LivePerson(const CDataObj& recipient)
{
    CObj* obj = recipient.m_pObj;
    return obj != nullptr && !obj->IsDeleted() && obj->IsPerson() ? obj : nullptr;
}

bool CPrintExpEmailRules::KeepsRecipient(const CDataObj& first) const
{
    const CObj* person = LivePerson(first);
    CObjs* collection = person != nullptr ? person->GetObjs(-1) : nullptr;
    const CObjPropertyInfo* email = collection != nullptr ? collection->m_infos.Find(kPropEmail) : nullptr;
    return email != nullptr && email->m_bEnabled;
}

bool CPrintExpEmailRules::IsDeliverable(const CDataObj& first) const
{
    return !GetAddressText(first).IsEmpty();
}

CString CPrintExpEmailRules::GetAddressText(const CDataObj& recipient)
{
    CString address;
    if (CObj* person = LivePerson(recipient))
        person->GetPropertyText(address, kPropEmail);
    // Trimmed, so a field of blanks counts as no address.
    return address.Trim();
}

CString CPrintExpEmailRules::GetMessageText() const
{
    CString text = L"From: " + m_set.m_emailFrom + L" <" + m_set.m_emailFromAddress + L">\r\n";
    if (!m_set.m_emailReplyTo.IsEmpty())
        text += L"Reply-To: <" + m_set.m_emailReplyTo + L">\r\n";
    text += L"Subject: " + m_set.m_emailSubject + L"\r\n";
    // Each further file gets an "Attach" line of its own, so this field may occur several times.
    for (int i = 0; i < m_set.m_otherAttachments.GetCount(); ++i)
        text += L"Attach: " + m_set.m_otherAttachments.GetAt(i).m_strText + L"\r\n";
    // The empty line ends the header, so a message that begins like a field, such as "Subject: x",
    // stays part of the text.
    return text + L"\r\n" + m_set.m_emailMessage;
}
