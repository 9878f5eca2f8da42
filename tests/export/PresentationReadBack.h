#pragma once
// The read-back of an exported presentation or slideshow by tests/data/presentation/
// check_presentation.py (html5lib, ElementTree), as a browser on a case-sensitive host reads it.

#include "tests/support/CommandOutput.h"
#include "tests/support/SystemPython.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace test {

// The file's bytes.
inline std::string ReadPresentationFile(const std::filesystem::path& file)
{
    std::stringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

// The script's lines, each that is an error a failure; outside names the player's files, which are
// never in the folder.
inline std::vector<std::string> ReadBackPresentation(const std::filesystem::path& folder,
                                                     std::initializer_list<std::string> outside = {})
{
    std::vector<std::string> lines;
    if (!SystemPythonHas("html5lib")) {
        ADD_FAILURE() << "python3-html5lib is not installed (tools/apt-packages.txt)";
        return lines;
    }
    std::vector<std::string> command = {SystemPython(), TestDataPath("presentation/check_presentation.py").string(),
                                        folder.string()};
    command.insert(command.end(), outside);
    const CommandOutput output = RunCommand(command);
    EXPECT_EQ(output.exitCode, 0) << output.output;
    std::istringstream text(output.output);
    for (std::string line; std::getline(text, line);) {
        EXPECT_NE(line.rfind("ERROR", 0), 0u) << line;
        lines.push_back(line);
    }
    return lines;
}

// The lines that begin so, in order.
inline std::vector<std::string> ReadBackLines(const std::vector<std::string>& lines, const std::string& start)
{
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    return found;
}

}  // namespace test
