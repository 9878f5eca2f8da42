#pragma once
// The enrolment search: for every student, one candidate activity per enrolment request, chosen depth
// first so that as many requests as possible are met without the chosen activities overlapping each
// other or the student's other lessons, and among equal results with the least overflow of the
// activities' limits. Each student has a time limit; a perfect choice ends the student at once. A
// search cut short by its limit or a stop writes its choice only when it meets more than the student's
// present one.
//
// A job runs once: on a worker of its caller (EnrollThread, entered in the thread map under the
// application thread that made the job) or inside the combinations worker. It reads the schedules it
// is given and the institution, and writes only itself and the students' working fields. With write
// back each student's choice is written as the student's activities: on the caller's own thread when
// a write window is given (sent as a thread call that the window hands to HandleThreadCall while the
// caller waits for the event), so that the change lands in the caller's undo step; else on the
// calling thread at once.

#include "foundation/data/DataObjs.h"
#include "foundation/data/DataObjsMap.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"

#include <atomic>
#include <memory>
#include <vector>

class CObjActivity;
class CObjStudent;
class CSchedComparisonTable;
class CSchedComparisonTables;
class CSchedEnrollStats;
class CSchedSchedules;
class CUtilWorkingThreadMessageData;
class CVantorAppThread;
class CVantorDoc;
struct CSchedFilter;

class CSchedEnroll {
public:
    // The thread call that writes one student's choice: slot 0 the job, 1 the student, 2 the choice.
    static constexpr int kWriteChoiceCall = 0x5E01;
    static constexpr int kNoTimeLimit = -1;

    // students: their elements' flag 0x10 and quantity are working fields, cleared at the end.
    // objects: the terms whose requests are taken, one pass each; none, one pass over every term. activities, when not empty: only
    // students with a request that one of them can meet are searched.
    CSchedEnroll(CVantorDoc& document, CSchedSchedules& schedules, CDataObjs& students, const CDataObjs& objects,
                 bool writeBack, const CDataObjs* activities);
    ~CSchedEnroll();
    CSchedEnroll(const CSchedEnroll&) = delete;
    CSchedEnroll& operator=(const CSchedEnroll&) = delete;

    // The total of met requests; the results below are filled.
    int Run();
    // The worker's function: Run under the application thread that made the job, then 0.
    static UINT EnrollThread(LPVOID job);
    // The requests of the students that the timetable meets now, counted as Run counts them.
    static int CountMetRequests(CVantorDoc& document, const CDataObjs& students, const CDataObjs& objects);
    // What the write window does with a kWriteChoiceCall; false for any other call.
    static bool HandleThreadCall(WPARAM code, CUtilWorkingThreadMessageData* data);

    HWND m_progressWindow = nullptr;
    HWND m_writeWindow = nullptr;
    HANDLE m_event = nullptr;  // signalled when Run ends
    std::atomic<bool> m_stop{false};
    const std::atomic<bool>* m_stopFlag = &m_stop;  // a caller may give its own
    int m_timeLimit = 5;  // seconds per student, or kNoTimeLimit

    int m_totalRequests = 0;
    int m_totalSatisfied = 0;
    int m_fullySatisfied = 0;
    int m_notFullySatisfied = 0;
    // The students whose time limit ran out.
    int m_timedOut = 0;

private:
    // A student's requests in order, each with its candidates.
    struct CRequests {
        CDataObjs elections;
        CDataObjsMap<CDataObjs> candidates;
        int met = 0;  // by the timetable before the search
        const CDataObjs& CandidatesOf(int index) const;
        bool IsCandidate(const CDataObj& activity) const;
    };
    // What one student's search keeps from depth 0 to its end.
    struct CStudentSearch {
        CObjStudent* student = nullptr;
        const CRequests* requests = nullptr;
        CSchedComparisonTable* studentTable = nullptr;
        std::unique_ptr<CSchedEnrollStats> stats;
        DWORD start = 0;
        bool done = false;
        bool timedOut = false;
    };

    bool IsStopped() const { return m_stopFlag->load(std::memory_order_relaxed); }
    bool IsOutOfTime(CStudentSearch& search) const;
    void RunPass(const CDataObjs& terms, int& progress, int total);
    // The terms of each pass.
    static std::vector<CDataObjs> Passes(const CDataObjs& objects);
    void FillStudentTable(CObjStudent& student, const CRequests& requests, CSchedComparisonTable& table);
    CSchedComparisonTable& GetActivityTable(const CDataObj& activity);
    // The number of met requests of the best choice below the depth; chosen holds that choice.
    int EnrollStudent(CStudentSearch& search, CDataObjs& chosen, int depth, int satisfied);
    struct CStudentResult {
        int satisfied = 0;
        bool cut = false;  // stopped or out of time, so not every choice was seen
    };
    CStudentResult EnrollStudent(CObjStudent& student, const CRequests& requests, CDataObjs& chosen);
    bool CompareCandidates(CObjActivity& a, CObjActivity& b) const;
    // Whether the activities fit beside each other and the student's other lessons.
    bool FitsTogether(CStudentSearch& search, const CDataObjs& activities);
    static CDataObjs FilterByGroups(const CDataObjs& candidates, const CDataObjs& chosen);
    static CDataObjs GetPresentActivities(const CObjStudent& student);
    void WriteChoice(const CDataObj& student, const CDataObjs& chosen);
    void ShowProgress(int count, int total, const CDataObj& student);

    CVantorDoc& m_document;
    CVantorAppThread* const m_appThread;
    CSchedSchedules& m_schedules;
    CDataObjs& m_students;
    const CDataObjs m_objects;
    const CDataObjs m_activities;
    const bool m_writeBack;
    std::unique_ptr<CSchedFilter> m_filter;
    std::unique_ptr<CSchedComparisonTables> m_tables;
};
