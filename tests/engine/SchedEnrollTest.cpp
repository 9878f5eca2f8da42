// The enrolment search over small timetables: requests met without overlaps, the candidates' order
// and overflow, the time limit, the stop flag, and the choices written back on the caller's thread
// inside its undo step.

#include "engine/combinations/SchedEnroll.h"
#include "foundation/threads/UtilWaitable.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/ObjStudent.h"
#include "model/ObjSubject.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/sync/Event.h"
#include "platform/win/processes/Thread.h"
#include "platform/win/sync/Wait.h"
#include "tests/engine/TestEngineSchool.h"
#include "tests/support/SteppingClock.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace test {
namespace {

// These tests run the enrolment search over a timetable of two shown days, one term and six
// periods, and then read the job's counters and the students' activity lists. Each test adds
// subjects, activities with their lessons and students with requests, puts the students in a list
// and hands that list to a job. Run does the search, and its result is compared as the number of
// requests met. Most tests call it directly on the test's thread; the last one runs it on a worker
// and serves the writes through a window. A stepping clock replaces real time wherever the time
// limit matters, so those results do not depend on the machine's speed.
class SchedEnrollTest : public EngineSchoolTest {
protected:
    SchedEnrollTest()
    {
        m_days = AddShownWeek(2);
        m_term = &Take(Calendar().m_terms, new CObjSemester(), L"Z");
        CObjObjectLessons& scale = AddScale(L"TS");
        AddPeriods(AddList(scale, L"PL"), 6);
        // The arrays and the calendar are rebuilt last, once the days, the term and the periods
        // they are to cover have been added.
        RebuildLessonArrays();
        m_document->RebuildCalendar();
    }

    // The gender stays at -1 unless a test passes one; only the overflow case does, to make the
    // student count against a limit for male students.
    CObjStudent& AddStudent(const wchar_t* id, const std::vector<CObjSubject*>& requests, int gender = -1)
    {
        auto& student = AddObject<CObjStudent>(kKindStudent, id);
        CDataObjs subjects;
        for (CObjSubject* subject : requests)
            subjects.Add(subject->m_selfRef);
        student.SetSubjects(subjects, true);
        student.m_gender = gender;
        return student;
    }
    CObjSubject& AddSubject(const wchar_t* id) { return AddObject<CObjSubject>(kKindSubject, id); }
    // An activity of the subjects with a lesson on day 0 at the minutes, when given.
    CObjActivity& AddCourse(const wchar_t* id, std::initializer_list<CObj*> subjects, std::optional<int> start)
    {
        CObjActivity& activity = AddActivity(id, subjects);
        // Every lesson lasts 45 minutes: a start of 480 fills 480 to 525, so lessons at 480 and
        // 600 never overlap, while two at the same start always do. Without a start the activity
        // has no cell at all.
        if (start.has_value())
            Place(Cell(activity, m_days[0]->m_selfRef, *start, *start + 45));
        return activity;
    }
    // The student list is taken by a non-const reference, so callers need a named list, which they
    // keep until after Run. The null last argument leaves the activities unrestricted. The job is
    // built directly in the caller's variable, so handlers may capture it by reference and a
    // thread may be given its address.
    CSchedEnroll MakeJob(CDataObjs& students, bool writeBack)
    {
        return CSchedEnroll(*m_document, m_document->GetSchedules(), students, CDataObjs(m_term->m_selfRef), writeBack, nullptr);
    }
    static CDataObjs Students(std::initializer_list<CObjStudent*> students)
    {
        CDataObjs list;
        for (CObjStudent* student : students)
            list.Add(student->m_selfRef);
        return list;
    }
    static bool TakesPart(const CObjStudent& student, const CObjActivity& activity)
    {
        // Find gives an index, so a result of 0 is a hit too and only a negative one means absent.
        return student.m_activities.Find(activity.m_selfRef) >= 0;
    }

