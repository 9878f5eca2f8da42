/*
 * Drives reloads, refreshes and renames of a document that frames on several threads have open at
 * once. A ReloadFrame owns a thread with a main window and, if asked for, a view; frames that open
 * the same descriptor share one document. A reload sends the frames a notice, waits for their
 * answers and afterwards sends each answer back with the order to reopen, and the scripted windows
 * record what arrives. Work on a document runs on the thread of a frame that has it open, while
 * the test's own thread reads the records through a lock or atomic counters.
 */
#include "document/VantorDoc.h"
#include "document/VantorFrameMessages.h"

#include "foundation/threads/UtilProgress.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "model/SchedTime.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/institution/ObjSchool.h"
#include "schedule/bulk/MoveAllSettings.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/sync/Event.h"
#include "tests/document/TestAppThreads.h"
#include "tests/document/TestDocFileSchool.h"
#include "tests/document/TestDocWindows.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/cells/SchedDocument.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace test {
namespace {

// A message a frame sends another frame's thread while it answers.
constexpr UINT kReloadPingMessage = WM_USER + 77;
// What a view that found the document busy posts itself, to read it later.
constexpr UINT kViewReadLaterMessage = WM_USER + 78;

// A main frame on a thread of its own, entered in the thread map, with a view when asked for. The
// frame answers the reload's notice with its value, or first runs what the test gives, or drops its
// window instead of answering; the view answers the refresh of the days with its agreement.
class ReloadFrame {
public:
    // The handlers capture this object but run only when messages arrive, so they can be made
    // before the other members are in use. The thread is entered in the map last, when its id and
    // windows are filled in, because from then on others may send to it.
    ReloadFrame(TestThreadMap& map, int value, bool withView = false)
        : m_map(map), m_value(value), m_frameScript(FrameHandler()), m_viewScript(ViewHandler())
    {
        // A window belongs to the thread that creates it, and its messages are handled there.
        // Creating both on m_ui lets the frame answer while the test's thread does something else.
        m_ui.Run([this, withView] {
            thread.m_threadId = GetCurrentThreadId();
            thread.m_mainWnd = m_frameScript.Create();
            if (withView) {
                thread.m_viewWnd = m_viewScript.Create(thread.m_mainWnd, WS_CHILD);
                thread.m_hasView = true;
            }
        });
        m_map.Enter(thread);
    }
    // The order counts: the thread leaves the document first, then the map, so that no new notice
    // is addressed to it; then what is still queued is handled, and only then the window goes. The
    // window work runs on m_ui, since only the creating thread can destroy a window.
    ~ReloadFrame()
    {
        m_ui.Run([this] { LeaveDocument(thread); });
        m_map.Leave(thread);
        m_ui.Run([this] {
            // A record posted to the view is the view's to release.
            DrainMessages();
            // A frame told to vanish has already destroyed its window.
            if (IsWindow(thread.m_mainWnd))
                DestroyWindow(thread.m_mainWnd);
        });
    }
    // The handlers hold this object's address, so a copy would have scripts that report to the
    // original.
    ReloadFrame(const ReloadFrame&) = delete;
    ReloadFrame& operator=(const ReloadFrame&) = delete;

    // The first frame to open a descriptor creates the document and reads its contents; a later
    // one gets the same document, finds it initialized and reads nothing. The work runs on the
    // frame's thread, and the result is handed out through the captured variable.
    CVantorDoc* Open(const CVantorFileDesc& desc)
    {
        CVantorDoc* document = nullptr;
        m_ui.Run([&] {
            document = GetOrCreateDocument(desc, nullptr);
            if (!document->IsInitialized())
                document->InitializeContents();
        });
        return document;
    }
    void Run(const std::function<void()>& work) { m_ui.Run(work); }
    HWND Frame() const { return thread.m_mainWnd; }

