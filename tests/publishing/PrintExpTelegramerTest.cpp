/*
 * Checks Telegram publishing at three levels: parsing of bot answers, chat lists, tokens and phone
 * numbers; single calls to a fake bot that records requests and gives scripted refusals; and whole
 * runs that take queued items from the outbox to Sent or Not Sent. A whole run goes through the
 * fixture: Queue puts an item into the outbox, Run starts a sender on its own thread and pumps
 * this thread's messages until the main window has counted the calls it expects. WaitSteps is
 * shared by both threads, so waits of many seconds pass in moments and can be stopped step by
 * step. The fake bot has to exist before the run or call it serves.
 */
#include "publishing/PrintExpTelegramer.h"

#include "app/VantorFrameSender.h"
#include "controls/ControlMessages.h"
#include "controls/message/IntelliHelpDlg.h"
#include "controls/message/IntelliHelpParams.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/ObjSubject.h"
#include "model/ObjTeacher.h"
#include "platform/net/InternetRequest.h"
#include "platform/win/processes/Thread.h"
#include "publishing/TelegramBotApi.h"
#include "tests/document/TestDocSchool.h"
#include "tests/publishing/FakeBot.h"
#include "tests/publishing/ProgressRecorder.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/NetTestServer.h"
#include "tests/support/OutsideTool.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/mfc/ThreadPump.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace test {
namespace {

constexpr const char* kToken = "123:abc_DEF-9";
constexpr int kTelegramStopAnswer = 3611;

// The main frame's part in a run: the slot it keeps and the questions it is asked.
class TelegramMainWindow final : public CWnd {
public:
    // A real window handle is needed because the run reaches the frame by messages to its handle.
    // The window has no WS_VISIBLE style, so nothing appears on the screen.
    TelegramMainWindow() { CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr); }
    // The window goes while this class's WindowProc and its vectors still exist, not later in the
    // base class's destructor.
    ~TelegramMainWindow() override { DestroyWindow(); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Run waits on this count to learn that the run has started, stopped and ended.
        if (message == WM_APP_THREAD_CALL) {
            ++calls;
            return 0;
        }
        if (message == WM_APP_SHOW_HELP_MESSAGE) {
            // The message hands over a heap object: it is deleted when this block returns, so the
            // title and text are copied out first and the asking side must not use the request
            // afterwards.
            const std::unique_ptr<CIntelliHelpParams> request(reinterpret_cast<CIntelliHelpParams*>(wParam));
            questions.push_back(request->title.GetText());
            texts.push_back(request->text.GetText());
            return answer;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    // A plain int is enough, as Windows runs WindowProc on the thread that created the window and
    // Run reads the count on that same thread.
    int calls = 0;
    int answer = 1;
    // Questions add up over the runs of one test; Run resets only the call count. The entry of the
    // same index in texts belongs to the same question.
    std::vector<CString> questions;
    std::vector<CString> texts;
};

// What the waits of a run slept; when held, the run stops at each step until the test's thread let
// it go, so that the test sees every step's window text and disk.
struct WaitSteps {
    std::chrono::milliseconds Slept() const { return std::chrono::milliseconds(slept.load()); }

    // Atomic because the run's thread adds to it while the test's thread reads it through Slept.
    std::atomic<std::int64_t> slept{0};
    // The handshake of the two threads: Sleep sets it and waits, Run clears it to let the sleeper
    // go on.
    std::atomic<bool> held{false};
    bool hold = false;
};

// A clock that moves on by what is slept.
class TestWaitClock final : public CPrintExpTelegramer::CWaitClock {
public:
    // The steps are not owned. They must outlive the sender that holds this clock, so tests
    // declare them before they call Run.
    explicit TestWaitClock(WaitSteps* steps) : m_steps(steps) {}
    // Time stands still between sleeps: after sleeps of 1000 and 500 ms the clock reads its start
    // plus 1.5 s, however long the test really took.
    std::chrono::steady_clock::time_point Now() const override { return m_start + m_steps->Slept(); }
    void Sleep(std::chrono::milliseconds time) const override
    {
        // Counted before the hold, so a step that looks at Slept already sees the sleep in
        // progress.
        m_steps->slept += time.count();
        if (!m_steps->hold)
            return;
        m_steps->held = true;
        // This deadline uses the real clock, since the test clock would not move here. After 10 s
        // without a release the sleep returns anyway, so a test that gave up can't block the run's
        // thread for good.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_steps->held && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    WaitSteps* m_steps;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// Gives each test a school document, English texts, its own folder, a main window and export
// settings with one bot. The helpers build on these: senders are made from m_set, and files and
// outbox items lie under m_folder.
class PrintExpTelegramerTest : public DocSchoolTest {
protected:
    PrintExpTelegramerTest()
    {
        // Directs the run's calls and questions to m_main; without this handle Run would never
        // count a start or an end.
        m_thread.m_mainWnd = m_main.m_hWnd;
        m_set.m_telegramBotToken = CString(kToken);
        m_set.m_telegramBotUserName = L"ann_bot";
        // Numbers written with a leading 0 get this code in its place: 054-1234567 becomes
        // 972541234567, the form the chat lists of the tests use.
        m_set.m_countryCode = L"972";
        // With these attachments off, an item holds only the files that a test passes to Queue, so
        // requests can be counted exactly.
        m_set.m_telegramAttachImage = m_set.m_telegramAttachPdfXps = m_set.m_telegramAttachICalendar = false;
        m_set.m_telegramMessage = L"Hello [Name].";
    }
    // Cleared here because m_main, a member, destroys its window only after this body has run.
    ~PrintExpTelegramerTest() override { m_thread.m_mainWnd = nullptr; }

    // The id is also what [Name] puts into the message and what the item's outbox folder is
    // called; the phone is kept as typed and split up only when targets are sought.
    CObjTeacher& AddTeacher(const wchar_t* id, const wchar_t* phone)
    {
        CObjTeacher& teacher = AddObject<CObjTeacher>(kKindTeacher, id);
        teacher.m_strPhone = phone;
        return teacher;
    }
    // The teacher queued with the files, written into the folder first, as the only item.
    void Queue(CObjTeacher& teacher, const std::vector<std::string>& files)
    {
        // This sender only fills the outbox. Run makes another one, which finds the item on disk.
        CPrintExpTelegramer queuing(m_set);
        std::vector<CPrintExpOutboxPage> pages(1);
        pages[0].recipients.Add(CDataObj(&teacher));
        for (const std::string& name : files) {
            const std::filesystem::path path = m_folder.Home() / name;
            std::ofstream(path, std::ios::binary) << "bytes of " << name;
            pages[0].links.push_back(CString(path.string().c_str()));
        }
        // One page with one recipient has to give exactly one item. A failed assertion here leaves
        // only this helper, not the test that called it.
        ASSERT_EQ(queuing.QueueMessage(pages, false), 1);
        // Puts the queued item into the Outbox folder itself, where tests add files to it before
        // the run starts.
        ASSERT_TRUE(queuing.GetOutbox().ReplaceOutboxWithPreview());
    }
    // A run until it ends, with short pauses and a test clock for the waits. With a step, the run is
    // held at each step of a wait while the step runs on this thread; its true presses Stop.
    bool Run(WaitSteps* steps = nullptr, const std::function<bool()>& step = nullptr)
    {
        // A test may call Run more than once with the same window, and calls left from an earlier
        // run would end the loop too soon.
        m_main.calls = 0;
        auto sender = std::make_unique<CPrintExpTelegramer>(m_set);
        sender->SetPassPause(std::chrono::milliseconds(50));
        if (steps != nullptr) {
            // Only a step makes the clock stop at each sleep; with steps alone the waits are just
            // added up. Set before the run's thread starts, so it needs no atomic.
            steps->hold = step != nullptr;
            sender->SetWaitClock(std::make_unique<TestWaitClock>(steps));
        }
        if (!sender->StartSending(CRect(0, 0, 100, 100)))
            return false;
        // Once started, the sender is no longer this function's to delete, so the pointer lets go
        // of it. After a failed start, the return above still deletes it.
        m_progress = sender.release()->GetProgressWindow();
        m_progressTexts.clear();
        const ProgressRecorder recorder(m_progress, m_progressTexts);
        // The run's start and end call the frame, and so does a stop.
        int calls = 2;
        // Real time again: a run that hangs makes Run return false after 30 s instead of blocking
        // the whole test program.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (m_main.calls < calls && std::chrono::steady_clock::now() < deadline) {
            // The run's thread is parked in Sleep here, so the step can look at or copy the disk
            // while the run does not change it.
            if (steps != nullptr && steps->held) {
                // The step is asked at each hold, but Stop is pressed at its first true only,
                // since calls is then 3. That third call is the one the stop adds.
                if (step() && calls == 2) {
                    auto* const window = dynamic_cast<CIntelliHelpDlg*>(CWnd::FromHandlePermanent(m_progress));
                    EXPECT_NE(window, nullptr);
                    if (window != nullptr)
                        window->GetView()->SendAnswer(kTelegramStopAnswer);
                    calls = 3;
                }
                // Released after the answer has gone out, so the run finds the stop as soon as it
                // leaves this sleep and not one step later.
                steps->held = false;
            }
            // Messages sent from the run's thread to the windows of this one are handled only
            // while this thread pumps; without it both would wait on each other.
            PumpThroughThread();
            Sleep(5);
        }
        // The window stays open with the run's last text until the user closes it; the texts posted
        // to it go first.
        PumpThroughThread();
        if (::IsWindow(m_progress))
            ::DestroyWindow(m_progress);
        return m_main.calls >= calls;
    }
    // The third field of each text given to the progress window, a change at a time.
    std::vector<CString> ProgressBodies() const
    {
        // A text looks like |{..}+{title}+{body}. In "|{}+{T}+{B}" the separators start at 2 and
        // 6, so the body runs from 9 up to the brace at 10 and is "B".
        std::vector<CString> bodies;
        for (const CString& markup : m_progressTexts) {
            const int title = markup.Find(L"}+{");
            const int body = title >= 0 ? markup.Find(L"}+{", title + 3) : -1;
            const CString text = body >= 0 ? markup.Mid(body + 3, markup.Find(L'}', body + 3) - body - 3) : CString();
            // Only neighbours are merged: A, A, B, A gives A, B, A. A wait may show the same
            // second several times, while a text that returns later still counts.
            if (bodies.empty() || bodies.back() != text)
                bodies.push_back(text);
        }
        return bodies;
    }
    bool InSent(const char* item) const
    {
        return std::filesystem::is_directory(m_folder.Home() / "Telegram" / "Outbox" / "Sent" / item);
    }

    // Declared first because m_english is built from it; members are made in the order they stand
    // here.
    CWinApp m_app{L"PrintExpTelegramerTest"};
    EnglishVocabulary m_english{m_app};
    FileTestFolder m_folder;
    TelegramMainWindow m_main;
    COptExport m_set;
    HWND m_progress = nullptr;
    std::vector<CString> m_progressTexts;
};

TEST(TelegramBotApiTest, JsonFieldsAreMembersOfTheObjectRead)
{
    // The name holds a comma and another value holds "username: x", so a reader that merely
    // searched the text or cut it at commas would return wrong fields.
    const CStringA me = "{\"ok\":true,\"result\":{\"first_name\":\"Ann, the planner\",\"username\":\"ann_bot\","
                        "\"about\":\"username: x\"}}";
    EXPECT_EQ(JsonGetField(me, "result.first_name"), "Ann, the planner");
    EXPECT_EQ(JsonGetField(me, "result.username"), "ann_bot");
    // Paths start at the root object, and username is a member of result, so the bare name finds
    // nothing.
    EXPECT_EQ(JsonGetField(me, "username"), "");
    EXPECT_EQ(JsonGetField(me, "ok"), "true");
    EXPECT_EQ(JsonGetField("{\"result\":{\"first_name\":\"Ren\\u00e9\"}}", "result.first_name"), "Ren\xc3\xa9");
    // The escaped quotes leave the string without an end, so this is no valid JSON. Broken input
    // gives an empty field, as does an array at the root below.
    EXPECT_EQ(JsonGetField("{\"description\":\"a \\\"b\\\"}", "description"), "");
    EXPECT_EQ(JsonGetField("not json", "description"), "");
    EXPECT_EQ(JsonGetField("[1]", "description"), "");
}

TEST(TelegramBotApiTest, ChatListLinesAreTrimmedAndNeedSomethingAfterTheirComma)
{
    const char answer[] = "972541234567,123\r\n Class 7A ,-100456\r\nbad\r\nempty,\r\n972541234567\0x,555\n"
                          "@chan,@school_news";
    // The length is given because of the zero byte inside the text: sizeof less the final
    // terminator keeps the lines behind it. Of the six lines, "bad" has no comma, "empty," has
    // nothing after it and the one with the zero byte is dropped, which leaves three.
    const auto chats = ReadTelegramChatList(CStringA(answer, static_cast<int>(sizeof answer) - 1));
    ASSERT_EQ(chats.size(), 3u);
    EXPECT_EQ(chats[0].first, L"972541234567");
    EXPECT_EQ(chats[0].second, L"123");
    // Trimming works on the whole line and not on each half, so the space before the comma stays.
    EXPECT_EQ(chats[1].first, L"Class 7A ");
    EXPECT_EQ(chats[2].second, L"@school_news");
}

TEST(TelegramBotApiTest, OnlyTokensAndChatIdsOfTheBotApisFormPass)
{
    for (const wchar_t* token : {L"123:abc_DEF-9", L"1:a"})
        EXPECT_TRUE(IsTelegramBotToken(token)) << CStringA(token);
    // A slash or question mark would change the path or query of the request the token is put
    // into, so such tokens must fail, as must blanks and a missing half.
    for (const wchar_t* token : {L"", L"abc:def", L"123:", L":abc", L"123:ab/c", L"123:a?b", L"12 3:ab"})
        EXPECT_FALSE(IsTelegramBotToken(token)) << CStringA(token);
    for (const wchar_t* id : {L"123", L"-100123", L"@abcde", L"@school_news_2026"})
        EXPECT_TRUE(IsTelegramChatId(id)) << CStringA(id);
    // "@abcd" fails and "@abcde" passes above: a channel name needs at least five characters after
    // the @. A lone minus sign is no number.
    for (const wchar_t* id : {L"", L"-", L"1; DROP", L"@abcd", L"@a-bcdef", L"12a", L"@"})
        EXPECT_FALSE(IsTelegramChatId(id)) << CStringA(id);
    EXPECT_EQ(RemoveBotToken("at /bot123:abc/getMe failed", L"123:abc"), "at /bot***/getMe failed");
}

TEST_F(PrintExpTelegramerTest, PhonesPartAtSemicolonsAndCommasAndChannelsFollow)
{
    CPrintExpTelegramer sender(m_set);
    struct Case {
        const wchar_t* phone;
        std::vector<CString> targets;
    };
    // Blanks, dots and dashes inside a number don't part it. A number with a plus keeps its own
    // country code, and "<>" has no digits, so it gives no target.
    const Case cases[] = {
        {L"054-123.4567; 03 555 1234", {L"972541234567", L"97235551234"}},
        {L"054 123 4567", {L"972541234567"}},
        {L"+44 20 7946 0000, <>", {L"442079460000"}},
        {L"", {}},
    };
    for (const Case& c : cases) {
        CStringArray targets;
        sender.GetChatTargets(CDataObj(&AddTeacher(L"T", c.phone)), targets);
        std::vector<CString> got(targets.GetData(), targets.GetData() + targets.GetSize());
        EXPECT_EQ(got, c.targets) << CStringA(c.phone);
    }
    CObjSubject& subject = AddObject<CObjSubject>(kKindSubject, L"Math");
    // A subject's targets are names, not numbers: they are trimmed but keep their inner blanks,
    // and the empty piece after the last semicolon is dropped.
    subject.m_strTelegram = L" Class 7A, Parents ;";
    CStringArray targets;
    sender.GetChatTargets(CDataObj(&subject), targets);
    ASSERT_EQ(targets.GetSize(), 2);
    EXPECT_EQ(targets[0], L"Class 7A");
    EXPECT_EQ(targets[1], L"Parents");
}

TEST_F(PrintExpTelegramerTest, PlaceholdersOfAnyCaseGetTheRecipientsFieldsEscapedForMarkdown)
{
    CObjTeacher& teacher = AddTeacher(L"ann_lee", L"");
    teacher.m_strShortName = L"AL";
    teacher.m_strNote = L"*room* 4";
    CDataObjs recipients;
    recipients.Add(CDataObj(&teacher));
    // Only inserted values are escaped: the underscore and the note's asterisks get a backslash,
    // while *bold*, written in the message itself, stays markup.
    EXPECT_EQ(CPrintExpTelegramer::FillMessageFields(L"Hi [NAME] / [name] ([Code]): [note] *bold*", recipients),
              L"Hi ann\\_lee / ann\\_lee (AL): \\*room\\* 4 *bold*");
}

TEST_F(PrintExpTelegramerTest, BotInfoReadsWholeNamesAndRegistersTheWebHookWithTheLanguage)
{
    SKIP_WITHOUT_FAKE_BOT();
    FakeBot bot;
    bot.Write("me", "{\"ok\":true,\"result\":{\"first_name\":\"Ann, the planner \\u00e9\",\"username\":\"ann_bot\"}}");
    // The token is also an output: the call trims it in the caller's variable, which the check
    // below relies on.
    CString token = L"  " + CString(kToken) + L" ";
    CString name, userName, error;
    ASSERT_TRUE(TelegramGetBotInfo(token, name, userName, false, &error)) << CStringA(error);
    EXPECT_EQ(token, CString(kToken));
    EXPECT_EQ(name, L"Ann, the planner \u00e9");
    EXPECT_EQ(userName, L"ann_bot");
    EXPECT_TRUE(bot.Requests("setWebHook").empty());

    for (const wchar_t* language : {L"hebrew", L"English"}) {
        g_programLanguage.LoadVocabulary(language, false);
        ASSERT_TRUE(TelegramGetBotInfo(token, name, userName, true, &error)) << CStringA(error);
    }
    // The vocabulary is a global, so English is set again for what follows. The loop's first
    // language adds a language to the hook's address, English adds none.
    g_programLanguage.LoadVocabulary(L"English", false);
    const auto hooks = bot.Requests("setWebHook");
    ASSERT_EQ(hooks.size(), 2u);
    const std::string relay = "https://telegram.merova.example/telegramWebhook/?bot=" + std::string(kToken);
    EXPECT_EQ(hooks[0]["query"]["url"][0], relay + "&lang=he");
    EXPECT_EQ(hooks[1]["query"]["url"][0], relay);
    EXPECT_EQ(hooks[1]["query"]["allowed_updates"][0], "[\"message\",\"my_chat_member\"]");
}

TEST_F(PrintExpTelegramerTest, BotInfoFailuresGiveTheUsersTextsAndABadTokenMakesNoRequest)
{
    SKIP_WITHOUT_FAKE_BOT();
    CString name, userName, error;
    {
        FakeBot bot;
        // Each line is a method, a status and an answer, and serves one request, in order: the
        // first getMe gets the 401, the second the 500.
        bot.Write("refusals", "getMe 401 {\"ok\":false,\"error_code\":401,\"description\":\"Unauthorized\"}\n"
                              "getMe 500 {\"ok\":false,\"description\":\"Internal at /bot123:abc_DEF-9/\"}\n");
        CString token(kToken);
        EXPECT_FALSE(TelegramGetBotInfo(token, name, userName, false, &error));
        EXPECT_EQ(error, L"There is no Telegram bot with this token.");
        EXPECT_FALSE(TelegramGetBotInfo(token, name, userName, false, &error));
        EXPECT_EQ(error, L"Internet Problem (500)\rInternal at /bot***/");
        // Refused by its form before anything is sent, so the count below stays at the two
        // requests made before.
        CString bad = L"123:abc/../x";
        EXPECT_FALSE(TelegramGetBotInfo(bad, name, userName, false, &error));
        EXPECT_EQ(bot.Requests().size(), 2u);
    }
    // The bot is gone with the block above, so no server answers. The reason after the first line
    // depends on the system, so only its presence is checked: the 17 characters are "Internet
    // Problem" and the line break.
    CString token(kToken);
    EXPECT_FALSE(TelegramGetBotInfo(token, name, userName, false, &error));
    EXPECT_EQ(error.Left(17), L"Internet Problem\r") << CStringA(error);
    EXPECT_GT(error.GetLength(), 17);
}

TEST_F(PrintExpTelegramerTest, FilesGoWithTheirMethodTypeAndCaptionInExactlyMeasuredBodies)
{
    SKIP_WITHOUT_FAKE_BOT();
    FakeBot bot;
    // The contents start with dashes, as a multipart delimiter does. The part counts below would
    // be off if they were taken for one. The names try mixed-case endings and quotes.
    for (const char* name : {"Week.Ics", "Chart.JPG", "Say \"hi\".pdf"})
        std::ofstream(m_folder.Home() / name, std::ios::binary) << "----BbC15y and bytes\0of " << name;
    CPrintExpTelegramer sender(m_set);
    ASSERT_TRUE(sender.Connect());
    CStringA error;
    const auto path = [&](const char* name) { return CString((m_folder.Home() / name).string().c_str()); };
    ASSERT_TRUE(sender.SendFile(L"t", L"123", path("Week.Ics"), &error, L"")) << error;
    ASSERT_TRUE(sender.SendFile(L"t", L"123", path("Chart.JPG"), &error, L"A *caption*")) << error;
    ASSERT_TRUE(sender.SendFile(L"t", L"123", path("Say \"hi\".pdf"), &error, L"")) << error;
    ASSERT_TRUE(sender.SendText(L"t", L"-100123", L"Quote \" back \\ and\nline", &error)) << error;
    const auto requests = bot.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0]["method"], "sendDocument");
    // An empty caption leaves out both caption and parse_mode, so only the chat and the file
    // remain; the photo below has a caption and so four parts.
    ASSERT_EQ(requests[0]["parts"].size(), 2u);
    EXPECT_EQ(requests[0]["parts"][0]["data"], "123");
    EXPECT_EQ(requests[0]["parts"][1]["name"], "document");
    EXPECT_EQ(requests[0]["parts"][1]["filename"], "Week.ics");
    EXPECT_EQ(requests[0]["parts"][1]["type"], "text/calendar");
    EXPECT_EQ(requests[1]["method"], "sendPhoto");
    ASSERT_EQ(requests[1]["parts"].size(), 4u);
    EXPECT_EQ(requests[1]["parts"][1]["data"], "A *caption*");
    EXPECT_EQ(requests[1]["parts"][2]["name"], "parse_mode");
    EXPECT_EQ(requests[1]["parts"][2]["data"], "Markdown");
    EXPECT_EQ(requests[1]["parts"][3]["type"], "image/jpeg");
    ASSERT_EQ(requests[2]["parts"].size(), 2u);
    EXPECT_EQ(requests[2]["parts"][1]["filename"], "Say \"hi\".pdf");
    // The length each request announced must equal the bytes that arrived, also with quotes in the
    // file name or a caption.
    for (const auto& request : requests)
        EXPECT_EQ(request["length"], std::to_string(request["size"].get<int>()));
    EXPECT_EQ(requests[3]["json"]["text"], "Quote \" back \\ and\nline");
    EXPECT_EQ(requests[3]["raw"].get<std::string>().substr(0, 40), "{\"chat_id\":\"-100123\",\"parse_mode\":\"Markd");
}

TEST_F(PrintExpTelegramerTest, RefusalsAreNotedOnceAndUnreadableMarkdownGoesAgainAsPlainText)
{
    SKIP_WITHOUT_FAKE_BOT();
    FakeBot bot;
    // The first two lines refuse the same chat twice, which is noted once. The third refuses the
    // Markdown of "a_b"; the retry finds no refusal left and passes, which makes four requests.
    bot.Write("refusals", "sendMessage 400 {\"ok\":false,\"description\":\"Bad Request: chat not found\"}\n"
                          "sendMessage 400 {\"ok\":false,\"description\":\"Bad Request: chat not found\"}\n"
                          "sendMessage 400 {\"ok\":false,\"description\":\"Bad Request: can't parse entities\"}\n");
    CPrintExpTelegramer sender(m_set);
    ASSERT_TRUE(sender.Connect());
    CStringA error;
    EXPECT_FALSE(sender.SendText(L"972541234567", L"1", L"x", &error));
    EXPECT_FALSE(sender.SendText(L"972541234567", L"1", L"x", &error));
    EXPECT_EQ(error, "Bad Request: chat not found\n(972541234567)\n");
    EXPECT_TRUE(sender.SendText(L"t", L"1", L"a_b", &error));
    const auto sent = bot.Requests("sendMessage");
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3]["json"].count("parse_mode"), 0u);
}

