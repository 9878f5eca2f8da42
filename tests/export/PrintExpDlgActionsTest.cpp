/*
 * Drives the export dialog's checks, e-mail sending and database export without a window, and
 * compares the balloons, questions, outbox folders and messages that result. The base fixture
 * replaces the dialog's clock and question callback, while the outbox question opens as a real
 * modal window that ModalAnswerer ends. Sending goes on after DoEmail returns, so tests wait for
 * the run to report its end to the recording main window before they look at the results. Derived
 * fixtures add an export definition, held in a global that tests may change, and then a vault that
 * answers from a thread of its own.
 */
#include "export/PrintExpDlg.h"

#include "controls/message/IntelliHelpDlg.h"
#include "controls/message/IntelliHelpParams.h"
#include "document/VantorDocPart.h"
#include "export/PrintExpSettingsView.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilWaitable.h"
#include "model/ObjTeacher.h"
#include "options/Opts.h"
#include "options/export/OptExports.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/messages/PostMessage.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "publishing/PrintExpEmailer.h"
#include "options/export/PrintExpExportDefinition.h"
#include "reports/RepUserData.h"
#include "reports/kinds/RepReportConflicts.h"
#include "tests/document/TestDocSchool.h"
#include "tests/export/EmailSetSupport.h"
#include "tests/options/PrintSetsTestSupport.h"
#include "tests/publishing/RecordingMainWindow.h"
#include "tests/publishing/smtp/SmtpTestServer.h"
#include "tests/sharing/vault/VaultServiceTest.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/OutsideTool.h"
#include "tests/support/mfc/ThreadPump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace test {
namespace {

// Answers to the question about items left in the outbox. Retry sends them as they are; 5809, used
// further down, drops them and exports anew.
constexpr int kRetry = 5808;
constexpr int kCancel = 2;

// The Settings page of the headless run, which counts the runs of the e-mail target.
class CountingSendRun final : public CPrintExpSettingsView {
public:
    using CPrintExpSettingsView::CPrintExpSettingsView;
    // Stays 0 when the items of an earlier run are sent, which tells a retry from a new export.
    int emailRuns = 0;

protected:
    bool ExportEmail(bool writerFlag) override
    {
        // Counted before the base class runs, so an export that fails is counted too, as in the
        // test without an address property.
        ++emailRuns;
        return CPrintExpSettingsView::ExportEmail(writerFlag);
    }
};

// Ends the next modal message window of the thread with the answer, once it is made.
class ModalAnswerer final : public CWnd {
public:
    // Created without WS_VISIBLE; it needs a handle only so that posted messages reach WindowProc
    // while a modal window runs the message loop.
    ModalAnswerer() { CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr); }
    ~ModalAnswerer() override { DestroyWindow(); }

    // Call this before the action that opens the window: the action does not return until the
    // window has ended. The posted message waits in the queue until a loop takes it out.
    void AnswerNext(int answer)
    {
        m_answer = answer;
        ::PostMessage(m_hWnd, kLook, 0, 0);
    }
    // Counts the windows ended, so that a test can prove the question really appeared.
    int answered = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kLook)
            return CWnd::WindowProc(message, wParam, lParam);
        // Top-level windows are siblings of each other.
        for (HWND window = ::GetWindow(m_hWnd, GW_HWNDFIRST); window != nullptr; window = ::GetWindow(window, GW_HWNDNEXT)) {
            // FromHandlePermanent gives null for a window that has no lasting MFC object in this
            // thread, and the cast drops windows of other classes, so the search passes over both.
            auto* const shown = dynamic_cast<CIntelliHelpDlg*>(CWnd::FromHandlePermanent(window));
            if (shown != nullptr) {
                ++answered;
                shown->EndDialog(m_answer);
                // Returning without posting again stops the search, so one AnswerNext ends one
                // window at most.
                return 0;
            }
        }
        ::PostMessage(m_hWnd, kLook, 0, 0);
        // No window was there yet; the message posted just before repeats the search at the next
        // turn of the loop.
        return 0;
    }

private:
    // Messages from WM_APP up are left to applications, so this one does not clash with a system
    // message.
    static constexpr UINT kLook = WM_APP + 9;
    int m_answer = 0;
};

