/*
 * Fills the runDatabaseDialog entry of the frame's dialogs with a function that runs the dialog
 * modally on the current document, and empties it again.
 */
#include "views/database/VantorDbServices.h"

#include "app/VantorFrameDialogs.h"
#include "app/VantorMainFrame.h"
#include "document/VantorAppThread.h"
#include "views/database/VantorDbDlg.h"

namespace {

void RunDatabaseDialog(CVantorMainFrame& frame)
{
    CVantorDoc* const document = GetCurrentDoc();
    if (document == nullptr)
        return;
    CVantorDbDlg dialog(*document, nullptr, CVantorDbDlg::kGeneral);
    dialog.SetFrame(&frame);
    dialog.DoModal();
}

void SetDatabaseDialog(void (*run)(CVantorMainFrame&))
{
    // The whole record is read, changed in this entry and written back, so the other entries stay.
    CVantorFrameDialogs dialogs = GetFrameDialogs();
    dialogs.runDatabaseDialog = run;
    SetFrameDialogs(dialogs);
}

}  // namespace

void InstallVantorDatabase()
{
    SetDatabaseDialog(&RunDatabaseDialog);
}

void RemoveVantorDatabase()
{
    SetDatabaseDialog(nullptr);
}
