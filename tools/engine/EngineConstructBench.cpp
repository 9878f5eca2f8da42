/*
 * Times a whole engine construction and then the placement on its largest group, where a position
 * enumerator is set up repeatedly and random choices are run for their combinations. The seed is
 * fixed and each combination goes into a digest, so that runs can be compared by what they placed
 * as well as by their speed. The model owns the engine, the enumerator works on the engine, the
 * group and the base move, and the teardown at the end follows from that.
 */
#include "tools/engine/EngineConstructBench.h"

#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoEngine.h"
#include "engine/AutoEnumPosition.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoGroup.h"
#include "engine/AutoMove.h"
#include "tools/BenchSeconds.h"
#include "tools/engine/EngineMovesModel.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int kInitializeRuns = 20;
constexpr int kChoices = 2000;
// Combinations taken of one choice at most, as the search takes a few of each.
constexpr int kCombinationsPerChoice = 50;
constexpr double kInitializeSeconds = 0.001;
// Turned into a goal in seconds for the combinations that were really found: 25,000 of them give a
// goal of 0.25 s.
constexpr double kCombinationsPerSecond = 100000;

// A size other than S and M falls through to the goal of L.
double ConstructGoalSeconds(const std::string& size)
{
    return size == "S" ? 0.05 : size == "M" ? 0.3 : 1.5;
}

long ConstructGoalMegabytes(const std::string& size)
{
    return size == "L" ? 400 : 100;
}

// Groups without a time scale are passed over, since PickChoice reads the group's first one. Among
// groups of equal size the first met stays, and the result is null if no group qualifies.
CAutoGroup* FindLargestGroup(CAutoEngine& engine)
{
    CAutoGroup* largest = nullptr;
    engine.m_groups.ForEach([&](CAutoGroup& group) {
        if (group.m_timeScales.GetCount() > 0 && (!largest || group.m_members.size() > largest->m_members.size()))
            largest = &group;
    });
    return largest;
}

// A lesson of the group given up and two to gain, each at one of three random slots of its time scale.
void PickChoice(const CAutoEngine& engine, const CAutoGroup& group, std::mt19937& random,
                CAutoEnumPosition::CAutoChooseData& choice)
{
    const int scale = group.m_timeScales.GetAt(0);
    std::uniform_int_distribution<int> day(0, engine.GetDayCount() - 1);
    // Draws the day first and then a lesson within that day's own count, as days may differ in
    // length. A day without lessons gives lesson 0, because a distribution from 0 to -1 is not
    // allowed.
    const auto slotOf = [&] {
        const int d = day(random);
        const int lessons = engine.GetDayLessonCount(scale, d);
        return CAutoTimeSlot(lessons > 0 ? std::uniform_int_distribution<int>(0, lessons - 1)(random) : 0, d, scale);
    };
    // Stops at the first slot where the group has cells. After 100 misses the choice is left with
    // nothing to give up and only gains lessons.
    for (int tries = 0; tries < 100 && choice.m_deleteSlots.empty(); ++tries) {
        const CAutoTimeSlot slot = slotOf();
        if (group.m_cells.FindSlot(slot))
            choice.m_deleteSlots.push_back(slot);
    }
    // Braces fix the order of the three draws, which keeps the random sequence the same. The draws
    // are independent, so a set may name one slot twice.
    for (int set = 0; set < 2; ++set)
        choice.m_addSets.push_back({slotOf(), slotOf(), slotOf()});
}

// FNV-1a over a combination's changes, so that a faster placement can be seen to place the same lessons
// and uses, not just as many.
class CombinationDigest {
public:
    // Each list's size goes in before its contents, so the same records split otherwise between
    // deleted and added give another digest. Records and objects enter by their numbers, not their
    // addresses, which change from run to run.
    void Add(const CAutoCellsDelAdd& cells)
    {
        for (const auto& [key, changes] : cells.GetSlots()) {
            Mix(key);
            for (const CAutoCellDelAdd::Records* records : {&changes->m_deletedRecords, &changes->m_addedRecords}) {
                Mix(records->size());
                for (const auto& [record, notes] : *records)
                    Mix(static_cast<uint64_t>(record->m_number));
            }
            for (const CAutoMapIDCellEx* uses : {&changes->m_deletedCells, &changes->m_addedCells}) {
                Mix(static_cast<uint64_t>(uses->GetCount()));
                for (const auto& [record, cell] : uses->GetCells()) {
                    Mix(static_cast<uint64_t>(record->m_number));
                    for (const auto& [object, notes] : cell->m_objects.GetObjects()) {
                        Mix(static_cast<uint64_t>(object->m_nID));
                        Mix(static_cast<uint64_t>(notes.m_amount));
                    }
                }
            }
        }
        Mix(static_cast<uint64_t>(cells.m_totalAmount));
        Mix(static_cast<uint64_t>(cells.m_removedCount));
    }
    std::string Text() const
    {
        // Sixteen hexadecimal digits, padded with zeros, and the terminating null.
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_hash));
        return text;
    }

