#include "tests/platform/print/OutsideTools.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

bool ToolRuns(const std::string& tool, const char* package)
{
    const char* const path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (access((std::filesystem::path(folder) / tool).c_str(), X_OK) == 0)
            return true;
    }
    if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true")
        ADD_FAILURE() << tool << " is missing: install " << package;
    return false;
}
