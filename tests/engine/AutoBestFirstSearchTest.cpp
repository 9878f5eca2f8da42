// Workers searching one best-first queue at once, as the run starts them.
#include "engine/AutoBestFirst.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoEngine.h"
#include "engine/AutoEnumMoveRef.h"
#include "engine/AutoEnumPosition.h"
#include "engine/AutoGroup.h"
#include "engine/AutoMove.h"
#include "engine/patterns/AutoPattern.h"
#include "engine/AutoScoredGroupsScratch.h"
#include "engine/AutoScoredMove.h"
#include "tests/engine/TestBestFirst.h"
#include "tests/engine/TestGeneratedSchool.h"
#include "tests/engine/TestThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace test {
namespace {

constexpr int kWorkers = 4;
// A search that neither ends nor exhausts within this has hung.
constexpr auto kLongest = std::chrono::seconds(60);

// Until the workers end: the queue never holds more than its capacity, and it is exhausted only with
// nothing queued and no solution. A search that outlives kLongest is stopped.
class SearchWatch {
public:
    SearchWatch(CAutoEngine& engine, CAutoBestFirst& queue) : m_engine(engine), m_queue(queue) {}

    void Watch(const std::atomic<int>& running)
    {
        const auto end = std::chrono::steady_clock::now() + kLongest;
        while (running.load() > 0) {
            const CAutoBestFirst::Signals seen = m_queue.GetSignals();
            {
                CUtilThreadSafeLock guard(m_queue);
                m_largest = std::max(m_largest, m_queue.GetCount());
                if (m_queue.IsExhausted()) {
                    m_exhausted = true;
                    m_queuedWhenExhausted += m_queue.GetCount();
                    m_engine.StopThreads(CUtilThreadSafeBase::kWaitNone);
                }
            }
            if (std::chrono::steady_clock::now() > end) {
                m_timedOut = true;
                m_engine.StopThreads(CUtilThreadSafeBase::kWaitNone);
            }
            m_queue.WaitForEnd(seen, 5);
        }
    }

    // The workers' loops, each a thread, watched from this one.
    void Run()
    {
        std::atomic<int> running = kWorkers;
        std::thread watch([&] { Watch(running); });
        RunOnThreads(kWorkers, [&](int) {
            m_engine.SearchLoop(&m_queue);
            --running;
            return 0;
        });
        watch.join();
        m_engine.ClearStopRequest();
    }

