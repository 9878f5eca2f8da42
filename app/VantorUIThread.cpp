/*
 * Takes one thread from its start to its exit code. InitInstance enters the thread in the map and
 * either opens the file without a window or builds, places and shows the frame; Run then does the
 * matching work and undoes the set-up in a fixed order. Without a window, opening and reporting
 * are split: OpenWithoutWindow leaves its outcome in m_openResult, and ReportOpening later turns
 * it into a console line for the run methods. The window's handle is stored apart from the frame
 * pointer, so that other threads can read the atomic handle and leave the frame object alone.
 */
#include "app/VantorUIThread.h"

#include "app/DisplayAvailability.h"
#include "app/VantorApp.h"
#include "app/VantorHeadlessExport.h"
#include "app/VantorMainFrame.h"
#include "controls/WindowPlacement.h"
#include "document/VantorDoc.h"
#include "foundation/files/UtilErrorText.h"
#include "foundation/files/UtilFileInfo.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilPath.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/threads/UtilWorkingThread.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/files/FileSystem.h"
#include "vocabulary/PhraseLookup.h"

#include <memory>
#include <set>
#include <vector>

IMPLEMENT_DYNCREATE(CVantorUIThread, CWinThread)

namespace {

constexpr int kNewWindowWidth = 1024;
constexpr int kNewWindowHeight = 768;
constexpr UINT kWrongPasswordPhrase = 2813;
constexpr UINT kUnreadablePhrase = 5770;
constexpr UINT kServerUserPhrase = 5334;
// Pauses of kQuitPause milliseconds: 20 times 100 ms bounds the wait at two seconds.
constexpr int kQuitPauses = 20;
constexpr DWORD kQuitPause = 100;

void WriteConsoleLine(const CString& line)
{
    WriteLog(g_logsConsole, kLogInfo, CString(), line);
}

}  // namespace

CVantorAppThreadMap& GetUIThreadMap()
{
    // Made at the first call, so code that runs during start-up can ask for it without depending
    // on the order of global construction.
    static CVantorAppThreadMap map;
    return map;
}

CVantorUIThread* GetCurrentUIThread()
{
    // Null both for a thread without an entry and for an application thread of another class.
    return dynamic_cast<CVantorUIThread*>(GetCurrentVantorAppThread());
}

void CloseAllAppWindows()
{
    // A set, because several entries may answer with the same window, which should get one
    // WM_CLOSE.
    std::set<HWND> windows;
    ForEachAppThread([&windows](CVantorAppThread& thread) {
        if (const HWND window = thread.GetMainWnd())
            windows.insert(window);
    });
    // Posted, not sent: the caller does not wait while a window asks its user about unsaved work.
    for (const HWND window : windows)
        PostMessage(window, WM_CLOSE, 0, 0);
}

CString CVantorUIThread::GetUserName() const
{
    // Without a client the server's own name stands.
    const CVantorThreadClient* client = m_pClient;
    // The test and the call use the one loaded pointer; a second load of the member could give
    // null after ReleaseClient.
    return client != nullptr ? client->GetLoginName() : GetPhrase(kServerUserPhrase);
}

void CVantorUIThread::ReleaseClient()
{
    // The exchange takes the pointer and clears it in one step, so a second call, as when the
    // window and then the thread ends, finds null and releases nothing twice.
    if (CVantorThreadClient* client = m_pClient.exchange(nullptr))
        client->Release();
}

void CVantorUIThread::SetView(CVantorThreadView* view, HWND window)
{
    m_pView = view;
    m_hViewWnd = window;
}

CVantorThreadFrame* CVantorUIThread::GetFrame()
{
    return m_pFrame;
}

void CVantorUIThread::SetMainFrame(CVantorMainFrame* frame)
{
    m_pFrame = frame;
    // The handle is copied at this moment, so the call must come after the frame's window is made;
    // earlier, null would be stored and other threads would see no window.
    m_hMainWnd = frame != nullptr ? frame->GetSafeHwnd() : nullptr;
}

// Long loops show their steps on the status bar: its progress bar and its message pane.
HWND CVantorUIThread::GetProgressBarWnd() const
{
    return m_pFrame != nullptr ? m_pFrame->GetStatusBar().m_progress.GetSafeHwnd() : nullptr;
}

HWND CVantorUIThread::GetProgressTextWnd() const
{
    return m_pFrame != nullptr ? m_pFrame->GetStatusBar().GetSafeHwnd() : nullptr;
}

void CVantorUIThread::FrameGone(const CVantorMainFrame& frame)
{
    // A notice from a frame that is no longer the registered one must not clear its successor.
    if (m_pFrame == &frame)
        SetMainFrame(nullptr);
}

void CVantorUIThread::SendInstitutionChanged()
{
    // Sent, so the frame has handled the change when this returns; a thread without a window skips
    // it.
    if (const HWND frame = GetMainWnd())
        SendMessage(frame, WM_APP_INSTITUTION_CHANGED, 0, 0);
}

