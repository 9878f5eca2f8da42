/*
 * Drives the main frame window with real timetable files and checks what opening, showing,
 * closing, remote changes and drops leave behind. A test writes its files, scripts the answers to
 * password questions, calls the frame or sends it messages, and then compares the frame, the
 * thread's document and the recorded message boxes. Closing has two stages, the window first and
 * the document second, and several tests stop between them to see that the document stays with the
 * thread and can be shown again. A remote change packs page and mode into an int, which
 * WM_APP_OPEN_DATABASE_AT later takes to restore them. Test dialogs and loading windows are plain
 * functions, so what they record sits in globals that have to be cleared before use.
 */
#include "app/VantorFrameDialogs.h"
#include "app/VantorFrameView.h"
#include "controls/BaseDialog.h"
#include "controls/CtrlTip.h"
#include "document/VantorDoc.h"
#include "document/VantorFrameMessages.h"
#include "foundation/files/UtilFolder.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/frames/MDIChildWnd.h"
#include "platform/mfc/View.h"
#include "platform/ui/shell/DropFiles.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/sync/Event.h"
#include "platform/win/KernelObject.h"
#include "platform/win/NativePath.h"
#include "platform/win/NativeText.h"
#include "platform/win/sync/Wait.h"
#include "tests/app/TestDocumentWindow.h"
#include "tests/app/TestProgramCopy.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace test {
namespace {

// An auto-reset event, as the document sends with a remote change.
struct AnswerEvent {
    AnswerEvent() = default;
    ~AnswerEvent() { CloseHandle(handle); }
    // A copy would hold the same handle, and the second destructor would close it again.
    AnswerEvent(const AnswerEvent&) = delete;
    AnswerEvent& operator=(const AnswerEvent&) = delete;