    CAutoEngine& m_engine;
    CAutoBestFirst& m_queue;
    int m_largest = 0;
    bool m_exhausted = false;
    int m_queuedWhenExhausted = 0;
    bool m_timedOut = false;
};

// The keys of what is left queued, each once.
void ExpectDistinctQueuedKeys(CAutoBestFirst& queue)
{
    std::set<std::wstring> keys;
    CAutoEnumMoveRef ref;
    CAutoScore score;
    int count = 0;
    while (queue.PopBest(ref, score)) {
        CString text;
        ref.GetMove()->GetKeyText(text);
        keys.insert(static_cast<LPCTSTR>(text));
        ++count;
    }
    EXPECT_EQ(static_cast<int>(keys.size()), count);
    EXPECT_LE(static_cast<size_t>(count), queue.GetKnownKeyCount());
}

// What a queue's start serves, in order, up to the count: each choice's score and its move's key.
std::vector<std::pair<CAutoScore, std::wstring>> ServedFromStart(CAutoBestFirst& queue, size_t count)
{
    std::vector<std::pair<CAutoScore, std::wstring>> served;
    CAutoMove* taken = nullptr;
    CAutoEnumMoveRef entry;
    CAutoScore key;
    if (!queue.Take(taken, entry, key))
        return served;
    CAutoEnumPosition* position = entry.GetPosition();
    while (!position->IsFinished() && served.size() < count) {
        const CAutoScore score = position->BestChoiceScore();
        CAutoMove* move = position->NextMove();
        CString text;
        if (move) {
            move->GetKeyText(text);
            move->Release();
        }
        served.emplace_back(score, static_cast<LPCTSTR>(text));
        position->Advance();
    }
    queue.EndTake();
    return served;
}

// The first of the engine's problems of each kind of constraint.
std::vector<CAutoConstraintInstance*> OneProblemOfEachKind(const CAutoEngine& engine)
{
    std::vector<CAutoConstraintInstance*> problems;
    engine.m_constraints.GetProblems().GetElements(problems);
    std::set<int> kinds;
    std::erase_if(problems, [&](const CAutoConstraintInstance* problem) {
        return !kinds.insert(problem->m_pConstraint->m_typeCode).second;
    });
    return problems;
}

class AutoBestFirstSearchTest : public GeneratedSchoolTest {
protected:
    AutoBestFirstSearchTest() : GeneratedSchoolTest(bench::BenchSchoolFile::kHalf) {}
};

TEST_F(AutoBestFirstSearchTest, FourWorkersOnOneQueueOfTheWorstProblemEndAtTheSolutionOneOfThemFinds)
{
    const EnginePtr engine = BuildEngine();
    CAutoConstraintInstance* problem = nullptr;
    CAutoScore worst;
    ASSERT_TRUE(engine->m_constraints.GetWorstProblem(problem, worst));
    CAutoBestFirst queue(0, CAutoBestFirst::kCapacity, engine.get());
    queue.Seed(problem, nullptr, nullptr);
    ASSERT_EQ(queue.GetCount(), 1);

    SearchWatch watch(*engine, queue);
    watch.Run();
    EXPECT_FALSE(watch.m_timedOut);
    EXPECT_LE(watch.m_largest, CAutoBestFirst::kCapacity);
    ASSERT_TRUE(queue.HasSolution());
    EXPECT_LT(queue.GetSolution()->m_score, CAutoScore());
    EXPECT_FALSE(queue.IsExhausted());
    ExpectDistinctQueuedKeys(queue);
    queue.GetSolution()->Release();
}

// The group's changes at its place, one by one.
void ExpectSameChanges(std::span<const CAutoGroup::MemberChange> changes,
                       std::span<const CAutoGroup::MemberChange> expected, size_t place)
{
    ASSERT_EQ(changes.size(), expected.size()) << place;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(changes[i].m_key, expected[i].m_key) << place;
        EXPECT_EQ(changes[i].m_pChanges, expected[i].m_pChanges) << place;
        EXPECT_EQ(changes[i].m_deletes, expected[i].m_deletes) << place;
        EXPECT_EQ(changes[i].m_adds, expected[i].m_adds) << place;
    }
}

// The first dozen moves that a position serves for each of the first problems, each scored.
template <class Weigh>
void WeighServedMoves(CAutoEngine& engine, CAutoBestFirst& queue, Weigh weigh)
{
    std::vector<CAutoConstraintInstance*> problems;
    engine.m_constraints.GetProblems().GetElements(problems);
    problems.resize(std::min<size_t>(problems.size(), 6));
    for (CAutoConstraintInstance* problem : problems) {
        auto* base = new CAutoMove(&engine);
        base->AddRef();
        const MovePtr owned(base);
        auto* position = new CAutoEnumPosition(&queue, problem, *base, CAutoScore());
        position->AddRef();
        position->Advance();
        for (int served = 0; served < 12 && !position->IsFinished(); ++served) {
            CAutoMove* move = position->NextMove();
            position->Advance();
            if (!move)
                continue;
            weigh(move);
            move->Release();
        }
        position->Release();
    }
}

// The workers' scoring reads a group only at the slots where the move changes its members' lessons:
// every instance a served move touches scores as the instance itself does under the move, those that
// change are the move's deltas, and the move's score is their sum, through added lessons and the
// placements they take out alike.
TEST_F(AutoBestFirstSearchTest, AServedMoveScoresEveryTouchedInstanceAsTheInstanceDoesUnderTheMove)
{
    const EnginePtr engine = BuildEngine();
    CAutoBestFirst queue(0, CAutoBestFirst::kCapacity, engine.get());
    int scored = 0;
    int withRemovals = 0;
    WeighServedMoves(*engine, queue, [&](CAutoMove* move) {
        CAutoBestFirst::Scores deltas;
        CAutoBestFirst::Scores newScores;
        const CAutoScore score = queue.Evaluate(move, deltas, newScores);
        CAutoScore total;
        for (const auto& [instance, newScore] : newScores) {
            EXPECT_EQ(newScore, instance->ComputeScore(move));
            EXPECT_EQ(deltas.contains(instance), newScore != instance->ComputeScore(nullptr));
        }
        for (const auto& [instance, change] : deltas)
            total.Add(change);
        EXPECT_EQ(score, total);
        ++scored;
        withRemovals += std::ranges::any_of(move->GetSlots(), [](const auto& entry) {
            return !entry.second->m_deletedRecords.empty();
        }) ? 1 : 0;
    });
    EXPECT_GT(scored, 20);
    EXPECT_GT(withRemovals, 0);
}

