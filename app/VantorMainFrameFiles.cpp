// The main frame's file commands as they stand offline too: the File menu's enabling, the filters of
// the file dialogs, the Recent Schedule Files menu, the operations that the start area asks for on
// the local recent files and servers, the Sharing command, and closing the window.

#include "app/VantorFilePassword.h"
#include "app/VantorFrameDialogs.h"
#include "app/VantorFrameView.h"
#include "app/VantorMainFrame.h"
#include "app/VantorUIThread.h"
#include "controls/WindowPlacement.h"
#include "document/VantorDoc.h"
#include "document/VantorFileDesc.h"
#include "document/VantorRemoteConnection.h"
#include "foundation/files/UtilPath.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/files/FileException.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/RecentFileList.h"
#include "platform/win/files/FileSystem.h"
#include "platform/win/ErrorCodes.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr UINT kConnectCommand = 5440;
constexpr UINT kNewCommand = 3906;
constexpr int kPermissionModify = 1;
constexpr int kPermissionAdministrate = 4;
constexpr LPCTSTR kQuintaraFilter = L"Merova Quintara Files (*.plorx8)|*.plorx8||";
constexpr LPCTSTR kQuintaraExtension = L".plorx8";
// The family's other product, whose files a Hebrew interface offers first.
constexpr LPCTSTR kVembrelFilter = L"Merova Vembrel Files (*.vembrel9)|*.vembrel9|";
constexpr LPCTSTR kVembrelExtension = L".vembrel9";
constexpr UINT kFirstScheduleFileItem = 57620;
constexpr UINT kScheduleFileItems = 4;
constexpr int kScheduleFileDisplayLength = 30;
constexpr LPCTSTR kPlacementName = L"MainSize";

// Which popup a File command's item is on: the File menu opens with Connect, the start menu with
// New; a toolbar button or another popup is neither.
enum class FileCommandPlace { kFileMenu, kStartMenu, kElsewhere };

FileCommandPlace PlaceOfFileCommand(const CCmdUI& command)
{
    if (command.m_pMenu == nullptr || command.m_pMenu->GetMenuItemCount() == 0)
        return FileCommandPlace::kElsewhere;
    switch (command.m_pMenu->GetMenuItemID(0)) {
    case kConnectCommand:
        return FileCommandPlace::kFileMenu;
    case kNewCommand:
        return FileCommandPlace::kStartMenu;
    default:
        return FileCommandPlace::kElsewhere;
    }
}

// The entry of the list at the index, null past the list or for a free entry.
CUtilRecentFile* ListedEntry(CUtilRecentList& list, int index)
{
    if (index < 0 || index >= list.GetSize() || list[index].m_path.IsEmpty())
        return nullptr;
    return &list[index];
}

// The entry's path emptied, which the saved list drops, and the start area shown without it.
void DropListedEntry(CVantorMDIClient& client, CUtilRecentList& list, int index)
{
    if (CUtilRecentFile* const entry = ListedEntry(list, index)) {
        entry->m_path.Empty();
        list.SaveToProfile();
        client.RefreshStartArea(CVantorMDIClient::kRedrawStartArea);
    }
}

}  // namespace

bool CVantorMainFrame::MayModify()
{
    return IsConnected() &&
           (m_thread.GetConnection()->GetUserPermission() & (kPermissionModify | kPermissionAdministrate)) != 0;
}

void CVantorMainFrame::OnUpdateNew(CCmdUI* command)
{
    command->Enable(!IsConnected() || MayModify());
}

void CVantorMainFrame::OnUpdateUpload(CCmdUI* command)
{
    command->Enable(MayModify());
}

void CVantorMainFrame::OnUpdateDownload(CCmdUI* command)
{
    const bool onFileMenu = PlaceOfFileCommand(*command) == FileCommandPlace::kFileMenu;
    command->Enable(IsConnected() && (!onFileMenu || HoldsFile()));
}

void CVantorMainFrame::OnUpdateDuplicate(CCmdUI* command)
{
    const bool onMenu = PlaceOfFileCommand(*command) != FileCommandPlace::kElsewhere;
    command->Enable(!onMenu || (IsConnected() && HoldsFile()));
}

void CVantorMainFrame::OnUpdateSave(CCmdUI* command)
{
    command->Enable(GetChildFrame() != nullptr);
}

void CVantorMainFrame::OnUpdateClose(CCmdUI* command)
{
    command->Enable(HoldsFile());
}

void CVantorMainFrame::OnUpdateDisconnect(CCmdUI* command)
{
    command->Enable(IsConnected());
}

CString CVantorMainFrame::GetFileFilters(CString& defaultExtension)
{
    if (g_programLanguage.GetLanguageName().CompareNoCase(L"hebrew") == 0) {
        defaultExtension = kVembrelExtension;
        return CString(kVembrelFilter) + kQuintaraFilter;
    }
    defaultExtension = kQuintaraExtension;
    return kQuintaraFilter;
}

