#include "engine/AutoBestFirst.h"

#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEngine.h"
#include "engine/AutoEnumMoveRef.h"
#include "engine/AutoEnumPosition.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"
#include "engine/AutoPattern.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr UINT kPhraseKnownBefore = 3455;
constexpr UINT kPhraseKnownAfter[] = {3456, 3457, 3458};

// What a thread's evaluations reuse, so that a warm worker allocates nothing to collect a move's groups.
struct ScoredGroupsScratch {
    std::vector<CAutoIDInfo*> records;
    std::vector<std::pair<CAutoIDInfo*, CAutoGroup::MemberChange>> lessons;
    // Open addressing over the groups' addresses, each with its place in groups; a power of two long.
    std::vector<std::pair<const CAutoGroup*, size_t>> places;
    // Per link of a scored group to a record with changed lessons: the group's place and where the
    // record's lessons begin, in record order; and the same ordered by place.
    std::vector<std::pair<size_t, size_t>> links;
    std::vector<size_t> linkStarts;
    std::vector<size_t> linkedLessons;
    // The groups of the exclusive objects, with repeats, and then every group once.
    std::vector<CAutoGroup*> objectGroups;
    std::vector<CAutoGroup*> groups;
    std::vector<CAutoGroup::MemberChange> changes;
    std::vector<size_t> ends;
    struct Score {
        int id;
        CAutoConstraintInstance* instance;
        CAutoScore score;
    };
    std::vector<Score> scores;

    // The group's place in groups, where it is appended on its first call.
    size_t Place(CAutoGroup* group)
    {
        const size_t mask = places.size() - 1;
        // The low bits of an address are its alignment.
        size_t i = ((reinterpret_cast<uintptr_t>(group) >> 4) * 0x9E3779B97F4A7C15ull >> 40) & mask;
        for (;; i = (i + 1) & mask) {
            auto& [key, place] = places[i];
            if (key == group)
                return place;
            if (!key) {
                key = group;
                place = groups.size();
                groups.push_back(group);
                return place;
            }
        }
    }
};

// The groups whose instances a move may change, each once, and for each the slots where the move
// deletes or adds a member's lesson, in key order: the group's run of changes ends at its entry of
// ends. Every instance is in one group, so the groups' order leaves the scores alone; a move touches
// a hundred groups or so, which a hash of their addresses gathers without sorting them.
void CollectScoredGroups(const CAutoMove& move, ScoredGroupsScratch& scratch)
{
    std::vector<CAutoIDInfo*>& records = scratch.records;
    std::vector<std::pair<CAutoIDInfo*, CAutoGroup::MemberChange>>& lessons = scratch.lessons;
    std::vector<CAutoGroup*>& objectGroups = scratch.objectGroups;
    objectGroups.clear();
    records.clear();
    lessons.clear();
    for (const auto& [key, delta] : move.GetSlots()) {
        move.AppendAffected(CAutoTimeSlot::FromKey(key), records, objectGroups);
        for (const auto& [record, notes] : delta->m_deletedRecords)
            lessons.emplace_back(record, CAutoGroup::MemberChange{key, delta.get(), true, false});
        for (const auto& [record, notes] : delta->m_addedRecords)
            lessons.emplace_back(record, CAutoGroup::MemberChange{key, delta.get(), false, true});
    }
    std::erase_if(objectGroups, [](const CAutoGroup* group) { return group->m_instances.empty(); });
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    // A record's lessons in key order: a record is never both deleted and added at one slot.
    std::sort(lessons.begin(), lessons.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.m_key < b.second.m_key;
    });
    size_t bound = objectGroups.size();
    for (const CAutoIDInfo* record : records)
        bound += record->m_groups.GetScored().size();
    size_t length = 16;
    while (length < 2 * bound)
        length *= 2;
    scratch.places.assign(length, {nullptr, 0});
    std::vector<CAutoGroup*>& groups = scratch.groups;
    groups.clear();
    for (CAutoGroup* group : objectGroups)
        scratch.Place(group);
    std::vector<std::pair<size_t, size_t>>& links = scratch.links;
    links.clear();
    size_t lesson = 0;
    for (CAutoIDInfo* record : records) {
        const size_t from = lesson;
        while (lesson < lessons.size() && lessons[lesson].first == record)
            ++lesson;
        for (CAutoGroup* group : record->m_groups.GetScored()) {
            const size_t place = scratch.Place(group);
            if (lesson > from)
                links.emplace_back(place, from);
        }
    }
    // The links by group, each group's in record order.
    std::vector<size_t>& starts = scratch.linkStarts;
    starts.assign(groups.size() + 1, 0);
    for (const auto& [place, from] : links)
        ++starts[place + 1];
    for (size_t g = 0; g < groups.size(); ++g)
        starts[g + 1] += starts[g];
    std::vector<size_t>& linked = scratch.linkedLessons;
    linked.resize(links.size());
    for (const auto& [place, from] : links)
        linked[starts[place]++] = from;
    std::vector<CAutoGroup::MemberChange>& changes = scratch.changes;
    std::vector<size_t>& ends = scratch.ends;
    changes.clear();
    ends.clear();
    size_t link = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        const size_t first = changes.size();
        const size_t members = starts[g] - link;
        for (; link < starts[g]; ++link) {
            CAutoIDInfo* record = lessons[linked[link]].first;
            for (size_t i = linked[link]; i < lessons.size() && lessons[i].first == record; ++i)
                changes.push_back(lessons[i].second);
        }
        if (members > 1) {
            // Members of one slot meet in one entry.
            const auto begin = changes.begin() + static_cast<std::ptrdiff_t>(first);
            std::sort(begin, changes.end(), [](const auto& a, const auto& b) { return a.m_key < b.m_key; });
            auto last = begin;
            for (auto it = begin + 1; it != changes.end(); ++it) {
                if (it->m_key == last->m_key) {
                    last->m_deletes = last->m_deletes || it->m_deletes;
                    last->m_adds = last->m_adds || it->m_adds;
                } else {
                    *++last = *it;
                }
            }
            changes.erase(last + 1, changes.end());
        }
        ends.push_back(changes.size());
    }
}


