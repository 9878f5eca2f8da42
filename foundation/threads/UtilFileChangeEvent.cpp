#include "foundation/threads/UtilFileChangeEvent.h"

#include "foundation/threads/UtilWorkingThread.h"
#include "platform/win/sync/Event.h"
#include "platform/win/files/FileHandle.h"
#include "platform/win/KernelObject.h"
#include "platform/win/SystemTime.h"
#include "platform/win/processes/Thread.h"
#include "platform/win/sync/Wait.h"

#include <optional>

namespace {

constexpr DWORD kLookEveryMilliseconds = 1000;

COleDateTime InvalidDate()
{
    COleDateTime date;
    date.SetStatus(COleDateTime::invalid);
    return date;
}

// None when the file cannot be opened or its time not read.
std::optional<COleDateTime> ReadLastWriteDate(const CString& path)
{
    const HANDLE file = CreateFile(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    FILETIME written;
    const bool read = GetFileTime(file, nullptr, nullptr, &written) != FALSE;
    CloseHandle(file);
    if (!read)
        return std::nullopt;
    return FileTimeToLocalDate(written);
}

}  // namespace

void CUtilFileChangeOwner::OnFileChanged(int /*change*/, const CString& /*path*/)
{
}

CUtilFileInfo::CUtilFileInfo(const CString& path)
    : m_path(path)
{
    const auto written = ReadLastWriteDate(path);
    m_present = written.has_value();
    m_recorded = written.value_or(InvalidDate());
}

COleDateTime FileTimeToLocalDate(const FILETIME& time)
{
    FILETIME local;
    SYSTEMTIME fields;
    if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &fields))
        return InvalidDate();
    const COleDateTime date(fields.wYear, fields.wMonth, fields.wDay, fields.wHour, fields.wMinute, fields.wSecond);
    const bool same = date.GetYear() == fields.wYear && date.GetMonth() == fields.wMonth && date.GetDay() == fields.wDay
                      && date.GetHour() == fields.wHour && date.GetMinute() == fields.wMinute
                      && date.GetSecond() == fields.wSecond;
    return same ? date : InvalidDate();
}

CUtilFileChangeEvent::CUtilFileChangeEvent(CUtilFileChangeOwner* owner)
    : m_owner(owner)
    , m_stopEvent(CreateEvent(nullptr, FALSE, FALSE, nullptr))
{
}

CUtilFileChangeEvent::~CUtilFileChangeEvent()
{
    RemoveAll();
    CloseHandle(m_stopEvent);
}

void CUtilFileChangeEvent::Watch(const CString& path, const COleDateTime& expected)
{
    RemoveAll();
    AddFile(path, expected);
    Start();
}

void CUtilFileChangeEvent::AddFile(const CString& path, const COleDateTime& expected)
{
    if (m_files.contains(path))
        return;
    const bool running = m_thread != nullptr;
    Stop();
    auto info = std::make_unique<CUtilFileInfo>(path);
    info->m_expected = expected;
    m_files.emplace(path, std::move(info));
    if (running)
        Start();
}

void CUtilFileChangeEvent::Start()
{
    if (m_thread != nullptr)
        return;
    ResetEvent(m_stopEvent);
    CUtilWorkingThread* const thread = StartWorkingThread(
        &WatchFilesThread, "FileChangeWatchLocalAndNetwork", this, THREAD_PRIORITY_NORMAL, CREATE_SUSPENDED);
    if (thread == nullptr)
        return;
    // Ours to wait on, whenever the thread object deletes itself.
    DuplicateHandle(GetCurrentProcess(), thread->m_hThread, GetCurrentProcess(), &m_thread, 0, FALSE,
        DUPLICATE_SAME_ACCESS);
    thread->ResumeThread();
}

void CUtilFileChangeEvent::Stop()
{
    if (m_thread == nullptr)
        return;
    SetEvent(m_stopEvent);
    WaitForSingleObject(m_thread, INFINITE);
    CloseHandle(m_thread);
    m_thread = nullptr;
}

void CUtilFileChangeEvent::RemoveAll()
{
    Stop();
    m_files.clear();
}

int CUtilFileChangeEvent::WatchFilesThread(LPVOID watcher)
{
    auto* const self = static_cast<CUtilFileChangeEvent*>(watcher);
    while (WaitForSingleObject(self->m_stopEvent, kLookEveryMilliseconds) == WAIT_TIMEOUT)
        self->LookAtFiles();
    return 0;
}

void CUtilFileChangeEvent::LookAtFiles()
{
    for (const auto& [path, info] : m_files) {
        const auto written = ReadLastWriteDate(path);
        if (!written) {
            if (info->m_present) {
                info->m_present = false;
                m_owner->OnFileChanged(CUtilFileChangeOwner::kGone, path);
            }
            continue;
        }
        if (!info->m_present || info->m_recorded.GetStatus() != COleDateTime::valid) {
            info->m_present = true;
            info->m_recorded = *written;
            m_owner->OnFileChanged(CUtilFileChangeOwner::kBack, path);
        }
        if (!(info->m_recorded == *written)) {
            const bool expected = info->m_recorded == info->m_expected;
            info->m_recorded = *written;
            if (!expected)
                m_owner->OnFileChanged(CUtilFileChangeOwner::kChanged, path);
        }
    }
}
