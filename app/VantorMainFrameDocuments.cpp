// The main frame's documents: opening a file into the thread's document, showing it in a child frame
// with its view, closing that window again, and the files dropped on the frame.

#include "app/VantorFilePassword.h"
#include "app/VantorFrameDialogs.h"
#include "app/VantorFrameView.h"
#include "app/VantorMainFrame.h"
#include "app/VantorUIThread.h"
#include "controls/BaseDialogBase.h"
#include "controls/TipBalloons.h"
#include "document/VantorDoc.h"
#include "document/VantorFrameMessages.h"
#include "document/VantorRemoteConnection.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/UtilMessageDlg.h"
#include "foundation/files/UtilErrorText.h"
#include "foundation/files/UtilFileInfo.h"
#include "foundation/files/UtilPath.h"
#include "foundation/threads/UtilProgress.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/dialogs/Dialog.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/runtime/Exception.h"
#include "platform/mfc/frames/MDIChildWnd.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WaitCursor.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/shell/DropFiles.h"
#include "platform/ui/windows/LayeredWindows.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/sync/Event.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr UINT kReasonPhrase = 5847;
constexpr UINT kDamagedPhrase = 5770;
constexpr UINT kDamagedStyle = kMessageIconWarning | 0x08;  // OK and Restore
constexpr int kRestoreAnswer = 3912;
constexpr UINT kOpenFileFirstPhrase = 6185;
constexpr int kOpenFileFirstTime = 5000;
constexpr UINT kDatabaseClosedPhrase = 22040;
constexpr UINT kOfflineNoticePhrase = 5918;
constexpr UINT kOfflineDetailsPhrase = 5822;
constexpr UINT kOfflineWordPhrase = 5502;
constexpr int kOfflineMessageTime = 8000;
constexpr UINT kTutorialsPhrase = 6434;
constexpr UINT kTutorialsTipPhrase = 6564;
constexpr int kTutorialsTipTime = 10000;
constexpr int kTipBelowRightToLeft = 2;
constexpr int kTipBelow = 3;
constexpr int kInitialisedLoadSteps = 20;
constexpr int kFirstLoadSteps = 100;
constexpr BYTE kFadeStart = 250;
constexpr BYTE kFadeStep = 25;
constexpr DWORD kFadePause = 15;
constexpr std::array<UINT, 3> kDocumentMenuButtons{ID_MENU_EDIT, ID_MENU_VIEW, ID_MENU_TOOLS};
constexpr std::array<LPCTSTR, 4> kImportExtensions{L".csv", L".txt", L".tsv", L".xml"};
constexpr LPCTSTR kTimetableExtension = L".plorx8";

bool IsSampleFile(const CString& path)
{
    return g_programLanguage.GetOrientations().IsSampleFile(path);
}

std::vector<CString> DroppedPaths(HDROP drop)
{
    std::vector<CString> paths;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT index = 0; index < count; ++index) {
        const UINT length = DragQueryFileW(drop, index, nullptr, 0);
        std::vector<wchar_t> buffer(length + 1);
        DragQueryFileW(drop, index, buffer.data(), length + 1);
        paths.emplace_back(buffer.data());
    }
    DragFinish(drop);
    return paths;
}

}  // namespace