// The dialog as the headless run makes it, without a window, over a new file's document with one
// teacher chosen; the main frame is the test's.
class PrintExpDlgActionsTest : public DocSchoolTest {
protected:
    PrintExpDlgActionsTest()
    {
        // Must come before InitializeContents, which makes the document's parts: the dialog and
        // the page are built over the options, and Options() throws if that part is not a COpts.
        SetDocPartFactories({nullptr, &COpts::MakeForDocument, &CRepUserData::MakeForDocument});
        EXPECT_TRUE(m_document->InitializeContents());
        m_thread.m_mainWnd = m_main.m_hWnd;
        m_dialog.emplace(Options(), -1, nullptr);
        // The page takes its host from the dialog, so the dialog is made first and has to outlive
        // the page.
        m_page.emplace(Options(), *COptExports::Of(Options()), m_dialog->GetHost());
        School().GetObjs(kKindTeacher)->m_infos.Find(kPropEmail)->m_bEnabled = true;
        ann = &AddObject<CObjTeacher>(kKindTeacher, L"Ann");
        ann->m_strEmail = L"ann@x.test";
        m_dialog->SetSettingsPage(&*m_page);
        // Reads m_now at each call, so a test can move the time after the dialog is made.
        m_dialog->m_clock = [this] { return m_now; };
        // Questions that come through this callback are noted by title and answered at once,
        // without a window. The outbox question does not come this way and needs m_answerer.
        m_dialog->m_ask = [this](const CString&, const CString& title, const CIntelliHelpParams&) {
            m_questions.push_back(title);
            return m_answer;
        };
        CObj& term = AddObject(kKindTerm, L"T1");
        CObjPlannedDay& monday = AddDay(AddWeek(L"W1", &term), L"W1Mon");
        COptExport& set = Set();
        set.m_filter.m_terms.Add(term.m_selfRef);
        set.m_filter.m_days.Add(monday.m_selfRef);
        // Port 25 only fills the field; tests that send put the port of their own server in its
        // place.
        SetUpEmailTarget(set, *ann, 25);
    }
    ~PrintExpDlgActionsTest() override
    {
        // Windows of runs that were waited for may still be open. They are destroyed and the queue
        // is pumped while the page and the dialog still exist, so that late messages find them.
        for (const HWND window : m_progressWindows) {
            if (::IsWindow(window))
                ::DestroyWindow(window);
        }
        PumpThroughThread();
        // The page goes before the dialog whose host it uses.
        m_page.reset();
        m_dialog.reset();
        // m_main is destroyed after this body, so the thread must not keep its handle.
        m_thread.m_mainWnd = nullptr;
        SetDocPartFactories({});
    }

    COpts& Options() { return dynamic_cast<COpts&>(*m_document->GetOptions()); }
    // Gives the active set by reference, so a change made here is what the dialog reads next.
    COptExport& Set() { return COptExports::Of(Options())->GetActive(); }
    CPrintExpHeadlessHost& Host() { return static_cast<CPrintExpHeadlessHost&>(m_dialog->GetHost()); }
    // Item numbers of the balloons in the order they were shown. Comparing with a vector of one
    // item also proves that no second balloon appeared.
    std::vector<int> PointedItems()
    {
        std::vector<int> items;
        for (const auto& balloon : Host().m_balloons)
            items.push_back(balloon.item);
        return items;
    }
    std::filesystem::path Outbox() const { return m_folder.Home() / "Email" / "Outbox"; }
    // A missing folder gives the same empty set as an empty one; where the difference matters, the
    // test must ask is_directory as well.
    std::set<std::string> Entries(const std::filesystem::path& folder) const
    {
        std::set<std::string> names;
        if (std::filesystem::is_directory(folder)) {
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                names.insert(entry.path().filename().string());
        }
        return names;
    }
    // An earlier run's item for the teacher left in the outbox.
    void LeaveItemInOutbox()
    {
        // A message for one page with Ann as its recipient is queued and then put in the outbox. A
        // failing ASSERT here leaves only this helper, and the calling test goes on.
        CPrintExpEmailer queuing(Set());
        std::vector<CPrintExpOutboxPage> pages(1);
        pages[0].recipients.Add(CDataObj(ann));
        ASSERT_EQ(queuing.QueueMessage(pages, false), 1);
        ASSERT_TRUE(queuing.GetOutbox().ReplaceOutboxWithPreview());
    }
    // Pumps until the run told the frame of its end, for half a minute at most.
    bool WaitForTheRunsEnd()
    {
        // The progress window is noted now, because the sender is null once the run has ended; the
        // destructor destroys the window if it is still there.
        if (auto* const run = dynamic_cast<CPrintExpProgressRun*>(m_main.sender))
            m_progressWindows.push_back(run->GetProgressWindow());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The second call to the main window marks the end. Pumping lets this thread handle its
        // messages between the short sleeps, which a plain wait would hold up.
        while (m_main.calls < 2 && std::chrono::steady_clock::now() < deadline) {
            PumpThroughThread();
            Sleep(5);
        }
        // Tells a finished run from a timeout: both the second call and the cleared sender are
        // required.
        return m_main.calls >= 2 && m_main.sender == nullptr;
    }