// A group known by its lesson bits under a served move has the pattern that the whole move builds,
// and each bit is one that the move turns, so that equal patterns have equal bits.
TEST_F(AutoBestFirstSearchTest, TheLessonBitsOfAServedMoveRebuildTheGroupsPatternUnderTheWholeMove)
{
    const EnginePtr engine = BuildEngine();
    CAutoBestFirst queue(0, CAutoBestFirst::kCapacity, engine.get());
    CAutoScoredGroupsScratch scratch;
    std::vector<CAutoGroup::LessonBit> bits;
    CAutoPattern fromBits(engine.get());
    CAutoPattern fromMove(engine.get());
    int turned = 0;
    WeighServedMoves(*engine, queue, [&](CAutoMove* move) {
        scratch.Collect(*move);
        for (size_t g = 0; g < scratch.GetGroups().size(); ++g) {
            const CAutoGroup& group = *scratch.GetGroups()[g];
            bits.clear();
            if (!group.CollectLessonBits(scratch.GetChanges(g), bits))
                continue;
            group.BuildLessonPattern(fromBits, bits);
            group.BuildLessonPattern(fromMove, move, 0);
            EXPECT_EQ(fromBits, fromMove);
            for (const auto& [key, on] : bits) {
                const CAutoTimeSlot slot = CAutoTimeSlot::FromKey(key);
                EXPECT_NE(on, group.m_occupancy.TestBit(slot.m_day, slot.m_lesson) != 0);
                ++turned;
            }
        }
    });
    EXPECT_GT(turned, 20);
}

// A thread's scratch keeps its table of groups from one move to the next: what it collects of each
// served move, whole and as its maker's move changed at the choice's slots, is what a scratch that
// collected nothing before does, the largest moves too.
TEST_F(AutoBestFirstSearchTest, AScratchCollectsEachMoveAsAFreshOneDoesWhateverItCollectedBefore)
{
    const EnginePtr engine = BuildEngine();
    CAutoBestFirst queue(0, CAutoBestFirst::kCapacity, engine.get());
    CAutoScoredGroupsScratch kept;
    const auto expectSame = [](const CAutoScoredGroupsScratch& scratch, const CAutoScoredGroupsScratch& fresh) {
        ASSERT_EQ(scratch.GetGroups(), fresh.GetGroups());
        for (size_t g = 0; g < fresh.GetGroups().size(); ++g)
            ExpectSameChanges(scratch.GetChanges(g), fresh.GetChanges(g), g);
    };
    size_t most = 0;
    int children = 0;
    WeighServedMoves(*engine, queue, [&](CAutoMove* move) {
        CAutoScoredGroupsScratch fresh;
        fresh.Collect(*move);
        kept.Collect(*move);
        expectSame(kept, fresh);
        most = std::max(most, fresh.GetGroups().size());
        if (!move->m_pChoiceScores)
            return;
        CAutoScoredGroupsScratch freshChild;
        freshChild.CollectChild(*move, *move->m_pChoiceScores, move->m_choiceSlots);
        kept.CollectChild(*move, *move->m_pChoiceScores, move->m_choiceSlots);
        expectSame(kept, freshChild);
        ++children;
    });
    // Past the table's first length, which holds 8 groups.
    EXPECT_GT(most, 8U);
    EXPECT_GT(children, 20);
}