BOOL CVantorMainFrame::OpenDocument(CVantorFileDesc desc, CDataContainerFile* received)
{
    UpdateWindow();
    const bool local = received == nullptr;
    // A local file is worked on offline.
    if (local)
        OnDisconnect();
    CloseDocument();
    ResetSpareIndicators();
    CVantorDoc* document = nullptr;
    // The document would take a file that is not there for a new one.
    if (local && !desc.m_bNewFile && !FileExistsMinSize(desc.m_strPath, 0)) {
        ReportMissingFile(desc.m_strPath);
        return FALSE;
    }
    for (int attempt = 1; document == nullptr; ++attempt) {
        bool asked = false;
        if (local && desc.m_strPassword.IsEmpty()) {
            const CVantorPasswordAnswer answer = AskFilePassword(desc, false, attempt > 1);
            if (!answer.accepted) {
                if (!answer.readable)
                    ReportOpenFailure(desc.m_strPath, nullptr);
                return FALSE;
            }
            asked = answer.asked;
        }
        CVantorDoc* opened = nullptr;
        {
            CWaitCursor wait;
            opened = GetOrCreateDocument(desc, received);
        }
        const int status = opened->GetOpenStatus();
        if (status == CVantorDoc::kOpenLoaded) {
            document = opened;
            break;
        }
        LeaveDocument(m_thread);
        // The document gives no reason of its own.
        if (status == CVantorDoc::kOpenUnreadable)
            ReportOpenFailure(desc.m_strPath, nullptr);
        if (status != CVantorDoc::kOpenNotTimetable)
            return FALSE;
        // A wrong password: asked again while the user gave the last one; one that came with the
        // descriptor is asked for once.
        desc.m_strPassword.Empty();
        desc.m_nPasswordLength = -1;
        if (!asked && attempt > 1)
            return FALSE;
    }
    m_currentFile.SetPath(desc.m_strPath);
    m_currentFile.m_mark = desc.m_bReadOnly;
    {
        CWaitCursor wait;
        UpdateTitle();
    }
    // A new file has no place on the disk to come back to.
    if (local && !desc.m_bNewFile && !IsSampleFile(desc.m_strPath)) {
        CUtilRecentList& recent = m_mdiClient.GetRecentFiles();
        m_currentFile.m_note = recent.GetNote(desc.m_strPath);
        document->SetCurrentDepartment(m_currentFile.m_note);
        recent.AddToTop(m_currentFile);
        recent.SaveToProfile();
    }
    m_mdiClient.RefreshStartArea(CVantorMDIClient::kRedrawStartArea);
    return TRUE;
}

void CVantorMainFrame::CloseDocument()
{
    if (m_thread.GetDocument() == nullptr)
        return;
    if (CVantorRemoteConnection* const client = GetSharingClient(); client != nullptr && client->HasSharedFileOpen())
        client->SendCloseFileRequest();
    LeaveDocument(m_thread);
    m_currentFile = CUtilRecentFile();
    UpdateTitle();
    m_mdiClient.RefreshStartArea(CVantorMDIClient::kRedrawStartArea);
}

void CVantorMainFrame::ReportOpenFailure(const CString& path, const CException* reason)
{
    const CString caption = GetPathFileTitle(path);
    if (reason != nullptr) {
        ShowMessageDlg(GetPhrase(kReasonPhrase) + L"\n\n" + GetFileErrorText(*reason), caption, kMessageIconWarning);
        return;
    }
    if (ShowMessageDlg(GetPhrase(kDamagedPhrase), caption, kDamagedStyle) == kRestoreAnswer)
        RestoreFromLocalBackups(path, GetFileButtonAnchor());
}

void CVantorMainFrame::ReportMissingFile(const CString& path)
{
    ShowMessageDlg(GetPhrase(kReasonPhrase) + L"\n\n" + GetShownPath(path) + L"\n" + GetSystemErrorText(ERROR_FILE_NOT_FOUND),
        GetPathFileTitle(path), kMessageIconWarning);
}

void CVantorMainFrame::OpenFile(CVantorFileDesc desc, CDataContainerFile* received)
{
    struct Opening {
        explicit Opening(CVantorMainFrame& frame) : frame(frame) { ++frame.m_nOpeningFiles; }
        ~Opening()
        {
            if (--frame.m_nOpeningFiles == 0 && std::exchange(frame.m_bCloseWaiting, false))
                frame.PostMessage(WM_CLOSE);
        }
        CVantorMainFrame& frame;
    } const opening(*this);
    int page = -1;
    int mode = -1;
    if (m_pFrameView != nullptr) {
        page = m_pFrameView->GetViewPage();
        mode = m_pFrameView->GetScheduleMode();
    }
    if (!CloseDocumentWindow() || !OpenDocument(std::move(desc), received))
        return;
    if (page == -1 || mode == -1) {
        page = CVantorThreadView::kPageTimetable;
        mode = CVantorThreadView::kModeInteractive;
    }
    ShowDocument(page, mode, FALSE);
}

