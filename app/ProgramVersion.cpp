#include "app/ProgramVersion.h"

namespace {
constexpr int kMajor = 24;
constexpr int kMinor = 71;
constexpr int kRelease = 0;
constexpr int kBuild = 1;
}

CString GetProgramVersion(bool withBuild)
{
    CString version;
    if (withBuild)
        version.Format(L"%d.%d.%d.%d", kMajor, kMinor, kRelease, kBuild);
    else
        version.Format(L"%d.%d.%d", kMajor, kMinor, kRelease);
    return version;
}
