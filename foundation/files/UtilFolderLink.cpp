#include "foundation/files/UtilFolderLink.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/NativePath.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool IsFolderLink(const CString& path)
{
    const auto native = NativePathFromWindows(path);
    std::error_code ignored;
    return native && fs::is_symlink(fs::symlink_status(*native, ignored)) && fs::is_directory(fs::status(*native, ignored));
}

bool RemoveFolderLink(const CString& path)
{
    const auto native = NativePathFromWindows(path);
    if (!native)
        return false;
    std::error_code error;
    // Asked first: what is no link, such as an empty folder, must stay.
    if (fs::is_symlink(fs::symlink_status(*native, error)) && fs::remove(*native, error))
        return true;
    SetLastError(error ? Win32ErrorFromErrno(error.value()) : ERROR_DIRECTORY);
    return false;
}