int CVantorUIThread::RegisterThread()
{
    return EnterAppThread(GetUIThreadMap(), *this);
}

void CVantorUIThread::UnregisterThread()
{
    LeaveAppThread(GetUIThreadMap(), *this);
}

void CVantorUIThread::QuitAllAppThreads()
{
    CVantorAppThreadMap& map = GetUIThreadMap();
    std::vector<DWORD> threads;
    {
        // The lock covers only the copying of the ids. Held through the waiting below, it would
        // keep other threads out of the map that has to become empty.
        CUtilThreadSafeLock lock(map);
        for (const auto& entry : map)
            threads.push_back(entry.first);
    }
    // Every id is one of this process's threads; a worker without a queue refuses the message.
    for (const DWORD thread : threads)
        PostThreadMessage(thread, WM_QUIT, 0, 0);
    // Looks first and pauses afterwards, so an empty map costs no wait. When the pauses run out
    // the method simply returns, and threads may still be in the map.
    for (int pause = 0; pause < kQuitPauses; ++pause) {
        {
            CUtilThreadSafeLock lock(map);
            if (map.empty())
                return;
        }
        Sleep(kQuitPause);
    }
}

std::unique_ptr<CVantorMainFrame> CVantorUIThread::NewMainFrame()
{
    return std::make_unique<CVantorMainFrame>(*this);
}

// Answers TRUE even after a failure: the framework calls Run only then, and Run is where the
// entry, the document and the client are given up.
BOOL CVantorUIThread::InitInstance()
{
    // Comes before any opening or frame creation, since code reached from there looks this thread
    // up in the map.
    RegisterThread();
    if (IsHeadless()) {
        // Only kept here; the run method reports it, because the exit code is formed there.
        m_openResult = OpenWithoutWindow();
        return TRUE;
    }
    auto frame = NewMainFrame();
    // The frame has said why; the thread ends at once.
    if (!frame->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW))
        return TRUE;
    frame->SetStatusPane(kStatusRepaintOnly, CString(), false);
    // Ownership leaves the unique_ptr only once the window exists. A set m_pMainWnd is also what
    // makes Run enter the message loop.
    m_pMainWnd = frame.release();
    // The frame draws its own menus.
    static_cast<CFrameWnd*>(m_pMainWnd)->SetMenu(nullptr);
    if (m_bNewWindow) {
        // Sets the size alone; centring needs the final size, and cascading then starts from the
        // centred place.
        m_pMainWnd->SetWindowPos(nullptr, 0, 0, kNewWindowWidth, kNewWindowHeight, SWP_NOMOVE | SWP_NOZORDER);
        m_pMainWnd->CenterWindow();
        static_cast<CVantorMainFrame*>(m_pMainWnd)->CascadeFromOtherFrames();
    } else {
        RestoreWindowPlacement(m_pMainWnd, L"MainSize", kNewWindowWidth, kNewWindowHeight, false);
    }
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    m_pMainWnd->DragAcceptFiles(TRUE);
    static_cast<CVantorMainFrame*>(m_pMainWnd)->ShowConfigurationTip();
    // Comes last, so that a message about a missing file appears over a finished, visible window.
    OpenNamedFile(*static_cast<CVantorMainFrame*>(m_pMainWnd));
    return TRUE;
}

void CVantorUIThread::OpenNamedFile(CVantorMainFrame& frame)
{
    // The frame reports a file that is not there rather than open a mistyped name as a new timetable.
    if (!m_FileDesc.m_strPath.IsEmpty())
        frame.OpenFile(m_FileDesc, nullptr);
}

int CVantorUIThread::Run()
{
    SetThreadName(m_nThreadID, "[Client] CVantorAppThread");
    // A window run whose frame could not be made ends at once, as a failure.
    int code = 1;
    // With several switches set the first match wins: export before save-as, save-as before the
    // run without a display.
    if (m_bExport)
        code = RunExport();
    else if (m_bSaveAs)
        code = RunSaveAs();
    else if (m_bWithoutDisplay)
        code = RunWithoutDisplay();
    else if (m_pMainWnd != nullptr)
        code = CWinThread::Run();
    // Cleared before the rest is taken down, so that other threads stop finding a window here.
    m_hMainWnd = nullptr;
    LeaveDocument(*this);
    ReleaseClient();
    UnregisterThread();
    CVantorApp* app = CVantorApp::Get();
    if (app == nullptr)
        return code;
    app->KeepEndingThread();
    // Asked after this thread has dropped its handle and left the map. A thread that finds windows
    // remaining just ends, and its code does not reach the application.
    if (CVantorDoc::CountAppThreadWindows() == 0)
        app->EndAfterLastThread(*this, code);
    return code;
}