    CWinApp m_app{L"PrintExpDlgActionsTest"};
    // Built over m_app, so it must stay declared after it.
    EnglishVocabulary m_english{m_app};
    FileTestFolder m_folder;
    const InstalledPrintSets m_printSets;
    RecordingMainWindow m_main;
    ModalAnswerer m_answerer;
    CObjTeacher* ann = nullptr;
    // Over the options, which the document makes in the constructor.
    std::optional<CPrintExpDlg> m_dialog;
    std::optional<CountingSendRun> m_page;
    COleDateTime m_now{2026, 3, 4, 15, 30, 0};
    std::vector<CString> m_questions;
    // With 1 the action goes on, with kCancel it stops.
    int m_answer = 1;
    std::vector<HWND> m_progressWindows;
};

TEST_F(PrintExpDlgActionsTest, TheChecksPointAtTheFirstMissingValueInTheirOrder)
{
    const struct {
        const char* what;
        std::function<void(COptExport&)> change;
        int item;
    } emailCases[] = {
        {"no server", [](COptExport& s) { s.m_smtpServer.Empty(); }, 82},
        {"no port", [](COptExport& s) { s.m_smtpPort = 0; }, 83},
        {"no login", [](COptExport& s) { s.m_smtpLogin.Empty(); }, 85},
        {"no password", [](COptExport& s) { s.m_smtpPassword.Empty(); }, 86},
        {"a provider's server needs only the account", [](COptExport& s) {
             // Server and password are both empty here, yet the balloon is for the password, item
             // 86: with a provider chosen the missing server does not count.
             s.m_emailProvider = 1;
             s.m_smtpServer.Empty();
             s.m_smtpPassword.Empty();
         }, 86},
    };
    for (const auto& c : emailCases) {
        SCOPED_TRACE(c.what);
        // The whole set is kept and put back after the case, so that only one case's values are
        // missing at a time.
        const COptExport saved = Set();
        Host().m_balloons.clear();
        c.change(Set());
        EXPECT_FALSE(m_dialog->CheckEmailSettings());
        EXPECT_EQ(PointedItems(), std::vector<int>{c.item});
        EXPECT_EQ(Host().m_balloons[0].text, L"Please enter this value.");
        EXPECT_EQ(Host().m_balloons[0].timeout, 4000);
        Set() = saved;
    }
    EXPECT_TRUE(m_dialog->CheckEmailSettings());
    // A value of the Email page that is missing stops the action all the same.
    for (CString COptExport::*field : {&COptExport::m_emailFrom, &COptExport::m_emailFromAddress,
                                       &COptExport::m_emailSubject, &COptExport::m_emailMessage}) {
        const CString saved = Set().*field;
        (Set().*field).Empty();
        // Only the refusal is checked for these four fields, not where a balloon points.
        EXPECT_FALSE(m_dialog->CheckEmailSettings());
        Set().*field = saved;
    }

    COptExport& set = Set();
    set.m_exportTo = COptExport::kExportPdf;
    set.m_folderType = 1;
    // Within one cloud type the rows fill one more field at a time, which shows the order of the
    // checks. Type 3 points at 120 with nothing filled, at 124 once the domain is there and at 125
    // once the user name is there too.
    const struct {
        int cloud;
        std::vector<CString COptExport::*> filled;
        int item;
    } uploadCases[] = {
        {-1, {}, 112},
        {2, {}, 116},
        {2, {&COptExport::m_amazonBucket}, 118},
        {2, {&COptExport::m_amazonBucket, &COptExport::m_amazonAccessKey}, 119},
        {3, {}, 120},
        {3, {&COptExport::m_ftpDomain}, 124},
        {3, {&COptExport::m_ftpDomain, &COptExport::m_ftpUserName}, 125},
        {4, {}, 126},
        {4, {&COptExport::m_velmarinUserName}, 127},
    };
    for (const auto& c : uploadCases) {
        SCOPED_TRACE(c.item);
        const COptExport saved = Set();
        Host().m_balloons.clear();
        Set().m_cloudType = c.cloud;
        for (CString COptExport::*field : c.filled)
            Set().*field = L"x";
        EXPECT_FALSE(m_dialog->CheckUploadSettings());
        EXPECT_EQ(PointedItems(), std::vector<int>{c.item});
        Set() = saved;
    }
    Set().m_cloudType = 3;
    Set().m_ftpDomain = Set().m_ftpUserName = Set().m_ftpPassword = L"x";
    // All text fields are filled, so only the port can cause the refusal; it points at 120, the
    // same item as a missing domain.
    Set().m_ftpPort = 0;
    Host().m_balloons.clear();
    EXPECT_FALSE(m_dialog->CheckUploadSettings()) << "a port of 0 is no server";
    EXPECT_EQ(PointedItems(), std::vector<int>{120});
    Set().m_ftpPort = 21;
    EXPECT_TRUE(m_dialog->CheckUploadSettings());
}

