/*
 * Runs the queue of a best-first search that several threads work on together. Seeding clears it,
 * fixes the base state that scores are measured from and admits the start move; from then on Take
 * hands out the best entry, GiveBack or Requeue puts it back with what came of it, and EndTake
 * closes the taking. A move's score is the sum of its instances' differences from their base
 * scores, and the digests of known keys keep a keyed move from being admitted twice. The object's
 * own lock guards the queue and its counts, while m_signalMutex guards the wake-ups and the
 * batches of moves that waiting workers help to score.
 */
#include "engine/AutoBestFirst.h"

#include "engine/AutoCellsDelAdd.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoDayScores.h"
#include "engine/AutoEngine.h"
#include "engine/AutoEnumMoveRef.h"
#include "engine/AutoEnumPosition.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"
#include "engine/patterns/AutoPattern.h"
#include "engine/patterns/AutoScoreSum.h"
#include "engine/AutoScoredGroupsScratch.h"
#include "engine/AutoScoredMove.h"
#include "engine/AutoScoredPatterns.h"
#include "engine/containers/AutoThreadScratch.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace {

constexpr UINT kPhraseKnownBefore = 3455;
constexpr UINT kPhraseKnownAfter[] = {3456, 3457, 3458};

// Numbers the seedings of all queues in the process. The first gets 1, which leaves 0 to mean "no
// seeded search" in ScoreGroups, and the per-thread pattern scores of two searches cannot be mixed
// up.
std::atomic<uint64_t> g_searches = 0;

}  // namespace

CAutoBestFirst::CAutoBestFirst(int kind, int capacity, CAutoEngine* engine)
    : CAutoTopMoves(kind, capacity), m_pEngine(engine)
{
}

CAutoBestFirst::~CAutoBestFirst()
{
    ReleaseAll();
    // Evicted moves have left the queue already, so they are released on their own.
    ReleaseEntries(std::exchange(m_evicted, {}));
    if (m_pBaseMove)
        m_pBaseMove->Release();
}

void CAutoBestFirst::Lock()
{
    const auto start = std::chrono::steady_clock::now();
    CUtilThreadSafeCriticalSection::Lock();
    // Added up once the lock is held, so the lock itself guards the sum.
    m_lockWait += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
}

int64_t CAutoBestFirst::GetLockWaitNanoseconds()
{
    CUtilThreadSafeLock guard(*this);
    return m_lockWait;
}

// Leaves the taken count, the base move and the base scores as they are; SeedWith replaces those
// itself.
void CAutoBestFirst::Clear()
{
    CUtilThreadSafeLock guard(*this);
    ReleaseAll();
    ReleaseEntries(std::exchange(m_evicted, {}));
    // Kept by the thread for its next search's queue: a large table freed costs the allocator a sweep.
    m_knownKeys.ClearInto(CAutoThreadScratch<CAutoKnownKeys::Spare>::Get());
    m_budgetSpent.store(false, std::memory_order_release);
    m_trace = {};
    m_offProblem.store(0, std::memory_order_relaxed);
    m_atBound.store(0, std::memory_order_relaxed);
}

void CAutoBestFirst::Seed(CAutoConstraintInstance* problem, CAutoMove* baseMove, CAutoEnumPosition* seedParent)
{
    SeedWith(problem, baseMove, seedParent, nullptr);
}

// Takes over the other queue's base scores and the scores of its start's choices, so neither is
// computed again. Its members are read without its lock: it must have been seeded fully and must
// not be seeded again meanwhile.
void CAutoBestFirst::SeedLike(const CAutoBestFirst& seeded)
{
    SeedWith(seeded.m_pProblem, seeded.m_pBaseMove, seeded.m_pSeedParent, &seeded);
}