BOOL CVantorMainFrame::CloseDocumentWindow()
{
    CMDIChildWnd* const child = GetChildFrame();
    if (m_thread.GetDocument() == nullptr || child == nullptr)
        return TRUE;
    m_bDocumentShown = false;
    child->SendMessage(WM_CLOSE);
    return GetChildFrame() == nullptr;
}

void CVantorMainFrame::ShowDocument(int page, int mode, BOOL reshow)
{
    CVantorDoc* const document = m_thread.GetDocument();
    if (m_pFrameView != nullptr && document != nullptr) {
        m_pFrameView->SetPageAndMode(page, mode);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return;
    }
    if (document == nullptr)
        return;
    {
        CWaitCursor wait;
        m_bDocumentShown = true;
        ShowLoadingOverlay(document->IsInitialized());
        // A part that did not read would be shown missing, and saved so.
        if (!document->IsInitialized() && !document->InitializeContents()) {
            m_bDocumentShown = false;
            HideLoadingOverlay();
            const CString path = m_currentFile.m_path;
            CloseDocument();
            ReportOpenFailure(path, nullptr);
            return;
        }
        // The view registers itself with the frame as it is made.
        CWinApp* const application = AfxGetApp();
        CDocument* const shown = application != nullptr ? application->OpenDocumentFile(nullptr) : nullptr;
        if (shown == nullptr || m_pFrameView == nullptr) {
            m_bDocumentShown = false;
            HideLoadingOverlay();
            return;
        }
        // The tabs bar reads the file's name from the child frame and its path from the framework's
        // document.
        if (const CString& path = m_currentFile.m_path; !path.IsEmpty()) {
            shown->SetPathName(path, FALSE);
            shown->SetTitle(GetPathFileTitle(path, IsSampleFile(path)));
            GetChildFrame()->SetWindowText(shown->GetTitle());
        }
        for (CWnd* window : {&m_mdiClient.GetStartArea(), &m_mdiClient.GetStartPage()}) {
            window->ShowWindow(SW_HIDE);
            window->SetParent(m_pView);
        }
        m_pFrameView->SetPageAndMode(m_pFrameView->GetViewPage(), m_pFrameView->GetScheduleMode());
        CMDIChildWnd* const child = GetChildFrame();
        child->ShowWindow(SW_SHOW);
        child->MDIMaximize();
        RecalcLayout();
        for (const UINT command : kDocumentMenuButtons)
            m_wndCaptionStrip.EnableButton(command, true);
        ShowDocumentButtons();
        HideLoadingOverlay();
    }
    m_wndStatusBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ShowFirstNotices(reshow != FALSE);
}

// The offline notice, and on a first showing the New File wizard for an empty institution or the
// tutorials' tip for a sample file, and the offline message.
void CVantorMainFrame::ShowFirstNotices(bool reshow)
{
    CVantorFrameView& view = *m_pFrameView;
    const CString& path = m_currentFile.m_path;
    const bool sample = IsSampleFile(path);
    CString pending;
    if (m_thread.GetConnection() == nullptr) {
        view.SetTabBarNotice(GetPhrase(kOfflineNoticePhrase), GetPhrase(kOfflineDetailsPhrase));
        if (!sample && !reshow)
            pending = GetPhrase(kOfflineWordPhrase) + L"\r" + GetPhrase(kOfflineDetailsPhrase);
    }
    CObjSchool* const school = m_thread.GetDocument()->GetSchool();
    if (!reshow && school != nullptr && school->IsEmpty()) {
        view.StartNewFileWizard();
    } else if (!reshow && sample) {
        CRect help = m_wndCaptionStrip.GetItemRect(m_wndCaptionStrip.CommandToIndex(ID_MENU_HELP));
        m_wndCaptionStrip.ClientToScreen(&help);
        ShowTipOnce(GetPhrase(kTutorialsTipPhrase) + L"\r" + GetPhrase(kTutorialsPhrase), &help, kTutorialsTipTime,
            g_bRightToLeft ? kTipBelowRightToLeft : kTipBelow, m_hWnd, 0, static_cast<int>(kTutorialsPhrase),
            CString(), CGrfxImage(), 0);
    }
    if (!pending.IsEmpty())
        view.ShowTabBarMessage(pending, kOfflineMessageTime);
    if (view.HasUnreadNotifications())
        FlashNotificationsButton();
}

