// The enrolment search, student by student, request by request.

#include "engine/combinations/SchedEnroll.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "engine/combinations/SchedEnrollLimit.h"
#include "engine/combinations/SchedEnrollStats.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/ObjActivity.h"
#include "model/ObjStudent.h"
#include "model/SchedDay.h"
#include "model/SchedFilter.h"
#include "model/SchedTime.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/sync/Event.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/comparison/SchedComparisonSectionList.h"
#include "schedule/comparison/SchedComparisonTable.h"

#include <algorithm>
#include <vector>

namespace {

// The working flag on a student's element: not searched, its quantity holds its met requests.
constexpr short kNotSearched = 0x10;

// A choice holds an activity once even when it meets two requests; a second entry would make
// FitsTogether test the activity against its own lessons and reject the whole choice.
void AddOnce(CDataObjs& list, const CDataObj& ref)
{
    if (list.Find(ref) < 0)
        list.Add(ref);
}

// Null for a null reference as well as for an object of another class, so callers test the result
// before use.
CObjActivity* ActivityOf(const CDataObj& ref)
{
    return dynamic_cast<CObjActivity*>(ref.m_pObj);
}

}  // namespace

const CDataObjs& CSchedEnroll::CRequests::CandidatesOf(int index) const
{
    // The lookup result is used without a null test: RunPass fills elections from the keys of this
    // same map, so an index within elections finds its entry. Keep the two in step.
    return *candidates.Lookup(*elections.GetPtrAt(index));
}

bool CSchedEnroll::CRequests::IsCandidate(const CDataObj& activity) const
{
    for (int i = 0; i < elections.GetCount(); ++i) {
        if (CandidatesOf(i).Find(activity) >= 0)
            return true;
    }
    return false;
}

// The document, schedules and students are held by reference and must outlive the job, while the
// terms and activities are copied. The application thread is read here, so construct the job on
// the thread that owns it, not on the worker.
CSchedEnroll::CSchedEnroll(CVantorDoc& document, CSchedSchedules& schedules, CDataObjs& students,
                           const CDataObjs& objects, bool writeBack, const CDataObjs* activities)
    : m_document(document), m_appThread(GetCurrentVantorAppThread()), m_schedules(schedules), m_students(students), m_objects(objects),
      m_activities(activities != nullptr ? *activities : CDataObjs()), m_writeBack(writeBack)
{
}

// Defined here because the header only forward-declares the types that the unique_ptr members
// delete.
CSchedEnroll::~CSchedEnroll() = default;

int CSchedEnroll::Run()
{
    const CSchedTime range = m_document.GetDayRange();
    m_filter = std::make_unique<CSchedFilter>(m_objects, range.m_start, range.m_end);
    m_tables = std::make_unique<CSchedComparisonTables>(*m_filter, CSchedComparisonSectionList::kCombineOr);
    const std::vector<CDataObjs> passes = Passes(m_objects);
    // Progress counts each student once per pass: two terms and 30 students make 60 steps.
    const int total = static_cast<int>(passes.size()) * m_students.GetCount();
    int progress = 0;
    for (const CDataObjs& terms : passes) {
        if (IsStopped())
            break;
        RunPass(terms, progress, total);
    }
    // Signalled last, and after a stop as well, so whoever waits on the event wakes to find the
    // totals in place.
    if (m_event != nullptr)
        SetEvent(m_event);
    return m_totalSatisfied;
}

std::vector<CDataObjs> CSchedEnroll::Passes(const CDataObjs& objects)
{
    // No terms still gives one pass, with an empty list; an empty vector would make Run search
    // nobody. Terms A and B give the passes {A} and {B}.
    if (objects.IsEmpty())
        return {CDataObjs()};
    std::vector<CDataObjs> passes;
    for (int i = 0; i < objects.GetCount(); ++i)
        passes.emplace_back(*objects.GetPtrAt(i));
    return passes;
}