void CAutoBestFirst::SeedWith(CAutoConstraintInstance* problem, CAutoMove* baseMove, CAutoEnumPosition* seedParent,
                              const CAutoBestFirst* seeded)
{
    Clear();
    // A queue seeded like another measures from the same state: the scores under it are shared.
    std::shared_ptr<BaseScore[]> baseScores = seeded ? seeded->m_baseScores : nullptr;
    size_t count = seeded ? seeded->m_baseScoreCount : 0;
    if (!seeded) {
        // An instance not filed at its id has no place and is measured each time it is asked.
        const std::span<CAutoConstraintInstance* const> instances = m_pEngine->m_constraints.GetInstancesById();
        count = instances.size();
        baseScores.reset(new BaseScore[count]);
        for (size_t id = 0; id < count; ++id)
            baseScores[id].m_pInstance = instances[id];
    }
    // The new reference is taken before the old one is dropped below, so seeding again with the
    // same base move does not bring its count to zero in between.
    if (baseMove)
        baseMove->AddRef();
    CAutoMove* oldBaseMove = nullptr;
    {
        // The workers may be waiting already, to help score the start's choices; the tables are made
        // before the lock, for them to wait on nothing.
        CUtilThreadSafeLock guard(*this);
        oldBaseMove = m_pBaseMove;
        m_pProblem = problem;
        m_pBaseMove = baseMove;
        m_pSeedParent = seedParent;
        m_knownKeys.StartOn(CAutoThreadScratch<CAutoKnownKeys::Spare>::Get());
        m_taken = 0;
        // The swap leaves the old table in the local, so that if this was its last owner it is
        // freed after the lock is gone.
        std::swap(m_baseScores, baseScores);
        m_baseScoreCount = count;
        // Published last and with release order: a thread that reads the new number in ScoreGroups
        // or MakeBaseScore also sees the base move and the score table set above.
        m_search.store(++g_searches, std::memory_order_release);
    }
    if (oldBaseMove)
        oldBaseMove->Release();

    CAutoEnumMoveRef start;
    start.SetMove(baseMove ? new CAutoMove(*baseMove) : new CAutoMove(m_pEngine));
    Scores deltas;
    const CAutoScore score = Evaluate(start.GetMove(), deltas);
    CAutoEnumPosition* position = nullptr;
    m_seedBatches.clear();
    m_pReplay = seeded ? &seeded->m_seedBatches : nullptr;
    m_replayed = 0;
    // Batches are recorded for other queues, or replayed from one, only while this is set. It
    // therefore covers just the scoring of the start's choices, not that of later positions.
    m_seeding = true;
    const bool made = MakePosition(start.GetMove(), seedParent, score, deltas, position);
    m_seeding = false;
    m_pReplay = nullptr;
    if (made)
        Admit(start.GetMove(), seedParent, position);
}

bool CAutoBestFirst::Take(CAutoMove*& move, CAutoEnumMoveRef& ref, CAutoScore& key)
{
    CUtilThreadSafeLock guard(*this);
    move = nullptr;
    if (!PopBest(ref, key))
        return false;
    move = ref.GetMove();
    // Such an entry is still handed over in move, but it does not count as taken, so no EndTake
    // belongs to it.
    if (!ref.GetPosition())
        return false;
    // Counted under the same lock as the pop: an empty queue is not exhausted while a taken entry
    // may still come back or bring children.
    ++m_taken;
    return true;
}

// Belongs after GiveBack or Requeue, or the queue could look exhausted while an entry is still on
// its way back. With two entries out and the queue empty, the first call lowers the count from 2
// to 1 and stays silent; the second reaches 0 and signals the end.
void CAutoBestFirst::EndTake()
{
    bool exhausted = false;
    {
        CUtilThreadSafeLock guard(*this);
        exhausted = --m_taken == 0 && GetCount() == 0;
    }
    if (exhausted)
        Signal(true);
}

bool CAutoBestFirst::IsExhausted()
{
    CUtilThreadSafeLock guard(*this);
    return GetCount() == 0 && m_taken == 0 && !HasSolution();
}

CAutoScore CAutoBestFirst::Evaluate(CAutoMove* move, Scores& deltas, Scores& newScores) const
{
    // No parent is passed: newScores is to hold the scores of all the move's groups, and a scoring
    // against a parent goes through only those that the parent's scores do not cover.
    return Score(move, &deltas, &newScores, nullptr);
}

CAutoScore CAutoBestFirst::Evaluate(CAutoMove* move, Scores& deltas) const
{
    // When the move still carries the scores of the position that made it, just the groups it
    // changes are scored; with null there, all of its groups are.
    return Score(move, &deltas, nullptr, move->m_pChoiceScores.get());
}

// Collects the groups the move touches, scores their instances and sums the differences from the
// base scores. With a parent, groups the child leaves alone are not scored again: their
// differences are taken from the parent. The total is also stored in the move.
CAutoScore CAutoBestFirst::Score(CAutoMove* move, Scores* wanted, Scores* newScores, const CAutoScoredMove* parent) const
{
    m_evaluations.fetch_add(1, std::memory_order_relaxed);
    // A caller that wants no deltas gets the thread's map, which this clears. So a reference to
    // that map, as in Offer, is stale after any EvaluateChild on the same thread.
    Scores& deltas = wanted ? *wanted : CAutoThreadScratch<Scores>::Get();
    deltas.clear();
    if (newScores)
        newScores->clear();
    CAutoScoredGroupsScratch& scratch = CAutoThreadScratch<CAutoScoredGroupsScratch>::Get();
    if (parent)
        scratch.CollectChild(*move, *parent, move->m_choiceSlots);
    else
        scratch.Collect(*move);
    ScoreGroups(*move, scratch);
    // The changes are few: only they are put in instance order, so that the map only appends and the
    // total sums them in that order; by the ids kept beside, not read again.
    const auto inOrder = [](const auto& a, const auto& b) { return a.id != b.id ? a.id < b.id : a.instance < b.instance; };
    std::vector<CAutoScoredGroupsScratch::Score>& scores = scratch.GetScores();
    std::vector<CAutoScoredGroupsScratch::Score>& changes = scratch.GetChangedScores();
    changes.clear();
    AppendChanges(scores, changes);
    // An exact sum does not depend on the order of its terms, so the sorting can be left out. It
    // is tried only when nobody wants the deltas, which stay empty on this way out.
    if (parent && !wanted && SumsExactly(*parent, scratch, changes, move->m_score))
        return move->m_score;
    // The differences of the groups left alone join before the sort, so that the total is summed
    // in the same order as in a scoring without a parent.
    if (parent) {
        for (size_t place = 0; place < parent->GetGroupCount(); ++place) {
            if (scratch.LeavesAlone(place))
                changes.insert(changes.end(), parent->GetDifferences(place).begin(), parent->GetDifferences(place).end());
        }
    }
    std::ranges::sort(changes, inOrder);
    deltas.reserve(changes.size());
    CAutoScore total;
    for (const auto& [id, instance, change] : changes) {
        deltas.emplace(instance, change);
        total.Add(change);
    }
    if (newScores) {
        std::ranges::sort(scores, inOrder);
        newScores->reserve(scores.size());
        for (const auto& [id, instance, score] : scores)
            newScores->emplace(instance, score);
    }
    move->m_score = total;
    return total;
}

