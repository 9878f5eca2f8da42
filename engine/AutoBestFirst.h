#pragma once
// The shared queue of one problem's best-first search: the best entries with the lock that the
// workers share, the keys of every move generated, the problem, the move the search starts from and
// the solution. Every change of the heaps, the keys and the solution happens under the lock; a
// worker evaluates and expands its moves outside it, reading only the engine's model. The solution
// is published atomically, for the waiting thread reads it without the lock. The queue signals every
// entry it admits or requeues, every solution and the end of the search, so that idle workers and the
// waiting thread need not sleep out their polls. When the known keys reach their cap, the search ends
// as if its time had run out.

#include "engine/AutoConstraintInstance.h"
#include "engine/containers/AutoFlatMap.h"
#include "engine/containers/AutoKnownKeys.h"
#include "engine/patterns/AutoScore.h"
#include "engine/AutoScoredGroupsScratch.h"
#include "engine/AutoSearchTrace.h"
#include "engine/AutoTopMoves.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

class CAutoEngine;
class CAutoEnumMoveRef;
class CAutoEnumPosition;
class CAutoMove;
class CAutoScoredMove;

class CAutoBestFirst final : public CAutoTopMoves, public CUtilThreadSafeCriticalSection {
public:
    static constexpr int kCapacity = 250;
    // Instance to score, in the order of their ids; one allocation for the instances of a move.
    using Scores = CAutoFlatMap<CAutoConstraintInstance*, CAutoScore, CAutoInstanceOrder>;

    CAutoBestFirst(int kind, int capacity, CAutoEngine* engine);
    // Releases every entry; the solution is the caller's.
    ~CAutoBestFirst() override;

    // Every entry released and every key forgotten.
    void Clear();
    // The start move (a copy of the base move, or an empty one) queued with a position on the problem.
    void Seed(CAutoConstraintInstance* problem, CAutoMove* baseMove, CAutoEnumPosition* seedParent);
    // Seed on the problem, base move and seed parent of a queue seeded already, the model unchanged
    // since: the start's choices are the ones that queue scored, so they take its scores.
    void SeedLike(const CAutoBestFirst& seeded);
    // The best entry into the holder, the move also into move; true only for an entry with a position,
    // which the taker holds until EndTake.
    bool Take(CAutoMove*& move, CAutoEnumMoveRef& ref, CAutoScore& key);
    // The taker of an entry is done with it, under the lock, after any Requeue of it.
    void EndTake();

    // The change of the total score that the move causes, stored in the move: per instance of the
    // groups whose cells it changes, the new score, and the change where there is one.
    CAutoScore Evaluate(CAutoMove* move, Scores& deltas, Scores& newScores) const;
    // The same without the new scores, which a worker's step does not read.
    // A move made with a choice scores only what the choice may change.
    CAutoScore Evaluate(CAutoMove* move, Scores& deltas) const;
    // What the scoring of a position's base move keeps for its choices'; not counted as an evaluation.
    // With a parent, the move is the parent's move changed at the slots only.
    void KeepScores(CAutoMove& move, const CAutoScoredMove* parent, std::span<const uint32_t> slots,
                    CAutoScoredMove& out) const;
    // The score of a move made from the parent's move with a choice, as Evaluate makes it.
    CAutoScore EvaluateChild(CAutoMove* move, const CAutoScoredMove& parent) const;
private:
    // Moves being scored together, added one after another: their places are handed out under the
    // signal mutex as they are added, so that the poster leaves only once every place taken is scored.
    struct Batch {
        std::span<CAutoMove* const> m_moves;
        const CAutoScoredMove* m_pParent;
        std::span<CAutoScore> m_scores;
        size_t m_count = 0;
        size_t m_next = 0;
        size_t m_done = 0;
        // Nothing more is added.
        bool m_closed = false;
    };

public:
    // The scores of such moves, by this thread and by every idle worker that helps: each move is open
    // to the workers from when it is added, so that they score the first while this thread makes the
    // next; those that no worker took, this thread scores at the end.
    class Scoring {
    public:
        // For at most capacity moves made from the parent's move.
        Scoring(CAutoBestFirst& queue, const CAutoScoredMove& parent, size_t capacity);
        Scoring(const Scoring&) = delete;
        Scoring& operator=(const Scoring&) = delete;
        ~Scoring();
        void Add(CAutoMove* move);
        // The scores of the moves added, in their order.
        std::span<const CAutoScore> Finish();

