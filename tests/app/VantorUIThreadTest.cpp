/*
 * Runs real document threads against an application object whose main window only counts the
 * closes it is asked for, and checks what each thread finds, shares and leaves behind. Threads are
 * created suspended, given their fields, then resumed; the test's own thread must keep draining
 * messages to see the close that follows the last thread's end. The lookup tests instead register
 * threads by hand and compare the answers given on different threads. The last test repeats the
 * whole run in child processes and checks their exit code.
 */
#include "app/VantorApp.h"
#include "app/VantorChildFrame.h"
#include "app/VantorMainFrame.h"
#include "app/VantorPlainView.h"
#include "app/VantorProgramServices.h"
#include "app/VantorUIThread.h"
#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "document/VantorDoc.h"
#include "document/VantorDocView.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/UtilMessageDlg.h"
#include "foundation/files/UtilErrorText.h"
#include "platform/mfc/DocTemplate.h"
#include "tests/document/TestTimetableFiles.h"
#include "vocabulary/PhraseLookup.h"

#include "foundation/threads/UtilWorkingThread.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/display/SystemParameters.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/ErrorCodes.h"
#include "tests/app/TestFrameWithoutStatusBar.h"
#include "tests/app/TestRegisteredThread.h"
#include "tests/app/TestThreadClient.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/RecordingPrograms.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace test {
namespace {

// The process's hidden window, counting the closes it is asked for instead of closing.
class CountingHiddenWindow final : public CFrameWnd {
public:
    std::atomic<int> m_closes = 0;

private:
    // WM_CLOSE is not passed on, because the default handling would destroy the window. It
    // therefore survives the first request, and a second one can be counted.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_CLOSE)
            return CFrameWnd::WindowProc(message, wParam, lParam);
        ++m_closes;
        return 0;
    }
};

// The application object with its services, its hidden window on the test's thread, and document
// threads started as start-up starts them.
class UIThreadTest : public testing::Test {
protected:
    UIThreadTest()
    {
        // Both flags are globals of the process, so they are cleared before and after each test; a
        // flag left set would change how the next test's threads end.
        g_bRestartFlag = false;
        g_bExitCodeFlag = false;
        // Made with new and not deleted here, since a CFrameWnd deletes itself when its window is
        // destroyed.
        m_hidden = new CountingHiddenWindow;
        EXPECT_TRUE(m_hidden->LoadFrame(20, WS_OVERLAPPEDWINDOW));
        m_app.m_pMainWnd = m_hidden;
    }
    ~UIThreadTest() override
    {
        // Cleared first, so the application holds no pointer to the window while it is being
        // destroyed.
        m_app.m_pMainWnd = nullptr;
        m_hidden->DestroyWindow();
        g_bRestartFlag = false;
        g_bExitCodeFlag = false;
    }