bool CAutoBestFirst::SumsExactly(const CAutoScoredMove& parent, const CAutoScoredGroupsScratch& scratch,
                                 std::span<const CAutoScoredGroupsScratch::Score> changes, CAutoScore& total)
{
    // If the groups left alone sum to 5 and the changes are 2 and -3, the total is 4. When the sum
    // is not exact, total is left untouched and Score goes on to the sorted way.
    CAutoScoreSum sum = parent.GetSumLeftAlone(scratch);
    for (const auto& [id, instance, change] : changes)
        sum.Add(change);
    if (!sum.IsExact())
        return false;
    total = sum.Get();
    return true;
}

// Leaves exactly one score for each instance in the scratch, group by group and in the group's own
// instance order. KeepScores cuts the list by these counts, so no instance may be skipped or
// moved.
void CAutoBestFirst::ScoreGroups(const CAutoMove& move, CAutoScoredGroupsScratch& scratch) const
{
    const std::vector<CAutoGroup*>& groups = scratch.GetGroups();
    // The instances of a group share its lesson pattern under the move, one for each mode they
    // measure in; a group of a single time scale has the same pattern in both.
    std::vector<CAutoScoredGroupsScratch::Score>& scores = scratch.GetScores();
    scores.clear();
    CAutoPattern* lessons[2] = {&scratch.GetLessons(0, m_pEngine), &scratch.GetLessons(1, m_pEngine)};
    CAutoScoredPatterns& scoredPatterns = CAutoThreadScratch<CAutoScoredPatterns>::Get();
    CAutoDayScores& dayScores = CAutoThreadScratch<CAutoDayScores>::Get();
    std::vector<CAutoGroup::ChangedDay>& changedDays = CAutoThreadScratch<std::vector<CAutoGroup::ChangedDay>>::Get();
    const uint64_t search = m_search.load(std::memory_order_acquire);
    for (size_t g = 0; g < groups.size(); ++g) {
        CAutoGroup* group = groups[g];
        // A pattern known by its bits is built only for the instances that read more than its changed days.
        const bool byBits = scratch.IsByBits(g);
        const std::span<const CAutoGroup::LessonBit> bits = scratch.GetBits(g);
        // The group's instances of each mode take their scores in order from the pattern's.
        bool ready[2] = {false, false};
        // For each mode, ready says that the stored scores were looked up, built that the pattern
        // exists, known points to scores found and made to room for new ones. The four are kept
        // apart because a pattern may be looked up by its bits and never built.
        bool built[2] = {false, false};
        const CAutoScore* known[2] = {nullptr, nullptr};
        CAutoScore* made[2] = {nullptr, nullptr};
        size_t next[2] = {0, 0};
        // Within a seeded search, the days that the bits leave as the occupancy has them score as there.
        const bool byDays = byBits && search != 0;
        // Room for every instance in each mode spares counting those of one.
        const size_t room = group->m_instances.size();
        for (const auto& [id, instance] : group->m_instances) {
            // A group with a single time scale uses slot 0 for all its instances, so its pattern
            // is looked up and built once rather than twice.
            const size_t mode = group->m_singleTimeScale < 0 && instance->m_pConstraint->GetMode() == 1 ? 1 : 0;
            if (!ready[mode]) {
                ready[mode] = true;
                if (!byBits) {
                    group->BuildLessonPattern(*lessons[mode], &move, static_cast<int>(mode));
                    built[mode] = true;
                }
                // Only a seeded search promises a model that stays as it is from one evaluation to the next.
                if (search != 0) {
                    known[mode] = byBits ? scoredPatterns.Find(search, group, mode, bits)
                                         : scoredPatterns.Find(search, group, mode, *lessons[mode]);
                    if (!known[mode])
                        made[mode] = byBits ? scoredPatterns.Add(bits, room) : scoredPatterns.Add(*lessons[mode], room);
                }
                if (byDays && !known[mode])
                    group->CollectChangedDays(bits, changedDays);
            }
            CAutoScore score;
            if (known[mode]) {
                // Read back by position, in the order in which the branch below stored them. In a
                // group whose instances have modes 0, 1 and 0, the mode 0 scores lie at 0 and 1
                // and the mode 1 score at 0.
                score = known[mode][next[mode]++];
            } else {
                CAutoDayScores::Days days;
                if (byDays && CAutoDayScores::Keeps(*instance))
                    days = dayScores.Get(*instance);
                // The full pattern is the last resort: it is built for the first instance that
                // cannot be scored by its changed days, and the mode's later instances share it.
                if (days.IsEmpty() && !built[mode]) {
                    group->BuildLessonPattern(*lessons[mode], bits);
                    built[mode] = true;
                }
                score = days.IsEmpty() ? instance->ScoreOfLessons(*lessons[mode])
                                       : dayScores.ScoreOfChangedDays(*instance, changedDays, days);
                if (made[mode])
                    made[mode][next[mode]++] = score;
            }
            scores.push_back({id, instance, score});
        }
    }
}