    // Starts unsignalled, and a successful wait resets it, so one event can serve for several
    // answers in turn.
    HANDLE handle = CreateEvent(nullptr, FALSE, FALSE, nullptr);
};

class MainFrameDocumentsTest : public DocumentWindowTest {
protected:
    // The index found for the command goes straight into GetButton, so the command has to be one
    // that the caption strip carries.
    bool MenuButtonEnabled(UINT command)
    {
        CCtrlToolBar& strip = Frame().GetCaptionStrip();
        return strip.GetButton(strip.CommandToIndex(command)).m_enabled;
    }
    CString Title()
    {
        CString title;
        Frame().GetWindowText(title);
        return title;
    }
    // The ASSERT leaves only this helper: a test that calls it goes on after a missing child frame
    // and has to guard its own pointers.
    void ExpectShown()
    {
        CMDIChildWnd* const child = Frame().GetChildFrame();
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(child->IsZoomed());
        EXPECT_TRUE(child->IsWindowVisible());
        EXPECT_NE(Frame().GetFrameView(), nullptr);
        // The view is reached in three ways: through the frame, the thread and GetCurrentView. All
        // three have to agree, or commands could act on a view other than the one shown.
        EXPECT_EQ(Thread().GetView(), Frame().GetFrameView()) << "the view registered with its thread";
        EXPECT_EQ(GetCurrentView(), Frame().GetFrameView());
        EXPECT_TRUE(Frame().IsDocumentShown());
        // The start area and its page take the place of a document, so both have to be hidden
        // while one is shown.
        EXPECT_FALSE(Frame().GetMDIClient().GetStartArea().IsWindowVisible());
        EXPECT_FALSE(Frame().GetMDIClient().GetStartPage().IsWindowVisible());
        EXPECT_TRUE(MenuButtonEnabled(ID_MENU_EDIT));
        EXPECT_TRUE(MenuButtonEnabled(ID_MENU_VIEW));
        EXPECT_NE(Title().Find(L"(Offline)"), -1) << static_cast<const char*>(CStringA(Title()));
    }
    // Closes the window before the document it shows, then empties the records. The loops over
    // cases rely on that: they compare the whole list of questions and the exact number of boxes,
    // so leftovers from one case would fail the next.
    void CloseAll()
    {
        EXPECT_TRUE(Frame().CloseDocumentWindow());
        Frame().CloseDocument();
        Boxes().clear();
        m_passwords.m_retries.clear();
        m_passwords.m_answers.clear();
    }
};

TEST_F(MainFrameDocumentsTest, FilesOpenAsTheirPasswordsAllowAndStayAsTheyWere)
{
    WriteTimetable(L"open.plorx8");
    ASSERT_TRUE(WriteTimetableParts(Path(L"cut.plorx8"), L"", {{L"T", L"<T><t i=\"T1\" N=\"Tom\"/></T>"}, {L"A", L"<A/>"}}));
    const std::string whole = m_folder.ReadFile("cut.plorx8");
    // Cuts the last 40 bytes off, which leaves the beginning of the file intact and its end
    // missing. The file has to be longer than that, since the subtraction is unsigned.
    m_folder.WriteFile("cut.plorx8", whole.substr(0, whole.size() - 40));
    ASSERT_TRUE(WriteTimetableFile(Path(L"secret.plorx8"), L"pass1!"));
    // Stands for a password handed over together with the file, before any question is put.
    const CString wrongDigest = GetPasswordDigest(L"wrong");
    const struct {
        const char* name;
        const wchar_t* file;
        CString passwordEntry;
        // Taken in turn by the questions: an empty string is an answer without a password, nullopt
        // is a cancel.
        std::deque<std::optional<CString>> answers;
        bool opened;
        // False is a first question, true one that follows a refused password. Answers a, b,
        // pass1! give false, true, true. A wrong password given with the file counts as the first
        // try, so there the first question is already true.
        std::vector<bool> retries;  // of the questions asked, in turn
        UINT boxStyle;              // 0: no box
    } cases[] = {
        {"an unprotected file, not asked", L"open.plorx8", CString(), {}, true, {}, 0},
        {"a damaged container", L"cut.plorx8", CString(), {CString()}, false, {false}, 0x38},
        {"wrong, wrong, right", L"secret.plorx8", CString(), {CString(L"a"), CString(L"b"), CString(L"pass1!")}, true,
            {false, true, true}, 0},
        {"a wrong password given with the file", L"secret.plorx8", wrongDigest, {CString(L"pass1!")}, true, {true}, 0},
        {"wrong once more after a given one", L"secret.plorx8", wrongDigest, {CString(L"a"), std::nullopt}, false,
            {true, true}, 0},
        {"a cancel", L"secret.plorx8", CString(), {std::nullopt}, false, {false}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept to show below that opening leaves the file's bytes alone, whether it succeeds or
        // fails.
        const std::string before = m_folder.ReadFile(static_cast<const char*>(CStringA(c.file)));
        m_passwords.m_answers = c.answers;
        CVantorFileDesc desc(Path(c.file), c.passwordEntry, c.passwordEntry.IsEmpty() ? -1 : 5);
        Frame().OpenFile(desc, nullptr);
        // Comparing the whole list checks the number of questions as well as their kind: one
        // question too many fails even when its flag would be right.
        EXPECT_EQ(m_passwords.m_retries, c.retries);
        if (c.opened) {
            ExpectShown();
            EXPECT_NE(Thread().GetDocument(), nullptr);
        } else {
            // A failed or cancelled opening must leave neither a document with the thread nor a
            // view in the frame, and the title goes without any file name.
            EXPECT_EQ(Thread().GetDocument(), nullptr);
            EXPECT_EQ(Frame().GetView(), nullptr);
            EXPECT_EQ(Title(), L"Merova Calvaro");
        }
        // A refused or cancelled password gives no box, only the damaged file does. This is an
        // ASSERT because the box is read by index next.
        ASSERT_EQ(Boxes().size(), c.boxStyle != 0 ? 1u : 0u);
        if (c.boxStyle != 0) {
            EXPECT_EQ(Boxes()[0].style, c.boxStyle);
            // The name can be fixed here because the cut file is the only case with a box.
            EXPECT_EQ(Boxes()[0].caption, L"cut");
            EXPECT_NE(Boxes()[0].text.Find(L"invalid format"), -1);
        }
        EXPECT_EQ(m_folder.ReadFile(static_cast<const char*>(CStringA(c.file))), before);
        CloseAll();
    }
}

TEST_F(MainFrameDocumentsTest, WithoutThePasswordDialogAFileWithoutAPasswordOpensAndAProtectedOneStaysClosed)
{
    // With no dialog to ask, the question counts as cancelled. The unprotected file never gets as
    // far as a question and opens as usual.
    SetPasswordDialogs(nullptr);
    WriteTimetable(L"open.plorx8");
    ASSERT_TRUE(WriteTimetableFile(Path(L"secret.plorx8"), L"pass1!"));
    const std::string before = m_folder.ReadFile("secret.plorx8");
    Frame().OpenFile(CVantorFileDesc(Path(L"open.plorx8"), CString(), -1), nullptr);
    ExpectShown();
    CloseAll();
    Frame().OpenFile(CVantorFileDesc(Path(L"secret.plorx8"), CString(), -1), nullptr);
    EXPECT_EQ(Thread().GetDocument(), nullptr);
    EXPECT_EQ(Frame().GetView(), nullptr);
    EXPECT_TRUE(Boxes().empty()) << "a cancel, not a failure";
    EXPECT_EQ(m_folder.ReadFile("secret.plorx8"), before);
}

TEST_F(MainFrameDocumentsTest, ALocalFileGoesFirstIntoTheRecentFilesAndTheProfileTheSampleDoesNot)
{
    // The sample lies beside the program: a copy of the test program has a folder of its own.
    if (!InOwnProgramCopy())
        return;
    // The same folder is needed in two forms: this one for the filesystem calls, the Windows form
    // below for the frame and the file writer.
    const std::filesystem::path samples =
        std::filesystem::path(NativePathFromWindows(GetModuleFolder()).value()) / "Sample" / "High School";
    std::filesystem::create_directories(samples);
    const CString sample = GetModuleFolder() + L"Sample\\High School\\Test Week.plorx8";
    ASSERT_TRUE(WriteTimetableParts(sample, L"", {{L"T", L"<T><t i=\"T1\" N=\"Tom\"/></T>"}}));
    WriteTimetable(L"week.plorx8");
    CUtilRecentList& recent = Frame().GetMDIClient().GetRecentFiles();
    // An older entry, so that the opened file can be seen to go above it and push it to second
    // place.
    recent.AddToTop(CUtilRecentFile(L"C:\\other.plorx8", false));
    recent.SetNote(Path(L"week.plorx8"), L"ignored: not listed");

    Open(L"week.plorx8");
    EXPECT_EQ(recent[0].m_path, Path(L"week.plorx8"));
    EXPECT_EQ(recent[1].m_path, L"C:\\other.plorx8");
    // A second list with the same section and entry names reads what was stored in the profile,
    // not what the frame's list holds in memory.
    CUtilRecentList stored(L"Recent Files", L"DataFile%d", 100);
    stored.LoadFromProfile();
    EXPECT_EQ(stored[0].m_path, Path(L"week.plorx8"));

    Frame().OpenFile(WithoutPassword(sample), nullptr);
    EXPECT_NE(Frame().GetView(), nullptr);
    EXPECT_EQ(recent[0].m_path, Path(L"week.plorx8"));
    // The second list has its own copy of the entries, so it has to be loaded again to notice a
    // write made by opening the sample.
    stored.LoadFromProfile();
    EXPECT_EQ(stored[0].m_path, Path(L"week.plorx8"));
    EXPECT_EQ(Title(), L"Test Week (Offline) - Merova Calvaro");
    CloseAll();
    // The parent is the Sample folder, so both levels made above go. It comes after CloseAll, when
    // the frame has let go of the file.
    std::filesystem::remove_all(samples.parent_path());
}

TEST_F(MainFrameDocumentsTest, ASecondWindowOnTheFileSharesItsDocument)
{
    WriteTimetable(L"week.plorx8");
    Open(L"week.plorx8");
    CVantorDoc* const shown = Thread().GetDocument();
    ASSERT_NE(shown, nullptr);
    CVantorDoc* other = nullptr;
    // Joined at once, so the pointer written by the other thread can be read afterwards without a
    // lock.
    std::thread([&] {
        RegisteredThread second;
        other = GetOrCreateDocument(WithoutPassword(Path(L"week.plorx8")), nullptr);
        // Leaves while the registration is still alive, since it works on that registration's
        // thread object.
        LeaveDocument(second.m_thread);
    }).join();
    // Only the addresses are compared: the same path has to give the same document, not a second
    // one loaded from the file.
    EXPECT_EQ(other, shown);
    EXPECT_EQ(Thread().GetDocument(), shown) << "the other thread's leaving keeps it for this one";
}

TEST_F(MainFrameDocumentsTest, AFileMovedAwayIsReportedAsNotFoundUnderItsPathInTheSystemsForm)
{
    WriteTimetable(L"week.plorx8");
    const CString path = Path(L"week.plorx8");
    // The file is made first and then renamed, so the folder exists and only the file itself is
    // missing.
    std::filesystem::rename(*NativePathFromWindows(path), *NativePathFromWindows(Path(L"moved.plorx8")));
    Frame().OpenFile(WithoutPassword(path), nullptr);
    EXPECT_EQ(Thread().GetDocument(), nullptr);
    ASSERT_EQ(Boxes().size(), 1u);
    const CString& text = Boxes()[0].text;
    EXPECT_NE(text.Find(L"cannot be found"), -1) << static_cast<const char*>(CStringA(text));
    // A missing file and a damaged one have to be told apart, so the wording for damage must not
    // appear.
    EXPECT_EQ(text.Find(L"invalid format"), -1);
    CString native = path;
    // The expected form has forward slashes: dir\week.plorx8 becomes dir/week.plorx8. The check
    // for a backslash below then rules out that the Windows form is in the text as well.
    native.Replace(L'\\', L'/');
    EXPECT_NE(text.Find(native), -1) << "the file, as the system names it";
    EXPECT_EQ(text.Find(L'\\'), -1);
    EXPECT_EQ(Boxes()[0].caption, L"week");
    EXPECT_FALSE(std::filesystem::exists(*NativePathFromWindows(path))) << "nothing made in its place";
    CloseAll();
}

TEST_F(MainFrameDocumentsTest, AFileWithBytesInvertedIsReportedDamagedAndNothingOfItIsShownOrWritten)
{
    WriteTimetable(L"week.plorx8");
    const std::string bytes = m_folder.ReadFile("week.plorx8");
    // Makes sure that both damaged places lie inside the file. With the smallest size let through,
    // 101, the half is 50 and bytes 50 to 52 are changed; the other place covers 41 to 43.
    ASSERT_GT(bytes.size(), 100u);
    for (const std::size_t offset : {std::size_t{41}, bytes.size() / 2}) {
        // Starts from the undamaged bytes in each round, so the second round has only its own
        // three bytes changed.
        std::string damaged = bytes;
        // Inverting all bits changes a byte whatever its value, which writing a fixed value would
        // not guarantee.
        for (std::size_t at = offset; at < offset + 3; ++at)
            damaged[at] = static_cast<char>(~damaged[at]);
        m_folder.WriteFile("damaged.plorx8", damaged);
        Open(L"damaged.plorx8");
        EXPECT_EQ(Thread().GetDocument(), nullptr) << "offset " << offset;
        EXPECT_EQ(Frame().GetChildFrame(), nullptr) << "offset " << offset;
        EXPECT_FALSE(Frame().IsDocumentShown()) << "offset " << offset;
        EXPECT_TRUE(Frame().GetMDIClient().GetStartArea().IsWindowVisible()) << "offset " << offset;
        ASSERT_EQ(Boxes().size(), 1u) << "offset " << offset;
        EXPECT_EQ(Boxes()[0].text, GetPhrase(5770)) << "offset " << offset;
        // The damaged file must stay as it is: no repair and no saving over it.
        EXPECT_EQ(m_folder.ReadFile("damaged.plorx8"), damaged) << "offset " << offset;
        CloseAll();
    }
}

TEST_F(MainFrameDocumentsTest, TheShownFilesFrameworkDocumentAndChildFrameCarryItsPathAndName)
{
    WriteTimetable(L"week.plorx8");
    Open(L"week.plorx8");
    CMDIChildWnd* const child = Frame().GetChildFrame();
    ASSERT_NE(child, nullptr);
    // This is the framework's CDocument, reached through the view, while the thread's GetDocument
    // gives a CVantorDoc. The path and title are checked on the framework's one.
    CDocument* const shown = Frame().GetView()->GetDocument();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetPathName(), Path(L"week.plorx8"));
    EXPECT_EQ(shown->GetTitle(), L"week");
    CString caption;
    child->GetWindowText(caption);
    EXPECT_EQ(caption, L"week") << "the tab's text";
    CloseAll();
}

TEST_F(MainFrameDocumentsTest, ShowingAShownDocumentOnlySwitchesPageAndModeAndOpenFileKeepsThem)
{
    WriteTimetable(L"week.plorx8");
    Open(L"week.plorx8");
    // Kept to compare the address afterwards: a rebuilt window would have another view.
    CView* const view = Frame().GetView();
    Frame().ShowDocument(CVantorThreadView::kPageReports, CVantorThreadView::kModeDailyChanges, FALSE);
    EXPECT_EQ(Frame().GetView(), view) << "no new window";
    EXPECT_EQ(Frame().GetFrameView()->GetViewPage(), CVantorThreadView::kPageReports);
    EXPECT_EQ(Frame().GetFrameView()->GetScheduleMode(), CVantorThreadView::kModeDailyChanges);

    WriteTimetable(L"other.plorx8");
    // Opened without closing the first file, so the page and mode set above have to carry over to
    // the new file's view.
    Open(L"other.plorx8");
    ASSERT_NE(Frame().GetFrameView(), nullptr);
    EXPECT_EQ(Frame().GetCurrentFile().m_path, Path(L"other.plorx8"));
    EXPECT_EQ(Frame().GetFrameView()->GetViewPage(), CVantorThreadView::kPageReports);
    EXPECT_EQ(Frame().GetFrameView()->GetScheduleMode(), CVantorThreadView::kModeDailyChanges);
    CloseAll();
}

TEST_F(MainFrameDocumentsTest, AFirstShowingGivesTheOfflineMessageAndAnEmptyInstitutionTheWizardAReshowNeither)
{
    const std::filesystem::path samples =
        std::filesystem::path(NativePathFromWindows(GetModuleFolder()).value()) / "Sample" / "High School";
    std::filesystem::create_directories(samples);
    const CString sample = GetModuleFolder() + L"Sample\\High School\\Empty.plorx8";
    ASSERT_TRUE(WriteTimetableFile(sample, L""));
    WriteTimetable(L"week.plorx8");

    Open(L"week.plorx8");
    EXPECT_EQ(g_testViewScript.notice, L"Working offline. Any changes will not be saved.");
    // Seven letters and the carriage return make the eight characters compared, so the first line
    // is checked in full and the rest is left open.
    EXPECT_EQ(g_testViewScript.message.Left(8), L"Offline\r");
    EXPECT_EQ(g_testViewScript.messageTime, 8000);
    EXPECT_EQ(g_testViewScript.wizards, 0);

    // Cleared so that the counts and texts below come from the second opening alone.
    g_testViewScript = TestViewScript();
    Frame().OpenFile(WithoutPassword(sample), nullptr);
    EXPECT_EQ(g_testViewScript.wizards, 1) << "a sample with an empty institution";
    EXPECT_EQ(CCtrlTip::CurrentTipWindow(), nullptr) << "the wizard, not the tip";
    EXPECT_EQ(g_testViewScript.message, L"") << "no offline message for a sample";

    // The window rebuilt after a change from the server.
    g_testViewScript = TestViewScript();
    int stored = 0;
    AnswerEvent answered;
    // Sent from the frame's own thread, so the handler has finished when the call returns: stored
    // is filled and the window is gone.
    Frame().SendMessage(WM_APP_REMOTE_CHANGE_APPLIED, reinterpret_cast<WPARAM>(answered.handle),
        reinterpret_cast<LPARAM>(&stored));
    EXPECT_EQ(Frame().GetView(), nullptr);
    // Hands the stored page and mode back. The document stayed with the thread, so this is a
    // reshowing and not a first showing: the notice comes again, the wizard and the timed message
    // do not.
    Frame().SendMessage(WM_APP_OPEN_DATABASE_AT, static_cast<WPARAM>(stored));
    ASSERT_NE(Frame().GetView(), nullptr);
    EXPECT_EQ(g_testViewScript.wizards, 0);
    EXPECT_EQ(g_testViewScript.message, L"");
    EXPECT_EQ(g_testViewScript.notice, L"Working offline. Any changes will not be saved.");
    CloseAll();
    std::filesystem::remove_all(samples.parent_path());
}

// A modal dialog of the program that runs the test's code as it opens.
class ScriptedDialog final : public CBaseDialog {
public:
    explicit ScriptedDialog(CWnd& parent) : CBaseDialog(kAnyDialogTemplate, &parent) {}