    // A document thread without a display, given no file: it ends at once.
    static void StartThreadWithoutDisplay(CVantorThreadClient* client = nullptr)
    {
        auto* thread = static_cast<CVantorUIThread*>(
            AfxBeginThread(RUNTIME_CLASS(CVantorUIThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        // An ASSERT in a helper returns from the helper only; the calling test goes on and then
        // fails at its wait for the close.
        ASSERT_NE(thread, nullptr);
        // These fields have to be set while the thread is suspended, because the thread may run to
        // its end as soon as it is resumed.
        thread->m_bWithoutDisplay = true;
        thread->SetClient(client);
        thread->ResumeThread();
    }
    // Drains messages on each try, since the hidden window belongs to this thread and handles
    // nothing unless it is pumped. True means at least one close; a test that needs exactly one
    // has to wait on and read the counter.
    bool HiddenWindowAskedToClose()
    {
        return Eventually([this] {
            DrainMessages();
            return m_hidden->m_closes > 0;
        });
    }

    FileTestFolder m_folder;
    // Declaration order matters: the vocabulary is built from the application, and members are
    // destroyed in reverse, so the vocabulary and services go before the application they were
    // made with.
    CVantorApp m_app;
    CVantorProgramServices m_services;
    // Read afresh: an earlier test's phrases would point at image lists its application deleted.
    EnglishVocabulary m_vocabulary{m_app};
    CountingHiddenWindow* m_hidden;
};

struct Answers {
    CVantorUIThread* thread = nullptr;
    CVantorAppThreadGlobals* globals = nullptr;
    // Starts as an impossible handle, so a null in the result shows that the lookup really
    // answered null.
    HWND mainWindow = reinterpret_cast<HWND>(-1);
};

// The answers depend on the calling thread, so this has to run on the thread under test.
Answers Lookups()
{
    return {GetCurrentUIThread(), GetThreadGlobals(), GetThreadMainWnd()};
}

TEST_F(UIThreadTest, TheMainThreadAndUnregisteredThreadsGetNullAndTheDefaultBlock)
{
    const Answers main = Lookups();
    EXPECT_EQ(main.thread, nullptr);
    EXPECT_EQ(main.mainWindow, nullptr);
    ASSERT_NE(main.globals, nullptr);
    Answers other;
    // The join finishes the write to other before it is read below.
    std::thread([&other] { other = Lookups(); }).join();
    EXPECT_EQ(other.thread, nullptr);
    EXPECT_EQ(other.globals, main.globals) << "one default block for the process";
    EXPECT_EQ(main.globals->m_text.minimumSize, 65);
    EXPECT_TRUE(main.globals->m_bTextCell);
}

TEST_F(UIThreadTest, AWorkerEnteredForAThreadGetsItsOwnerAndItsGlobalsButNoMainWindow)
{
    RegisteredThread owner;
    EXPECT_EQ(GetCurrentUIThread(), &owner.m_thread);
    Answers worker;
    std::thread([&] {
        // The entry counts for this thread only while the object lives, so the lookup is made
        // inside its scope.
        CVantorAppThreadAddRemoveToMap entry(&owner.m_thread);
        worker = Lookups();
    }).join();
    EXPECT_EQ(worker.thread, &owner.m_thread);
    // The thread object serves as its own block of globals, so its address is the expected answer
    // for both lookups.
    EXPECT_EQ(worker.globals, &owner.m_thread);
    EXPECT_EQ(worker.mainWindow, nullptr);
}

// What the working threads of a test found, each on its own thread.
struct WorkingThreadAnswers {
    Answers child;
    Answers grandchild;
    std::atomic<bool> done = false;
};

// The flag is set last. Once the test reads it as true, both answers are complete, because the
// child stored its own before it started this thread.
int AnswerAsGrandchild(LPVOID parameter)
{
    auto& answers = *static_cast<WorkingThreadAnswers*>(parameter);
    answers.grandchild = Lookups();
    answers.done = true;
    return 0;
}

int AnswerAndStartAnother(LPVOID parameter)
{
    static_cast<WorkingThreadAnswers*>(parameter)->child = Lookups();
    StartWorkingThread(&AnswerAsGrandchild, "grandchild", parameter, THREAD_PRIORITY_NORMAL, 0);
    return 0;
}

TEST_F(UIThreadTest, AWorkingThreadFindsTheThreadThatStartedItButNotItsStartersStarter)
{
    CVantorAppThreadGlobals* defaults = nullptr;
    // A plain thread that nobody registered supplies the default block to compare with. It is
    // asked before the owner is registered.
    std::thread([&defaults] { defaults = GetThreadGlobals(); }).join();
    RegisteredThread owner;
    WorkingThreadAnswers answers;
    ASSERT_NE(StartWorkingThread(&AnswerAndStartAnother, "child", &answers, THREAD_PRIORITY_NORMAL, 0), nullptr);
    // Also keeps answers alive long enough: it lies on this stack, and both working threads write
    // to it through the pointer.
    ASSERT_TRUE(Eventually([&answers] { return answers.done.load(); }));
    EXPECT_EQ(answers.child.thread, &owner.m_thread);
    EXPECT_EQ(answers.child.globals, &owner.m_thread);
    // The lookup goes back one step only. The child was started by the registered test thread and
    // finds its owner; the grandchild was started by the child and gets null and the default
    // block.
    EXPECT_EQ(answers.grandchild.thread, nullptr);
    EXPECT_EQ(answers.grandchild.globals, defaults);
}

TEST_F(UIThreadTest, TheGlobalsSaveGivesAnOperationItsOwnSettingsForItsTimeOnly)
{
    RegisteredThread owner;
    {
        // The changes are made through GetThreadGlobals while the save is alive. After the inner
        // scope ends, the owner must read 65 and -1, not the 80 and 7 written here.
        CVantorAppThreadGlobalsSave save;
        GetThreadGlobals()->m_text.minimumSizeSet = true;
        GetThreadGlobals()->m_text.minimumSize = 80;
        GetThreadGlobals()->m_cellState[0] = 7;
    }
    EXPECT_FALSE(owner.m_thread.m_text.minimumSizeSet);
    EXPECT_EQ(owner.m_thread.m_text.minimumSize, 65);
    EXPECT_EQ(owner.m_thread.m_cellState[0], -1);
}

TEST_F(UIThreadTest, UnregisteringAThreadTakesTheWorkersEnteredForItAlong)
{
    RegisteredThread owner;
    EXPECT_EQ(GetCurrentVantorAppThread(), &owner.m_thread);
    std::atomic<bool> entered = false;
    std::atomic<bool> release = false;
    CVantorAppThread* ownerWhileEntered = nullptr;
    // Starts with the owner's address, so the final null can only come from the worker's second
    // lookup.
    CVantorAppThread* ownerAfterItLeft = &owner.m_thread;
    std::thread worker([&] {
        CVantorAppThreadAddRemoveToMap entry(&owner.m_thread);
        ownerWhileEntered = GetCurrentVantorAppThread();
        entered = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The worker asked before; the owner it remembers has gone meanwhile.
        ownerAfterItLeft = GetCurrentVantorAppThread();
    });
    ASSERT_TRUE(Eventually([&entered] { return entered.load(); }));
    // Called while the worker is still inside its entry; the worker spins until release is set,
    // which fixes the order of the two lookups around this call.
    owner.m_thread.UnregisterThread();
    EXPECT_EQ(GetCurrentVantorAppThread(), nullptr);
    {
        // The map's lock is held for this check only and given up before the worker is released
        // and joined.
        CUtilThreadSafeLock lock(GetUIThreadMap());
        EXPECT_TRUE(GetUIThreadMap().empty());
    }
    release = true;
    worker.join();
    EXPECT_EQ(ownerWhileEntered, &owner.m_thread);
    EXPECT_EQ(ownerAfterItLeft, nullptr);
}

TEST_F(UIThreadTest, TwoThreadsEndingAtOnceEndTheProcessOnce)
{
    StartThreadWithoutDisplay();
    StartThreadWithoutDisplay();
    ASSERT_TRUE(HiddenWindowAskedToClose());
    // The first close is already counted here. The pause gives a second one time to arrive, and
    // draining delivers it, so the check for exactly one means something.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    DrainMessages();
    EXPECT_EQ(m_hidden->m_closes, 1);
    EXPECT_EQ(m_app.ExitInstance(), 0);
}

TEST_F(UIThreadTest, WithTheRestartFlagTheLastThreadStartsTheProgramOnce)
{
    RecordingPrograms programs;
    programs.AddRecorder("vantor-stand-in");
    m_app.m_strProgramFile = L"vantor-stand-in";
    g_bRestartFlag = true;
    StartThreadWithoutDisplay();
    StartThreadWithoutDisplay();
    ASSERT_TRUE(HiddenWindowAskedToClose());
    // Asks for two runs though one is expected, so that a second start within the 500 milliseconds
    // would be caught and not missed by stopping at the first.
    const auto runs = programs.WaitForRuns(2, std::chrono::milliseconds(500));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], RecordingPrograms::ProgramRun{"vantor-stand-in"}) << "started without arguments";
}

TEST_F(UIThreadTest, AProgramAskedForAtTheEndStartsWithItsArgumentsOnlyAsTheLastThreadEndsAndInPlaceOfARestart)
{
    RecordingPrograms programs;
    programs.AddRecorder("vantor-stand-in");
    programs.AddRecorder("vantor-upgraded");
    m_app.m_strProgramFile = L"vantor-stand-in";
    // The restart flag is set as well, so the single run expected below proves that the requested
    // program replaces the restart and is not started in addition to it.
    g_bRestartFlag = true;
    m_app.StartProgramAtEnd(L"vantor-upgraded", CString(programs.Scratch().c_str()), L"-upgrade");
    EXPECT_TRUE(programs.WaitForRuns(1, std::chrono::milliseconds(200)).empty()) << "nothing before the end";
    StartThreadWithoutDisplay();
    StartThreadWithoutDisplay();
    ASSERT_TRUE(HiddenWindowAskedToClose());
    const auto runs = programs.WaitForRuns(2, std::chrono::milliseconds(500));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (RecordingPrograms::ProgramRun{"vantor-upgraded", "-upgrade"}));
}