    std::vector<CObjPlannedDay*> m_days;
    CObjSemester* m_term = nullptr;
};

TEST_F(SchedEnrollTest, RequestsAreMetByCandidatesThatDoNotOverlap)
{
    CObjSubject& art = AddSubject(L"Art");
    CObjSubject& music = AddSubject(L"Music");
    CObjActivity& art1 = AddCourse(L"Art1", {&art}, 480);
    CObjActivity& art2 = AddCourse(L"Art2", {&art}, 600);
    // Music1 fills 480 to 525 just as Art1 does. Taking Art1 would therefore leave one request
    // unmet, and only Art2 at 600 together with Music1 meets both.
    CObjActivity& music1 = AddCourse(L"Music1", {&music}, 480);
    CObjStudent& student = AddStudent(L"S1", {&art, &music});
    CObjStudent& idle = AddStudent(L"S2", {});
    CDataObjs students = Students({&student, &idle});
    CSchedEnroll job = MakeJob(students, true);
    EXPECT_EQ(job.Run(), 2);
    EXPECT_EQ(job.m_totalRequests, 2);
    EXPECT_EQ(job.m_fullySatisfied, 2) << "a student without requests counts as fully satisfied";
    EXPECT_EQ(job.m_notFullySatisfied, 0);
    EXPECT_TRUE(TakesPart(student, art2)) << "the art lesson beside music";
    EXPECT_TRUE(TakesPart(student, music1));
    EXPECT_FALSE(TakesPart(student, art1));
    EXPECT_TRUE(idle.m_activities.IsEmpty()) << "nothing is written for a student without requests";
    // The flags and quantities are read from the entries of the very list the job worked on, not
    // from the student objects.
    for (int i = 0; i < students.GetCount(); ++i) {
        EXPECT_EQ(students.GetAt(i).m_flags & 0x10, 0) << "the working fields are cleared";
        EXPECT_EQ(students.GetAt(i).m_qty, 0);
    }
}

TEST_F(SchedEnrollTest, OnlyStudentsConcernedByTheActivitiesAreSearchedAndTheProgressNamesEach)
{
    CObjSubject& art = AddSubject(L"Art");
    CObjSubject& music = AddSubject(L"Music");
    CObjActivity& art1 = AddCourse(L"Art1", {&art}, 480);
    CObjActivity& music1 = AddCourse(L"Music1", {&music}, 600);
    CObjStudent& painter = AddStudent(L"Painter", {&art});
    CObjStudent& singer = AddStudent(L"Singer", {&music});
    // The singer is enrolled before the job starts. With the job restricted to Art1 below, the
    // search gives him nothing, yet his request is met and counts, which makes the total 2: one
    // found for the painter and one already there.
    music1.AddRefs(kKindStudent, CDataObjs(singer.m_selfRef));
    CDataObjs students = Students({&painter, &singer});
    const CDataObjs onlyArt(art1.m_selfRef);
    CSchedEnroll job(*m_document, m_document->GetSchedules(), students, CDataObjs(m_term->m_selfRef), true, &onlyArt);
    ScriptedWindow progress;
    job.m_progressWindow = progress.Create();
    EXPECT_EQ(job.Run(), 2) << "the singer counts the request he has met";
    EXPECT_EQ(job.m_fullySatisfied, 2);
    EXPECT_TRUE(TakesPart(painter, art1));
    EXPECT_TRUE(TakesPart(singer, music1)) << "not searched, not written";
    // The buffer starts zeroed, so a failed read compares as an empty text instead of stray
    // memory.
    wchar_t text[64] = {};
    GetWindowText(job.m_progressWindow, text, 64);
    // The window keeps the last text it was given. The singer is the second of two students, so
    // one of two is done when his name appears: 50%.
    EXPECT_EQ(CString(text), CString(L"50% - Singer"));
    DestroyWindow(job.m_progressWindow);
}

TEST_F(SchedEnrollTest, CandidatesAreChosenAsTheirCellsAndLimitsAllow)
{
    struct Case {
        const char* what;
        int satisfied;
        int chosen;  // the activity the student takes, of those the case made
    };
    const Case cases[] = {
        {"overlapping candidates meet one request", 1, 0},
        {"one activity meets two requests", 2, 1},
        {"a single candidate without cells is tried", 1, 0},
        {"among several, one without cells is skipped", 1, 1},
        {"equal results: the choice without overflow wins", 1, 1},
    };
    // The index ties each row of the table to its branch in the switch, so the order of the rows
    // must match the case numbers.
    for (int c = 0; c < static_cast<int>(std::size(cases)); ++c) {
        // Objects of earlier rounds stay in the document. The suffix keeps the names apart, and
        // each round's own subjects keep earlier activities from being candidates for its
        // requests.
        const std::wstring suffix = std::to_wstring(c);
        CObjSubject& first = AddSubject((L"F" + suffix).c_str());
        CObjSubject& second = AddSubject((L"G" + suffix).c_str());
        std::vector<CObjActivity*> made;
        // The activities are numbered in the order made, which is what the table's chosen index
        // refers to. The pointer returned lets a case set a limit on the new activity at once.
        const auto course = [&](std::initializer_list<CObj*> subjects, std::optional<int> start) {
            made.push_back(&AddCourse((L"A" + suffix + L"-" + std::to_wstring(made.size())).c_str(), subjects, start));
            return made.back();
        };
        // The names include the number of activities made so far, so calls after the first and the
        // second activity do not collide: in case 4 they begin with O41 and O42.
        const auto others = [&](CObjActivity& activity, int count, int gender) {
            for (int i = 0; i < count; ++i) {
                CObjStudent& other = AddStudent((L"O" + suffix + std::to_wstring(made.size()) + L"-" + std::to_wstring(i)).c_str(), {}, gender);
                activity.AddRefs(kKindStudent, CDataObjs(other.m_selfRef));
            }
        };
        std::vector<CObjSubject*> requests = {&first};
        int gender = -1;
        switch (c) {
        case 0:
            requests = {&first, &second};
            // Both lessons fill 480 to 525, so just one of the two requests can be met, and the
            // activity of the first request is the one expected.
            course({&first}, 480);
            course({&second}, 480);
            break;
        case 1:
            // The first candidate of the first request leaves no room for the second request.
            requests = {&first, &second};
            course({&first}, 600);
            course({&first, &second}, 600);
            break;
        case 2:
            // Compare the next case: without cells this activity is taken because it is the only
            // candidate, whereas beside a candidate that has a lesson it is passed over.
            course({&first}, std::nullopt);
            break;
        case 3:
            course({&first}, std::nullopt);
            course({&first}, 480);
            break;
        default:
            // The first in order takes one male student more than it may; the other only has more students.
            gender = 1;
            // One student of gender 1 is already in, so the searched student, also of gender 1,
            // would be the second against a limit of 1. The other activity holds two students of
            // gender 2 and is given no limit, so it meets the request without overflow.
            course({&first}, 480)->m_maxStudentsMale = 1;
            others(*made[0], 1, 1);
            course({&first}, 600);
            others(*made[1], 2, 2);
            break;
        }
        CObjStudent& student = AddStudent((L"S" + suffix).c_str(), requests, gender);
        CDataObjs students = Students({&student});
        CSchedEnroll job = MakeJob(students, true);
        EXPECT_EQ(job.Run(), cases[c].satisfied) << cases[c].what;
        // Every activity made is checked, so a wrong extra enrolment fails the test as well as a
        // missing one.
        for (int i = 0; i < static_cast<int>(made.size()); ++i) {
            EXPECT_EQ(TakesPart(student, *made[static_cast<size_t>(i)]), i == cases[c].chosen) << cases[c].what << ", activity " << i;
        }
    }
}

TEST_F(SchedEnrollTest, TheTimeLimitEndsAStudentUnlessItIsOff)
{
    CObjSubject& art = AddSubject(L"Art");
    AddCourse(L"Art1", {&art}, 480);
    CObjStudent& student = AddStudent(L"S1", {&art});
    SteppingClock clock(10000);  // ten seconds with each reading
    // A single step of ten seconds already exceeds the limit of 5, so that round ends with the
    // request unmet. The same clock without a limit lets the search finish and meet it.
    for (const int limit : {5, CSchedEnroll::kNoTimeLimit}) {
        CDataObjs students = Students({&student});
        // Nothing is written back because both rounds use the same student: an enrolment kept from
        // one round would count as met in the next.
        CSchedEnroll job = MakeJob(students, false);
        job.m_timeLimit = limit;
        EXPECT_EQ(job.Run(), limit == 5 ? 0 : 1) << "limit " << limit;
        EXPECT_EQ(job.m_timedOut, limit == 5 ? 1 : 0) << "limit " << limit;
        EXPECT_EQ(job.m_notFullySatisfied, limit == 5 ? 1 : 0) << "limit " << limit;
    }
}

// Each reading of the clock moves it on, so that a search of every choice runs out of time where one
// that ends at the first perfect choice does not.
TEST_F(SchedEnrollTest, APerfectChoiceEndsTheStudentAtOnce)
{
    for (const bool full : {false, true}) {
        const std::wstring suffix = full ? L"full" : L"free";
        std::vector<CObjSubject*> requests;
        for (int r = 0; r < 2; ++r) {
            requests.push_back(&AddSubject((L"R" + std::to_wstring(r) + suffix).c_str()));
            for (int c = 0; c < 3; ++c) {
                CObjActivity& candidate = AddCourse((L"C" + std::to_wstring(r) + std::to_wstring(c) + suffix).c_str(),
                                                    {requests.back()}, std::nullopt);
                // The candidates of request 0 lie on day 0 and those of request 1 on day 1, so
                // none of the 3 x 3 = 9 pairs overlaps. AddCourse places lessons on day 0 only,
                // hence the separate placing here.
                Place(Cell(candidate, m_days[static_cast<size_t>(r)]->m_selfRef, 480 + c * 45, 525 + c * 45));
                // One student against a limit of 1 makes every candidate full. Each choice then
                // overflows, none is perfect, and the search goes on until the time runs out.
                if (full) {
                    candidate.m_maxStudents = 1;
                    CObjStudent& other = AddStudent((L"O" + std::to_wstring(r) + std::to_wstring(c)).c_str(), {});
                    candidate.AddRefs(kKindStudent, CDataObjs(other.m_selfRef));
                }
            }
        }
        CObjStudent& student = AddStudent((L"S" + suffix).c_str(), requests);
        CDataObjs students = Students({&student});
        CSchedEnroll job = MakeJob(students, true);
        const SteppingClock clock(400);
        EXPECT_EQ(job.Run(), 2) << "full " << full;
        EXPECT_EQ(job.m_timedOut, full ? 1 : 0) << "full " << full;
        // Cut short or not, a choice that meets more than the student had is his.
        EXPECT_EQ(student.m_activities.GetCount(), 2) << "full " << full;
    }
}

// A search cut short has not seen every choice: a student it found fewer requests for keeps what
// he had.
TEST_F(SchedEnrollTest, ASearchCutShortNeverLeavesAStudentWithLessThanBefore)
{
    for (const bool stopped : {false, true}) {
        const std::wstring suffix = stopped ? L"stop" : L"time";
        CObjSubject& art = AddSubject((L"Art" + suffix).c_str());
        CObjActivity& art1 = AddCourse((L"Art1" + suffix).c_str(), {&art}, 480);
        CObjStudent& student = AddStudent((L"S" + suffix).c_str(), {&art});
        // He already has the one activity that meets his request, so a search cut short before
        // finding anything would be worse than what he had.
        art1.AddRefs(kKindStudent, CDataObjs(student.m_selfRef));
        CDataObjs students = Students({&student});
        CSchedEnroll job = MakeJob(students, true);
        // The stop is set when the progress text arrives, which is during Run, so the job starts
        // normally and is interrupted with this student under way.
        ScriptedWindow progress([&job, stopped](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_SETTEXT && stopped)
                job.m_stop = true;
            return std::nullopt;
        });
        job.m_progressWindow = progress.Create();
        // With a step of 0 the clock stands still, so in the stopped round only the stop flag can
        // end the search. In the other round the first step uses up the time.
        const SteppingClock clock(stopped ? 0 : 10000);
        EXPECT_EQ(job.Run(), 1) << suffix << ": the enrolment he had counts";
        EXPECT_EQ(job.m_fullySatisfied, 1) << suffix;
        EXPECT_TRUE(TakesPart(student, art1)) << suffix;
        DestroyWindow(job.m_progressWindow);
    }
}