    // Returns a copy made under the lock, because the frame's thread may still be adding to the
    // list.
    std::vector<int> Reopened() const
    {
        std::lock_guard lock(m_lock);
        return m_reopened;
    }
    int Told() const { return m_told; }
    std::size_t Captions() const { return m_frameScript.Seen({WM_APP_UPDATE_CAPTION}).size(); }
    int Pinged() const { return m_pinged; }
    std::vector<int> ViewCodes() const
    {
        std::lock_guard lock(m_lock);
        return m_viewCodes;
    }

    TestAppThread thread{0};
    // Runs on the frame's thread after the notice has arrived and before the answer is given, thus
    // while the sender still waits.
    std::function<void()> beforeAnswer;
    // What the view reads of the document at each operation it is sent and at each read it put off.
    std::function<void(HWND view)> viewReads;
    // When set, the frame destroys its window on the notice, writes no value and does not set the
    // event.
    bool vanishes = false;
    // When false, the event stays unset, so the sender can finish only by finding out that this
    // frame need not be waited for.
    bool answers = true;
    bool agrees = true;

private:
    // Returns no value for messages it does not know, which leaves them to the script's own
    // handling.
    ScriptedWindow::Handler FrameHandler()
    {
        return [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_APP_REMOTE_CHANGE_APPLIED) {
                // Counted before any of the switches is looked at, so a frame that vanishes or
                // stays silent still counts as told.
                ++m_told;
                if (vanishes) {
                    DestroyWindow(window);
                    return 0;
                }
                if (beforeAnswer)
                    beforeAnswer();
                if (!answers)
                    return 0;
                *reinterpret_cast<int*>(lParam) = m_value;
                // Has to follow the writing of the value: the waiting thread may read it as soon
                // as the event is set, and may then give up the variable it is in.
                SetEvent(reinterpret_cast<HANDLE>(wParam));
                return 0;
            }
            if (message == WM_APP_OPEN_DATABASE_AT) {
                std::lock_guard lock(m_lock);
                // The value that comes back with the order to reopen is the one this frame
                // answered with, which lets the tests check that the answers were not mixed up.
                m_reopened.push_back(static_cast<int>(wParam));
                return 0;
            }
            if (message == kReloadPingMessage) {
                ++m_pinged;
                return 0;
            }
            return std::nullopt;
        };
    }
    ScriptedWindow::Handler ViewHandler()
    {
        return [this](HWND view, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            // Runs before m_lock is taken, so a read that waits for the document does not also
            // block a caller of ViewCodes.
            if ((message == WM_APP_THREAD_CALL || message == kViewReadLaterMessage) && viewReads)
                viewReads(view);
            if (message != WM_APP_THREAD_CALL)
                return message == kViewReadLaterMessage ? std::optional<LRESULT>(0) : std::nullopt;
            std::lock_guard lock(m_lock);
            m_viewCodes.push_back(static_cast<int>(wParam));
            auto* data = reinterpret_cast<CUtilWorkingThreadMessageData*>(lParam);
            // Data that owns its slots was posted: nobody waits for an answer, and the view has to
            // release it. Other data belongs to a sender who is still waiting, so it is only read
            // or filled in.
            if (data != nullptr && data->OwnsSlots()) {
                ReleasePosted(static_cast<int>(wParam), data);
                return 0;
            }
            // The sender's bool is reached through the first slot, and the view's agreement is
            // written there before the message returns.
            if (wParam == kOpRefreshDaySchedules)
                *static_cast<bool*>(data->m_slots[0]) = agrees;
            return 0;
        };
    }

    TestThreadMap& m_map;
    const int m_value;
    // Mutable, so that the const getters can lock it.
    mutable std::mutex m_lock;
    std::vector<int> m_reopened;
    std::vector<int> m_viewCodes;
    std::atomic<int> m_told = 0;
    std::atomic<int> m_pinged = 0;
    ScriptedWindow m_frameScript;
    ScriptedWindow m_viewScript;
    // Declared last, so it is constructed after the scripts and counters that its messages use,
    // and destroyed before them.
    UiThread m_ui;
};

