#include "views/dialogs/VantorDialogServices.h"

#include "app/VantorAboutBox.h"
#include "app/VantorFilePassword.h"
#include "app/VantorFrameDialogs.h"
#include "app/VantorProgramServices.h"
#include "app/VantorSplash.h"
#include "document/VantorRemoteConnection.h"
#include "foundation/data/UtilMessageDlg.h"
#include "views/dialogs/VantorDlgAutoBackup.h"
#include "views/dialogs/VantorDlgFile.h"
#include "views/dialogs/VantorDlgFileName.h"
#include "views/dialogs/VantorDlgIntelliHelp.h"
#include "views/dialogs/VantorDlgLoading.h"
#include "views/dialogs/VantorDlgPassword.h"
#include "views/dialogs/VantorDlgRestore.h"
#include "views/dialogs/VantorDlgSaveBackupSettings.h"
#include "views/dialogs/VantorDlgSplash.h"
#include "vocabulary/PhraseLookup.h"

namespace {

class CVantorShellDialogs final : public CVantorPasswordDialogs {
public:
    bool AskPassword(const PasswordQuestion& question, CString& password) override
    {
        CVantorDlgPassword dialog(question.newFile, question.prompt, question.fileTitle, question.retry, question.strong);
        if (dialog.DoModal() != IDOK)
            return false;
        password = dialog.password;
        return true;
    }
    bool AskFileName(const FileNameQuestion& question, CString& name, CString& password) override
    {
        CVantorDlgFileName dialog(question.withPassword, question.strong, question.note);
        dialog.fileName = question.name;
        if (dialog.DoModal() != IDOK)
            return false;
        name = dialog.fileName;
        password = dialog.password;
        return true;
    }
};

CVantorShellDialogs& ShellDialogs()
{
    static CVantorShellDialogs dialogs;
    return dialogs;
}

bool RunNewFileForm(CVantorMainFrame&, CString& name, CString& password)
{
    return ShellDialogs().AskFileName({name, true, RequiresStrongPassword(name), CString()}, name, password);
}

bool ChooseBackups(CVantorMainFrame&, const CString& fileTitle, const std::vector<CString>& backups, bool fromServer,
    const COleDateTimeSpan& span, CVantorRestoreChoice& choice)
{
    CVantorDlgRestore dialog(fileTitle);
    dialog.LoadBackups(backups, fromServer, span);
    if (dialog.DoModal() != IDOK)
        return false;
    choice.backups = dialog.chosenBackups;
    choice.targets = dialog.restoreNames;
    return true;
}

bool RunSaveBackupSettings(CVantorMainFrame&)
{
    CVantorDlgSaveBackupSettings dialog;
    return dialog.DoModal() == IDOK;
}

bool EditAutoBackup(CVantorMainFrame&, CVantorAutoBackupSettings& settings)
{
    CVantorDlgAutoBackup dialog(settings);
    if (dialog.DoModal() != IDOK)
        return false;
    settings = dialog.settings;
    return true;
}

// The About box as a message box with its one OK button, a little taller than its text needs at first.
void ShowAbout()
{
    constexpr UINT kProductPhrase = 128;
    constexpr int kAboutExtraHeight = 100;
    ShowVantorDlgIntelliHelp(GetPhrase(kProductPhrase), GetAboutText(), 0, kAboutExtraHeight);
}

// The frame's slots that these dialogs answer, the others as they are.
void SetShellFrameDialogs(bool install)
{
    CVantorFrameDialogs dialogs = GetFrameDialogs();
    dialogs.makeLoadingWindow = install ? &MakeVantorDlgLoading : nullptr;
    dialogs.runNewFileForm = install ? &RunNewFileForm : nullptr;
    dialogs.chooseBackups = install ? &ChooseBackups : nullptr;
    dialogs.runSaveBackupSettings = install ? &RunSaveBackupSettings : nullptr;
    dialogs.editAutoBackup = install ? &EditAutoBackup : nullptr;
    SetFrameDialogs(dialogs);
}

}  // namespace

void InstallVantorDialogs()
{
    SetDataMessageBox(&ShowVantorDlgMessage);
    SetPasswordDialogs(&ShellDialogs());
    SetShellFrameDialogs(true);
    SetAboutBoxShower(&ShowAbout);
    SetSplashShower(&ShowVantorDlgSplash);
    SetFileChooser(&ChooseWithVantorDlgFile);
}

void RemoveVantorDialogs()
{
    SetFileChooser(nullptr);
    SetSplashShower(nullptr);
    SetAboutBoxShower(nullptr);
    SetShellFrameDialogs(false);
    SetPasswordDialogs(nullptr);
    SetDataMessageBox(&ShowVantorMessageBox);
}
