/*
 * Picks the program's data folder from the environment, or from the user's home as a last resort,
 * and makes sure that it exists. An empty path runs through the helpers as the sign for "none
 * found", and GetUserDataFolder turns it into a last error.
 */
#include "platform/win/files/UserDataFolder.h"

#include "platform/win/ErrorCodes.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// An environment variable that is set and not empty.
const char* Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

std::filesystem::path HomeFolder()
{
    if (const char* home = Variable("HOME"))
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r can return 0 without finding an entry, so found is checked too. pw_dir points
    // into buffer, and the returned path copies it before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return found->pw_dir;
    return {};
}

std::filesystem::path ChosenFolder()
{
    if (const char* home = Variable("VANTOR_HOME"))
        return home;
    // XDG's base-directory rules ignore a relative XDG_DATA_HOME.
    if (const char* data = Variable("XDG_DATA_HOME"); data != nullptr && *data == '/')
        return std::filesystem::path(data) / "vantor";
    const std::filesystem::path home = HomeFolder();
    if (home.empty())
        return {};
    return home / ".local" / "share" / "vantor";
}

}  // namespace

std::filesystem::path GetUserDataFolder()
{
    const std::filesystem::path folder = ChosenFolder();
    if (folder.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return {};
    }
    std::error_code error;
    // The error code is checked, not the result, which is also false when the folder already
    // exists.
    std::filesystem::create_directories(folder, error);
    if (error) {
        SetLastError(Win32ErrorFromErrno(error.value()));
        return {};
    }
    return folder;
}
