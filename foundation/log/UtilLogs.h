#pragma once
// Log sets and the log calls. A set is a short list of sinks, and one log call writes the same entry
// to every sink of the set, in order. The calls take the set by value: a copy that never owns its
// sinks, so that a call works on the sinks the set had when it began.
//
// The process-wide sets exist before any other object and own their sinks, which the program adds at
// start-up: the HTML file log in g_logsFile, the console in g_logsConsole. g_logsTrace never gets a
// sink; what is written to it goes nowhere.

#include "foundation/log/UtilLogParam.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <array>
#include <span>

class CUtilLog;

// The levels of the entries; 0 and 3 are info as well.
inline constexpr int kLogInfo = 0;
inline constexpr int kLogError = 1;
inline constexpr int kLogWarning = 2;
inline constexpr int kLogSuccess = 4;
inline constexpr int kLogDebug = 5;

class CUtilLogs {
public:
    static constexpr int kMaxSinks = 5;

    constexpr explicit CUtilLogs(bool ownsSinks)
        : m_ownsSinks(ownsSinks)
    {
    }
    // Shares the other set's sinks without owning them.
    CUtilLogs(const CUtilLogs& other);
    CUtilLogs& operator=(const CUtilLogs&) = delete;
    // Deletes the sinks when the set owns them.
    virtual ~CUtilLogs();

    // Appends the sink, which a set that owns its sinks deletes with itself. False, the set as it was
    // and the sink still the caller's, for a null sink or when the set holds kMaxSinks already.
    bool Add(CUtilLog* sink);
    int GetCount() const { return m_count; }

    // The entry to every sink in order; the user as CUtilLog::WriteFormatted takes it.
    void Write(int level, const CString& user, std::span<const CUtilLogParam> parameters) const;

private:
    bool m_ownsSinks;
    int m_count = 0;
    std::array<CUtilLog*, kMaxSinks> m_sinks = {};
};

extern constinit CUtilLogs g_logsFile;
extern constinit CUtilLogs g_logsConsole;
extern constinit CUtilLogs g_logsTrace;

// One call for each number of parameters; WriteLog6 takes eight.
void WriteLog(CUtilLogs logs, int level, const CString& user, CUtilLogParam p1);
void WriteLog2(CUtilLogs logs, int level, const CString& user, CUtilLogParam p1, CUtilLogParam p2);
void WriteLog3(CUtilLogs logs, int level, const CString& user, CUtilLogParam p1, CUtilLogParam p2, CUtilLogParam p3);
void WriteLog4(CUtilLogs logs, int level, const CString& user, CUtilLogParam p1, CUtilLogParam p2, CUtilLogParam p3,
               CUtilLogParam p4);
void WriteLog5(CUtilLogs logs, int level, const CString& user, CUtilLogParam p1, CUtilLogParam p2, CUtilLogParam p3,
               CUtilLogParam p4, CUtilLogParam p5);
void WriteLog6(CUtilLogs logs, int level, const CString& user, CUtilLogParam p1, CUtilLogParam p2, CUtilLogParam p3,
               CUtilLogParam p4, CUtilLogParam p5, CUtilLogParam p6, CUtilLogParam p7, CUtilLogParam p8);

// The locks' warning (UtilThreadSafe.h) as an error entry of no user in the file log.
void WriteThreadWarning(LPCTSTR text);