    // Has to be set before DoModal, as calling an empty std::function throws.
    std::function<void(ScriptedDialog&)> atInit;

private:
    static constexpr UINT kAnyDialogTemplate = 20102;

    BOOL OnInitDialog() override
    {
        // The base class goes first, so the test's code runs on an initialised dialog, and its
        // result is passed on unchanged.
        const BOOL result = CBaseDialog::OnInitDialog();
        atInit(*this);
        return result;
    }
};

TEST_F(MainFrameDocumentsTest, ARemoteChangeClosesTheWindowOrEndsTheDialogAndIsAnsweredOnEveryPath)
{
    WriteTimetable(L"week.plorx8");
    Open(L"week.plorx8");
    Frame().ShowDocument(CVantorThreadView::kPageReports, CVantorThreadView::kModeAutomatic, FALSE);
    // A plain handle is all the sending thread needs, so it stays away from the frame object,
    // which belongs to this thread.
    const HWND frame = Frame().m_hWnd;
    AnswerEvent answered;
    // From another thread this call blocks until the frame's thread has taken the message. This
    // thread therefore has to process messages before it may join the sender.
    const auto send = [frame, &answered](int& stored) {
        SendMessage(frame, WM_APP_REMOTE_CHANGE_APPLIED, reinterpret_cast<WPARAM>(answered.handle),
            reinterpret_cast<LPARAM>(&stored));
    };
    // Processes messages between short looks at the event. A blocking wait here could hang, with
    // the sender waiting for this thread and this thread for the answer. The successful look also
    // resets the event for the next change.
    const auto answeredSoon = [&answered] {
        return Eventually([&answered] {
            DrainMessages();
            return WaitForSingleObject(answered.handle, 0) == WAIT_OBJECT_0;
        });
    };

    // With a dialog open, sent from another thread: the dialog ends with -1, and the message comes
    // again once it has gone.
    int stored = 0;
    std::thread sender;
    ScriptedDialog dialog(Frame());
    // Starts the sender only once the dialog is initialising, so the change arrives while the
    // dialog is open and not before.
    dialog.atInit = [&](ScriptedDialog&) { sender = std::thread([&] { send(stored); }); };
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_NE(Frame().GetView(), nullptr) << "not before the dialog has gone";
    EXPECT_TRUE(answeredSoon());
    sender.join();
    // The page is in the low word and the mode in the high word: page 2 with mode 1, for example,
    // would give 0x00010002.
    EXPECT_EQ(stored, MAKELONG(CVantorThreadView::kPageReports, CVantorThreadView::kModeAutomatic));
    EXPECT_EQ(Frame().GetView(), nullptr);
    EXPECT_NE(Thread().GetDocument(), nullptr) << "the thread keeps its document";

    // Without a window shown, only the answer.
    int untouched = 7;
    // No view is left from the first change, so the value must not be written. The 7 would show
    // any write, while the event still has to be signalled or the side that waits for it would
    // never go on.
    sender = std::thread([&] { send(untouched); });
    EXPECT_TRUE(answeredSoon());
    sender.join();
    EXPECT_EQ(untouched, 7);

    // Uses the value from the first change: the second one found no window and had no page or mode
    // to give.
    Frame().SendMessage(WM_APP_OPEN_DATABASE_AT, static_cast<WPARAM>(stored));
    ASSERT_NE(Frame().GetFrameView(), nullptr);
    EXPECT_EQ(Frame().GetFrameView()->GetViewPage(), CVantorThreadView::kPageReports);
    EXPECT_EQ(Frame().GetFrameView()->GetScheduleMode(), CVantorThreadView::kModeAutomatic);
    CloseAll();
}

// The database dialog as the Database command shows it, with what the window showed meanwhile.
struct DatabaseDialogSeen {
    int runs = 0;
    // Starts as true so that a dialog that never ran cannot pass for one that found the window
    // closed.
    bool viewWhileOpen = true;
};
DatabaseDialogSeen g_databaseDialogSeen;

// Returns at once, like a dialog closed straight away, so the command can be followed from start
// to end within a single call.
void RunTestDatabaseDialog(CVantorMainFrame& frame)
{
    ++g_databaseDialogSeen.runs;
    g_databaseDialogSeen.viewWhileOpen = frame.GetView() != nullptr;
}

// The loading windows made, each told whether it keeps a picture of the window it covers.
std::vector<bool> g_loadingPictures;

class TestLoadingWindow final : public CVantorLoadingWindow {
public:
    // Created without WS_VISIBLE: a real window handle, but nothing appears on the screen during
    // the tests.
    TestLoadingWindow() { m_window.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr); }
    ~TestLoadingWindow() override
    {
        // There is nothing to destroy if the creation failed or the window has gone by another
        // way.
        if (m_window.m_hWnd != nullptr)
            m_window.DestroyWindow();
    }
    CWnd& GetWindow() override { return m_window; }
    HWND GetProgressBar() const override { return nullptr; }
    HWND GetProgressText() const override { return nullptr; }

private:
    CWnd m_window;
};