// Appends without clearing, which is left to the callers. An instance that scores as in the base
// state gets no entry, so a missing delta means "unchanged", as MakePosition reads it: a base of
// 10 and a score of 7 give -3, while another 10 gives nothing.
void CAutoBestFirst::AppendChanges(std::span<const CAutoScoredGroupsScratch::Score> scores,
                                   std::vector<CAutoScoredGroupsScratch::Score>& out) const
{
    for (const auto& [id, instance, score] : scores) {
        const CAutoScore old = GetBaseScore(id, instance);
        if (score != old)
            out.push_back({id, instance, score.Difference(old)});
    }
}

// Scores the move group by group and files the differences in out, where they serve as the parent
// of later child scorings. With a parent of its own, the move takes over the groups it leaves
// alone and adds just the others.
void CAutoBestFirst::KeepScores(CAutoMove& move, const CAutoScoredMove* parent, std::span<const uint32_t> slots,
                                CAutoScoredMove& out) const
{
    CAutoScoredGroupsScratch& scratch = CAutoThreadScratch<CAutoScoredGroupsScratch>::Get();
    if (parent)
        scratch.CollectChild(move, *parent, slots);
    else
        scratch.Collect(move);
    ScoreGroups(move, scratch);
    out.Start(&move);
    if (parent)
        out.KeepLeftAlone(*parent, scratch);
    const std::vector<CAutoGroup*>& groups = scratch.GetGroups();
    const std::span<const CAutoScoredGroupsScratch::Score> scores = scratch.GetScores();
    std::vector<CAutoScoredGroupsScratch::Score>& differences = scratch.GetChangedScores();
    // The scores come group by group, each group's instances in its order.
    size_t first = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        // Groups of 2 and 3 instances take the scores 0 to 1 and 2 to 4.
        const size_t count = groups[g]->m_instances.size();
        differences.clear();
        AppendChanges(scores.subspan(first, count), differences);
        out.AddGroup(groups[g], scratch.GetBits(g), differences, parent ? scratch.GetSlotCount(g) : 0);
        first += count;
    }
    if (parent)
        out.Index();
    else
        out.CountSlots(scratch);
}

CAutoScore CAutoBestFirst::MakeBaseScore(CAutoConstraintInstance* instance, BaseScore* memo) const
{
    // Without a base move an instance kept by days scores as its days do under the occupancy,
    // which the thread's evaluations of the search keep anyway.
    const uint64_t search = m_search.load(std::memory_order_acquire);
    CAutoDayScores& dayScores = CAutoThreadScratch<CAutoDayScores>::Get();
    CAutoDayScores::Days days;
    if (!m_pBaseMove && search != 0 && CAutoDayScores::Keeps(*instance))
        days = dayScores.Get(*instance);
    const CAutoScore score = days.IsEmpty() ? instance->ComputeScore(m_pBaseMove)
                                            : dayScores.ScoreOfChangedDays(*instance, {}, days);
    int expected = 0;
    // The state goes from 0, empty, over 1, being written, to 2, ready. The score was computed
    // before the claim, so threads may compute it twice, but none waits for another; the loser
    // returns its own result.
    if (memo && memo->m_state.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) {
        memo->m_score = score;
        memo->m_state.store(2, std::memory_order_release);
    }
    return score;
}

CAutoScore CAutoBestFirst::EvaluateChild(CAutoMove* move, const CAutoScoredMove& parent) const
{
    return Score(move, nullptr, nullptr, &parent);
}