// Going through the same passes as Run makes this total comparable with Run's result. It asks the
// document alone and needs no job.
int CSchedEnroll::CountMetRequests(CVantorDoc& document, const CDataObjs& students, const CDataObjs& objects)
{
    int total = 0;
    for (const CDataObjs& terms : Passes(objects)) {
        for (int i = 0; i < students.GetCount(); ++i) {
            if (auto* student = dynamic_cast<CObjStudent*>(students.GetPtrAt(i)->m_pObj)) {
                int met = 0;
                document.CountElections(true, *student, terms, nullptr, nullptr, &met, nullptr);
                total += met;
            }
        }
    }
    return total;
}

UINT CSchedEnroll::EnrollThread(LPVOID job)
{
    auto& enrolment = *static_cast<CSchedEnroll*>(job);
    // Declared before Run and alive until the function returns, so the entry spans the whole
    // search.
    const CVantorAppThreadAddRemoveToMap entry(enrolment.m_appThread);
    enrolment.Run();
    return 0;
}

// Runs on the write window's thread. The slots point at objects of the waiting worker, so they are
// valid only during this call and must not be kept.
bool CSchedEnroll::HandleThreadCall(WPARAM code, CUtilWorkingThreadMessageData* data)
{
    if (code != kWriteChoiceCall || data == nullptr)
        return false;
    auto& job = *static_cast<CSchedEnroll*>(data->m_slots[0]);
    const auto& student = *static_cast<const CDataObj*>(data->m_slots[1]);
    const auto& chosen = *static_cast<const CDataObjs*>(data->m_slots[2]);
    job.m_document.SetObjectActivities(student, &chosen, false, false);
    return true;
}

// Works in two rounds: first the requests, present counts and busy tables of the students, then
// the search and writing. As writing changes the document, collecting and searching in one loop
// would let one student's new choice influence what is read for the next.
void CSchedEnroll::RunPass(const CDataObjs& terms, int& progress, int total)
{
    const int count = m_students.GetCount();
    // Indexed like m_students; the slot of an element that is no student stays empty.
    std::vector<CRequests> requests(static_cast<size_t>(count));
    const auto clearFields = [this] {
        for (int i = 0; i < m_students.GetCount(); ++i) {
            CDataObj& element = *m_students.GetPtrAt(i);
            element.m_flags = static_cast<short>(element.m_flags & ~kNotSearched);
            element.m_qty = 0;
        }
    };
    clearFields();
    for (int i = 0; i < count && !IsStopped(); ++i) {
        CDataObj& element = *m_students.GetPtrAt(i);
        auto* student = dynamic_cast<CObjStudent*>(element.m_pObj);
        if (student == nullptr)
            continue;
        CRequests& own = requests[static_cast<size_t>(i)];
        m_document.CountElections(true, *student, terms, &own.candidates, nullptr, &own.met, nullptr);
        for (int r = 0; r < own.candidates.GetCount(); ++r)
            own.elections.Add(*own.candidates.GetPtrAt(r));
        // Without an activity list everyone is searched; otherwise one request with a listed
        // candidate is enough.
        bool concerned = m_activities.IsEmpty();
        for (int r = 0; r < own.elections.GetCount() && !concerned; ++r)
            concerned = own.CandidatesOf(r).Intersects(m_activities);
        if (own.elections.IsEmpty() || !concerned) {
            element.m_flags = static_cast<short>(element.m_flags | kNotSearched);
            // The present count is parked in the quantity, so the second round can add it to the
            // totals without a search.
            element.m_qty = static_cast<short>(own.met);
        } else {
            FillStudentTable(*student, own, *m_tables->GetTable(element, true));
        }
    }
    for (int i = 0; i < count && !IsStopped(); ++i) {
        CDataObj& element = *m_students.GetPtrAt(i);
        if (m_progressWindow != nullptr)
            ShowProgress(progress, total, element);
        ++progress;
        auto* student = dynamic_cast<CObjStudent*>(element.m_pObj);
        if (student == nullptr)
            continue;
        const CRequests& own = requests[static_cast<size_t>(i)];
        int satisfied = element.m_qty;
        bool better = false;
        CDataObjs chosen;
        if ((element.m_flags & kNotSearched) == 0) {
            // Example: a student has 3 requests met. A cut search that reaches 3 is dropped and
            // nothing is written; one that reaches 4 is taken.
            const CStudentResult result = EnrollStudent(*student, own, chosen);
            // A search cut short may have missed what the student has now: he never gets less.
            better = !result.cut || result.satisfied > own.met;
            satisfied = better ? result.satisfied : own.met;
        }
        const int asked = own.elections.GetCount();
        m_totalRequests += asked;
        m_totalSatisfied += satisfied;
        // Counted per student and pass, so with two terms the same student is counted twice.
        ++(satisfied == asked ? m_fullySatisfied : m_notFullySatisfied);
        if (m_writeBack && better)
            WriteChoice(element, chosen);
    }
    clearFields();
}