TEST_F(UIThreadTest, TheExitCodeFlagGivesItsCodeWhateverTheRunGave)
{
    // Such a thread otherwise ends the process with 0, as the test of two threads shows, so the
    // flagged code must come from the flag.
    g_bExitCodeFlag = true;
    StartThreadWithoutDisplay();
    ASSERT_TRUE(HiddenWindowAskedToClose());
    EXPECT_EQ(m_app.ExitInstance(), kFlaggedExitCode);
}

TEST_F(UIThreadTest, AThreadsSharingClientIsReleasedOnceAsTheThreadEnds)
{
    // The client lies on this stack and the thread uses it until its end. The releases are read
    // only after ExitInstance, when the thread's end has been waited for.
    RecordingThreadClient client;
    StartThreadWithoutDisplay(&client);
    ASSERT_TRUE(HiddenWindowAskedToClose());
    EXPECT_EQ(m_app.ExitInstance(), 0);
    EXPECT_EQ(client.m_releases, 1);
}

TEST_F(UIThreadTest, AThreadWhoseFrameCannotBeMadeSaysSoAndEndsTheProcessWithOne)
{
    auto* thread = new ThreadWithoutStatusBar;
    // Capturing starts before the thread can write, and ends before the checks, so that the
    // captured text can serve as the failure message.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(thread->CreateThread());
    const bool closed = HiddenWindowAskedToClose();
    const int exitCode = m_app.ExitInstance();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(closed);
    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(said.find("Failed to create status bar"), std::string::npos) << said;
    CUtilThreadSafeLock lock(GetUIThreadMap());
    EXPECT_TRUE(GetUIThreadMap().empty());
}

