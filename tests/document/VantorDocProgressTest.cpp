/*
 * Checks when long document operations open a progress frame, which window shows it, and that it
 * is closed again afterwards. The tests run their work through a window's Run, because both the
 * progress frames and the choice of progress windows depend on the calling thread. Removal and
 * deletion are run under a stepping clock, so that a handful of items counts as a long loop, while
 * the undo test drives its progress directly. Results are then read either from the messages the
 * window's bar has seen or from substitute windows that record ranges and positions.
 */
#include "document/VantorDoc.h"

#include "document/VantorAppThread.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilProgress.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjDay.h"
#include "model/ObjProperty.h"
#include "model/ObjWeek.h"
#include "model/collections/ObjsPlannedDays.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/windows/WindowState.h"
#include "schedule/cells/SchedCell.h"
#include "tests/document/TestDocEditWindows.h"
#include "tests/foundation/threads/TestProgressWindows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace test {
namespace {

// A clock that moves on by more than the progress frames' delay each time it is read, so that a loop
// of a few items already runs long enough to show its progress.
class ProgressSteppingClock final : public MessageClock {
public:
    // Installs itself as the clock in use for the object's lifetime. A test must therefore keep it
    // in a scope around the timed work, and two of them must not overlap, since the first to be
    // destroyed would uninstall the other.
    ProgressSteppingClock() { MessageClock::Use(this); }
    ~ProgressSteppingClock() override { MessageClock::Use(nullptr); }
    ProgressSteppingClock(const ProgressSteppingClock&) = delete;
    ProgressSteppingClock& operator=(const ProgressSteppingClock&) = delete;

