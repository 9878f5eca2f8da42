#include "publishing/PrintExpOutbox.h"

#include "controls/ShellHelpers.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilFolderTree.h"
#include "foundation/files/UtilFileLists.h"
#include "foundation/files/UtilPath.h"
#include "foundation/net/TransferFileText.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/files/FileSystem.h"
#include "platform/win/processes/Thread.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

namespace {

constexpr UINT kActivitiesPhrase = 2507;
constexpr int kFolderAttempts = 10;
constexpr const wchar_t* kTrimmed = L" \r\n";

bool IsItem(const CString& name)
{
    return name.CompareNoCase(CPrintExpOutbox::kSent) != 0 && name.CompareNoCase(CPrintExpOutbox::kNotSent) != 0;
}

}  // namespace

CPrintExpOutbox::CPrintExpOutbox(const CString& root, const CString& messageFileName, const CRules& rules)
    : m_preview(root + L"Preview\\"), m_outbox(root + L"Outbox\\"), m_messageFileName(messageFileName), m_rules(rules)
{
}

int CPrintExpOutbox::QueueMessage(const std::vector<CPrintExpOutboxPage>& pages, bool openPreview)
{
    DeleteFolderTree(m_preview, nullptr, false, true);
    CreateFolderPath(m_preview);
    int count = 0;
    CStringArray files;
    for (size_t i = 0; i < pages.size(); ++i) {
        const CPrintExpOutboxPage& page = pages[i];
        m_rules.AddPageFiles(page, files);
        if (i + 1 < pages.size() && pages[i + 1].recipients == page.recipients)
            continue;
        if (files.GetSize() > 0 || !m_rules.AttachesFiles()) {
            ++count;
            MakeItem(MakeUniquePath(m_preview + ItemName(page, count)) + L"\\", page, files);
        }
        files.RemoveAll();
    }
    // As it stands: a file without header lines begins with the empty line that ends the header, which
    // the trimming of WriteTextFile would take.
    SaveFileText(m_preview + m_messageFileName, CStringA(static_cast<LPCTSTR>(m_rules.GetMessageText())));
    if (openPreview && count > 0)
        ShellOpen(m_preview, SW_SHOWNORMAL);
    return count;
}

CString CPrintExpOutbox::ItemName(const CPrintExpOutboxPage& last, int number) const
{
    CString name;
    if (last.recipients.GetCount() > 1 && last.recipients.GetAt(0).GetKind() == kKindActivity)
        name = GetPhrase(kActivitiesPhrase);
    else
        name = last.recipients.Format(CObjTextFormat().SetMaxCount(5));
    name = MakeValidFileName(name);
    // Dots or blanks alone would name the preview folder itself.
    if (name.IsEmpty())
        name.Format(L"%d", number);
    return name;
}

void CPrintExpOutbox::MakeItem(const CString& folder, const CPrintExpOutboxPage& last, const CStringArray& files) const
{
    for (int attempt = 1; !CreateFolderPath(folder) && attempt < kFolderAttempts; ++attempt)
        Sleep(10);
    for (INT_PTR f = 0; f < files.GetSize(); ++f)
        MoveFile(files[f], folder + GetPathFileName(files[f]));
    if (last.recipients.GetCount() > 0 && m_rules.KeepsRecipient(last.recipients.GetAt(0)))
        WriteTextFile(folder + kIdFile, last.recipients.GetText());
}

int CPrintExpOutbox::PrepareOutboxFolders() const
{
    CreateFolderPath(m_outbox + kSent);
    CreateFolderPath(m_outbox + kNotSent);
    CStringArray names;
    ListSubFolderNames(m_outbox, names);
    return std::max(0, static_cast<int>(names.GetSize()) - 2);
}

int CPrintExpOutbox::GetSentCount() const
{
    CStringArray names;
    ListSubFolderNames(m_outbox + kSent, names);
    return static_cast<int>(names.GetSize());
}

int CPrintExpOutbox::ListOutbox(CStringArray& items, CString* firstList, CString* secondList) const
{
    PrepareOutboxFolders();
    CStringArray names;
    ListSubFolderNames(m_outbox, names);
    items.RemoveAll();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        if (!IsItem(names[i]))
            continue;
        const CDataObjs recipients = ReadRecipients(names[i]);
        const CDataObj first = recipients.GetCount() > 0 ? recipients.GetAt(0) : CDataObj();
        if (m_rules.IsDeliverable(first)) {
            items.Add(names[i]);
            continue;
        }
        CString* list = secondList != nullptr && !m_rules.ListsFirst(first) ? secondList : firstList;
        if (list != nullptr) {
            *list += names[i] + L"\n";
            MoveToNotSent(names[i]);
        }
    }
    return static_cast<int>(items.GetSize());
}

CDataObjs CPrintExpOutbox::ReadRecipients(const CString& item) const
{
    CDataObjs recipients;
    if (CString text; ReadTextFile(m_outbox + item + L"\\" + kIdFile, text))
        recipients.FromText(text, -1, 0);
    return recipients;
}

bool CPrintExpOutbox::MoveInto(const CString& item, const wchar_t* folder) const
{
    return CopyFolderTree(m_outbox + item, m_outbox + folder + L"\\" + item, true, true, nullptr);
}

bool CPrintExpOutbox::ReplaceOutboxWithPreview() const
{
    DeleteFolderTree(m_outbox, nullptr, false, true);
    CreateFolderPath(m_outbox);
    return CopyFolderTree(m_preview, m_outbox, false, true, nullptr);
}

bool CPrintExpOutbox::ReadTextFile(const CString& path, CString& text)
{
    text = CString(static_cast<const char*>(LoadFileText(path)));
    text.Trim(kTrimmed);
    return !text.IsEmpty();
}

void CPrintExpOutbox::WriteTextFile(const CString& path, const CString& text)
{
    CString trimmed = text;
    trimmed.Trim(kTrimmed);
    SaveFileText(path, CStringA(static_cast<const wchar_t*>(trimmed)));
}