private:
    // Takes the value byte by byte from the lowest, by shifting, so the result doesn't depend on
    // the machine's byte order. The multiplication is meant to wrap at 64 bits, which unsigned
    // arithmetic allows.
    void Mix(uint64_t value)
    {
        for (int byte = 0; byte < 8; ++byte, value >>= 8)
            m_hash = (m_hash ^ (value & 0xFF)) * 0x100000001B3ULL;
    }

    uint64_t m_hash = 0xCBF29CE484222325ULL;
};

}  // namespace

void ReportConstructFigures(CVantorDoc& document, const EngineBenchRun& run)
{
    // Read before the model exists, so that the later difference leaves out what the document
    // already took.
    const long documentMegabytes = PeakResidentMegabytes();
    const BenchMovesModel model(document);
    if (!model.m_pEngine)
        return;
    const long beyond = PeakResidentMegabytes() - documentMegabytes;
    PrintFigure("construct-whole", run, model.m_buildSeconds,
                "records " + std::to_string(model.m_records.size()) + " lessons " + std::to_string(model.m_loadedLessons) +
                    " contradictions " + std::to_string(model.m_contradictions) + " load-seconds " +
                    std::to_string(model.m_loadSeconds) +
                    " peak-MB-beyond-document " + std::to_string(beyond) + " peak-MB-goal " +
                    std::to_string(ConstructGoalMegabytes(run.size)),
                ConstructGoalSeconds(run.size));

    CAutoGroup* group = FindLargestGroup(*model.m_pEngine);
    if (!group)
        return;
    // The move is counted by references: the one taken here keeps it alive for all enumerators
    // below, and the Release at the end gives it back.
    auto* base = new CAutoMove(model.m_pEngine);
    base->AddRef();
    std::unique_ptr<CAutoEnumPosition> enumerator;
    const double initialize = SecondsOf([&] {
        for (int i = 0; i < kInitializeRuns; ++i) {
            // The new enumerator is made before the assignment destroys the previous one, so
            // nineteen destructions are in the time as well. The last enumerator stays and runs
            // the choices.
            enumerator = std::make_unique<CAutoEnumPosition>(model.m_pEngine, group, *base);
            enumerator->Initialize();
        }
    });
    const std::string members = "group-members " + std::to_string(group->m_members.size());
    PrintFigure("construct-initialize", run, initialize / kInitializeRuns, members, kInitializeSeconds);

    std::mt19937 random(1);
    std::vector<std::unique_ptr<CAutoEnumPosition::CAutoChooseData>> choices;
    for (int i = 0; i < kChoices; ++i) {
        // All choices are made before any is run, which keeps the random draws and the allocations
        // out of the timed calls.
        choices.push_back(std::make_unique<CAutoEnumPosition::CAutoChooseData>(enumerator->GetBaseMove()));
        PickChoice(*model.m_pEngine, *group, random, *choices.back());
    }
    long combinations = 0;
    int without = 0;
    // The search of a choice without a combination tries every one of its alternatives.
    double secondsWithout = 0;
    double seconds = 0;
    CombinationDigest digest;
    for (const auto& choice : choices) {
        int taken = 0;
        double spent = 0;
        // A choice that yields three combinations costs four calls, and the fourth, which finds
        // nothing, is timed too. One that reaches the cap is left without that last call.
        for (bool ready = true; ready && taken < kCombinationsPerChoice;) {
            spent += SecondsOf([&] { ready = enumerator->RunChoice(*choice) == CAutoEnumPosition::kCombinationReady; });
            if (ready) {
                ++taken;
                digest.Add(choice->m_cells);
                // Set only once a combination has been found, so the first call on a choice runs
                // without it. The digest is taken before the next call, while m_cells still holds
                // this combination, and outside the clock.
                choice->m_replay = true;
            }
        }
        seconds += spent;
        combinations += taken;
        without += taken == 0 ? 1 : 0;
        secondsWithout += taken == 0 ? spent : 0;
    }
    PrintFigure("construct-combinations", run, seconds,
                members + " choices " + std::to_string(kChoices) + " without-combination " + std::to_string(without) +
                    " seconds-without " + std::to_string(secondsWithout) + " combinations " +
                    std::to_string(combinations) + " digest " + digest.Text() + " combinations/s " +
                    std::to_string(static_cast<long>(combinations / seconds)),
                static_cast<double>(combinations) / kCombinationsPerSecond);
    // The enumerator goes before the move it was built on, and both before the model releases the
    // engine.
    enumerator.reset();
    base->Release();
}

}  // namespace bench