// Adds one entry for each window made, so the list gives both their number and their order.
std::unique_ptr<CVantorLoadingWindow> MakeTestLoadingWindow(bool keepsPicture)
{
    g_loadingPictures.push_back(keepsPicture);
    return std::make_unique<TestLoadingWindow>();
}

TEST_F(MainFrameDocumentsTest, TheDatabaseCommandClosesTheWindowForItsDialogAndShowsItAgainWhereItWas)
{
    // Both records are globals and may hold values from an earlier test.
    g_databaseDialogSeen = DatabaseDialogSeen();
    g_loadingPictures.clear();
    CVantorFrameDialogs dialogs;
    dialogs.runDatabaseDialog = &RunTestDatabaseDialog;
    dialogs.makeLoadingWindow = &MakeTestLoadingWindow;
    SetFrameDialogs(dialogs);
    WriteTimetable(L"week.plorx8");
    Open(L"week.plorx8");
    // A list of exactly one entry also shows that opening a file makes a single loading window.
    EXPECT_EQ(g_loadingPictures, std::vector<bool>{false}) << "nothing to picture before the first window";
    EXPECT_FALSE(Frame().IsLoadingWindowUp());
    Frame().ShowDocument(CVantorThreadView::kPageReports, CVantorThreadView::kModeAutomatic, FALSE);

    // The command is sent, not posted, so the dialog has run and the window is back when the call
    // returns.
    Frame().SendMessage(WM_COMMAND, ID_DATABASE);
    EXPECT_EQ(g_databaseDialogSeen.runs, 1);
    EXPECT_FALSE(g_databaseDialogSeen.viewWhileOpen);
    ASSERT_NE(Frame().GetFrameView(), nullptr);
    EXPECT_EQ(Frame().GetFrameView()->GetViewPage(), CVantorThreadView::kPageReports);
    EXPECT_EQ(Frame().GetFrameView()->GetScheduleMode(), CVantorThreadView::kModeAutomatic);

    // The Schedule command shows the document the thread kept, the remote change covers the old window.
    Frame().CloseDocumentWindow();
    // CloseDocument was not called, so the thread still has its document and the command needs no
    // file to open.
    Frame().SendMessage(WM_COMMAND, ID_SCHEDULE);
    EXPECT_NE(Frame().GetView(), nullptr);
    int stored = 0;
    AnswerEvent answered;
    Frame().SendMessage(WM_APP_REMOTE_CHANGE_APPLIED, reinterpret_cast<WPARAM>(answered.handle),
        reinterpret_cast<LPARAM>(&stored));
    // The loading window spans two messages: the remote change puts it up and the reopening takes
    // it down. Without the second message it would stay.
    EXPECT_TRUE(Frame().IsLoadingWindowUp()) << "over the window until it is shown again";
    EXPECT_FALSE(Frame().LoadingWindowCoversFrame()) << "with a picture of the old window";
    Frame().SendMessage(WM_APP_OPEN_DATABASE_AT, static_cast<WPARAM>(stored));
    EXPECT_FALSE(Frame().IsLoadingWindowUp());
    // The last one made is the one for the remote change, when there was an old window to picture.
    EXPECT_EQ(g_loadingPictures.back(), true);
    // Takes the test's functions out again, so that later tests do not run them.
    SetFrameDialogs({});
    CloseAll();
}

