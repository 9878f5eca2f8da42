#include "tools/engine/EngineGroupsBench.h"

#include "document/VantorDoc.h"
#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroups.h"
#include "engine/AutoIDInfo.h"
#include "foundation/data/ObjKinds.h"
#include "model/SchedFilter.h"
#include "tests/engine/TestEngineView.h"
#include "tools/BenchSeconds.h"
#include "tools/engine/BenchSchool.h"
#include "tools/engine/EngineDaysBench.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace bench {
namespace {

constexpr int kCalls = 1000000;
constexpr int kParentSlots = 50;
constexpr int kDeltaSlots = 20;
// A power of two, larger than the groups of L.
constexpr int kChoices = 1 << 14;
constexpr double kIsOccupiedSeconds = 10e-9;
constexpr double kIsOccupiedDeltaSeconds = 100e-9;
constexpr double kPatternSeconds = 200e-9;
constexpr double kPatternPerSlotSeconds = 50e-9;

struct GroupsModel {
    std::vector<std::unique_ptr<CAutoIDInfo>> records;
    std::unique_ptr<CAutoGroups> groups;
    std::vector<CAutoGroup*> list;
};

void BuildModel(CAutoEngine& engine, const BenchSchool& school, GroupsModel& model)
{
    model.groups = std::make_unique<CAutoGroups>(&engine);
    std::map<int, std::vector<CAutoIDInfo*>> teachers;
    std::map<int, std::vector<CAutoIDInfo*>> classes;
    std::map<int, std::vector<CAutoIDInfo*>> rooms;
    for (const BenchSchool::Activity& activity : school.m_activities) {
        auto& record = model.records.emplace_back(std::make_unique<CAutoIDInfo>(&engine));
        record->m_number = static_cast<int>(model.records.size());
        for (const BenchSchool::Lesson& lesson : activity.lessons)
            record->m_quantity += lesson.length;
        model.list.push_back(model.groups->FindOrCreate({record.get()}, L"activity", kKindActivity, {}));
        if (activity.teacher >= 0)
            teachers[activity.teacher].push_back(record.get());
        if (activity.classIndex >= 0)
            classes[activity.classIndex].push_back(record.get());
        if (activity.room >= 0)
            rooms[activity.room].push_back(record.get());
    }
    for (const auto* byResource : {&teachers, &classes, &rooms}) {
        for (const auto& [index, records] : *byResource)
            model.list.push_back(model.groups->FindOrCreate(records, L"resource", -1, {}));
    }
    for (CAutoGroup* group : model.list)
        group->CollectTimeScales();
    for (size_t a = 0; a < school.m_activities.size(); ++a) {
        CAutoIDInfo* record = model.records[a].get();
        for (const BenchSchool::Lesson& lesson : school.m_activities[a].lessons) {
            for (int period = lesson.period; period < lesson.period + lesson.length; ++period) {
                const CAutoTimeSlot slot(period, lesson.day, 0);
                for (const auto& [id, group] : record->m_groups) {
                    const CAutoSlotCell* cells = group->m_cells.FindSlot(slot);
                    CAutoMapIDCellEx next;
                    if (cells)
                        next.CopyFrom(cells->m_cells);
                    next.GetOrCreate(record);
                    group->SetCellsAt(slot, next);
                }
            }
        }
    }
}

// Every slot of the grid in turn, record by record: deletions and additions spread over the week.
void FillDelta(CAutoCellsDelAdd& delta, const CAutoEngine& engine, const GroupsModel& model, int slots, int offset)
{
    CAutoCellNotes notes;
    notes.m_first = 1;
    const int lessons = engine.GetLessonsPerDay();
    for (int i = 0; i < slots; ++i) {
        const int place = (offset + i * 7) % (lessons * engine.GetDayCount());
        CAutoCellDelAdd* changes = delta.GetOrCreateDelta(CAutoTimeSlot(place % lessons, place / lessons, 0), true);
        CAutoIDInfo* record = model.records[static_cast<size_t>(offset + i) % model.records.size()].get();
        (i % 2 == 0 ? changes->m_addedRecords : changes->m_deletedRecords)[record] = notes;
    }
}

// The seconds of the calls on one thread, or of as many on every core at once.
template <class Call>
double TimeCalls(int workers, Call call)
{
    return SecondsOf([&] {
        std::vector<std::thread> threads;
        for (int w = 0; w < workers; ++w) {
            threads.emplace_back([&call, w] {
                for (int i = 0; i < kCalls; ++i)
                    call(i + w);
            });
        }
        for (std::thread& thread : threads)
            thread.join();
    });
}

}  // namespace

