/*
 * Works out on a working thread where held lessons could be placed, and sends the answers to the
 * view's window piece by piece. QueueFeasibleCellsJob hands the job to a suspended thread on the
 * job's list, and ShowFeasibleCellsThread computes it unless a newer one waits. CFeasibleCellsRun
 * then goes through pairs of candidate object and day outward from the starting place, filling a
 * comparison table for each and sending it alone or merged by day. Jobs on one list share its stop
 * flag, which is looked at between pairs. ChooseFeasibleBand turns the conflict bits of a section
 * into colours.
 */
#include "views/FeasibleCellsJob.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/ListThreads.h"
#include "foundation/threads/UtilWorkingThread.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/ObjActivity.h"
#include "model/temporary/ListTempActivities.h"
#include "model/seams/ViewOperationCodes.h"
#include "platform/ui/messages/SendMessage.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/comparison/SchedComparisonTable.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflicts.h"

namespace {

// Lives only for one run and refers to the job, which has to outlive it.
class CFeasibleCellsRun {
public:
    explicit CFeasibleCellsRun(CFeasibleCellsJob& job) : m_job(job), m_stop(job.threads->GetStopFlag()) {}

    void Run()
    {
        Send(kOpFeasibleCellsBegin);
        const CDataObjs& days = m_job.browse.m_filter.m_days;
        // With fewer than two objects shown, the starting object gets all its days before the next
        // candidate follows. Otherwise the starting day is finished for all candidates before the
        // neighbouring days.
        const bool objectsOutside = m_job.browse.m_objects.GetCount() < 2;
        const CDataObjs& outer = objectsOutside ? m_job.candidates : days;
        const CDataObjs& inner = objectsOutside ? days : m_job.candidates;
        // Merging needs the days in the outer loop: one table then gathers the candidates of a
        // day.
        const bool mergeDays = !objectsOutside && m_job.browse.m_oneObjectLayout != 0;
        for (const int o : OutwardOrder(outer.GetCount(), objectsOutside ? m_job.startObject : m_job.startDay)) {
            if (Stopped())
                return;
            std::unique_ptr<CSchedComparisonTable> merged;
            for (const int i : OutwardOrder(inner.GetCount(), objectsOutside ? m_job.startDay : m_job.startObject)) {
                if (Stopped())
                    return;
                const CDataObj& object = objectsOutside ? outer.GetAt(o) : inner.GetAt(i);
                const CDataObj& day = objectsOutside ? inner.GetAt(i) : outer.GetAt(o);
                if (!IsEvaluated(day))
                    continue;
                // Narrowed to the one day, with the start and end of the browse kept.
                const CSchedFilter filter(CDataObjs(day), m_job.browse.m_filter.m_start, m_job.browse.m_filter.m_end);
                CSchedComparisonTable table(filter, CSchedComparisonSectionList::kCombineOr);
                // Made only at the first pair that is evaluated, so a day that IsEvaluated rejects
                // sends no empty table.
                if (mergeDays && merged == nullptr)
                    merged = std::make_unique<CSchedComparisonTable>(filter, CSchedComparisonSectionList::kCombineOr);
                Evaluate(object, day, table);
                if (merged != nullptr)
                    merged->AddTable(table);
                else
                    SendResult(table, CDataObjs(object));
            }
            // A stop during the last evaluation may have left the table incomplete, so it is not
            // sent.
            if (merged != nullptr && !Stopped())
                SendResult(*merged, m_job.candidates);
        }
    }

private:
    // Relaxed order is enough: the flag guards no other data, and seeing it a little later only
    // costs some more work.
    bool Stopped() const { return m_stop->load(std::memory_order_relaxed); }

    // An empty list of days in the job means no restriction. Dated days also have to match the
    // terms of the browse.
    bool IsEvaluated(const CDataObj& day) const
    {
        if (!m_job.days.IsEmpty() && m_job.days.Find(day) < 0)
            return false;
        return !day.IsDatedDay() || CSchedFilter::MatchesTerms(m_job.browse.m_filter.m_terms, day);
    }