TEST_F(PrintExpDlgActionsTest, ChangesOfAPastDayOrOfTodayAfterItsEndAskBeforeSending)
{
    CObjPlannedWeek& week = AddWeek(L"W2");
    // A negative day end means that none is set and counts as 1440, the minutes of a full day. The
    // assertion below then demands an earlier end, so that one minute after it is still no more
    // than 1440.
    const int dayEnd = m_document->GetAllLessons().m_dayEnd >= 0 ? m_document->GetAllLessons().m_dayEnd : 1440;
    ASSERT_LT(dayEnd, 1440) << "the document has its day end";
    const COleDateTime today(2026, 3, 4, 0, 0, 0);
    const COleDateTimeSpan day(1, 0, 0, 0);
    // One minute on either side of the day's end, to be added to today's midnight.
    const COleDateTimeSpan beforeEnd(0, 0, dayEnd - 1, 0);
    const COleDateTimeSpan afterEnd(0, 0, dayEnd + 1, 0);
    // One past day among several is enough to ask: tomorrow with yesterday asks, tomorrow with an
    // undated day does not. The last two rows would ask for their date, but one is not for changes
    // and the other has no attachment.
    const struct {
        const char* what;
        bool changes;
        bool attachment;
        std::vector<COleDateTime> dates;  // a zero date is a day without one
        COleDateTimeSpan now;
        bool asked;
    } cases[] = {
        {"today before its end", true, true, {today}, beforeEnd, false},
        {"today after its end", true, true, {today}, afterEnd, true},
        {"yesterday", true, true, {today - day}, beforeEnd, true},
        {"tomorrow and a day without a date", true, true, {today + day, COleDateTime()}, afterEnd, false},
        {"tomorrow and yesterday", true, true, {today + day, today - day}, beforeEnd, true},
        {"not the changes", false, true, {today - day}, afterEnd, false},
        {"no attachment", true, false, {today - day}, afterEnd, false},
    };
    // Runs on through all cases, because days of earlier cases stay in the week and their names
    // must not repeat.
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        COptExport& set = Set();
        set.m_changes = c.changes;
        set.m_attachImage = c.attachment;
        // Leaves only this case's days in the filter; the fixture's Monday goes as well.
        set.m_filter.m_days.RemoveAll(true);
        for (const COleDateTime& date : c.dates) {
            CObjPlannedDay& planned = AddDay(week, (L"D" + std::to_wstring(++id)).c_str());
            planned.m_date = date;
            set.m_filter.m_days.Add(planned.m_selfRef);
        }
        m_now = today + c.now;
        m_questions.clear();
        for (const int answer : {1, kCancel}) {
            m_answer = answer;
            // Without a question the result is true for both answers; with one, only the answer 1
            // lets the action go on.
            EXPECT_EQ(m_dialog->ConfirmPastDates(), !c.asked || answer == 1);
        }
        // The action is confirmed twice per case, once for each answer, hence two titles.
        EXPECT_EQ(m_questions.size(), c.asked ? 2u : 0u);
    }
}