// The cells of A1 on D1 and of A2 on D2.
int CountShownCells(CVantorDoc& document)
{
    // The count is the measure of how much of the document has been read: 2 when both lessons are
    // there, less when the schedules or the objects are missing.
    const CObjSchool& school = *document.GetSchool();
    int cells = 0;
    for (const auto& [activity, day] : {std::pair{L"A1", L"D1"}, std::pair{L"A2", L"D2"}}) {
        const CObj* dayObject = school.FindObjectById(day);
        const CObj* activityObject = school.FindObjectById(activity);
        // A missing object adds nothing and is no error, so the count can also be taken of a
        // document that is only partly filled.
        if (dayObject == nullptr || activityObject == nullptr)
            continue;
        // The range from 0 to 1440 covers the whole day, so the lesson is found whatever its time.
        cells += document.GetSchedules()
                     .GetCells(activityObject->m_selfRef, CSchedTime(dayObject->m_selfRef, 0, 1440), CSchedCellQuery())
                     .GetCount(true);
    }
    return cells;
}

class DocReloadTest : public DocFileSchoolTest {
protected:
    // Each test starts from a valid file at m_path. The members are initialized before this body
    // runs, so the path is already set.
    DocReloadTest() { EXPECT_TRUE(WriteTimetableFile(m_path, L"")); }

    // The calendar and the activities, with a lesson of A1 on D1 and one of A2 on D2.
    bool WriteTwoLessons()
    {
        // Replaces the constructor's file under the same path and must therefore be called before
        // a frame opens it.
        return WriteTimetableParts(m_path, L"",
                                   {{L"", kFileCalendarPart},
                                    {L"", kFileActivitiesPart},
                                    {L"schedule\\D1", kLessonOfA1},
                                    {L"schedule\\D2", kLessonOfA2}});
    }

    // Must stay before m_desc, which is built from it.
    CString m_path = Path(L"shown.plorx8");
    CVantorFileDesc m_desc = TimetableDesc(m_path, L"");
};

TEST_F(DocReloadTest, AWindowsThreadReadsTheDaysWithItsProgressShownAndClosed)
{
    ASSERT_TRUE(WriteTwoLessons());
    ReloadFrame frame(m_map, 1);
    CVantorDoc* document = frame.Open(m_desc);
    int cells = 0;
    // Starts as true, so the check passes only if the thread really ran and found no progress
    // active.
    bool progressLeft = true;
    // The thread reads days beside its loaders, and stays the frame's thread when they are done.
    bool stillEntered = false;
    // These questions depend on the thread that asks, so they have to be put on the frame's
    // thread; the test's own thread is not entered in the map.
    frame.Run([&] {
        stillEntered = GetCurrentVantorAppThread() == &frame.thread && GetSchedDocument() == document;
        cells = CountShownCells(*document);
        progressLeft = IsProgressActive();
    });
    EXPECT_EQ(cells, 2);
    EXPECT_FALSE(progressLeft);
    EXPECT_TRUE(stillEntered);
}

// A view as the views read the document: at once unless it is busy, else once it is not.
class BusyAwareView {
public:
    BusyAwareView(CVantorDoc& document, std::function<void()> read)
        : m_document(document), m_read(std::move(read))
    {
    }

    // The view must not wait for a busy document, as that would hold up the thread that sent it
    // the message. It posts itself a message and returns, and the read is tried again when that
    // message is handled, as often as it takes.
    void operator()(HWND view)
    {
        if (m_document.IsBusy()) {
            ++m_putOff;
            PostMessage(view, kViewReadLaterMessage, 0, 0);
            return;
        }
        // Held until m_read returns, so no writer can change the document between the two counts
        // of a read.
        const CUtilThreadSafeLockRead reading(m_document);
        m_read();
    }
    int PutOff() const { return m_putOff; }

private:
    CVantorDoc& m_document;
    std::function<void()> m_read;
    // Raised on the view's thread and read by the test's.
    std::atomic<int> m_putOff = 0;
};

