#include "foundation/files/UtilFolder.h"

#include "foundation/files/UtilPath.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/files/FileSystem.h"
#include "platform/win/NativePath.h"
#include "platform/win/files/UserDataFolder.h"

#include <filesystem>
#include <system_error>

namespace {

CString ProgramPathFromNative(const std::filesystem::path& path)
{
    return WindowsPathFromNative(path.native()).c_str();
}

}  // namespace

CString GetModulePath()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? CString() : ProgramPathFromNative(program);
}

CString GetModuleFolder()
{
    const CString program = GetModulePath();
    return program.IsEmpty() ? program : GetPathFolder(program);
}

CString GetDataFolder()
{
    const std::filesystem::path folder = GetUserDataFolder();
    if (folder.empty())
        return CString();
    CString data = ProgramPathFromNative(folder);
    if (data.Right(1) != L"\\")
        data += L'\\';
    return data;
}

bool FolderExists(const CString& path)
{
    CString folder = path;
    StripTrailingBackslash(folder);
    const DWORD attributes = GetFileAttributes(folder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CreateFolderPath(const CString& path)
{
    return CreateFolderPathError(path) == ERROR_SUCCESS;
}

DWORD CreateFolderPathError(const CString& path)
{
    if (path.IsEmpty() || FolderExists(path))
        return ERROR_SUCCESS;
    CString parent = path;
    StripTrailingBackslash(parent);
    const int cut = parent.ReverseFind(L'\\');
    if (cut >= 0) {
        if (const DWORD error = CreateFolderPathError(parent.Left(cut)); error != ERROR_SUCCESS)
            return error;
    }
    CString folder = path;
    if (folder.GetLength() >= 2 && folder.Right(1) != L"\\")
        folder += L'\\';
    if (CreateDirectory(folder, nullptr))
        return ERROR_SUCCESS;
    const DWORD error = GetLastError();
    // Another thread or process may have made it meanwhile.
    return error == ERROR_ALREADY_EXISTS && FolderExists(path) ? ERROR_SUCCESS : error;
}