// Per thread and search, the last few lesson patterns of each group in each mode with the scores
// that its instances of that mode take from them, in the group's order: the moves of one search
// give a group the same few patterns again and again, and an instance scores the same from the same
// pattern. A new search forgets every pattern but keeps the storage, so that short searches allocate
// nothing once warm; the groups of other engines are let go when there are too many.
class ScoredPatterns {
public:
    static constexpr size_t kKept = 4;
    static constexpr size_t kMostGroups = 8192;

    // The scores for the pattern, or null.
    const std::vector<CAutoScore>* Find(uint64_t search, const CAutoGroup* group, size_t mode,
                                        const CAutoPattern& pattern)
    {
        if (search != m_search) {
            if (m_groups.size() > kMostGroups)
                m_groups.clear();
            m_search = search;
        }
        Kept& kept = m_groups[group][mode];
        if (kept.search != search) {
            kept.search = search;
            kept.count = 0;
            kept.next = 0;
        }
        const auto end = kept.entries.begin() + static_cast<std::ptrdiff_t>(kept.count);
        const auto found =
            std::find_if(kept.entries.begin(), end, [&pattern](const Entry& entry) { return entry.pattern == pattern; });
        return found == end ? nullptr : &found->scores;
    }
    // After a Find of the pattern that found none: the oldest of a full set gives way; the scores are
    // the caller's to fill.
    std::vector<CAutoScore>& Add(const CAutoGroup* group, size_t mode, const CAutoPattern& pattern)
    {
        Kept& kept = m_groups[group][mode];
        size_t place = kept.next;
        if (kept.count < kKept) {
            place = kept.count++;
            if (kept.entries.size() < kept.count)
                kept.entries.push_back({pattern, {}});
        } else {
            kept.next = (kept.next + 1) % kKept;
        }
        Entry& entry = kept.entries[place];
        entry.pattern = pattern;
        entry.scores.clear();
        return entry.scores;
    }

private:
    struct Entry {
        CAutoPattern pattern;
        std::vector<CAutoScore> scores;
    };
    struct Kept {
        uint64_t search = 0;
        size_t count = 0;
        size_t next = 0;
        std::vector<Entry> entries;
    };
    uint64_t m_search = 0;
    std::unordered_map<const CAutoGroup*, std::array<Kept, 2>> m_groups;
};

std::atomic<uint64_t> g_searches = 0;

}  // namespace

