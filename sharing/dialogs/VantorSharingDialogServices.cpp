#include "sharing/dialogs/VantorSharingDialogServices.h"

#include "app/VantorFrameDialogs.h"
#include "sharing/client/VantorRemoteServerSettings.h"
#include "sharing/dialogs/VantorDlgServerAnnouncements.h"
#include "sharing/dialogs/VantorDlgServerUsers.h"

namespace {

template <class Dialog>
bool EditServerSettings(CVantorMainFrame&, CDataMemoryXml& settings)
{
    CVantorRemoteServerSettings holder(settings);
    Dialog dialog(&holder);
    return dialog.DoModal() == IDOK;
}

void SetSettingsDialogs(bool installed)
{
    CVantorFrameDialogs dialogs = GetFrameDialogs();
    dialogs.editServerUsers = installed ? &EditServerSettings<CVantorDlgServerUsers> : nullptr;
    dialogs.editServerAnnouncements = installed ? &EditServerSettings<CVantorDlgServerAnnouncements> : nullptr;
    SetFrameDialogs(dialogs);
}

}  // namespace

void InstallSharingDialogs()
{
    SetSettingsDialogs(true);
}

void RemoveSharingDialogs()
{
    SetSettingsDialogs(false);
}
