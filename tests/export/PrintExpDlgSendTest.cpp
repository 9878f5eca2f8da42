/*
 * Drives the print and export dialog over a real timetable window and checks what comes out: the
 * files in the preview folders, the senders in the frame's slots, and what a local mail, bot or
 * FTP server received. Each test opens the sample first, then fills the active export set inside
 * dialog.Run and presses OK or calls one step directly. A sender goes on working after OK has
 * returned, so the delivery tests pump the thread's messages until the frame's slot is empty
 * again. Tests that need a server or the fake bot are skipped where it can't run.
 */
#include "export/PrintExpDlg.h"

#include "controls/BaseDialog.h"
#include "export/PrintExpMainViewServices.h"
#include "export/PrintExpSettingsView.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "graphics/theme/ThemeColors.h"
#include "model/ObjActivity.h"
#include "model/ObjTeacher.h"
#include "model/Objs.h"
#include "options/Opts.h"
#include "options/export/OptAccountStore.h"
#include "options/export/OptExports.h"
#include "platform/ui/messages/PostMessage.h"
#include "publishing/PrintExpProgressRun.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/export/EmailSetSupport.h"
#include "tests/options/PrintSetsTestSupport.h"
#include "platform/net/InternetRequest.h"
#include "tests/publishing/FakeBot.h"
#include "tests/publishing/smtp/SmtpTestServer.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/OutsideTool.h"
#include "tests/support/gdi/PixelMaps.h"
#include "grid/cells/GridCells.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/export/PrintExpDlgWithChecks.h"
#include "tests/views/TestTimetableWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <functional>
#include <utility>

namespace {

using SendingDialog = test::PrintExpDlgWithChecks;

class PrintExpDlgSendTest : public test::TimetableWindowTest {
protected:
    PrintExpDlgSendTest()
    {
        RegisterBaseDialogClass();
        // Install gets a pointer to a member of this fixture, so the destructor has to take it out
        // before the member is destroyed.
        CPrintExpViewServices::Install(&m_viewServices);
        OpenTimetable();
    }
    // The order counts: the kept windows go first, the pump then handles what their destruction
    // posted, and only after that are the view services withdrawn. IsWindow passes over a window
    // that has closed by itself in the meantime.
    ~PrintExpDlgSendTest() override
    {
        for (const HWND window : m_progressWindows) {
            if (::IsWindow(window))
                ::DestroyWindow(window);
        }
        PumpThroughThread();
        CPrintExpViewServices::Install(nullptr);
    }

    // The program's sample, copied, in place of the opened timetable; its first teacher gets the
    // address and the e-mail property is shown.
    void OpenSample()
    {
        OpenCopy(VANTOR_SAMPLE_FILE);
        // A fatal assertion only leaves the function it stands in, so a failure inside OpenCopy
        // has to be asked for here before the view is used.
        if (HasFatalFailure())
            return;
        // options and teacher are null until this method has run, and they point into the document
        // it opened, so they must not be used after that document is closed.
        options = dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions());
        CObjs* teachers = m_view->GetDoc()->GetSchool()->GetObjs(kKindTeacher);
        ASSERT_NE(teachers, nullptr);
        ASSERT_GT(teachers->m_list.GetCount(), 0);
        teacher = dynamic_cast<CObjTeacher*>(teachers->m_list.GetHead());
        ASSERT_NE(teacher, nullptr);
        teachers->m_infos.Find(kPropEmail)->m_bEnabled = true;
    }

    // Dereferences options, so OpenSample has to come first.
    COptExports& Sets() { return *COptExports::Of(*options); }

    // The active set sends the teacher's timetable of the sample's first week with its calendar.
    void SetUpEmail(unsigned short port)
    {
        // Tests that need the teacher and the timetable chosen but deliver no mail pass port 0.
        COptExport& set = Sets().GetActive();
        test::SetUpEmailTarget(set, *teacher, port);
        set.m_attachICalendar = true;
    }

    // The active set sends the teacher's timetable with its calendar to the teacher's chat.
    void SetUpTelegram()
    {
        COptExport& set = Sets().GetActive();
        // Supplies the choices that both targets share. The Telegram target is written after it,
        // so that it is the one that stands.
        SetUpEmail(0);
        set.m_exportTo = COptExport::kExportTelegram;
        set.m_telegramBotToken = L"123:abc_DEF-9";
        // Both names start empty, so a test that finds them filled after OK knows they came from
        // the bot's answer.
        set.m_telegramBotName.Empty();
        set.m_telegramBotUserName.Empty();
        set.m_countryCode = L"972";
        set.m_telegramAttachImage = set.m_telegramAttachPdfXps = false;
        set.m_telegramAttachICalendar = true;
        set.m_telegramMessage = L"Hello.";
    }

