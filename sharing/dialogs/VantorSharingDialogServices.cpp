#include "sharing/dialogs/VantorSharingDialogServices.h"

#include "app/VantorFrameDialogs.h"
#include "app/VantorMainFrame.h"
#include "sharing/client/VantorServerConnector.h"
#include "sharing/client/VantorRemoteServerSettings.h"
#include "sharing/dialogs/VantorDlgConnect.h"
#include "sharing/dialogs/VantorDlgServerAnnouncements.h"
#include "sharing/dialogs/VantorDlgServerUsers.h"
#include "sharing/dialogs/VantorDlgSharing.h"
#include "document/VantorAppThread.h"

namespace {

template <class Dialog>
bool EditServerSettings(CVantorMainFrame&, CDataMemoryXml& settings)
{
    CVantorRemoteServerSettings holder(settings);
    Dialog dialog(&holder);
    return dialog.DoModal() == IDOK;
}

bool RunConnectDialog(CVantorMainFrame& frame, int serverChoice, const CString& text, bool interactive)
{
    CVantorDlgConnect dialog({frame.GetThread(), frame.GetSafeHwnd(), frame.GetMDIClient().GetRecentServers(),
                                 [&frame] { frame.OnDisconnect(); }},
        serverChoice, text, interactive);
    return dialog.DoModal() == IDOK;
}

bool RunSharingDialog(CVantorMainFrame&, bool withoutDocument, CString& sharedPath, bool& viewOnly)
{
    CVantorDlgSharing dialog(withoutDocument ? nullptr : GetCurrentDoc());
    if (dialog.DoModal() != IDOK)
        return false;
    sharedPath = dialog.fetchedFile;
    viewOnly = dialog.viewOnly;
    return true;
}

void SetSettingsDialogs(bool installed)
{
    CVantorFrameDialogs dialogs = GetFrameDialogs();
    dialogs.editServerUsers = installed ? &EditServerSettings<CVantorDlgServerUsers> : nullptr;
    dialogs.editServerAnnouncements = installed ? &EditServerSettings<CVantorDlgServerAnnouncements> : nullptr;
    dialogs.runSharingDialog = installed ? &RunSharingDialog : nullptr;
    SetFrameDialogs(dialogs);
    CVantorServerConnector::SetConnectDialog(installed ? &RunConnectDialog : nullptr);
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