    void Evaluate(const CDataObj& object, const CDataObj& day, CSchedComparisonTable& table)
    {
        CSchedConflicts& conflicts = m_job.document->GetConflicts();
        if (m_job.leftHold) {
            conflicts.FillFeasibilityBySlices(m_job.selectionFilter, CDataObjs(object), table,
                                              m_job.severalObjects ? &m_job.selectionObjects : nullptr);
            return;
        }
        // Declared outside the branches, so the temporary activities outlive the trial cells made
        // from them and can still be named to the schedules at the end.
        CListTempActivities temps;
        if (m_job.rightHold) {
            // A new lesson of the object alone.
            CObjTempActivity& temp = temps.GetAt(temps.AddTail(CObjTempActivity()));
            temp.ApplyRefs(object.GetKind(), CDataObjs(object));
            conflicts.FillFeasibility(CSchedConflicts::MakeTrialCells(temp.m_selfRef, CDataObj()), table, nullptr,
                                      nullptr, nullptr, m_stop, true);
        } else {
            const CSchedCellPtr chain = MakeTrialChain(object, day, temps);
            conflicts.FillFeasibility(chain, table, m_job.cells.GetFirst(), nullptr, nullptr, m_stop, true);
            // The object's kind becomes part of the conflict code, and only cells that hold this
            // very object on this day are marked.
            const int kind = object.GetKind();
            for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next) {
                // Where the lessons stand now, shown as their own place.
                if (cell->m_time.m_obj.IsSame(day) && cell->GetObjects(kind).Find(object) >= 0)
                    table.AddSection(cell->m_time, MakeConflictCode(CONFLICT_SAME_ACTIVITY, kind));
            }
        }
        // The schedules filed the trials' copies, which go with the list.
        for (POSITION at = temps.GetHeadPosition(); at != nullptr;)
            m_job.document->GetSchedules().ForgetObject(&temps.GetNext(at));
    }

    // The dragged chain, given the object in place of its kind's objects where the lessons leave that
    // open for it or the day is a changes day.
    CSchedCellPtr MakeTrialChain(const CDataObj& object, const CDataObj& day, CListTempActivities& temps) const
    {
        // This unchanged chain is the answer in a tab without several objects, and also when no
        // lesson leaves the kind open and the day is no changes day. No temporary activities arise
        // then.
        CSchedCellPtr chain(m_job.cells.GetFirst(), false);
        if (!m_job.severalObjects || !(day.GetKind() == kKindChangesDay || LeavesOpen(chain, object)))
            return chain;
        CSchedCellPtr remade;
        for (CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next)
            remade.AddCells(m_job.document->MakeCellsForObjects(*cell, CDataObjs(object), &temps).GetFirst());
        return remade;
    }

    // One lesson of the chain that leaves the kind open is enough.
    static bool LeavesOpen(const CSchedCellPtr& chain, const CDataObj& object)
    {
        for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next) {
            if (const CObjActivity* const activity = cell->GetActivity(); activity != nullptr && activity->IsRefsOpen(object.GetKind()))
                return true;
        }
        return false;
    }

    void Send(int operation, void* second = nullptr, void* third = nullptr)
    {
        // The data lies on this stack and points to the job's browse and the caller's table. That
        // holds because SendMessage returns only when the window has handled the message; a posted
        // one would find the pointers dead. The receiver must not keep them, and its thread has to
        // serve messages or this one stands still.
        CUtilWorkingThreadMessageData data(false, 0);
        data.m_slots[0] = &m_job.browse;
        data.m_slots[1] = second;
        data.m_slots[2] = third;
        ::SendMessage(m_job.viewWindow, WM_APP_THREAD_CALL, static_cast<WPARAM>(operation), reinterpret_cast<LPARAM>(&data));
    }

    // The objects are taken by value, so that callers can pass temporaries and the address stays
    // good until Send returns.
    void SendResult(CSchedComparisonTable& table, CDataObjs objects) { Send(kOpFeasibleCellsResult, &table, &objects); }

    CFeasibleCellsJob& m_job;
    const std::atomic<bool>* const m_stop;
};

}  // namespace

bool QueueFeasibleCellsJob(std::unique_ptr<CFeasibleCellsJob> job)
{
    CListThreads& list = *job->threads;
    // Held from the thread's creation until it is queued, so other users of the list's lock see it
    // before or after the whole step.
    CUtilThreadSafeLock guard(list);
    // Created suspended, so that it cannot run and take itself off the list before it has been put
    // there.
    CUtilWorkingThread* const thread =
        StartWorkingThread(&ShowFeasibleCellsThread, "ShowFeasibleCellsThread", job.get(), THREAD_PRIORITY_NORMAL, CREATE_SUSPENDED);
    // The job still belongs to this function here and is deleted on return.
    if (thread == nullptr)
        return false;
    // From here the thread owns the job. This comes before queueing, since a running thread
    // deletes the job by itself.
    job.release();
    list.QueueThread(thread);
    return true;
}

