#include "tests/foundation/TestFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

TestFolder::TestFolder()
{
    std::string pattern = (fs::temp_directory_path() / "vantor-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no test folder: " + pattern);
    m_path = pattern;
    if (const char* home = std::getenv("VANTOR_HOME"))
        m_savedHome = home;
    setenv("VANTOR_HOME", Home().c_str(), 1);
}

TestFolder::~TestFolder()
{
    if (m_savedHome)
        setenv("VANTOR_HOME", m_savedHome->c_str(), 1);
    else
        unsetenv("VANTOR_HOME");
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::wstring TestFolder::Path(std::wstring_view relative) const
{
    std::wstring path = m_path.wstring() + L'/' + std::wstring(relative);
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

fs::path TestFolder::Native(std::string_view relative) const
{
    return relative.empty() ? m_path : m_path / relative;
}

void TestFolder::WriteFile(std::string_view relative) const
{
    std::ofstream(Native(relative), std::ios::binary) << "x";
}

void TestFolder::MakeFolder(std::string_view relative) const
{
    fs::create_directories(Native(relative));
}