    private:
        CAutoBestFirst& m_queue;
        std::vector<CAutoMove*> m_moves;
        std::vector<CAutoScore> m_scores;
        Batch m_batch;
        // A seed like another's takes that seed's scores instead, when it has as many moves: its moves
        // are only counted until the end.
        bool m_replayed;
        bool m_finished = false;
    };
    // An idle worker scores one move of a batch that another thread waits for; false when none is open.
    bool HelpEvaluate();
    // A position with its first reference for the caller and its first choice prepared, aimed at the
    // instance that got worse most; on the problem itself only from the seed. False when the move did
    // not improve the problem, nothing is to be repaired, or the move holds as many choices as the
    // depth bound allows.
    bool MakePosition(CAutoMove* move, CAutoEnumPosition* parent, const CAutoScore& score, const Scores& deltas,
                      CAutoEnumPosition*& position);
    // A move's key, made once for a worker's IsKnown and Admit of its child; unkeyed for an empty text.
    struct Key {
        bool m_keyed = false;
        CAutoKnownKeys::Digest m_digest{};
    };
    static Key MakeKey(const CAutoMove* move);
    // A move with an empty key is never known.
    bool IsKnown(const CAutoMove* move) { return IsKnown(MakeKey(move)); }
    bool IsKnown(const Key& key);
    // False for a key known already, and for a new one once the keys are at their cap (which ends the
    // search).
    bool Register(const CAutoMove* move);
    // Queues the move with its new position, whose caller's reference it takes over; false, the
    // position released, for a move generated before or a key the queue refuses.
    bool Admit(CAutoMove* move, CAutoEnumPosition* parent, CAutoEnumPosition* position)
    {
        return Admit(move, parent, position, MakeKey(move));
    }
    bool Admit(CAutoMove* move, CAutoEnumPosition* parent, CAutoEnumPosition* position, const Key& key);
    // The move back with the position's next best key; whether it is queued.
    bool Requeue(CAutoMove* move, CAutoEnumPosition* position);
    // A worker's step done, under one lock: the child in with its new position (none when it was
    // not made), then the taken move back while its position has choices left. Of equal keys the
    // earlier stays ahead, so the child is served before its parent: the search follows a chain of
    // equal scores down before it turns to the chain's siblings.
    void GiveBack(CAutoMove* taken, CAutoEnumPosition* position, CAutoMove* child, CAutoEnumPosition* childPosition,
                  const Key& childKey);
    // A move made outside the search over the engine's cells: the solution when it lowers the total
    // score, else queued as a child of the seed with a position on what it broke when it lowers the
    // problem; false once a solution is held.
    bool Offer(CAutoMove* move);
    // A copy of the move becomes the solution; the last of several stays.
    void SetSolution(const CAutoMove* move);
    CAutoMove* GetSolution() const { return m_pSolution.load(std::memory_order_acquire); }
    bool HasSolution() const { return GetSolution() != nullptr; }
    static CAutoScore PositionScore(const CAutoEnumPosition* position);
    CString Describe();