// Marks the times that no choice can free. Lessons of candidate activities are left out because
// the search may drop or choose them again; otherwise a student's present activity would collide
// with itself.
void CSchedEnroll::FillStudentTable(CObjStudent& student, const CRequests& requests, CSchedComparisonTable& table)
{
    CSchedCellQuery query;
    query.withBlocked = true;
    const CSchedTime range = m_document.GetDayRange();
    for (CSchedDay* day : m_document.GetDays()) {
        if (day->m_day.IsNull() || day->m_isChangesDay)
            continue;
        const CSchedCellPtr cells = m_schedules.GetCells(student.m_selfRef, CSchedTime(day->m_day, range.m_start, range.m_end), query);
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
            // A cell with an activity is judged by that activity alone; the blocked state counts
            // only for cells without one.
            const bool busy = cell->m_activity.IsSet() ? !requests.IsCandidate(cell->m_activity) : cell->IsBlocked();
            if (busy)
                table.AddSection(cell->m_time, 1);
        }
    }
}

// Built on first use and then kept in m_tables for the rest of Run, so students and passes share
// it. An activity without lessons gets an empty table, which EnrollStudent tests for.
CSchedComparisonTable& CSchedEnroll::GetActivityTable(const CDataObj& activity)
{
    if (CSchedComparisonTable* table = m_tables->GetTable(activity, false))
        return *table;
    CSchedComparisonTable& table = *m_tables->GetTable(activity, true);
    const CSchedTime range = m_document.GetDayRange();
    for (CSchedDay* day : m_document.GetDays()) {
        if (day->m_day.IsNull() || day->m_isChangesDay)
            continue;
        const CSchedCellPtr cells = m_schedules.GetCells(activity, CSchedTime(day->m_day, range.m_start, range.m_end),
                                                         CSchedCellQuery());
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
            table.AddSection(cell->m_time, 1);
    }
    return table;
}

bool CSchedEnroll::IsOutOfTime(CStudentSearch& search) const
{
    if (m_timeLimit == kNoTimeLimit)
        return false;
    // The limit is in seconds and the clock in milliseconds: with a limit of 5, 4999 elapsed goes
    // on and 5000 stops.
    if (MessageClock::Ticks() - search.start < static_cast<DWORD>(m_timeLimit) * 1000)
        return false;
    search.timedOut = true;
    return true;
}

// Wraps the recursive search for one student: prepares its state, runs it from depth 0 with an
// empty choice, then completes the choice into a full activity list.
CSchedEnroll::CStudentResult CSchedEnroll::EnrollStudent(CObjStudent& student, const CRequests& requests, CDataObjs& chosen)
{
    CStudentSearch search;
    search.student = &student;
    search.requests = &requests;
    search.studentTable = m_tables->GetTable(student.m_selfRef, true);
    const CDataObjs present = GetPresentActivities(student);
    // Called only to build the tables, before the clock starts, so this work does not use up the
    // student's time.
    for (int i = 0; i < present.GetCount(); ++i)
        GetActivityTable(*present.GetPtrAt(i));
    search.stats = std::make_unique<CSchedEnrollStats>(student);
    search.start = MessageClock::Ticks();
    const int best = EnrollStudent(search, chosen, 0, 0);
    // The activities no request is about stay the student's.
    for (int i = 0; i < present.GetCount(); ++i) {
        // WriteChoice hands the list over as the student's activities, so one left out here would
        // be lost. This also keeps activities that belong to requests outside this pass.
        if (!requests.IsCandidate(*present.GetPtrAt(i)))
            AddOnce(chosen, *present.GetPtrAt(i));
    }
    if (search.timedOut)
        ++m_timedOut;
    return {best, search.timedOut || IsStopped()};
}