// The document tells the views of the command state as it clears its schedules for the reload: a view
// on another thread reads what the reload read, never what it is reading.
TEST_F(DocReloadTest, AViewOnAnotherThreadToldDuringAReloadReadsTheDocumentOnceItIsRead)
{
    ASSERT_TRUE(WriteTwoLessons());
    ReloadFrame reloading(m_map, 1);
    ReloadFrame viewing(m_map, 2, true);
    CVantorDoc* document = reloading.Open(m_desc);
    // The test means something only if both frames share the document: the reload on one thread
    // then meets the view on the other.
    ASSERT_EQ(viewing.Open(m_desc), document);
    std::mutex lock;
    std::vector<int> seen;
    // The cells are counted before the list is locked, so the lock covers only the short append.
    BusyAwareView view(*document, [&] {
        const int cells = CountShownCells(*document);
        std::lock_guard guard(lock);
        seen.push_back(cells);
    });
    // Passed by reference, because a std::function keeps a copy of what it is given: the view's
    // atomic counter cannot be copied, and the count is read from this very object.
    viewing.viewReads = std::ref(view);

    reloading.Run([document] { document->ReloadFromContainer(); });
    // Handles the message the view posted to itself, so the put off read has taken place before
    // the results are looked at.
    viewing.Run([] { DrainMessages(); });
    // The view is destroyed before the frame, whose destructor still handles messages; a reference
    // left here would then lead to a destroyed object.
    viewing.viewReads = nullptr;
    EXPECT_GE(view.PutOff(), 1) << "the view was told while the document was being read";
    std::lock_guard guard(lock);
    // Stops the test on an empty list, since the message below reads its smallest element.
    ASSERT_FALSE(seen.empty());
    // Every read must have seen both lessons. A 0 or 1 would come from a document that was cleared
    // or half read.
    EXPECT_EQ(std::ranges::count(seen, 2), std::ssize(seen))
        << "a read saw " << *std::ranges::min_element(seen) << " cells";
}

// A thread that waits for the write lock serves sent messages meanwhile: its view reads the document
// once the thread holds it, never while another thread does.
TEST_F(DocReloadTest, AViewOfAThreadWaitingForTheWriteLockReadsNothingWhileAnotherThreadHoldsIt)
{
    ReloadFrame holding(m_map, 1);
    ReloadFrame waiting(m_map, 2, true);
    CVantorDoc* document = holding.Open(m_desc);
    ASSERT_EQ(waiting.Open(m_desc), document);
    std::atomic<bool> held = false;
    std::atomic<int> readsWhileHeld = 0;
    std::atomic<int> reads = 0;
    BusyAwareView view(*document, [&] {
        ++reads;
        if (held)
            ++readsWhileHeld;
    });

    // Opens an undo depth and leaves it open when the work returns, so this thread holds the write
    // lock until EndDepth is called further down.
    holding.Run([&] {
        ASSERT_TRUE(document->GetUndo().BeginDepth(L"Held", false, RECT{}));
        held = true;
    });
    waiting.viewReads = std::ref(view);
    // A second thread is needed because Run returns only when its work is done, and this work
    // waits for the lock. The test's thread stays free to send the message and to release the
    // lock.
    std::thread waiter([&] {
        waiting.Run([&] {
            if (document->GetUndo().BeginDepth(L"Waited", false, RECT{}))
                document->GetUndo().EndDepth();
        });
    });
    // Only when the writer is seen waiting is it certain that the message below arrives during the
    // wait.
    while (!document->IsWriterWaiting())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Sent and not posted: the waiting thread serves it in the middle of its wait, and the call
    // returns only once the view has handled it. The attempt to read therefore falls within the
    // time the lock is held.
    SendMessage(waiting.thread.m_viewWnd, kViewReadLaterMessage, 0, 0);
    // Cleared before the lock is released. The waiting thread can go on at once, and a flag
    // cleared later could count a permitted read as a forbidden one.
    held = false;
    holding.Run([&] { document->GetUndo().EndDepth(); });
    waiter.join();
    // The view put its read off at least once, and the posted message may still be in the queue.
    waiting.Run([] { DrainMessages(); });
    waiting.viewReads = nullptr;
    EXPECT_EQ(readsWhileHeld, 0);
    EXPECT_GE(reads, 1) << "the view read once the wait was over";
}

