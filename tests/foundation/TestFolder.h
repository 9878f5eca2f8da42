#pragma once
// A fresh folder of the system's temporary folder for one test, with VANTOR_HOME pointing into it
// meanwhile; removed with its contents afterwards. The tests build and inspect their files natively,
// so that what they check does not rest on the code under test.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // The program's form of a path inside the folder, such as L"Sub\\a.txt"; the folder itself, with
    // its trailing backslash, for none.
    std::wstring Path(std::wstring_view relative = {}) const;
    std::filesystem::path Native(std::string_view relative = {}) const;
    // The folder that VANTOR_HOME names.
    std::filesystem::path Home() const { return Native("home"); }

    void WriteFile(std::string_view relative) const;
    void MakeFolder(std::string_view relative) const;

private:
    std::filesystem::path m_path;
    std::optional<std::string> m_savedHome;
};
