// The main frame's File commands: a new timetable, a local file opened or uploaded to the sharing
// server, the document's copy on the server, the document window closed, and another window on a
// thread of its own.

#include "app/VantorFrameDialogs.h"
#include "app/VantorMainFrame.h"
#include "app/VantorUIThread.h"
#include "controls/CtrlFileChooser.h"
#include "document/VantorDoc.h"
#include "document/VantorRemoteConnection.h"
#include "foundation/files/UtilPath.h"
#include "graphics/GrfxSetRedraw.h"
#include "platform/mfc/WinThread.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr UINT kNewFileNamePhrase = 5578;
constexpr UINT kFileDialogTitlePhrase = 2676;
constexpr UINT kFileCommandWaitPhrase = 5455;
constexpr LPCTSTR kTimetableFilter = L"Merova Quintara Files (*.plorx8)|*.plorx8||";
constexpr LPCTSTR kUploadableFilter =
    L"Merova Quintara Files (*.plorx8; *.plorx7)|*.plorx8;*.plorx7|Merova Sellaro 6 Files (*.grelox; *.xml)|"
    L"*.grelox;*.xml||";
constexpr LPCTSTR kUploadVembrelFilter = L"Merova Vembrel Files (*.vembrel9; *.vembrel8)|*.vembrel9;*.vembrel8||";
// One blank: a new file has no password to ask for.
constexpr LPCTSTR kNoPasswordEntry = L" ";

// The path chosen in the open dialog, empty when cancelled, and the View Only box's state.
CCtrlFileAnswer ChooseFileToOpen(CWnd& owner, const CString& filter, bool showViewOnly)
{
    CCtrlFileRequest request;
    request.filter = filter;
    request.title = GetPhrase(kFileDialogTitlePhrase);
    request.tutorialKey = request.title;
    request.owner = &owner;
    request.showViewOnly = showViewOnly;
    CCtrlFileAnswer answer;
    if (!ChooseFile(request, answer))
        answer.paths.Empty();
    return answer;
}

}  // namespace

CString CVantorMainFrame::GetUploadFilter()
{
    if (g_programLanguage.GetLanguageName().CompareNoCase(L"hebrew") != 0)
        return kUploadableFilter;
    // The other product's filter loses its closing '|', so that its pairs run on into the rest.
    const CString vembrel = kUploadVembrelFilter;
    return vembrel.Left(vembrel.GetLength() - 1) + kUploadableFilter;
}

void CVantorMainFrame::OnFileNew()
{
    CVantorRemoteConnection* const client = GetSharingClient();
    if (client == nullptr) {
        CVantorFileDesc desc(GetPhrase(kNewFileNamePhrase), kNoPasswordEntry, -1);
        desc.m_bNewFile = true;
        OpenFile(std::move(desc), nullptr);
        return;
    }
    const auto runNewFileForm = GetFrameDialogs().runNewFileForm;
    CString name = m_mdiClient.GetCurrentFolder();
    CString password;
    if (runNewFileForm == nullptr || !runNewFileForm(*this, name, password))
        return;
    CVantorFileDesc desc(name, CString(), -1);
    desc.m_strServer = client->GetServerName();
    desc.SetPassword(password);
    const int sequence = client->SendNewFileRequest(name, desc);
    client->FlushOutput();
    // The file that arrives is opened by the sharing client's received-file event.
    client->WaitForReply(CVantorRemoteConnection::kMessageFileReceived, sequence, GetPhrase(kFileCommandWaitPhrase),
        GetFileButtonAnchor());
}

void CVantorMainFrame::OnFileOpen()
{
    const CCtrlFileAnswer chosen = ChooseFileToOpen(*this, kTimetableFilter, true);
    if (chosen.paths.IsEmpty())
        return;
    CVantorFileDesc desc(chosen.paths, CString(), -1);
    desc.m_bReadOnly = chosen.viewOnly;
    OpenFile(std::move(desc), nullptr);
}

void CVantorMainFrame::OnFileUpload()
{
    CVantorRemoteConnection* const client = GetSharingClient();
    if (client == nullptr)
        return;
    const CString path = ChooseFileToOpen(*this, GetUploadFilter(), false).paths;
    if (path.IsEmpty())
        return;
    const int sequence = client->SendUploadRequest(path, m_mdiClient.GetCurrentFolder());
    if (sequence == 0)
        return;
    const RECT anchor = GetFileButtonAnchor();
    if (client->WaitForReply(CVantorRemoteConnection::kMessageFileList, sequence, GetPhrase(kFileCommandWaitPhrase),
            anchor) == CVantorRemoteConnection::kReplyTimedOut)
        return;
    const CString title = GetPathFileTitle(path);
    const CString stored = client->GetStoredFileName();
    if (!stored.IsEmpty() && stored != title)
        ShowRenamedNotice(title, stored, anchor);
}

void CVantorMainFrame::OnFileSaveAs()
{
    CVantorDoc* const document = m_thread.GetDocument();
    if (GetSharingClient() != nullptr && document != nullptr)
        document->SaveCopyOnServer();
}

BOOL CVantorMainFrame::CloseDocumentCommand()
{
    if (m_thread.GetDocument() == nullptr)
        return TRUE;
    const CGrfxSetRedraw redraw(m_hWnd);
    if (!CloseDocumentWindow())
        return FALSE;
    CloseDocument();
    UpdateConnectionIndicator();
    return TRUE;
}

void CVantorMainFrame::OnFileNewWindow()
{
    auto* const thread = static_cast<CVantorUIThread*>(
        AfxBeginThread(RUNTIME_CLASS(CVantorUIThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (thread == nullptr)
        return;
    thread->m_bNewWindow = true;
    thread->ResumeThread();
}
