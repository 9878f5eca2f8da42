/*
 * Measures the mean time of a step that moves one lesson while two views, each on a thread of its
 * own, are attached to the document. TimeLessonStep copies a lesson, sets a message window that
 * answers at once, starts the views, and then runs the steps under the clock, each between
 * BeginStep and EndStep of the journal. Meanwhile the views' window procedure runs on their
 * threads and frees what posted messages hand over. Message window and views are locals, so every
 * return after their construction takes them down, the views first.
 */
#include "tools/document/DocumentStepBench.h"

#include "document/SchedUndo.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/ObjActivity.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "schedule/SchedChangesRecalcData.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/conflicts/SchedConflictMessage.h"
#include "schedule/conflicts/SchedConflictsRecalcData.h"
#include "schedule/seams/SchedMessageWindow.h"
#include "tests/document/TestAppThreads.h"
#include "tools/BenchSeconds.h"

#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Must stay even: steps 0, 2 to 18 shift forward and steps 1, 3 to 19 shift back, so the lesson
// ends at its starting time.
constexpr int kBenchSteps = 20;
constexpr int kStepShift = 5;  // minutes, forth and back
constexpr wchar_t kStepViewClass[] = L"VantorStepBenchView";

// A view answers every code at once; what is posted to it carries a record it lets go of.
LRESULT StepViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_APP_THREAD_CALL)
        return DefWindowProc(window, message, wParam, lParam);
    auto* data = reinterpret_cast<CUtilWorkingThreadMessageData*>(lParam);
    // Data that doesn't own its slots is left alone here; only owning data is released and deleted
    // below.
    if (data == nullptr || !data->OwnsSlots())
        return 0;
    // The code decides the type behind slot 0, so the cast must match it. The record is released
    // first, because its pointer is read from the data deleted afterwards.
    if (wParam == kOpChangesRecalculated)
        static_cast<CSchedChangesRecalcData*>(data->m_slots[0])->Release();
    else if (wParam == kOpConflictsRecalculated)
        static_cast<CSchedConflictsRecalcData*>(data->m_slots[0])->Release();
    delete data;
    return 0;
}

// An application thread whose main window is its view, showing the document while it lives.
class StepBenchView {
public:
    explicit StepBenchView(CVantorDoc& document) : m_document(document)
    {
        static std::once_flag registered;
        // Two views are built per measurement, but a window class name can be registered only once
        // in a process.
        std::call_once(registered, [] {
            WNDCLASS description;
            description.lpfnWndProc = &StepViewProcedure;
            description.lpszClassName = kStepViewClass;
            RegisterClass(&description);
        });
        std::promise<void> made;
        std::future<void> ready = made.get_future();
        m_loop = std::thread([this, &made] {
            // Id and window are both taken on the new thread, since a window's messages go to the
            // queue of the thread that created it.
            m_app.m_threadId = GetCurrentThreadId();
            m_app.m_mainWnd = CreateWindowEx(0, kStepViewClass, L"", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
            m_app.m_viewWnd = m_app.m_mainWnd;
            m_app.m_hasView = true;
            made.set_value();
            MSG msg;
            while (GetMessage(&msg, nullptr, 0, 0) > 0)
                DispatchMessage(&msg);
            // A window can be destroyed only by its own thread, so this happens here after the
            // loop ends and not in the destructor.
            DestroyWindow(m_app.m_mainWnd);
        });
        // Until this returns, the id and window in m_app may be unset; the map key below needs the
        // id.
        ready.wait();
        if (CVantorAppThreadMap* map = GetAppThreadMap()) {
            CUtilThreadSafeLock lock(*map);
            (*map)[m_app.m_threadId] = &m_app;
        }
        m_document.AddAppThread(m_app);
    }
    ~StepBenchView()
    {
        // Taken off the document and the map while the thread still runs, then told to quit. The
        // join must come last, as destroying a joinable thread ends the program.
        m_document.RemoveAppThread(m_app);
        if (CVantorAppThreadMap* map = GetAppThreadMap()) {
            CUtilThreadSafeLock lock(*map);
            map->erase(m_app.m_threadId);
        }
        PostThreadMessage(m_app.m_threadId, WM_QUIT, 0, 0);
        m_loop.join();
    }
    StepBenchView(const StepBenchView&) = delete;
    StepBenchView& operator=(const StepBenchView&) = delete;

private:
    CVantorDoc& m_document;
    test::TestAppThread m_app{0};
    std::thread m_loop;
};

// The user lets every step stand, new conflicts or not.
class StepBenchMessageWindow final : public CSchedMessageWindow {
public:
    StepBenchMessageWindow() { SetSchedMessageWindow(this); }
    ~StepBenchMessageWindow() { SetSchedMessageWindow(nullptr); }
    StepBenchMessageWindow(const StepBenchMessageWindow&) = delete;
    StepBenchMessageWindow& operator=(const StepBenchMessageWindow&) = delete;

    int Show(const CSchedMessageParams&) override { return CSchedConflictMessage::kContinueAnswer; }
};

// A copy of a lesson of the first activity on a weekly day; null without one.
std::unique_ptr<CSchedCell> FindBenchLesson(CVantorDoc& document)
{
    CObjs* activities = document.GetSchool()->GetObjs(kKindActivity);
    CObj* activity = activities != nullptr ? activities->FindFirstObj(false, nullptr, true) : nullptr;
    if (activity == nullptr)
        return nullptr;
    for (const CSchedDay* day : document.GetDays()) {
        if (day->IsDated())
            continue;
        // Covers the whole day, minutes 0 to 1440. The first cell found is copied, so the result
        // doesn't depend on this local list.
        const CSchedCellPtr cells =
            document.GetSchedules().GetCells(activity->m_selfRef, CSchedTime(day->m_day, 0, 1440), {});
        if (const CSchedCell* first = cells.GetFirst())
            return std::make_unique<CSchedCell>(*first);
    }
    return nullptr;
}

}  // namespace

double TimeLessonStep(CVantorDoc& document)
{
    // Looked up before any view exists, so a document without a lesson returns without starting a
    // thread.
    std::unique_ptr<CSchedCell> lesson = FindBenchLesson(document);
    if (lesson == nullptr)
        return -1;
    const StepBenchMessageWindow answers;
    const StepBenchView first(document);
    const StepBenchView second(document);
    CSchedUndo& journal = document.GetUndo();
    const double seconds = SecondsOf([&] {
        for (int step = 0; step < kBenchSteps; ++step) {
            if (!journal.BeginStep(nullptr, L"Move", 0xFABFFF, RECT{}))
                return;
            auto moved = std::make_unique<CSchedCell>(*lesson);
            const int shift = step % 2 == 0 ? kStepShift : -kStepShift;
            // Both ends shift alike, which keeps the length: 480 to 525 becomes 485 to 530, and
            // the next step brings it back.
            moved->m_time = CSchedTime(lesson->m_time.m_obj, lesson->m_time.m_start + shift, lesson->m_time.m_end + shift);
            document.GetSchedules().RemoveCell(*lesson);
            document.GetSchedules().AddCell(*moved);
            journal.EndStep();
            // The next step must remove the cell just added, so the copy follows the lesson to its
            // new time.
            lesson = std::move(moved);
        }
    });
    // Outside the timed block, so clearing the journal doesn't count towards the mean.
    journal.ClearAll();
    return seconds / kBenchSteps;
}