TEST_F(PrintExpDlgActionsTest, RetryGeneratesNothingAndSendsTheItemsAnEarlierRunLeft)
{
    SKIP_WITHOUT_SMTP_SERVER();
    LeaveItemInOutbox();
    SmtpTestServer server(SmtpServerOptions{});
    // Set after the item was queued: the run takes the server's address from the set when it
    // sends.
    Set().m_smtpPort = server.Port();
    Set().m_emailSubject = L"Left over";
    m_answerer.AnswerNext(kRetry);
    ASSERT_TRUE(m_dialog->DoEmail());
    EXPECT_EQ(m_answerer.answered, 1);
    EXPECT_EQ(m_page->emailRuns, 0) << "nothing was generated";
    // DoEmail has only started the sending, so the server and the folders can be read only after
    // this wait.
    ASSERT_TRUE(WaitForTheRunsEnd());
    ASSERT_EQ(server.MessageCount(), 1);
    EXPECT_NE(server.Inspect(1).find("\"to\": \"ann@x.test\""), std::string::npos);
    // The item's folder, named after the teacher, has moved to Sent.
    EXPECT_EQ(Entries(Outbox() / "Sent"), std::set<std::string>{"Ann"});
}

TEST_F(PrintExpDlgActionsTest, SendingAnewEmptiesTheWholeOutboxAndSendsWhatTheExportQueued)
{
    SKIP_WITHOUT_SMTP_SERVER();
    LeaveItemInOutbox();
    // Folders from imagined earlier runs in both places, to show that more than the waiting items
    // is cleared.
    std::filesystem::create_directories(Outbox() / "Sent" / "Earlier");
    std::filesystem::create_directories(Outbox() / "Not Sent" / "Refused");
    SmtpTestServer server(SmtpServerOptions{});
    Set().m_smtpPort = server.Port();
    m_answerer.AnswerNext(5809);
    ASSERT_TRUE(m_dialog->DoEmail());
    EXPECT_EQ(m_answerer.answered, 1);
    EXPECT_EQ(m_page->emailRuns, 1);
    ASSERT_TRUE(WaitForTheRunsEnd());
    // One message, not two: the item left over was dropped and only the newly queued one was sent.
    EXPECT_EQ(server.MessageCount(), 1);
    EXPECT_EQ(Entries(Outbox() / "Sent"), std::set<std::string>{"Ann"}) << "what earlier runs sent is gone";
    EXPECT_EQ(Entries(Outbox() / "Not Sent"), std::set<std::string>{});
    EXPECT_EQ(Entries(m_folder.Home() / "Email" / "Preview"), std::set<std::string>{}) << "the preview stays, emptied";
    // Entries gives an empty set for a missing folder too, so the folder's presence needs its own
    // check.
    EXPECT_TRUE(std::filesystem::is_directory(m_folder.Home() / "Email" / "Preview"));
}

TEST_F(PrintExpDlgActionsTest, CancellingTheQuestionKeepsTheOutboxAndStartsNothing)
{
    LeaveItemInOutbox();
    m_answerer.AnswerNext(kCancel);
    EXPECT_FALSE(m_dialog->DoEmail());
    EXPECT_EQ(m_answerer.answered, 1);
    EXPECT_EQ(m_page->emailRuns, 0);
    // The main window heard nothing, so no run was started.
    EXPECT_EQ(m_main.calls, 0);
    EXPECT_EQ(Entries(Outbox()), (std::set<std::string>{"Ann", "Email.Txt", "Not Sent", "Sent"}));
}

TEST_F(PrintExpDlgActionsTest, WithoutAnAddressPropertyTheActionPointsAtTheKindAndStartsNothing)
{
    // Ann keeps her address; only the property is switched off for teachers.
    School().GetObjs(kKindTeacher)->m_infos.Find(kPropEmail)->m_bEnabled = false;
    EXPECT_FALSE(m_dialog->DoEmail());
    // The export did run here, and it is its result that stops the action before sending.
    EXPECT_EQ(m_page->emailRuns, 1);
    // The item number is 19 plus the kind, so the balloon points at the entry of the teachers.
    ASSERT_EQ(PointedItems(), std::vector<int>{19 + kKindTeacher});
    EXPECT_EQ(Host().m_balloons[0].text, L"The resources you have selected do not have valid email addresses. Please "
                                         L"enter their addresses in the Email property.");
    EXPECT_EQ(Host().m_balloons[0].timeout, 7000);
    EXPECT_EQ(m_main.calls, 0);
    EXPECT_EQ(Entries(Outbox()), (std::set<std::string>{"Ann", "Email.Txt", "Not Sent", "Sent"}));
    // An item with an address has an ID.Txt in this place, as the next test shows.
    EXPECT_EQ(Entries(Outbox() / "Ann"), std::set<std::string>{}) << "no address to send to";
}

