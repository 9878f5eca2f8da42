/*
 * Lists the files and sub-folders of a folder and supplies the orders to sort them by. An order
 * function gives a negative, zero or positive number, which FindFiles turns into the sort's "comes
 * before". The two orders by time read the disk at each comparison, so they cost far more than
 * those that look at the path alone.
 */
#include "foundation/files/UtilFileLists.h"

#include "foundation/files/UtilFileInfo.h"
#include "foundation/files/UtilFolderEntries.h"
#include "foundation/files/UtilPath.h"
#include "foundation/text/UtilString.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

std::optional<LONGLONG> ModifiedTime(const CString& path)
{
    FileInfoRecord info;
    if (!GetFileInfo(path, info))
        return std::nullopt;
    return info.modified;
}

// Two paths whose times both cannot be read keep the natural order, so that the order stays one.
int CompareByTime(const CString& first, const CString& second, bool newestFirst)
{
    const auto firstTime = ModifiedTime(first);
    const auto secondTime = ModifiedTime(second);
    // A path whose time cannot be read comes before one whose time can, in both directions.
    if (firstTime.has_value() != secondTime.has_value())
        return firstTime ? 1 : -1;
    // With times 200 and 100, newest first gives -1 and oldest first gives 1.
    if (firstTime && *firstTime != *secondTime)
        return (*firstTime > *secondTime) == newestFirst ? -1 : 1;
    return newestFirst ? CompareNaturalCase(second, first) : CompareNaturalCase(first, second);
}

// The decimal digits at the start of the text, saturated at the largest number.
ULONGLONG LeadingNumber(const CString& text)
{
    constexpr ULONGLONG kLargest = std::numeric_limits<ULONGLONG>::max();
    ULONGLONG number = 0;
    for (int i = 0; i < text.GetLength() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        const auto digit = static_cast<ULONGLONG>(text[i] - L'0');
        // Tests before multiplying, as the product could wrap. Once at the largest number it stays
        // there, whatever digits follow.
        number = number > (kLargest - digit) / 10 ? kLargest : number * 10 + digit;
    }
    return number;
}

bool IsExcluded(const CString& name, const CMapStringToPtr* excluded)
{
    void* ignored = nullptr;
    return excluded != nullptr && excluded->Lookup(name, ignored);
}

}  // namespace

int CompareFilesNewestFirst(const CString& first, const CString& second)
{
    return CompareByTime(first, second, true);
}

int CompareFilesOldestFirst(const CString& first, const CString& second)
{
    return CompareByTime(first, second, false);
}

int ComparePaths(const CString& first, const CString& second)
{
    return first.Compare(second);
}

int CompareNumberAfterFirstDot(const CString& first, const CString& second)
{
    const CString firstName = GetPathFileName(first);
    const CString secondName = GetPathFileName(second);
    const int firstDot = firstName.Find(L'.');
    const int secondDot = secondName.Find(L'.');
    if (firstDot < 0 || secondDot < 0)
        return firstName.Compare(secondName);
    // "Stop.9.txt" gives 9 and "Stop.12.txt" gives 12, so 9 comes first, where comparing text
    // would put 12 first. No digit after the dot counts as 0.
    const ULONGLONG firstNumber = LeadingNumber(firstName.Mid(firstDot + 1));
    const ULONGLONG secondNumber = LeadingNumber(secondName.Mid(secondDot + 1));
    return firstNumber < secondNumber ? -1 : (firstNumber > secondNumber ? 1 : 0);
}

// Appends to the array, then sorts all of it, entries from before the call included. The pattern
// and the excluded folders apply to the first level only: sub-folders are searched with "*" and no
// exclusions. They get no order either, so the sort runs once, at the outermost call.
void FindFiles(const CString& folder, CStringArray& files, bool recurse, FileOrder order, const CString& pattern,
               const CMapStringToPtr* excludedFolders)
{
    for (const FolderEntry& entry : ListFolderEntries(folder, pattern)) {
        // An entry that is neither a plain file nor a plain folder is not listed and not entered.
        if (entry.kind == FolderEntryKind::file)
            files.Add(entry.path);
        else if (entry.kind == FolderEntryKind::folder && recurse && !IsExcluded(entry.name, excludedFolders))
            FindFiles(entry.path, files, true, nullptr, L"*", nullptr);
    }
    // Times that change while the sort runs make an inconsistent order; merging stays within the array
    // where the quick sort's unguarded steps would not.
    if (order != nullptr && !files.IsEmpty())
        std::stable_sort(files.GetData(), files.GetData() + files.GetSize(),
                         [order](const CString& first, const CString& second) { return order(first, second) < 0; });
}

void ListSubFolderNames(const CString& folder, CStringArray& names)
{
    for (const FolderEntry& entry : ListFolderEntries(folder, L"*")) {
        // Takes in each kind but files, so it can name entries that FindFiles would not enter.
        if (entry.kind != FolderEntryKind::file)
            names.Add(entry.name);
    }
}
