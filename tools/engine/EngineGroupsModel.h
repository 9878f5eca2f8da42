#pragma once
// The engine model that the groups' and the memo's figures share (tools/engine/EngineGroupsModel.cpp):
// an engine of the document's first week, one record and lesson group per activity of the generated
// school and one resource group per teacher, class and room, filled with the planted timetable; and
// the timing of a million calls on one thread or on several at once.

#include "tests/engine/TestEngineView.h"
#include "tools/BenchSeconds.h"

#include <memory>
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

// The seconds of the calls on one thread, or of as many on each of the workers at once.
template <class Call>
double TimeCalls(int workers, Call call)
{
    return SecondsOf([&] {
        std::vector<std::thread> threads;
        for (int w = 0; w < workers; ++w) {
            threads.emplace_back([&call, w] {
                for (int i = 0; i < kGroupCalls; ++i)
                    call(i + w);
            });
        }
        for (std::thread& thread : threads)
            thread.join();
    });
}

}  // namespace bench