// Three frames take the notice differently: one reloads, one sends a message to the reloading
// thread before it answers, and one disappears. The reload must get through all of this and still
// tell the first two to reopen.
TEST_F(DocReloadTest, EveryFrameIsToldBeforeAndAfterThoughOneSendsToTheReloadingThreadMeanwhile)
{
    // The values use bits above the lower sixteen as well, so an answer cut to half its width
    // would not compare equal later.
    ReloadFrame reloading(m_map, 0x00020001);
    ReloadFrame sending(m_map, 0x00010003);
    ReloadFrame vanishing(m_map, 7);
    CVantorDoc* document = reloading.Open(m_desc);
    ASSERT_EQ(sending.Open(m_desc), document);
    ASSERT_EQ(vanishing.Open(m_desc), document);
    const HWND reloadingFrame = reloading.Frame();
    // The reloading thread is waiting for this frame's answer while the frame waits for its
    // message to be handled. Unless the waiting thread serves sent messages, neither could go on.
    sending.beforeAnswer = [reloadingFrame] { SendMessage(reloadingFrame, kReloadPingMessage, 0, 0); };
    vanishing.vanishes = true;

    reloading.Run([document] { document->ReloadFromContainer(); });
    EXPECT_EQ(sending.Pinged(), 0);
    // The ping arrived although its receiver was busy with the reload.
    EXPECT_EQ(reloading.Pinged(), 1);
    for (const ReloadFrame* frame : {&reloading, &sending, &vanishing})
        EXPECT_EQ(frame->Told(), 1);
    EXPECT_EQ(reloading.Reopened(), std::vector<int>{0x00020001});
    EXPECT_EQ(sending.Reopened(), std::vector<int>{0x00010003});
    // Its window was gone before the second message, so nothing could be recorded.
    EXPECT_TRUE(vanishing.Reopened().empty());
    // After the reload the document counts as modified as a whole and has no undo steps, since the
    // earlier ones would refer to contents that have been replaced.
    EXPECT_NE(document->IsModified(CVantorDoc::kPartWholeContent), 0);
    EXPECT_EQ(document->GetUndo().GetUndoCount(), 0);
}

// Three commands end in the same rebuilding of the document. For each, the notice to the frame
// must come while the lock is held, and the lock must be free again when the command returns.
TEST_F(DocReloadTest, TheCommandsThatReadTheFileAgainRebuildUnderTheWriteLock)
{
    struct WriteLockedReloadCase {
        const char* name;
        std::function<bool(CVantorDoc&)> command;
    };
    const WriteLockedReloadCase cases[] = {
        {"restore", [](CVantorDoc& document) { return document.Restore(); }},
        {"delete all",
         [](CVantorDoc& document) {
             // This call and the one to MoveAll give no result that is used here, so the case
             // reports true and only restore can report a failure.
             document.DeleteAll(true, false, false, false, false, nullptr);
             return true;
         }},
        {"move all",
         [](CVantorDoc& document) {
             CMoveAllSettings settings;
             document.MoveAll(&settings);
             return true;
         }},
    };
    for (const WriteLockedReloadCase& c : cases) {
        ReloadFrame frame(m_map, 1);
        CVantorDoc* document = frame.Open(m_desc);
        int lockedWhenTold = 0;
        // The notice arrives in the middle of the command, which makes it the place to look at the
        // lock. GetThreadCount is above 0 while it is held, and 0 is expected after the command.
        frame.beforeAnswer = [&] { lockedWhenTold = document->GetThreadCount(); };
        bool done = false;
        int lockedAfter = 0;
        frame.Run([&] {
            done = c.command(*document);
            lockedAfter = document->GetThreadCount();
        });
        EXPECT_TRUE(done) << c.name;
        EXPECT_EQ(frame.Told(), 1) << c.name;
        EXPECT_GT(lockedWhenTold, 0) << c.name;
        EXPECT_EQ(lockedAfter, 0) << c.name;
    }
}