void CVantorMainFrame::ReturnToStartState()
{
    SetRedraw(TRUE);
    ShowControlBar(&m_wndCaptionStrip, TRUE, FALSE);
    m_mdiClient.GetStartArea().ShowWindow(SW_SHOW);
    // The File button's own icon again, whatever a view gave it.
    m_wndCaptionStrip.SetButtonCommand(0, ID_MENU_FILE, CDataStringID());
    for (const UINT command : kDocumentMenuButtons)
        m_wndCaptionStrip.EnableButton(command, false);
    for (CCtrlToolBar* bar : {&m_wndEditBar, &m_wndDatabaseBar, &m_wndReportsBar, &m_wndConstraintsBar})
        ShowControlBar(bar, FALSE, FALSE);
    HideDocumentButtons();
    ResetSpareIndicators();
    m_mdiClient.GetStartPage().ShowWindow(SW_SHOW);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    m_mdiClient.RefreshStartArea(CVantorMDIClient::kRedrawStartArea);
}

void CVantorMainFrame::ShowLoadingOverlay(BOOL docInitialised)
{
    if (m_bLoadingProgress)
        return;
    m_bLoadingProgress = true;
    const bool child = GetChildFrame() != nullptr;
    if (const auto make = GetFrameDialogs().makeLoadingWindow) {
        m_pLoadingWindow = make(child);
        m_bLoadingKeepsPicture = child;
    }
    const int steps = docInitialised ? kInitialisedLoadSteps : kFirstLoadSteps;
    if (m_pLoadingWindow != nullptr && !child)
        BeginProgress(m_pLoadingWindow->GetProgressBar(), m_pLoadingWindow->GetProgressText(), steps, CString());
    else
        BeginProgress(m_wndStatusBar.m_progress.GetSafeHwnd(), m_wndStatusBar.GetSafeHwnd(), steps, CString());
    if (m_pLoadingWindow != nullptr)
        PlaceLoadingWindow();
    UpdateWindow();
    DoApplicationWaitCursor(1);
}

void CVantorMainFrame::PlaceLoadingWindow()
{
    CWnd& window = m_pLoadingWindow->GetWindow();
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    CRect strip;
    m_wndCaptionStrip.GetWindowRect(&strip);
    CRect status;
    m_wndStatusBar.GetWindowRect(&status);
    const CRect place = m_bLoadingKeepsPicture ? CRect(client.left, strip.top, client.right, status.top + 1)
                                               : CRect(client.left, strip.bottom - 2, client.right, status.bottom);
    ::SetWindowPos(window.GetSafeHwnd(), HWND_TOP, place.left, place.top, place.Width(), place.Height(), SWP_SHOWWINDOW);
    window.UpdateWindow();
}

void CVantorMainFrame::HideLoadingOverlay()
{
    if (!m_bLoadingProgress)
        return;
    RecalcLayout();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (m_pLoadingWindow != nullptr && m_bLoadingKeepsPicture)
        FadeOutLoadingWindow();
    EndProgress();
    if (m_pLoadingWindow != nullptr) {
        m_pLoadingWindow->GetWindow().DestroyWindow();
        m_pLoadingWindow.reset();
    }
    m_bLoadingKeepsPicture = false;
    m_bLoadingProgress = false;
    m_wndStatusBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    DoApplicationWaitCursor(-1);
}