// A search of the first problems taken, served, scored and given back for the steps, each served move
// shown to the visit with its score, the key it was taken with and its changes. A solution ends no walk: the deeper
// levels are what it is for.
template <class Visit>
void WalkDeepSearch(CAutoEngine& engine, int steps, Visit visit)
{
    std::vector<CAutoConstraintInstance*> problems;
    engine.m_constraints.GetProblems().GetElements(problems);
    problems.resize(std::min<size_t>(problems.size(), 3));
    for (CAutoConstraintInstance* problem : problems) {
        CAutoBestFirst queue(0, CAutoBestFirst::kCapacity, &engine);
        queue.Seed(problem, nullptr, nullptr);
        CAutoBestFirst::Scores deltas;
        for (int step = 0; step < steps; ++step) {
            CAutoMove* taken = nullptr;
            CAutoEnumMoveRef entry;
            CAutoScore key;
            if (!queue.Take(taken, entry, key))
                break;
            CAutoEnumPosition* position = entry.GetPosition();
            const MovePtr served(position->IsFinished() ? nullptr : position->NextMove());
            if (!served) {
                queue.EndTake();
                continue;
            }
            const CAutoScore score = queue.Evaluate(served.get(), deltas);
            visit(*served, score, key, deltas);
            position->Advance();
            const CAutoBestFirst::Key servedKey = CAutoBestFirst::MakeKey(served.get());
            CAutoEnumPosition* servedPosition = nullptr;
            if (!queue.IsKnown(servedKey))
                queue.MakePosition(served.get(), position, score, deltas, servedPosition);
            queue.GiveBack(taken, position, served.get(), servedPosition, servedKey);
            queue.EndTake();
        }
    }
}

// A position scores its choices from what its base move's scoring kept, each choice's groups at the
// choice's slots again: down a search of many levels, every move served scores as the whole move does,
// which is the key it was taken with.
TEST_F(AutoBestFirstSearchTest, EveryServedMoveOfADeepSearchScoresAsTheKeyItWasTakenWith)
{
    const EnginePtr engine = BuildEngine();
    int deepest = 0;
    int compared = 0;
    WalkDeepSearch(*engine, 400, [&](const CAutoMove& served, const CAutoScore& score, const CAutoScore& key,
                                     const CAutoBestFirst::Scores&) {
        EXPECT_EQ(score, key);
        ++compared;
        deepest = std::max(deepest, served.m_depth);
    });
    EXPECT_GT(compared, 100);
    EXPECT_GE(deepest, 3);
}

// A served move made with a choice scores only what the choice changes and takes the rest from its
// maker's kept scores: down a search of many levels, its score and its changes are the whole move's.
TEST_F(AutoBestFirstSearchTest, AChoicesScoreAndChangesAreThoseOfTheWholeMoveDownADeepSearch)
{
    const EnginePtr engine = BuildEngine();
    // Unseeded, so that it scores each move whole, without what a search keeps.
    CAutoBestFirst whole(0, CAutoBestFirst::kCapacity, engine.get());
    CAutoBestFirst::Scores wholeDeltas;
    CAutoBestFirst::Scores newScores;
    int children = 0;
    int deepest = 0;
    WalkDeepSearch(*engine, 400, [&](const CAutoMove& served, const CAutoScore& score, const CAutoScore&,
                                     const CAutoBestFirst::Scores& deltas) {
        if (!served.m_pChoiceScores)
            return;
        const MovePtr copy(new CAutoMove(served));
        copy->AddRef();
        EXPECT_EQ(whole.Evaluate(copy.get(), wholeDeltas, newScores), score);
        EXPECT_EQ(wholeDeltas, deltas);
        ++children;
        deepest = std::max(deepest, served.m_depth);
    });
    EXPECT_GT(children, 100);
    EXPECT_GE(deepest, 3);
}

