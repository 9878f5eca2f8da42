#include "tests/platform/print/OutsideTools.h"

#include "tests/support/CommandOutput.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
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

std::vector<PdfPage> PdfPages(const std::filesystem::path& file)
{
    const CommandOutput info = RunCommand({"pdfinfo", "-f", "1", "-l", "999", file.string()});
    std::vector<PdfPage> pages;
    const std::regex size(R"(Page +\d+ size: +([\d.]+) x ([\d.]+) pts)");
    for (auto found = std::sregex_iterator(info.output.begin(), info.output.end(), size);
         found != std::sregex_iterator(); ++found)
        pages.push_back(PdfPage{std::stod((*found)[1]), std::stod((*found)[2])});
    return pages;
}
