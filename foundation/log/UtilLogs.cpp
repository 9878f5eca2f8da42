/*
 * Holds the global groups of log sinks and the functions that send one entry to each sink of a
 * group. The WriteLog functions differ only in their number of parameters: each gathers them into
 * an array and calls Write, which passes it to the sinks in the order they were added.
 */
#include "foundation/log/UtilLogs.h"

#include "foundation/log/UtilLog.h"

#include <utility>

// With constinit the groups are ready before any dynamic initialisation runs, so other static
// objects can log.
constinit CUtilLogs g_logsFile(true);
constinit CUtilLogs g_logsConsole(true);
constinit CUtilLogs g_logsTrace(true);

// A copy shares the sinks without owning them, so passing a group by value to WriteLog deletes
// nothing. It must not be used after its owner is gone.
CUtilLogs::CUtilLogs(const CUtilLogs& other)
    : m_ownsSinks(false)
    , m_count(other.m_count)
    , m_sinks(other.m_sinks)
{
}

CUtilLogs::~CUtilLogs()
{
    if (m_ownsSinks) {
        for (int i = 0; i < m_count; ++i)
            delete m_sinks[i];
    }
}

bool CUtilLogs::Add(CUtilLog* sink)
{
    // On false the group has not taken the sink, which stays the caller's to delete.
    if (!sink || m_count == kMaxSinks)
        return false;
    m_sinks[m_count++] = sink;
    return true;
}

void CUtilLogs::Write(int level, const CString& user, std::span<const CUtilLogParam> parameters) const
{
    for (int i = 0; i < m_count; ++i)
        m_sinks[i]->WriteFormatted(level, user, parameters);
}

void WriteLog(CUtilLogs logs, int level, const CString& user, CUtilLogParam p1)
{
    // The temporary array lives until Write returns, which keeps the span valid.
    logs.Write(level, user, std::array{std::move(p1)});
}

void WriteLog2(CUtilLogs logs, int level, const CString& user, CUtilLogParam p1, CUtilLogParam p2)
{
    logs.Write(level, user, std::array{std::move(p1), std::move(p2)});
}

void WriteLog3(CUtilLogs logs, int level, const CString& user, CUtilLogParam p1, CUtilLogParam p2, CUtilLogParam p3)
{
    logs.Write(level, user, std::array{std::move(p1), std::move(p2), std::move(p3)});
}

void WriteLog4(CUtilLogs logs, int level, const CString& user, CUtilLogParam p1, CUtilLogParam p2, CUtilLogParam p3,
               CUtilLogParam p4)
{
    logs.Write(level, user, std::array{std::move(p1), std::move(p2), std::move(p3), std::move(p4)});
}

void WriteLog5(CUtilLogs logs, int level, const CString& user, CUtilLogParam p1, CUtilLogParam p2, CUtilLogParam p3,
               CUtilLogParam p4, CUtilLogParam p5)
{
    logs.Write(level, user, std::array{std::move(p1), std::move(p2), std::move(p3), std::move(p4), std::move(p5)});
}

void WriteLog6(CUtilLogs logs, int level, const CString& user, CUtilLogParam p1, CUtilLogParam p2, CUtilLogParam p3,
               CUtilLogParam p4, CUtilLogParam p5, CUtilLogParam p6, CUtilLogParam p7, CUtilLogParam p8)
{
    logs.Write(level, user,
               std::array{std::move(p1), std::move(p2), std::move(p3), std::move(p4), std::move(p5), std::move(p6),
                          std::move(p7), std::move(p8)});
}

void WriteThreadWarning(LPCTSTR text)
{
    // The empty user makes WriteFormatted put in the logged-in user's name.
    WriteLog(g_logsFile, kLogError, CString(), text);
}
