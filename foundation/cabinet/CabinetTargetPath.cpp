#include "foundation/cabinet/CabinetTargetPath.h"

#include "platform/win/NativePath.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace Cabinet {

namespace {

bool IsSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

// The parts between separators, empty ones included.
std::vector<CString> SplitParts(const CString& name)
{
    std::vector<CString> parts(1);
    for (int i = 0; i < name.GetLength(); ++i) {
        if (IsSeparator(name[i]))
            parts.emplace_back();
        else
            parts.back() += name[i];
    }
    return parts;
}

}  // namespace

bool IsNameInsideTarget(const CString& name)
{
    if (name.IsEmpty() || IsSeparator(name[0]) || (name.GetLength() >= 2 && name[1] == L':'))
        return false;
    const std::vector<CString> parts = SplitParts(name);
    if (parts.back().IsEmpty())
        return false;
    for (const CString& part : parts) {
        if (part == L"..")
            return false;
    }
    return true;
}

bool MeetsLinkBelow(const CString& folder, const CString& name)
{
    CString path = folder;
    for (const CString& part : SplitParts(name)) {
        path += part;
        const auto native = NativePathFromWindows(path);
        if (!native)
            return false;
        std::error_code error;
        const auto status = std::filesystem::symlink_status(*native, error);
        if (std::filesystem::is_symlink(status))
            return true;
        if (!std::filesystem::exists(status))
            return false;  // nothing further down exists yet
        path += L'\\';
    }
    return false;
}

}  // namespace Cabinet
