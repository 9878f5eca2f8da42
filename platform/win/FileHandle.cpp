/*
 * Opens existing files as handles through which their times can be read. CreateFile turns the
 * program's path into a native one, opens a descriptor on it and puts that into the handle table
 * as a FileObject. GetFileTime finds the object again and reads the file's status through its
 * /proc path. The FileObject owns the descriptor and closes it when the last reference to the
 * object goes.
 */
#include "platform/win/FileHandle.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/FileStatus.h"
#include "platform/win/KernelObject.h"
#include "platform/win/NativePath.h"

#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A descriptor that names the file without opening it for reading or writing.
class FileObject final : public KernelObject {
public:
    explicit FileObject(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    ~FileObject() override { close(m_descriptor); }

    // The descriptor's own entry in /proc names the open file itself, even once it has been renamed
    // or deleted.
    std::string ProcPath() const { return "/proc/self/fd/" + std::to_string(m_descriptor); }

private:
    const int m_descriptor;
};

}  // namespace

HANDLE CreateFile(LPCWSTR path, DWORD access, DWORD /*share*/, LPSECURITY_ATTRIBUTES /*security*/, DWORD disposition,
    DWORD /*flagsAndAttributes*/, HANDLE /*templateFile*/)
{
    if (access != 0 || disposition != OPEN_EXISTING) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return INVALID_HANDLE_VALUE;
    }
    const auto nativePath = NativePathFromWindows(path);
    if (!nativePath)
        return INVALID_HANDLE_VALUE;
    // O_PATH needs no read permission on the file itself, only on the way to it; O_CLOEXEC keeps
    // the descriptor out of programs started with exec.
    const int descriptor = open(nativePath->c_str(), O_PATH | O_CLOEXEC);
    if (descriptor < 0) {
        SetLastErrorForPath(*nativePath);
        return INVALID_HANDLE_VALUE;
    }
    struct stat info {};
    // Folders are refused like a failed fstat. No FileObject owns the descriptor yet, so this path
    // has to close it itself.
    if (fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(descriptor);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return HandleTable::Open(std::make_shared<FileObject>(descriptor));
}

BOOL GetFileTime(HANDLE file, LPFILETIME creationTime, LPFILETIME lastAccessTime, LPFILETIME lastWriteTime)
{
    const auto object = HandleTable::Find<FileObject>(file);
    if (!object)
        return FALSE;
    const auto status = ReadFileStatus(object->ProcPath());
    if (!status)
        return FALSE;
    // Each time is optional: a null pointer skips it.
    if (creationTime != nullptr)
        *creationTime = status->creationTime;
    if (lastAccessTime != nullptr)
        *lastAccessTime = status->lastAccessTime;
    if (lastWriteTime != nullptr)
        *lastWriteTime = status->lastWriteTime;
    return TRUE;
}