TEST_F(PrintExpDlgActionsTest, TheHandOffWithoutAttachmentsQueuesAMessageWithoutFilesAndPutsTheSetBack)
{
    COptExport& set = Set();
    set.m_objectPerFile = 0;
    set.m_subfolders = true;
    set.m_color = true;
    set.m_colorImages = false;
    // Copied after the values above are set, so the comparisons at the end would notice any that
    // the export changed and left so.
    const COptExport before = set;
    // The page is driven directly instead of through DoEmail, so no question is asked, nothing is
    // sent and the message stays in the preview.
    m_page->BeginRun();
    EXPECT_TRUE(m_page->Export(false, nullptr));
    const std::filesystem::path preview = m_folder.Home() / "Email" / "Preview";
    EXPECT_EQ(Entries(preview), (std::set<std::string>{"Ann", "Email.Txt"}));
    // Just the recipient's file: SetUpEmailTarget switched all three attachments off.
    EXPECT_EQ(Entries(preview / "Ann"), std::set<std::string>{"ID.Txt"});
    EXPECT_EQ(set.m_exportTo, before.m_exportTo);
    EXPECT_EQ(set.m_objectPerFile, before.m_objectPerFile);
    EXPECT_EQ(set.m_objectPerPage, before.m_objectPerPage);
    EXPECT_EQ(set.m_subfolders, before.m_subfolders);
    EXPECT_EQ(set.m_color, before.m_color);
    EXPECT_EQ(set.m_colorImages, before.m_colorImages);
}

// The definitions that the sets name, as the import layer gives them.
std::optional<CPrintExpExportDefinition> g_definition;

// Returns a copy of the global at each call, whichever set asks, so tests can change or clear the
// definition after the fixture has installed this lookup.
std::optional<CPrintExpExportDefinition> TestDefinition(const COptExport&)
{
    return g_definition;
}

// A set of the database target whose definition has a teachers file.
class PrintExpDlgDatabaseTest : public PrintExpDlgActionsTest {
protected:
    PrintExpDlgDatabaseTest()
    {
        SetPrintExpExportDefinitionLookup(&TestDefinition);
        CPrintExpExportDefinition definition;
        definition.vaultId = L"vault";
        definition.userName = L"user";
        definition.password = L"Anna";
        definition.files.name = L"School office";
        // Indexing creates the entry. Its name is the one that m_vaultFiles below picks out.
        CPrintExpDatabaseFile& teachers = definition.files.files[L"Teachers"];
        teachers.reportType = CRepReportConflicts::kReportType;
        teachers.objKind = kKindTeacher;
        g_definition = definition;
        Set().m_exportTo = COptExport::kExportDatabase;
        Set().m_vaultFiles = L"Teachers";
    }
    ~PrintExpDlgDatabaseTest() override
    {
        // The lookup and the global outlive the fixture, so both are cleared for the tests that
        // follow.
        SetPrintExpExportDefinitionLookup(nullptr);
        g_definition.reset();
    }
    // The definition's own folder of the data folder.
    std::filesystem::path Office() const { return m_folder.Home() / "Export" / "Data Base" / "School office"; }
};

TEST_F(PrintExpDlgDatabaseTest, WithoutADefinitionTheActionPointsAtTheFilesAndDoesNothingElse)
{
    g_definition.reset();
    EXPECT_FALSE(m_dialog->DoDatabaseExport(true));
    EXPECT_EQ(PointedItems(), std::vector<int>{106});
    // Not even the definition's folder was made.
    EXPECT_FALSE(std::filesystem::exists(Office()));
}

TEST_F(PrintExpDlgDatabaseTest, ADefinitionOfFilesOnDiskExportsLikeAnyOtherTarget)
{
    // Without a vault the files are written to the definition's folder.
    g_definition->vault = false;
    EXPECT_TRUE(m_dialog->DoDatabaseExport(false));
    EXPECT_EQ(Entries(Office()), std::set<std::string>{"Teachers.Csv"});
    // A success on disk shows no balloon, unlike one of the vault.
    EXPECT_TRUE(Host().m_balloons.empty());
}

TEST_F(PrintExpDlgDatabaseTest, TheVaultsChecksPointAtTheLoginThenTheFiles)
{
    g_definition->vault = true;
    // Nothing is put back between the cases, so the gaps add up. With the files missing, an empty
    // password takes the balloon from them, and an empty user name then takes it from the
    // password: the order is user name, password, files.
    const struct {
        std::function<void()> change;
        int item;
    } cases[] = {
        {[this] { Set().m_vaultFiles.Empty(); }, 106},
        {[] { g_definition->password.Empty(); }, 109},
        {[] { g_definition->userName.Empty(); }, 108},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Host().m_balloons.clear();
        c.change();
        EXPECT_FALSE(m_dialog->DoDatabaseExport(true));
        EXPECT_EQ(PointedItems(), std::vector<int>{c.item});
    }
}

