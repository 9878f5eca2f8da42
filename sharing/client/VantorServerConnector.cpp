/*
 * Gives a window's thread a sharing session and reports the log-in to the frame. Connect and the
 * connect dialog both end in ConnectThread, which logs in and then updates the recent servers,
 * offers an upgrade and posts the status text, in that order. The dialog is reached through an
 * installed function pointer, so nothing here depends on its class. The thread holds the session
 * once SetClient has it; the pointer used here is borrowed.
 */
#include "sharing/client/VantorServerConnector.h"

#include "app/VantorMainFrame.h"
#include "app/VantorUIThread.h"
#include "document/VantorFrameMessages.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/files/UtilRecentList.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/WindowTypes.h"
#include "sharing/client/VantorRemoteClientThread.h"
#include "sharing/client/VantorUpgradeOffer.h"
#include "vocabulary/PhraseLookup.h"

#include <atomic>

namespace {

std::atomic<CVantorServerConnector::ConnectDialog> g_connectDialog = nullptr;

constexpr UINT kConnectedPhrase = 5453;
constexpr WORD kConnectedTime = 4000;

// Host, port and user name on a line each: "alpha", 5000 and "ann" give "alpha\n5000\nann". The
// connect dialog splits an entry at its line breaks in this same order, so the two must change
// together. The password is not part of it.
CString RecentServerText(const CVantorServerLogin& login)
{
    CString text;
    text.Format(L"%s\n%d\n%s", static_cast<LPCTSTR>(login.host), login.port, static_cast<LPCTSTR>(login.userName));
    return text;
}

void ShowConnected(HWND frame)
{
    // A posted message outlives this call, so the text is on the heap and belongs to the message;
    // it is deleted here only when there is no frame or the post failed.
    auto* text = new CString(GetPhrase(kConnectedPhrase));
    if (frame == nullptr || !PostMessage(frame, WM_APP_SERVER_STATUS_TEXT, reinterpret_cast<WPARAM>(text),
                                         MAKELPARAM(0, kConnectedTime)))
        delete text;
}

// Over the frame, at the anchor or else the frame.
void OfferUpgrade(const CVantorRemoteClientThread& session, LPCRECT anchor, HWND frame)
{
    RECT placement{};
    if (anchor != nullptr)
        placement = *anchor;
    else
        GetWindowRect(frame, &placement);
    const CVantorUpgradeOffer offer({session.GetServerVersion(), session.GetUpgradePackage(), session.GetUpgradeText(),
                                        session.GetManualDownload()},
                                    CVantorUpgradeSettings::Read(), GetModulePath());
    offer.Run(placement, CWnd::FromHandle(frame));
}

}  // namespace

void CVantorServerConnector::SetConnectDialog(ConnectDialog dialog)
{
    g_connectDialog = dialog;
}

bool CVantorServerConnector::RunConnectDialog(CVantorMainFrame& frame, int serverChoice, const CString& text, int,
                                              bool flag)
{
    // Read once, so that the test and the call use the same pointer even if the dialog is removed
    // in between.
    const ConnectDialog dialog = g_connectDialog;
    return dialog != nullptr && dialog(frame, serverChoice, text, flag);
}

bool CVantorServerConnector::Connect(CVantorUIThread& thread, const CVantorServerLogin& login, const CString& text,
                                     const RECT& anchor, CWnd& owner)
{
    auto* const frame = dynamic_cast<CVantorMainFrame*>(&owner);
    return ConnectThread(thread, login, CString(), text, &anchor, false, thread.GetMainWnd(),
                         frame != nullptr ? &frame->GetMDIClient().GetRecentServers() : nullptr);
}

bool CVantorServerConnector::ConnectThread(CVantorUIThread& thread, const CVantorServerLogin& login,
                                           const CString& newPassword, const CString& text, LPCRECT anchor,
                                           bool interactive, HWND frame, CUtilRecentList* recentServers)
{
    CVantorRemoteClientThread* session = nullptr;
    bool connected = false;
    do {
        // Every attempt starts with a new session: the release drops the window's earlier one or
        // that of the attempt that timed out. The last session stays with the thread even after a
        // failure, so that the caller can ask it why.
        thread.ReleaseClient();
        session = new CVantorRemoteClientThread(frame);
        thread.SetClient(session);
        connected = session->Connect(login, newPassword, text, anchor, interactive);
    } while (!connected && session->IsTimedOut() && !session->IsCancelled() && !session->IsUpgradeOffered());
    if ((connected || session->IsUpgradeOffered()) && recentServers != nullptr) {
        recentServers->AddToTop(CUtilRecentFile(RecentServerText(login), false));
        recentServers->SaveToProfile();
    }
    if (session->IsUpgradeOffered() && interactive && frame != nullptr)
        OfferUpgrade(*session, anchor, frame);
    if (connected)
        ShowConnected(frame);
    return connected;
}

CVantorSharingClientInstallation::CVantorSharingClientInstallation()
{
    SetRemoteConnector(&m_connector);
}

CVantorSharingClientInstallation::~CVantorSharingClientInstallation()
{
    // The body runs before m_connector is destroyed, so the registered pointer is withdrawn while
    // its object still exists.
    SetRemoteConnector(nullptr);
}