CVantorUIThread::Opening CVantorUIThread::OpenWithoutWindow()
{
    if (m_FileDesc.m_strPath.IsEmpty())
        return Opening::kNoFile;
    FileInfoRecord info;
    if (!GetFileInfo(m_FileDesc.m_strPath, info))
        return Opening::kNotFound;
    // The container's header is read first, as the window's open reads it: an empty file or a folder
    // has none.
    bool readable = true;
    // Called for its out parameter; the answer itself is not used. A legacy XML file skips the
    // check and counts as readable at this point.
    if (!m_FileDesc.IsLegacyXmlFile())
        m_FileDesc.IsStoredWithoutPassword(readable);
    if (!readable)
        return Opening::kUnreadable;
    // Without a password given, the empty one is tried: a file that does not open under it is protected.
    const bool passwordGiven = m_FileDesc.m_nPasswordLength >= 0;
    // Whether a password was given is noted before this call, so that a refusal can be told as a
    // missing password or as a wrong one.
    if (!passwordGiven)
        m_FileDesc.SetPassword(CString());
    m_pDocument = GetOrCreateDocument(CVantorFileDesc(m_FileDesc), nullptr);
    switch (m_pDocument->GetOpenStatus()) {
    case CVantorDoc::kOpenLoaded:
        break;
    case CVantorDoc::kOpenNotTimetable:
        return passwordGiven ? Opening::kWrongPassword : Opening::kNeedsPassword;
    default:
        return Opening::kUnreadable;
    }
    // Every part the window's contents read, so that a damaged one is told and never saved.
    if (!m_pDocument->IsInitialized() && !m_pDocument->InitializeContents())
        return Opening::kUnreadable;
    return Opening::kOpened;
}

bool CVantorUIThread::ReportOpening() const
{
    const CString path = GetShownPath(m_FileDesc.m_strPath);
    switch (m_openResult) {
    case Opening::kOpened:
        return true;
    case Opening::kNoFile:
        WriteConsoleLine(L"No file was given: name the timetable file before the switches.");
        break;
    case Opening::kNotFound:
        WriteConsoleLine(path + L": " + GetSystemErrorText(ERROR_FILE_NOT_FOUND));
        break;
    case Opening::kNeedsPassword:
        WriteConsoleLine(path + L": the file is protected by a password; give it with -password.");
        break;
    case Opening::kWrongPassword:
        WriteConsoleLine(path + L": " + GetPhrase(kWrongPasswordPhrase));
        break;
    case Opening::kUnreadable:
        WriteConsoleLine(path + L": " + GetPhrase(kUnreadablePhrase));
        break;
    }
    return false;
}

int CVantorUIThread::RunExport()
{
    if (!ReportOpening())
        return 1;
    // The installed export's answer becomes the exit code; with none installed the run fails with
    // a line.
    if (const CVantorHeadlessExport run = GetVantorHeadlessExport())
        return run(*m_pDocument, m_strExportTarget);
    WriteConsoleLine(GetShownPath(m_FileDesc.m_strPath) + L": exports are not available yet; nothing was exported to the definitions of "
                     + GetShownPath(m_strExportTarget) + L".");
    return 1;
}

// The target and the content are checked before SaveAs is called, so these refusals leave the disk
// untouched.
int CVantorUIThread::RunSaveAs()
{
    if (!ReportOpening())
        return 1;
    if (m_strSaveAsTarget.IsEmpty()) {
        WriteConsoleLine(L"-saveas takes the name of the file to write after it; nothing was written.");
        return 1;
    }
    if (FolderExists(m_strSaveAsTarget)) {
        WriteConsoleLine(GetShownPath(m_strSaveAsTarget)
                         + L" is a folder: -saveas takes the name of the file to write; nothing was written.");
        return 1;
    }
    if (!CVantorDoc::HasHeaderPart(*m_pDocument->GetContainer())) {
        WriteConsoleLine(GetShownPath(m_FileDesc.m_strPath) + L": the file holds no timetable to save; nothing was written.");
        return 1;
    }
    if (!m_pDocument->SaveAs(m_strSaveAsTarget)) {
        WriteConsoleLine(GetShownPath(m_strSaveAsTarget) + L": " + GetSystemErrorText(GetLastError()));
        return 1;
    }
    return 0;
}

int CVantorUIThread::RunWithoutDisplay()
{
    // A start without a file is no failure here: ReportOpening would answer false for kNoFile, so
    // it is asked only when a path was given.
    const bool withFile = !m_FileDesc.m_strPath.IsEmpty();
    if (withFile && !ReportOpening())
        return 1;
    CString line = L"No display is available (" + NoDisplayReason() + L")";
    if (withFile)
        line += L"; " + GetShownPath(m_FileDesc.m_strPath) + L" was opened";
    line += L". Without a display the command line can save a copy (-saveas <target>), open a protected file "
            L"(-password <password>) and export to the database definitions of a file (-exp <definitions>).";
    WriteConsoleLine(line);
    return 0;
}
