/*
 * Copies the running program's folder over the folder above it and starts the program there.
 * CopyUpgradeFiles derives both folders from the program's path and checks them before it writes a
 * file. CopyIntoTarget then works on a shrinking list, so that each further round tries just the
 * files that failed, until none is left or AskToRetry says no.
 */
#include "app/VantorUpgrade.h"

#include "app/ProgramVersion.h"
#include "app/VantorApp.h"
#include "foundation/files/UtilFileInfo.h"
#include "foundation/files/UtilFileLists.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilPath.h"
#include "foundation/log/UtilLogs.h"
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/win/files/FileSystem.h"
#include "platform/win/processes/Thread.h"

namespace {

constexpr wchar_t kUpgradeFolder[] = L"Upgrade";
constexpr DWORD kFirstWait = 500;
constexpr wchar_t kRetryText[] =
    L"Not all files could be copied. Please make sure there is no running instance of the program.\n\n"
    L"Press OK to try again.\n\nIf the problem persists, please click the \"Download and Install Manually\" link in "
    L"the upgrade notification window after logging in.";

// The files that were copied leave the list.
void CopyIntoTarget(CStringArray& files, const CString& source, const CString& target)
{
    CStringArray remaining;
    for (INT_PTR index = 0; index < files.GetSize(); ++index) {
        const CString& file = files[index];
        const CString folder = target + GetPathFolder(file).Mid(source.GetLength());
        if (!CreateFolderPath(folder) || !CopyFile(file, folder + GetPathFileName(file), FALSE))
            remaining.Add(file);
    }
    files.Copy(remaining);
}

// Whether the user asks to try again; nobody can be asked in a run that nobody answers.
bool AskToRetry()
{
    return BackEnd::Current().SomeoneAnswers() && MessageBoxW(nullptr, kRetryText, kProgramTitle, MB_OKCANCEL) == IDOK;
}

}  // namespace

bool CopyUpgradeFiles(const CString& programFile)
{
    const CString source = GetPathFolder(programFile);
    const int parentEnd = source.Left(source.GetLength() - 1).ReverseFind(L'\\');
    const CString target = source.Left(parentEnd + 1);
    const CString folderName = source.Mid(parentEnd + 1, source.GetLength() - parentEnd - 2);
    const CString installed = target + GetPathFileName(programFile);
    FileInfoRecord info;
    // The folder's name is compared with its case.
    if (parentEnd < 0 || folderName != kUpgradeFolder || !GetFileInfo(installed, info)) {
        WriteLog(g_logsConsole, kLogInfo, CString(),
                 L"Nothing was upgraded: the upgrade runs from a folder \"Upgrade\" beside the installed program.");
        return false;
    }
    CStringArray files;
    FindFiles(source, files, true, nullptr, L"*");
    // Windows does not overwrite a program file that is still running; an instance about to end
    // gets half a second.
    Sleep(kFirstWait);
    CopyIntoTarget(files, source, target);
    while (files.GetSize() > 0) {
        if (!AskToRetry())
            return false;
        CopyIntoTarget(files, source, target);
    }
    return StartProgramIn(installed, target);
}
