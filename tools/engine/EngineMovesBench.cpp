#include "tools/engine/EngineMovesBench.h"

#include "document/VantorDoc.h"
#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoEngine.h"
#include "engine/AutoExCollections.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "tests/engine/TestEngineView.h"
#include "tools/BenchSeconds.h"
#include "tools/engine/BenchSchool.h"
#include "tools/engine/EngineDaysBench.h"
#include "tools/engine/EngineGroupsModel.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace bench {
namespace {

constexpr int kAdditions = 100000;
constexpr int kBaseChanges = 50;
// A power of two, more than the calls' choices of any size need.
constexpr int kPicks = 1 << 14;
constexpr double kAdditionSeconds = 5e-6;
constexpr double kKeyTextSecondsPerSlot = 1e-6;
constexpr double kCopySecondsPerSlot = 0.2e-6;
constexpr double kScalingGoal = 0.9;

// A record and a slot of the grid to add it at.
struct BenchAddition {
    CAutoIDInfo* record = nullptr;
    CAutoTimeSlot slot;
};

// The engine of the document's first week, with half of the planted timetable in its groups.
class BenchMovesModel {
public:
    BenchMovesModel(CVantorDoc& document, const BenchSchool& school) : m_view(&document)
    {
        ShowFirstWeek(document, m_view.m_browse.m_filter);
        if (!document.SetAutomaticOwner(true, RECT{}))
            return;
        m_pEngine = new CAutoEngine(&m_view);
        document.SetAutomaticOwner(false, RECT{});
        std::map<CString, std::vector<CAutoIDInfo*>> byId;
        for (const auto& [number, record] : m_pEngine->m_infos) {
            if (record->m_pObject && record->m_pObject->m_kind == kKindActivity && record->m_pLessonGroup) {
                byId[record->m_pObject->m_strId].push_back(record.get());
                m_records.push_back(record.get());
            }
        }
        auto* loading = new CAutoMove(m_pEngine);
        loading->AddRef();
        m_loadSeconds = SecondsOf([&] {
            for (size_t a = 0; a < school.m_activities.size(); a += 2) {
                const CString id = CString(L"A") + std::to_wstring(a + 1).c_str();
                for (const BenchSchool::Lesson& lesson : school.m_activities[a].lessons)
                    LoadLesson(*loading, byId[id], lesson);
            }
            m_pEngine->ApplyMove(loading);
        });
        m_loadedSlots = static_cast<int>(loading->GetSlots().size());
        m_removed = loading->m_removedCount;
        loading->Release();
    }
    ~BenchMovesModel()
    {
        if (m_pEngine)
            m_pEngine->Release(false, CUtilThreadSafeBase::kWaitInfinite);
    }
    BenchMovesModel(const BenchMovesModel&) = delete;
    BenchMovesModel& operator=(const BenchMovesModel&) = delete;

    // Random records at random slots of the week.
    std::vector<BenchAddition> PickAdditions(uint32_t seed) const
    {
        std::mt19937 random(seed);
        std::uniform_int_distribution<size_t> record(0, m_records.size() - 1);
        std::uniform_int_distribution<int> day(0, m_pEngine->GetDayCount() - 1);
        std::vector<BenchAddition> picks(kPicks);
        for (BenchAddition& pick : picks) {
            pick.record = m_records[record(random)];
            pick.slot.m_day = day(random);
            pick.slot.m_timeScale = 0;
            pick.slot.m_lesson =
                std::uniform_int_distribution<int>(0, m_pEngine->GetDayLessonCount(0, pick.slot.m_day) - 1)(random);
        }
        return picks;
    }

    test::TestEngineView m_view;
    CAutoEngine* m_pEngine = nullptr;
    std::vector<CAutoIDInfo*> m_records;
    double m_loadSeconds = 0;
    int m_loadedLessons = 0;
    int m_loadStops = 0;
    int m_loadedSlots = 0;
    int m_removed = 0;

private:
    // The lesson as a block of the record (or its twin) of its length with its required rooms and
    // equipment, or lesson by lesson.
    void LoadLesson(CAutoCellsDelAdd& loading, const std::vector<CAutoIDInfo*>& records, const BenchSchool::Lesson& lesson)
    {
        if (records.empty())
            return;
        const auto fits = std::find_if(records.begin(), records.end(),
                                       [&](const CAutoIDInfo* record) { return record->m_length == lesson.length; });
        CAutoIDInfo* record = fits != records.end() ? *fits : records.front();
        const int blocks = fits != records.end() ? 1 : lesson.length;
        for (int b = 0; b < blocks; ++b) {
            const CAutoTimeSlot slot(lesson.period + b, lesson.day, 0);
            int result = fits != records.end() ? loading.AddLessonBlock(record, slot, CAutoCellNotes())
                                               : loading.AddLesson(record, slot, CAutoCellNotes());
            for (int i = 0; i < record->m_exCollections.GetCount(); ++i) {
                const CAutoExObjects& objects = record->m_exCollections.GetAt(i).m_objects;
                for (const auto& [object, notes] : objects.GetObjects()) {
                    if (objects.m_chooseOne == 0)
                        result |= fits != records.end() ? loading.AddExclusiveUseBlock(record, slot, object, notes)
                                                        : loading.AddExclusiveUse(record, slot, object, notes);
                }
            }
            m_loadStops += CAutoCellsDelAdd::IsStop(result) ? 1 : 0;
            m_loadedLessons += fits != records.end() ? lesson.length : 1;
        }
    }
};

// A move of the number of changes: lessons added where the records had none, without conflicts.
CAutoMove* MakeMove(const BenchMovesModel& model, const std::vector<BenchAddition>& picks, int changes, int checks)
{
    auto* move = new CAutoMove(model.m_pEngine);
    move->AddRef();
    move->m_checkConflicts = checks;
    int made = 0;
    for (size_t i = 0; made < changes && i < picks.size(); ++i) {
        if (!CAutoCellsDelAdd::IsStop(move->AddLesson(picks[i].record, picks[i].slot, CAutoCellNotes())))
            ++made;
    }
    move->m_checkConflicts = 1;
    return move;
}

int CountChanges(const CAutoCellsDelAdd& delta)
{
    int changes = 0;
    for (const auto& [key, changesAt] : delta.GetSlots())
        changes += static_cast<int>(changesAt->m_addedRecords.size() + changesAt->m_deletedRecords.size());
    return changes;
}

}  // namespace