    DWORD Now() const override { return m_now += 600; }

private:
    // Mutable because Now is const yet advances the time, and atomic so that reads from different
    // threads each get their own step. The first read gives 1600, the next 2200.
    mutable std::atomic<DWORD> m_now = 1000;
};

class DocProgressTest : public DocEditWindowsTest {
protected:
    // The window's bar was given a range and then hidden again, and its text emptied; the thread has
    // no frame left open.
    void ExpectProgressShownAndEnded(TestDocWindow& window)
    {
        EXPECT_FALSE(window.progressBar.Seen({kProgressBarSetRange}).empty());
        EXPECT_FALSE(window.progressBar.Seen({kProgressBarSetPosition}).empty());
        // The three locals start at the opposite of what is expected, so the checks fail if the
        // lambda never assigns them.
        bool active = true;
        bool barVisible = true;
        CString text = L"?";
        // Frames are kept per thread, so IsProgressActive has to be asked on the window's own
        // thread; on the test's thread it would say nothing about this window.
        window.Run([&] {
            active = IsProgressActive();
            barVisible = IsWindowVisible(window.thread.m_progressBarWnd);
            text = GetWindowTextString(window.thread.m_progressTextWnd);
        });
        EXPECT_FALSE(active);
        EXPECT_FALSE(barVisible);
        EXPECT_TRUE(text.IsEmpty());
    }
    // A planned week of that many days, on the first window's thread.
    std::vector<CObjPlannedDay*> AddWeekOfDays(int count)
    {
        std::vector<CObjPlannedDay*> days;
        m_first.Run([&] {
            auto& calendar = *static_cast<CObjsPlannedDays*>(m_document->GetSchool()->GetObjs(kKindDay));
            auto* week = new CObjPlannedWeek(CDataObj());
            week->m_strId = L"W";
            calendar.m_weeks.Add(week, false, nullptr, false);
            for (int i = 0; i < count; ++i) {
                auto* day = new CObjPlannedDay(week->m_selfRef);
                // The ids run from D1 to D followed by count, and the week is always W, so a
                // second call in the same test would repeat them.
                day->m_strId = CString(L"D") + std::to_wstring(i + 1).c_str();
                calendar.Add(day, false, nullptr, false);
                days.push_back(day);
            }
            // Runs once, after the week and its days are all in place.
            m_document->RebuildCalendar();
        });
        return days;
    }
    static CString GetWindowTextString(HWND window)
    {
        // Zero-filled, so a failed read gives an empty string; text longer than 63 characters is
        // cut off.
        wchar_t buffer[64] = {};
        GetWindowText(window, buffer, 64);
        return buffer;
    }
};

TEST_F(DocProgressTest, OnlyAThreadWithAMainWindowOfItsOwnHasProgressWindows)
{
    HWND bar = nullptr;
    HWND text = nullptr;
    bool answer = false;
    m_first.Run([&] { answer = m_document->GetProgressWindows(bar, text); });
    EXPECT_TRUE(answer);
    EXPECT_EQ(bar, m_first.thread.m_progressBarWnd);
    EXPECT_EQ(text, m_first.thread.m_progressTextWnd);
    EXPECT_NE(bar, text);

    // A worker shares its owner's document, not its windows.
    std::thread worker([&] {
        // Ties the worker to the first window's thread object while the lambda runs. The worker
        // thus finds a registered application thread but must still be refused the windows.
        const CVantorAppThreadAddRemoveToMap registered(&m_first.thread);
        HWND workerBar = nullptr;
        HWND workerText = nullptr;
        answer = m_document->GetProgressWindows(workerBar, workerText);
    });
    // The join comes before answer is read, as the worker writes it without a lock. It was true
    // from the first call, so false here can come only from the worker's call.
    worker.join();
    EXPECT_FALSE(answer);

    // The test's own thread is no application thread.
    EXPECT_FALSE(m_document->GetProgressWindows(bar, text));
}

TEST_F(DocProgressTest, ALongRemovalOfCellsShowsItsProgressOnTheMainWindowAndEndsIt)
{
    const CObjPlannedDay* day = AddWeekOfDays(1).front();
    CObjActivity* activity = nullptr;
    m_first.Run([&] {
        activity = new CObjActivity(CDataObj());
        activity->m_strId = L"A";
        m_document->GetSchool()->GetObjs(kKindActivity)->Add(activity, false, nullptr, false);
        // Three cells of one activity on the same day, 480 to 540, 600 to 660 and 720 to 780. They
        // don't overlap, and the removal below must count 3.
        for (const int start : {480, 600, 720}) {
            CSchedCell cell(activity->m_selfRef);
            cell.m_time = CSchedTime(day->m_selfRef, start, start + 60);
            m_document->GetSchedules().AddCell(cell);
        }
    });
    int removed = 0;
    {
        // Installed after the setup, so the stepped time applies to the removal alone.
        const ProgressSteppingClock clock;
        m_first.Run([&] { removed = m_document->RemoveObjectCells(activity, nullptr, L"Removing", true, nullptr); });
    }
    EXPECT_EQ(removed, 3);
    ExpectProgressShownAndEnded(m_first);
    // The second window shares the document, but the removal ran on the first window's thread, so
    // its bar must have been given no range.
    EXPECT_TRUE(m_second.progressBar.Seen({kProgressBarSetRange}).empty());
}

TEST_F(DocProgressTest, ALongDeletionShowsOneFrameAFifthOverTheActivitiesAndTheRestOverTheDays)
{
    AddWeekOfDays(4);
    CObj* teacher = nullptr;
    m_first.Run([&] {
        CObjs& teachers = *m_document->GetSchool()->GetObjs(kKindTeacher);
        teacher = CObj::CreateObj(kKindTeacher).release();
        teacher->m_strId = L"T";
        teachers.Add(teacher, false, nullptr, false);
        for (const wchar_t* id : {L"A1", L"A2"}) {
            auto* activity = new CObjActivity(CDataObj());
            activity->m_strId = id;
            m_document->GetSchool()->GetObjs(kKindActivity)->Add(activity, false, nullptr, false);
            // Links the teacher to the activity; the teacher's own m_activities grows with it,
            // which is the list the deletion has to empty.
            activity->ApplyRefs(kKindTeacher, CDataObjs(teacher->m_selfRef));
        }
        teacher->SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    });
    // Stops the test here if the links are missing, since the expected positions below depend on
    // exactly two activities.
    ASSERT_EQ(teacher->m_activities.GetCount(), 2);

    // Declared outside the lambda so that the recorded values outlive the run, but filled and
    // reset inside Run, because a window must be destroyed by the thread that created it.
    std::optional<TestProgressWindows> windows;
    {
        const ProgressSteppingClock clock;
        m_first.Run([&] {
            windows.emplace();
            // The recording windows take the place of the thread's real ones during the deletion.
            // The real handles are put back before the lambda ends, so the thread never keeps
            // handles to windows that are destroyed later.
            const HWND bar = std::exchange(m_first.thread.m_progressBarWnd, windows->Bar());
            const HWND text = std::exchange(m_first.thread.m_progressTextWnd, windows->Text());
            m_document->RemoveDeletedObjectRefs(teacher);
            EXPECT_FALSE(IsProgressActive());
            EXPECT_FALSE(windows->IsBarVisible());
            m_first.thread.m_progressBarWnd = bar;
            m_first.thread.m_progressTextWnd = text;
        });
    }
    // Opened at the first activity: the second fills the activities' fifth, each of the four days a
    // quarter of the rest.
    EXPECT_EQ(windows->ranges, (std::vector<int>{100}));
    // The activities take 100 / 5 = 20, and the remaining 80 over four days gives 20 a day: 40,
    // 60, 80, 100. The whole sequence is compared, so a repeated or missing position fails too.
    EXPECT_EQ(windows->positions, (std::vector<int>{0, 20, 40, 60, 80, 100}));
    EXPECT_EQ(teacher->m_activities.GetCount(), 0);
    m_first.Run([&] { windows.reset(); });
}

TEST_F(DocProgressTest, AnUndoProgressOpensOutsideAnyFrameAndClosesOnlyItsOwn)
{
    CSchedUndoDocument& journalSide = m_document->GetUndoDocument();
    m_first.Run([&] {
        // No stepping clock is installed in this test, so the range and position messages checked
        // below must arrive without its help.
        journalSide.BeginUndoProgress(2);
        EXPECT_TRUE(IsProgressActive());
        journalSide.StepUndoProgress();
        journalSide.StepUndoProgress();
        journalSide.EndUndoProgress();
    });
    ExpectProgressShownAndEnded(m_first);

    // Inside a frame of another loop, that loop's frame is the one shown; the journal's steps and end
    // leave it alone.
    m_first.Run([&] {
        BeginProgress(m_first.thread.m_progressBarWnd, m_first.thread.m_progressTextWnd, 100, L"Loading");
        BeginProgressSteps(4, 100, L"Loading", 0, 100);
        journalSide.BeginUndoProgress(2);
        journalSide.StepUndoProgress();
        journalSide.EndUndoProgress();
        // Still the one outer frame, with its counter at 0 although the journal has stepped once:
        // the journal neither added a frame, advanced this one nor closed it.
        EXPECT_EQ(GetThreadProgress().size(), 1u);
        EXPECT_EQ(GetThreadProgress().front().stepCounter, 0);
        // Closes the outer frame that the journal left open, so the thread ends with none.
        EndProgress();
    });

    // Without a main window nothing opens.
    m_second.Run([&] {
        const HWND frame = m_second.thread.m_mainWnd;
        // The progress bar and text handles stay set, so it is the missing main window alone that
        // keeps the frame from opening. The step and end that follow must cope with a begin that
        // opened nothing, and the handle is restored afterwards.
        m_second.thread.m_mainWnd = nullptr;
        journalSide.BeginUndoProgress(2);
        EXPECT_FALSE(IsProgressActive());
        journalSide.StepUndoProgress();
        journalSide.EndUndoProgress();
        m_second.thread.m_mainWnd = frame;
    });
    EXPECT_TRUE(m_second.progressBar.Seen({kProgressBarSetRange}).empty());
}

}  // namespace
}  // namespace test