    // Pumps the thread until the condition holds or half a minute passed.
    static bool PumpUntil(const std::function<bool()>& condition)
    {
        // The steady clock keeps the time limit right even if the system time is changed during
        // the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            PumpThroughThread();
            // A short rest between rounds, so the wait doesn't keep a processor busy while the
            // sender works.
            Sleep(5);
        }
        // Asked once more, so a condition that came true in the last round before the deadline
        // still counts. The condition is therefore called repeatedly and must bear that.
        return condition();
    }
    // An empty slot means either finished or never started. Tests therefore assert that the sender
    // runs before they wait for it to end; otherwise the wait would succeed at once without a
    // delivery.
    bool SenderRuns(CVantorFrameSender::Slot slot) const { return m_frame->GetSender(slot) != nullptr; }
    // Has to be called while the sender is still in its slot, since the window is reached through
    // it. The cast gives null for an empty slot or another kind of sender, and then nothing is
    // kept. The destructor closes the kept windows.
    void KeepProgressWindow(CVantorFrameSender::Slot slot)
    {
        if (auto* run = dynamic_cast<CPrintExpProgressRun*>(m_frame->GetSender(slot)))
            m_progressWindows.push_back(run->GetProgressWindow());
    }

    const test::InstalledPrintSets m_printSets;
    const CPrintExpMainViewServices m_viewServices;
    COpts* options = nullptr;
    CObjTeacher* teacher = nullptr;
    std::vector<HWND> m_progressWindows;
};

// A sender at work in a slot of the frame, which counts the calls that bring its window to the front.
class PrintExpDlgSendRunning final : public CVantorFrameSender {
public:
    void BringProgressToTop() override { ++broughtToTop; }
    int broughtToTop = 0;
};

// For each kind, a sender already in the slot must make the action return false and be brought to
// the front exactly once. An empty balloon list shows that this is decided before the set's values
// are checked.
TEST_F(PrintExpDlgSendTest, ASenderAtWorkOfTheKindComesToTheFrontAndNothingElseHappens)
{
    OpenSample();
    SendingDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        // The set is filled in for all three kinds, so that the occupied slot is what stops each
        // action and not a missing value.
        SetUpEmail(25);
        COptExport& set = Sets().GetActive();
        set.m_telegramBotToken = L"123:abc";
        set.m_folderType = 1;
        set.m_cloudType = 3;
        set.m_ftpDomain = set.m_ftpUserName = set.m_ftpPassword = L"x";
        set.m_ftpPort = 21;
        const struct {
            CVantorFrameSender::Slot slot;
            std::function<bool()> action;
        } cases[] = {
            {CVantorFrameSender::kEmail, [&] { return dialog.DoEmail(); }},
            {CVantorFrameSender::kTelegram, [&] { return dialog.DoTelegram(); }},
            {CVantorFrameSender::kUploader, [&] { return dialog.UploadExport(); }},
        };
        auto& host = static_cast<CPrintExpHeadlessHost&>(dialog.GetHost());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.slot);
            PrintExpDlgSendRunning running;
            // The frame gets the address of a local object, so the slot must be cleared before the
            // round ends. The expectation in between is not a fatal one, so the clearing line is
            // reached even when it fails.
            m_frame->SetSender(c.slot, &running);
            EXPECT_FALSE(c.action());
            m_frame->SetSender(c.slot, nullptr);
            EXPECT_EQ(running.broughtToTop, 1);
            EXPECT_TRUE(host.m_balloons.empty()) << "no check ran";
        }
        EXPECT_FALSE(std::filesystem::exists(m_folder.Home() / "Email" / "Preview")) << "nothing was generated";
        EXPECT_FALSE(std::filesystem::exists(m_folder.Home() / "Telegram"));
        // Goes over all slots, because an action could have put a sender of its own into a slot
        // other than the one under test.
        for (int slot = 0; slot < CVantorFrameSender::kSlotCount; ++slot)
            EXPECT_EQ(m_frame->GetSender(static_cast<CVantorFrameSender::Slot>(slot)), nullptr);
    });
}