void ReportMovesFigures(CVantorDoc& document, const BenchSchool& school, const EngineBenchRun& run)
{
    const BenchMovesModel model(document, school);
    if (!model.m_pEngine)
        return;
    std::printf("moves-load %s records %zu lessons %d slots %d refused %d removed %d seconds %.6f\n", run.size.c_str(),
                model.m_records.size(), model.m_loadedLessons, model.m_loadedSlots, model.m_loadStops, model.m_removed,
                model.m_loadSeconds);
    const std::vector<BenchAddition> picks = model.PickAdditions(1);
    const auto pickOf = [&picks](int i) { return picks[static_cast<size_t>(i) & (kPicks - 1)]; };
    CAutoMove* base = MakeMove(model, model.PickAdditions(2), kBaseChanges, 1);
    struct SizedMove {
        int changes;
        CAutoMove* move;
        CAutoCellsDelAdd* choice;
    };
    std::vector<SizedMove> sized;
    for (const int changes : {10, 100, 1000}) {
        CAutoMove* move = MakeMove(model, model.PickAdditions(static_cast<uint32_t>(changes)), changes, 0);
        // A choice of one lesson, so that the copy is what is timed.
        auto* choice = new CAutoCellsDelAdd(move);
        choice->m_checkConflicts = 0;
        for (int i = 0; choice->IsEmpty() && i < kPicks; ++i)
            choice->AddLesson(pickOf(i).record, pickOf(i).slot, CAutoCellNotes());
        sized.push_back({CountChanges(*move), move, choice});
    }

    // What an addition removes with it: whole placements, with their span days and chains.
    long removed = 0;
    for (const BenchAddition& pick : picks) {
        CAutoCellsDelAdd move(nullptr);
        if (move.AddLesson(pick.record, pick.slot, CAutoCellNotes()) == (CAutoCellsDelAdd::kAdded | CAutoCellsDelAdd::kDeleted))
            removed += 1 - move.m_totalAmount;
    }
    const double removedPerAddition = static_cast<double>(removed) / kPicks;
    const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    std::map<std::string, double> alone;
    for (const int workers : {1, cores}) {
        const EngineBenchRun threads{run.size, workers};
        // On every core, the calls a second of the threads' processor time beside as many cores' of
        // one thread alone: what the workers lose to each other, whatever else the machine runs.
        const auto report = [&](const std::string& name, const BenchCallTimes& times, const std::string& counts,
                                double goal) {
            std::string line = counts + " calls " + std::to_string(times.calls);
            if (workers == 1)
                alone[name] = times.processorCallsPerSecond;
            else
                line += " scaling " + std::to_string(times.processorCallsPerSecond / (cores * alone[name])) +
                        " scaling-goal " + std::to_string(kScalingGoal);
            PrintCallsFigure(name.c_str(), threads, times, line, goal * times.calls);
        };
        const std::string records = "records " + std::to_string(model.m_records.size()) + " lessons-removed-per-add " +
                                    std::to_string(removedPerAddition);
        report("moves-add", TimeCalls(workers, [&](int i) {
                   auto* move = new CAutoMove(model.m_pEngine);
                   move->AddRef();
                   move->AddLesson(pickOf(i).record, pickOf(i).slot, CAutoCellNotes());
                   move->Release();
               }, kAdditions),
               records, kAdditionSeconds);
        report("moves-add-choice", TimeCalls(workers, [&](int i) {
                   CAutoCellsDelAdd choice(base);
                   choice.AddLesson(pickOf(i).record, pickOf(i).slot, CAutoCellNotes());
               }, kAdditions),
               records + " base-changes " + std::to_string(CountChanges(*base)), kAdditionSeconds);
        for (const SizedMove& each : sized) {
            const std::string counts = "changes " + std::to_string(each.changes) + " slots " +
                                       std::to_string(each.move->GetSlots().size());
            const int calls = std::max(1000, kAdditions * 10 / each.changes);
            report("moves-copy-" + std::to_string(each.changes), TimeCalls(workers, [&](int) {
                       auto* child = new CAutoMove(*each.move);
                       child->AddRef();
                       child->ApplyChoice(*each.choice);
                       child->Release();
                   }, calls),
                   counts, kCopySecondsPerSlot * each.changes);
            report("moves-key-" + std::to_string(each.changes), TimeCalls(workers, [&](int) {
                       CString text;
                       each.move->GetKeyText(text);
                   }, calls),
                   counts, kKeyTextSecondsPerSlot * each.changes);
        }
    }
    for (const SizedMove& each : sized) {
        delete each.choice;
        each.move->Release();
    }
    base->Release();
}

}  // namespace bench