TEST_F(PrintExpTelegramerTest, OneImageTakesTheTextAsItsCaptionAndSeveralFilesFollowTheText)
{
    SKIP_WITHOUT_FAKE_BOT();
    FakeBot bot;
    bot.Write("chats", "972541234567,123\n");
    CObjTeacher& ann = AddTeacher(L"ann_lee", L"054-1234567");
    Queue(ann, {"Plan.Png"});
    // A text file named after the picture plus ".Txt" joins the caption, after the message and a
    // blank line.
    std::ofstream(m_folder.Home() / "Telegram" / "Outbox" / "ann_lee" / "Plan.Png.Txt") << "Room 4";
    ASSERT_TRUE(Run());
    EXPECT_TRUE(InSent("ann_lee"));
    auto photos = bot.Requests("sendPhoto");
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0]["parts"][1]["data"], "Hello ann\\_lee.\n\nRoom 4");
    EXPECT_TRUE(bot.Requests("sendMessage").empty());
    EXPECT_EQ(bot.Requests("telegramChats")[0]["lines"], nlohmann::json::array({"972541234567"}));

    Queue(ann, {"A.Png", "B.Png"});
    ASSERT_TRUE(Run());
    const auto requests = bot.Requests();
    std::vector<std::string> methods;
    // The bot has also kept the first run's requests, so only the last three belong to this one.
    for (size_t i = requests.size() - 3; i < requests.size(); ++i)
        methods.push_back(requests[i]["method"]);
    EXPECT_EQ(methods, (std::vector<std::string>{"sendMessage", "sendPhoto", "sendPhoto"}));
    EXPECT_EQ(requests[requests.size() - 3]["json"]["text"], "Hello ann\\_lee.");
    EXPECT_EQ(requests.back()["parts"].size(), 2u);
}