// The files of the sender's preview, by their extension in lower case.
std::map<std::string, std::vector<std::filesystem::path>> PreviewFiles(const std::filesystem::path& preview)
{
    std::map<std::string, std::vector<std::filesystem::path>> files;
    // A folder that was never written gives an empty map, so the caller's count check fails with a
    // message, where the iterator would throw.
    if (!std::filesystem::is_directory(preview))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(preview)) {
        // Files lying directly in the preview folder are left out; only those in its subfolders
        // count.
        if (!entry.is_regular_file() || entry.path().parent_path() == preview)
            continue;
        // The key keeps its dot and loses its case, so "ID.Txt" is found under ".txt" and a ".Ics"
        // file under ".ics". The lambda takes an unsigned char because tolower is undefined for
        // negative values.
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
        files[extension].push_back(entry.path());
    }
    return files;
}

// Whether a pixel of the image is of a colour, not a grey.
bool HasColouredPixels(const std::filesystem::path& png)
{
    const std::optional<StraightImage> image = ReadPngFile(png);
    if (!image)
        return false;
    // Four bytes make a pixel, and the fourth, alpha, is ignored.
    for (std::size_t i = 0; i + 2 < image->rgba.size(); i += 4) {
        const auto [low, high] = std::minmax({image->rgba[i], image->rgba[i + 1], image->rgba[i + 2]});
        // The spread between the strongest and weakest channel tells colour from grey: (200, 200,
        // 200) gives 0, and (250, 200, 180) gives 70 and counts. The margin of 40 lets slightly
        // tinted greys pass as grey.
        if (high - low > 40)
            return true;
    }
    return false;
}

TEST_F(PrintExpDlgSendTest, TheHandOffWritesTheChosenAttachmentsAndPutsTheSetAndTheGridsThemeBack)
{
    OpenSample();
    SendingDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        CPrintExpSettingsView& page = *dialog.GetSettingsPage();
        ASSERT_NE(page.GetExportGrid(), nullptr);
        // Read before the first export, to be compared after the Telegram run further down.
        const int theme = page.GetExportGrid()->GetTheme();
        SetUpEmail(0);
        COptExport& set = Sets().GetActive();
        set.m_attachImage = set.m_attachPdfXps = true;
        set.m_attachICalendar = false;
        // Neither colour key of the set asks for colour: the images are in colour all the same.
        set.m_color = false;
        set.m_colorImages = false;
        set.m_subfolders = true;
        set.m_objectPerFile = 0;
        // Copied after the last change to the set, so it holds exactly the values that the export
        // has to leave behind.
        const COptExport before = set;
        page.BeginRun();
        EXPECT_TRUE(page.Export(false, nullptr));
        const auto email = PreviewFiles(m_folder.Home() / "Email" / "Preview");
        ASSERT_EQ(email.count(".png"), 1u);
        ASSERT_EQ(email.at(".png").size(), 1u);
        EXPECT_TRUE(HasColouredPixels(email.at(".png")[0])) << "images in colour whatever the set says";
        ASSERT_EQ(email.count(".pdf"), 1u);
        // The check of the document's colours needs an outside tool and is left out where that is
        // not installed; the other checks run regardless. With -singlefile the tool adds no page
        // number, so the picture is named "document.png", as the next check expects.
        if (OutsideToolFound("pdftoppm", "poppler-utils")) {
            const std::filesystem::path drawn = m_folder.Home() / "document";
            ASSERT_EQ(RunCommand({"pdftoppm", "-r", "50", "-png", "-singlefile", email.at(".pdf")[0].string(), drawn.string()})
                          .exitCode, 0);
            EXPECT_FALSE(HasColouredPixels(drawn.string() + ".png")) << "the document in grey";
        }
        EXPECT_EQ(email.count(".ics"), 0u);
        EXPECT_EQ(email.count(".txt"), 1u) << "the item's ID.Txt alone";
        // Pointers to members let one loop compare the three flags and print which values differ.
        for (bool COptExport::*flag : {&COptExport::m_color, &COptExport::m_colorImages, &COptExport::m_subfolders})
            EXPECT_EQ(set.*flag, before.*flag);
        EXPECT_EQ(set.m_exportTo, before.m_exportTo);
        EXPECT_EQ(set.m_objectPerFile, before.m_objectPerFile);

        // A second run in the same dialog, so it also shows that the e-mail run left the set and
        // the page fit for another export.
        SetUpTelegram();
        set.m_telegramAttachImage = true;
        set.m_telegramAttachICalendar = false;
        // Read after the set was prepared and before the run, because the export may switch this
        // flag for the images but must put it back.
        const bool imageTextFiles = set.m_imageTextFiles;
        page.BeginRun();
        EXPECT_TRUE(page.Export(false, nullptr));
        EXPECT_EQ(page.GetExportGrid()->GetTheme(), theme) << "the grid's own theme is back";
        EXPECT_EQ(set.m_exportTo, COptExport::kExportTelegram);
        const auto telegram = PreviewFiles(m_folder.Home() / "Telegram" / "Preview");
        ASSERT_EQ(telegram.count(".png"), 1u);
        EXPECT_EQ(set.m_imageTextFiles, imageTextFiles) << "the links texts were asked for the images alone";
    });
}

