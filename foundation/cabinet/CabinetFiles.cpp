#include "foundation/cabinet/CabinetFiles.h"

#include "foundation/cabinet/CabinetDiskFile.h"
#include "foundation/files/DataMemoryFiles.h"
#include "platform/cab/CabinetTypes.h"
#include "platform/mfc/runtime/Exception.h"
#include "platform/win/NativePath.h"

#include <cerrno>
#include <climits>
#include <filesystem>
#include <system_error>

namespace Cabinet {

namespace {

bool OpensForWriting(int flags)
{
    return (flags & (_O_WRONLY | _O_RDWR)) != 0;
}

}  // namespace

CFiles::CFiles(CDataMemoryFiles* memoryFiles, bool inMemory)
    : m_memoryFiles(memoryFiles)
    , m_inMemory(inMemory && memoryFiles != nullptr)
{
}

bool CFiles::IsMemoryFile(const CString& name) const
{
    return m_memoryFiles && m_memoryFiles->GetFile(name);
}

int CFiles::CreateFolder(const CString& folder)
{
    if (m_inMemory || folder.IsEmpty())
        return 0;
    const auto path = NativePathFromWindows(folder);
    if (!path)
        return ENOENT;
    std::error_code error;
    std::filesystem::create_directories(*path, error);
    return error.value();
}

INT_PTR CFiles::Open(const CString& name, int flags, int mode, int& error)
{
    if (m_memoryFiles) {
        CUtilThreadSafeLock guard(m_memoryFiles);
        const bool writes = OpensForWriting(flags);
        const bool exists = IsMemoryFile(name);
        if (exists && (flags & _O_CREAT) && (flags & _O_EXCL)) {
            error = EEXIST;
            return -1;
        }
        if (exists || (m_inMemory && writes)) {
            // A memory file fails with 0: missing, or wanted for writing while it is open.
            if (const int handle = m_memoryFiles->Open(name, flags, mode))
                return handle;
            error = writes ? EBUSY : ENOENT;
            return -1;
        }
    }
    return OpenDiskFile(name, flags, mode, error);
}

UINT CFiles::Read(INT_PTR handle, void* buffer, UINT count, int& error)
{
    if (const int memory = MemoryHandle(handle))
        return m_memoryFiles->Read(memory, buffer, count);
    return ReadDiskFile(handle, buffer, count, error);
}

UINT CFiles::Write(INT_PTR handle, const void* buffer, UINT count, int& error)
{
    const int memory = MemoryHandle(handle);
    if (!memory)
        return WriteDiskFile(handle, buffer, count, error);
    try {
        return m_memoryFiles->Write(memory, buffer, count);
    } catch (CMemoryException* exception) {
        // Also what a buffer attached by a caller, which cannot grow, says.
        exception->Delete();
        error = ENOMEM;
        return static_cast<UINT>(-1);
    }
}

int CFiles::Close(INT_PTR handle, int& error)
{
    if (const int memory = MemoryHandle(handle))
        return m_memoryFiles->Close(memory);
    return CloseDiskFile(handle, error);
}

LONG CFiles::Seek(INT_PTR handle, LONG offset, int origin, int& error)
{
    const int memory = MemoryHandle(handle);
    if (!memory)
        return SeekDiskFile(handle, offset, origin, error);
    const LONG position = m_memoryFiles->Seek(memory, offset, origin);
    if (position < 0)
        error = EINVAL;
    return position;
}

int CFiles::Delete(const CString& name, int& error)
{
    if (m_memoryFiles && m_memoryFiles->DeleteFile(name) == 0)
        return 0;
    return DeleteDiskFile(name, error);
}

int CFiles::MemoryHandle(INT_PTR handle) const
{
    if (!m_memoryFiles || handle >= 0 || handle < INT_MIN)
        return 0;
    const int memory = static_cast<int>(handle);
    return m_memoryFiles->GetFileByHandle(memory) ? memory : 0;
}

}  // namespace Cabinet
