/*
 * Runs the e-mail sender end to end against a local SMTP server and checks the messages, the
 * outbox folders, the questions put to the user and the progress window. Queue fills the outbox on
 * disk through one emailer and Run sends it with another, so the two share only the settings and
 * those folders. The sending works on its own thread and reports to a recording main window, whose
 * calls Run counts while it pumps messages. A test therefore sets its options, queues, starts a
 * server, runs, and only then reads folders and server.
 */
#include "publishing/PrintExpEmailer.h"

#include "app/VantorFrameSender.h"
#include "controls/ControlMessages.h"
#include "controls/message/IntelliHelpDlg.h"
#include "controls/message/IntelliHelpParams.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/ObjTeacher.h"
#include "options/export/OptAccountStore.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/processes/Thread.h"
#include "tests/document/TestDocSchool.h"
#include "tests/publishing/ProgressRecorder.h"
#include "tests/publishing/RecordingMainWindow.h"
#include "tests/publishing/smtp/SmtpTestServer.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/OutsideTool.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/mfc/ThreadPump.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {
namespace {

// The answer that the progress window's Stop link gives; Run sends it to the window's view in
// place of a click.
constexpr int kStopAnswer = 3611;
constexpr UINT kSuccessPhrase = 5804;

class PrintExpEmailerTest : public DocSchoolTest {
protected:
    PrintExpEmailerTest()
    {
        m_thread.m_mainWnd = m_main.m_hWnd;
        // While the teachers' collection has its e-mail property disabled, queued items keep no
        // recipients and nothing could be delivered.
        School().GetObjs(kKindTeacher)->m_infos.Find(kPropEmail)->m_bEnabled = true;
        m_set.m_emailFrom = L"Office";
        m_set.m_emailFromAddress = L"office@school.test";
        m_set.m_emailSubject = L"Your timetable";
        m_set.m_emailMessage = L"Here it is.";
        // With the attachments off, a page without files still makes an item. With one of them on,
        // such a page would be dropped and Queue's count would not match.
        m_set.m_attachImage = m_set.m_attachPdfXps = m_set.m_attachICalendar = false;
        m_set.m_emailProvider = 0;
        m_set.m_smtpServer = L"127.0.0.1";
        // The plain log-in test relies on this type: the connection stays unprotected, so the
        // password needs the user's leave.
        m_set.m_smtpSecurityType = 0;
    }
    ~PrintExpEmailerTest() override
    {
        // A run's window stays with its last text until the user closes it.
        for (const HWND window : m_progressWindows)
            if (::IsWindow(window))
                ::DestroyWindow(window);
        // Lets messages left over from the run be handled while the recording window still exists.
        // Only then is the thread's pointer to it cleared, since that window is destroyed with the
        // members after this body.
        PumpThroughThread();
        m_thread.m_mainWnd = nullptr;
    }

