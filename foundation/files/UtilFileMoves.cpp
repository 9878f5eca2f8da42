#include "foundation/files/UtilFileMoves.h"

#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilFolderEntries.h"
#include "foundation/files/UtilPath.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/files/FileSystem.h"

#include <map>

bool CreateFolderOfPath(const CString& path)
{
    return CreateFolderPath(GetPathFolder(path));
}

bool CopyOrMoveFilesToFolder(const CStringArray& files, const CString& folder, bool move)
{
    if (folder.IsEmpty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    const CString target = FolderWithBackslash(folder);
    CreateFolderPath(target);
    bool all = true;
    for (INT_PTR i = 0; i < files.GetSize(); ++i) {
        const CString destination = target + GetPathFileName(files[i]);
        if (!(move ? MoveFile(files[i], destination) : CopyFile(files[i], destination, FALSE)))
            all = false;
    }
    return all;
}

bool GroupFilesByInitial(const CStringArray& files, int threshold)
{
    std::map<CString, int> filesPerFolder;
    if (threshold > 0) {
        for (INT_PTR i = 0; i < files.GetSize(); ++i)
            ++filesPerFolder[GetPathFolder(files[i])];
    }
    for (INT_PTR i = 0; i < files.GetSize(); ++i) {
        const CString folder = GetPathFolder(files[i]);
        if (filesPerFolder[folder] <= threshold)
            continue;
        CString initial = GetPathFileTitle(files[i]).Left(1);
        const CString letterFolder = folder + initial.MakeUpper() + L'\\';
        CreateDirectory(letterFolder, nullptr);
        MoveFile(files[i], letterFolder + GetPathFileName(files[i]));
    }
    return true;
}
