/*
 * Shortens a path for display by trying forms from the longest to the shortest and taking the
 * first that a test accepts. One search serves both functions: PathCompactPathW passes a test that
 * measures pixels, PathCompactPathExW one that counts characters. Each writes to the caller's
 * buffer only after the search has ended.
 */
#include "platform/ui/painting/PathCompaction.h"

#include "platform/gdi/DrawText.h"
#include "platform/ui/painting/Painting.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

namespace {

constexpr std::wstring_view kEllipsis = L"...";

bool IsSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

// The first of the shortened forms that fits, from the longest.
std::wstring Compacted(std::wstring_view path, const std::function<bool(std::wstring_view)>& fits)
{
    if (fits(path))
        return std::wstring(path);
    const std::size_t last = path.find_last_of(L"\\/");
    const std::wstring_view name = last == std::wstring_view::npos ? path : path.substr(last + 1);
    if (last != std::wstring_view::npos) {
        // The ellipsis and the name with its separator.
        const std::wstring tail = std::wstring(kEllipsis) + std::wstring(path.substr(last));
        // Each folder kept from the root, ending with its separator, before the ellipsis.
        for (std::size_t end = last; end-- > 0;) {
            // Cuts only after a separator, so folders stay whole: "C:\a\b\f.txt" gives
            // "C:\a\...\f.txt", then "C:\...\f.txt".
            if (!IsSeparator(path[end]))
                continue;
            const std::wstring shortened = std::wstring(path.substr(0, end + 1)) + tail;
            if (fits(shortened))
                return shortened;
        }
        if (fits(tail))
            return tail;
    }
    // "a.txt" gives "a.tx...", then "a.t...", down to "..." alone. When even that is too long, or
    // the name is empty because the path ends in a separator, the result is an empty string.
    for (std::size_t kept = name.size(); kept-- > 0;) {
        const std::wstring cut = std::wstring(name.substr(0, kept)) + std::wstring(kEllipsis);
        if (fits(cut))
            return cut;
    }
    return {};
}

}  // namespace

BOOL PathCompactPathW(HDC dc, LPWSTR path, UINT width)
{
    if (!path)
        return FALSE;
    HDC const context = dc ? dc : GetDC(nullptr);
    const auto fits = [&](std::wstring_view text) {
        RECT bounds{0, 0, 0, 0};
        // DT_NOPREFIX measures an "&" in a file name as a character instead of taking it as an
        // underline mark.
        DrawTextW(context, text.data(), static_cast<int>(text.size()), &bounds,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        // A negative extent would turn into a huge unsigned width, so it counts as 0.
        return static_cast<UINT>(std::max<LONG>(bounds.right, 0)) <= width;
    };
    std::wstring shortened = Compacted(path, fits);
    if (!dc)
        ReleaseDC(nullptr, context);
    shortened.resize(std::min<std::size_t>(shortened.size(), MAX_PATH - 1));
    std::copy(shortened.begin(), shortened.end(), path);
    path[shortened.size()] = L'\0';
    return TRUE;
}

BOOL PathCompactPathExW(LPWSTR out, LPCWSTR path, UINT maxCharacters, DWORD flags)
{
    if (!out || !path || maxCharacters == 0 || flags != 0)
        return FALSE;
    // The strict comparison leaves room for the terminator: 8 admits 7 characters, and 1 admits
    // only the empty string.
    const std::wstring shortened =
        Compacted(path, [&](std::wstring_view text) { return text.size() < maxCharacters; });
    std::copy(shortened.begin(), shortened.end(), out);
    out[shortened.size()] = L'\0';
    return TRUE;
}