    CObjTeacher& AddTeacher(const wchar_t* id, const wchar_t* email)
    {
        CObjTeacher& teacher = AddObject<CObjTeacher>(kKindTeacher, id);
        teacher.m_strEmail = email;
        return teacher;
    }
    // The teachers queued into the outbox, one item each, ready to be sent.
    void Queue(std::initializer_list<CObjTeacher*> teachers)
    {
        // Queuing writes the items into the preview, and a run reads the outbox, so the preview
        // has to replace the outbox before anything can be sent.
        CPrintExpEmailer queuing(m_set);
        std::vector<CPrintExpOutboxPage> pages;
        for (CObjTeacher* teacher : teachers) {
            pages.emplace_back();
            pages.back().recipients.Add(CDataObj(teacher));
        }
        // One page for each teacher gives one item each. The same teacher passed twice would share
        // a single item and fail this count.
        ASSERT_EQ(queuing.QueueMessage(pages, false), static_cast<int>(teachers.size()));
        ASSERT_TRUE(queuing.GetOutbox().ReplaceOutboxWithPreview());
    }
    // A run against the server until it ends, with pauses of a tenth of a second, stopped through its
    // progress window's Stop link once the condition holds; false when it did not end in time.
    bool Run(const SmtpTestServer& server, const std::function<bool()>& stopWhen = nullptr)
    {
        // Each server has its own port, so the setting is renewed for each run, before the sender
        // is made from the settings.
        m_set.m_smtpPort = server.Port();
        m_main.calls = 0;
        auto sender = std::make_unique<CPrintExpEmailer>(m_set);
        // Passes that follow a temporary refusal come quickly, well within the time limit below.
        sender->SetPassPause(std::chrono::milliseconds(100));
        // On failure the unique_ptr still owns the sender and deletes it.
        if (!sender->StartSending(CRect(0, 0, 100, 100)))
            return false;
        // Until the frame's thread answers the run's end, the sender stays.
        CPrintExpEmailer* const running = sender.release();
        // From here on the local pointer only serves to ask for the window; the start has already
        // told the frame about its sender.
        EXPECT_EQ(m_main.sender, running);
        const HWND progress = running->GetProgressWindow();
        m_progressWindows.push_back(progress);
        // Cleared before the recorder is attached, so the list holds the texts of this run alone.
        // The recorder stays attached until Run returns.
        m_progressTexts.clear();
        const ProgressRecorder recorder(progress, m_progressTexts);
        EXPECT_EQ(WindowTitle(progress), L"0/0 Sent (0%)");
        // The run's start and end call the frame, and so does a stop, after which the run's thread
        // still ends its pass: the test waits for that end too.
        int calls = 2;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (m_main.calls < calls && std::chrono::steady_clock::now() < deadline) {
            // A count still at 2 also means that no stop was sent yet, so the answer goes out at
            // most once, however long the condition stays true.
            if (calls == 2 && stopWhen && stopWhen()) {
                // The lookup gives null when no CWnd object belongs to the handle any more, for
                // example because the window has closed.
                auto* const window = dynamic_cast<CIntelliHelpDlg*>(CWnd::FromHandlePermanent(progress));
                EXPECT_NE(window, nullptr);
                if (window != nullptr)
                    window->GetView()->SendAnswer(kStopAnswer);
                // The frame lets go of the sender as soon as the stop is answered, while the run's
                // thread may still be in its pass; hence the third call to wait for.
                EXPECT_EQ(m_main.sender, nullptr);
                calls = 3;
            }
            // Calls from the run's thread reach the main window only when this thread pumps, so
            // without this line the count would not rise and the loop would last until its
            // deadline.
            PumpThroughThread();
            Sleep(5);
        }
        // The last call can come before the window's final messages are handled, so they are
        // pumped once more before the title is read.
        PumpThroughThread();
        m_lastTitle = WindowTitle(progress);
        m_progress = progress;
        // False when the 30 seconds passed before the calls came, or when the frame still holds a
        // sender.
        return m_main.calls >= calls && m_main.sender == nullptr;
    }
    static CString WindowTitle(HWND window)
    {
        wchar_t title[100] = {};
        ::GetWindowText(window, title, 100);
        return title;
    }
    // Lists the names of folders only, so Email.Txt does not appear. An empty argument lists the
    // outbox itself, where waiting items stand beside "Not Sent" and "Sent". The names are sorted
    // because a directory iterator has no fixed order; a folder that does not exist makes it
    // throw.
    std::vector<std::string> Folder(const char* relative) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Home() / "Email" / "Outbox" / relative))
            if (entry.is_directory())
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The order matters: the vocabulary is built on the application object and has to be destroyed
    // before it.
    CWinApp m_app{L"PrintExpEmailerTest"};
    EnglishVocabulary m_english{m_app};
    FileTestFolder m_folder;
    RecordingMainWindow m_main;
    COptExport m_set;
    CString m_lastTitle;  // the progress window's, as the run ended
    std::vector<CString> m_progressTexts;  // what the run showed in it, in turn
    HWND m_progress = nullptr;
    std::vector<HWND> m_progressWindows;
};