// The colours of an image's pixels, as RGB values.
std::set<COLORREF> ImageColours(const std::filesystem::path& png)
{
    // Packed as COLORREF, the pixels can be compared directly with what GetThemeColor returns.
    // Alpha is dropped, and an image that can't be read gives an empty set.
    std::set<COLORREF> colours;
    if (const std::optional<StraightImage> image = ReadPngFile(png)) {
        for (std::size_t i = 0; i + 2 < image->rgba.size(); i += 4)
            colours.insert(RGB(image->rgba[i], image->rgba[i + 1], image->rgba[i + 2]));
    }
    return colours;
}

TEST_F(PrintExpDlgSendTest, TelegramImagesAreDrawnInTheDarkThemeWithTheLinksOfTheirLessonsBeside)
{
    // Were theme 6 the current one, both images would have the same ground and the last
    // expectation could not hold.
    ASSERT_NE(CurrentThemeId, 6) << "the test tells the dark theme from the current one";
    OpenSample();
    CObjs& activities = *m_view->GetDoc()->GetSchool()->GetObjs(kKindActivity);
    // GetNext returns the present element and moves pos on, which is why the loop has no step of
    // its own. Every activity gets the link, so it doesn't matter which lessons the exported week
    // shows.
    for (POSITION pos = activities.m_list.GetHeadPosition(); pos != nullptr;) {
        auto* activity = dynamic_cast<CObjActivity*>(activities.m_list.GetNext(pos));
        ASSERT_NE(activity, nullptr);
        activity->m_strLink = L"https://school.example/lessons";
    }
    SendingDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        CPrintExpSettingsView& page = *dialog.GetSettingsPage();
        SetUpEmail(0);
        COptExport& set = Sets().GetActive();
        set.m_attachImage = true;
        set.m_attachICalendar = false;
        page.BeginRun();
        EXPECT_TRUE(page.Export(false, nullptr));
        const auto email = PreviewFiles(m_folder.Home() / "Email" / "Preview");
        ASSERT_EQ(email.count(".png"), 1u);
        // The single text file is the item's ID.Txt; a links text would make it two.
        EXPECT_EQ(email.at(".txt").size(), 1u) << "an e-mail's image has no links text";

        SetUpTelegram();
        set.m_telegramAttachImage = true;
        set.m_telegramAttachICalendar = false;
        page.BeginRun();
        EXPECT_TRUE(page.Export(false, nullptr));
        const auto telegram = PreviewFiles(m_folder.Home() / "Telegram" / "Preview");
        ASSERT_EQ(telegram.count(".png"), 1u);
        const std::filesystem::path image = telegram.at(".png")[0];
        // The ending is added to the whole name and doesn't replace the extension: "a.png" has its
        // links in "a.png.Txt".
        const std::filesystem::path links = image.string() + ".Txt";
        ASSERT_TRUE(std::filesystem::exists(links)) << "the links text beside the image";
        std::stringstream text;
        text << std::ifstream(links, std::ios::binary).rdbuf();
        EXPECT_NE(text.str().find("https://school.example/lessons"), std::string::npos) << text.str();

        // The free periods' ground is the theme's pane colour.
        const std::set<COLORREF> emailColours = ImageColours(email.at(".png")[0]);
        const std::set<COLORREF> telegramColours = ImageColours(image);
        EXPECT_TRUE(emailColours.contains(GetThemeColor(THEME_PANE_BACK)));
        EXPECT_TRUE(telegramColours.contains(GetThemeColor(THEME_PANE_BACK, 6)));
        // Finding the dark colour alone would not do: the current theme's ground must also be
        // absent, or part of the image was drawn in the wrong theme.
        EXPECT_FALSE(telegramColours.contains(GetThemeColor(THEME_PANE_BACK)));
    });
}

