/*
 * Keeps the process's one application object and the services that hang on it: the profile, the
 * document templates, the recent files and the wait cursor. The constructor publishes the object
 * in a global pointer and makes it the calling thread's thread object, and the destructor undoes
 * both. Profile calls go through one lazily made object, and document commands go to the first
 * template. The profile and the wait cursor each have a lock of their own.
 */
#include "platform/mfc/WinApp.h"

#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/ui/input/Cursor.h"
#include "platform/win/processes/Process.h"

#include <algorithm>

#include <atomic>
#include <cassert>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
END_MESSAGE_MAP()

namespace {

std::atomic<CWinApp*> g_application{nullptr};

CString ProgramName()
{
    wchar_t path[MAX_PATH * 4] = {};
    GetModuleFileName(nullptr, path, static_cast<DWORD>(std::size(path)));
    CString name = path;
    // Without a backslash ReverseFind gives -1, so Mid(0) keeps the whole name.
    name = name.Mid(name.ReverseFind(L'\\') + 1);
    const int dot = name.ReverseFind(L'.');
    // Only the last extension goes: "Tool.v2.exe" gives "Tool.v2". A name whose only dot comes
    // first stays whole.
    return dot > 0 ? name.Left(dot) : name;
}

}  // namespace

CWinApp::CWinApp(LPCTSTR appName)
    : m_strAppName(appName != nullptr ? CString(appName) : ProgramName())
{
    // The exchange stands outside the assert so that it still happens where asserts are compiled
    // out.
    [[maybe_unused]] CWinApp* const previous = g_application.exchange(this);
    assert(previous == nullptr && "one application object at a time");
    AttachToCurrentThread();
}

CWinApp::~CWinApp()
{
    // Clears the thread's pointer only on the thread that runs this, so the object should end on
    // the thread that made it.
    DetachFromCurrentThread();
    g_application = nullptr;
}

int CWinApp::ExitInstance()
{
    {
        const std::lock_guard lock(m_profileLock);
        // Tests the member instead of calling Profile(), which would make a profile just to flush
        // it.
        if (m_profile != nullptr)
            m_profile->Flush();
    }
    return CWinThread::ExitInstance();
}

void CWinApp::SetRegistryKey(LPCTSTR company)
{
    const std::lock_guard lock(m_profileLock);
    m_strRegistryKey = company;
    // The next Profile() call makes a new one under the new key.
    m_profile.reset();
}

void CWinApp::DoWaitCursor(int code)
{
    const std::lock_guard lock(m_waitCursorLock);
    // With nothing begun, an end would put back a stale cursor and a restore would show a wait
    // cursor that no one ends.
    if (m_nWaitCursorCount == 0 && code <= 0)
        return;
    // Nested scopes count 1, 2, 1, 0: only the step to 0 puts the first cursor back.
    m_nWaitCursorCount = std::max(m_nWaitCursorCount + code, 0);
    if (m_nWaitCursorCount == 0) {
        SetCursor(m_hcurWaitCursorRestore);
        return;
    }
    const HCURSOR shown = SetCursor(Cursor::SystemCursor(IDC_WAIT));
    // Only the first begin keeps the cursor it replaced; a nested begin or a restore would
    // otherwise save the wait cursor itself.
    if (code > 0 && m_nWaitCursorCount == 1)
        m_hcurWaitCursorRestore = shown;
}

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue)
{
    return CString(Profile().GetProfileString(section, entry, defaultValue).c_str());
}

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue)
{
    return Profile().GetProfileInt(section, entry, defaultValue);
}

BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    return Profile().WriteProfileString(section, entry, value);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value)
{
    return Profile().WriteProfileInt(section, entry, value);
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    m_templates.emplace_back(docTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR path)
{
    return m_templates.empty() ? nullptr : m_templates.front()->OpenDocumentFile(path);
}

BOOL CWinApp::SaveAllModified()
{
    // Stops at the first template that refuses; with no templates the answer is TRUE.
    return std::all_of(m_templates.begin(), m_templates.end(),
        [](const std::unique_ptr<CDocTemplate>& docTemplate) { return docTemplate->SaveAllModified(); });
}

BOOL CWinApp::OnDDECommand(LPTSTR)
{
    return FALSE;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    ParseCommandArguments(info, ProcessArguments());
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // A handler of the program's own takes the command before the framework's.
        OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr);
        // The command's own answer is not used: success means that a main window exists
        // afterwards.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen: return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FileNothing: return TRUE;
    default: return FALSE;
    }
}

void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles)
{
    // Dropped before the test, so that 0 also removes a list made earlier.
    m_pRecentFileList.reset();
    if (maxRecentFiles == 0)
        return;
    // The display length that the framework's file menus have always had.
    constexpr int kDisplayLength = 30;
    m_pRecentFileList = std::make_unique<CRecentFileList>(
        0, L"Recent File List", L"File%d", static_cast<int>(maxRecentFiles), kDisplayLength);
    m_pRecentFileList->ReadList();
}

void CWinApp::AddToRecentFileList(LPCTSTR path)
{
    if (m_pRecentFileList == nullptr)
        return;
    m_pRecentFileList->Add(path);
    m_pRecentFileList->WriteList();
}

void CWinApp::OnFileNew()
{
    OpenDocumentFile(nullptr);
}

CRegistryProfile& CWinApp::Profile()
{
    // Held over the test and the making, so that two threads asking first get the same profile.
    const std::lock_guard lock(m_profileLock);
    if (m_profile == nullptr)
        m_profile = std::make_unique<CRegistryProfile>(
            static_cast<LPCTSTR>(m_strRegistryKey), static_cast<LPCTSTR>(m_strAppName));
    return *m_profile;
}

CWinApp* AfxGetApp()
{
    return g_application;
}

void DoApplicationWaitCursor(int code)
{
    if (CWinApp* const application = AfxGetApp())
        application->DoWaitCursor(code);
}