// A part that failed goes again in the next pass; what reached the chat does not, and a log line of
// another chat that ends like this one's counts for nothing.
TEST_F(PrintExpTelegramerTest, ANextPassSendsOnlyWhatSentTxtLacks)
{
    SKIP_WITHOUT_FAKE_BOT();
    FakeBot bot;
    bot.Write("chats", "972541234567,123\n");
    bot.Write("refusals", "sendPhoto 400 {\"ok\":false,\"description\":\"Bad Request: boom\"}\n");
    CObjTeacher& ann = AddTeacher(L"Ann", L"054-1234567");
    Queue(ann, {"A.Png", "B.Png"});
    const std::filesystem::path item = m_folder.Home() / "Telegram" / "Outbox" / "Ann";
    // This line ends with "123 Text", just like one for chat 123. If logs were compared by their
    // ends, the text would be skipped and no sendMessage would arrive.
    std::ofstream(item / "Sent.Txt") << "-100123 Text\n";
    ASSERT_TRUE(Run());
    EXPECT_TRUE(InSent("Ann"));
    EXPECT_FALSE(std::filesystem::exists(m_folder.Home() / "Telegram" / "Outbox" / "Sent" / "Ann" / "Sent.Txt"));
    EXPECT_EQ(bot.Requests("sendMessage").size(), 1u);
    const auto photos = bot.Requests("sendPhoto");
    // The first pass stops the item at the refused A.Png, so B.Png is not tried yet; the second
    // pass sends both. The text, logged in the first pass, goes once.
    ASSERT_EQ(photos.size(), 3u);
    EXPECT_EQ(photos[0]["parts"][1]["filename"], "A.png");
    EXPECT_EQ(photos[1]["parts"][1]["filename"], "A.png");
    EXPECT_EQ(photos[2]["parts"][1]["filename"], "B.png");
}

