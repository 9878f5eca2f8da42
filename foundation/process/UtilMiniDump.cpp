#include "foundation/process/UtilMiniDump.h"

#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilPath.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/win/processes/CrashReport.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/files/FileHandle.h"
#include "platform/win/files/FileSystem.h"
#include "platform/win/KernelObject.h"
#include "platform/win/processes/ModuleLoading.h"
#include "platform/win/sync/NamedMutex.h"
#include "platform/win/processes/Process.h"
#include "platform/win/SystemTime.h"
#include "platform/win/processes/Thread.h"

#include <atomic>

namespace {

std::atomic<CUtilMiniDump*> g_currentGuard = nullptr;

constexpr wchar_t kNotAnticipated[] = L"Unfortunately, a problem which we did not anticipate has just occurred.";
constexpr wchar_t kWrittenFormat[] =
    L"Unfortunately, a problem which we did not anticipate has just occurred.\nWe can fix this problem, but we need "
    L"you to send us a problem report.\n\nA problem report file has been generated and saved to:\n%s\n\nPlease send "
    L"us this file so that we could quickly fix this problem. Thank you!";

using MiniDumpWriter = BOOL (*)(HANDLE, DWORD, HANDLE, MINIDUMP_TYPE, PMINIDUMP_EXCEPTION_INFORMATION, PVOID, PVOID);

// The debugging library beside the program first, then the system's.
HMODULE LoadDebugHelp()
{
    if (HMODULE beside = LoadLibraryW(ChangePathFileName(GetModulePath(), L"DBGHELP.DLL")))
        return beside;
    return LoadLibraryW(L"DBGHELP.DLL");
}

}  // namespace

CUtilMiniDump::CUtilMiniDump(const CString& programId, const CString& version, CrashCallback callback)
{
    Install(programId, version, std::move(callback));
}

CUtilMiniDump::~CUtilMiniDump()
{
    CUtilMiniDump* self = this;
    g_currentGuard.compare_exchange_strong(self, nullptr);
}

void CUtilMiniDump::Install(const CString& programId, const CString& version, CrashCallback callback)
{
    g_currentGuard = this;
    m_strProgramId = programId;
    m_strVersion = version;
    m_strVersion.Replace(L',', L'_');
    m_strVersion.Replace(L'.', L'_');
    m_callback = std::move(callback);
    SetUnhandledExceptionFilter(&CUtilMiniDump::Filter);
    const std::wstring name = static_cast<LPCTSTR>(m_strProgramId + L"RUNONCE");
    m_mutex = NamedMutex::Open(name);
    m_bSecondInstance = m_mutex != nullptr;
    if (!m_mutex)
        m_mutex = NamedMutex::Create(name, true);
}

CString CUtilMiniDump::MakeReportPath(const CString& folder, const CString& date) const
{
    CString title;
    title.Format(L"%s-Problem_in_%s_%s", static_cast<LPCTSTR>(date), static_cast<LPCTSTR>(m_strProgramId),
                 static_cast<LPCTSTR>(m_strVersion));
    return MakeUniqueFileName(folder, title, L".dmp");
}

LONG CUtilMiniDump::Filter(EXCEPTION_POINTERS* exception)
{
    CUtilMiniDump* guard = g_currentGuard;
    if (guard == nullptr)
        return EXCEPTION_CONTINUE_SEARCH;
    CUtilThreadSafeLock lock(guard);
    bool written = false;
    const CString message = guard->WriteReport(exception, written);
    if (guard->m_callback)
        guard->m_callback(message);
    else
        AfxMessageBox(message, MB_ICONEXCLAMATION);
    return written ? EXCEPTION_EXECUTE_HANDLER : EXCEPTION_CONTINUE_SEARCH;
}

CString CUtilMiniDump::WriteReport(EXCEPTION_POINTERS* exception, bool& written) const
{
    written = false;
    const HMODULE debugHelp = LoadDebugHelp();
    if (debugHelp == nullptr)
        return L"DBGHELP.DLL not found";
    const auto writer = reinterpret_cast<MiniDumpWriter>(GetProcAddress(debugHelp, "MiniDumpWriteDump"));
    if (writer == nullptr)
        return L"DBGHELP.DLL too old";
    // What the program keeps beside itself lives in its data folder.
    const CString folder = GetDataFolder();
    CreateFolderPath(folder);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    CString date;
    date.Format(L"%02d-%02d-%d", now.wDay, now.wMonth, now.wYear);
    const CString path = MakeReportPath(folder, date);
    const HANDLE file = CreateFile(path, GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                   nullptr);
    CString message;
    if (file == INVALID_HANDLE_VALUE) {
        message.Format(L"Failed to create dump file %s (error %d).", static_cast<LPCTSTR>(path),
                       static_cast<int>(GetLastError()));
        return message;
    }
    MINIDUMP_EXCEPTION_INFORMATION information{GetCurrentThreadId(), exception, TRUE};
    written = writer(GetCurrentProcess(), GetCurrentProcessId(), file, MiniDumpNormal, &information, nullptr, nullptr)
              != FALSE;
    CloseHandle(file);
    if (!written)
        return kNotAnticipated;
    message.Format(kWrittenFormat, static_cast<LPCTSTR>(path));
    return message;
}
