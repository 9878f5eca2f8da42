// The main frame's connection to a sharing server: Connect and Disconnect, the sharing client's
// reports, the reconnection after a lost connection, and the server's administration.

#include "app/VantorApp.h"
#include "app/VantorFrameDialogs.h"
#include "app/VantorMainFrame.h"
#include "app/VantorRemoteConnector.h"
#include "app/VantorUIThread.h"
#include "controls/BaseDialogBase.h"
#include "controls/message/IntelliHelpParams.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "document/VantorFileDesc.h"
#include "document/VantorFrameMessages.h"
#include "document/VantorRemoteConnection.h"
#include "foundation/data/UtilMessageDlg.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/xml/DataMemoryXml.h"
#include "platform/mfc/dialogs/Dialog.h"
#include "vocabulary/PhraseLookup.h"

#include <memory>

namespace {

constexpr UINT kWaitForServerPhrase = 5455;
constexpr UINT kFirewallNotePhrase = 5705;
constexpr UINT kReconnectingPhrase = 5457;
constexpr UINT kSignInFailedPhrase = 5452;
constexpr UINT kNotConnectedPhrase = 5458;
constexpr UINT kProblemPhrase = 2211;
constexpr UINT kClosePhrase = 3677;
constexpr UINT kRestartServerTitle = 6107;
constexpr UINT kRestartServerText = 6108;
constexpr UINT kUpdateServerTitle = 6109;
constexpr UINT kUpdateServerText = 6110;
constexpr int kStatusTipTime = 4000;
constexpr UINT kProblemAnimation = 29505;
constexpr int kProblemWidth = 300;
constexpr int kProblemHeight = 170;
constexpr int kMarkupIconSizeClass = 2;
// Yes and No with the exclamation mark; Yes answers 6.
constexpr UINT kYesNoWarningStyle = 52;
constexpr int kYesAnswer = 6;
// The start area's links of the server's administration.
constexpr int kServerUsersLink = 1513;
constexpr int kServerAnnouncementsLink = 1514;
// The MDI client's redraw of the announcements.
constexpr int kRedrawAnnouncements = 0x20;
// The indicator's flags that the connection's events set.
constexpr int kLayoutFlag = 0;
constexpr int kNoticePresentFlag = 1;
constexpr int kNoticeFlag = 2;

CString ConnectionIconKey(UINT phrase)
{
    return GetPhraseImage(phrase, kMarkupIconSizeClass).GetKeyText();
}

}  // namespace

bool CVantorMainFrame::IsSignedIn() const
{
    CVantorThreadConnection* const connection = m_thread.GetConnection();
    return GetSharingClient() != nullptr && connection->GetUserPermission() != 0;
}

bool CVantorMainFrame::CloseForConnection()
{
    if (!CloseDocumentWindow())
        return false;
    CloseDocument();
    return true;
}

void CVantorMainFrame::RefreshConnectionState()
{
    m_mdiClient.RefreshStartArea(CVantorMDIClient::kRedrawStartArea);
    UpdateConnectionIndicator();
}

void CVantorMainFrame::OnConnect()
{
    const bool connected = GetSharingClient() != nullptr;
    if (GetRemoteConnector() == nullptr) {
        // Nothing can connect: the document stays open.
        ShowConnectionNotice(GetPhrase(kNotConnectedPhrase), kStatusTipTime);
        return;
    }
    if (!CloseForConnection())
        return;
    const bool connectedNow = GetSharingClient() != nullptr;
    if (!connected && connectedNow)
        return;
    ShowConnectDialog(connectedNow ? -1 : 0, CString(), 0, true);
}

bool CVantorMainFrame::ShowConnectDialog(int serverChoice, const CString& text, int value, bool flag)
{
    CVantorRemoteConnector* const connector = GetRemoteConnector();
    if (connector == nullptr) {
        ShowConnectionNotice(GetPhrase(kNotConnectedPhrase), kStatusTipTime);
        return false;
    }
    const bool confirmed = connector->RunConnectDialog(*this, serverChoice, text, value, flag);
    if (confirmed && IsSignedIn()) {
        CVantorRemoteConnection* const client = GetSharingClient();
        const int hello = client->SendHello();
        const CString wait = GetPhrase(kWaitForServerPhrase) + L"\n\n" + GetPhrase(kFirewallNotePhrase);
        // Not left half connected.
        if (client->WaitForReply(CVantorRemoteConnection::kMessageFileList, hello, wait, GetFileButtonAnchor()) !=
            CVantorRemoteConnection::kReplyReceived)
            client->CloseSocket();
    } else {
        RefreshConnectionState();
    }
    return confirmed;
}

void CVantorMainFrame::OnDisconnect()
{
    if (GetSharingClient() == nullptr)
        return;
    // The connection ends whether or not the user keeps the document.
    CloseForConnection();
    m_thread.ReleaseClient();
    RefreshConnectionState();
}

LRESULT CVantorMainFrame::OnSharingFileList(WPARAM, LPARAM)
{
    RefreshConnectionState();
    return 0;
}

CString CVantorMainFrame::RefusalMarkup(const CString& reason)
{
    CString markup;
    markup.Format(L"|{[%s]}+{}+{%s\n}@{}+{[%s]> %s}+{2}", ConnectionIconKey(kProblemPhrase),
        EscapeMarkup(reason), ConnectionIconKey(kClosePhrase),
        GetPhrase(kClosePhrase));
    return markup;
}

