#pragma once
// The outside programs and modules that the tests read the program's output with, all installed by
// tools/apt-packages.txt. On a developer's machine a missing one skips its test; under CI (CI=true) the
// test fails instead, so that a missing install step cannot pass as a skip.

#include <string>

bool UnderCi();
// Whether the program is on the path; when it is not, under CI the calling test fails naming its package.
bool OutsideToolFound(const std::string& program, const std::string& package);
// The same for what is not a program on the path (a module of python3, a script that ran): found as the
// caller checked it; when not, under CI the calling test fails with the text of what is missing.
bool OutsideComponentFound(bool found, const std::string& missing);