// The batch refers to both arrays, so they get their full size here and must not grow. Add may be
// called at most capacity times.
CAutoBestFirst::Scoring::Scoring(CAutoBestFirst& queue, const CAutoScoredMove& parent, size_t capacity)
    : m_queue(queue),
      m_moves(capacity),
      m_scores(capacity),
      m_batch{m_moves, &parent, m_scores},
      m_replayed(queue.m_seeding && queue.m_pReplay)
{
}

CAutoBestFirst::Scoring::~Scoring()
{
    // Left by an exception: the workers may hold places of the batch.
    if (!m_finished)
        Finish();
}

void CAutoBestFirst::Scoring::Add(CAutoMove* move)
{
    // Stored before the count is raised: a worker may claim the place as soon as the count covers
    // it.
    m_moves[m_batch.m_count] = move;
    if (m_replayed) {
        ++m_batch.m_count;
        return;
    }
    const std::lock_guard<std::mutex> guard(m_queue.m_signalMutex);
    // The first move posts the batch and later ones widen it, so workers can score the early moves
    // while more are still being added.
    if (m_batch.m_count++ == 0)
        m_queue.m_batches.push_back(&m_batch);
    m_queue.m_entrySignal.notify_one();
}

// The poster scores along with the workers until no place is left, then waits for those still
// being scored. The span returned points into this object and is valid as long as it lives.
std::span<const CAutoScore> CAutoBestFirst::Scoring::Finish()
{
    m_finished = true;
    const size_t count = m_batch.m_count;
    const std::span<CAutoScore> scores(m_scores.data(), count);
    if (m_replayed && m_queue.ReplaySeedBatch(std::span(m_moves.data(), count), scores))
        return scores;
    {
        std::unique_lock<std::mutex> guard(m_queue.m_signalMutex);
        // A batch that was not replayed is opened to the workers only now.
        if (m_replayed && count > 1) {
            m_queue.m_batches.push_back(&m_batch);
            m_queue.m_entrySignal.notify_all();
        }
        // Until the batch is closed, m_done may equal m_count in passing, as when three moves are
        // scored before a fourth is added; ScoreNextOf therefore notifies just for a closed batch.
        m_batch.m_closed = true;
        while (m_queue.ScoreNextOf(guard, m_batch)) {
        }
        // Taken off the list before the wait, while workers may still write into its places. The
        // batch lives in this object, which must not go before they are done.
        std::erase(m_queue.m_batches, &m_batch);
        m_queue.m_batchSignal.wait(guard, [&] { return m_batch.m_done == count; });
    }
    m_queue.KeepSeedBatch(scores);
    return scores;
}

void CAutoBestFirst::KeepSeedBatch(std::span<const CAutoScore> scores)
{
    if (!m_seeding)
        return;
    // A stop leaves scores unmade: nothing of this seed may be taken over then.
    if (m_pEngine->IsStopRequested()) {
        m_seedBatches.clear();
        // Ends the recording as well, so that later batches of this seeding do not start the list
        // anew.
        m_seeding = false;
        return;
    }
    m_seedBatches.emplace_back(scores.begin(), scores.end());
}

// Batches are matched by their order and number of moves alone, so the enumeration has to run as
// it did in the other queue. The first mismatch ends the replay for good: with recorded sizes 4
// and 2, a second batch of 3 moves is scored afresh, and so are those after it.
bool CAutoBestFirst::ReplaySeedBatch(std::span<CAutoMove* const> moves, std::span<CAutoScore> scores)
{
    if (!m_pReplay || m_replayed == m_pReplay->size() || (*m_pReplay)[m_replayed].size() != moves.size()) {
        m_pReplay = nullptr;
        return false;
    }
    const std::vector<CAutoScore>& batch = (*m_pReplay)[m_replayed++];
    for (size_t i = 0; i < moves.size(); ++i) {
        moves[i]->m_score = batch[i];
        scores[i] = batch[i];
    }
    return true;
}

// Scores one place at most and returns false when no batch is open, so a worker can look at the
// queue again between two places.
bool CAutoBestFirst::HelpEvaluate()
{
    std::unique_lock<std::mutex> guard(m_signalMutex);
    Batch* batch = FindOpenBatch();
    return batch && ScoreNextOf(guard, *batch);
}

bool CAutoBestFirst::ScoreNextOf(std::unique_lock<std::mutex>& guard, Batch& batch)
{
    if (batch.m_next == batch.m_count)
        return false;
    // Claimed under the mutex, so no two threads score the same place. The mutex is given up
    // during the scoring itself and held again on return, as the caller expects.
    const size_t place = batch.m_next++;
    // After a stop the places are only counted: the poster's enumerator ends without their scores.
    if (!m_pEngine->IsStopRequested()) {
        guard.unlock();
        const CAutoScore score = EvaluateChild(batch.m_moves[place], *batch.m_pParent);
        guard.lock();
        batch.m_scores[place] = score;
    }
    // The poster may leave as soon as the last place is in once it added all: the batch is not
    // touched after it.
    if (++batch.m_done == batch.m_count && batch.m_closed)
        m_batchSignal.notify_all();
    return true;
}