LRESULT CVantorMainFrame::OnSharingRequestFailed(WPARAM reason, LPARAM)
{
    const std::unique_ptr<CString> text(reinterpret_cast<CString*>(reason));
    if (GetSharingClient() == nullptr || text == nullptr)
        return 0;
    CIntelliHelpParams params;
    params.animationBitmap = kProblemAnimation;
    params.SetButtons(4, 6, 6, 6, 6);
    params.width = kProblemWidth;
    params.height = kProblemHeight;
    params.anchorRect = GetFileButtonAnchor();
    params.parentWnd = this;
    ShowIntelliHelp(CDataStringID(RefusalMarkup(*text)), CDataStringID(static_cast<int>(kProblemPhrase)), &params);
    return 0;
}

LRESULT CVantorMainFrame::OnSharingNotice(WPARAM present, LPARAM flag)
{
    SetConnectionActivity(kNoticePresentFlag, present != 0);
    SetConnectionActivity(kNoticeFlag, flag != 0);
    UpdateConnectionIndicator();
    return 0;
}

LRESULT CVantorMainFrame::OnSharingAnnouncements(WPARAM, LPARAM)
{
    m_mdiClient.RefreshStartArea(kRedrawAnnouncements);
    return 0;
}

LRESULT CVantorMainFrame::OnFrameLayoutFlag(WPARAM flag, LPARAM)
{
    SetConnectionActivity(kLayoutFlag, flag != 0);
    UpdateConnectionIndicator();
    return 0;
}

LRESULT CVantorMainFrame::OnSetExitCode(WPARAM flag, LPARAM)
{
    g_bExitCodeFlag = flag != 0;
    m_mdiClient.RefreshStartArea(CVantorMDIClient::kRedrawStartArea);
    return 0;
}

LRESULT CVantorMainFrame::OnSharingConnectionLost(WPARAM client, LPARAM lParam)
{
    CVantorRemoteConnection* const current = GetSharingClient();
    if (current == nullptr || reinterpret_cast<CVantorRemoteConnection*>(client) != current)
        return 0;
    // A client that never connected has no list either.
    if (!current->HasReceivedFileList()) {
        WriteLog(g_logsFile, kLogInfo, CString(), L"Connection dropped at first attempt to connect");
        return 0;
    }
    if (CBaseDialogBase* const dialog = GetModalDialogHead()) {
        // Handled anew once the dialog, which shows the old connection's objects, has closed.
        dialog->DeferMessage(m_hWnd, WM_APP_SHARING_CONNECTION_LOST, client, lParam);
        dialog->owner->EndDialog(-1);
        return 0;
    }
    const CVantorServerLogin login = current->GetLogin();
    const CVantorFileDesc shown = current->GetOpeningFile();
    OnDisconnect();

    CVantorRemoteConnector* const connector = GetRemoteConnector();
    const RECT anchor = GetFileButtonAnchor();
    if (connector == nullptr || !connector->Connect(m_thread, login, GetPhrase(kReconnectingPhrase), anchor, *this)) {
        CVantorRemoteConnection* const attempt = GetSharingClient();
        const bool refused = attempt != nullptr && attempt->IsSocketConnected() && !IsSignedIn();
        ShowConnectionNotice(GetPhrase(refused ? kSignInFailedPhrase : kNotConnectedPhrase), kStatusTipTime);
        if (refused)
            ShowConnectDialog(-1, CString(), 0, true);
    }
    CVantorRemoteConnection* const reconnected = GetSharingClient();
    if (!IsSignedIn() || !reconnected->IsSocketConnected())
        return 0;
    const int hello = reconnected->SendHello();
    const CString wait = GetPhrase(kWaitForServerPhrase);
    if (!shown.m_strPath.IsEmpty()) {
        const int open = reconnected->SendOpenRequest(shown);
        reconnected->WaitForReply(CVantorRemoteConnection::kMessageFileReceived, open, wait, anchor);
    } else {
        reconnected->WaitForReply(CVantorRemoteConnection::kMessageFileList, hello, wait, anchor);
    }
    return 0;
}

void CVantorMainFrame::EditServerUsers()
{
    EditServerSettings(true);
}

void CVantorMainFrame::EditServerAnnouncements()
{
    EditServerSettings(false);
}

void CVantorMainFrame::EditServerSettings(bool users)
{
    CVantorRemoteConnection* const client = GetSharingClient();
    if (client == nullptr)
        return;
    const RECT anchor = GetStartAreaAnchor(users ? kServerUsersLink : kServerAnnouncementsLink);
    const int sequence = client->RequestServerSettings();
    if (client->WaitForReply(CVantorRemoteConnection::kMessageSettingsReply, sequence,
            GetPhrase(kWaitForServerPhrase), anchor) != CVantorRemoteConnection::kReplyReceived)
        return;
    if (CDataMemoryXml* const settings = client->GetServerSettings()) {
        const CVantorFrameDialogs& dialogs = GetFrameDialogs();
        const auto edit = users ? dialogs.editServerUsers : dialogs.editServerAnnouncements;
        if (edit != nullptr && edit(*this, *settings))
            client->SendServerSettings(*settings);
    }
    client->ReleaseServerSettings();
}

void CVantorMainFrame::RestartServer()
{
    AskServerCommand(kRestartServerTitle, kRestartServerText, CVantorRemoteConnection::kServerRestart);
}

void CVantorMainFrame::UpdateServer()
{
    AskServerCommand(kUpdateServerTitle, kUpdateServerText, CVantorRemoteConnection::kServerUpdate);
}

void CVantorMainFrame::AskServerCommand(UINT title, UINT text, int command)
{
    if (GetSharingClient() == nullptr)
        return;
    if (ShowMessageDlg(GetPhrase(text), CDataStringID(static_cast<int>(title)), kYesNoWarningStyle) != kYesAnswer)
        return;
    // The answer may have taken long: the connection may be gone meanwhile.
    if (CVantorRemoteConnection* const client = GetSharingClient())
        client->SendServerCommand(command);
}