    // The known keys reached their cap.
    bool IsBudgetSpent() const { return m_budgetSpent.load(std::memory_order_acquire); }
    // Nothing queued, nothing taken and no solution: no worker can go on.
    bool IsExhausted();
    // The entries and ends signalled so far. A waiter reads them before it looks at the queue, and
    // its wait ends at once for any signal since: one that comes between the look and the wait is
    // not slept through.
    struct Signals {
        uint64_t m_entries = 0;
        uint64_t m_ends = 0;
    };
    Signals GetSignals() const;
    // An idle worker's wait: until an entry or an end is signalled after those seen, or a batch of
    // moves opens, or for the time at most.
    void WaitForEntry(const Signals& seen, DWORD milliseconds);
    // The waiting thread's: until an end (a solution, the keys' cap or the search's exhaustion) is
    // signalled after those seen, or for the time at most.
    void WaitForEnd(const Signals& seen, DWORD milliseconds);
    // Wakes every waiter as an end does, for a stop of the workers that the queue does not see.
    void SignalStop() { Signal(true); }
    // Every end of this queue also ends the waits for the other's, searched beside it on the same
    // problem; set before any worker searches.
    void ForwardEndsTo(CAutoBestFirst* other) { m_pEndsTo = other; }
    void SetKnownKeyCap(size_t cap);
    // The most choices a move may hold and still be expanded, 0 for no bound; set while no worker
    // searches, and kept over seeds. A bound keeps the full queue from filling with ever deeper
    // entries, whose eviction of the shallow ones loses the short chains of repairs.
    void SetDepthBound(int choices) { m_depthBound = choices; }
    size_t GetKnownKeyCount();
    size_t GetKnownKeyBytes();
    // The time the lock's takers waited for it, summed.
    int64_t GetLockWaitNanoseconds();
    // The moves evaluated so far, the enumerators' scores of their choices among them.
    uint64_t GetEvaluationCount() const { return m_evaluations.load(std::memory_order_relaxed); }
    // What became of the moves generated so far.
    CAutoSearchTrace GetTrace();

    // The lock, timed.
    void Lock() override;

    CAutoEngine* GetEngine() const { return m_pEngine; }
    CAutoConstraintInstance* GetProblem() const { return m_pProblem; }
    CAutoMove* GetBaseMove() const { return m_pBaseMove; }

    // The entry leaves the queue; its key stays known.
    void Forget(CAutoMove* move);
    // Once the search is over: the entries left, released a few at a time outside the lock, so that
    // every worker that ends takes a share of what Clear would do alone.
    void ReleaseLeft();

protected:
    // The worst entry that a full queue evicts is released once the lock is let go, for deleting its
    // position is long: the callers of Push under the lock take them from m_evicted.
    void FreeMove(CAutoMove* move) override;

private:
    // Evaluate, the changes and the new scores made only for a caller that asks; for a move made from
    // the parent's with a choice, only the groups that the choice may change are scored again (it
    // makes no new scores).
    CAutoScore Score(CAutoMove* move, Scores* deltas, Scores* newScores, const CAutoScoredMove* parent) const;
    // A choice's total without its changes in instance order: the parent's sum less the groups that the
    // choice does not leave alone, plus the changes of those; false where the sum could saturate.
    static bool SumsExactly(const CAutoScoredMove& parent, const CAutoScoredGroupsScratch& scratch,
                            std::span<const CAutoScoredGroupsScratch::Score> changes, CAutoScore& total);
    // The scratch's groups scored under the move, in their order.
    void ScoreGroups(const CAutoMove& move, CAutoScoredGroupsScratch& scratch) const;
    // The scores that differ from the base's, as changes.
    void AppendChanges(std::span<const CAutoScoredGroupsScratch::Score> scores,
                       std::vector<CAutoScoredGroupsScratch::Score>& out) const;
    // The scores of a seed's batches of choices, one list a batch.
    using SeedBatches = std::vector<std::vector<CAutoScore>>;
    // Seed, like the seeded queue when there is one: its base scores and its seed's scores taken over.
    void SeedWith(CAutoConstraintInstance* problem, CAutoMove* baseMove, CAutoEnumPosition* seedParent,
                  const CAutoBestFirst* seeded);
    // The next batch of a seed like another's, when it has as many moves; false for one to score.
    bool ReplaySeedBatch(std::span<CAutoMove* const> moves, std::span<CAutoScore> scores);
    // The scores of a batch of the seed kept for the seeds like it.
    void KeepSeedBatch(std::span<const CAutoScore> scores);
    // An entry wakes one idle worker; the end wakes every waiter.
    void Signal(bool end);
    // Within one cache line each, as every score of a move is compared with one.
    struct alignas(32) BaseScore {
        CAutoConstraintInstance* m_pInstance = nullptr;
        // 0 not made, 1 being made, 2 made.
        std::atomic<int> m_state = 0;
        CAutoScore m_score;
    };

