#pragma once
// The keys of HKEY_CLASSES_ROOT that the program writes: the file ClassesRoot.xml of the user data
// folder, in the profile's form (a section per key, named by its path, holding text values). Writers
// take the file's lock and replace it whole, so processes sharing it lose no write and readers see
// the file before or after a write, never part of one.
//
// The file is outside input (another program of the user may write it): a file that cannot be
// parsed, or that holds a value past kMaxValueBytes, more than kMaxValues values in a key or a value
// that is not text, is damaged. Reads and writes then fail with ERROR_INVALID_DATA and the file stays
// as it is.

#include "platform/profile/ProfileFile.h"
#include "platform/profile/ProfileXml.h"
#include "platform/win/BaseTypes.h"

#include <functional>
#include <string>
#include <string_view>

class ClassesRootStore {
public:
    static constexpr std::size_t kMaxValueBytes = 64 * 1024;
    static constexpr std::size_t kMaxValues = 1000;

    ClassesRootStore();

    // Each answers ERROR_SUCCESS or the error. A key exists when it was created or holds a key that was.
    LONG FindKey(std::wstring_view key) const;
    LONG CreateKey(std::wstring_view key, bool& created);
    LONG ReadValue(std::wstring_view key, std::wstring_view name, std::wstring& value) const;
    // ERROR_INVALID_PARAMETER for a value past kMaxValueBytes or a key's value past kMaxValues.
    LONG WriteValue(std::wstring_view key, std::wstring_view name, std::wstring_view value);
    LONG DeleteValue(std::wstring_view key, std::wstring_view name);

    // The size in bytes that the value's text counts, its terminator included.
    static std::size_t ValueBytes(std::wstring_view value) { return (value.size() + 1) * sizeof(wchar_t); }

private:
    LONG Load(ProfileSections& sections) const;
    // Applies the change to the file's keys under the lock and writes them back when it answers
    // ERROR_SUCCESS.
    LONG Change(const std::function<LONG(ProfileSections&)>& change);

    ProfileFile m_file;
};
