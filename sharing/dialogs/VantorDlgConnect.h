#pragma once
// The connect dialog: a window's server, port, user name and password (and, after the link, a new
// password), the log-in through the window's thread, and a failure shown at the row it concerns while
// the dialog stays open with the values as typed.

#include "views/dialogs/VantorDlgProperties.h"

#include <functional>

class CUtilRecentList;
class CVantorUIThread;

class CVantorDlgConnect : public CVantorDlgProperties {
public:
    static constexpr DWORD kHostRow = 1;
    static constexpr DWORD kPortRow = 2;
    static constexpr DWORD kUserRow = 3;
    static constexpr DWORD kPasswordRow = 4;
    static constexpr DWORD kChangePasswordRow = 5;
    static constexpr DWORD kNewPasswordRow = 6;
    static constexpr int kNotConnectedTipTime = 8000;

    // The window the dialog connects: its thread, which holds the session, the frame that hears of it,
    // the frame's recent servers and its Disconnect command.
    struct CWindow {
        CVantorUIThread& thread;
        HWND frame;
        CUtilRecentList& recentServers;
        std::function<void()> disconnect;
    };

    // The recent server fills the empty fields (-1: the window's session when it has one); an empty
    // text is the dialog's own. An interactive log-in is refused when the server offers an upgrade.
    CVantorDlgConnect(CWindow window, int recentServer, const CString& text, bool interactive);

    // OK connects; the dialog ends with 1 only when the session logged in.
    void OnAnswer(int result) override;

    // The values last tried, trimmed.
    CString host;
    CString port;
    CString userName;
    CString password;
    CString newPassword;
    const int recentServer;
    const bool interactive;

protected:
    BOOL OnInitDialog() override;
    // The change-password link gives way to the new password's row, edited at once.
    void OnTreeLinkClick(NMHDR* notification, LRESULT* result);
    // Enter that closes the password's editor connects unless a new password is to be entered.
    void OnTreeItemEdited(NMHDR* notification, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    void FillEmptyFields();
    // The first empty of host and user name, else the password.
    DWORD FocusRow() const;
    bool Connect();

    CWindow m_window;
};