TEST_F(PrintExpDlgSendTest, OkOnTheEmailTargetDeliversTheTeachersMessageWithItsCalendarToTheServer)
{
    SKIP_WITHOUT_SMTP_SERVER();
    OpenSample();
    teacher->m_strEmail = L"ann@x.test";
    SmtpServerOptions serverOptions;
    serverOptions.auth = "PLAIN LOGIN";
    SmtpTestServer server(serverOptions);
    // The server offers only PLAIN and LOGIN, so the user's account store has to permit plain
    // log-in for this host before OK is pressed. The host is the address that the server listens
    // on.
    ASSERT_TRUE(COptAccountStore(COptAccountStore::GetUserFile(), CString())
                    .SetAllowed(COptAccountStore::Permission::PlainLogin, L"127.0.0.1", true));
    SendingDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        SetUpEmail(server.Port());
        // SendMessage returns only when the dialog has handled OK, so the slot can be checked on
        // the next line, while the delivery itself still needs the pumping below.
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(SenderRuns(CVantorFrameSender::kEmail)) << "nothing to export at item "
                                                             << dialog.GetSettingsPage()->GetNothingToExportItem();
        KeepProgressWindow(CVantorFrameSender::kEmail);
        EXPECT_TRUE(PumpUntil([&] { return !SenderRuns(CVantorFrameSender::kEmail); }));
    });
    ASSERT_EQ(server.MessageCount(), 1);
    const std::string mail = server.Inspect(1);
    EXPECT_NE(mail.find("\"subject\": \"Your timetable\""), std::string::npos) << mail;
    EXPECT_NE(mail.find("\"to\": \"ann@x.test\""), std::string::npos) << mail;
    // The pattern has no closing quote, so only the beginning of the text is fixed and more may
    // follow.
    EXPECT_NE(mail.find("\"text\": \"Here it is."), std::string::npos) << mail;
    EXPECT_NE(mail.find(".Ics\""), std::string::npos) << mail;
    EXPECT_NE(mail.find("\"type\": \"text/calendar\""), std::string::npos) << mail;
    const std::filesystem::path sent = m_folder.Home() / "Email" / "Outbox" / "Sent";
    // is_empty throws if the folder doesn't exist, so a message that was never filed fails the
    // test in that case too.
    EXPECT_FALSE(std::filesystem::is_empty(sent));
}

TEST_F(PrintExpDlgSendTest, OkOnTheTelegramTargetAsksTheBotItsNamesAndSendsTheCalendarToTheTeachersChat)
{
    SKIP_WITHOUT_FAKE_BOT();
    OpenSample();
    // Written as a local number: the dash and the leading 0 go and the set's country code 972
    // comes in front, giving 972541234567. The bot's chat list below holds that form, and the last
    // expectation looks for it in the request.
    teacher->m_strPhone = L"054-1234567";
    test::FakeBot bot;
    bot.Write("chats", "972541234567,123\n");
    SendingDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        SetUpTelegram();
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        // Both names are already there when OK returns, so the bot is asked during the handling of
        // OK and not later by the sender.
        EXPECT_EQ(Sets().GetActive().m_telegramBotName, L"Ann");
        EXPECT_EQ(Sets().GetActive().m_telegramBotUserName, L"ann_bot");
        ASSERT_TRUE(SenderRuns(CVantorFrameSender::kTelegram));
        KeepProgressWindow(CVantorFrameSender::kTelegram);
        EXPECT_TRUE(PumpUntil([&] { return !SenderRuns(CVantorFrameSender::kTelegram); }));
    });
    const auto documents = bot.Requests("sendDocument");
    ASSERT_EQ(documents.size(), 1u);
    // The file is the last part of the request.
    const nlohmann::json& file = documents[0]["parts"].back();
    EXPECT_EQ(file["name"], "document");
    EXPECT_EQ(file["type"], "text/calendar");
    EXPECT_TRUE(file["data"].get<std::string>().starts_with("BEGIN:VCALENDAR\r\n"));
    EXPECT_EQ(bot.Requests("telegramChats")[0]["lines"], nlohmann::json::array({"972541234567"}));
}

