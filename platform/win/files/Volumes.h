#pragma once
// The mounted file systems as volumes. A volume is a device with its file system, named
// "\\?\Volume{<major>-<minor>-...}\" after the device's number as Windows names one by its GUID; its
// mount points are its path names in the program's form ("\" for the root, "\home\" and so on). The
// pseudo file systems of the kernel and of memory (proc, sysfs, tmpfs, cgroup and the like) hold no
// user's files and are left out. Labels are those of /dev/disk/by-label.

#include "platform/win/BaseTypes.h"

#include <string>
#include <string_view>
#include <vector>

struct MountedVolume {
    std::wstring name;                     // "\\?\Volume{...}\"
    std::vector<std::wstring> mountPoints;  // in the order they were mounted
    std::string type;                      // the file system's, as the kernel names it
    std::string source;                    // the device or what stands for one
    DWORD serialNumber = 0;                // the device's number
};

// The volumes of a mount table in the form of /proc/self/mountinfo; lines it cannot read are left out.
std::vector<MountedVolume> VolumesOfMountInfo(std::string_view text);

// The first volume's name into the buffer of length characters; INVALID_HANDLE_VALUE with
// ERROR_NO_MORE_FILES when there is none, ERROR_FILENAME_EXCED_RANGE when a name does not fit.
HANDLE FindFirstVolumeW(LPWSTR volumeName, DWORD length);
// FALSE with ERROR_NO_MORE_FILES after the last.
BOOL FindNextVolumeW(HANDLE search, LPWSTR volumeName, DWORD length);
BOOL FindVolumeClose(HANDLE search);

// The volume named or the one mounted at the path (in the program's form, ending with a backslash).
// Each out part may be null. The serial number is the device's number, the file system's name the
// kernel's. FALSE with ERROR_PATH_NOT_FOUND for no such volume, ERROR_INSUFFICIENT_BUFFER when a
// text does not fit.
BOOL GetVolumeInformationW(LPCWSTR rootPath, LPWSTR label, DWORD labelSize, LPDWORD serialNumber,
    LPDWORD maximumComponentLength, LPDWORD fileSystemFlags, LPWSTR fileSystemName, DWORD fileSystemNameSize);

// The volume's mount points, each ended with a null and the list with another. returnLength (when
// not null) gets the characters the list takes: FALSE with ERROR_MORE_DATA when they are more than
// length. FALSE with ERROR_INVALID_NAME for a name that is no volume's.
BOOL GetVolumePathNamesForVolumeNameW(LPCWSTR volumeName, LPWSTR names, DWORD length, LPDWORD returnLength);
