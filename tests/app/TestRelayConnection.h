#pragma once
// For the shell's tests: windows connected to the document tests' relay. The connector installed
// makes the frame's thread a client of the relay as the test scripts it: the connect dialog answers
// in turn (a missing answer cancels), and so does each connection made anew (a missing one cannot
// reach the server). A client given up is gone for the relay.

#include "app/VantorMainFrame.h"
#include "app/VantorRemoteConnector.h"
#include "app/VantorThreadClient.h"
#include "app/VantorUIThread.h"
#include "tests/document/TestSharingRelay.h"

#include <deque>
#include <memory>
#include <vector>

namespace test {

// How a connection attempt ends: signed in as a user who may modify, refused by the server after
// connecting, or the server never reached.
enum class TestSignIn { kSignedIn, kRefused, kUnreachable };

class RelayThreadClient final : public CVantorThreadClient {
public:
    static constexpr int kMayModify = 1;

    RelayThreadClient(TestSharingRelay& relay, TestSharingClient& client, int permission)
        : m_relay(relay), m_client(client), m_permission(permission)
    {
    }

    int GetUserPermission() const override { return m_permission; }
    CString GetDepartments() const override { return CString(); }
    CVantorRemoteConnection* GetSharingClient() override { return &m_client; }
    CString GetLoginName() const override { return m_client.UserName(); }
    void Release() override { m_relay.ClientGone(m_client); }

    TestSharingClient& Client() { return m_client; }

private:
    TestSharingRelay& m_relay;
    TestSharingClient& m_client;
    const int m_permission;
};

struct TestConnectDialogCall {
    int serverChoice = 0;
    CString text;
    int value = 0;
    bool flag = false;
};

struct TestConnectCall {
    CVantorServerLogin login;
    CString text;
    RECT anchor{};
};

// A dialog's answer: confirmed or cancelled, and whether it connected the thread first.
struct TestConnectAnswer {
    bool confirmed = true;
    TestSignIn signIn = TestSignIn::kSignedIn;
};

class ScriptedConnector final : public CVantorRemoteConnector {
public:
    explicit ScriptedConnector(TestSharingRelay& relay) : m_relay(relay) { SetRemoteConnector(this); }
    ~ScriptedConnector() { SetRemoteConnector(nullptr); }
    ScriptedConnector(const ScriptedConnector&) = delete;
    ScriptedConnector& operator=(const ScriptedConnector&) = delete;

    bool RunConnectDialog(CVantorMainFrame& frame, int serverChoice, const CString& text, int value,
                          bool flag) override
    {
        m_dialogs.push_back({serverChoice, text, value, flag});
        if (m_dialogAnswers.empty())
            return false;
        const TestConnectAnswer answer = m_dialogAnswers.front();
        m_dialogAnswers.pop_front();
        // As the dialog does before it connects anew.
        frame.OnDisconnect();
        Attach(frame.GetThread(), frame.m_hWnd, m_login, answer.signIn);
        return answer.confirmed;
    }

    bool Connect(CVantorUIThread& thread, const CVantorServerLogin& login, const CString& text, const RECT& anchor,
                 CWnd& owner) override
    {
        m_connects.push_back({login, text, anchor});
        const TestSignIn signIn = m_reconnects.empty() ? TestSignIn::kUnreachable : m_reconnects.front();
        if (!m_reconnects.empty())
            m_reconnects.pop_front();
        thread.ReleaseClient();
        Attach(thread, owner.m_hWnd, login, signIn);
        return signIn == TestSignIn::kSignedIn;
    }

    // The thread connected as the login says, without a dialog.
    TestSharingClient& ConnectNow(CVantorMainFrame& frame, TestSignIn signIn = TestSignIn::kSignedIn)
    {
        return *Attach(frame.GetThread(), frame.m_hWnd, m_login, signIn);
    }

    CVantorServerLogin m_login{L"relay.example", 4080, L"Ada", L"s3cret"};
    std::deque<TestConnectAnswer> m_dialogAnswers;
    std::deque<TestSignIn> m_reconnects;
    std::vector<TestConnectDialogCall> m_dialogs;
    std::vector<TestConnectCall> m_connects;

private:
    TestSharingClient* Attach(CVantorUIThread& thread, HWND frame, const CVantorServerLogin& login,
                              TestSignIn signIn)
    {
        if (signIn == TestSignIn::kUnreachable)
            return nullptr;
        TestSharingClient& client = m_relay.ConnectFrame(frame, login);
        const int permission = signIn == TestSignIn::kSignedIn ? RelayThreadClient::kMayModify : 0;
        thread.SetClient(m_clients.emplace_back(std::make_unique<RelayThreadClient>(m_relay, client, permission)).get());
        return &client;
    }

    TestSharingRelay& m_relay;
    std::vector<std::unique_ptr<RelayThreadClient>> m_clients;
};

}  // namespace test
