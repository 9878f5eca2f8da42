/*
 * Supplies the connect dialog to the connector as a function pointer, set by the install call and
 * cleared by the remove call. The dialog is modal and local, so the frame reference captured for
 * its Disconnect command is used only while the call runs.
 */
#include "sharing/dialogs/SharingDialogServices.h"

#include "app/VantorMainFrame.h"
#include "sharing/client/VantorServerConnector.h"
#include "sharing/dialogs/VantorDlgConnect.h"

namespace {

bool RunConnectDialog(CVantorMainFrame& frame, int serverChoice, const CString& text, bool interactive)
{
    CVantorDlgConnect dialog({frame.GetThread(), frame.GetSafeHwnd(), frame.GetMDIClient().GetRecentServers(),
                                 [&frame] { frame.OnDisconnect(); }},
        serverChoice, text, interactive);
    return dialog.DoModal() == IDOK;
}

}  // namespace

void InstallSharingDialogs()
{
    CVantorServerConnector::SetConnectDialog(&RunConnectDialog);
}

void RemoveSharingDialogs()
{
    CVantorServerConnector::SetConnectDialog(nullptr);
}