TEST_F(PrintExpDlgDatabaseTest, AVaultThatCannotBeReachedIsAProblemAndNoSuccess)
{
    g_definition->vault = true;
    // Default settings in place of those of a reachable vault.
    m_dialog->m_vaultSettings = CVantorVaultSettings();
    EXPECT_FALSE(m_dialog->DoDatabaseExport(true));
    ASSERT_EQ(PointedItems(), std::vector<int>{CPrintExpDlg::kOkButtonItem});
    EXPECT_EQ(Host().m_balloons[0].text, L"Warning\rThere was a problem while importing data from the server.");
    EXPECT_TRUE(Entries(Office()).empty()) << "the files went into memory";
}

// The vault tests' cloud with the test in the vault service's place, for a test of another fixture.
class VaultService final : public VaultServiceTest {
public:
    using VaultServiceTest::kKeyText;
    using VaultServiceTest::kUserId;
    using VaultServiceTest::kVaultId;
    using VaultServiceTest::Settings;
    using VaultServiceTest::SetUp;
    using VaultServiceTest::TearDown;
    // Destroying a thread that is still joinable would end the program, and the thread uses this
    // object, so it is joined first.
    ~VaultService() override
    {
        if (m_answering.joinable())
            m_answering.join();
    }
    // Answers the next request with the bytes from a thread of its own, or not at all when there are none.
    void AnswerWith(std::string answer)
    {
        // The request's number is taken on the calling thread when the lambda is made, so it does
        // not depend on when the new thread starts. Call Join before the next AnswerWith:
        // assigning to a joinable thread ends the program.
        m_answering = std::thread([this, answer, index = m_requests++] {
            const QueuedMessage request = WaitForMessage(index);
            if (!answer.empty() && !request.id.empty())
                Answer(request.id, answer);
        });
    }
    void Join() { m_answering.join(); }
    std::vector<QueuedMessage> Requests() const { return Messages(); }
    // An acknowledgement is a cabinet with one file, unlike the plain texts that begin with
    // "reply".
    static std::string DataReply() { return LandedCabinet({{"Accepted.txt", "ok"}}); }

private:
    // The test class leaves this function abstract; an empty body allows the service to be a
    // member of another fixture.
    void TestBody() override {}
    std::thread m_answering;
    std::size_t m_requests = 0;
};

class PrintExpDlgVaultTest : public PrintExpDlgDatabaseTest {
protected:
    void SetUp() override
    {
        // Called by hand, since the framework sets up only the running fixture and not a test
        // object held as a member.
        m_vault.SetUp();
        // A skip inside the call above returns only from that call, so this function has to leave
        // by itself.
        if (IsSkipped())
            return;
        g_definition->vault = true;
        g_definition->vaultId = CString(VaultService::kVaultId);
        g_definition->userName = CString(VaultService::kUserId);
        g_definition->password = VaultService::kKeyText;
        m_dialog->m_vaultSettings = VaultService::Settings();
        // Keeps a test short when an expected answer does not arrive.
        m_dialog->m_vaultSettings.replyTimeout = 3'000;
    }
    void TearDown() override { m_vault.TearDown(); }

    VaultService m_vault;
};

TEST_F(PrintExpDlgVaultTest, TheVaultsAcknowledgementIsASuccessAtOk)
{
    m_vault.AnswerWith(VaultService::DataReply());
    EXPECT_TRUE(m_dialog->DoDatabaseExport(true));
    // The answering thread must be done before its requests are read.
    m_vault.Join();
    ASSERT_EQ(PointedItems(), std::vector<int>{CPrintExpDlg::kOkButtonItem});
    EXPECT_EQ(Host().m_balloons[0].text, L"School office\rThe data was exported successfully.");
    EXPECT_EQ(Host().m_balloons[0].timeout, 5000);
    const std::vector<QueuedMessage> requests = m_vault.Requests();
    ASSERT_EQ(requests.size(), 2u) << "the request and the notice of the upload";
    EXPECT_NE(requests[0].text.find("Teachers"), std::string::npos) << requests[0].text;
}

