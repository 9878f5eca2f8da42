#include "app/ProgramVersion.h"

namespace {
constexpr int kRelease = 0;
constexpr int kBuild = 1;
}

CString GetProgramVersion(bool withBuild)
{
    CString version;
    if (withBuild)
        version.Format(L"%d.%d.%d.%d", kProgramMajorVersion, kProgramMinorVersion, kRelease, kBuild);
    else
        version.Format(L"%d.%d.%d", kProgramMajorVersion, kProgramMinorVersion, kRelease);
    return version;
}
