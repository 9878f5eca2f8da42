/*
 * Presents Linux's mounts as Windows volumes. VolumesOfMountInfo parses the mount table into one
 * volume per device, and every query reads the table anew through MountedVolumes, so no list is
 * shared between calls. A search is the exception: its handle keeps the list taken by
 * FindFirstVolumeW, and FindNextVolumeW walks that list until FindVolumeClose. The other two
 * queries look up a single volume with FindVolume.
 */
#include "platform/win/files/Volumes.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/KernelObject.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"
#include "platform/win/NoCaseLess.h"

#include <sys/sysmacros.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {

constexpr DWORD kMaximumComponentLength = 255;
constexpr DWORD kFileSystemFlags = 0x00000003;  // case-sensitive search, case-preserved names

// Mounts of these types are left out of the volumes, so a folder on a tmpfs is not found as a
// mount point either.
const std::set<std::string_view> kPseudoFileSystems{"autofs", "binfmt_misc", "bpf", "cgroup", "cgroup2", "configfs",
    "debugfs", "devpts", "devtmpfs", "efivarfs", "fusectl", "hugetlbfs", "mqueue", "nsfs", "proc", "pstore", "ramfs",
    "rpc_pipefs", "securityfs", "selinuxfs", "sysfs", "tmpfs", "tracefs"};

// A field of the mount table with its octal escapes (\040 for a blank) undone.
std::string Unescaped(std::string_view field)
{
    std::string text;
    for (std::size_t at = 0; at < field.size(); ++at) {
        const auto octal = [&](std::size_t index) { return field[index] >= '0' && field[index] <= '7'; };
        // Three octal digits make one byte: "\040" is 0 * 64 + 4 * 8 + 0 = 32, a blank. A
        // backslash without three such digits after it is kept as it stands.
        if (field[at] == '\\' && at + 3 < field.size() && octal(at + 1) && octal(at + 2) && octal(at + 3)) {
            text += static_cast<char>((field[at + 1] - '0') * 64 + (field[at + 2] - '0') * 8 + (field[at + 3] - '0'));
            at += 3;
        } else {
            text += field[at];
        }
    }
    return text;
}

// Splits at blanks, and runs of blanks give no empty fields. The results are views into the line,
// so its text must outlive them.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (std::size_t start = 0; start < line.size();) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        if (end > start)
            fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

// The path always ends in a backslash, so FindVolume matches a mount point only when the caller's
// path has one too.
std::wstring MountPoint(const std::string& native)
{
    std::wstring path = WindowsPathFromNative(native);
    if (path.empty() || path.back() != L'\\')
        path += L'\\';
    return path;
}

std::vector<MountedVolume> MountedVolumes()
{
    // If the table cannot be opened, the text is empty and there are no volumes.
    std::ifstream in("/proc/self/mountinfo", std::ios::binary);
    return VolumesOfMountInfo(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// The volume of the name, or of the mount point when mountPoints is set.
std::optional<MountedVolume> FindVolume(std::wstring_view path, bool mountPoints)
{
    constexpr NoCaseLess less;
    for (MountedVolume& volume : MountedVolumes()) {
        // Two names are equal when neither sorts before the other, which ignores case as
        // NoCaseLess does. Mount points are compared exactly.
        const bool named = !less(volume.name, path) && !less(path, volume.name);
        if (named || (mountPoints && std::ranges::find(volume.mountPoints, path) != volume.mountPoints.end()))
            return std::move(volume);
    }
    return std::nullopt;
}

// A name of /dev/disk/by-label with its \xHH escapes undone.
std::string LabelOfLink(std::string_view name)
{
    std::string label;
    for (std::size_t at = 0; at < name.size(); ++at) {
        unsigned value = 0;
        if (name.substr(at, 2) == "\\x" && at + 3 < name.size()
            && std::sscanf(std::string(name.substr(at + 2, 2)).c_str(), "%2x", &value) == 1) {
            label += static_cast<char>(value);
            at += 3;
        } else {
            label += name[at];
        }
    }
    return label;
}

// Finds the label by looking for the link in /dev/disk/by-label that leads to the volume's device.
// A source that is no existing path, or a device without such a link, gives an empty label.
std::wstring LabelOf(const MountedVolume& volume)
{
    std::error_code error;
    const std::filesystem::path device = std::filesystem::canonical(volume.source, error);
    if (error)
        return {};
    for (const auto& entry : std::filesystem::directory_iterator("/dev/disk/by-label", error)) {
        // A link that cannot be resolved gives an empty path, which does not match the device, and
        // the loop goes on.
        std::error_code ignored;
        if (std::filesystem::canonical(entry.path(), ignored) == device)
            return Utf8ToWide(LabelOfLink(entry.path().filename().string()));
    }
    return {};
}

// Copies the text with its terminator when it fits into size characters.
bool CopyText(std::wstring_view text, LPWSTR buffer, DWORD size)
{
    // No buffer means that the caller does not want this text, which counts as success.
    if (!buffer)
        return true;
    // The terminator needs a place as well: "DATA" takes a size of at least 5.
    if (text.size() >= size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return false;
    }
    std::ranges::copy(text, buffer);
    buffer[text.size()] = L'\0';
    return true;
}

// The state behind a search handle: a fixed list of volumes and the position of the next one.
// Mounts that change during the search do not affect it.
class VolumeSearch final : public KernelObject {
public:
    explicit VolumeSearch(std::vector<MountedVolume> volumes) : m_volumes(std::move(volumes)) {}

    BOOL Next(LPWSTR volumeName, DWORD length)
    {
        if (m_next == m_volumes.size()) {
            SetLastError(ERROR_NO_MORE_FILES);
            return FALSE;
        }
        // Replaces the code that CopyText set. The position stays put, so a call with a larger
        // buffer gets the same volume.
        if (!CopyText(m_volumes[m_next].name, volumeName, length)) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return FALSE;
        }
        ++m_next;
        return TRUE;
    }

private:
    const std::vector<MountedVolume> m_volumes;
    std::size_t m_next = 0;
};

}  // namespace

