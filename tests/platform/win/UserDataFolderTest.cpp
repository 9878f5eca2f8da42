/*
 * Checks which folder is chosen for user data from three environment variables, that it is
 * created, and how failure is reported. Each case sets the variables through a scoped object and
 * works below a scratch folder.
 */
#include "platform/win/ErrorCodes.h"
#include "platform/win/files/UserDataFolder.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

TEST(UserDataFolder, ChosenFromTheEnvironmentAndCreated)
{
    const ScratchFolder scratch;
    const std::string root = scratch.Path().string();
    const std::string own = root + "/own";
    const std::string data = root + "/data";
    const std::string home = root + "/home";
    // VANTOR_HOME is taken as it stands, while the other two get a subfolder added. An empty value
    // counts like a missing one, so that the next variable decides.
    const struct {
        const char* vantorHome;
        const char* dataHome;
        std::string expected;
    } cases[] = {
        {own.c_str(), data.c_str(), own},
        {"", data.c_str(), data + "/vantor"},
        {nullptr, data.c_str(), data + "/vantor"},
        {nullptr, "", home + "/.local/share/vantor"},
        // A relative data home is ignored, as XDG's base-directory rules say.
        {nullptr, "relative/data", home + "/.local/share/vantor"},
        {nullptr, nullptr, home + "/.local/share/vantor"},
    };
    for (const auto& c : cases) {
        const ScopedEnvironment environment{
            {"VANTOR_HOME", c.vantorHome}, {"XDG_DATA_HOME", c.dataHome}, {"HOME", home.c_str()}};
        EXPECT_EQ(GetUserDataFolder(), c.expected);
        // Several cases expect the same folder, so the later ones also show that an existing
        // folder is accepted.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.expected;
    }
}

TEST(UserDataFolder, FolderThatCannotBeMadeIsAnError)
{
    const ScratchFolder scratch;
    // The temporary stream is closed at the end of the statement, leaving a regular file where the
    // path below needs a folder.
    std::ofstream(scratch.Path() / "file") << "not a folder";
    const std::string below = (scratch.Path() / "file" / "vantor").string();
    const ScopedEnvironment environment{{"VANTOR_HOME", below.c_str()}};
    // Failure is told by an empty path, with the reason in the last error.
    EXPECT_EQ(GetUserDataFolder(), std::filesystem::path());
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}
