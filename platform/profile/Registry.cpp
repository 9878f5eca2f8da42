/*
 * Answers the registry calls from the desktop's associations and the program's own store. Opening
 * a key resolves its full path, asks the desktop first and the store only for keys the desktop
 * does not own, then records the key in a table whose entries serve as handles. The value calls
 * look the handle up, check the right it was opened with and work by path on a ClassesRootStore
 * made for that call. The table, guarded by its mutex, is the only state the calls share here.
 */
#include "platform/profile/Registry.h"

#include "platform/profile/ClassesRootStore.h"
#include "platform/profile/DesktopAssociations.h"
#include "platform/win/ErrorCodes.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace {

// An open key: its path under HKEY_CLASSES_ROOT, the rights it was opened with and, for a desktop
// key, its default value as the desktop gave it at the opening.
struct OpenKey {
    std::wstring path;
    REGSAM access = 0;
    bool desktop = false;
    std::optional<std::wstring> desktopDefault;
};

// Owns the open keys. A handle is the address of its OpenKey, but it is only looked up, not
// dereferenced, so an unknown one is reported instead of followed.
class OpenKeys {
public:
    HKEY Add(OpenKey key)
    {
        // The key gets its final address before it enters the map; moving the unique_ptr leaves
        // that address, and so the handle, unchanged.
        auto owned = std::make_unique<OpenKey>(std::move(key));
        const HKEY handle = reinterpret_cast<HKEY>(owned.get());
        const std::lock_guard guard(m_mutex);
        m_keys.emplace(handle, std::move(owned));
        return handle;
    }

    // A copy, so that another thread may close the key meanwhile.
    std::optional<OpenKey> Find(HKEY handle) const
    {
        // The root is not in the table: it is open from the start, with an empty path and all
        // rights.
        if (handle == HKEY_CLASSES_ROOT)
            return OpenKey{L"", KEY_ALL_ACCESS, false, std::nullopt};
        const std::lock_guard guard(m_mutex);
        const auto found = m_keys.find(handle);
        if (found == m_keys.end())
            return std::nullopt;
        return *found->second;
    }

    bool Remove(HKEY handle)
    {
        const std::lock_guard guard(m_mutex);
        return m_keys.erase(handle) == 1;
    }

private:
    mutable std::mutex m_mutex;
    std::map<HKEY, std::unique_ptr<OpenKey>> m_keys;
};

OpenKeys& TheOpenKeys()
{
    static OpenKeys keys;
    return keys;
}

// The path of the sub-key under the key, without the backslashes at its ends; nullopt for a sub-key
// that starts with one, as Windows refuses it.
std::optional<std::wstring> SubKeyPath(const OpenKey& parent, LPCWSTR subKey)
{
    std::wstring_view sub = subKey ? subKey : L"";
    if (!sub.empty() && sub.front() == L'\\')
        return std::nullopt;
    // Under "A", the sub-key "B\" gives "A\B"; under the root, whose path is empty, it gives plain
    // "B". A sub-key of nothing gives the parent's path.
    while (!sub.empty() && sub.back() == L'\\')
        sub.remove_suffix(1);
    if (sub.empty())
        return parent.path;
    return parent.path.empty() ? std::wstring(sub) : parent.path + L'\\' + std::wstring(sub);
}

std::wstring_view ValueName(LPCWSTR name)
{
    return name ? name : L"";
}