// The frame closed by the window manager while its file loads, as the load's progress lets the close through.
HWND g_frameClosedWhileLoading = nullptr;

// Sends the close from the middle of the load, before the loading window exists. The global handle
// has to be set before the file is opened.
std::unique_ptr<CVantorLoadingWindow> MakeLoadingWindowAsTheFrameIsClosed(bool keepsPicture)
{
    ::SendMessage(g_frameClosedWhileLoading, WM_CLOSE, 0, 0);
    return MakeTestLoadingWindow(keepsPicture);
}

TEST_F(MainFrameDocumentsTest, AWindowClosedWhileItsFileLoadsShowsTheFileAndThenCloses)
{
    CVantorFrameDialogs dialogs;
    dialogs.makeLoadingWindow = &MakeLoadingWindowAsTheFrameIsClosed;
    SetFrameDialogs(dialogs);
    g_frameClosedWhileLoading = Frame().m_hWnd;
    WriteTimetable(L"week.plorx8");
    Open(L"week.plorx8");
    SetFrameDialogs({});
    // The frame must have survived the close sent during the load, or the checks that follow would
    // ask about a destroyed window.
    ASSERT_TRUE(::IsWindow(g_frameClosedWhileLoading));
    EXPECT_TRUE(Frame().IsDocumentShown());
    EXPECT_NE(Frame().GetChildFrame(), nullptr);
    // The close has been put off, not begun: the file is shown first.
    EXPECT_FALSE(Frame().IsClosing());
    // The close comes once more, from the thread's loop; taken here, the fixture's end destroys the frame.
    MSG close;
    // PeekMessage returns posted messages, so success shows that the close was queued again. The
    // filter covers WM_CLOSE alone and leaves other messages in the queue.
    EXPECT_TRUE(::PeekMessage(&close, g_frameClosedWhileLoading, WM_CLOSE, WM_CLOSE, PM_REMOVE));
}

