#include "app/VantorApp.h"

#include "app/DisplayAvailability.h"
#include "app/VantorAboutBox.h"
#include "app/ProgramVersion.h"
#include "app/VantorChildFrame.h"
#include "app/VantorDisplayOptions.h"
#include "app/VantorIconStrips.h"
#include "app/VantorMainFrame.h"
#include "app/VantorPlainView.h"
#include "app/VantorProgramServices.h"
#include "app/VantorSplash.h"
#include "app/VantorUIThread.h"
#include "app/VantorUpgrade.h"
#include "controls/BaseDialog.h"
#include "controls/WindowPlacement.h"
#include "controls/drop/CtrlDropDown.h"
#include "controls/message/IntelliHelpView.h"
#include "graphics/theme/WineFlags.h"
#include "controls/tree/CtrlTree.h"
#include "document/VantorDocView.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilPath.h"
#include "foundation/log/UtilLog.h"
#include "foundation/log/UtilLogConsole.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/threads/UtilWorkingThread.h"
#include "graphics/GrfxFadeThread.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxUiMetrics.h"
#include "model/dates/WeekdayChoices.h"
#include "platform/gdi/gdiplus/GdiplusStartup.h"
#include "platform/mfc/CommandLineInfo.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/OleInit.h"
#include "platform/mfc/controls/RichEditCtrl.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/win/processes/ChildProcess.h"
#include "platform/win/com/ComApartment.h"
#include "platform/win/KernelObject.h"
#include "platform/win/UserName.h"
#include "platform/win/sync/Wait.h"
#include "vocabulary/ProgramLanguage.h"

#include <cstdlib>
#include <ctime>

std::atomic<bool> g_bExitCodeFlag = false;
std::atomic<bool> g_bRestartFlag = false;
std::atomic<bool> g_bAutoBackup = false;
bool g_bStyleMigrated = false;

namespace {

constexpr DWORD kThreadEndPatience = 5000;
constexpr UINT kDocumentResource = 129;
constexpr UINT kAboutCommand = 3918;
constexpr UINT kVersionCommand = 1765;  // the caption strip's Version button

}  // namespace

BEGIN_MESSAGE_MAP(CVantorApp, CWinApp)
    ON_COMMAND(kAboutCommand, &CVantorApp::OnAbout)
    ON_COMMAND(kVersionCommand, &CVantorApp::OnAbout)
END_MESSAGE_MAP()

CVantorApp::CVantorApp() : m_miniDump(L"Merova_Quintara", GetProgramVersion(true)), m_strProgramFile(GetModulePath())
{
    m_strProgramFolder = GetModuleFolder();
    if (!m_strProgramFolder.IsEmpty() && m_strProgramFolder.Right(1) != L"\\")
        m_strProgramFolder += L'\\';
}

CVantorApp::~CVantorApp()
{
    DeleteAllImageLists();
    DeleteAllFonts();
    if (m_gdiplusToken != 0)
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
}

CVantorApp* CVantorApp::Get()
{
    return dynamic_cast<CVantorApp*>(AfxGetApp());
}

BOOL CVantorApp::InitInstance()
{
    SetRegistryKey(L"Merova");
    // This system is never Wine.
    RunningOnWine = false;
    DropShadowsEnabled = true;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    RECT workArea{};
    GetMonitorWorkArea(&workArea, nullptr);
    ReadStyleOptions(*this, workArea.bottom - workArea.top);
    g_bAutoBackup = false;
    m_commandLine.Parse(ProcessArguments());
    m_strServerFolder.Format(L"%sServer\\%u\\", static_cast<LPCTSTR>(GetDataFolder()),
                             static_cast<unsigned>(m_commandLine.m_nServerPort));
    // A run without a window is the command line's alone: its lines reach the error output wherever it
    // leads.
    const bool commandLineRun = m_commandLine.m_bExport || m_commandLine.m_bSaveAs || !IsDisplayShown();
    g_logsConsole.Add(new CUtilLogConsole(commandLineRun ? CUtilLogConsole::Reach::anyErrorOutput
                                                         : CUtilLogConsole::Reach::terminalOrPipe));
    for (const CString& problem : m_commandLine.m_problems)
        WriteLog(g_logsConsole, kLogInfo, CString(), problem);
    g_logsFile.Add(new CUtilLog(L"Log\\", false, 2, nullptr, true));
    TCHAR user[UNLEN + 1] = {};
    DWORD length = UNLEN + 1;
    if (GetUserNameW(user, &length))
        m_strUserName = user;
    CoUninitialize();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const Gdiplus::GdiplusStartupInput gdiplus;
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &gdiplus, nullptr);
    ReadLocaleOptions(*this);
    // The language finds its phrases' icons through the graphics services.
    m_services = std::make_unique<CVantorProgramServices>();
    InitializeLanguage(this);
    FillWeekdayChoices();
    ReadDateOptions(*this);
    InitUiMetrics();
    RegisterBaseDialogClass();
    RegisterDropDownClass();
    CCtrlTree::RegisterWindowClass();
    RegisterIntelliHelpClass();
    g_pFadeThread = static_cast<CGrfxFadeThread*>(AfxBeginThread(RUNTIME_CLASS(CGrfxFadeThread)));
    LoadFirstIconStrip();
    if (m_commandLine.m_strFileName.IsEmpty() && !m_commandLine.m_bUpgrade && IsDisplayShown()) {
        SetSplashEnabled(true);
        ShowSplash();
    }
    LoadOtherIconStrips();
    return CreateWindowsAndFirstThread();
}

