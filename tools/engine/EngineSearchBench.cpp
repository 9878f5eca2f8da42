/*
 * Times the combinations search and the enrolment search on a document and prints each result as a
 * figure beside its goal. The combinations part runs one search at a time against a small window
 * object, whose lock and condition variable carry the moments of the first result and of the end
 * to the waiting caller. The enrolment part first gives the students a request and empties the
 * lists of the optional activities, then times one job for everybody and one job for each student.
 * It leaves the document changed, while the combinations part only opens and ends empty edit steps
 * in it.
 */
#include "tools/engine/EngineSearchBench.h"

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "engine/combinations/SchedCombinations.h"
#include "engine/combinations/SchedCombinationsWindow.h"
#include "engine/combinations/SchedEnroll.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjGroup.h"
#include "model/ObjStudent.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/engine/TestEngineView.h"
#include "tools/BenchSeconds.h"
#include "tools/engine/EngineDaysBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace bench {
namespace {

// An upper limit: a document with fewer double lessons has them all searched.
constexpr int kLessons = 20;
constexpr int kDoubleMinutes = 100;  // two periods and the break between them
// A position in the list of subject references, not an ID, so it depends on the order in which the
// school lists its subjects.
constexpr int kLanguagesSubject = 7;

using Clock = std::chrono::steady_clock;

// The combinations window of the benchmark: when the first combination and the last (or the end) came.
class BenchCombinationsWindow final : public CSchedCombinationsWindow {
public:
    // A constant is enough, since each search below gets a window of its own.
    int GetSearchId() override { return 1; }
    void PostProgress(int level, int /*searchId*/) override
    {
        // Level -1 marks the end of the search; the other levels are mere progress and are
        // dropped.
        if (level != -1)
            return;
        std::lock_guard lock(m_lock);
        m_end = Clock::now();
        m_ended = true;
        m_changed.notify_all();
    }
    void PostCombinationFound(const CSchedCombinationFound& /*found*/) override
    {
        std::lock_guard lock(m_lock);
        // The count rises after the comparison, so only the first combination sees 0 and sets the
        // time; the later ones are just counted.
        if (m_found++ == 0)
            m_first = Clock::now();
    }
    void AttachSearch(CSchedCombinations& /*search*/) override {}
    void DetachSearch(CSchedCombinations& /*search*/) override {}
    void RunEnrollment(CDataObjs& /*students*/, const RECT& /*rect*/, const CDataObjs& /*objects*/) override {}

    bool HasEnded()
    {
        std::lock_guard lock(m_lock);
        return m_ended;
    }
    // False when the search has not ended within the seconds.
    bool WaitForEnd(double seconds)
    {
        std::unique_lock lock(m_lock);
        // The predicate is tested before waiting as well, so an end posted before this call
        // returns true at once, and a spurious wake-up does not pass for an end.
        return m_changed.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_ended; });
    }
    // Seconds from the start to the first combination (to the end without any), and to the end.
    double FirstSeconds(Clock::time_point start) const
    {
        // Read without the lock, like the two getters below: the callers ask only after the search
        // has been released.
        return std::chrono::duration<double>((m_found > 0 ? m_first : m_end) - start).count();
    }
    double EndSeconds(Clock::time_point start) const { return std::chrono::duration<double>(m_end - start).count(); }
    int Found() const { return m_found; }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_ended = false;
    int m_found = 0;
    Clock::time_point m_first;
    Clock::time_point m_end;
};

CDataObjs RefsOf(CVantorDoc& document, int kind)
{
    CDataObjs refs;
    document.GetSchool()->GetObjs(kind)->GetAllRefs(refs);
    return refs;
}

// Takes a copy because it sorts. An even count gives the upper of the two middle values: 1, 2, 3,
// 4 gives index 2, which is 3. No values give 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    return values[values.size() / 2];
}

std::string Seconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    return text;
}

double SizeGoal(const std::string& size, double s, double m, double l)
{
    // Any size other than S and M gets the goal of L.
    return size == "S" ? s : size == "M" ? m : l;
}

// A double lesson of a class, with the class.
struct BenchLesson {
    CSchedCellPtr cell;
    CObjGroup* group = nullptr;
};