void CVantorMainFrame::OnUpdateRecentScheduleFiles(CCmdUI* command)
{
    CRecentFileList list(0, L"Recent Schedule Files", L"ScheduleFile%d", kScheduleFileItems,
        kScheduleFileDisplayLength);
    list.ReadList();
    list.UpdateMenu(command);
    const bool enabled = HoldsFile() && list.GetSize() > 0 && !list[0].IsEmpty() && GetChildFrame() == nullptr;
    if (command->m_pMenu == nullptr) {
        command->Enable(enabled);
        return;
    }
    for (UINT item = kFirstScheduleFileItem; item < kFirstScheduleFileItem + kScheduleFileItems; ++item)
        command->m_pMenu->EnableMenuItem(item, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void CVantorMainFrame::OpenListedFile(int index)
{
    if (CVantorRemoteConnection* const client = GetSharingClient()) {
        if (const std::optional<CVantorFileDesc> shared = GetSharedFile(*client, index))
            OpenServerFile(*shared);
        return;
    }
    if (const CUtilRecentFile* entry = ListedEntry(m_mdiClient.GetRecentFiles(), index))
        OpenFile(CVantorFileDesc(entry->m_path, CString(), -1), nullptr);
}

void CVantorMainFrame::CopyOrRenameListedFile(int index, bool duplicate, const RECT& anchor)
{
    if (CVantorRemoteConnection* const client = GetSharingClient()) {
        CopyOrRenameServerFile(*client, index, duplicate);
        return;
    }
    CUtilRecentList& recent = m_mdiClient.GetRecentFiles();
    const CUtilRecentFile* const entry = ListedEntry(recent, index);
    if (entry == nullptr)
        return;
    const CString path = entry->m_path;
    CString folder;
    CString title;
    CString extension;
    SplitPath(path, folder, title, extension);
    CString requested = title;
    if (!AskNewFileName(requested, CString()))
        return;
    const CString wanted = folder + requested + extension;
    const CString target = MakeUniquePath(wanted);
    if (!(duplicate ? CopyFile(path, target, FALSE) : MoveFile(path, target))) {
        const DWORD code = GetLastError();
        const CFileException error(CFileException::OsErrorToException(static_cast<LONG>(code)), static_cast<LONG>(code),
            target);
        ReportOpenFailure(target, &error);
        return;
    }
    if (duplicate) {
        // The list keeps its length: the last entry falls off.
        recent.InsertAt(index + 1, CUtilRecentFile(target, false));
        recent.RemoveAt(recent.GetUpperBound());
    } else {
        recent[index].m_path = target;
    }
    recent.SaveToProfile();
    m_mdiClient.RefreshStartArea(CVantorMDIClient::kRedrawStartArea);
    if (target != wanted)
        ShowRenamedNotice(requested, GetPathFileTitle(target), anchor);
}

void CVantorMainFrame::DeleteListedFile(int index)
{
    if (CVantorRemoteConnection* const client = GetSharingClient()) {
        DeleteServerFile(*client, index);
        return;
    }
    DropListedEntry(m_mdiClient, m_mdiClient.GetRecentFiles(), index);
}

void CVantorMainFrame::ForgetRecentServer(int index)
{
    DropListedEntry(m_mdiClient, m_mdiClient.GetRecentServers(), index);
}

void CVantorMainFrame::OnSharing()
{
    const auto runSharingDialog = GetFrameDialogs().runSharingDialog;
    const bool withoutDocument = m_pView == nullptr;
    CString shared;
    bool viewOnly = false;
    if (runSharingDialog == nullptr || !runSharingDialog(*this, withoutDocument, shared, viewOnly) || !withoutDocument)
        return;
    CUtilRecentList& recent = m_mdiClient.GetRecentFiles();
    recent.AddToTop(CUtilRecentFile(shared, viewOnly));
    recent.SaveToProfile();
    m_mdiClient.RefreshStartArea(CVantorMDIClient::kRedrawStartArea);
    ShowSharedFileNotice(GetPathFileTitle(shared));
}

void CVantorMainFrame::OnExit()
{
    SendMessage(WM_CLOSE);
}

void CVantorMainFrame::OnClose()
{
    // A close that destroyed the frame under a command would leave the command on a window gone. A
    // modal dialog disables its owner, which cannot be closed then; a file's loading lets messages
    // through, and the close comes once the file is shown.
    if (!IsWindowEnabled())
        return;
    if (m_nOpeningFiles > 0) {
        m_bCloseWaiting = true;
        return;
    }
    if (m_pFrameView != nullptr && m_pFrameView->DeferCloseUntilRunEnds(m_hWnd))
        return;
    // While marked, the document window's close leaves the frame as it is rather than back at its
    // start state; the mark goes again wherever the close stops.
    m_bClosing = true;
    if (CVantorDoc* const document = m_pView != nullptr ? m_thread.GetDocument() : nullptr;
        document != nullptr && document->CountViews() == 1 && !document->PrepareClose()) {
        m_bClosing = false;
        return;
    }
    for (CVantorFrameSender* const sender : m_senders) {
        if (sender != nullptr) {
            sender->BringProgressToTop();
            m_bClosing = false;
            return;
        }
    }
    SetActiveView(nullptr);
    SaveWindowPlacement(this, kPlacementName);
    CMDIFrameWnd::OnClose();
}