void ReportGroupsFigures(CVantorDoc& document, const BenchSchool& school, const EngineBenchRun& run)
{
    test::TestEngineView view(&document);
    ShowFirstWeek(document, view.m_browse.m_filter);
    if (!document.SetAutomaticOwner(true, RECT{}))
        return;
    auto* engine = new CAutoEngine(&view);
    document.SetAutomaticOwner(false, RECT{});

    const long before = PeakResidentMegabytes();
    GroupsModel model;
    BuildModel(*engine, school, model);
    const long after = PeakResidentMegabytes();
    const size_t groups = model.list.size();
    const std::string counts = "groups " + std::to_string(groups) + " records " + std::to_string(model.records.size()) +
                               " bytes/group " + std::to_string((after - before) * 1024 * 1024 / static_cast<long>(groups)) +
                               " calls " + std::to_string(kCalls);
    // The million calls of each thread, beside the goal of a million calls.
    const auto report = [&counts](const char* name, const EngineBenchRun& threads, double seconds, double goal) {
        const double perSecond = threads.workers * kCalls / seconds;
        PrintFigure(name, threads, seconds, counts + " calls/s " + std::to_string(static_cast<long>(perSecond)), goal * kCalls);
    };

    CAutoCellsDelAdd empty(nullptr);
    CAutoCellsDelAdd parent(nullptr);
    FillDelta(parent, *engine, model, kParentSlots, 3);
    CAutoCellsDelAdd delta(&parent);
    FillDelta(delta, *engine, model, kDeltaSlots, 0);
    const int lessons = engine->GetLessonsPerDay();
    const int dayCount = engine->GetDayCount();
    // The calls' slots and groups, worked out before the clock starts: the divisions that pick them
    // would cost as much as the reads they time.
    std::vector<CAutoTimeSlot> slots(kChoices);
    std::vector<const CAutoGroup*> chosen(kChoices);
    for (int i = 0; i < kChoices; ++i) {
        slots[static_cast<size_t>(i)] = CAutoTimeSlot(i % lessons, i / lessons % dayCount, 0);
        chosen[static_cast<size_t>(i)] = model.list[static_cast<size_t>(i * 31) % groups];
    }
    const auto slotOf = [&slots](int i) { return slots[static_cast<size_t>(i) & (kChoices - 1)]; };
    const auto groupOf = [&chosen](int i) { return chosen[static_cast<size_t>(i) & (kChoices - 1)]; };

    const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    for (const int workers : {1, cores}) {
        const EngineBenchRun threads{run.size, workers};
        for (const auto& [name, move, goal] :
             {std::tuple{"groups-is-occupied", &empty, kIsOccupiedSeconds},
              std::tuple{"groups-is-occupied-delta", &delta, kIsOccupiedDeltaSeconds}}) {
            const CAutoCellsDelAdd* read = move;
            const double seconds =
                TimeCalls(workers, [&](int i) { return groupOf(i)->IsOccupied(slotOf(i), read); });
            report(name, threads, seconds, goal);
        }
        for (const auto& [name, move, goal] :
             {std::tuple{"groups-lesson-pattern", &empty, kPatternSeconds},
              std::tuple{"groups-lesson-pattern-delta", &delta, kPatternSeconds + kDeltaSlots * kPatternPerSlotSeconds}}) {
            const CAutoCellsDelAdd* read = move;
            const double seconds = TimeCalls(workers, [&](int i) {
                CAutoPattern pattern(engine);
                groupOf(i)->BuildLessonPattern(pattern, read, 0);
            });
            report(name, threads, seconds, goal);
            const double cells = TimeCalls(workers, [&](int i) {
                const CAutoGroup* group = groupOf(i);
                const CAutoTimeSlot slot = slotOf(i);
                const CAutoSlotCell* current = group->m_cells.FindSlot(slot);
                CAutoMapIDCellEx out;
                group->CollectCellsAt(slot, current ? &current->m_cells : nullptr, out, read);
            });
            report(read == &empty ? "groups-cells-at" : "groups-cells-at-delta", threads, cells, goal);
        }
    }
    model = GroupsModel();
    engine->Release(false, CUtilThreadSafeBase::kWaitInfinite);
}

}  // namespace bench