bool CVantorApp::CreateWindowsAndFirstThread()
{
    const CVantorCommandLine& line = m_commandLine;
    if (line.m_bUpgrade) {
        m_runResult = CopyUpgradeFiles(m_strProgramFile) ? 0 : 1;
        return false;
    }
    AfxInitRichEdit2();
    AfxEnableControlContainer();
    LoadStdProfileSettings(4);
    AddDocTemplate(new CMultiDocTemplate(kDocumentResource, RUNTIME_CLASS(CVantorDocView),
                                         RUNTIME_CLASS(CVantorChildFrame),
                                         m_pDocumentViewClass != nullptr ? m_pDocumentViewClass
                                                                         : RUNTIME_CLASS(CVantorPlainView)));
    auto hidden = std::make_unique<CVantorAppMainWindow>();
    if (!hidden->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW))
        return false;
    m_pMainWnd = hidden.release();

    auto* thread = static_cast<CVantorUIThread*>(
        AfxBeginThread(RUNTIME_CLASS(CVantorUIThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (thread == nullptr)
        return false;
    thread->m_FileDesc.m_strPath = line.m_strFileName;
    // Export wins over save-as.
    thread->m_bExport = line.m_bExport;
    thread->m_strExportTarget = line.m_strExportTarget;
    thread->m_bSaveAs = line.m_bSaveAs && !line.m_bExport;
    thread->m_strSaveAsTarget = line.m_strSaveAsTarget;
    thread->m_bWithoutDisplay = !IsDisplayShown();
    // The password opens the file only in the runs without a window, which cannot ask for it.
    if (line.HasPassword() && thread->IsHeadless()) {
        thread->m_FileDesc.m_strPassword = line.m_strPasswordDigest;
        thread->m_FileDesc.m_nPasswordLength = line.m_nPasswordLength;
    }
    thread->ResumeThread();
    return true;
}

int CVantorApp::Run()
{
    SetThreadName(GetCurrentThreadId(), "[Client] CVantorApp");
    return CWinApp::Run();
}

int CVantorApp::ExitInstance()
{
    // The last threads have left the map, but still end their run: the process outlives them.
    {
        std::lock_guard lock(m_endLock);
        for (const HANDLE thread : m_endingThreads) {
            WaitForSingleObject(thread, kThreadEndPatience);
            CloseHandle(thread);
        }
        m_endingThreads.clear();
    }
    if (g_pFadeThread != nullptr) {
        g_pFadeThread->StopAndDelete();
        g_pFadeThread = nullptr;
    }
    m_services.reset();
    const int framework = CWinApp::ExitInstance();
    if (g_bExitCodeFlag)
        return kFlaggedExitCode;
    return m_runResult.value_or(framework);
}

void CVantorApp::DoWaitCursor(int code)
{
    if (code == 0 && m_nWaitCursorCount == 0)
        return;
    CWinApp::DoWaitCursor(code);
}

void CVantorApp::OnAbout()
{
    ShowAboutBox();
}

void CVantorApp::StartProgramAtEnd(const CString& program, const CString& folder, const CString& arguments)
{
    std::lock_guard lock(m_endLock);
    m_programAtEnd = {program, folder, arguments};
}

void CVantorApp::KeepEndingThread()
{
    std::lock_guard lock(m_endLock);
    if (const HANDLE thread = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, GetCurrentThreadId()))
        m_endingThreads.push_back(thread);
}

void CVantorApp::EndAfterLastThread(CVantorUIThread& ending, int runResult)
{
    std::lock_guard lock(m_endLock);
    if (m_bEnded)
        return;
    m_bEnded = true;
    m_runResult = runResult;
    ending.QuitAllAppThreads();
    if (m_programAtEnd)
        StartProgramIn((*m_programAtEnd)[0], (*m_programAtEnd)[1], (*m_programAtEnd)[2]);
    else if (g_bRestartFlag)
        RestartProgram();
    if (m_pMainWnd != nullptr)
        PostMessage(m_pMainWnd->GetSafeHwnd(), WM_CLOSE, 0, 0);
}

void RestartProgram()
{
    if (const CVantorApp* app = CVantorApp::Get())
        StartProgramIn(app->m_strProgramFile, app->m_strProgramFolder);
}

bool StartProgramIn(const CString& program, const CString& folder, const CString& arguments)
{
    STARTUPINFOW startup;
    startup.dwFlags = STARTF_FORCEONFEEDBACK;
    PROCESS_INFORMATION process;
    CString commandLine = L"\"" + program + L"\" " + arguments;
    if (!CreateProcessW(program, arguments.IsEmpty() ? nullptr : commandLine.GetBuffer(), nullptr, nullptr, FALSE, 0,
            nullptr, folder, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