TEST_F(PrintExpTelegramerTest, TooManyRequestsWaitsAsToldAndTheFourthInARowEndsThePass)
{
    SKIP_WITHOUT_FAKE_BOT();
    struct Case {
        int refusals;
        const char* retry;
        std::chrono::seconds wait;
    };
    // The wait is the told time plus 2 s, at most 60: 35 gives 37 and 7200 gives 60. Four refusals
    // of 1 give three waits of 3 s, so 9, as the fourth ends the pass without waiting.
    const Case cases[] = {{1, "35", std::chrono::seconds(37)}, {1, "7200", std::chrono::seconds(60)},
                          {4, "1", std::chrono::seconds(9)}};
    CObjTeacher& ann = AddTeacher(L"Ann", L"054-1234567");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.retry);
        FakeBot bot;
        bot.Write("chats", "972541234567,123\n");
        std::string refusals;
        for (int i = 0; i < c.refusals; ++i)
            refusals += std::string("sendMessage 429 {\"ok\":false,\"description\":\"Too Many Requests: retry after ") +
                        c.retry + "\"}\n";
        bot.Write("refusals", refusals);
        Queue(ann, {});
        WaitSteps steps;
        ASSERT_TRUE(Run(&steps));
        EXPECT_TRUE(InSent("Ann"));
        EXPECT_GE(steps.Slept(), c.wait);
        // Leaves less than a quarter of a second for whatever else the run sleeps.
        EXPECT_LT(steps.Slept(), c.wait + std::chrono::milliseconds(250));
        // Four refusals in a row end a pass; the next pass sends the item.
        EXPECT_EQ(bot.Requests("telegramChats").size(), c.refusals > 3 ? 2u : 1u);
    }
}