TEST_F(PrintExpEmailerTest, ARunDeliversEveryItemToEachOfItsAddressesAndMovesItIntoSent)
{
    SKIP_WITHOUT_SMTP_SERVER();
    // The address text mixes a semicolon, a comma with spaces around it and angle brackets. It
    // must split into three bare addresses.
    CObjTeacher& ann = AddTeacher(L"Ann", L"ann@x.test; bob@x.test , <c@x.test>");
    CObjTeacher& dan = AddTeacher(L"Dan", L"dan@x.test");
    Queue({&ann, &dan});
    SmtpTestServer server(SmtpServerOptions{});
    ASSERT_TRUE(Run(server));
    EXPECT_EQ(Folder("Sent"), (std::vector<std::string>{"Ann", "Dan"}));
    // Ann's three addresses share one message, so two items give two messages but four RCPT lines,
    // Ann's first.
    ASSERT_EQ(server.MessageCount(), 2);
    std::vector<std::string> recipients;
    for (const std::string& line : server.Lines())
        if (line.rfind("RCPT TO:", 0) == 0)
            recipients.push_back(line);
    EXPECT_EQ(recipients, (std::vector<std::string>{"RCPT TO:<ann@x.test>", "RCPT TO:<bob@x.test>", "RCPT TO:<c@x.test>",
                                                    "RCPT TO:<dan@x.test>"}));
    const std::string first = server.Inspect(1);
    EXPECT_NE(first.find("\"subject\": \"Your timetable\""), std::string::npos) << first;
    EXPECT_NE(first.find("Office <office@school.test>"), std::string::npos) << first;
    EXPECT_TRUE(m_main.questions.empty());
    // The title counts items and not addresses: two of two, although four recipients were served.
    EXPECT_EQ(m_lastTitle, L"2/2 Sent (100%)");
    // The success text stays after the sender is gone; its OK reaches nothing of the sender's.
    auto* const window = dynamic_cast<CIntelliHelpDlg*>(CWnd::FromHandlePermanent(m_progress));
    ASSERT_NE(window, nullptr);
    window->GetView()->SendAnswer(1);
    PumpThroughThread();
}

TEST_F(PrintExpEmailerTest, AnEmptyOutboxClosesItsWindowUnlessItemsWereSentBeforeWhichItCountsAsSuccess)
{
    SKIP_WITHOUT_SMTP_SERVER();
    SmtpTestServer server(SmtpServerOptions{});
    // Creates the outbox folders without any item, so the run finds an outbox that exists and is
    // empty.
    CPrintExpEmailer(m_set).GetOutbox().PrepareOutboxFolders();
    ASSERT_TRUE(Run(server));
    PumpThroughThread();
    EXPECT_FALSE(::IsWindow(m_progress)) << "nothing to send and nothing sent before";

    CObjTeacher& ann = AddTeacher(L"Ann", L"ann@x.test");
    Queue({&ann});
    ASSERT_TRUE(Run(server));
    ASSERT_EQ(server.MessageCount(), 1);
    // Nothing waits any more, but Ann's item lies in Sent. The run counts that one as its total
    // and its success, 1 of 1, and keeps the window open.
    ASSERT_TRUE(Run(server));
    PumpThroughThread();
    EXPECT_EQ(server.MessageCount(), 1) << "nothing went out again";
    EXPECT_EQ(m_lastTitle, L"1/1 Sent (100%)");
    EXPECT_TRUE(::IsWindow(m_progress)) << "the success of what was sent before stays shown";
    ASSERT_FALSE(m_progressTexts.empty());
    EXPECT_NE(m_progressTexts.back().Find(GetPhrase(kSuccessPhrase)), -1) << CStringA(m_progressTexts.back());
}