TEST_F(PrintExpDlgVaultTest, TheVaultsRepliesAreShownAndNoneIsASuccess)
{
    // A first line "reply" and then a code. This code leads to a balloon at the password, item
    // 109.
    m_vault.AnswerWith("reply\nupi");
    EXPECT_FALSE(m_dialog->DoDatabaseExport(true));
    m_vault.Join();
    ASSERT_EQ(PointedItems(), std::vector<int>{109});
    EXPECT_EQ(Host().m_balloons[0].text, L"Warning\rThe password was incorrect. Please try again.");

    // Another code of the vault is shown, as a text of the vault's.
    std::vector<CString> texts;
    // Replaces the fixture's callback to keep the text instead of the title. It refers to a local
    // vector, so it must not be called after the test has returned.
    m_dialog->m_ask = [&texts](const CString& text, const CString&, const CIntelliHelpParams&) {
        texts.push_back(text);
        return 2;
    };
    // The fake queue names a request by its text, which has the time in seconds: each asks for other files.
    Set().m_vaultFiles = L"Teachers; Rooms";
    m_vault.AnswerWith("reply\nnf<b>");
    EXPECT_FALSE(m_dialog->DoDatabaseExport(true));
    m_vault.Join();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].Find(L"There was a problem while exporting the data to the server."), -1);
    // The code holds markup characters on purpose: it has to appear escaped and not be read as a
    // tag.
    EXPECT_NE(texts[0].Find(EscapeMarkup(L"nf<b>")), -1) << CStringA(texts[0]).GetBuffer();

    // A vault that does not answer in time.
    Host().m_balloons.clear();
    m_dialog->m_vaultSettings.replyTimeout = 1'000;
    Set().m_vaultFiles = L"Teachers; Subjects";
    // The thread still waits for the request but sends nothing, so the reply timeout set above
    // runs out.
    m_vault.AnswerWith("");
    EXPECT_FALSE(m_dialog->DoDatabaseExport(true));
    m_vault.Join();
    // The count is unchanged, so the timeout appears as a balloon and not as a further question.
    EXPECT_EQ(texts.size(), 1u) << "shown: " << CStringA(texts.back()).GetBuffer();
    ASSERT_EQ(PointedItems(), std::vector<int>{CPrintExpDlg::kOkButtonItem});
    EXPECT_EQ(Host().m_balloons[0].text, L"Warning\rThere was a problem while importing data from the server.");
}

// The user gives the busy window up at once.
class PrintExpDlgAbandoningWait final : public CWaitable::CBusyWait {
public:
    // Installs itself as the busy wait for as long as it lives, so the object's scope decides
    // which waits are given up.
    PrintExpDlgAbandoningWait() { CWaitable::SetBusyWait(this); }
    ~PrintExpDlgAbandoningWait() { CWaitable::SetBusyWait(nullptr); }
    int Wait(CWaitable&, const CWaitable::BusyWaitRequest& request) override
    {
        messages.push_back(request.message);
        // Gives up without waiting at all, after noting the message that the user would have seen.
        return CWaitable::kAborted;
    }
    std::vector<CString> messages;
};

TEST_F(PrintExpDlgVaultTest, AnAbandonedWaitCancelsTheExchangeShowsNothingAndTheWorkerEnds)
{
    std::vector<CString> texts;
    m_dialog->m_ask = [&texts](const CString& text, const CString&, const CIntelliHelpParams&) {
        texts.push_back(text);
        return 2;
    };
    // Twice the ten seconds allowed below, so a quick return proves that the cancel ended the
    // worker and not the timeout.
    m_dialog->m_vaultSettings.replyTimeout = 20'000;
    // A valid acknowledgement is sent all the same, so the missing success comes from the cancel.
    m_vault.AnswerWith(VaultService::DataReply());
    const auto started = std::chrono::steady_clock::now();
    {
        PrintExpDlgAbandoningWait abandoning;
        EXPECT_FALSE(m_dialog->DoDatabaseExport(true));
        EXPECT_EQ(abandoning.messages, std::vector<CString>{L"Please wait for the server to acknowledge."});
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10))
        << "the worker stopped polling at the cancel, long before the vault's deadline";
    m_vault.Join();
    EXPECT_TRUE(Host().m_balloons.empty());
    EXPECT_TRUE(texts.empty());
    // The successful exchange leaves two messages; here the second, the notice of the upload, is
    // absent.
    EXPECT_EQ(m_vault.Requests().size(), 1u) << "the request alone: nothing was uploaded or notified";
}

}  // namespace
}  // namespace test