int ShowFeasibleCellsThread(LPVOID parameter)
{
    const std::unique_ptr<CFeasibleCellsJob> job(static_cast<CFeasibleCellsJob*>(parameter));
    // A newer request waits behind this one: only the newest of a burst is computed.
    if (CountWorkingThreads(*job->threads, &ShowFeasibleCellsThread) <= 1) {
        // Held for the whole run, because the evaluations read the document's conflicts and
        // schedules.
        CUtilThreadSafeLockRead read(job->document);
        CFeasibleCellsRun(*job).Run();
    }
    // Done for a skipped job too, or the requests behind it would never start. The read lock is
    // released by then, and the job still exists to name its list.
    job->threads->RemoveHeadAndResumeNext();
    return 0;
}

// Gives each index once, nearest to the start first and the higher one first at equal distance:
// count 5 and start 1 give 1, 2, 0, 3, 4.
std::vector<int> OutwardOrder(int count, int start)
{
    std::vector<int> order;
    if (count <= 0)
        return order;
    // A start outside the range, such as -1 for none, falls back to the first index.
    start = start < 0 || start >= count ? 0 : start;
    order.push_back(start);
    // Goes on while either side has indexes left; the side that has run out is passed over.
    for (int offset = 1; start + offset < count || start - offset >= 0; ++offset) {
        if (start + offset < count)
            order.push_back(start + offset);
        if (start - offset >= 0)
            order.push_back(start - offset);
    }
    return order;
}

// The steps build on each other, so their order matters: the first match among unavailable, own
// place and other conflicts sets the colours, and the last two checks then correct them. No bits
// at all give a plain green band. Colours are written as blue, green, red, so 0x6060FF is a light
// red and 0x00FFFF is yellow.
CFeasibleBand ChooseFeasibleBand(int conditions, bool hasLessonTimes)
{
    constexpr COLORREF kGreen = 0x00FF00;
    constexpr int kNoSection = ConflictKindOf(CSchedConflicts::kFeasibleNoSection);
    constexpr int kLessonBoundary = ConflictKindOf(CSchedConflicts::kFeasibleLessonBoundary);
    const int f = conditions;
    const auto has = [f](int bits) { return (f & bits) != 0; };
    CFeasibleBand band{kGreen, kGreen, false};
    const auto paint = [&band](COLORREF colour) { band.frame = band.fill = colour; };
    if (has(CONFLICT_UNAVAILABLE)) {
        paint(0x6060FF);
        band.skipped = hasLessonTimes && !has(CONFLICT_MARK_FIRST_BLOCKED);
    } else if (has(CONFLICT_SAME_ACTIVITY)) {
        paint(0xFFC000);
    } else if (has(~kNoSection)) {
        // Only double bookings, fixated or dated lessons: the place can still be taken.
        const bool mild = !has(~(CONFLICT_DOUBLE_BOOKED | CONFLICT_MARK_FIXATED | CONFLICT_MARK_DATED));
        // Fixated lessons take precedence over the yellow of other conflicts. Fixated and double
        // booked with lesson times gives an orange frame, a green fill and a skipped band; double
        // booked alone gives a yellow frame, a green fill and no skipping.
        if (has(CONFLICT_MARK_FIXATED)) {
            paint(0x00C0FF);
            band.skipped = hasLessonTimes && mild;
        } else {
            paint(0x00FFFF);
            band.skipped = hasLessonTimes && has(CONFLICT_MARK_MAIN_PASS);
        }
        // The frame keeps the warning colour while the fill says the place can be had. In the
        // other case a dated main pass without a plain one repaints frame and fill, over orange as
        // well as yellow.
        if (mild)
            band.fill = kGreen;
        else if (has(CONFLICT_MARK_MAIN_PASS_DATED) && !has(CONFLICT_MARK_MAIN_PASS))
            paint(0xFFC0FF);
    }
    // Lifts a skip set above but leaves the frame, so an unavailable section keeps its red edge.
    if (has(kNoSection)) {
        band.fill = kGreen;
        band.skipped = false;
    }
    // Has to come last, as it sets the skip again even where the step before lifted it.
    if (has(kLessonBoundary) && !has(CONFLICT_UNAVAILABLE))
        band.skipped = true;
    return band;
}