TEST_F(PrintExpEmailerTest, ASenderWithoutAngleBracketsIsBothNameAndAddress)
{
    SKIP_WITHOUT_SMTP_SERVER();
    CObjTeacher& ann = AddTeacher(L"Ann", L"ann@x.test");
    Queue({&ann});
    // Replaces the message file written by Queue, so it has to come after it. The From line
    // carries a bare address with no name.
    std::ofstream(m_folder.Home() / "Email" / "Outbox" / "Email.Txt", std::ios::binary)
        << "From: office@school.test\r\nSubject: Plans\r\n\r\nHello";
    SmtpTestServer server(SmtpServerOptions{});
    ASSERT_TRUE(Run(server));
    const std::string message = server.Inspect(1);
    // The address serves as the display name too, and needs quotes there because of its @ sign.
    // The backslashes belong to the JSON text that is searched.
    EXPECT_NE(message.find(R"("from": "\"office@school.test\" <office@school.test>")"), std::string::npos) << message;
}

// A refusal for now ends the pass and the next pass sends the rest; a refusal for good sets the item
// aside and the pass goes on.
TEST_F(PrintExpEmailerTest, ARefusedRecipientWaitsForTheNextPassOrIsSetAsideForGood)
{
    SKIP_WITHOUT_SMTP_SERVER();
    // A refusal is written as address=code, with "*1" limiting it to one time. The lists are the
    // folders expected in Sent and Not Sent after the run.
    struct Case {
        const char* refusal;
        std::vector<std::string> sent, notSent;
        int messages;
    };
    // With 450 once, Ann is sent, Bob ends the first pass, and the second sends Bob and Cid: three
    // messages. With 550, Ann is sent, Bob goes to Not Sent, and Cid follows in the same pass: two
    // messages.
    const Case cases[] = {
        {"bob@x.test=450*1", {"Ann", "Bob", "Cid"}, {}, 3},
        {"bob@x.test=550", {"Ann", "Cid"}, {"Bob"}, 2},
    };
    CObjTeacher& ann = AddTeacher(L"Ann", L"ann@x.test");
    CObjTeacher& bob = AddTeacher(L"Bob", L"bob@x.test");
    CObjTeacher& cid = AddTeacher(L"Cid", L"cid@x.test");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        // Queuing anew replaces the whole outbox, so what the first case left in Sent does not
        // count in the second.
        Queue({&ann, &bob, &cid});
        SmtpServerOptions options;
        options.refusals = {c.refusal};
        SmtpTestServer server(options);
        ASSERT_TRUE(Run(server));
        EXPECT_EQ(Folder("Sent"), c.sent);
        EXPECT_EQ(Folder("Not Sent"), c.notSent);
        // Only the two fixed folders are left, so no item is still waiting.
        EXPECT_EQ(Folder(""), (std::vector<std::string>{"Not Sent", "Sent"}));
        EXPECT_EQ(server.MessageCount(), c.messages);
    }
}