TEST_F(UIThreadTest, ANewWindowOpensAt1024By768CentredNotAtTheStoredPlacement)
{
    // The stored position and size all differ from the expected ones, so a window that used them
    // would fail the width and height checks.
    m_app.WriteProfileInt(L"Options", L"MainSizeX", 10);
    m_app.WriteProfileInt(L"Options", L"MainSizeY", 20);
    m_app.WriteProfileInt(L"Options", L"MainSizeWidth", 1200);
    m_app.WriteProfileInt(L"Options", L"MainSizeHeight", 900);
    auto* thread = static_cast<CVantorUIThread*>(
        AfxBeginThread(RUNTIME_CLASS(CVantorUIThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    ASSERT_NE(thread, nullptr);
    thread->m_bNewWindow = true;
    thread->ResumeThread();
    HWND frame = nullptr;
    // The lambda also stores the handle in frame, so the window tested last is the one measured
    // below.
    ASSERT_TRUE(Eventually([&] { return (frame = thread->GetMainWnd()) != nullptr && IsWindowVisible(frame); }));
    RECT placed{};
    GetWindowRect(frame, &placed);
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(placed.right - placed.left, 1024);
    EXPECT_EQ(placed.bottom - placed.top, 768);
    // Halving can round, hence the tolerance of 1. With a work area from 0 to 1079 the middle is
    // 539; a window 768 high has its middle at 539 when placed at 155 and at 540 when placed at
    // 156, and both pass.
    EXPECT_NEAR((placed.left + placed.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((placed.top + placed.bottom) / 2, (work.top + work.bottom) / 2, 1);
    // Posted, because the frame belongs to another thread, and this one has to go on to drain its
    // own messages.
    PostMessage(frame, WM_CLOSE, 0, 0);
    ASSERT_TRUE(HiddenWindowAskedToClose());
}

// The process's first window after the profile had no image style, or a later start's.
class FirstRunThreadTest : public UIThreadTest {
protected:
    // Whether a balloon owned by the new window is up once the balloons' show delay has passed; the
    // window is closed after.
    bool NewWindowShowsABalloon(bool firstRun)
    {
        // Set before the thread exists and put back when the function returns, after the thread
        // has ended.
        const ScopedValue<bool> migrated(g_bStyleMigrated, firstRun);
        // Takes down a balloon left from before, so that the current tip cannot be an older one.
        HideTip();
        auto* thread = static_cast<CVantorUIThread*>(
            AfxBeginThread(RUNTIME_CLASS(CVantorUIThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        if (thread == nullptr)
            return false;
        thread->m_bNewWindow = true;
        thread->ResumeThread();
        HWND frame = nullptr;
        EXPECT_TRUE(Eventually([&] { return (frame = thread->GetMainWnd()) != nullptr && IsWindowVisible(frame); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // Served after the balloon's timer.
        SendMessage(frame, WM_NULL, 0, 0);
        // Only a tip owned by this frame counts. The first run polls for it; the later run looks
        // once, since polling for something that should stay absent would use up the whole waiting
        // time.
        const auto ownBalloon = [frame] {
            const HWND tip = CCtrlTip::CurrentTipWindow();
            return tip != nullptr && ::GetWindow(tip, GW_OWNER) == frame;
        };
        // A loaded machine may serve the balloon's timer later still.
        const bool shown = firstRun ? Eventually(ownBalloon) : ownBalloon();
        // The window is closed only after shown has its value, because closing the owner would
        // take the balloon with it.
        PostMessage(frame, WM_CLOSE, 0, 0);
        EXPECT_TRUE(HiddenWindowAskedToClose());
        HideTip();
        // The thread still ends its run under the application's lock: waited for as the program's
        // exit waits for it, before the application goes with the test.
        m_app.ExitInstance();
        return shown;
    }
};

TEST_F(FirstRunThreadTest, TheFirstRunsWindowPointsAtItsConfigurationButton)
{
    EXPECT_TRUE(NewWindowShowsABalloon(true));
}

TEST_F(FirstRunThreadTest, ALaterRunsWindowShowsNoBalloon)
{
    EXPECT_FALSE(NewWindowShowsABalloon(false));
}

// The message boxes of the document threads.
struct ThreadBox {
    CString text;
    CString caption;
};
// Document threads add boxes while the test's thread reads them, so each access to the vector is
// made under this lock.
std::mutex g_threadBoxesLock;
std::vector<ThreadBox> g_threadBoxes;

// Runs on the thread that raises the box and answers at once, so no modal box holds that thread
// up.
int RecordThreadBox(const CString& text, const CDataStringID& caption, UINT)
{
    std::lock_guard lock(g_threadBoxesLock);
    g_threadBoxes.push_back({text, caption.GetText()});
    return IDOK;
}

void AddDocumentTemplate(CWinApp& app)
{
    // The application takes over the template and deletes it, so the caller keeps no pointer.
    app.AddDocTemplate(new CMultiDocTemplate(129, RUNTIME_CLASS(CVantorDocView), RUNTIME_CLASS(CVantorChildFrame),
        RUNTIME_CLASS(CVantorPlainView)));
}

// The thread's main window once it is shown, with its view when one is awaited.
HWND StartWindowOn(const CVantorFileDesc& desc, bool withView)
{
    auto* thread = static_cast<CVantorUIThread*>(
        AfxBeginThread(RUNTIME_CLASS(CVantorUIThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (thread == nullptr)
        return nullptr;
    // The description is copied into the thread before it runs, so the caller's object need not
    // outlive this call.
    thread->m_FileDesc = desc;
    thread->m_bNewWindow = true;
    thread->ResumeThread();
    HWND frame = nullptr;
    // Polls until the window is visible and, if asked, has a view. A caller gets null both when no
    // thread was made and when the time ran out.
    const bool shown = Eventually([&] {
        frame = thread->GetMainWnd();
        return frame != nullptr && IsWindowVisible(frame) && (!withView || thread->GetViewWnd() != nullptr);
    });
    return shown ? frame : nullptr;
}

// Document threads with windows that open the file named for them, as the first one opens the file of
// the command line.
class WindowThreadTest : public UIThreadTest {
protected:
    // The recorded boxes are global, so those of an earlier test are dropped before the recorder
    // is installed.
    WindowThreadTest()
    {
        g_threadBoxes.clear();
        SetDataMessageBox(&RecordThreadBox);
        AddDocumentTemplate(m_app);
    }

    // The lock covers the count only. The result is a snapshot that a document thread may outdate
    // at once, so tests poll where the number can still change.
    static int OpenDocuments()
    {
        CUtilThreadSafeLock lock(g_OpenDocuments);
        return static_cast<int>(g_OpenDocuments.GetCount());
    }
};

TEST_F(WindowThreadTest, AFileNamedThatIsNotThereIsReportedAndTheWindowShowsTheStartArea)
{
    const CString missing = m_folder.Path(L"Mistyped.plorx8").c_str();
    // No view is awaited, because no document opens and the wait would run out.
    const HWND frame = StartWindowOn(CVantorFileDesc(missing, CString(), -1), false);
    ASSERT_NE(frame, nullptr);
    // The box comes from the document thread and need not be there yet when the window shows.
    ASSERT_TRUE(Eventually([] {
        std::lock_guard lock(g_threadBoxesLock);
        return !g_threadBoxes.empty();
    }));
    {
        std::lock_guard lock(g_threadBoxesLock);
        ASSERT_EQ(g_threadBoxes.size(), 1u);
        EXPECT_EQ(g_threadBoxes[0].caption, L"Mistyped");
        const CString native(m_folder.Native("Mistyped.plorx8").wstring().c_str());
        // Expected are the phrase, an empty line, the native path and, on a line of its own, the
        // system's text for the error. The caption is the file name without its extension.
        EXPECT_EQ(g_threadBoxes[0].text, GetPhrase(5847) + L"\n\n" + native + L"\n" + GetSystemErrorText(ERROR_FILE_NOT_FOUND));
    }
    EXPECT_EQ(OpenDocuments(), 0);
    EXPECT_FALSE(std::filesystem::exists(m_folder.Native("Mistyped.plorx8"))) << "no new file made either";
    PostMessage(frame, WM_CLOSE, 0, 0);
    ASSERT_TRUE(HiddenWindowAskedToClose());
}

TEST_F(WindowThreadTest, TwoWindowsOnOneFileShareItsDocumentWhichTheLastToCloseDeletes)
{
    const CString path = m_folder.Path(L"week.plorx8").c_str();
    ASSERT_TRUE(WriteTimetableFile(path, L""));
    const CVantorFileDesc desc = TimetableDesc(path, L"");
    const HWND first = StartWindowOn(desc, true);
    // Starts only after the first window has its view, so the second thread meets a document that
    // is already open.
    const HWND second = StartWindowOn(desc, true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(OpenDocuments(), 1);
    {
        CUtilThreadSafeLock lock(g_OpenDocuments);
        POSITION position = g_OpenDocuments.GetStartPosition();
        CString key;
        void* document = nullptr;
        // The count was 1 just before, so the first entry is the only one, and its two frames show
        // that both windows share it.
        g_OpenDocuments.GetNextAssoc(position, key, document);
        EXPECT_EQ(static_cast<CVantorDoc*>(document)->CountFrames(), 2);
    }
    PostMessage(first, WM_CLOSE, 0, 0);
    ASSERT_TRUE(Eventually([first] { return !IsWindow(first); }));
    // The window is gone, but its thread may still be ending. The pause gives a wrongly early
    // deletion time to show before the count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(OpenDocuments(), 1) << "kept for the other window";
    EXPECT_EQ(m_hidden->m_closes, 0);
    PostMessage(second, WM_CLOSE, 0, 0);
    ASSERT_TRUE(HiddenWindowAskedToClose());
    // Polled, because the close request may be seen before the table is empty.
    EXPECT_TRUE(Eventually([] { return OpenDocuments() == 0; }));
}

// The program's run from its hidden window on, in a process of its own: two document windows on one
// file closed one after the other, the run that ends as the last asks the hidden window to close, the
// application object's end and then the process's, which exits with the run's code.
[[noreturn]] void RunTwoDocumentWindowsToTheProcessEnd()
{
    // Stays -1 if any preparation fails, so the process exits with a code other than 0 and the run
    // counts as failed.
    int runResult = -1;
    {
        // These objects live in an inner scope because std::exit does not destroy the locals of
        // the functions it leaves; their destructors have to run before it.
        FileTestFolder folder;
        CVantorApp app;
        CVantorProgramServices services;
        EnglishVocabulary vocabulary{app};
        AddDocumentTemplate(app);
        const CString path = folder.Path(L"week.plorx8").c_str();
        auto hidden = std::make_unique<CVantorAppMainWindow>();
        if (WriteTimetableFile(path, L"") && hidden->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW)) {
            // The unique_ptr would delete the object if the frame could not be loaded. Once
            // loaded, the window deletes itself, so ownership is released here.
            app.m_pMainWnd = hidden.release();
            const CVantorFileDesc desc = TimetableDesc(path, L"");
            const HWND first = StartWindowOn(desc, true);
            const HWND second = StartWindowOn(desc, true);
            if (first != nullptr && second != nullptr) {
                PostMessage(first, WM_CLOSE, 0, 0);
                Eventually([first] { return !IsWindow(first); });
                // Posted before Run starts. Run then pumps this thread's messages, including the
                // request to close the hidden window, and gives back the code the process exits
                // with.
                PostMessage(second, WM_CLOSE, 0, 0);
                runResult = app.Run();
            }
        }
    }
    std::exit(runResult);
}

// A fault of the end shows in some runs only, as the threads' ends fall.
TEST(ProgramExitTest, AHundredRunsWithTwoDocumentWindowsEachEndWithoutAHeapFault)
{
    // In this style the child starts the test program anew and runs up to the statement under
    // test, instead of going on from a fork that would carry over only the calling thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each run has a process of its own, so no state passes from one to the next. ASSERT stops at
    // the first run that fails, and the message names its number.
    for (int run = 0; run < 100; ++run)
        ASSERT_EXIT(RunTwoDocumentWindowsToTheProcessEnd(), testing::ExitedWithCode(0), "") << "run " << run;
}

}  // namespace
}  // namespace test
