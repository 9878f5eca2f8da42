#include "app/ProgramVersion.h"

namespace {
constexpr int kMajor = 24;
constexpr int kMinor = 71;
constexpr int kRelease = 0;
constexpr int kBuild = 1;
}

std::wstring GetProgramVersion(bool withBuild)
{
    std::wstring version = std::to_wstring(kMajor) + L'.' + std::to_wstring(kMinor) + L'.' + std::to_wstring(kRelease);
    if (withBuild)
        version += L'.' + std::to_wstring(kBuild);
    return version;
}