CAutoBestFirst::CAutoBestFirst(int kind, int capacity, CAutoEngine* engine)
    : CAutoTopMoves(kind, capacity), m_pEngine(engine)
{
}

CAutoBestFirst::~CAutoBestFirst()
{
    ReleaseAll();
    if (m_pBaseMove)
        m_pBaseMove->Release();
}

void CAutoBestFirst::Lock()
{
    const auto start = std::chrono::steady_clock::now();
    CUtilThreadSafeCriticalSection::Lock();
    m_lockWait += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
}

int64_t CAutoBestFirst::GetLockWaitNanoseconds()
{
    CUtilThreadSafeLock guard(*this);
    return m_lockWait;
}

void CAutoBestFirst::Clear()
{
    CUtilThreadSafeLock guard(*this);
    ReleaseAll();
    m_knownKeys.Clear();
    m_budgetSpent.store(false, std::memory_order_release);
}

void CAutoBestFirst::Seed(CAutoConstraintInstance* problem, CAutoMove* baseMove, CAutoEnumPosition* seedParent)
{
    Clear();
    const auto& instances = m_pEngine->m_constraints.GetInstances();
    size_t count = 0;
    for (const auto& [id, instance] : instances)
        count = std::max(count, static_cast<size_t>(std::max(instance->m_nID, 0)) + 1);
    auto baseScores = std::make_unique<BaseScore[]>(count);
    for (const auto& [id, instance] : instances)
        baseScores[static_cast<size_t>(std::max(instance->m_nID, 0))].m_pInstance = instance.get();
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
        m_taken = 0;
        std::swap(m_baseScores, baseScores);
        m_baseScoreCount = count;
        m_search.store(++g_searches, std::memory_order_release);
    }
    if (oldBaseMove)
        oldBaseMove->Release();

    CAutoEnumMoveRef start;
    start.SetMove(baseMove ? new CAutoMove(*baseMove) : new CAutoMove(m_pEngine));
    Scores deltas;
    Scores newScores;
    const CAutoScore score = Evaluate(start.GetMove(), deltas, newScores);
    CAutoEnumPosition* position = nullptr;
    if (MakePosition(start.GetMove(), seedParent, score, deltas, position))
        Admit(start.GetMove(), seedParent, position);
}

bool CAutoBestFirst::Take(CAutoMove*& move, CAutoEnumMoveRef& ref, CAutoScore& key)
{
    CUtilThreadSafeLock guard(*this);
    move = nullptr;
    if (!PopBest(ref, key))
        return false;
    move = ref.GetMove();
    if (!ref.GetPosition())
        return false;
    ++m_taken;
    return true;
}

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
    m_evaluations.fetch_add(1, std::memory_order_relaxed);
    deltas.clear();
    newScores.clear();
    thread_local ScoredGroupsScratch scratch;
    CollectScoredGroups(*move, scratch);
    const std::vector<CAutoGroup*>& groups = scratch.groups;
    const std::vector<CAutoGroup::MemberChange>& changes = scratch.changes;
    const std::vector<size_t>& ends = scratch.ends;
    // The instances of a group share its lesson pattern under the move, one for each mode they
    // measure in; a group of a single time scale has the same pattern in both.
    std::vector<ScoredGroupsScratch::Score>& scores = scratch.scores;
    scores.clear();
    CAutoPattern lessons[2] = {CAutoPattern(m_pEngine), CAutoPattern(m_pEngine)};
    thread_local ScoredPatterns scoredPatterns;
    const uint64_t search = m_search.load(std::memory_order_acquire);
    for (size_t g = 0; g < groups.size(); ++g) {
        CAutoGroup* group = groups[g];
        const size_t first = g == 0 ? 0 : ends[g - 1];
        const std::span<const CAutoGroup::MemberChange> memberChanges(changes.data() + first, ends[g] - first);
        // The group's instances of each mode take their scores in order from the pattern's.
        bool built[2] = {false, false};
        const std::vector<CAutoScore>* known[2] = {nullptr, nullptr};
        std::vector<CAutoScore>* made[2] = {nullptr, nullptr};
        size_t next[2] = {0, 0};
        for (const auto& [id, instance] : group->m_instances) {
            const size_t mode = group->m_singleTimeScale < 0 && instance->m_pConstraint->GetMode() == 1 ? 1 : 0;
            if (!built[mode]) {
                group->BuildLessonPattern(lessons[mode], *move, static_cast<int>(mode), memberChanges);
                built[mode] = true;
                // Only a seeded search promises a model that stays as it is from one evaluation to the next.
                if (search != 0) {
                    known[mode] = scoredPatterns.Find(search, group, mode, lessons[mode]);
                    if (!known[mode])
                        made[mode] = &scoredPatterns.Add(group, mode, lessons[mode]);
                }
            }
            CAutoScore score;
            if (known[mode]) {
                score = (*known[mode])[next[mode]++];
            } else {
                score = instance->ScoreOfLessons(lessons[mode]);
                if (made[mode])
                    made[mode]->push_back(score);
            }
            scores.push_back({id, instance, score});
        }
    }
    // In instance order, so that each map only appends; by the ids kept beside, not read again.
    std::ranges::sort(scores, [](const auto& a, const auto& b) {
        return a.id != b.id ? a.id < b.id : a.instance < b.instance;
    });
    newScores.reserve(scores.size());
    CAutoScore total;
    for (const auto& [id, instance, score] : scores) {
        newScores.emplace(instance, score);
        const CAutoScore old = GetBaseScore(instance);
        if (score != old) {
            const CAutoScore change = score.Difference(old);
            deltas.emplace(instance, change);
            total.Add(change);
        }
    }
    move->m_score = total;
    return total;
}