// The import's part as the drops reach it.
std::vector<CString> g_importedFiles;

// Several files come as one string with a bar between them, so the number of entries is the number
// of imports started, not of files.
void RecordImport(CVantorMainFrame&, const CString& files)
{
    g_importedFiles.push_back(files);
}

class DropTest : public MainFrameDocumentsTest {
protected:
    DropTest()
    {
        g_importedFiles.clear();
        CVantorFrameDialogs dialogs;
        dialogs.startImport = &RecordImport;
        SetFrameDialogs(dialogs);
        // The frame has to be registered for drops, since it is the window that Drop expects to
        // receive them.
        Frame().DragAcceptFiles(TRUE);
    }
    ~DropTest() override { SetFrameDialogs({}); }

    void Drop(std::initializer_list<const wchar_t*> names)
    {
        std::vector<std::string> paths;
        for (const wchar_t* name : names)
            paths.push_back(m_folder.Native(static_cast<const char*>(CStringA(name))).string());
        CRect window;
        Frame().GetMDIClient().GetWindowRect(&window);
        // The point lies over the MDI client, yet the drop has to reach the frame. A failure here
        // leaves only Drop, not the test that called it.
        ASSERT_EQ(PostDroppedFiles(window.CenterPoint(), paths), Frame().m_hWnd);
        // The drop waits in the queue, so nothing has happened until the messages are processed.
        DrainMessages();
    }
};