// A position keeps its maker's scores for the groups that the choice leaves alone and scores only the
// others again: down a search of many levels, what it keeps for each group, found by its address, and
// the sum of its differences are what the scoring of its whole move keeps.
TEST_F(AutoBestFirstSearchTest, WhatAPositionKeepsFromItsMakersScoresIsWhatItsWholeMoveKeeps)
{
    const EnginePtr engine = BuildEngine();
    CAutoBestFirst whole(0, CAutoBestFirst::kCapacity, engine.get());
    const auto sameDifference = [](const CAutoScoredMove::Difference& a, const CAutoScoredMove::Difference& b) {
        return a.id == b.id && a.instance == b.instance && a.score == b.score;
    };
    int fromMakers = 0;
    WalkDeepSearch(*engine, 400, [&](const CAutoMove& served, const CAutoScore&, const CAutoScore&,
                                     const CAutoBestFirst::Scores&) {
        if (!served.m_pChoiceScores)
            return;
        const CAutoScoredMove& kept = *served.m_pChoiceScores;
        const MovePtr copy(new CAutoMove(*kept.GetMove()));
        copy->AddRef();
        CAutoScoredMove expected;
        whole.KeepScores(*copy, nullptr, {}, expected);
        ASSERT_EQ(kept.GetGroupCount(), expected.GetGroupCount());
        for (size_t place = 0; place < kept.GetGroupCount(); ++place) {
            EXPECT_EQ(kept.Find(kept.GetGroup(place)), place);
            const size_t other = expected.Find(kept.GetGroup(place));
            ASSERT_NE(other, CAutoScoredMove::kNoPlace) << place;
            EXPECT_EQ(kept.GetSlotCount(place), expected.GetSlotCount(other)) << place;
            EXPECT_TRUE(std::ranges::equal(kept.GetBits(place), expected.GetBits(other))) << place;
            EXPECT_TRUE(std::ranges::equal(kept.GetDifferences(place), expected.GetDifferences(other), sameDifference))
                << place;
        }
        EXPECT_EQ(kept.GetSum().IsExact(), expected.GetSum().IsExact());
        EXPECT_EQ(kept.GetSum().Get(), expected.GetSum().Get());
        fromMakers += served.m_depth >= 2 ? 1 : 0;
    });
    EXPECT_GT(fromMakers, 100);
}

// What a choice's collection gives each group, the lessons of the choice's slots deleted and added
// and the group's lesson bits, is what the whole move's collection gives it there, down a search of
// several levels: the places that the groups took at the slots serve the lessons without placing
// their groups again, and the parent's groups are found among those placed.
TEST_F(AutoBestFirstSearchTest, AChoicesCollectionHoldsWhatTheWholeMovesHoldsAtTheChoicesSlots)
{
    const EnginePtr engine = BuildEngine();
    CAutoScoredGroupsScratch whole;
    CAutoScoredGroupsScratch child;
    int children = 0;
    size_t lessons = 0;
    int fromParents = 0;
    WalkDeepSearch(*engine, 150, [&](const CAutoMove& served, const CAutoScore&, const CAutoScore&,
                                     const CAutoBestFirst::Scores&) {
        if (!served.m_pChoiceScores)
            return;
        const CAutoScoredMove& parent = *served.m_pChoiceScores;
        whole.Collect(served);
        child.CollectChild(served, parent, served.m_choiceSlots);
        const std::vector<CAutoGroup*>& groups = whole.GetGroups();
        for (size_t g = 0; g < child.GetGroups().size(); ++g) {
            const auto found = std::ranges::find(groups, child.GetGroups()[g]);
            ASSERT_NE(found, groups.end()) << g;
            const size_t w = static_cast<size_t>(found - groups.begin());
            std::vector<CAutoGroup::MemberChange> expected;
            std::ranges::copy_if(whole.GetChanges(w), std::back_inserter(expected), [&](const auto& change) {
                return std::ranges::binary_search(served.m_choiceSlots, change.m_key);
            });
            ExpectSameChanges(child.GetChanges(g), expected, g);
            lessons += expected.size();
            EXPECT_EQ(child.IsByBits(g), whole.IsByBits(w));
            EXPECT_TRUE(std::ranges::equal(child.GetBits(g), whole.GetBits(w))) << g;
            if (const size_t place = parent.Find(child.GetGroups()[g]); place != CAutoScoredMove::kNoPlace) {
                EXPECT_FALSE(child.LeavesAlone(place)) << g;
                ++fromParents;
            }
        }
        ++children;
    });
    EXPECT_GT(children, 100);
    EXPECT_GT(lessons, 1000U);
    EXPECT_GT(fromParents, 20);
}

// The queue seeded on the problem while idle workers only help score its choices; the places they
// took. The stop, when given, is requested by a helper once it has taken that many.
int SeedWithHelpers(CAutoBestFirst& queue, CAutoConstraintInstance* problem, int stopAfter = 0)
{
    constexpr int kHelpers = 3;
    std::atomic<bool> seeded = false;
    std::atomic<int> helped = 0;
    std::vector<std::thread> helpers;
    for (int i = 0; i < kHelpers; ++i) {
        helpers.emplace_back([&] {
            while (!seeded.load()) {
                const CAutoBestFirst::Signals seen = queue.GetSignals();
                if (!queue.HelpEvaluate()) {
                    queue.WaitForEntry(seen, 1);
                } else if (++helped == stopAfter) {
                    queue.GetEngine()->StopThreads(CUtilThreadSafeBase::kWaitNone);
                }
            }
        });
    }
    queue.Seed(problem, nullptr, nullptr);
    seeded.store(true);
    for (std::thread& helper : helpers)
        helper.join();
    return helped.load();
}