// Each depth handles one request: it tries the candidates in turn, then leaving the request open.
// On return, chosen holds the list that belongs to the returned count.
int CSchedEnroll::EnrollStudent(CStudentSearch& search, CDataObjs& chosen, int depth, int satisfied)
{
    // Chosen is left as the caller passed it, which matches the returned count.
    if (search.done || IsStopped() || IsOutOfTime(search))
        return satisfied;
    const int requests = search.requests->elections.GetCount();
    if (depth >= requests)
        return satisfied;
    int best = satisfied;
    const CDataObjs& all = search.requests->CandidatesOf(depth);
    // Such a request adds nothing to the count, so the total can't reach the number of requests
    // and the early end for a perfect choice does not occur.
    if (all.IsEmpty())
        return EnrollStudent(search, chosen, depth + 1, satisfied);
    // Chosen is overwritten by better results below, so each candidate has to start again from
    // this copy.
    const CDataObjs entry = chosen;
    // While some candidates share a group with the activities chosen so far, only those are tried
    // at this depth; the full list is used when none do.
    CDataObjs candidates = FilterByGroups(all, chosen);
    if (candidates.IsEmpty())
        candidates = all;
    std::vector<CObjActivity*> order;
    for (int i = 0; i < candidates.GetCount(); ++i) {
        if (CObjActivity* activity = ActivityOf(*candidates.GetPtrAt(i)))
            order.push_back(activity);
    }
    // The order matters: a search cut by time has seen only the first candidates, and on equal
    // counts an earlier choice stays unless Compare favours the later one.
    std::ranges::stable_sort(order, [this](CObjActivity* a, CObjActivity* b) { return CompareCandidates(*a, *b); });
    // A perfect choice ends the student; among equal counts the smaller overflow wins.
    const auto consider = [&](CDataObjs& below, int reached) {
        if (reached > best || (reached == best && search.stats->Compare(chosen, below) > 0)) {
            best = reached;
            chosen = below;
        }
        // A choice that meets everything but overflows a limit does not end the search, since
        // another with the same count may overflow less.
        if (best == requests && !search.stats->HasOverflow(chosen))
            search.done = true;
    };
    for (CObjActivity* candidate : order) {
        if (IsStopped() || search.done)
            break;
        if (IsOutOfTime(search))
            return best;
        // With alternatives at hand, an activity without lessons is passed over; as the sole
        // candidate it is accepted, and fits because it has no times.
        if (order.size() > 1 && GetActivityTable(candidate->m_selfRef).IsEmpty())
            continue;
        CDataObjs trial = entry;
        AddOnce(trial, candidate->m_selfRef);
        // An activity chosen already meets this request too: nothing new to fit.
        if (entry.Find(candidate->m_selfRef) < 0 && !FitsTogether(search, trial))
            continue;
        if (IsStopped() || search.done)
            break;
        // The first candidate that fits beats leaving the request open, so it is recorded before
        // going deeper and count and list stay matched.
        if (best == satisfied) {
            chosen = trial;
            best = satisfied + 1;
        }
        const int reached = EnrollStudent(search, trial, depth + 1, satisfied + 1);
        consider(trial, reached);
    }
    // Leaving this request open can pay off: if its candidate blocks two later requests, taking it
    // gives 1 and skipping it gives 2. When all requests are met, skipping cannot gain anything.
    if (best < requests && !IsStopped() && !search.done) {
        CDataObjs below = entry;
        const int reached = EnrollStudent(search, below, depth + 1, satisfied);
        consider(below, reached);
    }
    return best;
}