// The disk of a run killed while it waits between the photo and the document: the next run sends the
// document alone.
TEST_F(PrintExpTelegramerTest, ARunKilledBetweenTwoPartsLeavesWhatTheNextRunSkips)
{
    SKIP_WITHOUT_FAKE_BOT();
    CObjTeacher& ann = AddTeacher(L"Ann", L"054-1234567");
    const std::filesystem::path telegram = m_folder.Home() / "Telegram";
    const std::filesystem::path killed = m_folder.Home() / "Killed";
    {
        FakeBot bot;
        bot.Write("chats", "972541234567,123\n");
        bot.Write("refusals", "sendDocument 429 {\"ok\":false,\"description\":\"Too Many Requests: retry after 1\"}\n");
        Queue(ann, {"Plan.Png", "Notes.Pdf"});
        WaitSteps steps;
        ASSERT_TRUE(Run(&steps, [&] {
            // Only the first hold is copied, while the document waits after its refusal; later
            // holds would show a state further on. The run itself goes on to its normal end.
            if (!std::filesystem::exists(killed))
                std::filesystem::copy(telegram, killed, std::filesystem::copy_options::recursive);
            return false;
        }));
        ASSERT_TRUE(InSent("Ann"));
    }
    std::filesystem::remove_all(telegram);
    std::filesystem::rename(killed, telegram);
    // No temporary log may be left in the copy: by the time of the wait, the new log has already
    // taken its place.
    EXPECT_FALSE(std::filesystem::exists(telegram / "Outbox" / "Ann" / "Sent.Txt.new"));

    // A new bot knows nothing of the first run, so all it records comes from the run on the copied
    // folder.
    FakeBot bot;
    bot.Write("chats", "972541234567,123\n");
    ASSERT_TRUE(Run());
    EXPECT_TRUE(InSent("Ann"));
    EXPECT_TRUE(bot.Requests("sendMessage").empty());
    EXPECT_TRUE(bot.Requests("sendPhoto").empty());
    const auto documents = bot.Requests("sendDocument");
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0]["parts"][1]["filename"], "Notes.pdf");
}

