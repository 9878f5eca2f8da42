#pragma once
// For the tests that start the program without a file: a home whose profile has seen a start
// before, so that the splash asks no style question and closes by itself.

#include <filesystem>
#include <fstream>

namespace x11::test {

inline void WriteStartedProfile(const std::filesystem::path& home)
{
    std::filesystem::create_directories(home / "Merova");
    std::ofstream(home / "Merova" / "vantor.xml") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                     "<profile><section name=\"Options\">"
                                                     "<int name=\"ImageStyle\" value=\"1\"/><int name=\"Style\" value=\"6\"/>"
                                                     "</section></profile>\n";
}

}  // namespace x11::test
