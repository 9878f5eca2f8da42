// The main frame's restore of backups: a shared file's backups that the server keeps, and a local
// file's copies in the auto-backup folders.

#include "app/VantorFrameDialogs.h"
#include "app/VantorMainFrame.h"
#include "app/VantorUIThread.h"
#include "document/VantorDoc.h"
#include "document/VantorFileDesc.h"
#include "document/VantorRemoteConnection.h"
#include "foundation/files/UtilFileLists.h"
#include "foundation/files/UtilPath.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/menus/Menu.h"
#include "platform/win/files/FileSystem.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <array>
#include <cmath>
#include <mutex>

namespace {

constexpr UINT kRestoreWaitPhrase = 5455;
constexpr UINT kStartFileMenuContext = 280;
// Beyond this many days either way the clocks' difference is no span.
constexpr double kLongestClockSpan = 3615897;

// The auto-backup settings beside the enabled flag: the folders that the local restore looks in, and
// the disk limit.
struct AutoBackupSettings {
    std::mutex lock;
    std::array<CString, 2> folders;
    int diskLimit = 100;
};

AutoBackupSettings& TheAutoBackupSettings()
{
    static AutoBackupSettings settings;
    return settings;
}

COleDateTimeSpan SpanToServerClock(const COleDateTime& serverTime)
{
    COleDateTimeSpan span = COleDateTime::GetCurrentTime() - serverTime;
    if (span.GetStatus() == COleDateTimeSpan::valid && std::fabs(span.GetTotalDays()) > kLongestClockSpan)
        span.m_status = COleDateTimeSpan::invalid;
    return span;
}

// The backup over the file, through a copy beside it that takes the file's place once complete: a
// copy that fails leaves the file as it was.
bool ReplaceWithBackup(const CString& backup, const CString& path)
{
    const CString partial = MakeUniquePath(path + L".restoring");
    // A copy that fails takes its leftover with it.
    if (!CopyFile(backup, partial, TRUE))
        return false;
    if (!MoveFileEx(partial, path, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFile(partial);
        return false;
    }
    return true;
}

}  // namespace

void CVantorMainFrame::SetAutoBackupFolders(const CString& first, const CString& second)
{
    AutoBackupSettings& shared = TheAutoBackupSettings();
    std::lock_guard lock(shared.lock);
    shared.folders = {first, second};
}

std::array<CString, 2> CVantorMainFrame::GetAutoBackupFolders()
{
    AutoBackupSettings& shared = TheAutoBackupSettings();
    std::lock_guard lock(shared.lock);
    return shared.folders;
}

void CVantorMainFrame::SetAutoBackupDiskLimit(int megabytes)
{
    AutoBackupSettings& shared = TheAutoBackupSettings();
    std::lock_guard lock(shared.lock);
    shared.diskLimit = megabytes;
}

int CVantorMainFrame::GetAutoBackupDiskLimit()
{
    AutoBackupSettings& shared = TheAutoBackupSettings();
    std::lock_guard lock(shared.lock);
    return shared.diskLimit;
}

void CVantorMainFrame::OnUpdateRestore(CCmdUI* command)
{
    const bool connected = GetSharingClient() != nullptr;
    const bool startFileMenu =
        command->m_pMenu != nullptr && GetMenuContextHelpId(command->m_pMenu->GetSafeHmenu()) == kStartFileMenuContext;
    command->Enable(connected && (startFileMenu || m_thread.GetDocument() != nullptr));
}

void CVantorMainFrame::OnRestore()
{
    CVantorDoc* const document = m_thread.GetDocument();
    if (GetSharingClient() == nullptr || document == nullptr)
        return;
    RestoreFromServer(document->GetFileDesc().m_strPath, GetFileButtonAnchor());
}

void CVantorMainFrame::RestoreListedFile(int index)
{
    CVantorRemoteConnection* const client = GetSharingClient();
    if (client == nullptr)
        return;
    // The start area lists no other entries.
    if (const std::optional<CVantorFileDesc> file = GetSharedFile(*client, index))
        RestoreFromServer(file->m_strPath, GetStartAreaAnchor(kFirstFileLink + index));
}

void CVantorMainFrame::RestoreFromServer(const CString& name, const RECT& anchor)
{
    CVantorRemoteConnection* const client = GetSharingClient();
    if (client == nullptr)
        return;
    const CString wait = GetPhrase(kRestoreWaitPhrase);
    const int listed = client->RequestBackupList(name);
    if (client->WaitForReply(CVantorRemoteConnection::kMessageBackups, listed, wait, anchor) !=
        CVantorRemoteConnection::kReplyReceived)
        return;
    const auto choose = GetFrameDialogs().chooseBackups;
    CVantorRestoreChoice choice;
    const CString title = GetPathFileTitle(name);
    if (choose == nullptr ||
        !choose(*this, title, client->GetBackupList(), true, SpanToServerClock(client->GetServerTime()), choice) ||
        choice.backups.empty())
        return;
    const bool hasDocument = m_thread.GetDocument() != nullptr;
    const int restored = client->SendRestoreRequest(name, hasDocument, choice);
    client->WaitForReply(CVantorRemoteConnection::kMessageFileList, restored, wait, anchor);
    if (!hasDocument)
        ShowRestoredNotice(title);
}

void CVantorMainFrame::RestoreFromLocalBackups(const CString& path, const RECT& /*anchor*/)
{
    const CString title = GetPathFileTitle(path);
    CStringArray found;
    for (const CString& folder : GetAutoBackupFolders()) {
        if (!folder.IsEmpty())
            FindFiles(folder, found, false, CompareFilesNewestFirst, title + L"*");
    }
    std::vector<CString> backups;
    for (INT_PTR index = 0; index < found.GetSize(); ++index)
        backups.push_back(found[index]);
    const auto choose = GetFrameDialogs().chooseBackups;
    CVantorRestoreChoice choice;
    if (choose == nullptr || !choose(*this, title, backups, false, COleDateTimeSpan(), choice) ||
        choice.backups.empty())
        return;
    CVantorDoc* const document = m_thread.GetDocument();
    if (document != nullptr && document->IsModified(-1) != 0 && !document->RequestSave(CString(), true))
        return;
    CUtilRecentList& recent = m_mdiClient.GetRecentFiles();
    const CString folder = GetPathFolder(path);
    for (size_t index = choice.backups.size(); index-- > 0;) {
        const CString& backup = choice.backups[index];
        if (document != nullptr) {
            const CString& target = document->GetFileDesc().m_strPath;
            if (ReplaceWithBackup(backup, target))
                document->Restore();
        } else {
            const CString copy = MakeUniquePath(folder + GetPathFileName(backup));
            if (CopyFile(backup, copy, TRUE)) {
                CUtilRecentFile entry;
                entry.SetPath(copy);
                recent.AddToTop(entry);
            }
        }
    }
    if (document != nullptr)
        return;
    recent.SaveToProfile();
    m_mdiClient.RefreshStartArea(CVantorMDIClient::kRedrawStartArea);
    ShowRestoredNotice(title);
}
