#pragma once
// The fixtures of tests/data. Only TestData.cpp is compiled with their folder, so that the other test
// files compile the same in every checkout and the compiler cache serves them to each.

#include <filesystem>
#include <string_view>

// A file or folder of tests/data, such as "xml-seeds".
std::filesystem::path TestDataPath(std::string_view relative);
