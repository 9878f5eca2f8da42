/*
 * Gives a test paths inside its scratch folder, with backslashes for the program and in native
 * form for the test's own checks, and creates files and folders there natively.
 */
#include "tests/foundation/TestFolder.h"

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

// Home() reads m_scratch, which is ready because it is declared before m_home; the order of the
// two members must stay.
TestFolder::TestFolder()
    : m_home({{"VANTOR_HOME", Home().c_str()}})
{
}

std::wstring TestFolder::Path(std::wstring_view relative) const
{
    // The slash is added for an empty relative path too, which gives the folder its trailing
    // backslash.
    std::wstring path = m_scratch.Path().wstring() + L'/' + std::wstring(relative);
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

fs::path TestFolder::Native(std::string_view relative) const
{
    return relative.empty() ? m_scratch.Path() : m_scratch.Path() / relative;
}

void TestFolder::WriteFile(std::string_view relative) const
{
    // The parent folder must exist already, since a stream creates none.
    std::ofstream(Native(relative), std::ios::binary) << "x";
}

void TestFolder::MakeFolder(std::string_view relative) const
{
    fs::create_directories(Native(relative));
}