// Opens and creates alike; create decides what a missing key means. The result is set to null
// before the other checks, so a failed call leaves no stale handle with the caller.
LSTATUS Open(HKEY key, LPCWSTR subKey, REGSAM access, PHKEY result, bool create, LPDWORD disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    const std::optional<OpenKey> parent = TheOpenKeys().Find(key);
    if (!parent)
        return ERROR_INVALID_HANDLE;
    const std::optional<std::wstring> path = SubKeyPath(*parent, subKey);
    if (!path)
        return ERROR_BAD_PATHNAME;
    OpenKey opened{*path, access, false, std::nullopt};
    bool created = false;
    // The desktop is asked first, so the store is neither read nor changed for a key the desktop
    // owns.
    if (DesktopKey desktop = FindDesktopKey(*path); desktop.owned) {
        if (!desktop.exists)
            return create ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
        // KEY_READ (0x20019) holds neither of these bits and passes; KEY_WRITE (0x20006) holds
        // both, so it and KEY_ALL_ACCESS are refused at the opening.
        if (access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY))
            return ERROR_ACCESS_DENIED;
        opened.desktop = true;
        opened.desktopDefault = std::move(desktop.defaultValue);
    } else {
        ClassesRootStore store;
        if (const LSTATUS error = create ? store.CreateKey(*path, created) : store.FindKey(*path))
            return error;
    }
    // Written only on success. A desktop key always counts as opened, since created stays false
    // for it.
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = TheOpenKeys().Add(std::move(opened));
    return ERROR_SUCCESS;
}

// The key when it is open with the right; the error otherwise.
LSTATUS Usable(HKEY handle, REGSAM right, std::optional<OpenKey>& key)
{
    key = TheOpenKeys().Find(handle);
    if (!key)
        return ERROR_INVALID_HANDLE;
    if (!(key->access & right) || (key->desktop && right == KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result)
{
    return Open(key, subKey, access, result, false, nullptr);
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM access, const void*, PHKEY result,
    LPDWORD disposition)
{
    return Open(key, subKey, access, result, true, disposition);
}

LSTATUS RegQueryValueExW(HKEY handle, LPCWSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size)
{
    // Without a size there is no telling how much room data has. A size without data is fine: it
    // asks how much room is needed.
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    std::optional<OpenKey> key;
    if (const LSTATUS error = Usable(handle, KEY_QUERY_VALUE, key))
        return error;
    std::wstring value;
    // A desktop key has no values but its default, so a named value is not found.
    if (key->desktop) {
        if (!ValueName(name).empty() || !key->desktopDefault)
            return ERROR_FILE_NOT_FOUND;
        value = *key->desktopDefault;
    } else if (const LSTATUS error = ClassesRootStore().ReadValue(key->path, ValueName(name), value)) {
        return error;
    }
    if (type)
        *type = REG_SZ;
    const DWORD needed = static_cast<DWORD>(ClassesRootStore::ValueBytes(value));
    // The room must be read before the same variable is overwritten with the size needed. After
    // ERROR_MORE_DATA the caller thus knows what to allocate.
    const DWORD room = size ? *size : 0;
    if (size)
        *size = needed;
    if (!data)
        return ERROR_SUCCESS;
    if (room < needed)
        return ERROR_MORE_DATA;
    // needed counts the terminator, which c_str() supplies.
    std::memcpy(data, value.c_str(), needed);
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueExW(HKEY handle, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    if (type != REG_SZ || (!data && size != 0))
        return ERROR_INVALID_PARAMETER;
    std::optional<OpenKey> key;
    if (const LSTATUS error = Usable(handle, KEY_SET_VALUE, key))
        return error;
    // Bytes that do not fill a whole character are dropped: with a wchar_t of four bytes, 18 bytes
    // give four characters.
    std::wstring value(size / sizeof(wchar_t), L'\0');
    if (!value.empty())
        std::memcpy(value.data(), data, value.size() * sizeof(wchar_t));
    // Without a null, find gives npos and min keeps the full length; "ab" sent with its terminator
    // shrinks from three characters to two.
    value.resize(std::min(value.size(), value.find(L'\0')));
    return ClassesRootStore().WriteValue(key->path, ValueName(name), value);
}

LSTATUS RegDeleteValueW(HKEY handle, LPCWSTR name)
{
    // Deleting a value needs the same right as setting one.
    std::optional<OpenKey> key;
    if (const LSTATUS error = Usable(handle, KEY_SET_VALUE, key))
        return error;
    return ClassesRootStore().DeleteValue(key->path, ValueName(name));
}

LSTATUS RegCloseKey(HKEY handle)
{
    // Closing the root succeeds without doing anything, and the root stays usable.
    return handle == HKEY_CLASSES_ROOT || TheOpenKeys().Remove(handle) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