std::vector<BenchLesson> PickDoubles(CVantorDoc& document, uint32_t seed)
{
    std::vector<BenchLesson> doubles;
    const CDataObjs activities = RefsOf(document, kKindActivity);
    for (int i = 0; i < activities.GetCount(); ++i) {
        auto& activity = static_cast<CObjActivity&>(*activities.GetAt(i).m_pObj);
        if (activity.m_groups.IsEmpty())
            continue;
        const CSchedCellPtr cells = document.GetObjectCells(&activity, -1, -1, false, false, false);
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
            // Only lessons of exactly 100 minutes count, and the first group of the activity
            // stands for its class.
            if (cell->m_time.GetLength() == kDoubleMinutes)
                doubles.push_back({CSchedCellPtr(*cell, false), dynamic_cast<CObjGroup*>(activity.m_groups.GetAt(0).m_pObj)});
        }
    }
    std::mt19937 random(seed);
    // Shuffled before the cut, so that the lessons kept come from the whole school and not just
    // from the first activities. The same seed on the same list repeats the choice.
    std::ranges::shuffle(doubles, random);
    if (doubles.size() > kLessons)
        doubles.erase(doubles.begin() + kLessons, doubles.end());
    return doubles;
}

// The hours of the school's day: those of the part-timers' free days, blocked whole.
void ShowSchoolHours(CVantorDoc& document, CSchedFilter& filter)
{
    // Minutes of the day, begun at the wrong ends so that the first cell replaces both. Cells of
    // 480 to 960 and 450 to 900 give 450 and 960.
    int start = 1440;
    int end = 0;
    const CDataObjs teachers = RefsOf(document, kKindTeacher);
    for (int i = 0; i < teachers.GetCount(); ++i) {
        const CSchedCellPtr cells = document.GetObjectCells(teachers.GetAt(i).m_pObj, -1, -1, true, true, false);
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
            start = std::min<int>(start, cell->m_time.m_start);
            end = std::max<int>(end, cell->m_time.m_end);
        }
    }
    filter.m_start = start;
    filter.m_end = end;
}

// One entry a lesson in each list, in the order of the searches.
struct SearchTimes {
    std::vector<double> first;
    std::vector<double> end;
    std::vector<int> found;
};

}  // namespace

void ReportCombinationsFigures(CVantorDoc& document, const EngineBenchRun& run, uint32_t seed)
{
    test::TestEngineView view(&document);
    ShowFirstWeek(document, view.m_browse.m_filter);
    ShowSchoolHours(document, view.m_browse.m_filter);
    const std::vector<BenchLesson> lessons = PickDoubles(document, seed);
    // A search still running after three times the goal of its end is stopped there.
    const double cap = 3 * SizeGoal(run.size, 3, 3, 10);
    int capped = 0;
    // Runs one search from start to release and returns its starting time, from which the window's
    // times are measured. The view is shared and pointed at the lesson's class each time; the
    // window must be new, as its count and times are not reset.
    const auto search = [&](const BenchLesson& lesson, int kinds, BenchCombinationsWindow& window,
                            const std::function<void()>& meanwhile) {
        // The old filter goes into the new browse, otherwise the week and the hours set above
        // would be lost after the first search.
        view.m_browse = CSchedBrowse(kKindGroup, CDataObjs(lesson.group->m_selfRef), view.m_browse.m_filter);
        view.m_browse.m_viewKind = kKindGroup;
        auto* combinations = new CSchedCombinations(view, kinds, &window);
        combinations->m_students = lesson.group->m_students;
        // Taken before the call, so that the time the start itself needs is part of the figures.
        const Clock::time_point start = Clock::now();
        combinations->StartForCells(view.m_browse, lesson.cell);
        if (meanwhile)
            meanwhile();
        // Enrolment gets twice the time: 18 seconds instead of 9 for S and M, 60 instead of 30 for
        // L.
        if (!window.WaitForEnd((kinds & CSchedCombinations::kEnrolment) != 0 ? 2 * cap : cap))
            ++capped;
        // No limit on this wait: the window lives on the caller's stack, so the search must be
        // done with it before the lambda returns.
        combinations->Release(false, CUtilThreadSafeBase::kWaitInfinite);
        return start;
    };
    const int moves = CSchedCombinations::kMoves | CSchedCombinations::kSwaps;
    for (const bool enrol : {false, true}) {
        // The lambda adds to this shared counter, so it starts again at 0 for the searches with
        // enrolment.
        capped = 0;
        SearchTimes times;
        for (const BenchLesson& lesson : lessons) {
            BenchCombinationsWindow window;
            const Clock::time_point start = search(lesson, moves | (enrol ? CSchedCombinations::kEnrolment : 0), window, {});
            times.first.push_back(window.FirstSeconds(start));
            times.end.push_back(window.EndSeconds(start));
            times.found.push_back(window.Found());
        }
        const std::string counts = "lessons " + std::to_string(lessons.size()) + " stopped-at-cap " +
                                   std::to_string(capped) + " slowest-first " +
                                   Seconds(*std::ranges::max_element(times.first)) + " slowest-end " +
                                   Seconds(*std::ranges::max_element(times.end)) + " found-median " +
                                   std::to_string(static_cast<int>(Median({times.found.begin(), times.found.end()})));
        // The goals double with enrolment: for S, 0.020 seconds become 0.040 to the first
        // combination and 3 become 6 to the end.
        const double factor = enrol ? 2 : 1;
        PrintFigure(enrol ? "combinations-first-enrol" : "combinations-first", run, Median(times.first), counts,
                    factor * SizeGoal(run.size, 0.020, 0.100, 0.300));
        PrintFigure(enrol ? "combinations-500-enrol" : "combinations-500", run, Median(times.end), counts,
                    factor * SizeGoal(run.size, 3, 3, 10));
    }
    // Edits on the window's thread while a search runs: each step waits for the worker's read lock.
    double longest = 0;
    int edits = 0;
    BenchCombinationsWindow window;
    search(lessons.front(), moves, window, [&] {
        const Clock::time_point start = Clock::now();
        // Ends with the search or at the cap, whichever comes first; the lambda then goes on to
        // its own wait.
        while (!window.HasEnded() && std::chrono::duration<double>(Clock::now() - start).count() < cap) {
            // Only the beginning of the step is timed, since that is where the edit waits; its end
            // stays outside the figure.
            const double waited = SecondsOf([&] { document.GetUndo().BeginStep(nullptr, L"Edit", 0xFABFFF, RECT{}); });
            document.GetUndo().EndStep(true, nullptr);
            longest = std::max(longest, waited);
            ++edits;
        }
    });
    PrintFigure("combinations-edit-wait", run, longest, "edits " + std::to_string(edits), 0.050);
}

