#include "views/dialogs/VantorDialogServices.h"

#include "app/VantorFilePassword.h"
#include "app/VantorFrameDialogs.h"
#include "app/VantorProgramServices.h"
#include "foundation/data/UtilMessageDlg.h"
#include "views/dialogs/VantorDlgFileName.h"
#include "views/dialogs/VantorDlgPassword.h"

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

void SetNewFileForm(bool (*form)(CVantorMainFrame&, CString&, CString&))
{
    CVantorFrameDialogs dialogs = GetFrameDialogs();
    dialogs.runNewFileForm = form;
    SetFrameDialogs(dialogs);
}

}  // namespace

void InstallVantorDialogs()
{
    SetDataMessageBox(&ShowVantorDlgMessage);
    SetPasswordDialogs(&ShellDialogs());
    SetNewFileForm(&RunNewFileForm);
}

void RemoveVantorDialogs()
{
    SetNewFileForm(nullptr);
    SetPasswordDialogs(nullptr);
    SetDataMessageBox(&ShowVantorMessageBox);
}
