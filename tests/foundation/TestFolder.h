#pragma once
// A scratch folder for one test with VANTOR_HOME pointing into it meanwhile. The tests build and
// inspect their files natively, so that what they check does not rest on the code under test.

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <string>
#include <string_view>

class TestFolder {
public:
    TestFolder();

    // The program's form of a path inside the folder, such as L"Sub\\a.txt"; the folder itself, with
    // its trailing backslash, for none.
    std::wstring Path(std::wstring_view relative = {}) const;
    std::filesystem::path Native(std::string_view relative = {}) const;
    // The folder that VANTOR_HOME names.
    std::filesystem::path Home() const { return Native("home"); }

    void WriteFile(std::string_view relative) const;
    void MakeFolder(std::string_view relative) const;

private:
    ScratchFolder m_scratch;
    ScopedEnvironment m_home;
};
