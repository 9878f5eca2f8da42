#pragma once
// The framework's application object: the process's main thread object and the owner of the per-user
// profile. One exists at a time; AfxGetApp answers it on every thread.

#include "platform/mfc/String.h"
#include "platform/mfc/WinThread.h"
#include "platform/profile/RegistryProfile.h"
#include "platform/ui/WindowTypes.h"

#include <memory>
#include <mutex>

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)

public:
    // The application name defaults to the program file's name without its extension.
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    // Chooses the profile: the company's folder, holding the application's profile.
    void SetRegistryKey(LPCTSTR company);

    // The wait cursor's requests: 1 begins (the first shows IDC_WAIT and keeps the cursor shown
    // before it), -1 ends (the last shows that cursor again), 0 shows the wait cursor again while
    // one is begun. The count never goes below 0: an end or a restore without a begin does nothing.
    virtual void DoWaitCursor(int code);

    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);

    CString m_strAppName;
    CString m_strRegistryKey;
    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = nullptr;

private:
    CRegistryProfile& Profile();

    std::mutex m_profileLock;
    std::unique_ptr<CRegistryProfile> m_profile;  // made on first use, for the key in force then
};

// The application object, or null before it is made.
CWinApp* AfxGetApp();
// The application's DoWaitCursor; nothing without an application.
void DoApplicationWaitCursor(int code);
