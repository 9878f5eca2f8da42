#include "tests/support/OutsideTool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

bool UnderCi()
{
    const char* const ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

bool OutsideToolFound(const std::string& program, const std::string& package)
{
    const char* const path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    }
    return OutsideComponentFound(false, program + " is not installed (package " + package + ")");
}

bool OutsideComponentFound(bool found, const std::string& missing)
{
    if (!found && UnderCi())
        ADD_FAILURE() << missing << ", and CI=true: the test must run";
    return found;
}
