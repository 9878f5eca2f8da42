// The export and import runs on a worker thread as their callers start them, with the test in the
// vault service's place.

#include "sharing/vault/VantorVaultRuns.h"

#include "sharing/vault/VantorVaultExchange.h"

#include "foundation/cabinet/UtilCabinetExtract.h"
#include "foundation/files/DataMemoryFiles.h"
#include "platform/win/KernelObject.h"
#include "platform/win/sync/Event.h"
#include "platform/win/sync/Wait.h"

#include "tests/sharing/vault/VaultServiceTest.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using test::Lines;
using test::QueuedMessage;

// A file that doesn't exist gives "(missing)", which keeps it apart from an empty one.
std::string Content(CDataMemoryFiles& files, LPCTSTR name)
{
    CDataMemoryFile* file = files.GetFile(name);
    if (file == nullptr)
        return "(missing)";
    UINT length = 0;
    const BYTE* bytes = file->GetBuffer(length);
    // Built with the length, as the buffer need not end in a zero and may contain some.
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

// A starter's part: the exchange with its done event, and the worker that holds a reference of its own.
class Starter {
public:
    using Run = void (*)(CVantorVaultExchange&);

    // Takes over an exchange that has no reference yet. Everything the worker uses, the event and
    // both references, is set up before the thread starts.
    Starter(CVantorVaultExchange* exchange, Run run)
        : m_exchange(exchange)
    {
        // An auto-reset event, not signalled at first: one successful wait uses the signal up.
        const HANDLE done = CreateEvent(nullptr, FALSE, FALSE, nullptr);
        m_exchange->SetDoneEvent(done);
        m_exchange->AddRef();
        // The starter waits on a handle of its own to the same event and closes only that one, so
        // its wait does not depend on what becomes of the handle given to the exchange.
        DuplicateHandle(GetCurrentProcess(), done, GetCurrentProcess(), &m_done, 0, FALSE, DUPLICATE_SAME_ACCESS);
        // The worker's reference, which the run gives up itself. It is counted here and not in the
        // thread, so it is there before the run can release it.
        m_exchange->AddRef();
        // std::thread copies its arguments; std::ref makes the run work on this very exchange.
        m_worker = std::thread(run, std::ref(*m_exchange));
    }

    // Also winds up a run when a failed assertion leaves the test early. The join must come before
    // the members go, since destroying a thread that is still joinable ends the program.
    ~Starter()
    {
        // Once Finishes has used up the event's signal, another endless wait here would not
        // return, so a finished run goes straight to the join.
        if (!m_finished) {
            m_exchange->Cancel();
            WaitForSingleObject(m_done, INFINITE);
        }
        m_worker.join();
        CloseHandle(m_done);
        // Released last: a test may read the exchange through its plain pointer as long as its
        // starter lives, but not afterwards.
        m_exchange->Release();
    }

    // After a timeout it may be called again, and the destructor still cancels the run. After true
    // the signal is spent, and a further call would wait in vain and reset m_finished.
    bool Finishes(DWORD milliseconds)
    {
        m_finished = WaitForSingleObject(m_done, milliseconds) == WAIT_OBJECT_0;
        return m_finished;
    }

    CVantorVaultExchange& Exchange() { return *m_exchange; }

private:
    CVantorVaultExchange* m_exchange;
    HANDLE m_done = nullptr;
    std::thread m_worker;
    bool m_finished = false;
};

void AddFile(CDataMemoryFiles& files, LPCTSTR name, const std::string& content)
{
    // The second argument makes GetFile create the file; without it, as in Content, a missing file
    // gives null.
    files.GetFile(name, true)->Write(content.data(), static_cast<UINT>(content.size()));
}

class VantorVaultRunsTest : public test::VaultServiceTest {
protected:
    // Returned without a reference, so a Starter has to take it over.
    CVantorVaultExchange* Exchange(const CVantorVaultSettings& settings = Settings())
    {
        return new CVantorVaultExchange(kVaultId, kUserId, kKeyText, &m_files, settings);
    }

    // The export of one file, started: its exchange, once its request is queued.
    CVantorVaultExchange* StartTeachersExport(std::optional<Starter>& starter)
    {
        AddFile(m_files, L"Teachers.csv", "name\n");
        CVantorVaultExchange* exchange = Exchange();
        exchange->SetItemList(L"Teachers");
        // The worker starts here, so the files and the item list must be in place before this
        // line.
        starter.emplace(exchange, RunVaultExport);
        m_request = WaitForMessage(0);
        // An expectation does not stop the test, so each caller asserts the id again before it
        // answers the request.
        EXPECT_FALSE(m_request.id.empty()) << m_server->Read("faults");
        return exchange;
    }

    // Belongs to the fixture and so outlives the starter, whose destructor joins the worker that
    // uses it.
    CDataMemoryFiles m_files;
    QueuedMessage m_request;
};

TEST_F(VantorVaultRunsTest, AnExportUploadsItsPackageAndNotifiesOnADataReply)
{
    AddFile(m_files, L"Teachers.csv", "name;hours\nAnna;22\n");
    AddFile(m_files, L"Rooms.csv", "room\nB12\n");
    // In the files but not in the item list, so it must not turn up in the package.
    AddFile(m_files, L"Subjects.csv", "not asked for");
    CVantorVaultExchange* exchange = Exchange();
    exchange->SetItemList(L"Teachers, Rooms");
    Starter starter(exchange, RunVaultExport);

    const QueuedMessage request = WaitForMessage(0);
    ASSERT_FALSE(request.id.empty()) << m_server->Read("faults");
    // What the cabinet holds is not checked here; a reply that is data and not a text is what lets
    // the export upload its package and send its notice.
    ASSERT_TRUE(Answer(request.id, LandedCabinet({{"Accepted.txt", "ok"}})));
    const QueuedMessage notice = WaitForMessage(1);
    ASSERT_TRUE(starter.Finishes(10'000));
    EXPECT_TRUE(exchange->GetLastNoticeResult()) << exchange->GetLastErrorText();
    EXPECT_EQ(Lines(notice.text).back(), request.id) << notice.text;

    // The package lies under "in" with the id of the request, the same id that the notice gives.
    const std::optional<std::string> package = GetObject(ObjectPath("in", request.id));
    ASSERT_TRUE(package) << m_server->Read("objects");
    CDataMemoryFiles extracted;
    CUtilCabinetExtract extract(PassPhrase(), true, &extracted);
    ASSERT_TRUE(extract.ExtractMemory(reinterpret_cast<const BYTE*>(package->data()), static_cast<UINT>(package->size()),
        CString())) << CStringA(extract.GetLastErrorText());
    EXPECT_EQ(std::string(CStringA(extracted.JoinNames(L' '))), "Rooms.csv Teachers.csv");
    EXPECT_EQ(Content(extracted, L"Teachers.csv"), "name;hours\nAnna;22\n");

    // A second reading by a tool that shares no code with the extractor. By now the checks above
    // have run, so a skip leaves out only this part.
    if (std::system("command -v gcab >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "gcab is not installed";
    FileTestFolder folder;
    // gcab gets the cabinet in plain form, so the package is deciphered first.
    folder.WriteFile("package.cab", Deciphered(*package));
    const std::string command = "cd '" + folder.Native().string() + "' && gcab -x package.cab >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(folder.ReadFile("Rooms.csv"), "room\nB12\n");
    EXPECT_EQ(folder.ReadFile("Teachers.csv"), "name;hours\nAnna;22\n");
}

TEST_F(VantorVaultRunsTest, AnImportReceivesTheServicesFilesAndAcknowledges)
{
    // Made before the exchange, so that a skip leaves no run to wind up.
    const std::string cabinet = GcabCabinet({{"Teachers.csv", "name\nAnna\n"}, {"Rooms.csv", "room\nB12\n"}});
    if (cabinet.empty())
        GTEST_SKIP() << "gcab is not installed";
    CVantorVaultExchange* exchange = Exchange();
    exchange->SetImportId(L"imp-7");
    exchange->SetItemList(L"Teachers, Rooms");
    Starter starter(exchange, RunVaultImport);

    const QueuedMessage request = WaitForMessage(0);
    ASSERT_FALSE(request.id.empty()) << m_server->Read("faults");
    // The import id follows "v", the stamp and the letter, which makes it the fourth line.
    EXPECT_EQ(Lines(request.text)[3], "imp-7") << request.text;
    ASSERT_TRUE(Answer(request.id, cabinet));
    const QueuedMessage notice = WaitForMessage(1);
    ASSERT_TRUE(starter.Finishes(10'000));
    EXPECT_EQ(Lines(notice.text)[2], "f") << notice.text;
    EXPECT_EQ(Lines(notice.text).back(), request.id) << notice.text;
    EXPECT_TRUE(exchange->GetLastNoticeResult()) << exchange->GetLastErrorText();
    // Read only after the run has finished, as the worker fills the same files.
    EXPECT_EQ(Content(m_files, L"Teachers.csv"), "name\nAnna\n");
    EXPECT_EQ(Content(m_files, L"Rooms.csv"), "room\nB12\n");
}

TEST_F(VantorVaultRunsTest, AReplyTextEndsTheRunWithoutPackageOrNotice)
{
    std::optional<Starter> starter;
    CVantorVaultExchange* exchange = StartTeachersExport(starter);
    ASSERT_FALSE(m_request.id.empty());
    ASSERT_TRUE(Answer(m_request.id, "reply\nupi"));
    ASSERT_TRUE(starter->Finishes(10'000));
    EXPECT_EQ(std::string(exchange->GetReplyText()), "upi");
    EXPECT_FALSE(exchange->GetLastNoticeResult());
    // Only the request itself: a text reply ends the run before the upload, so there is nothing to
    // give notice of.
    EXPECT_EQ(Messages().size(), 1U);
    EXPECT_FALSE(GetObject(ObjectPath("in", m_request.id)));
}

TEST_F(VantorVaultRunsTest, ARefusedRequestStopsTheRunAtOnceWithTheQueuesError)
{
    struct Case {
        const char* accessKey;
        const char* secret;
    };
    // A wrong secret and a missing key pair end in the same error from the queue.
    for (const Case c : {Case{"AK", "not the secret"}, Case{"", ""}}) {
        CVantorVaultSettings settings = Settings();
        settings.accessKeyId = c.accessKey;
        settings.secretKey = c.secret;
        CVantorVaultExchange* exchange = Exchange(settings);
        exchange->SetItemList(L"Teachers");
        Starter starter(exchange, RunVaultExport);
        ASSERT_TRUE(starter.Finishes(5'000)) << c.accessKey;
        EXPECT_NE(std::string(exchange->GetLastErrorText()).find("<Code>SignatureDoesNotMatch</Code>"), std::string::npos)
            << exchange->GetLastErrorText();
    }
    // Nothing was polled.
    EXPECT_EQ(m_server->Read("requests").find("/out/"), std::string::npos);
    // Each starter has joined its worker by the end of its round, so nothing can still be sent
    // when the queue is read.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(VantorVaultRunsTest, ACancelledExportUploadsNothingWhenTheReplyComesAfterwards)
{
    std::optional<Starter> starter;
    CVantorVaultExchange* exchange = StartTeachersExport(starter);
    ASSERT_FALSE(m_request.id.empty());
    // Cancelled before the answer is put in place. The answer is data, which would otherwise lead
    // to an upload and a notice.
    exchange->Cancel();
    ASSERT_TRUE(Answer(m_request.id, LandedCabinet({{"Accepted.txt", "ok"}})));
    ASSERT_TRUE(starter->Finishes(3'000));
    EXPECT_FALSE(GetObject(ObjectPath("in", m_request.id)));
    EXPECT_EQ(Messages().size(), 1U);
    EXPECT_FALSE(exchange->GetLastNoticeResult());
}

TEST_F(VantorVaultRunsTest, AServiceThatNeverAnswersEndsTheRunAtTheDeadline)
{
    CVantorVaultSettings settings = Settings();
    // The run gives up after two seconds, and Finishes allows six, which leaves four for the last
    // poll and the end of the run.
    settings.replyTimeout = 2'000;
    for (const auto run : {RunVaultExport, RunVaultImport}) {
        CVantorVaultExchange* exchange = Exchange(settings);
        exchange->SetItemList(L"Teachers");
        Starter starter(exchange, run);
        ASSERT_TRUE(starter.Finishes(6'000));
        EXPECT_NE(std::string(exchange->GetLastErrorText()).find("<Message>The vault did not reply in time.</Message>"),
            std::string::npos) << exchange->GetLastErrorText();
        // No notice goes out after the deadline, from the export or from the import.
        EXPECT_FALSE(exchange->GetLastNoticeResult());
    }
}

}  // namespace
