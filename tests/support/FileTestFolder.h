#pragma once
// A scratch folder for tests that touch files, with VANTOR_HOME pointing to its "home" folder meanwhile
// (not made: the code under test makes it). The tests build and read their files natively, so that what
// they check does not rest on the code under test, and hand it the program's form of the same paths.

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <string>
#include <string_view>

class FileTestFolder {
public:
    FileTestFolder();

    // The program's form of a path inside the folder, such as L"Sub\\a.txt"; the folder itself, with
    // its trailing backslash, for none.
    std::wstring Path(std::wstring_view relative = {}) const;
    // The native form of a path inside the folder, such as "Sub/a.txt".
    std::filesystem::path Native(std::string_view relative = {}) const;

    // The folder that VANTOR_HOME names.
    std::filesystem::path Home() const { return Native("home"); }

    void WriteFile(std::string_view relative, std::string_view content = "x") const;
    std::string ReadFile(std::string_view relative) const;
    void MakeFolder(std::string_view relative) const;
    void MakeReadOnly(std::string_view relative) const;

private:
    ScratchFolder m_scratch;
    ScopedEnvironment m_home;
};