    // Made once per search on the first thread that asks; threads that meet on one make it each. The
    // id is the instance's as its group files it, which the scores carry: the instance is not read.
    CAutoScore GetBaseScore(int id, CAutoConstraintInstance* instance) const
    {
        const auto place = static_cast<size_t>(id);
        BaseScore* memo = id >= 0 && place < m_baseScoreCount && m_baseScores[place].m_pInstance == instance
                              ? &m_baseScores[place]
                              : nullptr;
        if (memo && memo->m_state.load(std::memory_order_acquire) == 2)
            return memo->m_score;
        return MakeBaseScore(instance, memo);
    }
    // The score under the base move, kept in the memo, when there is one, by the first thread to make it.
    CAutoScore MakeBaseScore(CAutoConstraintInstance* instance, BaseScore* memo) const;
    bool RegisterDigest(const CAutoKnownKeys::Digest& digest);
    // Under the lock: Admit and Requeue without the release of the position, the evicted entries and
    // the signal, which their callers do after the lock.
    bool AdmitLocked(CAutoMove* move, CAutoEnumPosition* parent, CAutoEnumPosition* position, const Key& key);
    bool RequeueLocked(CAutoMove* move, CAutoEnumPosition* position);
    static void ReleaseEntries(const std::vector<CAutoMove*>& moves);

    CAutoEngine* m_pEngine;
    CAutoConstraintInstance* m_pProblem = nullptr;
    CAutoMove* m_pBaseMove = nullptr;
    CAutoEnumPosition* m_pSeedParent = nullptr;
    std::atomic<CAutoMove*> m_pSolution = nullptr;
    CAutoKnownKeys m_knownKeys;
    // Per instance id, its score under the base move once a thread has made it; a queue seeded like
    // this one shares them.
    std::shared_ptr<BaseScore[]> m_baseScores;
    // Made by the seeding thread before the start is queued, so before any worker takes an entry: the
    // scores of the seed's batches in the order it made them, and while seeding like another queue,
    // that queue's with the next to take.
    bool m_seeding = false;
    SeedBatches m_seedBatches;
    const SeedBatches* m_pReplay = nullptr;
    size_t m_replayed = 0;
    // Under the lock: entries evicted and not yet released.
    std::vector<CAutoMove*> m_evicted;
    // Which search the base move and the model belong to, over every queue: the patterns and scores
    // that a thread keeps for its evaluations are of one search.
    std::atomic<uint64_t> m_search = 0;
    size_t m_baseScoreCount = 0;
    int m_taken = 0;
    std::atomic<bool> m_budgetSpent = false;
    int64_t m_lockWait = 0;
    mutable std::atomic<uint64_t> m_evaluations = 0;
    // Counted without the lock, where the workers make positions outside it; the rest under it.
    std::atomic<uint64_t> m_offProblem = 0;
    std::atomic<uint64_t> m_atBound = 0;
    int m_depthBound = 0;
    CAutoBestFirst* m_pEndsTo = nullptr;
    CAutoSearchTrace m_trace;
    // Under the signal mutex: one place of an open batch scored by this thread.
    bool ScoreNextOf(std::unique_lock<std::mutex>& guard, Batch& batch);
    Batch* FindOpenBatch() const;

    std::mutex m_signalMutex;
    std::condition_variable m_entrySignal;
    std::condition_variable m_endSignal;
    std::condition_variable m_batchSignal;
    // Counted under the signal mutex, read without it by GetSignals.
    std::atomic<uint64_t> m_entries = 0;
    std::atomic<uint64_t> m_ends = 0;
    std::vector<Batch*> m_batches;
};
