/*
 * Packs a path into a shell item-id list and reads it back. The bytes are a 16-bit count that
 * includes itself, the path's characters without a terminator, and a 16-bit zero that ends the
 * list. Both directions must agree on this layout, and SHGetPathFromIDListW builds on
 * PathOfItemIdList.
 */
#include "platform/win/files/ItemIdList.h"

#include "platform/win/TaskMemory.h"

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <limits>

namespace {

constexpr std::size_t kCountBytes = sizeof(USHORT);

}  // namespace

PIDLIST_ABSOLUTE ItemIdListOfPath(std::wstring_view path)
{
    const std::size_t pathBytes = path.size() * sizeof(wchar_t);
    const std::size_t itemBytes = path.empty() ? 0 : kCountBytes + pathBytes;
    // The count has 16 bits. With a four-byte wchar_t, 16383 characters need 65534 bytes and fit;
    // one more does not.
    if (itemBytes > std::numeric_limits<USHORT>::max())
        return nullptr;
    auto* bytes = static_cast<BYTE*>(CoTaskMemAlloc(itemBytes + kCountBytes));
    if (!bytes)
        return nullptr;
    const auto count = static_cast<USHORT>(itemBytes);
    std::memcpy(bytes, &count, kCountBytes);
    if (!path.empty())
        std::memcpy(bytes + kCountBytes, path.data(), pathBytes);
    const USHORT end = 0;
    // For an empty path itemBytes is 0, so this zero lands on the count and the list is just its
    // end mark.
    std::memcpy(bytes + itemBytes, &end, kCountBytes);
    return reinterpret_cast<PIDLIST_ABSOLUTE>(bytes);
}

std::wstring PathOfItemIdList(PCIDLIST_ABSOLUTE list)
{
    if (!list)
        return {};
    const auto* bytes = reinterpret_cast<const BYTE*>(list);
    USHORT count = 0;
    std::memcpy(&count, bytes, kCountBytes);
    if (count <= kCountBytes)
        return {};
    // The division drops odd bytes at the end that do not make up a whole character.
    std::wstring path((count - kCountBytes) / sizeof(wchar_t), L'\0');
    std::memcpy(path.data(), bytes + kCountBytes, path.size() * sizeof(wchar_t));
    return path;
}

BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE list, LPWSTR path)
{
    if (!path)
        return FALSE;
    const std::wstring held = PathOfItemIdList(list);
    if (held.empty() || held.size() >= static_cast<std::size_t>(MAX_PATH)) {
        path[0] = L'\0';
        return FALSE;
    }
    std::wmemcpy(path, held.c_str(), held.size() + 1);
    return TRUE;
}

void ILFree(PIDLIST_RELATIVE list)
{
    CoTaskMemFree(list);
}
