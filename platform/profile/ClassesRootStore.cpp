/*
 * Keeps registry-like keys and text values in one XML file and goes back to that file on each
 * call, with no copy held in memory. Reads go through Load, which parses the file and checks its
 * limits. Writes go through Change, which takes the file's lock, loads, applies the caller's
 * function and replaces the file only if that function succeeds. Results are Win32 error codes, so
 * ERROR_SUCCESS, being zero, lets the checks read as "if there is an error, return it".
 */
#include "platform/profile/ClassesRootStore.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/files/UserDataFolder.h"

#include <algorithm>
#include <optional>

namespace {

// Without a user data folder the path stays empty, which ProfileFile reads as an empty profile and
// refuses to lock.
std::filesystem::path StorePath()
{
    const std::filesystem::path folder = GetUserDataFolder();
    return folder.empty() ? folder : folder / "ClassesRoot.xml";
}

bool WithinLimits(const ProfileSections& sections)
{
    return std::ranges::all_of(sections, [](const auto& section) {
        return section.second.size() <= ClassesRootStore::kMaxValues
               && std::ranges::all_of(section.second, [](const auto& entry) {
                      // A value of another type gives a null pointer here and fails the check,
                      // which is what lets ReadValue take the text without testing the type.
                      const auto* text = std::get_if<std::wstring>(&entry.second);
                      return text && ClassesRootStore::ValueBytes(*text) <= ClassesRootStore::kMaxValueBytes;
                  });
    });
}

bool HasKey(const ProfileSections& sections, std::wstring_view key)
{
    // The empty path is the root itself, which exists without a section.
    if (key.empty() || sections.contains(key))
        return true;
    // The keys under it sort right after its path and a backslash.
    const std::wstring prefix = std::wstring(key) + L'\\';
    const auto next = sections.lower_bound(prefix);
    constexpr NoCaseLess less;
    return next != sections.end() && next->first.size() > prefix.size()
           && !less(std::wstring_view(next->first).substr(0, prefix.size()), prefix);
}

}  // namespace

ClassesRootStore::ClassesRootStore() : m_file(StorePath())
{
}

LONG ClassesRootStore::FindKey(std::wstring_view key) const
{
    ProfileSections sections;
    if (const LONG error = Load(sections))
        return error;
    return HasKey(sections, key) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG ClassesRootStore::CreateKey(std::wstring_view key, bool& created)
{
    created = false;
    const LONG found = FindKey(key);
    // Success means that the key is there already, with created left false; other errors pass
    // through unchanged.
    if (found != ERROR_FILE_NOT_FOUND)
        return found;
    return Change([&](ProfileSections& sections) {
        // FindKey ran before the lock was taken, so another process may have made the key since.
        // try_emplace then leaves its values alone and answers false.
        created = sections.try_emplace(std::wstring(key)).second;
        return ERROR_SUCCESS;
    });
}

LONG ClassesRootStore::ReadValue(std::wstring_view key, std::wstring_view name, std::wstring& value) const
{
    ProfileSections sections;
    if (const LONG error = Load(sections))
        return error;
    const auto section = sections.find(key);
    if (section == sections.end())
        return ERROR_FILE_NOT_FOUND;
    const auto entry = section->second.find(name);
    if (entry == section->second.end())
        return ERROR_FILE_NOT_FOUND;
    value = std::get<std::wstring>(entry->second);
    return ERROR_SUCCESS;
}

LONG ClassesRootStore::WriteValue(std::wstring_view key, std::wstring_view name, std::wstring_view value)
{
    // The terminator counts too: where wchar_t has four bytes, 16383 characters make exactly 65536
    // bytes and still fit.
    if (ValueBytes(value) > kMaxValueBytes)
        return ERROR_INVALID_PARAMETER;
    return Change([&](ProfileSections& sections) {
        // Creates the key when it is missing, so a value can be written without CreateKey.
        ProfileSection& values = sections[std::wstring(key)];
        const auto [entry, added] = values.try_emplace(std::wstring(name), std::wstring(value));
        // The new value is already counted here: the 1000th passes and the 1001st is refused. The
        // refusal drops the changed copy, as Change then writes nothing. Overwriting a value in a
        // full key stays possible.
        if (added)
            return values.size() > kMaxValues ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
        entry->second = std::wstring(value);
        return ERROR_SUCCESS;
    });
}

LONG ClassesRootStore::DeleteValue(std::wstring_view key, std::wstring_view name)
{
    return Change([&](ProfileSections& sections) {
        const auto section = sections.find(key);
        // The section stays even when its last value goes, so the key itself remains.
        if (section == sections.end() || section->second.erase(std::wstring(name)) == 0)
            return ERROR_FILE_NOT_FOUND;
        return ERROR_SUCCESS;
    });
}

LONG ClassesRootStore::Load(ProfileSections& sections) const
{
    const std::optional<std::string> text = m_file.Read();
    if (!text)
        return static_cast<LONG>(GetLastError());
    std::optional<ProfileSections> parsed = ParseProfileXml(*text);
    if (!parsed || !WithinLimits(*parsed))
        return ERROR_INVALID_DATA;
    // The caller's sections are touched only on success.
    sections = std::move(*parsed);
    return ERROR_SUCCESS;
}

LONG ClassesRootStore::Change(const std::function<LONG(ProfileSections&)>& change)
{
    // Taken before Load and held until the return: loading first would let another writer's change
    // be overwritten by the older copy.
    const std::optional<ProfileFile::Lock> lock = m_file.TakeLock();
    if (!lock)
        return static_cast<LONG>(GetLastError());
    ProfileSections sections;
    if (const LONG error = Load(sections))
        return error;
    if (const LONG error = change(sections))
        return error;
    if (!m_file.Replace(*lock, FormatProfileXml(sections)))
        return static_cast<LONG>(GetLastError());
    return ERROR_SUCCESS;
}