CAutoScore CAutoBestFirst::GetBaseScore(CAutoConstraintInstance* instance) const
{
    const size_t id = static_cast<size_t>(instance->m_nID);
    BaseScore* memo = instance->m_nID >= 0 && id < m_baseScoreCount && m_baseScores[id].m_pInstance == instance
                          ? &m_baseScores[id]
                          : nullptr;
    if (memo && memo->m_state.load(std::memory_order_acquire) == 2)
        return memo->m_score;
    const CAutoScore score = instance->ComputeScore(m_pBaseMove);
    int expected = 0;
    if (memo && memo->m_state.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) {
        memo->m_score = score;
        memo->m_state.store(2, std::memory_order_release);
    }
    return score;
}

CAutoScore CAutoBestFirst::EvaluateMove(CAutoMove* move) const
{
    Scores deltas;
    Scores newScores;
    return Evaluate(move, deltas, newScores);
}

void CAutoBestFirst::EvaluateAll(std::span<CAutoMove* const> moves, std::span<CAutoScore> scores)
{
    if (moves.size() < 2) {
        for (size_t i = 0; i < moves.size(); ++i)
            scores[i] = EvaluateMove(moves[i]);
        return;
    }
    Batch batch{moves, scores};
    std::unique_lock<std::mutex> guard(m_signalMutex);
    m_batches.push_back(&batch);
    m_entrySignal.notify_all();
    while (ScoreNextOf(guard, batch)) {
    }
    std::erase(m_batches, &batch);
    m_batchSignal.wait(guard, [&] { return batch.m_done == moves.size(); });
}

bool CAutoBestFirst::HelpEvaluate()
{
    std::unique_lock<std::mutex> guard(m_signalMutex);
    Batch* batch = FindOpenBatch();
    return batch && ScoreNextOf(guard, *batch);
}

bool CAutoBestFirst::ScoreNextOf(std::unique_lock<std::mutex>& guard, Batch& batch)
{
    if (batch.m_next == batch.m_moves.size())
        return false;
    const size_t place = batch.m_next++;
    // After a stop the places are only counted: the poster's enumerator ends without their scores.
    if (!m_pEngine->IsStopRequested()) {
        guard.unlock();
        const CAutoScore score = EvaluateMove(batch.m_moves[place]);
        guard.lock();
        batch.m_scores[place] = score;
    }
    // The poster may leave as soon as the last place is in: the batch is not touched after it.
    if (++batch.m_done == batch.m_moves.size())
        m_batchSignal.notify_all();
    return true;
}

CAutoBestFirst::Batch* CAutoBestFirst::FindOpenBatch() const
{
    const auto open = std::ranges::find_if(m_batches, [](const Batch* batch) { return batch->m_next < batch->m_moves.size(); });
    return open == m_batches.end() ? nullptr : *open;
}