TEST_F(DropTest, ATimetableOpensDataFilesGoToTheImportTogetherAndOtherFilesAreIgnored)
{
    // The upper-case extension shows that files are recognised whatever the case of their names.
    WriteTimetable(L"Week.PLORX8");
    m_folder.WriteFile("A.CSV");
    m_folder.WriteFile("b.txt");
    m_folder.WriteFile("picture.png");
    const struct {
        const char* name;
        bool withView;
        std::initializer_list<const wchar_t*> files;
        bool opens;
        // Only whether it is null matters: the check below builds the expected string itself, from
        // full paths.
        const wchar_t* imported;  // null: nothing
    } cases[] = {
        {"a timetable on the start area", false, {L"Week.PLORX8"}, true, nullptr},
        {"data files on the start area", false, {L"A.CSV", L"b.txt"}, false, nullptr},
        {"data files on a view", true, {L"A.CSV", L"b.txt"}, false, L"A.CSV|b.txt"},
        {"a picture on a view", true, {L"picture.png"}, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withView)
            Open(L"Week.PLORX8");
        g_importedFiles.clear();
        m_passwords.m_answers = {CString()};  // the dropped file's password: none
        Drop(c.files);
        // A view is there either because the drop opened the timetable or because one was open
        // already. Data files must not close it, nor open one on the start area.
        EXPECT_EQ(Frame().GetView() != nullptr, c.opens || c.withView);
        if (c.opens) {
            EXPECT_EQ(Frame().GetCurrentFile().m_path, Path(L"Week.PLORX8"));
        }
        if (c.imported) {
            // One entry for two files: they go to the import in a single call.
            ASSERT_EQ(g_importedFiles.size(), 1u);
            EXPECT_EQ(g_importedFiles[0], Path(L"A.CSV") + L"|" + Path(L"b.txt"));
        } else {
            EXPECT_TRUE(g_importedFiles.empty());
        }
        CloseAll();
    }
}