TEST_F(PrintExpTelegramerTest, TheWaitCountsDownItsSecondsInTheProgressWindow)
{
    SKIP_WITHOUT_FAKE_BOT();
    FakeBot bot;
    bot.Write("chats", "972541234567,123\n");
    bot.Write("refusals", "sendMessage 429 {\"ok\":false,\"description\":\"Too Many Requests: retry after 7\"}\n");
    Queue(AddTeacher(L"Ann", L"054-1234567"), {});
    WaitSteps steps;
    ASSERT_TRUE(Run(&steps));
    EXPECT_TRUE(InSent("Ann"));
    const CString sending = L"Please wait while the messages are being sent.";
    std::vector<CString> expected{sending};
    // Told to wait 7 s, the run waits 9, so the window counts from 9 down to 1 before the sending
    // text returns.
    for (int seconds = 9; seconds > 0; --seconds) {
        CString text;
        text.Format(L"Please wait to resume sending messages in %d seconds.", seconds);
        expected.push_back(text);
    }
    expected.push_back(sending);
    std::vector<CString> bodies = ProgressBodies();
    ASSERT_GT(bodies.size(), expected.size());
    // The run ends with further texts, so only the first 11 are compared; the check above makes
    // sure that resize cuts and doesn't fill up.
    bodies.resize(expected.size());
    EXPECT_EQ(bodies, expected);
}

