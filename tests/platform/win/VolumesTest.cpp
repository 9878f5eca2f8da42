/*
 * Checks how mounted file systems appear as Windows volumes, first from a fixed mount table and
 * then from the running system. The fixed table makes names and mount points predictable; the live
 * test relies just on a root file system being listed. Volumes are enumerated with a search
 * handle, and each name found is passed on to the query for its mount points.
 */
#include "platform/win/ErrorCodes.h"
#include "platform/win/KernelObject.h"
#include "platform/win/files/Volumes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Asks twice: first without a buffer, which fails but tells the length, then with a buffer of that
// length. The answer is a run of names, each ended by a null, with one more null after the last; a
// lone "\" therefore takes 3 characters.
std::vector<std::wstring> PathNames(const std::wstring& volume)
{
    DWORD needed = 0;
    EXPECT_FALSE(GetVolumePathNamesForVolumeNameW(volume.c_str(), nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_MORE_DATA);
    // Filled with a visible character, so that the nulls found below must have been written by the
    // call.
    std::wstring list(needed, L'x');
    EXPECT_TRUE(GetVolumePathNamesForVolumeNameW(volume.c_str(), list.data(), needed, &needed));
    std::vector<std::wstring> names;
    // Stops at an empty name, which marks the end of the list; a volume without mount points gives
    // no names.
    for (std::size_t start = 0; start < list.size() && list[start] != L'\0';) {
        const std::size_t end = list.find(L'\0', start);
        names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    EXPECT_EQ(list.back(), L'\0');
    return names;
}

}  // namespace

TEST(Volumes, TheMountTableGivesOneVolumePerDeviceWithoutPseudoFileSystems)
{
    // The third field is the device, the fourth the folder inside it and the fifth the mount
    // point; type and source follow the dash. The two lines for 254:0 become one volume with two
    // mount points, proc and tmpfs are left out, \040 is an octal space, and the broken line is
    // skipped. The last line has no newline and must still count.
    const std::string table = "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
                              "27 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
                              "30 27 0:23 / /dev/shm rw - tmpfs tmpfs rw\n"
                              "31 27 8:17 / /media/usb\\040stick rw master:2 - vfat /dev/sdb1 rw\n"
                              "32 27 254:0 /srv /srv rw - ext4 /dev/vda rw\n"
                              "broken line\n"
                              "33 27 0:45 / /mnt/share rw - nfs4 server:/export rw";
    const std::vector<MountedVolume> volumes = VolumesOfMountInfo(table);
    ASSERT_EQ(volumes.size(), 3u);
    // The device number is part of the name: major 254 is fe in hexadecimal.
    EXPECT_EQ(volumes[0].name, L"\\\\?\\Volume{000000fe-0000-0000-0000-000000000000}\\");
    EXPECT_EQ(volumes[0].mountPoints, (std::vector<std::wstring>{L"\\", L"\\srv\\"}));
    EXPECT_EQ(volumes[0].type, "ext4");
    EXPECT_EQ(volumes[1].mountPoints, std::vector<std::wstring>{L"\\media\\usb stick\\"});
    EXPECT_EQ(volumes[1].source, "/dev/sdb1");
    EXPECT_EQ(volumes[2].type, "nfs4");
    EXPECT_NE(volumes[0].serialNumber, volumes[1].serialNumber);
}

TEST(Volumes, TheListingNamesTheRootFileSystemAndItsMountPoint)
{
    wchar_t name[MAX_PATH] = {};
    const HANDLE search = FindFirstVolumeW(name, MAX_PATH);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    std::wstring root;
    // FindFirstVolumeW has already delivered a name, so the body runs before the next one is
    // fetched.
    do {
        for (const std::wstring& path : PathNames(name)) {
            if (path == L"\\")
                root = name;
        }
    } while (FindNextVolumeW(search, name, MAX_PATH));
    // Read directly after the loop, whose last call was the failing FindNextVolumeW; the queries
    // inside the loop set the last error too.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindVolumeClose(search));
    // The first close ended the search, so the handle is no longer accepted.
    EXPECT_FALSE(FindVolumeClose(search));
    ASSERT_FALSE(root.empty());

    // A volume can be asked about by its name or by its mount point.
    for (const wchar_t* path : {root.c_str(), L"\\"}) {
        wchar_t label[MAX_PATH] = {L'x'};
        wchar_t fileSystem[MAX_PATH] = {};
        DWORD serial = 0;
        DWORD longest = 0;
        EXPECT_TRUE(GetVolumeInformationW(path, label, MAX_PATH, &serial, &longest, nullptr, fileSystem, MAX_PATH)) << path;
        // A label may be empty, so the test looks for the filler being overwritten and not for any
        // text.
        EXPECT_NE(label[0], L'x');
        EXPECT_NE(fileSystem[0], L'\0');
        EXPECT_EQ(longest, 255u);
    }
    EXPECT_FALSE(GetVolumeInformationW(L"\\\\?\\Volume{none}\\", nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // A mount point is refused here, since this call takes volume names alone.
    EXPECT_FALSE(GetVolumePathNamesForVolumeNameW(L"\\", nullptr, 0, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
    // Four characters cannot hold a volume name, so no search is started and there is nothing to
    // close.
    wchar_t small[4] = {};
    EXPECT_EQ(FindFirstVolumeW(small, 4), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
}
