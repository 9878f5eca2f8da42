/*
 * Saves a shared document from a window's own thread and checks what reaches the server, what
 * stays marked as modified and what the user is told. The fixture connects Ann's window to a relay
 * that records her messages and opens the shared file through her client. Each test then runs
 * SaveIfModified or SaveCopyOnServer in that window and reads the relay's messages and the notices
 * of the frame. Options and report rows are replaced by parts that only count, through static
 * counters that are reset for each test. Their factories must be installed before the document is
 * opened.
 */
#include "document/VantorDoc.h"
#include "document/VantorDocPart.h"
#include "document/VantorRemoteConnection.h"

#include "tests/document/TestDocFileSchool.h"
#include "tests/document/TestDocFrame.h"
#include "tests/document/TestDocWindows.h"
#include "tests/document/TestSharingRelay.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace test {
namespace {

constexpr UINT kCopyNoticeButton = 3961;
// The left edge repeats the button's number and the square is 20 wide. A notice with exactly this
// rectangle was therefore placed at the copy button.
constexpr RECT kCopyButtonRect{3961, 10, 3981, 30};

// The options of the documents of the test: modified while the test says so, counting their sends to
// the server.
class ServerSaveOptions final : public CVantorDocOptions {
public:
    bool IsModified() const override { return s_modified; }
    // Only the call is counted and no message goes out, so a user options message seen by the
    // relay does not come from here.
    void SendToServer() override { ++s_sent; }

    static std::unique_ptr<CVantorDocOptions> Make(CVantorDoc&) { return std::make_unique<ServerSaveOptions>(); }
    // The document makes its own instance through the factory and the test holds no pointer to it,
    // so the state is static. It is atomic because the window's thread and the test's thread both
    // use it.
    static inline std::atomic<bool> s_modified = false;
    static inline std::atomic<int> s_sent = 0;
};

// The report rows of the documents of the test, counting their writes into the container.
class ServerSaveReportRows final : public CVantorDocPart {
public:
    void WriteToContainer(CDataContainerFile&) override { ++s_written; }

    static std::unique_ptr<CVantorDocPart> Make(CVantorDoc&) { return std::make_unique<ServerSaveReportRows>(); }
    static inline std::atomic<int> s_written = 0;
};

// Installs the counting parts for the lifetime of the object. The counters are reset first, as
// static values would otherwise carry over from the test before.
struct ServerSaveOptionsInstalled {
    ServerSaveOptionsInstalled()
    {
        ServerSaveOptions::s_modified = false;
        ServerSaveOptions::s_sent = 0;
        ServerSaveReportRows::s_written = 0;
        SetDocPartFactories({nullptr, &ServerSaveOptions::Make, &ServerSaveReportRows::Make});
    }
    // An empty set of factories takes the counting parts out again, so documents of later tests
    // are not built with them.
    ~ServerSaveOptionsInstalled() { SetDocPartFactories({}); }
};

// A window of the user Ann, connected to the sharing server of a file in a folder of the server.
class DocServerSaveTest : public DocFileSchoolTest {
protected:
    DocServerSaveTest()
    {
        // This body runs after the member initializers, when the document is already open. The
        // frame and the rectangle need to be in place only before a save asks for them.
        m_window.thread.m_frame = &m_frame;
        m_window.thread.m_buttonRects[kCopyNoticeButton] = kCopyButtonRect;
    }

    // The types of the messages Ann sent, in order.
    std::vector<int> SentTypes() const
    {
        std::vector<int> types;
        for (const TestSharedMessage& message : m_relay.Messages())
            types.push_back(message.type);
        return types;
    }
    bool SaveIfModifiedThere()
    {
        bool saved = false;
        // The result is written to a local through a reference, so it may be read only because Run
        // has finished the work when it returns.
        m_window.Run([this, &saved] { saved = m_shown->SaveIfModified(); });
        return saved;
    }
    bool SaveCopyThere()
    {
        bool saved = false;
        m_window.Run([this, &saved] { saved = m_shown->SaveCopyOnServer(); });
        return saved;
    }

