#include "platform/mfc/WinApp.h"

#include "platform/ui/Cursor.h"
#include "platform/win/Process.h"

#include <algorithm>

#include <atomic>
#include <cassert>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

std::atomic<CWinApp*> g_application{nullptr};

CString ProgramName()
{
    wchar_t path[MAX_PATH * 4] = {};
    GetModuleFileName(nullptr, path, static_cast<DWORD>(std::size(path)));
    CString name = path;
    name = name.Mid(name.ReverseFind(L'\\') + 1);
    const int dot = name.ReverseFind(L'.');
    return dot > 0 ? name.Left(dot) : name;
}

}  // namespace

CWinApp::CWinApp(LPCTSTR appName)
    : m_strAppName(appName != nullptr ? CString(appName) : ProgramName())
{
    [[maybe_unused]] CWinApp* const previous = g_application.exchange(this);
    assert(previous == nullptr && "one application object at a time");
    AttachToCurrentThread();
}

CWinApp::~CWinApp()
{
    DetachFromCurrentThread();
    g_application = nullptr;
}

void CWinApp::SetRegistryKey(LPCTSTR company)
{
    const std::lock_guard lock(m_profileLock);
    m_strRegistryKey = company;
    m_profile.reset();
}

void CWinApp::DoWaitCursor(int code)
{
    if (m_nWaitCursorCount == 0 && code <= 0)
        return;
    m_nWaitCursorCount = std::max(m_nWaitCursorCount + code, 0);
    if (m_nWaitCursorCount == 0) {
        SetCursor(m_hcurWaitCursorRestore);
        return;
    }
    const HCURSOR shown = SetCursor(Cursor::SystemCursor(IDC_WAIT));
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

CRegistryProfile& CWinApp::Profile()
{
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
