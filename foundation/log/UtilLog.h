#pragma once
// A log sink: one HTML table row per entry into a log file of the sink's folder, UTF-8 with a byte-order
// mark. A new file starts every day and whenever the file grows above 511999 bytes. Each row shows
// the time, the user, the thread id and the message, every text escaped.
//
// The sink holds its file denying others to write, so a second running program never writes into the
// first one's file: a single-file sink ("Log.htm") that finds it held writes to a file named by the
// time instead. Any thread may log; the file and its rolls are changed only under the sink's lock.

#include "foundation/threads/UtilThreadSafe.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class CDataTextFileWrite;
class CFile;
class CUtilLogMessage;
class CUtilLogNotify;
class CUtilLogParam;

// Packs the files into a new cabinet at the path and deletes those that it holds once it is written.
// The cabinets log their errors, so they lie above the log: document/ProcessObjects.cpp points this
// at their MoveFilesIntoCabinet.
extern void (*const g_packLogs)(const CString& cabinetPath, const std::vector<CString>& files);

class CUtilLog : public CUtilThreadSafeCriticalSection {
public:
    // The local date and time of day, to the millisecond.
    using Clock = std::function<SYSTEMTIME()>;

    // The folder is relative to the program's data folder, as "Log\"; a sink with an empty folder
    // writes no file. Log files at least keepDays old are the ones to pack (SelectOldLogs). The echo
    // posts every entry as rich text to the writing thread's main window (UtilLogWindows.h). The
    // notify window is the caller's.
    CUtilLog(const CString& folder, bool echo, int keepDays, CUtilLogNotify* notify, bool singleFile,
             Clock clock = LocalTime);
    ~CUtilLog() override;

    static SYSTEMTIME LocalTime();

    // Levels 1 error, 2 warning, 4 success, 5 debug, 0 and 3 info; all are on at first.
    void SetLevelEnabled(int level, bool enabled);

    // Writes the parameters' texts as one entry of the user, the logged-in user's name standing for an
    // empty one. False, writing nothing, when the level is off or is none of 0 to 5; true without
    // writing for no parameters.
    bool WriteFormatted(int level, const CString& user, std::span<const CUtilLogParam> parameters);

    // The file being written or last tried; empty for a sink without files.
    CString GetCurrentFile();

    // The log files of one day, which go into one cabinet.
    struct OldLogDay {
        int day = 0;
        int month = 0;
        int year = 0;
        std::vector<CString> files;  // full paths, in name order
    };
    // The files of the folder whose titles begin with a valid "day-month-year" of the years 2000 to
    // 3000 that lies at least keepDays back, by day, earliest first; folders and cabinets are left
    // alone. None for a single-file sink.
    std::vector<OldLogDay> SelectOldLogs() const;

private:
    static constexpr int kLevels = 6;
    static constexpr ULONGLONG kRollSize = 511999;

    virtual void WriteEntry(int level, const CString& user, const CUtilLogMessage& message);

    // Starts the named file, or the sink's own file for an empty name.
    void OpenFile(const CString& name);
    void CloseFile();
    void PackOldLogs();
    // Folder + "Log.htm" for a single-file sink not forced to a time-stamped name.
    CString GetLogFileName(bool forceTimeStamped) const;
    void WriteHeader();
    void WriteRow(int level, const CString& time, const CString& user, const CUtilLogMessage& message);
    // Ends the file with a link to the next one and starts that.
    void Roll();
    void Echo(int level, const CString& time, const CUtilLogMessage& message) const;
    // Adds the link to the window's screenshot; false when none was taken.
    bool AddScreenshot(CUtilLogMessage& message, DWORD window) const;

    CString m_folder;  // full path with a trailing backslash; empty without files
    CString m_currentFile;
    int m_keepDays;
    bool m_echo;
    std::array<bool, kLevels> m_levels = {true, true, true, true, true, true};
    CUtilLogNotify* m_notify;
    bool m_singleFile;
    SYSTEMTIME m_startTime = {};  // of the current file, for the day roll
    std::unique_ptr<CFile> m_file;
    std::unique_ptr<CDataTextFileWrite> m_writer;  // over m_file
    Clock m_clock;
};