std::vector<MountedVolume> VolumesOfMountInfo(std::string_view text)
{
    std::vector<MountedVolume> volumes;
    // Maps a "major:minor" text to the index of its volume, so that further mounts of one device
    // add mount points instead of volumes.
    std::map<std::string, std::size_t> byDevice;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::vector<std::string_view> fields = Fields(text.substr(start, end - start));
        start = end + 1;
        // id, parent, major:minor, root, mount point, options, optional fields..., "-", type, source, ...
        const auto separator = std::ranges::find(fields, std::string_view("-"));
        // The number of optional fields varies, so type and source are found relative to the "-".
        // At least three fields are needed from there on: the mark, the type and the source.
        if (fields.size() < 6 || separator == fields.end() || fields.end() - separator < 3)
            continue;
        const std::string type = Unescaped(*(separator + 1));
        unsigned major = 0;
        unsigned minor = 0;
        if (kPseudoFileSystems.contains(type)
            || std::sscanf(std::string(fields[2]).c_str(), "%u:%u", &major, &minor) != 2)
            continue;
        const std::wstring mountPoint = MountPoint(Unescaped(fields[4]));
        const auto [found, added] = byDevice.try_emplace(std::string(fields[2]), volumes.size());
        if (added) {
            wchar_t name[64] = {};
            // The name is derived from the device numbers alone: device 8:17 gives "00000008-0011"
            // at its start, so it stays the same while the device keeps its numbers.
            std::swprintf(name, std::size(name), L"\\\\?\\Volume{%08x-%04x-0000-0000-000000000000}\\", major, minor);
            volumes.push_back({name, {}, type, Unescaped(*(separator + 2)), static_cast<DWORD>(makedev(major, minor))});
        }
        // Taken after the push_back above, which may move the vector's elements. A mount point
        // listed twice for one device is kept once.
        std::vector<std::wstring>& mountPoints = volumes[found->second].mountPoints;
        if (std::ranges::find(mountPoints, mountPoint) == mountPoints.end())
            mountPoints.push_back(mountPoint);
    }
    return volumes;
}

HANDLE FindFirstVolumeW(LPWSTR volumeName, DWORD length)
{
    auto search = std::make_shared<VolumeSearch>(MountedVolumes());
    // The first volume is delivered before a handle exists, so a failure here leaves nothing to
    // close. Without any volumes the last error is ERROR_NO_MORE_FILES.
    if (!search->Next(volumeName, length))
        return INVALID_HANDLE_VALUE;
    return HandleTable::Open(std::move(search));
}

BOOL FindNextVolumeW(HANDLE search, LPWSTR volumeName, DWORD length)
{
    const std::shared_ptr<VolumeSearch> volumes = HandleTable::Find<VolumeSearch>(search);
    return volumes ? volumes->Next(volumeName, length) : FALSE;
}

BOOL FindVolumeClose(HANDLE search)
{
    // Looked up as a VolumeSearch first, so that Close is reached only for a handle found as a
    // search.
    if (!HandleTable::Find<VolumeSearch>(search))
        return FALSE;
    return HandleTable::Close(search) ? TRUE : FALSE;
}

BOOL GetVolumeInformationW(LPCWSTR rootPath, LPWSTR label, DWORD labelSize, LPDWORD serialNumber,
    LPDWORD maximumComponentLength, LPDWORD fileSystemFlags, LPWSTR fileSystemName, DWORD fileSystemNameSize)
{
    // The root may be given as a volume name or as one of the mount points.
    const std::optional<MountedVolume> volume = rootPath ? FindVolume(rootPath, true) : std::nullopt;
    if (!volume) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // The label is written before the type's name, so it may already be in its buffer when the
    // second copy fails. The numbers are filled in only after both texts fit.
    if (!CopyText(LabelOf(*volume), label, labelSize)
        || !CopyText(Utf8ToWide(volume->type), fileSystemName, fileSystemNameSize))
        return FALSE;
    if (serialNumber)
        *serialNumber = volume->serialNumber;
    if (maximumComponentLength)
        *maximumComponentLength = kMaximumComponentLength;
    if (fileSystemFlags)
        *fileSystemFlags = kFileSystemFlags;
    return TRUE;
}

BOOL GetVolumePathNamesForVolumeNameW(LPCWSTR volumeName, LPWSTR names, DWORD length, LPDWORD returnLength)
{
    const std::optional<MountedVolume> volume = volumeName ? FindVolume(volumeName, false) : std::nullopt;
    if (!volume) {
        SetLastError(ERROR_INVALID_NAME);
        return FALSE;
    }
    std::wstring list;
    // Each mount point gets its own terminator and one more ends the list: two of 1 and 6
    // characters make 2 + 7 + 1 = 10.
    for (const std::wstring& mountPoint : volume->mountPoints)
        list += mountPoint + L'\0';
    list += L'\0';
    // Set before the size is checked, so a caller can ask with no buffer, get ERROR_MORE_DATA and
    // learn how many characters to provide.
    if (returnLength)
        *returnLength = static_cast<DWORD>(list.size());
    if (!names || list.size() > length) {
        SetLastError(ERROR_MORE_DATA);
        return FALSE;
    }
    std::ranges::copy(list, names);
    return TRUE;
}