// The caller holds m_signalMutex. Batches are appended as they are posted, so the oldest one with
// an unclaimed place comes first.
CAutoBestFirst::Batch* CAutoBestFirst::FindOpenBatch() const
{
    const auto open = std::ranges::find_if(m_batches, [](const Batch* batch) { return batch->m_next < batch->m_count; });
    return open == m_batches.end() ? nullptr : *open;
}

// Decides which instance the move's position is to work on, and makes the position. False means
// that the move leads nowhere from here and that position is null.
bool CAutoBestFirst::MakePosition(CAutoMove* move, CAutoEnumPosition* parent, const CAutoScore& score,
                                  const Scores& deltas, CAutoEnumPosition*& position)
{
    position = nullptr;
    CAutoConstraintInstance* target = nullptr;
    const auto problem = deltas.find(m_pProblem);
    if (problem == deltas.end() || !(problem->second < CAutoScore())) {
        // A move that does not better the problem passes only directly under the seed parent, as
        // the start does; its position then works on the problem itself. Further down it is
        // counted and refused.
        if (parent != m_pSeedParent) {
            m_offProblem.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
        target = m_pProblem;
    } else if (m_depthBound > 0 && move->m_depth >= m_depthBound) {
        // A bound of 0 or less means none. With a bound of 3, a move of depth 2 still gets a
        // position and one of depth 3 does not.
        m_atBound.fetch_add(1, std::memory_order_relaxed);
        return false;
    } else {
        // The instance that got worse most; of equal greatest the first, unless the scheduling kind's.
        CAutoScore best = problem->second;
        CAutoConstraintInstance* placement = nullptr;
        CAutoScore placementDelta;
        for (const auto& [instance, delta] : deltas) {
            if (best < delta) {
                target = instance;
                best = delta;
            }
            if (instance->m_pConstraint->m_typeCode == 0 && CAutoScore() < delta &&
                (!placement || placementDelta < delta)) {
                placement = instance;
                placementDelta = delta;
            }
        }
        // With A at 3 and an instance of type code 0 also at 3, the latter becomes the target; at
        // 2 it loses to A.
        if (placement && placementDelta == best)
            target = placement;
    }
    if (!target)
        return false;
    position = new CAutoEnumPosition(this, target, *move, score);
    // Its scoring has what it needs of the maker's: a queued move keeps no enumerator's storage alive.
    move->m_pChoiceScores.reset();
    // This reference is the caller's; Admit and GiveBack drop it whether or not the move is
    // accepted.
    position->AddRef();
    // Done before queueing, because AdmitLocked asks the position whether it is finished and for
    // its best choice's score.
    position->Advance();
    return true;
}

CAutoBestFirst::Key CAutoBestFirst::MakeKey(const CAutoMove* move)
{
    Key key;
    key.m_keyed = move->GetKeyDigest(key.m_digest);
    return key;
}

// A mere look that spares making a position for a known move. Another thread may add the key right
// after it, so AdmitLocked still decides by registering.
bool CAutoBestFirst::IsKnown(const Key& key)
{
    if (!key.m_keyed)
        return false;
    CUtilThreadSafeLock guard(*this);
    const bool known = m_knownKeys.Contains(key.m_digest);
    if (known)
        ++m_trace.known;
    return known;
}

bool CAutoBestFirst::Register(const CAutoMove* move)
{
    const Key key = MakeKey(move);
    return !key.m_keyed || RegisterDigest(key.m_digest);
}

// AdmitLocked calls this with the lock held, so the lock must be re-entrant, and the signal below
// may be sent under it. The order is thus queue lock first, then m_signalMutex: code that holds
// m_signalMutex must not ask for the queue lock.
bool CAutoBestFirst::RegisterDigest(const CAutoKnownKeys::Digest& digest)
{
    bool full = false;
    {
        CUtilThreadSafeLock guard(*this);
        switch (m_knownKeys.Add(digest)) {
        case CAutoKnownKeys::kAdded:
            return true;
        case CAutoKnownKeys::kKnown:
            return false;
        default:
            // The exchange lets just the first thread that meets the full table signal the end.
            full = !m_budgetSpent.exchange(true, std::memory_order_acq_rel);
            break;
        }
    }
    if (full)
        Signal(true);
    return false;
}

bool CAutoBestFirst::Admit(CAutoMove* move, CAutoEnumPosition* parent, CAutoEnumPosition* position, const Key& key)
{
    bool accepted = false;
    std::vector<CAutoMove*> evicted;
    {
        CUtilThreadSafeLock guard(*this);
        accepted = AdmitLocked(move, parent, position, key);
        // Taken along under the lock but released after it, so other threads do not wait while
        // moves are freed.
        evicted = std::exchange(m_evicted, {});
    }
    position->Release();
    ReleaseEntries(evicted);
    if (accepted)
        Signal(false);
    return accepted;
}

bool CAutoBestFirst::AdmitLocked(CAutoMove* move, CAutoEnumPosition* parent, CAutoEnumPosition* position,
                                 const Key& key)
{
    // Registered before the push, and not taken back if the queue refuses: the same key is turned
    // away next time.
    if (key.m_keyed && !RegisterDigest(key.m_digest))
        return false;
    move->m_pEnumerator = position;
    const bool accepted =
        !position->IsFinished() && Push(move, PositionScore(position), parent ? parent->GetBaseMove() : nullptr);
    if (!accepted) {
        move->m_pEnumerator = nullptr;
        ++m_trace.refused;
        return false;
    }
    ++m_trace.admitted;
    m_trace.deepest = std::max(m_trace.deepest, move->m_depth);
    return true;
}

bool CAutoBestFirst::Requeue(CAutoMove* move, CAutoEnumPosition* position)
{
    bool queued = false;
    std::vector<CAutoMove*> evicted;
    {
        CUtilThreadSafeLock guard(*this);
        queued = RequeueLocked(move, position);
        evicted = std::exchange(m_evicted, {});
    }
    ReleaseEntries(evicted);
    if (queued)
        Signal(false);
    return queued;
}

bool CAutoBestFirst::RequeueLocked(CAutoMove* move, CAutoEnumPosition* position)
{
    const CAutoScore key = PositionScore(position);
    // A move that was popped goes through Push, which may refuse it; one still queued is filed
    // under its new key and counts as queued in any case.
    if (!Contains(move))
        return Push(move, key, position->GetBaseMove());
    Insert(move, key, position->GetBaseMove());
    return true;
}

// Admits the child and puts the taken move back under one lock, so no other thread sees the queue
// between the two. A null childPosition means there is no child, and a finished position is not
// queued again. Each entry accepted wakes a worker of its own.
void CAutoBestFirst::GiveBack(CAutoMove* taken, CAutoEnumPosition* position, CAutoMove* child,
                              CAutoEnumPosition* childPosition, const Key& childKey)
{
    bool admitted = false;
    bool requeued = false;
    std::vector<CAutoMove*> evicted;
    {
        CUtilThreadSafeLock guard(*this);
        if (childPosition)
            admitted = AdmitLocked(child, position, childPosition, childKey);
        if (!position->IsFinished())
            requeued = RequeueLocked(taken, position);
        evicted = std::exchange(m_evicted, {});
    }
    // A refused position is deleted here, after the lock, by the caller's reference.
    if (childPosition)
        childPosition->Release();
    ReleaseEntries(evicted);
    if (admitted)
        Signal(false);
    if (requeued)
        Signal(false);
}

// Parks the move instead of releasing it, since the lock is held here. Admit, Requeue and GiveBack
// empty m_evicted before they let go of the lock.
void CAutoBestFirst::FreeMove(CAutoMove* move)
{
    if (!Remove(move))
        return;
    m_evicted.push_back(move);
    ++m_trace.evicted;
}

void CAutoBestFirst::ReleaseEntries(const std::vector<CAutoMove*>& moves)
{
    for (CAutoMove* move : moves)
        ReleaseEntry(move);
}

void CAutoBestFirst::Forget(CAutoMove* move)
{
    CUtilThreadSafeLock guard(*this);
    // Names the base class's version, so the move is not parked in m_evicted.
    CAutoTopMoves::FreeMove(move);
}

// Several threads may run this at once, each taking up to 8 entries at a time and freeing them
// outside the lock. Alone with 20 entries, a thread takes 8, 8 and 4 and then finds the queue
// empty.
void CAutoBestFirst::ReleaseLeft()
{
    // Few enough that the workers share the queue evenly, many enough that the lock is rarely met.
    constexpr size_t kShare = 8;
    std::vector<CAutoMove*> moves;
    for (;;) {
        {
            CUtilThreadSafeLock guard(*this);
            CAutoMove* worst = nullptr;
            CAutoScore primary;
            while (moves.size() < kShare && PeekWorst(worst, primary)) {
                Remove(worst);
                moves.push_back(worst);
            }
        }
        if (moves.empty())
            return;
        ReleaseEntries(moves);
        moves.clear();
    }
}

// Returns whether further moves are still of use: false once there is a solution, be it this move
// or another thread's.
bool CAutoBestFirst::Offer(CAutoMove* move)
{
    Scores& deltas = CAutoThreadScratch<Scores>::Get();
    const CAutoScore score = Evaluate(move, deltas);
    // Below zero the move betters the base state as a whole, which makes it a solution.
    if (score < CAutoScore()) {
        SetSolution(move);
        return false;
    }
    const auto problem = deltas.find(m_pProblem);
    const Key key = MakeKey(move);
    CAutoEnumPosition* position = nullptr;
    // The cheap tests come first, as MakePosition scores choices. It may also overwrite the
    // thread's deltas, so neither they nor the iterator may be read after it.
    if (problem != deltas.end() && problem->second < CAutoScore() && !IsKnown(key) &&
        MakePosition(move, m_pSeedParent, score, deltas, position))
        Admit(move, m_pSeedParent, position, key);
    return !HasSolution();
}

void CAutoBestFirst::SetSolution(const CAutoMove* move)
{
    // The solution is a copy with a reference of its own, so it does not depend on what becomes of
    // the queued move. A later solution replaces an earlier one.
    auto* copy = new CAutoMove(*move);
    copy->AddRef();
    {
        CUtilThreadSafeLock guard(*this);
        if (CAutoMove* old = m_pSolution.exchange(copy, std::memory_order_acq_rel))
            old->Release();
    }
    Signal(true);
}

// An entry ranks by the best choice it still offers, not by its move's own score, so its key has
// to be taken again when it is put back.
CAutoScore CAutoBestFirst::PositionScore(const CAutoEnumPosition* position) { return position->BestChoiceScore(); }

CString CAutoBestFirst::Describe()
{
    CString text;
    text.Format(L"%s %d %s %s %s", static_cast<LPCTSTR>(GetPhrase(kPhraseKnownBefore)),
                static_cast<int>(GetKnownKeyCount()), static_cast<LPCTSTR>(GetPhrase(kPhraseKnownAfter[0])),
                static_cast<LPCTSTR>(GetPhrase(kPhraseKnownAfter[1])),
                static_cast<LPCTSTR>(GetPhrase(kPhraseKnownAfter[2])));
    return text;
}

void CAutoBestFirst::SetKnownKeyCap(size_t cap)
{
    CUtilThreadSafeLock guard(*this);
    m_knownKeys.SetCap(cap);
}

CAutoSearchTrace CAutoBestFirst::GetTrace()
{
    // Under one lock, so that the entry count and the taken count belong to the same moment; the
    // two atomic counts may still move on meanwhile.
    CUtilThreadSafeLock guard(*this);
    CAutoSearchTrace trace = m_trace;
    trace.offProblem = m_offProblem.load(std::memory_order_relaxed);
    trace.atBound = m_atBound.load(std::memory_order_relaxed);
    trace.exhausted = GetCount() == 0 && m_taken == 0 && !HasSolution();
    trace.keysSpent = IsBudgetSpent();
    return trace;
}

size_t CAutoBestFirst::GetKnownKeyCount()
{
    CUtilThreadSafeLock guard(*this);
    return m_knownKeys.GetCount();
}

size_t CAutoBestFirst::GetKnownKeyBytes()
{
    CUtilThreadSafeLock guard(*this);
    return m_knownKeys.GetBytes();
}

void CAutoBestFirst::Signal(bool end)
{
    {
        std::lock_guard<std::mutex> guard(m_signalMutex);
        // Raised under the mutex although the counts are atomic: otherwise a waiter that has just
        // tested them, but does not sleep yet, could miss the notification.
        ++(end ? m_ends : m_entries);
    }
    if (!end) {
        // One entry feeds one worker, whereas an end concerns all who wait and is passed on to the
        // queue in m_pEndsTo.
        m_entrySignal.notify_one();
        return;
    }
    m_entrySignal.notify_all();
    m_endSignal.notify_all();
    if (m_pEndsTo)
        m_pEndsTo->Signal(true);
}

// To be read before looking at the queue and handed to the wait afterwards. If 4 entries were seen
// and a fifth is signalled in between, the wait returns at once.
CAutoBestFirst::Signals CAutoBestFirst::GetSignals() const
{
    return {m_entries.load(std::memory_order_acquire), m_ends.load(std::memory_order_acquire)};
}

// Also returns for an open batch, which HelpEvaluate can then work on, and after the time is up.
// The caller is not told which it was and has to look again.
void CAutoBestFirst::WaitForEntry(const Signals& seen, DWORD milliseconds)
{
    std::unique_lock<std::mutex> guard(m_signalMutex);
    m_entrySignal.wait_for(guard, std::chrono::milliseconds(milliseconds), [&] {
        return m_entries.load(std::memory_order_relaxed) != seen.m_entries ||
               m_ends.load(std::memory_order_relaxed) != seen.m_ends || FindOpenBatch() != nullptr;
    });
}

void CAutoBestFirst::WaitForEnd(const Signals& seen, DWORD milliseconds)
{
    std::unique_lock<std::mutex> guard(m_signalMutex);
    m_endSignal.wait_for(guard, std::chrono::milliseconds(milliseconds),
                         [&] { return m_ends.load(std::memory_order_relaxed) != seen.m_ends; });
}
