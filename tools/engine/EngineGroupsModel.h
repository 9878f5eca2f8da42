#pragma once
// The engine model that the groups' and the memo's figures share (tools/engine/EngineGroupsModel.cpp):
// an engine of the document's first week, one record and lesson group per activity of the generated
// school and one resource group per teacher, class and room, filled with the planted timetable; and
// the timing of a million calls on one thread or on several at once.

#include "tests/engine/TestEngineView.h"
#include "tools/engine/EngineBenchFigure.h"
#include "tools/BenchSeconds.h"

#include <time.h>

#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class CAutoCellsDelAdd;
class CAutoEngine;
class CAutoGroup;
class CAutoGroups;
class CAutoIDInfo;
class CVantorDoc;

namespace bench {

class BenchSchool;

inline constexpr int kGroupCalls = 1000000;

class BenchGroupsModel {
public:
    // The engine is null when the document refused the automatic mode.
    BenchGroupsModel(CVantorDoc& document, const BenchSchool& school);
    ~BenchGroupsModel();
    BenchGroupsModel(const BenchGroupsModel&) = delete;
    BenchGroupsModel& operator=(const BenchGroupsModel&) = delete;

    // Every slot of the grid in turn, record by record: deletions and additions spread over the week.
    void FillDelta(CAutoCellsDelAdd& delta, int slots, int offset) const;

    test::TestEngineView m_view;
    CAutoEngine* m_pEngine = nullptr;
    std::vector<std::unique_ptr<CAutoIDInfo>> m_records;
    std::unique_ptr<CAutoGroups> m_groups;
    // The activities' groups, then the teachers', the classes' and the rooms'.
    std::vector<CAutoGroup*> m_list;
    // The teachers' and the classes' groups.
    std::vector<CAutoGroup*> m_people;
    long m_bytesPerGroup = 0;
};

// The time of the calls on one thread, or of as many on each of the workers at once.
struct BenchCallTimes {
    int calls = kGroupCalls;  // of each thread
    double seconds = 0;  // from the start, which the workers wait for together, until the last ends
    // The calls a second of the threads' own processor time, summed: on a shared machine, what the
    // calls would do on as many free cores, in which anything written that they shared would show.
    double processorCallsPerSecond = 0;
};

inline double ThreadProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Call>
BenchCallTimes TimeCalls(int workers, Call call, int calls = kGroupCalls)
{
    std::latch start(workers + 1);
    std::vector<double> processor(static_cast<size_t>(workers));
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&call, &start, &processor, w, calls] {
            start.arrive_and_wait();
            const double begin = ThreadProcessorSeconds();
            for (int i = 0; i < calls; ++i)
                call(i + w);
            processor[static_cast<size_t>(w)] = ThreadProcessorSeconds() - begin;
        });
    }
    BenchCallTimes times;
    times.calls = calls;
    times.seconds = SecondsOf([&] {
        start.arrive_and_wait();
        for (std::thread& thread : threads)
            thread.join();
    });
    for (const double seconds : processor)
        times.processorCallsPerSecond += calls / seconds;
    return times;
}

// The line of the calls' figure: their calls a second among the counts, on the clock and of the
// threads' own processor time.
void PrintCallsFigure(const char* name, const EngineBenchRun& run, const BenchCallTimes& times, const std::string& counts,
                      double goalSeconds);

}  // namespace bench