// The clock leaves the student time for the first candidate in order and not for a second: the full
// one, though less crowded, comes after the one without a limit, whichever was made first.
TEST_F(SchedEnrollTest, AFullCandidateComesAfterOneWithoutALimit)
{
    for (const bool fullMadeFirst : {true, false}) {
        SCOPED_TRACE(fullMadeFirst ? "the full one made first" : "the full one made second");
        const std::wstring suffix = fullMadeFirst ? L"first" : L"second";
        CObjSubject& subject = AddSubject((L"E" + suffix).c_str());
        const auto course = [&](const wchar_t* name, int start, int others) -> CObjActivity& {
            CObjActivity& activity = AddCourse((name + suffix).c_str(), {&subject}, start);
            for (int i = 0; i < others; ++i) {
                CObjStudent& other = AddStudent((name + suffix + std::to_wstring(i)).c_str(), {});
                activity.AddRefs(kKindStudent, CDataObjs(other.m_selfRef));
            }
            return activity;
        };
        CObjActivity* full = nullptr;
        if (fullMadeFirst)
            full = &course(L"Full", 480, 1);
        // This one holds two students and the full one holds one, so ordering by crowding alone
        // would try the full one first, and the expectations below would fail.
        CObjActivity* const unlimited = &course(L"Unlimited", 600, 2);
        if (!fullMadeFirst)
            full = &course(L"Full", 480, 1);
        // The limit is set after either branch has made the activity; with one student in it, the
        // searched student would be one too many.
        full->m_maxStudents = 1;
        CObjStudent& student = AddStudent((L"S" + suffix).c_str(), {&subject});
        CDataObjs students = Students({&student});
        CSchedEnroll job = MakeJob(students, true);
        const SteppingClock clock(1500);
        EXPECT_EQ(job.Run(), 1);
        EXPECT_TRUE(TakesPart(student, *unlimited));
        EXPECT_FALSE(TakesPart(student, *full));
        EXPECT_EQ(job.m_timedOut, 0) << "a choice without overflow ends the student";
    }
}

