// The main frame's file commands while connected: the server's listed files opened, downloaded,
// duplicated, renamed and deleted through the thread's sharing client, and the client's answers.

#include "app/VantorFilePassword.h"
#include "app/VantorMainFrame.h"
#include "app/VantorUIThread.h"
#include "controls/CtrlFileChooser.h"
#include "controls/ShellHelpers.h"
#include "document/VantorFrameMessages.h"
#include "document/VantorRemoteConnection.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/UtilMessageDlg.h"
#include "foundation/files/UtilErrorText.h"
#include "foundation/files/UtilPath.h"
#include "platform/mfc/files/FileException.h"
#include "platform/mfc/files/MemFile.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/files/FileSystem.h"
#include "vocabulary/PhraseLookup.h"

#include <memory>
#include <vector>

namespace {

constexpr UINT kServerWaitPhrase = 5455;
constexpr UINT kFolderNotePhrase = 6455;
constexpr UINT kDownloadProblemPhrase = 2211;
constexpr UINT kServerUnreadablePhrase = 5770;
constexpr UINT kServerUnreadableAdvicePhrase = 5771;
constexpr UINT kDownloadTitlePhrase = 2677;
constexpr UINT kDeleteWarningPhrase = 2981;
constexpr UINT kCannotUndoPhrase = 3012;
// The balloon of a file the server could not read points at this link plus the entry's index.
constexpr int kUnreadableFileLink = 25;
constexpr int kUnreadableFileTime = 10000;
constexpr int kSharedFileArrived = 0;
constexpr int kSharedFileUnreadable = -1;
constexpr int kSharedFileWrongPassword = -2;
// The system's error texts are shown up to this length.
constexpr int kErrorTextLength = 1024;
constexpr LPCTSTR kDownloadPartSuffix = L".part";

using Remote = CVantorRemoteConnection;

// The bytes go to a new file beside the target, which takes the target's place only once all of them
// are written: a failure leaves what was there as it was.
bool WriteReplacingFile(const CString& target, const std::vector<BYTE>& bytes, CFileException& error)
{
    const CString part = MakeUniquePath(target + kDownloadPartSuffix);
    CFile file;
    if (!file.Open(part, CFile::modeCreate | CFile::modeWrite, &error))
        return false;
    try {
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.Close();
    } catch (CFileException* failure) {
        error.m_cause = failure->m_cause;
        error.m_lOsError = failure->m_lOsError;
        error.m_strFileName = failure->m_strFileName;
        failure->Delete();
        file.Abort();
        ::DeleteFile(part);
        return false;
    }
    if (!::MoveFileEx(part, target, MOVEFILE_REPLACE_EXISTING)) {
        const auto code = static_cast<LONG>(::GetLastError());
        error.m_cause = CFileException::OsErrorToException(code);
        error.m_lOsError = code;
        error.m_strFileName = target;
        ::DeleteFile(part);
        return false;
    }
    return true;
}

void ShowDownloadProblem(const CString& text)
{
    ShowMessageDlg(text.Left(kErrorTextLength), CDataStringID(static_cast<int>(kDownloadProblemPhrase)), kMessageIconWarning);
}

}  // namespace

CVantorRemoteConnection* CVantorMainFrame::GetSharingClient() const
{
    CVantorThreadConnection* const connection = m_thread.GetConnection();
    return connection != nullptr ? connection->GetSharingClient() : nullptr;
}

std::optional<CVantorFileDesc> CVantorMainFrame::GetSharedFile(CVantorRemoteConnection& client, int index)
{
    CLockable<CArray<CVantorFileDesc>>& files = client.GetSharedFiles();
    CUtilThreadSafeLock lock(files);
    if (index < 0 || index >= files.GetSize())
        return std::nullopt;
    return files[index];
}

bool CVantorMainFrame::OpenServerFile(CVantorFileDesc desc)
{
    CVantorRemoteConnection* const client = GetSharingClient();
    if (client == nullptr)
        return true;
    const RECT anchor = GetStartAreaAnchor(kFirstFileLink + desc.m_nListIndex);
    bool readable = true;
    if (!desc.m_bAskPassword && desc.IsStoredWithoutPassword(readable)) {
        // Tried with the empty password first: the server tells when it is not the file's.
        desc.SetPassword(CString());
    } else if (desc.m_strPassword.IsEmpty() || desc.m_bAskPassword) {
        if (!AskFilePassword(desc, false, desc.m_bAskPassword).accepted)
            return false;
    }
    client->WaitForReply(Remote::kMessageFileReceived, client->SendOpenRequest(desc), GetPhrase(kServerWaitPhrase),
        anchor);
    return true;
}

LRESULT CVantorMainFrame::OnSharingFileReceived(WPARAM wParam, LPARAM lParam)
{
    CVantorRemoteConnection* const client = GetSharingClient();
    switch (static_cast<int>(lParam)) {
    case kSharedFileArrived: {
        // The container is the frame's whether or not it opens.
        const std::unique_ptr<CDataContainerFile> received(reinterpret_cast<CDataContainerFile*>(wParam));
        if (client != nullptr && received != nullptr)
            OpenFile(client->GetOpeningFile(), received.get());
        break;
    }
    case kSharedFileWrongPassword:
        if (client != nullptr) {
            client->ClearOpeningPassword();
            CVantorFileDesc again = client->GetOpeningFile();
            again.m_bAskPassword = true;
            OpenServerFile(again);
        }
        break;
    case kSharedFileUnreadable:
        ShowStartPageNotice(kUnreadableFileLink + static_cast<int>(wParam),
            GetPhrase(kDownloadProblemPhrase) + L"\r" + GetPhrase(kServerUnreadablePhrase) + L"\n\n" +
                GetPhrase(kServerUnreadableAdvicePhrase),
            kUnreadableFileTime);
        break;
    default:
        break;
    }
    return 0;
}

