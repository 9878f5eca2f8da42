/*
 * Collects folders from environment variables, the profile's sub-folders and the mounted volumes
 * into an array that the caller passes in. The searches append and never clear it, so
 * GetCloudFolderCount can run both into one array. A source that cannot be read adds nothing. The
 * functions for a single folder run a whole search through FolderAt and take one entry.
 */
#include "foundation/files/UtilCloudFolders.h"

#include "foundation/files/UtilFileLists.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilPath.h"
#include "platform/win/processes/Environment.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"
#include "platform/win/files/Volumes.h"

#include <array>

namespace {

constexpr DWORD kVariableCapacity = 1024;
constexpr DWORD kVolumeTextCapacity = MAX_PATH;
constexpr LPCTSTR kGoogleDrive = L"Google Drive";

// The folder that the variable names, in the program's form: the system's variables hold native paths.
// Empty for a missing variable and for a value longer than the search reads.
CString FolderVariable(LPCTSTR name)
{
    std::array<wchar_t, kVariableCapacity> buffer{};
    const DWORD length = GetEnvironmentVariable(name, buffer.data(), kVariableCapacity);
    // On success the result is the length without the end mark; for a buffer too small it is the
    // size needed. A value of 1023 characters still fits, one of 1024 is given up.
    if (length == 0 || length >= kVariableCapacity)
        return CString();
    return WindowsPathFromNative(WideToUtf8(buffer.data())).c_str();
}

CString WithBackslash(CString folder)
{
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] != L'\\')
        folder += L'\\';
    return folder;
}

CString Folded(CString text)
{
    text.MakeLower();
    return text;
}

void AppendProfileGoogleDrives(CStringArray& folders)
{
    CString profile = FolderVariable(L"UserProfile");
    // An empty profile would list the current folder.
    if (profile.IsEmpty())
        return;
    StripTrailingBackslash(profile);
    CStringArray names;
    ListSubFolderNames(profile, names);
    const CString prefix = Folded(kGoogleDrive);
    for (INT_PTR index = 0; index < names.GetSize(); ++index) {
        // Only the start of the name is compared, so "google drive (2)" counts and "My Google
        // Drive" does not.
        if (Folded(names[index].Left(prefix.GetLength())) == prefix)
            folders.Add(profile + L"\\" + names[index] + L"\\");
    }
}

// The volume's first mount path when its label holds the words; empty otherwise.
CString GoogleDriveMountPath(const wchar_t* volume)
{
    std::array<wchar_t, kVolumeTextCapacity> label{};
    if (!GetVolumeInformationW(volume, label.data(), kVolumeTextCapacity, nullptr, nullptr, nullptr, nullptr, 0) ||
        Folded(label.data()).Find(Folded(kGoogleDrive)) < 0)
        return CString();
    std::array<wchar_t, kVolumeTextCapacity> paths{};
    DWORD length = 0;
    if (!GetVolumePathNamesForVolumeNameW(volume, paths.data(), kVolumeTextCapacity, &length))
        return CString();
    // The buffer holds a list of paths, each with its own end mark, and the conversion stops at
    // the first. A volume mounted nowhere gives an empty text, which the caller skips.
    return paths.data();
}

void AppendVolumeGoogleDrives(CStringArray& folders)
{
    std::array<wchar_t, kVolumeTextCapacity> volume{};
    const HANDLE search = FindFirstVolumeW(volume.data(), kVolumeTextCapacity);
    if (search == INVALID_HANDLE_VALUE)
        return;
    // The search has already delivered its first volume, so that one is handled before asking for
    // the next.
    do {
        if (const CString path = GoogleDriveMountPath(volume.data()); !path.IsEmpty())
            folders.Add(WithBackslash(path));
    } while (FindNextVolumeW(search, volume.data(), kVolumeTextCapacity));
    FindVolumeClose(search);
}

// Repeats the search on each call, so an index keeps its meaning only while the folders stay the
// same.
CString FolderAt(int (*search)(CStringArray&), int index)
{
    CStringArray folders;
    search(folders);
    return index >= 0 && index < folders.GetSize() ? folders[index] : CString();
}

}  // namespace

int GetOneDriveFolders(CStringArray& folders)
{
    for (const LPCTSTR name : {L"OneDriveConsumer", L"OneDriveCommercial"}) {
        const CString value = FolderVariable(name);
        if (value.IsEmpty())
            continue;
        const CString folder = WithBackslash(value);
        if (FolderExists(folder))
            folders.Add(folder);
    }
    return static_cast<int>(folders.GetSize());
}

int GetGoogleDriveFolders(CStringArray& folders)
{
    // The array may already hold folders, such as the OneDrive ones from GetCloudFolderCount,
    // which must not be counted.
    const INT_PTR before = folders.GetSize();
    AppendProfileGoogleDrives(folders);
    AppendVolumeGoogleDrives(folders);
    return static_cast<int>(folders.GetSize() - before);
}

int GetCloudFolderCount(CStringArray& folders)
{
    GetOneDriveFolders(folders);
    GetGoogleDriveFolders(folders);
    return static_cast<int>(folders.GetSize());
}

CString GetOneDriveFolder(int index)
{
    return FolderAt(&GetOneDriveFolders, index);
}

CString GetGoogleDriveFolder(int index)
{
    return FolderAt(&GetGoogleDriveFolders, index);
}
