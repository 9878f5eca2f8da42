/*
 * Looks a setting up by reading the file from the start on each call, keeping nothing between
 * calls, and turns a missing folder, a failed opening and a failed read alike into the caller's
 * default.
 */
#include "foundation/files/InstallationSettings.h"

#include "foundation/files/UtilFolder.h"
#include "foundation/text/DataTextFile.h"
#include "platform/mfc/files/FileException.h"

namespace {

constexpr LPCTSTR kFileName = L"Installation.ini";

bool IsComment(const CString& line)
{
    return line.IsEmpty() || line[0] == L';' || line[0] == L'#';
}

// The value of the first line of the name; empty when there is none.
CString FindValue(CDataTextFileRead& file, const CString& name)
{
    CString line;
    while (file.ReadLine(line)) {
        line.Trim();
        const int equals = line.Find(L'=');
        if (IsComment(line) || equals < 0)
            continue;
        CString lineName = line.Left(equals);
        // Splits at the first equals sign, so "Path = a=b" gives "a=b". A first match without a
        // value ends the search too, and the caller then uses its default.
        if (lineName.Trim() == name)
            return line.Mid(equals + 1).Trim();
    }
    return CString();
}

}  // namespace

CString ReadInstallationSetting(const CString& path, const CString& name, const CString& defaultValue)
{
    CFileException error;
    CDataTextFileRead file;
    if (!file.Open(path, &error, textEncodingUtf8, textLineEndsAny))
        return defaultValue;
    try {
        const CString value = FindValue(file, name);
        return value.IsEmpty() ? defaultValue : value;
    } catch (CFileException* failure) {
        // The framework throws its exceptions by pointer, and whoever catches one has to free it.
        failure->Delete();
        return defaultValue;
    }
}

CString GetInstallationSetting(const CString& name, const CString& defaultValue)
{
    const CString folder = GetModuleFolder();
    // Without a folder the bare file name would be sought in the current folder.
    if (folder.IsEmpty())
        return defaultValue;
    return ReadInstallationSetting(folder + kFileName, name, defaultValue);
}
