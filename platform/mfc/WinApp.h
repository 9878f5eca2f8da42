#pragma once
// The framework's application object: the process's main thread object and the owner of the per-user
// profile, the document templates and the recent-file list. One exists at a time; AfxGetApp answers it
// on every thread. Commands that no window takes end here: New (ID_FILE_NEW) opens a new document of
// the first template.

#include "platform/mfc/CommandLineInfo.h"
#include "platform/mfc/RecentFileList.h"
#include "platform/mfc/values/String.h"
#include "platform/mfc/WinThread.h"
#include "platform/profile/RegistryProfile.h"
#include "platform/ui/WindowTypes.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class CDocTemplate;
class CDocument;

inline constexpr UINT ID_FILE_NEW = 0xE100;
inline constexpr UINT ID_FILE_OPEN = 0xE101;
inline constexpr UINT ID_FILE_PRINT_SETUP = 0xE106;
inline constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)

public:
    // The application name defaults to the program file's name without its extension.
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    // Writes what the profile still holds back before the thread's exit code.
    int ExitInstance() override;

    // Chooses the profile: the company's folder, holding the application's profile.
    void SetRegistryKey(LPCTSTR company);

    // The wait cursor's requests: 1 begins (the first shows IDC_WAIT and keeps the cursor shown
    // before it), -1 ends (the last shows that cursor again), 0 shows the wait cursor again while
    // one is begun. The count never goes below 0: an end or a restore without a begin does nothing.
    // Any thread may call it: the count and the cursor kept are the process's.
    virtual void DoWaitCursor(int code);

    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);

    // The application owns the template from now on.
    void AddDocTemplate(CDocTemplate* docTemplate);
    // The file as a new document of the first template; null when there is none or it fails.
    virtual CDocument* OpenDocumentFile(LPCTSTR path);
    // Asks every template's documents whether they may close; FALSE as soon as one refuses.
    virtual BOOL SaveAllModified();
    // There are no DDE conversations on this system: FALSE, nothing done.
    virtual BOOL OnDDECommand(LPTSTR command);

    // Fills the record from the process's arguments (ParseCommandArguments).
    void ParseCommandLine(CCommandLineInfo& info);
    // Runs the shell command of the record: a new document, the file opened, or nothing. FALSE when
    // it fails, or when it asks for what this system does not do (print, DDE, registration).
    BOOL ProcessShellCommand(CCommandLineInfo& info);
    // Makes the application's recent-file list of that many entries from the profile (section "Recent
    // File List", entries "File1", "File2", ...); 0 makes none.
    void LoadStdProfileSettings(UINT maxRecentFiles = 4);
    // To the top of the recent-file list, written back to the profile at once.
    virtual void AddToRecentFileList(LPCTSTR path);

    std::unique_ptr<CRecentFileList> m_pRecentFileList;

    CString m_strAppName;
    CString m_strRegistryKey;
    std::atomic<int> m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = nullptr;  // under m_waitCursorLock

protected:
    void OnFileNew();

    DECLARE_MESSAGE_MAP()

private:
    CRegistryProfile& Profile();

    std::mutex m_waitCursorLock;
    std::mutex m_profileLock;
    std::unique_ptr<CRegistryProfile> m_profile;  // made on first use, for the key in force then
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
};

// The application object, or null before it is made.
CWinApp* AfxGetApp();
// The application's DoWaitCursor; nothing without an application.
void DoApplicationWaitCursor(int code);
