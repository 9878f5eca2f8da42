#include "foundation/cabinet/CabinetDiskFile.h"

#include "platform/cab/CabinetTypes.h"
#include "platform/win/NativePath.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Cabinet {

namespace {

int NativeOpenFlags(int flags)
{
    int native = O_CLOEXEC;
    if (flags & _O_RDWR)
        native |= O_RDWR;
    else if (flags & _O_WRONLY)
        native |= O_WRONLY;
    else
        native |= O_RDONLY;
    if (flags & _O_CREAT)
        native |= O_CREAT;
    if (flags & _O_TRUNC)
        native |= O_TRUNC;
    if (flags & _O_EXCL)
        native |= O_EXCL;
    return native;
}

// The run-time library knows only read-only and writable; the process's umask does the rest.
mode_t NativeMode(int mode)
{
    return (mode & _S_IWRITE) ? 0666 : 0444;
}

int Descriptor(INT_PTR handle)
{
    return handle > 0 && handle <= INT_MAX ? static_cast<int>(handle) : -1;
}

// Repeats the system call until the whole count is through, the file ends, or the call fails.
template <class Call>
UINT Transfer(UINT count, int& error, Call call)
{
    UINT done = 0;
    while (done < count) {
        const ssize_t moved = call(done);
        if (moved == 0)
            break;
        if (moved < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return static_cast<UINT>(-1);
        }
        done += static_cast<UINT>(moved);
    }
    return done;
}

}  // namespace

INT_PTR OpenDiskFile(const CString& name, int flags, int mode, int& error)
{
    const auto path = NativePathFromWindows(name);
    if (!path) {
        error = ENOENT;
        return -1;
    }
    int descriptor = ::open(path->c_str(), NativeOpenFlags(flags), NativeMode(mode));
    if (descriptor == 0) {
        // Handle 0 means failure to the memory files and the cabinet library alike.
        const int moved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 1);
        ::close(descriptor);
        descriptor = moved;
    }
    if (descriptor < 0) {
        error = errno;
        return -1;
    }
    return descriptor;
}

UINT ReadDiskFile(INT_PTR handle, void* buffer, UINT count, int& error)
{
    auto* bytes = static_cast<BYTE*>(buffer);
    return Transfer(count, error, [&](UINT done) { return ::read(Descriptor(handle), bytes + done, count - done); });
}

UINT WriteDiskFile(INT_PTR handle, const void* buffer, UINT count, int& error)
{
    const auto* bytes = static_cast<const BYTE*>(buffer);
    return Transfer(count, error, [&](UINT done) { return ::write(Descriptor(handle), bytes + done, count - done); });
}

int CloseDiskFile(INT_PTR handle, int& error)
{
    if (::close(Descriptor(handle)) == 0)
        return 0;
    error = errno;
    return -1;
}

LONG SeekDiskFile(INT_PTR handle, LONG offset, int origin, int& error)
{
    const off_t position = ::lseek(Descriptor(handle), offset, origin);
    if (position < 0) {
        error = errno;
        return -1;
    }
    if (position > LONG_MAX) {
        error = EOVERFLOW;
        return -1;
    }
    return static_cast<LONG>(position);
}

int DeleteDiskFile(const CString& name, int& error)
{
    const auto path = NativePathFromWindows(name);
    if (!path) {
        error = ENOENT;
        return -1;
    }
    if (::unlink(path->c_str()) == 0)
        return 0;
    error = errno;
    return -1;
}

}  // namespace Cabinet