// The picture of the old window gives way to the new one.
void CVantorMainFrame::FadeOutLoadingWindow()
{
    const HWND window = m_pLoadingWindow->GetWindow().GetSafeHwnd();
    SetWindowLongPtr(window, GWL_EXSTYLE, GetWindowLongPtr(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    for (int alpha = kFadeStart; alpha >= 0; alpha -= kFadeStep) {
        SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
        Sleep(kFadePause);
    }
}

void CVantorMainFrame::OnDatabase()
{
    const auto runDialog = GetFrameDialogs().runDatabaseDialog;
    if (runDialog == nullptr)
        return;
    const bool hadView = m_pFrameView != nullptr;
    const int page = hadView ? m_pFrameView->GetViewPage() : 0;
    const int mode = hadView ? m_pFrameView->GetScheduleMode() : 0;
    if (!CloseDocumentWindow())
        return;
    runDialog(*this);
    CWaitCursor wait;
    m_mdiClient.RefreshStartArea(CVantorMDIClient::kRedrawStartArea);
    ShowStatusText(GetPhrase(kDatabaseClosedPhrase), CGrfxImage());
    if (hadView)
        ShowDocument(page, mode, FALSE);
}

void CVantorMainFrame::OnSchedule()
{
    ShowDocument(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive, FALSE);
}

LRESULT CVantorMainFrame::OnRemoteChangeApplied(WPARAM event, LPARAM target)
{
    // The dialog shows objects that the rebuild replaces: it goes, and the message comes again after it.
    if (CBaseDialogBase* const dialog = GetModalDialogHead()) {
        dialog->DeferMessage(m_hWnd, WM_APP_REMOTE_CHANGE_APPLIED, event, target);
        dialog->owner->EndDialog(-1);
        return 0;
    }
    if (m_pFrameView != nullptr) {
        ShowLoadingOverlay(m_thread.GetConnection() != nullptr);
        *reinterpret_cast<int*>(target) = MAKELONG(m_pFrameView->GetViewPage(), m_pFrameView->GetScheduleMode());
        CloseDocumentWindow();
    }
    // The sender waits for it.
    SetEvent(reinterpret_cast<HANDLE>(event));
    return 0;
}

LRESULT CVantorMainFrame::OnOpenDatabaseAt(WPARAM pageAndMode, LPARAM)
{
    ShowDocument(LOWORD(pageAndMode), HIWORD(pageAndMode), TRUE);
    return 0;
}

void CVantorMainFrame::OnDropFiles(HDROP drop)
{
    const std::vector<CString> paths = DroppedPaths(drop);
    if (paths.empty())
        return;
    CString extension = GetPathExtension(paths.front());
    extension.MakeLower();
    CBaseDialogBase* const dialog = GetModalDialogHead();
    if (extension == kTimetableExtension) {
        if (dialog != nullptr)
            return;
        BringWindowToTop();
        PostMessage(WM_APP_OPEN_DROPPED_FILE, reinterpret_cast<WPARAM>(new CVantorFileDesc(paths.front(), CString(), -1)));
        return;
    }
    if (std::find(kImportExtensions.begin(), kImportExtensions.end(), extension) == kImportExtensions.end())
        return;
    if (m_pView == nullptr) {
        ShowFileButtonNotice(GetPhrase(kOpenFileFirstPhrase), kOpenFileFirstTime);
        return;
    }
    const auto isImportDialog = GetFrameDialogs().isImportDialog;
    if (dialog != nullptr && (isImportDialog == nullptr || !isImportDialog(*dialog)))
        return;
    CString joined;
    for (const CString& path : paths)
        joined += (joined.IsEmpty() ? L"" : L"|") + path;
    PostMessage(WM_APP_IMPORT_DROPPED_FILE, reinterpret_cast<WPARAM>(new CString(joined)));
}

LRESULT CVantorMainFrame::OnOpenDroppedFile(WPARAM desc, LPARAM)
{
    // A drop names a local file.
    const std::unique_ptr<CVantorFileDesc> dropped(reinterpret_cast<CVantorFileDesc*>(desc));
    OpenFile(*dropped, nullptr);
    return 0;
}

LRESULT CVantorMainFrame::OnImportDroppedFile(WPARAM files, LPARAM)
{
    const std::unique_ptr<CString> text(reinterpret_cast<CString*>(files));
    const CVantorFrameDialogs& dialogs = GetFrameDialogs();
    CBaseDialogBase* const dialog = GetModalDialogHead();
    if (dialog != nullptr) {
        if (dialogs.isImportDialog != nullptr && dialogs.isImportDialog(*dialog) && dialogs.addImportFiles != nullptr)
            dialogs.addImportFiles(*dialog, *text);
    } else if (m_pView != nullptr && dialogs.startImport != nullptr) {
        dialogs.startImport(*this, *text);
    }
    return 0;
}