TEST_F(SchedEnrollTest, AStopDuringTheRunEndsItBeforeTheNextStudent)
{
    CObjSubject& art = AddSubject(L"Art");
    CObjActivity& art1 = AddCourse(L"Art1", {&art}, 480);
    CObjStudent& first = AddStudent(L"S1", {&art});
    CObjStudent& second = AddStudent(L"S2", {&art});
    CDataObjs students = Students({&first, &second});
    CSchedEnroll job = MakeJob(students, true);
    ScriptedWindow writer([&job](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_APP_THREAD_CALL)
            return std::nullopt;
        // The write is done before the stop is set, so the first student's choice is in place when
        // the job next looks at the flag, and the second student is never searched.
        const bool written = CSchedEnroll::HandleThreadCall(wParam, reinterpret_cast<CUtilWorkingThreadMessageData*>(lParam));
        job.m_stop = true;
        return written ? 1 : 0;
    });
    job.m_writeWindow = writer.Create();
    EXPECT_EQ(job.Run(), 1);
    EXPECT_EQ(job.m_totalRequests, 1) << "the totals cover the students searched";
    EXPECT_TRUE(TakesPart(first, art1));
    EXPECT_FALSE(TakesPart(second, art1));
    DestroyWindow(job.m_writeWindow);
}

