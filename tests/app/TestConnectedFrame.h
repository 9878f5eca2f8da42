#pragma once
// For the shell's tests of connected windows: a document window whose thread the scripted connector
// connects to the relay, and message boxes that answer in turn as scripted (a missing answer is OK).

#include "foundation/data/UtilMessageDlg.h"
#include "tests/app/TestDocumentWindow.h"
#include "tests/app/TestRelayConnection.h"
#include "tests/support/ui/UiTestSupport.h"

#include <deque>

namespace test {

class ConnectedFrameTest : public DocumentWindowTest {
protected:
    ConnectedFrameTest()
    {
        BoxAnswers().clear();
        SetDataMessageBox(&AnswerBox);
        DrainMessages();
    }
    ~ConnectedFrameTest() override
    {
        // Before the relay and the connector go: the frame's end gives the client up.
        Thread().ReleaseClient();
        DrainMessages();
    }

    static std::deque<int>& BoxAnswers()
    {
        static std::deque<int> answers;
        return answers;
    }
    TestSharingClient* Client()
    {
        CVantorThreadConnection* const connection = Thread().GetConnection();
        return connection != nullptr ? static_cast<TestSharingClient*>(connection->GetSharingClient()) : nullptr;
    }
    RECT FileButton() { return Frame().GetCaptionStrip().GetButtonScreenRect(ID_MENU_FILE); }
    // A connected window whose client has its first list.
    TestSharingClient& Listed()
    {
        TestSharingClient& client = m_connector.ConnectNow(Frame());
        client.SendHello();
        DrainMessages();
        return client;
    }

    TestSharingRelay m_relay;
    ScriptedConnector m_connector{m_relay};

private:
    static int AnswerBox(const CString& text, const CDataStringID& caption, UINT style)
    {
        Boxes().push_back({text, caption.GetText(), style});
        if (BoxAnswers().empty())
            return IDOK;
        const int answer = BoxAnswers().front();
        BoxAnswers().pop_front();
        return answer;
    }
};

}  // namespace test
