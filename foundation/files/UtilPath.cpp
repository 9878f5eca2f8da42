#include "foundation/files/UtilPath.h"

#include "platform/mfc/DC.h"
#include "platform/ui/painting/PathCompaction.h"
#include "platform/win/files/FileSystem.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool IsSeparator(wchar_t ch)
{
    return ch == L'\\' || ch == L'/';
}

bool EndsWithSeparator(const CString& text)
{
    return !text.IsEmpty() && IsSeparator(text[text.GetLength() - 1]);
}

bool IsDriveLetter(wchar_t ch)
{
    return (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z');
}

// The parts of a path as written: the directory is empty for a bare name.
struct PathParts {
    CString drive;
    CString directory;
    CString title;
    CString extension;

    CString WrittenFolder() const { return drive + directory; }
    CString Name() const { return title + extension; }
};

PathParts Split(const CString& path)
{
    PathParts parts;
    const int length = path.GetLength();
    const int afterDrive = length >= 2 && path[1] == L':' && IsDriveLetter(path[0]) ? 2 : 0;
    parts.drive = path.Left(afterDrive);
    int nameStart = length;
    while (nameStart > afterDrive && !IsSeparator(path[nameStart - 1]))
        --nameStart;
    parts.directory = path.Mid(afterDrive, nameStart - afterDrive);
    const CString name = path.Mid(nameStart);
    const int dot = name.ReverseFind(L'.');
    parts.title = dot < 0 ? name : name.Left(dot);
    parts.extension = dot < 0 ? CString() : name.Mid(dot);
    return parts;
}

// A folder that a name can follow; an empty folder stays empty, so the name stays relative.
CString FolderPrefix(const CString& folder)
{
    return folder.IsEmpty() || EndsWithSeparator(folder) ? folder : folder + L'\\';
}

// By the exact name: a title may hold "*" or "?", which a directory search would read as wildcards.
bool IsOnDisk(const CString& path)
{
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

void SplitPathParts(const CString& path, CString& drive, CString& directory, CString& title, CString& extension)
{
    const PathParts parts = Split(path);
    drive = parts.drive;
    directory = parts.directory.IsEmpty() ? CString(L"\\") : parts.directory;
    title = parts.title;
    extension = parts.extension;
}

void SplitPath(const CString& path, CString& folder, CString& title, CString& extension, CString* drive)
{
    CString driveOfPath;
    CString directory;
    SplitPathParts(path, driveOfPath, directory, title, extension);
    folder = driveOfPath + directory;
    if (drive)
        *drive = driveOfPath;
}

CString GetPathFolder(const CString& path)
{
    CString folder;
    CString title;
    CString extension;
    SplitPath(path, folder, title, extension);
    return folder;
}

CString GetPathFileName(const CString& path)
{
    return Split(path).Name();
}

CString GetPathFileTitle(const CString& path, bool cutAtFirstDot)
{
    const CString title = Split(path).title;
    const int dot = cutAtFirstDot ? title.Find(L'.') : -1;
    return dot < 0 ? title : title.Left(dot);
}

CString GetPathExtension(const CString& path)
{
    return Split(path).extension;
}

CString GetShownPath(const CString& path)
{
    const std::optional<std::string> native = NativePathFromWindows(path);
    return native ? CString(Utf8ToWide(*native).c_str()) : path;
}

CString ChangePathExtension(const CString& path, const CString& extension)
{
    const PathParts parts = Split(path);
    return parts.WrittenFolder() + parts.title + extension;
}

CString ChangePathFolder(const CString& path, const CString& folder)
{
    return FolderPrefix(folder) + Split(path).Name();
}

CString ChangePathFileName(const CString& path, const CString& name)
{
    return Split(path).WrittenFolder() + name;
}

CString GetPathSubFolder(const CString& path, const CString& subFolder)
{
    const CString below = !subFolder.IsEmpty() && subFolder[0] == L'\\' ? subFolder.Mid(1) : subFolder;
    return Split(path).WrittenFolder() + FolderPrefix(below);
}

CString CutAtLastDot(const CString& text)
{
    const int dot = text.ReverseFind(L'.');
    return dot < 0 ? text : text.Left(dot);
}

CString RemovePathPrefix(const CString& path, const CString& prefix)
{
    return path.Left(prefix.GetLength()).CompareNoCase(prefix) == 0 ? path.Mid(prefix.GetLength()) : path;
}

CString RemoveSuffixNoCase(const CString& text, const CString& suffix)
{
    const int kept = text.GetLength() - suffix.GetLength();
    return kept >= 0 && text.Mid(kept).CompareNoCase(suffix) == 0 ? text.Left(kept) : text;
}

CString RemoveSuffixAndExtension(const CString& text, const CString& suffix)
{
    return CutAtLastDot(RemoveSuffixNoCase(text, suffix));
}

bool HasCharAbove255(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        if (static_cast<unsigned>(text[i]) > 255)
            return true;
    }
    return false;
}

bool HasFolderPart(const CString& path)
{
    return path.Find(L":\\") >= 0 || path.Find(L"\\\\") >= 0;
}

void StripTrailingBackslash(CString& path)
{
    if (path.GetLength() >= 2 && path[path.GetLength() - 1] == L'\\')
        path.Delete(path.GetLength() - 1);
}

CString MakeValidFileName(const CString& text)
{
    CString name = text.Left(150);
    for (const wchar_t ch : std::wstring_view(L"\\/<>:*?|"))
        name.Replace(ch, L'-');
    name.Replace(L"\"", L"''");
    while (name.Replace(L"  ", L" ") > 0) {
    }
    name.TrimRight(L" .");
    name.TrimLeft(L" .");
    return name;
}

CString MakeUniquePath(const CString& path)
{
    const PathParts parts = Split(path);
    return MakeUniqueFileName(parts.WrittenFolder(), parts.title, parts.extension);
}

CString MakeUniqueFileName(const CString& folder, const CString& title, const CString& extension,
                           const CStringArray* taken)
{
    const CString prefix = FolderPrefix(folder);
    for (int n = 1;; ++n) {
        CString candidate = prefix + title;
        if (n > 1)
            candidate.AppendFormat(L" (%d)", n);
        candidate += extension;
        if (!IsOnDisk(candidate) && !IsFileTitleInList(candidate, taken))
            return candidate;
    }
}

bool IsFileTitleInList(const CString& path, const CStringArray* list)
{
    if (!list)
        return false;
    const CString title = Split(path).title;
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        if (Split(list->GetAt(i)).title == title)
            return true;
    }
    return false;
}

CString CompactPathForDisplay(const CString& path, CDC* dc, int width)
{
    wchar_t buffer[MAX_PATH] = {};
    const int length = std::min(path.GetLength(), MAX_PATH - 1);
    std::copy_n(static_cast<LPCWSTR>(path), length, buffer);
    ::PathCompactPathW(dc != nullptr ? dc->GetSafeHdc() : nullptr, buffer, static_cast<UINT>(std::max(width, 0)));
    return CString(buffer);
}