TEST_F(PrintExpDlgSendTest, ARefusedBotTokenPointsAtItsItemWithTheBotApisTextAndStartsNothing)
{
    SKIP_WITHOUT_FAKE_BOT();
    OpenSample();
    test::FakeBot bot;
    // The line gives the method to refuse, the status and the body of the answer, so the bot turns
    // down the token at getMe, before a message could be sent.
    bot.Write("refusals", "getMe 401 {\"ok\":false,\"error_code\":401,\"description\":\"Unauthorized\"}\n");
    SendingDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        SetUpTelegram();
        auto& host = static_cast<CPrintExpHeadlessHost&>(dialog.GetHost());
        // Called directly and not through OK, because the return value is part of what is tested.
        EXPECT_FALSE(dialog.DoTelegram());
        ASSERT_EQ(host.m_balloons.size(), 1u);
        EXPECT_EQ(host.m_balloons[0].item, 88);
        EXPECT_EQ(host.m_balloons[0].timeout, 5000);
        EXPECT_FALSE(SenderRuns(CVantorFrameSender::kTelegram));

        // An empty token is caught by the dialog's own check, with its own text at the same item
        // 88. The host keeps earlier balloons, so the count rises to 2 and the new one is at index
        // 1.
        Sets().GetActive().m_telegramBotToken.Empty();
        EXPECT_FALSE(dialog.DoTelegram());
        ASSERT_EQ(host.m_balloons.size(), 2u);
        EXPECT_EQ(host.m_balloons[1].item, 88);
        EXPECT_EQ(host.m_balloons[1].text, L"Please enter this value.");
    });
    EXPECT_TRUE(bot.Requests("sendMessage").empty());
}

TEST_F(PrintExpDlgSendTest, OkOnACalendarExportToAnFtpServerUploadsTheWrittenFilesOverTls)
{
    // Two Python packages are needed, one for the FTP server and one for its TLS side; the test is
    // skipped if either is missing.
    SKIP_UNLESS_NET_SERVERS_RUN("pyftpdlib", "python3-pyftpdlib");
    SKIP_UNLESS_NET_SERVERS_RUN("OpenSSL", "python3-openssl");
    OpenSample();
    const NetTestServer server("ftp_test_server.py", {"--cert", NetTestCertificates::Get()->serverBoth.string()});
    CStringA target;
    target.Format("127.0.0.1:%d", server.Port());
    // The set keeps a host name while the connection goes to the local server's port. The key has
    // to match the domain and port given to the set below, here 2121.
    CInternetRequest::MapConnection("ftp.school.example:2121", target);
    SendingDialog dialog(*options, -1, m_frame);
    dialog.Run([&] {
        SetUpEmail(0);
        COptExport& set = Sets().GetActive();
        set.m_exportTo = COptExport::kExportCalendar;
        // Folder type 1 and cloud type 3, together with a target that writes files, are what make
        // OK start the uploader after the export.
        set.m_folderType = 1;
        set.m_cloudType = 3;
        set.m_ftpDomain = L"ftp.school.example";
        set.m_ftpPort = 2121;
        // Fails if the default changes, since the test would then no longer cover active mode, in
        // which the server opens the data connection back to the client.
        EXPECT_FALSE(set.m_ftpPassive) << "the set's default, active mode";
        set.m_ftpFolder = L"web";
        set.m_ftpUserName = L"anna";
        set.m_ftpPassword = L"secret";
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(SenderRuns(CVantorFrameSender::kUploader));
        KeepProgressWindow(CVantorFrameSender::kUploader);
        EXPECT_TRUE(PumpUntil([&] { return !SenderRuns(CVantorFrameSender::kUploader); }));
    });
    // The mapping was made by a static call and would outlast this test, so the same key is given
    // an empty target.
    CInternetRequest::MapConnection("ftp.school.example:2121", "");
    const std::string stored = server.Read("stored");
    EXPECT_NE(stored.find(".Ics\n"), std::string::npos) << stored;
    // Position 0 means that AUTH is the very first command, so neither user name nor password went
    // over the line unprotected.
    EXPECT_EQ(server.Read("commands").find("AUTH"), 0u) << "protected before the log-in";
    // Fatal on purpose, because the calls below would throw on a missing folder. "web" is the
    // folder named in the set.
    ASSERT_TRUE(std::filesystem::is_directory(server.Folder() / "home" / "web"));
    EXPECT_FALSE(std::filesystem::is_empty(server.Folder() / "home" / "web"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(server.Folder() / "home" / "web")) {
        if (entry.is_regular_file()) {
            // A file can be created on the server and stay empty if the data connection fails, so
            // its name alone would not prove the upload.
            EXPECT_GT(entry.file_size(), 0u) << entry.path();
        }
    }
}

}  // namespace
