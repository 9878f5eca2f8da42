/*
 * Builds both forms of a path under one scratch folder and does the file work through the native
 * one.
 */
#include "tests/support/FileTestFolder.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Home() already uses m_scratch here, so m_scratch has to stay declared before m_home.
FileTestFolder::FileTestFolder()
    : m_home({{"VANTOR_HOME", Home().c_str()}})
{
}

std::wstring FileTestFolder::Path(std::wstring_view relative) const
{
    std::wstring path = m_scratch.Path().wstring();
    // A scratch folder /tmp/t and a relative Sub\a.txt give \tmp\t\Sub\a.txt; only the folder's
    // own slashes are turned, so relative must come with backslashes.
    for (wchar_t& c : path) {
        if (c == L'/')
            c = L'\\';
    }
    return path + L'\\' + std::wstring(relative);
}

fs::path FileTestFolder::Native(std::string_view relative) const
{
    return relative.empty() ? m_scratch.Path() : m_scratch.Path() / relative;
}

void FileTestFolder::WriteFile(std::string_view relative, std::string_view content) const
{
    // Makes no folders; a subfolder has to exist first, for instance through MakeFolder.
    std::ofstream(Native(relative), std::ios::binary) << content;
}

std::string FileTestFolder::ReadFile(std::string_view relative) const
{
    std::ifstream file(Native(relative), std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void FileTestFolder::MakeFolder(std::string_view relative) const
{
    fs::create_directories(Native(relative));
}

void FileTestFolder::MakeReadOnly(std::string_view relative) const
{
    fs::permissions(Native(relative), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
        fs::perm_options::remove);
}
