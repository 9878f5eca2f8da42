/*
 * Collects a server log-in in a tree of editable rows and tries it while the dialog stays open.
 * The constructor fills the fields and builds the rows from them; OK, or Enter in the password
 * row, leads to OnAnswer, which reads the rows back, checks them and calls Connect. Connect
 * replaces the thread's session and turns a failure into a tip at the row concerned. Whether a new
 * password is wanted is not stored separately: the presence of its row says so.
 */
#include "sharing/dialogs/VantorDlgConnect.h"

#include "app/VantorUIThread.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "document/VantorRemoteConnection.h"
#include "foundation/files/UtilRecentList.h"
#include "sharing/client/VantorRemoteClientThread.h"
#include "sharing/client/VantorServerConnector.h"
#include "vocabulary/PhraseLookup.h"

#include <cwchar>

namespace {

constexpr UINT kCaption = 5440;
constexpr UINT kPrompt = 5444;
// OK and Cancel with the server's picture.
constexpr UINT kConnectStyle = 145;
constexpr UINT kHostPhrase = 5443;
constexpr UINT kPortPhrase = 5335;
constexpr UINT kUserPhrase = 3827;
constexpr UINT kChangePasswordPhrase = 1763;
constexpr UINT kNewPasswordPhrase = 3384;
constexpr UINT kEnterValuePhrase = 5810;
constexpr UINT kTryingPhrase = 5456;
constexpr UINT kFirewallPhrase = 5705;
constexpr UINT kNotConnectedPhrase = 5458;
constexpr UINT kWrongLoginPhrase = 5452;

// The parts of a recent server: host, port and user name.
constexpr int kRecentParts = 3;

CString PromptOf(const CString& text)
{
    return text.IsEmpty() ? GetPhrase(kPrompt) : text;
}

// Null both when the thread has no connection and when its connection is not a client of a sharing
// server.
CVantorRemoteConnection* SessionOf(CVantorUIThread& thread)
{
    CVantorThreadConnection* const connection = thread.GetConnection();
    return connection != nullptr ? connection->GetSharingClient() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CVantorDlgConnect, CVantorDlgProperties)
    ON_NOTIFY(TREEN_LINKCLICK, kTreeId, &CVantorDlgConnect::OnTreeLinkClick)
    ON_NOTIFY(TREEN_ITEMEDITED, kTreeId, &CVantorDlgConnect::OnTreeItemEdited)
END_MESSAGE_MAP()

CVantorDlgConnect::CVantorDlgConnect(CWindow window, int recentServer, const CString& text, bool interactive)
    : CVantorDlgProperties(PromptOf(text), GetPhrase(kCaption), kConnectStyle, kFitRows)
    , recentServer(recentServer)
    , interactive(interactive)
    , m_window(std::move(window))
{
    m_bFormKeys = true;
    // Comes before the rows, which are created with the values the fields hold at that moment.
    FillEmptyFields();
    AddValueRow(kHostRow, kHostPhrase, host, kEditText);
    AddValueRow(kPortRow, kPortPhrase, port, kEditNumber);
    AddValueRow(kUserRow, kUserPhrase, userName, kEditText);
    AddValueRow(kPasswordRow, kPasswordPhrase, password, kEditPassword);
    const HTREEITEM link = AddValueRow(kChangePasswordRow, kChangePasswordPhrase, CString(), kEditNone);
    m_tree.SetItemText(link, kNameColumn, GetPhrase(kChangePasswordPhrase) + L"...");
    m_tree.SetItemLink(link, kNameColumn, true);
}

BOOL CVantorDlgConnect::OnInitDialog()
{
    CVantorDlgProperties::OnInitDialog();
    m_tree.EditItem(FindRow(FocusRow()), kValueColumn, false, 0);
    // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the
    // first control, away from the editor just opened.
    return FALSE;
}

// With -1 the session's login is used, or the first recent server when there is no session; an
// index outside the list leaves the fields as they are. The password is not filled in from either
// source.
void CVantorDlgConnect::FillEmptyFields()
{
    const CVantorRemoteConnection* const session = SessionOf(m_window.thread);
    if (recentServer == -1 && session != nullptr) {
        const CVantorServerLogin login = session->GetLogin();
        if (host.IsEmpty())
            host = login.host;
        if (port.IsEmpty())
            port.Format(L"%d", login.port);
        if (userName.IsEmpty())
            userName = login.userName;
        return;
    }
    const int index = recentServer == -1 ? 0 : recentServer;
    if (index < 0 || index >= m_window.recentServers.GetSize())
        return;
    CString* const fields[kRecentParts] = {&host, &port, &userName};
    const CString entry = m_window.recentServers[index].m_path;
    // Each pass takes the text up to the next line break. In "alpha\n5000\nann" the breaks are at
    // 5 and 10, so the parts start at 0, 6 and 11; the third search finds no break, and the rest,
    // "ann", becomes the user name. An entry with fewer parts leaves the remaining fields alone.
    int start = 0;
    for (CString* const field : fields) {
        if (start > entry.GetLength())
            break;
        const int end = entry.Find(L'\n', start);
        const CString part = entry.Mid(start, (end < 0 ? entry.GetLength() : end) - start);
        if (field->IsEmpty())
            *field = part;
        if (end < 0)
            break;
        start = end + 1;
    }
}

DWORD CVantorDlgConnect::FocusRow() const
{
    if (host.IsEmpty())
        return kHostRow;
    return userName.IsEmpty() ? kUserRow : kPasswordRow;
}

void CVantorDlgConnect::OnTreeLinkClick(NMHDR* notification, LRESULT*)
{
    const auto* const record = reinterpret_cast<const CCtrlTreeNotify*>(notification);
    if (m_tree.GetItemData(record->item) != kChangePasswordRow)
        return;
    // The link's row is removed for good, so a new password's row can be added only once. From
    // then on, Enter in the password row no longer connects and OnAnswer reads the new row.
    m_tree.DeleteItem(record->item);
    const HTREEITEM row = AddValueRow(kNewPasswordRow, kNewPasswordPhrase, CString(), kEditPassword);
    m_tree.RefreshLayout();
    m_tree.EditItem(row, kValueColumn, false, 0);
}

void CVantorDlgConnect::OnTreeItemEdited(NMHDR* notification, LRESULT*)
{
    if (FindRow(kNewPasswordRow) == nullptr && EndedWithEnter(notification, kPasswordRow))
        OnAnswer(IDOK);
}

void CVantorDlgConnect::OnAnswer(int result)
{
    if (result != IDOK) {
        CVantorDlgProperties::OnAnswer(result);
        return;
    }
    // Host and port lose surrounding blanks, while the user name and passwords are taken exactly
    // as typed, since blanks may belong to them.
    host = GetValue(kHostRow).Trim();
    port = GetValue(kPortRow).Trim();
    userName = GetValue(kUserRow);
    password = GetValue(kPasswordRow);
    newPassword = FindRow(kNewPasswordRow) != nullptr ? GetValue(kNewPasswordRow) : CString();
    // Checked from top to bottom, so that only the first empty row gets the tip. The password is
    // not in the list and may be empty.
    for (const auto& [row, value] : {std::pair(kHostRow, &host), std::pair(kPortRow, &port), std::pair(kUserRow, &userName)}) {
        if (value->IsEmpty()) {
            ShowItemTip(GetPhrase(kEnterValuePhrase), row, kTipTime, kValueColumn);
            return;
        }
    }
    if (Connect())
        CVantorDlgProperties::OnAnswer(IDOK);
}

bool CVantorDlgConnect::Connect()
{
    // The old session ends through the window's own Disconnect command before a new one is made.
    // The callback is tested because calling an empty std::function throws.
    if (SessionOf(m_window.thread) != nullptr && m_window.disconnect)
        m_window.disconnect();
    const CVantorServerLogin login{host, static_cast<int>(std::wcstol(port, nullptr, 10)), userName, password};
    const CString waitText = GetPhrase(kTryingPhrase) + L"\n\n" + GetPhrase(kFirewallPhrase);
    CRect placement;
    GetWindowRect(&placement);
    if (CVantorServerConnector::ConnectThread(m_window.thread, login, newPassword, waitText, &placement, interactive,
            m_window.frame, &m_window.recentServers))
        return true;
    // ConnectThread leaves the failed session with the thread, and it must be questioned before
    // the release below. No answer from the server points to the host row, and an answer without
    // an upgrade offer to the user row. A refusal with an offer gets no tip, as ConnectThread has
    // its own window for that.
    const auto* const session = dynamic_cast<const CVantorRemoteClientThread*>(m_window.thread.GetConnection());
    if (session == nullptr || !session->IsAnswered())
        ShowItemTip(GetPhrase(kNotConnectedPhrase), kHostRow, kNotConnectedTipTime, kValueColumn);
    else if (!session->IsUpgradeOffered())
        ShowItemTip(GetPhrase(kWrongLoginPhrase), kUserRow, kTipTime, kValueColumn);
    m_window.thread.ReleaseClient();
    return false;
}