bool CAutoBestFirst::MakePosition(CAutoMove* move, CAutoEnumPosition* parent, const CAutoScore& score,
                                  const Scores& deltas, CAutoEnumPosition*& position)
{
    position = nullptr;
    CAutoConstraintInstance* target = nullptr;
    const auto problem = deltas.find(m_pProblem);
    if (problem == deltas.end() || !(problem->second < CAutoScore())) {
        if (parent != m_pSeedParent)
            return false;
        target = m_pProblem;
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
        if (placement && placementDelta == best)
            target = placement;
    }
    if (!target)
        return false;
    position = new CAutoEnumPosition(this, target, *move, score);
    position->AddRef();
    position->Advance();
    return true;
}

CAutoBestFirst::Key CAutoBestFirst::MakeKey(const CAutoMove* move)
{
    Key key;
    CString text;
    key.m_keyed = move->GetKeyText(text);
    if (key.m_keyed)
        key.m_digest = CAutoKnownKeys::MakeDigest(text);
    return key;
}

bool CAutoBestFirst::IsKnown(const Key& key)
{
    if (!key.m_keyed)
        return false;
    CUtilThreadSafeLock guard(*this);
    return m_knownKeys.Contains(key.m_digest);
}

bool CAutoBestFirst::Register(const CAutoMove* move)
{
    const Key key = MakeKey(move);
    return !key.m_keyed || RegisterDigest(key.m_digest);
}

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
    {
        CUtilThreadSafeLock guard(*this);
        if (!key.m_keyed || RegisterDigest(key.m_digest)) {
            move->m_pEnumerator = position;
            if (!position->IsFinished())
                accepted = Push(move, PositionScore(position), parent ? parent->GetBaseMove() : nullptr);
            if (!accepted)
                move->m_pEnumerator = nullptr;
        }
    }
    position->Release();
    if (accepted)
        Signal(false);
    return accepted;
}

bool CAutoBestFirst::Requeue(CAutoMove* move, CAutoEnumPosition* position)
{
    bool queued = false;
    {
        CUtilThreadSafeLock guard(*this);
        const CAutoScore key = PositionScore(position);
        if (Contains(move)) {
            Insert(move, key, position->GetBaseMove());
            queued = true;
        } else {
            queued = Push(move, key, position->GetBaseMove());
        }
    }
    if (queued)
        Signal(false);
    return queued;
}

void CAutoBestFirst::GiveBack(CAutoMove* taken, CAutoEnumPosition* position, CAutoMove* child,
                              CAutoEnumPosition* childPosition, const Key& childKey)
{
    // A refused position is deleted after the lock, by this reference.
    if (childPosition)
        childPosition->AddRef();
    {
        CUtilThreadSafeLock guard(*this);
        if (childPosition)
            Admit(child, position, childPosition, childKey);
        if (!position->IsFinished())
            Requeue(taken, position);
    }
    if (childPosition)
        childPosition->Release();
}

void CAutoBestFirst::Forget(CAutoMove* move)
{
    CUtilThreadSafeLock guard(*this);
    CAutoTopMoves::FreeMove(move);
}

void CAutoBestFirst::SetSolution(const CAutoMove* move)
{
    auto* copy = new CAutoMove(*move);
    copy->AddRef();
    {
        CUtilThreadSafeLock guard(*this);
        if (CAutoMove* old = m_pSolution.exchange(copy, std::memory_order_acq_rel))
            old->Release();
    }
    Signal(true);
}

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
        ++(end ? m_ends : m_entries);
    }
    if (!end) {
        m_entrySignal.notify_one();
        return;
    }
    m_entrySignal.notify_all();
    m_endSignal.notify_all();
}

void CAutoBestFirst::WaitForEntry(DWORD milliseconds)
{
    std::unique_lock<std::mutex> guard(m_signalMutex);
    const uint64_t entries = m_entries;
    const uint64_t ends = m_ends;
    m_entrySignal.wait_for(guard, std::chrono::milliseconds(milliseconds),
                           [&] { return m_entries != entries || m_ends != ends || FindOpenBatch() != nullptr; });
}

void CAutoBestFirst::WaitForEnd(DWORD milliseconds)
{
    std::unique_lock<std::mutex> guard(m_signalMutex);
    const uint64_t ends = m_ends;
    m_endSignal.wait_for(guard, std::chrono::milliseconds(milliseconds), [&] { return m_ends != ends; });
}
