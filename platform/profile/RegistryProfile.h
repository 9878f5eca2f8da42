#pragma once
// The application's per-user profile, with the calls of the framework's registry profile. It is the file
// <company>/<application>.xml of the user data folder, named by the company and application of the registry
// key. Every read sees what this process wrote and what other processes had written to the file before it;
// writes reach the file within a second (ProfileStore). Sections and entries are named without case.

#include "platform/profile/ProfileStore.h"
#include "platform/win/BaseTypes.h"

#include <memory>
#include <string>
#include <string_view>

class CRegistryProfile {
public:
    CRegistryProfile(std::wstring_view company, std::wstring_view application);

    // The default when the entry is missing or holds a number.
    std::wstring GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr) const;
    // The default when the entry is missing or holds a text, whatever the text says.
    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) const;

    // A null entry deletes the section, a null value the entry: FALSE with ERROR_FILE_NOT_FOUND when it does
    // not exist. FALSE with the last error when the profile cannot be written, and nothing changes.
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);

    // Writes the changes still waiting to the file now; FALSE with the last error when it cannot.
    BOOL Flush();

private:
    std::shared_ptr<ProfileStore> m_store;
};