TEST_F(PrintExpEmailerTest, ItemsWithoutAnAddressAreSetAsideAndTheUserIsAskedAtEveryPass)
{
    SKIP_WITHOUT_SMTP_SERVER();
    CObjTeacher& ann = AddTeacher(L"Ann", L"ann@x.test");
    CObjTeacher& bob = AddTeacher(L"Bob", L"bob@x.test");
    CObjTeacher& eve = AddTeacher(L"Eve", L"");
    Queue({&ann, &bob, &eve});
    SmtpServerOptions options;
    // Bob's one temporary refusal forces a second pass, and that is what brings up the question a
    // second time.
    options.refusals = {"bob@x.test=450*1"};
    SmtpTestServer server(options);
    ASSERT_TRUE(Run(server));
    EXPECT_EQ(Folder("Sent"), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(Folder("Not Sent"), (std::vector<std::string>{"Eve"}));
    // Eve is counted in both passes although she already lies in Not Sent, so the same text with
    // the same number comes twice.
    EXPECT_EQ(m_main.questions, (std::vector<CString>{L"Some will not be sent (1)", L"Some will not be sent (1)"}));

    // Cancelling the question ends the run before it connects.
    m_main.answer = 2;
    m_main.questions.clear();
    Queue({&ann, &eve});
    ASSERT_TRUE(Run(server));
    EXPECT_EQ(m_main.questions.size(), 1U);
    // Eve was set aside before the question was answered, while Ann's item stays waiting. The
    // server is still that of the first run, so its count remains at 2.
    EXPECT_EQ(Folder(""), (std::vector<std::string>{"Ann", "Not Sent", "Sent"}));
    EXPECT_EQ(server.MessageCount(), 2);
}

// The item's files go first, oldest first, then the user's own files that still exist, about which the
// user is asked once a run.
TEST_F(PrintExpEmailerTest, TheUsersOwnFilesFollowTheItemsFilesAfterOneQuestion)
{
    SKIP_WITHOUT_SMTP_SERVER();
    CObjTeacher& ann = AddTeacher(L"Ann", L"ann@x.test");
    CObjTeacher& bob = AddTeacher(L"Bob", L"bob@x.test");
    m_folder.MakeFolder("own");
    m_folder.MakeFolder("export");
    m_folder.WriteFile("own/rules.pdf", "rules");
    // Of these two files only rules.pdf is written; gone.pdf has to be left out without stopping
    // the run.
    m_set.m_otherAttachments.Add(CString(m_folder.Path(L"own\\rules.pdf").c_str()));
    m_set.m_otherAttachments.Add(CString(m_folder.Path(L"own\\gone.pdf").c_str()));
    m_set.m_attachImage = true;
    CPrintExpEmailer queuing(m_set);
    std::vector<CPrintExpOutboxPage> pages(2);
    pages[0].recipients.Add(CDataObj(&ann));
    pages[1].recipients.Add(CDataObj(&bob));
    // Times count to the second: the older file, last in the order of names, is a minute older.
    for (const char* name : {"a-new.png", "z-old.png"}) {
        m_folder.WriteFile(std::string("export/") + name, name);
        pages[0].images.push_back(CString(m_folder.Path(L"export\\").c_str()) + CString(name));
    }
    // Set before the pages are queued, because queuing moves the files into the items. By name
    // a-new.png would come first, so only the time can put z-old.png ahead of it.
    std::filesystem::last_write_time(m_folder.Native("export/z-old.png"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
    m_folder.WriteFile("export/bob.png", "bob");
    pages[1].images.push_back(CString(m_folder.Path(L"export\\bob.png").c_str()));
    ASSERT_EQ(queuing.QueueMessage(pages, false), 2);
    ASSERT_TRUE(queuing.GetOutbox().ReplaceOutboxWithPreview());

    SmtpServerOptions options;
    // Makes the run take two passes, which shows that the question about the user's own files is
    // not asked again in the second.
    options.refusals = {"bob@x.test=450*1"};
    SmtpTestServer server(options);
    ASSERT_TRUE(Run(server));
    EXPECT_EQ(m_main.questions, std::vector<CString>{L"Attachments"});
    ASSERT_EQ(server.MessageCount(), 2);
    const std::string first = server.Inspect(1);
    const size_t older = first.find("z-old.png"), newer = first.find("a-new.png"), own = first.find("rules.pdf");
    // A file that was not found has the position npos, the largest value. Without this check a
    // missing rules.pdf would pass as the last one below.
    EXPECT_TRUE(older != std::string::npos && newer != std::string::npos && own != std::string::npos) << first;
    EXPECT_LT(older, newer) << "oldest first";
    EXPECT_LT(newer, own) << "the user's own files last";
    // The item's own record of its recipients lies in the same folder but must not be sent along.
    EXPECT_EQ(first.find("ID.Txt"), std::string::npos);
    EXPECT_EQ(first.find("gone.pdf"), std::string::npos);
    // Bob's message leaves in the second pass and still carries the user's own file: the one
    // answer holds for the whole run.
    EXPECT_NE(server.Inspect(2).find("rules.pdf"), std::string::npos);
}

TEST_F(PrintExpEmailerTest, InARightToLeftLanguageTheMessageGoesOutAsHtmlWithItsLinesBroken)
{
    SKIP_WITHOUT_SMTP_SERVER();
    CObjTeacher& ann = AddTeacher(L"Ann", L"ann@x.test");
    m_set.m_emailMessage = L"first\nsecond";
    Queue({&ann});
    SmtpTestServer server(SmtpServerOptions{});
    // The flag is global, so it is set just for the run and put back before the ASSERT, which
    // would leave the test on failure and pass the flag on to later tests.
    g_bRightToLeft = true;
    const bool ran = Run(server);
    g_bRightToLeft = false;
    ASSERT_TRUE(ran);
    const std::string message = server.Inspect(1);
    EXPECT_NE(message.find("text/html"), std::string::npos) << message;
    // The message's single line feed becomes a break tag followed by a line end. In this raw
    // string \r\n stands for the escapes as the JSON text spells them, not for real line ends.
    EXPECT_NE(message.find(R"(<div dir=\"rtl\">\r\nfirst<br/>\r\nsecond\r\n</div>)"), std::string::npos) << message;
}

TEST_F(PrintExpEmailerTest, WithoutItsMessageFileARunSendsNothingAndKeepsItsItems)
{
    SKIP_WITHOUT_SMTP_SERVER();
    CObjTeacher& ann = AddTeacher(L"Ann", L"ann@x.test");
    Queue({&ann});
    std::filesystem::remove(m_folder.Home() / "Email" / "Outbox" / "Email.Txt");
    SmtpTestServer server(SmtpServerOptions{});
    // Stops the run only after the server has received something. The count of zero then means
    // that a pass got that far and sent no message, not that the stop came too early.
    ASSERT_TRUE(Run(server, [&server] { return !server.Lines().empty(); }));
    EXPECT_EQ(server.MessageCount(), 0);
    EXPECT_EQ(Folder(""), (std::vector<std::string>{"Ann", "Not Sent", "Sent"}));
}

// Over a connection that protects nothing the password goes only to a server the user allowed.
TEST_F(PrintExpEmailerTest, APlainLogInNeedsTheUsersLeaveForThatServer)
{
    SKIP_WITHOUT_SMTP_SERVER();
    CObjTeacher& ann = AddTeacher(L"Ann", L"ann@x.test");
    m_set.m_smtpLogin = L"user";
    m_set.m_smtpPassword = L"secret";
    SmtpServerOptions options;
    options.auth = "PLAIN LOGIN";
    const COptAccountStore store(COptAccountStore::GetUserFile(), CString());
    struct Case {
        const wchar_t* allowed;
        bool sent;
    };
    // The permissions are stored and add up from round to round, so the case with no server
    // allowed has to come first. The second shows that leave for one server does not count for
    // another.
    for (const Case c : {Case{nullptr, false}, Case{L"elsewhere.test", false}, Case{L"127.0.0.1", true}}) {
        SCOPED_TRACE(c.allowed != nullptr ? WideToUtf8(c.allowed) : "no server allowed");
        if (c.allowed != nullptr) {
            ASSERT_TRUE(store.SetAllowed(COptAccountStore::Permission::PlainLogin, c.allowed, true));
        }
        Queue({&ann});
        // A new server for each round starts with no lines and no messages, so the checks see this
        // round only.
        SmtpTestServer server(options);
        if (c.sent) {
            ASSERT_TRUE(Run(server));
            EXPECT_EQ(Folder("Sent"), std::vector<std::string>{"Ann"});
            continue;
        }
        // The run would go on trying: the test stops it once a pass has met the server.
        ASSERT_TRUE(Run(server, [&server] { return !server.Lines().empty(); }));
        EXPECT_EQ(server.MessageCount(), 0);
        // Searching backwards from position 0 matches only at the start of a line, so this asks
        // that no line begins with AUTH: the log-in was not even attempted.
        for (const std::string& line : server.Lines())
            EXPECT_EQ(line.rfind("AUTH", 0), std::string::npos) << line;
        // The item is neither sent nor set aside but goes on waiting; the next round's Queue
        // replaces it.
        EXPECT_EQ(Folder(""), (std::vector<std::string>{"Ann", "Not Sent", "Sent"}));
    }
}

}  // namespace
}  // namespace test
