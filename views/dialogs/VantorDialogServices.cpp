#include "views/dialogs/VantorDialogServices.h"

#include "app/VantorAboutBox.h"
#include "app/VantorFilePassword.h"
#include "app/VantorFrameDialogs.h"
#include "app/VantorProgramServices.h"
#include "document/VantorRemoteConnection.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "foundation/data/UtilMessageDlg.h"
#include "views/VantorLaterDialogs.h"
#include "views/dialogs/VantorDlgAutoBackup.h"
#include "views/dialogs/VantorDlgDeleteAll.h"
#include "views/dialogs/VantorDlgFileName.h"
#include "views/dialogs/VantorDlgMoveAll.h"
#include "views/dialogs/VantorDlgIntelliHelp.h"
#include "views/dialogs/VantorDlgLoading.h"
#include "views/dialogs/VantorDlgPassword.h"
#include "views/dialogs/VantorDlgRestore.h"
#include "views/dialogs/VantorDlgSaveBackupSettings.h"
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

// From a date: the range starts at it, and the first three questions are answered Yes.
std::optional<CVantorDeleteAllChoice> AskDeleteAll(const COleDateTime* presetDate, int presetFlag)
{
    CVantorDlgDeleteAll dialog;
    if (presetDate != nullptr) {
        dialog.allDays = false;
        dialog.startDate.SetDate(presetDate->GetYear(), presetDate->GetMonth(), presetDate->GetDay());
        dialog.unblockCells = dialog.deleteFixated = dialog.removeDeleted = CVantorDlgDeleteAll::kYes;
    }
    dialog.pointedRow = static_cast<DWORD>(presetFlag);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    CVantorDeleteAllChoice choice;
    choice.wholeTimetable = dialog.allDays;
    choice.days = dialog.days;
    choice.weeks = dialog.weeks;
    choice.terms = dialog.terms;
    choice.startDate = dialog.startDate;
    choice.endDate = dialog.endDate;
    choice.blocks = dialog.unblockCells == CVantorDlgDeleteAll::kYes;
    choice.fixated = dialog.deleteFixated == CVantorDlgDeleteAll::kYes;
    choice.deletedActivities = dialog.removeDeleted == CVantorDlgDeleteAll::kYes;
    choice.unscheduledActivities = dialog.removeUnscheduled == CVantorDlgDeleteAll::kYes;
    return choice;
}

// The source starts at the preset object only when it is a term.
bool AskMoveAll(const CString& title, CVantorDoc& document, const CDataObj& preset, CMoveAllSettings& settings)
{
    CVantorDlgMoveAll dialog(title, document);
    if (KindOf(preset) == kKindTerm)
        dialog.settings.m_sourceTerm = preset;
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

const CVantorLaterDialogs& GetVantorLaterDialogOpeners()
{
    static constexpr CVantorLaterDialogs kOpeners{&AskDeleteAll, &AskMoveAll};
    return kOpeners;
}

void InstallVantorDialogs()
{
    SetDataMessageBox(&ShowVantorDlgMessage);
    SetPasswordDialogs(&ShellDialogs());
    SetShellFrameDialogs(true);
    SetAboutBoxShower(&ShowAbout);
}

void RemoveVantorDialogs()
{
    SetAboutBoxShower(nullptr);
    SetShellFrameDialogs(false);
    SetPasswordDialogs(nullptr);
    SetDataMessageBox(&ShowVantorMessageBox);
}
