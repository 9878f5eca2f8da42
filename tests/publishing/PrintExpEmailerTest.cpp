#include "publishing/PrintExpEmailer.h"

#include "app/VantorFrameSender.h"
#include "controls/ControlMessages.h"
#include "controls/message/IntelliHelpParams.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/ObjTeacher.h"
#include "options/export/OptAccountStore.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/processes/Thread.h"
#include "tests/document/TestDocSchool.h"
#include "tests/publishing/smtp/SmtpTestServer.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/OutsideTool.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/mfc/ThreadPump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace test {
namespace {

// The main frame's part in a run: the slot it keeps and the questions it is asked.
class RecordingMainWindow final : public CWnd {
public:
    RecordingMainWindow() { CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr); }
    ~RecordingMainWindow() override { DestroyWindow(); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP_THREAD_CALL) {
            const auto& record = *reinterpret_cast<CUtilWorkingThreadMessageData*>(lParam);
            if (*static_cast<CVantorFrameSender::Slot*>(record.m_slots[0]) == CVantorFrameSender::kEmail)
                sender = wParam == CVantorFrameSender::kSenderStartedOperation
                             ? static_cast<CVantorFrameSender*>(record.m_slots[1])
                             : nullptr;
            ++calls;
            return 0;
        }
        if (message == WM_APP_SHOW_HELP_MESSAGE) {
            const std::unique_ptr<CIntelliHelpParams> request(reinterpret_cast<CIntelliHelpParams*>(wParam));
            questions.push_back(request->title.GetText());
            return answer;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    CVantorFrameSender* sender = nullptr;
    int calls = 0;
    int answer = 1;
    std::vector<CString> questions;
};

class PrintExpEmailerTest : public DocSchoolTest {
protected:
    PrintExpEmailerTest()
    {
        m_thread.m_mainWnd = m_main.m_hWnd;
        School().GetObjs(kKindTeacher)->m_infos.Find(kPropEmail)->m_bEnabled = true;
        m_set.m_emailFrom = L"Office";
        m_set.m_emailFromAddress = L"office@school.test";
        m_set.m_emailSubject = L"Your timetable";
        m_set.m_emailMessage = L"Here it is.";
        m_set.m_attachImage = m_set.m_attachPdfXps = m_set.m_attachICalendar = false;
        m_set.m_emailProvider = 0;
        m_set.m_smtpServer = L"127.0.0.1";
        m_set.m_smtpSecurityType = 0;
    }
    ~PrintExpEmailerTest() override { m_thread.m_mainWnd = nullptr; }

    CObjTeacher& AddTeacher(const wchar_t* id, const wchar_t* email)
    {
        CObjTeacher& teacher = AddObject<CObjTeacher>(kKindTeacher, id);
        teacher.m_strEmail = email;
        return teacher;
    }
    // The teachers queued into the outbox, one item each, ready to be sent.
    void Queue(std::initializer_list<CObjTeacher*> teachers)
    {
        CPrintExpEmailer queuing(m_set);
        std::vector<CPrintExpOutboxPage> pages;
        for (CObjTeacher* teacher : teachers) {
            pages.emplace_back();
            pages.back().recipients.Add(CDataObj(teacher));
        }
        ASSERT_EQ(queuing.QueueMessage(pages, false), static_cast<int>(teachers.size()));
        ASSERT_TRUE(queuing.GetOutbox().ReplaceOutboxWithPreview());
    }
    // A run against the server until it ends, with pauses of a tenth of a second; false when it did not
    // end in time.
    bool Run(const SmtpTestServer& server, int passes = 1)
    {
        m_set.m_smtpPort = server.Port();
        auto sender = std::make_unique<CPrintExpEmailer>(m_set);
        sender->SetPassPause(std::chrono::milliseconds(100));
        CPrintExpEmailer* running = sender.get();
        if (!running->StartSending(CRect(0, 0, 100, 100)))
            return false;
        sender.release();
        EXPECT_EQ(m_main.sender, running);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20 * passes);
        while (m_main.calls < 2 && std::chrono::steady_clock::now() < deadline) {
            PumpThroughThread();
            Sleep(5);
        }
        return m_main.calls >= 2 && m_main.sender == nullptr;
    }
    std::vector<std::string> Folder(const char* relative) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Home() / "Email" / "Outbox" / relative))
            if (entry.is_directory())
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    CWinApp m_app{L"PrintExpEmailerTest"};
    EnglishVocabulary m_english{m_app};
    FileTestFolder m_folder;
    RecordingMainWindow m_main;
    COptExport m_set;
};

#define SKIP_WITHOUT_SMTP_SERVER()                                                  \
    if (const std::optional<std::string> why = SmtpTestServer::WhyUnavailable()) { \
        if (UnderCi())                                                              \
            FAIL() << *why;                                                         \
        GTEST_SKIP() << *why;                                                       \
    }

TEST_F(PrintExpEmailerTest, ARunDeliversEveryItemToEachOfItsAddressesAndMovesItIntoSent)
{
    SKIP_WITHOUT_SMTP_SERVER();
    CObjTeacher& ann = AddTeacher(L"Ann", L"ann@x.test; bob@x.test , <c@x.test>");
    CObjTeacher& dan = AddTeacher(L"Dan", L"dan@x.test");
    Queue({&ann, &dan});
    SmtpTestServer server(SmtpServerOptions{});
    ASSERT_TRUE(Run(server));
    EXPECT_EQ(Folder("Sent"), (std::vector<std::string>{"Ann", "Dan"}));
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
}

}  // namespace
}  // namespace test