TEST_F(DocReloadTest, AFrameWhoseThreadLeavesTheDocumentIsNotWaitedFor)
{
    ReloadFrame reloading(m_map, 1);
    ReloadFrame leaving(m_map, 2);
    CVantorDoc* document = reloading.Open(m_desc);
    ASSERT_EQ(leaving.Open(m_desc), document);
    // The thread stops serving its frame as it leaves the document on the notice.
    leaving.beforeAnswer = [&leaving] { LeaveDocument(leaving.thread); };
    // With the event left unset, only the thread's leaving can end the wait for this frame.
    leaving.answers = false;

    reloading.Run([document] { document->ReloadFromContainer(); });
    EXPECT_EQ(reloading.Reopened(), std::vector<int>{1});
    // It was told once, but got no order to reopen, as it was no longer with the document when
    // those were sent.
    EXPECT_EQ(leaving.Told(), 1);
    EXPECT_TRUE(leaving.Reopened().empty());
}

// RefreshDaySchedules asks the views first, and a single refusal is enough to keep the days as
// they are.
TEST_F(DocReloadTest, TheChangesDaysAreReadAgainOnlyWhenEveryViewAgrees)
{
    ReloadFrame first(m_map, 1, true);
    ReloadFrame second(m_map, 2, true);
    CVantorDoc* document = first.Open(m_desc);
    ASSERT_EQ(second.Open(m_desc), document);
    const COleDateTime date(2024, 9, 3, 0, 0, 0);
    CSchedDay* changes = nullptr;
    // Gets the schedule of a date on the frame's thread; its day is the one whose loaded flag the
    // test watches.
    first.Run([&] { changes = document->GetDateSchedule(date, true, true); });
    ASSERT_NE(changes, nullptr);
    CObjDay* day = CObjDay::FromRef(changes->m_day);
    ASSERT_NE(day, nullptr);

    for (const bool agrees : {false, true}) {
        second.agrees = agrees;
        // Set again in each pass so that the flag shows what the refresh did: it stays true after
        // the refusal and is false once both views agree.
        day->m_schedLoaded = true;
        first.Run([document] { document->RefreshDaySchedules(); });
        EXPECT_EQ(day->m_schedLoaded, !agrees) << agrees;
    }
    // The view that refused was asked both times; the other at least when all agreed.
    EXPECT_EQ(std::ranges::count(second.ViewCodes(), kOpRefreshDaySchedules), 2);
    EXPECT_GE(std::ranges::count(first.ViewCodes(), kOpRefreshDaySchedules), 1);
}

// The open documents are found by the key of their descriptor. A change of descriptor must move
// the entry, or a later opening under the new path would not find this document.
TEST_F(DocReloadTest, ANewDescriptorMovesTheFileMapEntryAndRetitlesTheFrames)
{
    ReloadFrame frame(m_map, 1);
    CVantorDoc* document = frame.Open(m_desc);
    const CVantorFileDesc moved = TimetableDesc(Path(L"shared.plorx8"), L"");
    frame.Run([&] {
        // The descriptor the document already has. The single caption message expected below shows
        // that this call retitles nothing and that only the next one does.
        document->SetFileDesc(m_desc);
        document->SetFileDesc(moved);
    });
    // The message may reach the frame after Run has returned, so the test looks up to 200 times at
    // intervals of 10 ms, about two seconds, before the count is checked.
    for (int wait = 0; wait < 200 && frame.Captions() == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(frame.Captions(), 1u);
    // The map is shared by the threads, so it is locked for the lookups that follow.
    CUtilThreadSafeLock lock(g_OpenDocuments);
    void* found = nullptr;
    // The old key must be gone, or the document would be found under two paths.
    EXPECT_FALSE(g_OpenDocuments.Lookup(m_desc.GetKey(), found));
    ASSERT_TRUE(g_OpenDocuments.Lookup(moved.GetKey(), found));
    EXPECT_EQ(found, document);
    EXPECT_EQ(document->GetFileDesc().m_strPath, moved.m_strPath);
}

}  // namespace
}  // namespace test
