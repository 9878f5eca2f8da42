#include "platform/win/files/FileFind.h"

#include "platform/win/ErrorCodes.h"
#include "platform/win/files/FileNameMatch.h"
#include "platform/win/files/FileStatus.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <dirent.h>

namespace {

void Fill(WIN32_FIND_DATA& data, const std::string& name, const FileStatus& status)
{
    data.dwFileAttributes = status.attributes;
    data.ftCreationTime = status.creationTime;
    data.ftLastAccessTime = status.lastAccessTime;
    data.ftLastWriteTime = status.lastWriteTime;
    data.nFileSizeHigh = static_cast<DWORD>(status.size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(status.size);
    const std::size_t length = Utf8ToWide(name).copy(data.cFileName, MAX_PATH - 1);
    data.cFileName[length] = L'\0';
}

class FileSearch {
public:
    FileSearch(std::string folder, std::vector<std::string> names)
        : m_folder(std::move(folder))
        , m_names(std::move(names))
    {
    }

    // Fills the data of the next entry that still exists; false after the last.
    bool Next(WIN32_FIND_DATA& data)
    {
        while (m_next < m_names.size()) {
            const std::string& name = m_names[m_next++];
            const auto status = ReadFileStatus(m_folder == "/" ? m_folder + name : m_folder + '/' + name);
            if (status) {
                Fill(data, name, *status);
                return true;
            }
        }
        return false;
    }

private:
    std::string m_folder;
    std::vector<std::string> m_names;
    std::size_t m_next = 0;
};

struct OpenSearches {
    std::mutex lock;
    std::unordered_map<HANDLE, std::unique_ptr<FileSearch>> byHandle;
};

OpenSearches& Searches()
{
    static OpenSearches searches;
    return searches;
}

FileSearch* Lookup(HANDLE handle)
{
    OpenSearches& searches = Searches();
    const std::lock_guard guard(searches.lock);
    const auto found = searches.byHandle.find(handle);
    return found == searches.byHandle.end() ? nullptr : found->second.get();
}

struct ListedName {
    std::wstring wide;
    std::string native;
};

int DotRank(const std::wstring& name)
{
    return name == L"." ? 0 : (name == L".." ? 1 : 2);
}

bool ListedBefore(const ListedName& first, const ListedName& second)
{
    if (DotRank(first.wide) != DotRank(second.wide))
        return DotRank(first.wide) < DotRank(second.wide);
    if (FileNameLess(first.wide, second.wide))
        return true;
    if (FileNameLess(second.wide, first.wide))
        return false;
    return first.wide < second.wide;  // names that differ only in case, which Linux allows
}

struct CloseListing {
    void operator()(DIR* listing) const { closedir(listing); }
};

std::optional<std::vector<std::string>> MatchingNames(const std::string& folder, std::wstring_view pattern)
{
    const std::unique_ptr<DIR, CloseListing> listing(opendir(folder.c_str()));
    if (!listing) {
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : Win32ErrorFromErrno(errno));
        return std::nullopt;
    }
    std::vector<ListedName> found;
    while (const dirent* entry = readdir(listing.get())) {
        std::wstring wide = Utf8ToWide(entry->d_name);
        if (FileNameMatches(pattern, wide))
            found.push_back({std::move(wide), entry->d_name});
    }
    std::sort(found.begin(), found.end(), ListedBefore);
    std::vector<std::string> names;
    names.reserve(found.size());
    for (ListedName& name : found)
        names.push_back(std::move(name.native));
    return names;
}

}  // namespace

HANDLE FindFirstFile(LPCWSTR path, LPWIN32_FIND_DATA data)
{
    if (data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const auto native = NativePathFromWindows(path);
    if (!native)
        return INVALID_HANDLE_VALUE;
    NativePathParts parts = SplitNativePath(*native);
    const bool wildcards = parts.name.find_first_of("*?") != std::string::npos;
    std::vector<std::string> names;
    if (wildcards) {
        auto matching = MatchingNames(parts.folder, Utf8ToWide(parts.name));
        if (!matching)
            return INVALID_HANDLE_VALUE;
        names = std::move(*matching);
    } else if (!parts.name.empty()) {
        names.push_back(parts.name);
    }
    auto search = std::make_unique<FileSearch>(std::move(parts.folder), std::move(names));
    if (!search->Next(*data)) {
        // One named entry that is missing has its error already; a pattern that found nothing has not.
        if (wildcards || parts.name.empty())
            SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const HANDLE handle = search.get();
    OpenSearches& searches = Searches();
    const std::lock_guard guard(searches.lock);
    searches.byHandle.emplace(handle, std::move(search));
    return handle;
}

BOOL FindNextFile(HANDLE search, LPWIN32_FIND_DATA data)
{
    FileSearch* const open = Lookup(search);
    if (open == nullptr || data == nullptr) {
        SetLastError(open == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!open->Next(*data)) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    return TRUE;
}

BOOL FindClose(HANDLE search)
{
    OpenSearches& searches = Searches();
    const std::lock_guard guard(searches.lock);
    if (searches.byHandle.erase(search) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