TEST_F(DropTest, ATimetableDroppedWhileAModalDialogIsOpenIsIgnored)
{
    WriteTimetable(L"week.plorx8");
    CRect window;
    Frame().GetMDIClient().GetWindowRect(&window);
    const std::string path = m_folder.Native("week.plorx8").string();
    m_passwords.m_answers = {CString()};  // would it open, it would open without one
    // Dropped as the dialog opens: its owner, disabled meanwhile, takes no drop of its own.
    const HWND droppedOn = PostDroppedFiles(window.CenterPoint(), {path});
    ScriptedDialog dialog(Frame());
    // Posted, not called directly, so the cancel queues up after the drop and the dialog stays
    // open until its loop has run.
    dialog.atInit = [](ScriptedDialog& open) { open.PostMessage(WM_COMMAND, IDCANCEL); };
    dialog.DoModal();
    // Processes whatever is left once the frame is enabled again, so a drop merely delayed would
    // still open the file and fail the test.
    DrainMessages();
    // Shows that the drop did go to the frame, so the missing view means it was ignored and not
    // that it missed its target.
    EXPECT_EQ(droppedOn, Frame().m_hWnd);
    EXPECT_EQ(Frame().GetView(), nullptr);
    EXPECT_EQ(Thread().GetDocument(), nullptr);
}

}  // namespace
}  // namespace test
