/*
 * Compares the process id and the module file name with what the system itself reports through
 * getpid and the /proc/self/exe link. The name is checked for a full fit, for a buffer that is too
 * small and for a handle that belongs to no module.
 */
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativeText.h"
#include "platform/win/processes/Process.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// The program's form of the program file's path: backslashes for the system's slashes.
std::wstring ProgramFile()
{
    std::wstring path = Utf8ToWide(std::filesystem::read_symlink("/proc/self/exe").native());
    std::ranges::replace(path, L'/', L'\\');
    return path;
}

}  // namespace

TEST(Process, IdIsTheSystemProcessId)
{
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
}

TEST(Process, ModuleFileNameIsTheProgramFile)
{
    const std::wstring program = ProgramFile();
    wchar_t buffer[MAX_PATH * 4] = {};
    // The returned length leaves out the terminating zero.
    ASSERT_EQ(GetModuleFileName(nullptr, buffer, std::size(buffer)), program.size());
    EXPECT_EQ(std::wstring(buffer), program);
}

TEST(Process, ModuleFileNameIsCutToTheBuffer)
{
    wchar_t buffer[5] = L"xxxx";
    SetLastError(ERROR_SUCCESS);
    // A cut name returns the buffer size, 5, although four characters and a terminator were
    // stored. The error code tells the cut apart from a fit.
    EXPECT_EQ(GetModuleFileName(nullptr, buffer, 5), 5u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::wstring(buffer), ProgramFile().substr(0, 4));
}

TEST(Process, OtherModulesAreUnknown)
{
    wchar_t buffer[MAX_PATH] = {};
    int somewhere = 0;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetModuleFileName(&somewhere, buffer, MAX_PATH), 0u);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}