// Seeds with helpers, each queue checked, until a helper took a place: on a loaded machine the seed's
// thread may score every place before a helper runs. Answers the places the helpers took.
template <class Check>
int SeedUntilHelped(CAutoEngine& engine, CAutoConstraintInstance* problem, int stopAfter, Check check)
{
    for (int seeds = 0; seeds < 100; ++seeds) {
        CAutoBestFirst queue(0, CAutoBestFirst::kCapacity, &engine);
        const int helped = SeedWithHelpers(queue, problem, stopAfter);
        engine.ClearStopRequest();
        check(queue);
        if (helped > 0)
            return helped;
    }
    return 0;
}

// The choices of a position are open to the idle workers as they are made, while the position's
// thread makes the next: a seed that workers help score, on every kind of problem, serves the scores
// and moves of a seed that its thread scored alone. A stop while they score ends the seed with
// nothing queued, and once the stop is cleared a seed serves as before.
TEST_F(AutoBestFirstSearchTest, ASeedScoredByIdleWorkersWhileItIsMadeServesWhatItsThreadAloneWould)
{
    constexpr size_t kServed = 60;
    const EnginePtr engine = BuildEngine();
    int compared = 0;
    int helped = 0;
    int stopped = 0;
    for (CAutoConstraintInstance* problem : OneProblemOfEachKind(*engine)) {
        SCOPED_TRACE(problem->m_pConstraint->m_typeCode);
        std::vector<std::pair<CAutoScore, std::wstring>> expected;
        helped += SeedUntilHelped(*engine, problem, 0, [&](CAutoBestFirst& withHelpers) {
            CAutoBestFirst alone(0, CAutoBestFirst::kCapacity, engine.get());
            alone.Seed(problem, nullptr, nullptr);
            EXPECT_EQ(withHelpers.GetEvaluationCount(), alone.GetEvaluationCount());
            expected = ServedFromStart(alone, kServed);
            EXPECT_EQ(ServedFromStart(withHelpers, kServed), expected);
        });
        compared += expected.empty() ? 0 : 1;

        // The stop comes once a helper has scored a place, mostly before the seed's last: the seed is
        // then cut, or else whole.
        SeedUntilHelped(*engine, problem, 1, [&](CAutoBestFirst& cut) {
            if (cut.GetCount() == 0) {
                EXPECT_TRUE(cut.IsExhausted());
                ++stopped;
            } else {
                EXPECT_EQ(ServedFromStart(cut, kServed), expected);
            }
        });
        CAutoBestFirst after(0, CAutoBestFirst::kCapacity, engine.get());
        after.Seed(problem, nullptr, nullptr);
        EXPECT_EQ(ServedFromStart(after, kServed), expected);
    }
    EXPECT_GT(compared, 2);
    EXPECT_GT(helped, 0);
    EXPECT_GT(stopped, 0);
}

// The second queue of a problem is seeded while the workers search the first, and takes the first's
// scores of the start's choices: it must serve what a seed of its own would, on every kind of problem,
// without scoring those choices again.
TEST_F(AutoBestFirstSearchTest, AQueueSeededLikeASearchedOneServesWhatItsOwnSeedWould)
{
    constexpr size_t kServed = 60;
    const EnginePtr engine = BuildEngine();
    int compared = 0;
    for (CAutoConstraintInstance* problem : OneProblemOfEachKind(*engine)) {
        SCOPED_TRACE(problem->m_pConstraint->m_typeCode);
        CAutoBestFirst search(0, CAutoBestFirst::kCapacity, engine.get());
        CAutoBestFirst like(1, CAutoBestFirst::kCapacity, engine.get());
        std::vector<std::thread> workers;
        for (int i = 0; i < 2; ++i)
            workers.emplace_back([&] { engine->SearchLoop(&search); });
        search.Seed(problem, nullptr, nullptr);
        like.SeedLike(search);
        engine->StopThreads(CUtilThreadSafeBase::kWaitNone);
        for (std::thread& worker : workers)
            worker.join();
        engine->ClearStopRequest();
        if (CAutoMove* solution = search.GetSolution())
            solution->Release();

        CAutoBestFirst own(1, CAutoBestFirst::kCapacity, engine.get());
        own.Seed(problem, nullptr, nullptr);
        EXPECT_LT(like.GetEvaluationCount(), own.GetEvaluationCount());
        ASSERT_EQ(like.GetCount(), own.GetCount());
        if (own.GetCount() == 0)
            continue;
        const auto expected = ServedFromStart(own, kServed);
        EXPECT_EQ(ServedFromStart(like, kServed), expected);
        compared += expected.empty() ? 0 : 1;
    }
    EXPECT_GT(compared, 2);
}

