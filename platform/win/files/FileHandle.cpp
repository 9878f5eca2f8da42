#include "platform/win/files/FileHandle.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/files/FileStatus.h"
#include "platform/win/KernelObject.h"
#include "platform/win/NativePath.h"

#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A descriptor that names the file, open for writing or only naming it.
class FileObject final : public KernelObject {
public:
    FileObject(int descriptor, bool writable)
        : m_descriptor(descriptor)
        , m_writable(writable)
    {
    }
    ~FileObject() override { close(m_descriptor); }

    // The descriptor's own entry in /proc names the open file itself, even once it has been renamed
    // or deleted.
    std::string ProcPath() const { return "/proc/self/fd/" + std::to_string(m_descriptor); }

    int WritableDescriptor() const { return m_writable ? m_descriptor : -1; }

private:
    const int m_descriptor;
    const bool m_writable;
};

}  // namespace

HANDLE CreateFile(LPCWSTR path, DWORD access, DWORD /*share*/, LPSECURITY_ATTRIBUTES /*security*/, DWORD disposition,
    DWORD /*flagsAndAttributes*/, HANDLE /*templateFile*/)
{
    const bool writing = access == GENERIC_WRITE && disposition == CREATE_ALWAYS;
    if (!writing && (access != 0 || disposition != OPEN_EXISTING)) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return INVALID_HANDLE_VALUE;
    }
    const auto nativePath = NativePathFromWindows(path);
    if (!nativePath)
        return INVALID_HANDLE_VALUE;
    const int descriptor = writing ? open(nativePath->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)
                                   : open(nativePath->c_str(), O_PATH | O_CLOEXEC);
    if (descriptor < 0) {
        SetLastErrorForPath(*nativePath);
        return INVALID_HANDLE_VALUE;
    }
    struct stat info {};
    if (fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(descriptor);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return HandleTable::Open(std::make_shared<FileObject>(descriptor, writing));
}

int WritableFileDescriptor(HANDLE file)
{
    const auto object = HandleTable::Find<FileObject>(file);
    const int descriptor = object ? object->WritableDescriptor() : -1;
    if (object && descriptor < 0)
        SetLastError(ERROR_INVALID_HANDLE);
    return descriptor;
}

BOOL GetFileTime(HANDLE file, LPFILETIME creationTime, LPFILETIME lastAccessTime, LPFILETIME lastWriteTime)
{
    const auto object = HandleTable::Find<FileObject>(file);
    if (!object)
        return FALSE;
    const auto status = ReadFileStatus(object->ProcPath());
    if (!status)
        return FALSE;
    if (creationTime != nullptr)
        *creationTime = status->creationTime;
    if (lastAccessTime != nullptr)
        *lastAccessTime = status->lastAccessTime;
    if (lastWriteTime != nullptr)
        *lastWriteTime = status->lastWriteTime;
    return TRUE;
}
