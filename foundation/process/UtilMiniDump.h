#pragma once
// The process's crash guard: when a crash escapes every handler of any thread, a report of the process
// is written into the program's data folder and the user is told where it is, to send it in. The guard
// also holds the program's run-once mutex while it lives, opening the one another instance made.

#include "foundation/threads/UtilThreadSafe.h"
#include "platform/mfc/values/String.h"
#include "platform/win/processes/CrashHandler.h"

#include <functional>
#include <memory>

class NamedMutex;

class CUtilMiniDump : public CUtilThreadSafeCriticalSection {
public:
    // Takes the message in place of the message box.
    using CrashCallback = std::function<void(const CString& message)>;

    // The identifier is the report name's prefix and the mutex name's base; the version's dots and
    // commas become underscores in the report's name.
    CUtilMiniDump(const CString& programId, const CString& version, CrashCallback callback = {});
    ~CUtilMiniDump() override;
    CUtilMiniDump(const CUtilMiniDump&) = delete;
    CUtilMiniDump& operator=(const CUtilMiniDump&) = delete;

    // This guard becomes the current one, the filter is installed and the mutex opened or created.
    void Install(const CString& programId, const CString& version, CrashCallback callback);

    // Whether another instance had made the mutex already.
    bool IsSecondInstance() const { return m_bSecondInstance; }

    // The report's path for the local date given ("%d-%m-%Y"), made unique in the folder.
    CString MakeReportPath(const CString& folder, const CString& date) const;

private:
    static LONG Filter(EXCEPTION_POINTERS* exception);
    // The message for the user, and whether a report was written.
    CString WriteReport(EXCEPTION_POINTERS* exception, bool& written) const;

    CString m_strProgramId;
    CString m_strVersion;
    CrashCallback m_callback;
    std::shared_ptr<NamedMutex> m_mutex;
    bool m_bSecondInstance = false;
};
