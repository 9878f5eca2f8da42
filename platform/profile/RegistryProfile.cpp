#include "platform/profile/RegistryProfile.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/NativeText.h"
#include "platform/win/UserDataFolder.h"

#include <filesystem>

namespace {

enum class Change { Made, Unchanged, Missing };

std::filesystem::path ProfilePath(std::wstring_view company, std::wstring_view application)
{
    const std::filesystem::path folder = GetUserDataFolder();
    if (folder.empty())
        return {};
    return folder / WideToUtf8(company) / (WideToUtf8(application) + ".xml");
}

Change Apply(ProfileSections& sections, LPCTSTR section, LPCTSTR entry, const ProfileValue* value)
{
    const auto found = sections.find(section);
    if (value == nullptr) {
        if (found == sections.end())
            return Change::Missing;
        if (entry == nullptr) {
            sections.erase(found);
            return Change::Made;
        }
        if (found->second.erase(entry) == 0)
            return Change::Missing;
        if (found->second.empty())
            sections.erase(found);
        return Change::Made;
    }
    ProfileSection& entries = found != sections.end() ? found->second : sections[section];
    const auto [stored, added] = entries.try_emplace(entry, *value);
    if (added)
        return Change::Made;
    if (stored->second == *value)
        return Change::Unchanged;
    stored->second = *value;
    return Change::Made;
}

}  // namespace

CRegistryProfile::CRegistryProfile(std::wstring_view company, std::wstring_view application)
    : m_file(ProfilePath(company, application))
{
}

std::wstring CRegistryProfile::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) const
{
    const std::optional<ProfileValue> value = Find(section, entry);
    if (const auto* text = value ? std::get_if<std::wstring>(&*value) : nullptr)
        return *text;
    return defaultValue != nullptr ? defaultValue : L"";
}

UINT CRegistryProfile::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) const
{
    const std::optional<ProfileValue> value = Find(section, entry);
    if (const auto* number = value ? std::get_if<int>(&*value) : nullptr)
        return static_cast<UINT>(*number);
    return static_cast<UINT>(defaultValue);
}

BOOL CRegistryProfile::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    if (entry == nullptr || value == nullptr)
        return Write(section, entry, nullptr);
    const ProfileValue text = std::wstring(value);
    return Write(section, entry, &text);
}

BOOL CRegistryProfile::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value)
{
    if (entry == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const ProfileValue number = value;
    return Write(section, entry, &number);
}

std::optional<ProfileValue> CRegistryProfile::Find(LPCTSTR section, LPCTSTR entry) const
{
    if (section == nullptr || entry == nullptr)
        return std::nullopt;
    const std::lock_guard guard(m_mutex);
    // An unreadable or damaged file reads as an empty profile.
    std::string text = m_file.Read().value_or(std::string());
    if (text != m_cachedText) {
        m_cached = ParseProfileXml(text).value_or(ProfileSections());
        m_cachedText = std::move(text);
    }
    const auto found = m_cached.find(section);
    if (found == m_cached.end())
        return std::nullopt;
    const auto stored = found->second.find(entry);
    if (stored == found->second.end())
        return std::nullopt;
    return stored->second;
}

BOOL CRegistryProfile::Write(LPCTSTR section, LPCTSTR entry, const ProfileValue* value)
{
    if (section == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::lock_guard guard(m_mutex);
    // Read again under the lock: what another process wrote since this one last read must stay.
    const std::optional<ProfileFile::Lock> lock = m_file.TakeLock();
    if (!lock)
        return FALSE;
    const std::optional<std::string> text = m_file.Read();
    if (!text)
        return FALSE;
    std::optional<ProfileSections> sections = ParseProfileXml(*text);
    if (!sections) {
        // A damaged file is not overwritten: what it holds may still be recovered by hand.
        if (!m_file.KeepAside(*lock))
            return FALSE;
        sections.emplace();
    }
    switch (Apply(*sections, section, entry, value)) {
    case Change::Missing:
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    case Change::Unchanged:
        return TRUE;
    case Change::Made:
        break;
    }
    std::string written = FormatProfileXml(*sections);
    if (!m_file.Replace(*lock, written))
        return FALSE;
    m_cachedText = std::move(written);
    m_cached = std::move(*sections);
    return TRUE;
}