bool CSchedEnroll::CompareCandidates(CObjActivity& a, CObjActivity& b) const
{
    const CSchedEnrollLimit first = CSchedEnrollLimit::Of(a, 0);
    const CSchedEnrollLimit second = CSchedEnrollLimit::Of(b, 0);
    int order = first.count - second.count;
    // With two limited activities the one with more free places comes first: 3 against 5 free
    // gives 5 - 3 = 2, so the second leads. A full activity goes behind an unlimited one;
    // otherwise fewer participants come first.
    if (first.applies && second.applies)
        order = second.free - first.free;
    else if (first.applies && first.free <= 0)
        order = 1;
    else if (second.applies && second.free <= 0)
        order = -1;
    return order < 0;
}

// Starts from the student's fixed lessons and adds the activities one by one, so each is tested
// against all before it. The test must precede the adding, or an activity would meet its own
// lessons.
bool CSchedEnroll::FitsTogether(CStudentSearch& search, const CDataObjs& activities)
{
    CSchedComparisonTable busy(*m_filter, CSchedComparisonSectionList::kCombineOr);
    busy.AddTable(*search.studentTable);
    for (int i = 0; i < activities.GetCount(); ++i) {
        const CSchedComparisonTable& table = GetActivityTable(*activities.GetPtrAt(i));
        if (busy.Intersects(table))
            return false;
        busy.AddTable(table);
    }
    return true;
}

// Empty when nothing is chosen yet or no group is shared; the caller then falls back to all
// candidates.
CDataObjs CSchedEnroll::FilterByGroups(const CDataObjs& candidates, const CDataObjs& chosen)
{
    CDataObjs groups;
    for (int i = 0; i < chosen.GetCount(); ++i) {
        if (CObjActivity* activity = ActivityOf(*chosen.GetPtrAt(i)))
            groups.AddArray(activity->m_groups);
    }
    CDataObjs result;
    for (int i = 0; i < candidates.GetCount(); ++i) {
        CObjActivity* activity = ActivityOf(*candidates.GetPtrAt(i));
        if (activity != nullptr && activity->m_groups.Intersects(groups))
            result.Add(*candidates.GetPtrAt(i));
    }
    return result;
}

// Joins the plain and the tagged activities, each listed once.
CDataObjs CSchedEnroll::GetPresentActivities(const CObjStudent& student)
{
    CDataObjs present = student.m_activities;
    for (int i = 0; i < student.m_activitiesTagged.GetCount(); ++i)
        AddOnce(present, *student.m_activitiesTagged.GetPtrAt(i));
    return present;
}

void CSchedEnroll::WriteChoice(const CDataObj& student, const CDataObjs& chosen)
{
    if (m_writeWindow == nullptr) {
        m_document.SetObjectActivities(student, &chosen, false, false);
        return;
    }
    CUtilWorkingThreadMessageData data(false, 0);
    // The data may live on this stack, and the slots may point at the caller's objects, because
    // SendMessage returns only after the window has handled the call.
    data.m_slots[0] = this;
    data.m_slots[1] = const_cast<CDataObj*>(&student);
    data.m_slots[2] = const_cast<CDataObjs*>(&chosen);
    SendMessage(m_writeWindow, WM_APP_THREAD_CALL, kWriteChoiceCall, reinterpret_cast<LPARAM>(&data));
}

void CSchedEnroll::ShowProgress(int count, int total, const CDataObj& student)
{
    CString text;
    // Shown before the student is counted, so the last of 60 reads 59 * 100 / 60 = 98%.
    text.Format(L"%d%% - %s", total > 0 ? count * 100 / total : 0,
                student.m_pObj != nullptr ? static_cast<LPCWSTR>(student.m_pObj->m_strName) : L"");
    SetWindowText(m_progressWindow, text);
    InvalidateRect(m_progressWindow, nullptr, FALSE);
    // Paints at once instead of waiting for the window's next paint message.
    UpdateWindow(m_progressWindow);
}