void ReportEnrolmentFigures(CVantorDoc& document, const EngineBenchRun& run)
{
    CDataObjs students = RefsOf(document, kKindStudent);
    const CDataObjs subjects = RefsOf(document, kKindSubject);
    const CDataObjs languages(subjects.GetAt(kLanguagesSubject));
    for (int i = 0; i < students.GetCount(); ++i)
        static_cast<CObjStudent&>(*students.GetAt(i).m_pObj).SetSubjects(languages, true);
    // Counts afresh at each call, over all students. Three students with one request each, of
    // which two are met, give 3 - 2 = 1.
    const auto unmet = [&] {
        int asked = 0;
        int met = 0;
        for (int i = 0; i < students.GetCount(); ++i) {
            int considered = 0;
            int own = 0;
            document.CountElections(true, *students.GetAt(i).m_pObj, CDataObjs(), nullptr, &considered, &own, nullptr);
            asked += considered;
            met += own;
        }
        return asked - met;
    };
    // Counted after the requests were set and before the lists are emptied, so it tells how well
    // the given enrolment meets the same requests.
    const int planted = unmet();
    const CDataObjs activities = RefsOf(document, kKindActivity);
    int options = 0;
    for (int i = 0; i < activities.GetCount(); ++i) {
        auto& activity = static_cast<CObjActivity&>(*activities.GetAt(i).m_pObj);
        if (activity.GetEffectiveSet() == nullptr)
            continue;
        // The count must be read before the list is cleared: an activity with 24 students gets a
        // limit of 24 and an empty list. The other way round the limit would be 0.
        activity.m_maxStudents = activity.GetRefs(kKindStudent).GetCount();
        activity.ApplyRefs(kKindStudent, CDataObjs());
        ++options;
    }
    CSchedEnroll school(document, document.GetSchedules(), students, CDataObjs(), true, nullptr);
    const double whole = SecondsOf([&school] { school.Run(); });
    // Counted before the single runs, so that it tells the result of the whole-school run alone.
    const int left = unmet();
    // Each student again, alone, as the view enrols one.
    std::vector<double> each;
    int timedOut = 0;
    for (int i = 0; i < students.GetCount(); ++i) {
        CDataObjs one(students.GetAt(i));
        CSchedEnroll job(document, document.GetSchedules(), one, CDataObjs(), true, nullptr);
        each.push_back(SecondsOf([&job] { job.Run(); }));
        timedOut += job.m_timedOut;
    }
    // The timed-out number adds the whole-school run to the single ones. The same text goes with
    // all three figures.
    const std::string counts = "students " + std::to_string(students.GetCount()) + " options " + std::to_string(options) +
                               " timed-out " + std::to_string(timedOut + school.m_timedOut) + " unmet " +
                               std::to_string(left) + " planted-unmet " + std::to_string(planted) + " slowest " +
                               Seconds(*std::ranges::max_element(each));
    PrintFigure("enrol-student-median", run, Median(each), counts, 0.002);
    PrintFigure("enrol-student-slowest", run, *std::ranges::max_element(each), counts, 5);
    // The goal grows with the school: 10 seconds for 1250 students, so 5 for 625.
    PrintFigure("enrol-school", run, whole, counts, 10.0 * students.GetCount() / 1250);
}

}  // namespace bench
