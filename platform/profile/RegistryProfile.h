#pragma once
// The application's per-user profile, with the calls of the framework's registry profile. It is the file
// <company>/<application>.xml of the user data folder, named by the company and application of the registry
// key. Every read sees what other processes wrote before it; sections and entries are named without case.

#include "platform/profile/ProfileFile.h"
#include "platform/profile/ProfileXml.h"
#include "platform/win/BaseTypes.h"

#include <mutex>
#include <optional>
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

private:
    std::optional<ProfileValue> Find(LPCTSTR section, LPCTSTR entry) const;
    // Sets the entry to the value; a null value deletes the entry, a null entry the section.
    BOOL Write(LPCTSTR section, LPCTSTR entry, const ProfileValue* value);

    ProfileFile m_file;
    mutable std::mutex m_mutex;        // one operation of this object at a time: the file lock is per process
    mutable std::string m_cachedText;  // the file's bytes as last read or written
    mutable ProfileSections m_cached;  // those bytes, parsed
};