TEST_F(PrintExpTelegramerTest, StopDuringTheWaitEndsTheRunAtOnce)
{
    SKIP_WITHOUT_FAKE_BOT();
    FakeBot bot;
    bot.Write("chats", "972541234567,123\n");
    bot.Write("refusals", "sendMessage 429 {\"ok\":false,\"description\":\"Too Many Requests: retry after 35\"}\n");
    Queue(AddTeacher(L"Ann", L"054-1234567"), {});
    WaitSteps steps;
    ASSERT_TRUE(Run(&steps, [&] { return steps.Slept() >= std::chrono::seconds(2); }));
    // The whole wait would be 37 s. Exactly 2 s shows that the run slept no further step after
    // Stop.
    EXPECT_EQ(steps.Slept(), std::chrono::seconds(2));
    EXPECT_FALSE(InSent("Ann"));
    EXPECT_EQ(bot.Requests("sendMessage").size(), 1u);
    EXPECT_EQ(bot.Requests("telegramChats").size(), 1u);
}

// The relay's failure is the pass's "Internet Problem" section, without the token, and leaves the
// items as they were.
TEST_F(PrintExpTelegramerTest, ARelayThatFailsGivesTheInternetProblemSection)
{
    SKIP_WITHOUT_FAKE_BOT();
    Queue(AddTeacher(L"Ann", L"054-1234567"), {});
    // First the relay answers with an error, then there is no server at all. Both must give the
    // same kind of section.
    for (const bool answers : {true, false}) {
        SCOPED_TRACE(answers);
        std::unique_ptr<FakeBot> bot;
        if (answers) {
            bot = std::make_unique<FakeBot>();
            bot->Write("refusals", "telegramChats 503 Down at /bot123:abc_DEF-9/\n");
        }
        CPrintExpTelegramer sender(m_set);
        CStringArray items;
        items.Add(L"Ann");
        CString notSubscribed;
        EXPECT_FALSE(sender.FetchChats(items, &notSubscribed));
        ASSERT_EQ(items.GetSize(), 1);
        EXPECT_EQ(items[0], L"Ann");
        // A failed fetch says nothing about who is subscribed, so nobody may be listed as missing.
        EXPECT_TRUE(notSubscribed.IsEmpty());
        const CString& lines = sender.GetErrorLines();
        EXPECT_EQ(lines.Left(24), L"|{}+{Internet Problem}+{") << CStringA(lines);
        EXPECT_EQ(lines.Right(1), L"}");
        // The 24 characters of the opening and the closing brace make 25, so a greater length
        // means that the section gives a reason.
        EXPECT_GT(lines.GetLength(), 25);
        EXPECT_LT(lines.Find(CString(kToken)), 0) << CStringA(lines);
        if (answers) {
            EXPECT_GE(lines.Find(L"Down at /bot***/"), 0) << CStringA(lines);
        }
    }
}

