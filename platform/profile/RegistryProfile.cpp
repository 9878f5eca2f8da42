/*
 * Gives typed access to the profile of one application by passing each call to the ProfileStore of
 * its file. The store does the locking, batching and writing; the code here chooses the file and
 * turns strings and numbers into ProfileValue and back.
 */
#include "platform/profile/RegistryProfile.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/NativeText.h"
#include "platform/win/files/UserDataFolder.h"

#include <filesystem>

namespace {

// The extension is added to the name before the path is joined, so a dot in the name stays: "App
// 2.0" gives "App 2.0.xml". Empty when there is no user data folder.
std::filesystem::path ProfilePath(std::wstring_view company, std::wstring_view application)
{
    const std::filesystem::path folder = GetUserDataFolder();
    if (folder.empty())
        return {};
    return folder / WideToUtf8(company) / (WideToUtf8(application) + ".xml");
}

}  // namespace

CRegistryProfile::CRegistryProfile(std::wstring_view company, std::wstring_view application)
    : m_store(ProfileStore::ForFile(ProfilePath(company, application)))
{
}

std::wstring CRegistryProfile::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) const
{
    const std::optional<ProfileValue> value = m_store->Find(section, entry);
    // A value stored as a number is not converted: it gives the default, as a missing one does.
    if (const auto* text = value ? std::get_if<std::wstring>(&*value) : nullptr)
        return *text;
    return defaultValue != nullptr ? defaultValue : L"";
}

UINT CRegistryProfile::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) const
{
    const std::optional<ProfileValue> value = m_store->Find(section, entry);
    // A negative number wraps: a stored -1 comes back as the largest UINT.
    if (const auto* number = value ? std::get_if<int>(&*value) : nullptr)
        return static_cast<UINT>(*number);
    return static_cast<UINT>(defaultValue);
}

BOOL CRegistryProfile::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    // A null entry deletes the section and a null value the entry; Write tells them apart by the
    // entry.
    if (entry == nullptr || value == nullptr)
        return m_store->Write(section, entry, nullptr);
    const ProfileValue text = std::wstring(value);
    return m_store->Write(section, entry, &text);
}

BOOL CRegistryProfile::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value)
{
    // Refused here because a null entry stands for a whole section, which can be deleted but
    // cannot hold a number.
    if (entry == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const ProfileValue number = value;
    return m_store->Write(section, entry, &number);
}

BOOL CRegistryProfile::Flush()
{
    return m_store->Flush();
}
