/*
 * Checks a best-first search over timetable moves at three levels: the bounded queue that orders
 * moves by key, the search that adds known keys, positions, a solution and wake-up signals to it,
 * and the digest set behind the known keys. A lower key is better throughout. In the search tests
 * a move is registered first and then pushed under the queue's lock, and a successful Take is
 * closed by EndTake once what it yielded has been dealt with. Seed puts the start entry in, from
 * which SearchLoop, run here on the test's own thread, works towards a solution.
 */
#include "engine/AutoBestFirst.h"
#include "engine/AutoEnumMoveRef.h"
#include "engine/AutoEnumPosition.h"
#include "engine/containers/AutoKnownKeys.h"
#include "engine/AutoMove.h"
#include "engine/AutoScoredMove.h"
#include "engine/time/AutoTimeSlot.h"
#include "engine/AutoTopMoves.h"
#include "tests/engine/TestBestFirst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {
namespace {

using AutoBestFirstTest = BestFirstTest;

TEST_F(AutoBestFirstTest, AFullQueueEvictsItsWorstOnlyForAStrictlyLowerKey)
{
    // The first argument is the kind, which decides how score and change are ordered; the second
    // is the capacity.
    CAutoTopMoves queue(0, 2);
    MovePtr a = MoveAt(0, 0);
    MovePtr b = MoveAt(2, 0);
    MovePtr c = MoveAt(3, 0);
    EXPECT_TRUE(queue.Push(a.get(), Plain(5), nullptr));
    EXPECT_TRUE(queue.Push(b.get(), Plain(3), nullptr));
    EXPECT_EQ(queue.WorstScore(), Plain(5));

    // The queue is full with 5 and 3. A 5 only ties with the worst, so Accept and Push both refuse
    // it; a 4 is strictly lower and drives out a, leaving 4 as the worst.
    EXPECT_FALSE(queue.Accept(Plain(5)));
    EXPECT_FALSE(queue.Push(c.get(), Plain(5), nullptr));
    EXPECT_FALSE(queue.Contains(c.get()));
    EXPECT_TRUE(queue.Push(c.get(), Plain(4), nullptr));
    EXPECT_FALSE(queue.Contains(a.get()));
    EXPECT_EQ(queue.WorstScore(), Plain(4));

    // The worst entry pushed again with a better key evicts nothing, itself least.
    EXPECT_FALSE(queue.Push(c.get(), Plain(1), nullptr));
    // The refused push also leaves c under its old key: had it been rekeyed to 1, the worst would
    // now be b's 3.
    EXPECT_EQ(queue.GetCount(), 2);
    EXPECT_EQ(queue.WorstScore(), Plain(4));
    // The none score is never taken, full or not.
    queue.ReleaseAll();
    // The queue has just been emptied, so a lack of room cannot be the reason for this refusal.
    EXPECT_FALSE(queue.Push(a.get(), CAutoTopMoves::NoneScore(), nullptr));
}

TEST_F(AutoBestFirstTest, ALaterEqualKeyNeverRisesAboveAnEarlierAndKindsPairScoreAndChangeInTheirOrder)
{
    CAutoTopMoves queue(0, 10);
    MovePtr a = MoveAt(0, 0);
    MovePtr b = MoveAt(2, 0);
    MovePtr c = MoveAt(3, 0);
    MovePtr d = MoveAt(4, 0);
    for (CAutoMove* move : {a.get(), b.get(), c.get(), d.get()})
        queue.Push(move, Plain(2), nullptr);
    // With four equal keys the first one pushed is served first. PopAll also has to drain the
    // queue, because the next check expects exactly two entries.
    EXPECT_EQ(PopAll(queue).front(), a.get());

    // Kind 0 takes the score first: 1 before 2 although its change is greater.
    a->m_score = Plain(3);
    // The third argument is the move the change is measured from. a scores 3, so b's change is 2 -
    // 3 = -1; d keeps its initial score, and c's change is 1.
    queue.Push(b.get(), Plain(2), a.get());
    queue.Push(c.get(), Plain(1), d.get());
    EXPECT_EQ(PopAll(queue), (std::vector<CAutoMove*>{c.get(), b.get()}));
    // Kind 1 takes the change first: -1 before 1.
    CAutoTopMoves changes(1, 10);
    // The pairs are the same as before, b with score 1 and change 1, c with score 2 and change -1.
    // By score b would lead, so c in front shows that the change decides.
    changes.Push(b.get(), Plain(1), d.get());
    changes.Push(c.get(), Plain(2), a.get());
    EXPECT_EQ(PopAll(changes), (std::vector<CAutoMove*>{c.get(), b.get()}));
}

TEST_F(AutoBestFirstTest, KeysAreKnownOnceForTheWholeSearchButNeverWhenEmpty)
{
    CAutoBestFirst queue(0, CAutoBestFirst::kCapacity, m_engine.get());
    MovePtr empty = NewMove();
    EXPECT_TRUE(queue.Register(empty.get()));
    // An empty move can be registered again and again, since it leaves no key behind that could
    // refuse the second call.
    EXPECT_TRUE(queue.Register(empty.get()));
    EXPECT_FALSE(queue.IsKnown(empty.get()));

    MovePtr a = MoveAt(0, 0);
    // A different object with the same content: keys compare what a move does, not which object it
    // is.
    MovePtr again = MoveAt(0, 0);
    EXPECT_TRUE(queue.Register(a.get()));
    EXPECT_TRUE(queue.IsKnown(again.get()));
    EXPECT_FALSE(queue.Register(again.get()));

    // Forgotten: out of the queue, its key still known.
    MovePtr b = MoveAt(2, 1);
    EXPECT_TRUE(queue.Register(b.get()));
    {
        // Push is made while holding the queue's own lock; the block gives the lock up before
        // Forget is called.
        CUtilThreadSafeLock guard(queue);
        queue.Push(b.get(), Plain(1), nullptr);
    }
    queue.Forget(b.get());
    EXPECT_FALSE(queue.Contains(b.get()));
    EXPECT_TRUE(queue.IsKnown(MoveAt(2, 1).get()));
    // One key for a and one for b. The empty move and the refused duplicate added none.
    EXPECT_EQ(queue.GetKnownKeyCount(), 2U);

    CAutoMove* taken = nullptr;
    CAutoEnumMoveRef ref;
    CAutoScore key;
    // With nothing queued Take reports failure instead of waiting, and leaves the move pointer
    // null.
    EXPECT_FALSE(queue.Take(taken, ref, key));
    EXPECT_EQ(taken, nullptr);
}

TEST_F(AutoBestFirstTest, KnownKeysAtTheirCapEndTheSearchAsASpentBudget)
{
    CAutoBestFirst queue(0, CAutoBestFirst::kCapacity, m_engine.get());
    queue.Seed(Scheduling(), nullptr, nullptr);
    // Seeding uses up none of the two places, because its start move is empty and has no key.
    queue.SetKnownKeyCap(2);
    EXPECT_TRUE(queue.Register(MoveAt(0, 0).get()));
    EXPECT_TRUE(queue.Register(MoveAt(2, 0).get()));
    EXPECT_FALSE(queue.IsBudgetSpent());
    // This key is new, so it is refused for want of room and not as a duplicate. Callers see the
    // same false for both and need IsBudgetSpent to tell them apart.
    EXPECT_FALSE(queue.Register(MoveAt(3, 0).get()));
    EXPECT_TRUE(queue.IsBudgetSpent());
    EXPECT_LE(queue.GetKnownKeyCount(), 2U);
    // A worker does not start: the search is over.
    m_engine->SearchLoop(&queue);
    // Seeded the same way but without the small cap, SearchLoop does find a solution, so its
    // absence here shows that the spent budget kept the worker from searching.
    EXPECT_FALSE(queue.HasSolution());
}

// What an ending worker releases of a search that is over: every entry, but neither a key nor the solution.
TEST_F(AutoBestFirstTest, TheEntriesLeftGoWithoutTheKeysOrTheSolution)
{
    CAutoBestFirst queue(0, CAutoBestFirst::kCapacity, m_engine.get());
    queue.Seed(Scheduling(), nullptr, nullptr);
    std::vector<MovePtr> moves;
    // More than one worker's share at a time.
    for (const int day : {0, 1, 2}) {
        // Three lessons on three days make nine different moves beside the seed's entry, with the
        // keys 1, 3 and 4 repeating for each day.
        for (const int lesson : {0, 2, 3}) {
            moves.push_back(MoveAt(lesson, day));
            ASSERT_TRUE(queue.Register(moves.back().get()));
            CUtilThreadSafeLock guard(queue);
            ASSERT_TRUE(queue.Push(moves.back().get(), Plain(lesson + 1), nullptr));
        }
    }
    // The solution is also one of the queued moves, so releasing its entry must not take the
    // solution away with it.
    queue.SetSolution(moves.front().get());
    const size_t keys = queue.GetKnownKeyCount();

    queue.ReleaseLeft();
    EXPECT_EQ(queue.GetCount(), 0);
    for (const MovePtr& move : moves)
        EXPECT_FALSE(queue.Contains(move.get()));
    EXPECT_EQ(queue.GetKnownKeyCount(), keys);
    EXPECT_TRUE(queue.IsKnown(MoveAt(0, 0).get()));
    ASSERT_TRUE(queue.HasSolution());
    queue.GetSolution()->Release();
}

// The places of a cleared search's keys are the next search's on the thread: none of its keys known.
TEST_F(AutoBestFirstTest, TheNextSearchStartsOnTheClearedSearchsPlacesKnowingNoneOfItsKeys)
{
    CAutoBestFirst first(0, CAutoBestFirst::kCapacity, m_engine.get());
    first.Seed(Scheduling(), nullptr, nullptr);
    ASSERT_TRUE(first.Register(MoveAt(0, 0).get()));
    const size_t bytes = first.GetKnownKeyBytes();
    ASSERT_GT(bytes, 0U);
    // Clear is what hands the places on, not destruction: this search is still alive when the next
    // one is seeded.
    first.Clear();
    EXPECT_EQ(first.GetKnownKeyCount(), 0U);
    EXPECT_FALSE(first.IsKnown(MoveAt(0, 0).get()));

    CAutoBestFirst next(0, CAutoBestFirst::kCapacity, m_engine.get());
    next.Seed(Scheduling(), nullptr, nullptr);
    // Compared before the second search registers a key, so the size comes from the places it took
    // over and not from keys of its own.
    EXPECT_EQ(next.GetKnownKeyBytes(), bytes);
    EXPECT_FALSE(next.IsKnown(MoveAt(0, 0).get()));
    EXPECT_TRUE(next.Register(MoveAt(0, 0).get()));
    EXPECT_FALSE(next.Register(MoveAt(0, 0).get()));
}

TEST_F(AutoBestFirstTest, OnlyTheSeedOpensAPositionOnTheProblemAndAMoveThatAddsTheLessonSolvesIt)
{
    CAutoBestFirst queue(0, CAutoBestFirst::kCapacity, m_engine.get());
    queue.Seed(Scheduling(), nullptr, nullptr);
    ASSERT_EQ(queue.GetCount(), 1);
    CAutoMove* start = nullptr;
    CAutoEnumMoveRef entry;
    CAutoScore key;
    // Take yields the move, a reference that keeps its position, and the key it was queued under.
    ASSERT_TRUE(queue.Take(start, entry, key));
    EXPECT_TRUE(start->IsEmpty());
    // The best choice places the missing lesson: it lowers the problem's score, and the total.
    EXPECT_LT(key, CAutoScore());
    EXPECT_EQ(key, CAutoBestFirst::PositionScore(entry.GetPosition()));

    // A move that does not touch the problem opens no position from a worker's.
    MovePtr other = NewMove();
    CAutoBestFirst::Scores deltas;
    CAutoBestFirst::Scores newScores;
    const CAutoScore score = queue.Evaluate(other.get(), deltas, newScores);
    EXPECT_TRUE(score.IsZero());
    CAutoEnumPosition* position = nullptr;
    // The move changes nothing, so its deltas leave the problem's score as it was; MakePosition
    // then returns false and sets no position.
    EXPECT_FALSE(queue.MakePosition(other.get(), entry.GetPosition(), score, deltas, position));
    EXPECT_EQ(position, nullptr);

    // The only entry is out and its take ends here, so nothing is left to search. Requeue brings
    // the start back with its position, and the search is open again.
    queue.EndTake();
    EXPECT_TRUE(queue.IsExhausted());
    queue.Requeue(start, entry.GetPosition());
    EXPECT_FALSE(queue.IsExhausted());
    m_engine->SearchLoop(&queue);
    ASSERT_TRUE(queue.HasSolution());
    EXPECT_LT(queue.GetSolution()->m_score, CAutoScore());
    EXPECT_FALSE(queue.IsExhausted());
    // One Release is enough although GetSolution was called twice, so the getter itself is not
    // counted as adding a reference.
    queue.GetSolution()->Release();
}

TEST_F(AutoBestFirstTest, AWorkersChildGoesInBeforeItsParentComesBackSoOfEqualKeysTheChildIsServedFirst)
{
    CAutoBestFirst queue(0, CAutoBestFirst::kCapacity, m_engine.get());
    queue.Seed(Scheduling(), nullptr, nullptr);
    CAutoMove* start = nullptr;
    CAutoEnumMoveRef entry;
    CAutoScore key;
    ASSERT_TRUE(queue.Take(start, entry, key));
    CAutoEnumPosition* position = entry.GetPosition();
    // NextMove is read before Advance steps past that choice, as a worker serving the position
    // would do. Afterwards the position's score stands for its next choice.
    const MovePtr served(position->NextMove());
    position->Advance();
    ASSERT_FALSE(position->IsFinished());
    // Every free slot takes the lesson alike: a child from the same timetable keys as its parent.
    const MovePtr child = NewMove();
    // The child is an empty move on the same timetable and is advanced once as well, so both
    // positions stand at their second choice with equal scores.
    auto* childPosition = new CAutoEnumPosition(&queue, Scheduling(), *child, CAutoScore());
    childPosition->AddRef();
    childPosition->Advance();
    // The tie is the precondition of the test: with different scores the key would settle the
    // order, and the order of insertion would go unseen.
    ASSERT_EQ(CAutoBestFirst::PositionScore(childPosition), CAutoBestFirst::PositionScore(position));

    // GiveBack has to queue the child before the parent. A later equal key never rises above an
    // earlier one, so the reverse order would serve the parent again first.
    queue.GiveBack(start, position, child.get(), childPosition, CAutoBestFirst::MakeKey(child.get()));
    queue.EndTake();

    std::vector<CAutoMove*> order;
    CAutoMove* next = nullptr;
    // EndTake runs after each successful Take, and the loop ends when Take finds the queue empty.
    // Both entries come out without being put back.
    for (CAutoEnumMoveRef taken; queue.Take(next, taken, key); queue.EndTake())
        order.push_back(next);
    EXPECT_EQ(order, (std::vector<CAutoMove*>{child.get(), start}));
}

// A waiter reads the signals, looks at the queue and finds nothing, and only then goes to wait: an
// entry, a solution or a stop signalled between its look and its wait ends the wait at once instead
// of being slept through to the end of the poll.
// A choice's move differs from its maker's only at the choice's slots, where it may also take back what
// the maker's move changed there: its score and changes from the maker's kept scores are the whole
// move's.
TEST_F(AutoBestFirstTest, AChoiceScoresAsItsWholeMoveWhereItTakesBackOrAddsToItsMakersChanges)
{
    CAutoBestFirst queue(0, CAutoBestFirst::kCapacity, m_engine.get());
    const MovePtr maker = MoveAt(2, 0);
    auto kept = std::make_shared<CAutoScoredMove>();
    // The maker's scores are computed once and shared by the choices below, each of which differs
    // from the maker at a few slots only.
    queue.KeepScores(*maker, nullptr, {}, *kept);
    const auto key = [](int lesson, int day) { return CAutoTimeSlot(lesson, day, 0).GetKey(); };
    const auto elsewhere = [&] {
        MovePtr move = MoveAt(2, 0);
        // The second lesson must really be added; otherwise this move would equal its maker and
        // the case would compare nothing.
        EXPECT_FALSE(CAutoCellsDelAdd::IsStop(move->AddLessonBlock(Record(*m_lessons), {3, 1, 0}, {})));
        return move;
    };
    // The slots are those where the move and its maker differ. Moving the lesson from (2, 0) to
    // (3, 1) touches both, while adding one at (3, 1) leaves (2, 0) as the maker had it and lists
    // only the new slot.
    const struct {
        const char* what;
        MovePtr move;
        std::vector<uint32_t> slots;
    } cases[] = {
        {"the maker's lesson taken back", NewMove(), {key(2, 0)}},
        {"the maker's lesson moved", MoveAt(3, 1), {key(2, 0), key(3, 1)}},
        {"a lesson added elsewhere", elsewhere(), {key(3, 1)}},
    };
    for (const auto& [what, move, slots] : cases) {
        std::vector<uint32_t> sorted = slots;
        std::ranges::sort(sorted);
        // The copy is made before the kept scores and choice slots are set on the move, so it
        // carries neither and serves as the reference that is scored in full.
        const MovePtr whole(new CAutoMove(*move));
        whole->AddRef();
        move->m_pChoiceScores = kept;
        move->m_choiceSlots = sorted;
        CAutoBestFirst::Scores deltas;
        CAutoBestFirst::Scores wholeDeltas;
        CAutoBestFirst::Scores newScores;
        const CAutoScore score = queue.Evaluate(move.get(), deltas);
        EXPECT_EQ(score, queue.Evaluate(whole.get(), wholeDeltas, newScores)) << what;
        EXPECT_EQ(deltas, wholeDeltas) << what;
        // EvaluateChild is handed the kept scores directly and must reach the same total as the
        // route through the move's own fields.
        EXPECT_EQ(queue.EvaluateChild(move.get(), *kept), score) << what;
    }
}

TEST_F(AutoBestFirstTest, ASignalBetweenAWaitersLookAndItsWaitEndsTheWaitAtOnce)
{
    // Poll and limit lie far apart on purpose: a wait that misses the signal lasts about 5000 ms
    // and fails clearly, while a slow machine still has 1000 ms to return.
    constexpr DWORD kPoll = 5000;
    constexpr auto kAtOnce = std::chrono::milliseconds(1000);
    CAutoBestFirst queue(0, CAutoBestFirst::kCapacity, m_engine.get());
    const MovePtr move = MoveAt(0, 0);
    // The flag ends marks the signals that finish the search. An entry gives an idle worker
    // something to do but does not end the search, so WaitForEnd is not checked for it.
    const struct {
        const char* signal;
        std::function<void()> send;
        bool ends;
    } cases[] = {
        {"an entry", [&] { queue.Seed(Scheduling(), nullptr, nullptr); }, false},
        {"a solution", [&] { queue.SetSolution(move.get()); }, true},
        {"a stop", [&] { queue.SignalStop(); }, true},
    };
    for (const auto& c : cases) {
        // The snapshot has to precede the signal, as a waiter's look does. Taken afterwards it
        // would already include the signal, and the wait would have nothing new to notice.
        const CAutoBestFirst::Signals seen = queue.GetSignals();
        c.send();
        auto start = std::chrono::steady_clock::now();
        queue.WaitForEntry(seen, kPoll);
        EXPECT_LT(std::chrono::steady_clock::now() - start, kAtOnce) << "an idle worker's wait, after " << c.signal;
        if (!c.ends)
            continue;
        start = std::chrono::steady_clock::now();
        // The same snapshot serves a second wait, so the first must not have used the signal up.
        queue.WaitForEnd(seen, kPoll);
        EXPECT_LT(std::chrono::steady_clock::now() - start, kAtOnce) << "the waiting thread's, after " << c.signal;
    }
    ASSERT_TRUE(queue.HasSolution());
    queue.GetSolution()->Release();
}

TEST(AutoKnownKeysTest, AKeyCostsAtMost32BytesAndTheSetStaysWithinItsCap)
{
    constexpr size_t kCap = 100000;
    CAutoKnownKeys keys(kCap);
    const auto text = [](size_t i) { return CString(L"0,") + std::to_wstring(i).c_str() + L"+17|"; };
    for (size_t i = 0; i < kCap; ++i)
        ASSERT_EQ(keys.Add(CAutoKnownKeys::MakeDigest(text(i))), CAutoKnownKeys::kAdded) << i;
    // A key already held is reported as known even when the set is full; only a new key gets
    // kFull, and it is not stored.
    EXPECT_EQ(keys.Add(CAutoKnownKeys::MakeDigest(text(7))), CAutoKnownKeys::kKnown);
    EXPECT_EQ(keys.Add(CAutoKnownKeys::MakeDigest(text(kCap))), CAutoKnownKeys::kFull);
    EXPECT_FALSE(keys.Contains(CAutoKnownKeys::MakeDigest(text(kCap))));
    EXPECT_TRUE(keys.Contains(CAutoKnownKeys::MakeDigest(text(kCap - 1))));
    EXPECT_EQ(keys.GetCount(), kCap);
    // The bytes cover the whole table, free places included, so this also limits how sparsely it
    // may be filled.
    EXPECT_LE(keys.GetBytes(), 32 * kCap);
    EXPECT_GE(CAutoKnownKeys::DefaultCap(), size_t{1} << 20);
}

TEST(AutoKnownKeysTest, ATextDigestedInPiecesHasTheDigestOfTheWholeText)
{
    for (const CString& text : {CString(L"0,2-17|"), CString(L"0,2-17|3,5+-2147483648|"), CString(L"x")}) {
        const CAutoKnownKeys::Digest whole = CAutoKnownKeys::MakeDigest(text);
        const auto length = static_cast<size_t>(text.GetLength());
        const LPCTSTR chars = text;
        // Tries each pair of cut points, with empty pieces at the start, middle and end. The 7
        // characters of the first text give 8 * 9 / 2 = 36 splits.
        for (size_t first = 0; first <= length; ++first) {
            for (size_t second = first; second <= length; ++second) {
                CAutoKnownKeys::Digester digester;
                digester.Append(chars, first);
                digester.Append(chars + first, second - first);
                digester.Append(chars + second, length - second);
                EXPECT_EQ(digester.Finish(), whole) << static_cast<LPCTSTR>(text) << " at " << first << ", " << second;
            }
        }
    }
    // One text is a prefix of the other in both pairs, so a last piece that is dropped or padded
    // without regard to length would make the digests equal.
    EXPECT_NE(CAutoKnownKeys::MakeDigest(L"0,2-17|"), CAutoKnownKeys::MakeDigest(L"0,2-17|0"));
    EXPECT_NE(CAutoKnownKeys::MakeDigest(L"0,2-1|"), CAutoKnownKeys::MakeDigest(L"0,2-1"));
}

TEST(AutoKnownKeysTest, ClearedPlacesAreKeptEmptiedUnlessTheyAreMany)
{
    const auto digest = [](size_t i) { return CAutoKnownKeys::MakeDigest(CString(L"1,") + std::to_wstring(i).c_str() + L"-4|"); };
    const auto filled = [&](size_t count) {
        auto keys = std::make_unique<CAutoKnownKeys>();
        for (size_t i = 0; i < count; ++i)
            keys->Add(digest(i));
        return keys;
    };
    CAutoKnownKeys::Spare spare;
    auto some = filled(2000);
    const size_t bytes = some->GetBytes();
    some->ClearInto(spare);
    EXPECT_EQ(some->GetCount(), 0U);
    EXPECT_FALSE(some->Contains(digest(5)));
    // The whole table has moved into the spare, free places as well, and not just the 2000
    // digests.
    EXPECT_EQ(spare.m_places.size() * sizeof(CAutoKnownKeys::Digest), bytes);

    // A set that never held a key leaves the spare as it is.
    CAutoKnownKeys().ClearInto(spare);
    CAutoKnownKeys next;
    // StartOn takes the table out of the spare, so one spare serves one set at a time.
    next.StartOn(spare);
    EXPECT_TRUE(spare.m_places.empty());
    EXPECT_EQ(next.GetBytes(), bytes);
    // Each old digest is looked up, because a single place left unemptied would make the next
    // search take a new move for a known one.
    for (size_t i = 0; i < 2000; ++i)
        ASSERT_FALSE(next.Contains(digest(i))) << i;
    EXPECT_EQ(next.Add(digest(5)), CAutoKnownKeys::kAdded);
    EXPECT_EQ(next.Add(digest(5)), CAutoKnownKeys::kKnown);

    // The table of a long search goes back to the allocator.
    filled(20000)->ClearInto(spare);
    // StartOn had already emptied the spare, so it would hold places now only if the table for
    // 20000 keys had been kept.
    EXPECT_TRUE(spare.m_places.empty());
}

}  // namespace
}  // namespace test