void CVantorMainFrame::OnFileDownload()
{
    DownloadServerFile(m_currentFile.m_path, m_wndCaptionStrip.GetButtonScreenRect(ID_MENU_FILE));
}

void CVantorMainFrame::DownloadListedFile(int index)
{
    CVantorRemoteConnection* const client = GetSharingClient();
    if (client == nullptr)
        return;
    if (const std::optional<CVantorFileDesc> entry = GetSharedFile(*client, index))
        DownloadServerFile(entry->m_strPath, GetStartAreaAnchor(kFirstFileLink + index));
}

void CVantorMainFrame::DownloadServerFile(const CString& name, const RECT& anchor)
{
    CVantorRemoteConnection* const client = GetSharingClient();
    if (client == nullptr)
        return;
    CString extension;
    const CString filters = GetFileFilters(extension);
    const CString proposed = GetPathFileTitle(name) + extension;
    CCtrlFileRequest request;
    request.open = false;
    request.defaultExtension = extension;
    request.fileName = proposed;
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    request.filter = filters;
    request.title = GetPhrase(kDownloadTitlePhrase);
    request.tutorialKey = request.title;
    request.owner = this;
    CCtrlFileAnswer chosen;
    if (!ChooseFile(request, chosen))
        return;
    // The bytes are written only where the user chose, whatever path the reply names.
    m_strDownloadTarget = chosen.paths;
    client->WaitForReply(Remote::kMessageDownloaded, client->SendDownloadRequest(name, m_strDownloadTarget),
        GetPhrase(kServerWaitPhrase), anchor);
}

LRESULT CVantorMainFrame::OnSharingRequestDone(WPARAM wParam, LPARAM lParam)
{
    const std::unique_ptr<CMemFile> file(reinterpret_cast<CMemFile*>(wParam));
    const std::unique_ptr<CString> replyPath(reinterpret_cast<CString*>(lParam));
    if (file == nullptr)
        return 0;
    const CString target = std::exchange(m_strDownloadTarget, CString());
    if (target.IsEmpty() || replyPath == nullptr || *replyPath != target) {
        ShowDownloadProblem(GetSystemErrorText(ERROR_ACCESS_DENIED));
        return 0;
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file->GetLength()));
    file->SeekToBegin();
    if (!bytes.empty())
        file->Read(bytes.data(), static_cast<UINT>(bytes.size()));
    CFileException error;
    if (!WriteReplacingFile(target, bytes, error)) {
        ShowDownloadProblem(GetFileErrorText(error));
        return 0;
    }
    ShowFileInExplorer(target, SW_SHOWNORMAL);
    return 0;
}

void CVantorMainFrame::CopyOrRenameServerFile(CVantorRemoteConnection& client, int index, bool duplicate)
{
    const std::optional<CVantorFileDesc> entry = GetSharedFile(client, index);
    if (!entry)
        return;
    CString requested = CutAtLastDot(entry->m_strPath);
    if (!AskNewFileName(requested, GetPhrase(kFolderNotePhrase)))
        return;
    const RECT anchor = GetStartAreaAnchor(kFirstFileLink + index);
    const int sequence = duplicate ? client.SendDuplicateRequest(requested, entry->m_strPath)
                                   : client.SendRenameRequest(requested, entry->m_strPath);
    if (client.WaitForReply(Remote::kMessageFileList, sequence, GetPhrase(kServerWaitPhrase), anchor) ==
        Remote::kReplyTimedOut)
        return;
    if (!duplicate) {
        if (const Remote::FileRefusal refusal = client.GetRenameRefusal(); refusal.code != 0) {
            ShowFileInUseNotice(GetPathFileTitle(entry->m_strPath), refusal.code, refusal.users, anchor);
            return;
        }
    }
    if (const CString given = client.GetStoredFileName(); !given.IsEmpty() && given != requested)
        ShowRenamedNotice(requested, given, anchor);
}

void CVantorMainFrame::DeleteServerFile(CVantorRemoteConnection& client, int index)
{
    const std::optional<CVantorFileDesc> entry = GetSharedFile(client, index);
    if (!entry)
        return;
    if (ShowMessageDlg(GetPhrase(kCannotUndoPhrase), CDataStringID(static_cast<int>(kDeleteWarningPhrase)),
            MB_YESNO | kMessageIconWarning) != IDYES)
        return;
    const RECT anchor = GetStartAreaAnchor(kFirstFileLink + index);
    if (client.WaitForReply(Remote::kMessageFileList, client.SendDeleteRequest(entry->m_strPath),
            GetPhrase(kServerWaitPhrase), anchor) == Remote::kReplyTimedOut)
        return;
    if (const Remote::FileRefusal refusal = client.GetDeleteRefusal(); refusal.code != 0)
        ShowFileInUseNotice(GetPathFileTitle(entry->m_strPath), refusal.code, refusal.users, anchor);
}