TEST_F(SchedEnrollTest, AStoppedJobCountsNothingFurtherAndStillSignalsItsEvent)
{
    CObjSubject& art = AddSubject(L"Art");
    AddCourse(L"Art1", {&art}, 480);
    CObjStudent& student = AddStudent(L"S1", {&art});
    CDataObjs students = Students({&student});
    CSchedEnroll job = MakeJob(students, true);
    // The event resets itself and starts unsignalled, so the wait with a timeout of zero below
    // succeeds only if Run has signalled it.
    const HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    job.m_event = event;
    // This flag belongs to the caller, apart from the job's own m_stop. The job holds just a
    // pointer to it, so it must live as long as the run.
    std::atomic<bool> callerStop = true;
    job.m_stopFlag = &callerStop;
    EXPECT_EQ(job.Run(), 0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(job.m_totalRequests, 0);
    EXPECT_TRUE(student.m_activities.IsEmpty()) << "nothing is written";
    CloseHandle(event);
}

// The view's way: the job on a worker, each choice sent back to a window of the calling thread, which
// writes it inside the step the caller opened; one undo takes every enrolment back.
TEST_F(SchedEnrollTest, AWorkerThreadWritesEachChoiceOnTheCallersThreadInItsStep)
{
    CObjSubject& art = AddSubject(L"Art");
    CObjSubject& music = AddSubject(L"Music");
    CObjActivity& art1 = AddCourse(L"Art1", {&art}, 480);
    CObjActivity& music1 = AddCourse(L"Music1", {&music}, 600);
    std::vector<CObjStudent*> made;
    CDataObjs students;
    for (int s = 0; s < 6; ++s) {
        made.push_back(&AddStudent((L"S" + std::to_wstring(s)).c_str(), {&art, &music}));
        students.Add(made.back()->m_selfRef);
    }
    const DWORD caller = GetCurrentThreadId();
    // The counter is atomic because the handler would be on another thread in exactly the case it
    // is there to catch.
    std::atomic<int> writesElsewhere = 0;
    ScriptedWindow writer([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_APP_THREAD_CALL)
            return std::nullopt;
        if (GetCurrentThreadId() != caller)
            ++writesElsewhere;
        return CSchedEnroll::HandleThreadCall(wParam, reinterpret_cast<CUtilWorkingThreadMessageData*>(lParam)) ? 1 : 0;
    });
    // A window's messages are handled on the thread that created it, so creating it here is what
    // brings the writes to the calling thread.
    const HWND window = writer.Create();
    // The step is opened before the worker starts and closed after it has ended, so every write
    // falls inside it and a single undo covers all six students.
    ASSERT_TRUE(m_document->GetUndo().BeginStep(nullptr, L"Enroll To Activities", 0xFABFFF, RECT{}));
    CSchedEnroll job = MakeJob(students, true);
    job.m_writeWindow = window;
    job.m_event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    const HANDLE thread = CreateThread(nullptr, 0, [](LPVOID job) -> DWORD { return CSchedEnroll::EnrollThread(job); },
                                       &job, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // The worker waits for each choice it sends to be handled here. A plain wait would block this
    // thread while the worker waits for it, and neither would go on.
    EXPECT_EQ(WaitServingSentMessages(job.m_event), WAIT_OBJECT_0);
    // The event is signalled by code still running on the worker, so the thread itself must end
    // before the handles are closed and the job's results are read.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(job.m_event);
    m_document->GetUndo().EndStep(true, nullptr);
    // Six students with two requests each, and lessons at 480 and 600 that do not overlap, give
    // 12.
    EXPECT_EQ(job.m_totalSatisfied, 12);
    EXPECT_EQ(writesElsewhere, 0);
    for (CObjStudent* student : made) {
        EXPECT_TRUE(TakesPart(*student, art1) && TakesPart(*student, music1));
    }
    m_document->GetUndo().UndoLastStep();
    for (CObjStudent* student : made) {
        EXPECT_TRUE(student->m_activities.IsEmpty()) << "one undo takes every enrolment back";
    }
    DestroyWindow(window);
}

}  // namespace
}  // namespace test
