#pragma once
// The application object, which owns the process: its start reads the display options of the profile
// and the command line, installs the services of the layers, and starts the first document thread; the
// process's own thread keeps only the hidden main window, whose close ends the process once the last
// document thread has gone.

#include "app/VantorCommandLine.h"
#include "foundation/process/UtilMiniDump.h"
#include "foundation/process/UtilSystemTray.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/values/String.h"
#include "platform/mfc/WinApp.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class CVantorProgramServices;
class CVantorUIThread;

// The process-wide flags that the document threads set and the end of the process reads.
extern std::atomic<bool> g_bExitCodeFlag;  // the process ends with kFlaggedExitCode
extern std::atomic<bool> g_bRestartFlag;   // the last document thread starts the program again
extern std::atomic<bool> g_bAutoBackup;    // cleared at every start
extern bool g_bStyleMigrated;              // this start moved the profile to the new style

inline constexpr int kFlaggedExitCode = 238;

// The icon of the hidden window in the notification area, whose window is never made.
class CVantorAppTrayIcon : public CUtilSystemTray {};

// The hidden window of the process: never shown, it lives until the last document thread closes it.
class CVantorAppMainWindow : public CFrameWnd {
public:
    CVantorAppMainWindow() = default;

private:
    CVantorAppTrayIcon m_trayIcon;
};

class CVantorApp : public CWinApp {
public:
    CVantorApp();
    ~CVantorApp() override;

    // The application object, null while there is none (or another framework application runs).
    static CVantorApp* Get();

    BOOL InitInstance() override;
    int Run() override;
    int ExitInstance() override;
    void DoWaitCursor(int code) override;

    // The second half of the start: false ends the process without a window.
    bool CreateWindowsAndFirstThread();

    // Once per process, as the last document thread with a window ends (its run's exit code given):
    // the other threads asked to quit, the program started again when the restart flag is set, and
    // the hidden window closed.
    void EndAfterLastThread(CVantorUIThread& ending, int runResult);
    // Started by EndAfterLastThread in place of a restart, once every window has closed: a downloaded
    // program that must not run beside this one.
    void StartProgramAtEnd(const CString& program, const CString& folder, const CString& arguments);
    // The calling document thread is near its end, which the process waits for before it ends.
    void KeepEndingThread();

    const CVantorCommandLine& GetCommandLine() const { return m_commandLine; }
    // The view of the document windows, which the views above the shell give before the start; the
    // plain view while none is given.
    void SetDocumentViewClass(const CRuntimeClass* viewClass) { m_pDocumentViewClass = viewClass; }

    // Commands 3918 and 1765.
    void OnAbout();

    // Made before anything else runs, so that a crash at any point is reported.
    CUtilMiniDump m_miniDump;
    CString m_strProgramFile;    // started again by a restart
    CString m_strProgramFolder;  // with a trailing backslash
    CString m_strServerFolder;
    CString m_strUserName;

private:
    CVantorCommandLine m_commandLine;
    std::unique_ptr<CVantorProgramServices> m_services;
    ULONG_PTR m_gdiplusToken = 0;
    std::mutex m_endLock;
    bool m_bEnded = false;
    std::vector<HANDLE> m_endingThreads;
    // Program, folder and arguments; under the end lock.
    std::optional<std::array<CString, 3>> m_programAtEnd;
    // What the run without a window or the upgrade gave; the framework's code stands without one.
    std::optional<int> m_runResult;
    const CRuntimeClass* m_pDocumentViewClass = nullptr;

    DECLARE_MESSAGE_MAP()
};

// Starts the program file with no arguments in the program folder; nothing of the new process is kept.
void RestartProgram();
// The program with the arguments (none when empty), in the folder, with the busy cursor; nothing of it
// is kept.
bool StartProgramIn(const CString& program, const CString& folder, const CString& arguments = CString());