// Positions seeded on one thread and let go on another leave their slot deltas to the thread that let
// them go, which passes those it has too many of to the threads that seed: a position made on them
// serves what one made before any was passed served.
TEST_F(AutoBestFirstSearchTest, APositionOnSlotDeltasThatAnotherThreadLetGoServesWhatItServedBefore)
{
    constexpr size_t kServed = 40;
    constexpr int kLetGo = 40;
    const EnginePtr engine = BuildEngine();
    std::vector<CAutoConstraintInstance*> problems;
    engine->m_constraints.GetProblems().GetElements(problems);
    problems.resize(std::min<size_t>(problems.size(), 3));
    const auto served = [&](CAutoConstraintInstance* problem) {
        CAutoBestFirst queue(0, CAutoBestFirst::kCapacity, engine.get());
        queue.Seed(problem, nullptr, nullptr);
        return ServedFromStart(queue, kServed);
    };
    std::vector<std::vector<std::pair<CAutoScore, std::wstring>>> expected;
    for (CAutoConstraintInstance* problem : problems)
        expected.push_back(served(problem));
    std::vector<std::unique_ptr<CAutoBestFirst>> seeded;
    for (int i = 0; i < kLetGo; ++i) {
        auto& queue = seeded.emplace_back(
            std::make_unique<CAutoBestFirst>(0, CAutoBestFirst::kCapacity, engine.get()));
        queue->Seed(problems[static_cast<size_t>(i) % problems.size()], nullptr, nullptr);
    }
    std::thread([&] { seeded.clear(); }).join();
    for (size_t i = 0; i < problems.size(); ++i)
        EXPECT_EQ(served(problems[i]), expected[i]) << i;
    EXPECT_FALSE(expected.front().empty());
}

using AutoBestFirstExhaustionTest = BestFirstTest;

TEST_F(AutoBestFirstExhaustionTest, ASearchWithoutSolutionIsExhaustedOnlyWithNothingQueuedOrHeld)
{
    // The teacher's other lessons fill every slot the missing one could take: each way in makes
    // something else worse.
    CObjActivity& other = AddLessons(L"B", {&m_teacher}, 17);
    Build();
    std::vector<std::pair<CAutoIDInfo*, CAutoTimeSlot>> placements{{Record(*m_lessons), {1, 0, 0}}};
    for (int day = 0; day < 3; ++day) {
        for (int lesson = 0; lesson < 6; ++lesson) {
            if (day != 0 || lesson != 1)
                placements.push_back({Record(other), {lesson, day, 0}});
        }
    }
    MovePtr loading = NewMove();
    for (const auto& [record, slot] : placements)
        EXPECT_FALSE(CAutoCellsDelAdd::IsStop(loading->AddLessonBlock(record, slot, CAutoCellNotes())));
    m_engine->ApplyMove(loading.get());

    CAutoBestFirst queue(0, CAutoBestFirst::kCapacity, m_engine.get());
    queue.Seed(Scheduling(), nullptr, nullptr);
    SearchWatch watch(*m_engine, queue);
    watch.Run();
    EXPECT_FALSE(watch.m_timedOut);
    EXPECT_TRUE(watch.m_exhausted);
    EXPECT_EQ(watch.m_queuedWhenExhausted, 0);
    EXPECT_FALSE(queue.HasSolution());
    EXPECT_GT(queue.GetKnownKeyCount(), 1U);
}

}  // namespace
}  // namespace test