TEST_F(PrintExpTelegramerTest, UnreachedRecipientsAreAskedAboutOnceAndGoToNotSent)
{
    SKIP_WITHOUT_FAKE_BOT();
    FakeBot bot;
    // Bob has a line, but its chat id doesn't have the form of one, so he counts as not reached,
    // just like Cid, who has no phone.
    bot.Write("chats", "972541234567,123\n97235551234,1; DROP\n");
    CObjTeacher& ann = AddTeacher(L"Ann", L"054-1234567");
    CObjTeacher& bob = AddTeacher(L"Bob", L"03-5551234");
    CObjTeacher& cid = AddTeacher(L"Cid", L"");
    {
        CPrintExpTelegramer queuing(m_set);
        std::vector<CPrintExpOutboxPage> pages(3);
        pages[0].recipients.Add(CDataObj(&ann));
        pages[1].recipients.Add(CDataObj(&bob));
        pages[2].recipients.Add(CDataObj(&cid));
        ASSERT_EQ(queuing.QueueMessage(pages, false), 3);
        ASSERT_TRUE(queuing.GetOutbox().ReplaceOutboxWithPreview());
    }
    ASSERT_TRUE(Run());
    EXPECT_TRUE(InSent("Ann"));
    EXPECT_TRUE(std::filesystem::is_directory(m_folder.Home() / "Telegram" / "Outbox" / "Not Sent" / "Bob"));
    EXPECT_TRUE(std::filesystem::is_directory(m_folder.Home() / "Telegram" / "Outbox" / "Not Sent" / "Cid"));
    // Both unreached recipients share one question. The window answers it with its default of 1,
    // after which Ann's message still goes out.
    ASSERT_EQ(m_main.questions.size(), 1u);
    EXPECT_EQ(m_main.questions[0], L"Some will not be sent (2)");
    EXPECT_GE(m_main.texts[0].Find(L"Bob (97235551234)"), 0) << CStringA(m_main.texts[0]);
    EXPECT_GE(m_main.texts[0].Find(L"Cid"), 0);
    EXPECT_EQ(bot.Requests("sendMessage").size(), 1u);
}

}  // namespace
}  // namespace test
