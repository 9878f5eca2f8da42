#pragma once
// The sharing layer's connector: a window's thread connected to a server through a new session.

#include "app/VantorRemoteConnector.h"

class CUtilRecentList;

class CVantorServerConnector final : public CVantorRemoteConnector {
public:
    // The connect dialog for the frame: the recent server to preset, the text and whether an upgrade
    // is offered; true when the session logged in. The sharing dialogs install it; until then no
    // dialog runs and nothing connects.
    using ConnectDialog = bool (*)(CVantorMainFrame& frame, int serverChoice, const CString& text, bool interactive);
    static void SetConnectDialog(ConnectDialog dialog);

    // The value is not used.
    bool RunConnectDialog(CVantorMainFrame& frame, int serverChoice, const CString& text, int value,
                          bool flag) override;
    // Not interactive: a server's upgrade offer does not keep the session from logging in.
    bool Connect(CVantorUIThread& thread, const CVantorServerLogin& login, const CString& text, const RECT& anchor,
                 CWnd& owner) override;

    // The thread's session released and replaced by a new one, tried again while an attempt only timed
    // out; a login that succeeded or was offered an upgrade goes to the top of the recent servers,
    // when there are any. The frame hears of the end of the connection, and that it logged in. True
    // when the session logged in.
    static bool ConnectThread(CVantorUIThread& thread, const CVantorServerLogin& login, const CString& newPassword,
                              const CString& text, LPCRECT anchor, bool interactive, HWND frame,
                              CUtilRecentList* recentServers);
};

// The connector installed for the life of the object: the program's, from main.
class CVantorSharingClientInstallation {
public:
    CVantorSharingClientInstallation();
    ~CVantorSharingClientInstallation();
    CVantorSharingClientInstallation(const CVantorSharingClientInstallation&) = delete;
    CVantorSharingClientInstallation& operator=(const CVantorSharingClientInstallation&) = delete;

private:
    CVantorServerConnector m_connector;
};