    // The order of these members matters. The factories come first, so that they are installed
    // when Open creates the document in the last line, and they are removed only after the window
    // and the relay are gone.
    ServerSaveOptionsInstalled m_options;
    TestViewLog m_log;
    TestDocFrame m_frame;
    TestDocWindow m_window{m_map, m_log};
    TestSharingRelay m_relay{L"Plans\\Term\\shared.plorx8"};
    TestSharingClient& m_client = m_relay.Connect(m_window, L"Ann");
    CVantorDoc* m_shown = m_client.Open();
};

TEST_F(DocServerSaveTest, ASaveOnClosingSendsTheOptionsAndTheSaveRequest)
{
    m_shown->MarkModified(CVantorDoc::kPartReportRows);
    ServerSaveOptions::s_modified = true;
    EXPECT_TRUE(SaveIfModifiedThere());
    // The options go before the save request, and the order in the vector checks it.
    EXPECT_EQ(SentTypes(), (std::vector{int{CVantorRemoteConnection::kMessageUserOptions},
                                        int{CVantorRemoteConnection::kMessageSave}}));
    EXPECT_EQ(ServerSaveOptions::s_sent, 1);
    EXPECT_EQ(ServerSaveReportRows::s_written, 1);
    EXPECT_EQ(m_window.thread.m_viewStatesStored, 1);
    ServerSaveOptions::s_modified = false;
    EXPECT_EQ(m_shown->IsModified(CVantorDoc::kAllParts), 0);

    // Unchanged options and report rows stay where they are; the rest goes again.
    EXPECT_TRUE(SaveIfModifiedThere());
    // Two messages from the first save and two from this one: the user options message and the
    // save request go out even when nothing changed.
    EXPECT_EQ(SentTypes().size(), 4u);
    EXPECT_EQ(ServerSaveOptions::s_sent, 1);
    EXPECT_EQ(ServerSaveReportRows::s_written, 1);

}

TEST_F(DocServerSaveTest, ASaveThatDidNotGoOutIsNotSavedAndKeepsTheChanges)
{
    const struct {
        const char* name;
        bool open;
        bool socketConnected;
        // Messages expected from this case alone. With the connection closed nothing goes out;
        // with the socket lost the options are recorded and the save request is not.
        std::size_t sent;
    } cases[] = {
        {"closed connection", false, true, 0},
        {"the request could not be written", true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_client.m_open = c.open;
        m_client.m_socketConnected = c.socketConnected;
        // The relay keeps the messages of earlier cases, so only the difference is compared.
        const std::size_t before = SentTypes().size();
        m_shown->MarkModified(CVantorDoc::kPartReportRows);
        EXPECT_FALSE(SaveIfModifiedThere());
        EXPECT_EQ(SentTypes().size() - before, c.sent) << "the user's options only";
        EXPECT_NE(m_shown->IsModified(CVantorDoc::kAllParts), 0);
    }
}

TEST_F(DocServerSaveTest, ACopyIsReportedUnderTheNameTheServerStoredItUnder)
{
    // Cancelled: nothing is asked of the server.
    EXPECT_FALSE(SaveCopyThere());
    EXPECT_EQ(m_frame.askedIn, (std::vector<CString>{L"Plans\\Term\\"}));
    EXPECT_TRUE(m_relay.Messages(CVantorRemoteConnection::kMessageSaveCopy).empty());

    m_frame.chosenPath = L"Plans\\Term\\copy.plorx8";
    EXPECT_TRUE(SaveCopyThere());
    ASSERT_EQ(m_frame.notices.size(), 1u);
    // An empty requested name means that the copy was stored under the name asked for. It is
    // filled only when the server chose another, as in the second notice below.
    EXPECT_EQ(m_frame.notices[0].requested, CString());
    EXPECT_EQ(m_frame.notices[0].stored, CString(L"Plans\\Term\\copy.plorx8"));
    EXPECT_EQ(m_frame.notices[0].at, kCopyButtonRect);

    m_relay.SetStoredCopyName(L"Plans\\Term\\copy (2).plorx8");
    EXPECT_TRUE(SaveCopyThere());
    ASSERT_EQ(m_frame.notices.size(), 2u);
    EXPECT_EQ(m_frame.notices[1].requested, CString(L"Plans\\Term\\copy.plorx8"));
    EXPECT_EQ(m_frame.notices[1].stored, CString(L"Plans\\Term\\copy (2).plorx8"));
    EXPECT_EQ(m_frame.notices[1].at, kCopyButtonRect);

    // Without the server's answer no copy is known to exist.
    m_relay.DropNextReply(CVantorRemoteConnection::kMessageSaveCopy);
    EXPECT_FALSE(SaveCopyThere());
    EXPECT_EQ(m_frame.notices.size(), 2u);
    const std::vector<TestSharedMessage> requests = m_relay.Messages(CVantorRemoteConnection::kMessageSaveCopy);
    // Two answered requests and the unanswered one; the cancelled attempt left none.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].text, CString(L"Plans\\Term\\copy.plorx8"));
}

TEST_F(DocServerSaveTest, WithoutAConnectionNoCopyIsSaved)
{
    m_window.thread.m_sharingClient = nullptr;
    // A path is ready to be chosen, so the failure cannot come from a cancelled choice. The
    // missing client ends the save before the frame is asked at all.
    m_frame.chosenPath = L"Plans\\Term\\copy.plorx8";
    EXPECT_FALSE(SaveCopyThere());
    EXPECT_TRUE(m_frame.askedIn.empty());
}

}  // namespace
}  // namespace test
