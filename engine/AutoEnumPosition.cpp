#include "engine/AutoEnumPosition.h"

#include "engine/AutoBestFirst.h"
#include "engine/AutoCollectedCells.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEngine.h"
#include "engine/AutoExCollections.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"
#include "engine/containers/AutoThreadScratch.h"
#include "foundation/data/DataPriorityQueue.h"
#include "platform/win/sync/Interlocked.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

namespace {

struct MoveRelease {
    void operator()(CAutoMove* move) const { move->Release(); }
};
using HeldMove = std::unique_ptr<CAutoMove, MoveRelease>;

// A thread's moves for the choices it scores and then lets go, kept with their storage: a copy into
// a warm move allocates next to nothing. Each is held once, here.
struct ScoredMoves {
    std::vector<HeldMove> m_moves;
    // The slots that a copy into a move drops, for the choice replayed onto it next.
    CAutoCellsDelAdd::SpareDeltas m_spareDeltas;
};

ScoredMoves& ThreadScoredMoves() { return CAutoThreadScratch<ScoredMoves>::Get(); }

using Choices = std::vector<std::unique_ptr<CAutoEnumPosition::CAutoChooseData>>;

// A thread's choices let go, with their storage, and the spare slot deltas of their positions: a
// position makes dozens of choices and lets them all go at its end, and the next one on the thread
// takes them up instead of allocating as many again.
struct SpareChoices {
    Choices m_choices;
    CAutoCellsDelAdd::SpareDeltas m_deltas;
};

// A position holds a few dozen choices at once.
constexpr size_t kSpareChoices = 256;
constexpr size_t kSpareDeltas = 1024;

SpareChoices& ThreadSpareChoices() { return CAutoThreadScratch<SpareChoices>::Get(); }

// The spare choices and slot deltas that threads have too many of, for a thread that has none: the
// positions a search's seeding thread makes are mostly let go by its workers. They move a batch at a
// time, so that the lock is rare.
struct SharedChoices {
    std::mutex m_mutex;
    Choices m_choices;
    CAutoCellsDelAdd::SpareDeltas m_deltas;
    // Their counts, read without the lock, so that a thread finds none without taking it.
    std::atomic<size_t> m_count{0};
    std::atomic<size_t> m_deltaCount{0};
};

constexpr size_t kChoiceBatch = 64;
constexpr size_t kSharedChoices = 1024;
// A position's choices change a few slots each.
constexpr size_t kDeltaBatch = 256;
constexpr size_t kSharedDeltas = 4096;

// Never destroyed: a worker may still be letting its choices go as the process exits.
SharedChoices& TheSharedChoices()
{
    static SharedChoices& shared = *new SharedChoices;
    return shared;
}

// The batch at the end of the one list appended to the other, as much of it as the other takes.
template <class Items>
void MoveBatch(Items& from, Items& to, size_t batch, size_t most)
{
    const size_t count = std::min({batch, from.size(), most - std::min(most, to.size())});
    const auto first = from.end() - static_cast<std::ptrdiff_t>(count);
    to.insert(to.end(), std::make_move_iterator(first), std::make_move_iterator(from.end()));
    from.erase(first, from.end());
}

// A batch of a thread's surplus to the shared list, its count kept; what that does not take is
// deleted outside its lock.
template <class Items>
void ShareBatch(Items& own, Items& shared, std::atomic<size_t>& count, size_t batch, size_t most)
{
    Items surplus;
    MoveBatch(own, surplus, batch, batch);
    const std::lock_guard<std::mutex> guard(TheSharedChoices().m_mutex);
    MoveBatch(surplus, shared, batch, most);
    count.store(shared.size(), std::memory_order_relaxed);
}

// A batch from the shared list for a thread that has none, when it holds any.
template <class Items>
void TakeBatch(Items& own, Items& shared, std::atomic<size_t>& count, size_t batch, size_t most)
{
    if (count.load(std::memory_order_relaxed) == 0)
        return;
    const std::lock_guard<std::mutex> guard(TheSharedChoices().m_mutex);
    MoveBatch(shared, own, batch, most);
    count.store(shared.size(), std::memory_order_relaxed);
}

// The thread's spare slot deltas for a position, or a batch of the shared ones when it has none.
void TakeSpareDeltas(CAutoCellsDelAdd::SpareDeltas& into)
{
    std::swap(into, ThreadSpareChoices().m_deltas);
    if (into.empty()) {
        SharedChoices& shared = TheSharedChoices();
        TakeBatch(into, shared.m_deltas, shared.m_deltaCount, kDeltaBatch, kDeltaBatch);
    }
}

// The pool's move at the place, made when the pool is that short.
CAutoMove& ScoredMoveAt(std::vector<HeldMove>& pool, size_t place, CAutoEngine* engine)
{
    if (place == pool.size()) {
        auto* move = new CAutoMove(engine);
        move->AddRef();
        pool.emplace_back(move);
    }
    return *pool[place];
}

}  // namespace

CAutoEnumPosition::CAutoChooseData::~CAutoChooseData() { CloseAll(); }

void CAutoEnumPosition::CAutoChooseData::CloseInnermost()
{
    CAutoAlternatives& innermost = *m_levels[--m_depth];
    innermost.m_choice.reset();
    innermost.m_mark.reset();
}

void CAutoEnumPosition::CAutoChooseData::CloseAll()
{
    while (m_depth > 0)
        CloseInnermost();
}

void CAutoEnumPosition::CAutoChooseData::Empty(CAutoCellsDelAdd::SpareDeltas& spares)
{
    const CAutoCellsDelAdd::SpareDeltasLoan loan(m_cells, spares);
    CloseAll();
    m_cells.Clear();
    m_cells.SetParent(nullptr);
}

CAutoEnumPosition::CAutoChoice::CAutoChoice(CAutoChooseData& choice, int count) : m_choice(choice), m_count(count)
{
    // A path that ends before this level has nothing more to replay.
    if (m_choice.m_replay && m_choice.m_replayPosition >= m_choice.m_stack.size())
        m_choice.m_replay = false;
    if (!m_choice.m_replay)
        m_choice.m_stack.push_back(-1);
}

bool CAutoEnumPosition::CAutoChoice::Next(int& index)
{
    if (m_choice.m_replay) {
        index = m_choice.m_stack[m_choice.m_replayPosition++];
        return true;
    }
    int& top = m_choice.m_stack.back();
    if (++top >= m_count) {
        m_choice.m_stack.pop_back();
        return false;
    }
    index = top;
    return true;
}

CAutoEnumPosition::CAutoEnumPosition(CAutoBestFirst* owner, CAutoConstraintInstance* target, const CAutoMove& baseMove,
                                     const CAutoScore& score)
    : m_pOwner(owner),
      m_pTarget(target),
      m_pConstraint(target->m_pConstraint),
      m_pEngine(owner->GetEngine()),
      m_pGroup(target->m_pGroup),
      m_pBaseMove(new CAutoMove(baseMove)),
      m_current(m_pEngine),
      m_measured(m_pEngine),
      m_walkerA(this, m_pConstraint->GetPatternWidth(), -1),
      m_walkerB(this, m_pConstraint->GetPatternWidth(), -1),
      m_candidate(m_pEngine),
      m_slotCells(m_pEngine->GetDayCount())
{
    m_pBaseMove->AddRef();
    m_pBaseMove->m_score = score;
    m_pGroup->BuildLessonPattern(m_current, m_pBaseMove, 0);
    m_pGroup->BuildConstraintPattern(m_measured, m_pConstraint, m_pBaseMove);
    m_pTarget->Evaluate(m_values, m_pBaseMove);
    TakeSpareDeltas(m_spareDeltas);
    // A move made with a choice differs from its maker's base only at the choice's slots.
    m_pOwner->KeepScores(*m_pBaseMove, baseMove.m_pChoiceScores.get(), baseMove.m_choiceSlots, *m_pScoredBase);
}

CAutoEnumPosition::CAutoEnumPosition(CAutoEngine* engine, CAutoGroup* group, const CAutoMove& baseMove)
    : m_pEngine(engine),
      m_pGroup(group),
      m_pBaseMove(new CAutoMove(baseMove)),
      m_current(engine),
      m_measured(engine),
      m_walkerA(this, 1, -1),
      m_walkerB(this, 1, -1),
      m_candidate(engine),
      m_slotCells(engine->GetDayCount())
{
    m_pBaseMove->AddRef();
    TakeSpareDeltas(m_spareDeltas);
}

CAutoEnumPosition::~CAutoEnumPosition()
{
    std::vector<CAutoChooseData*> choices;
    m_choices.GetElements(choices);
    m_choices.Clear();
    for (CAutoChooseData* choice : choices)
        GiveBack(choice);
    MoveBatch(m_spareDeltas, ThreadSpareChoices().m_deltas, m_spareDeltas.size(), kSpareDeltas);
    // Those the thread has no room for would be deleted here while the seeding thread allocates anew.
    if (!m_spareDeltas.empty()) {
        SharedChoices& shared = TheSharedChoices();
        ShareBatch(m_spareDeltas, shared.m_deltas, shared.m_deltaCount, m_spareDeltas.size(), kSharedDeltas);
    }
    m_pBaseMove->Release();
}

void CAutoEnumPosition::AddRef() { InterlockedIncrement(&m_references); }

void CAutoEnumPosition::Release()
{
    if (InterlockedDecrement(&m_references) == 0)
        delete this;
}

bool CAutoEnumPosition::ContinueRun() const { return !m_pEngine->IsStopRequested(); }

void CAutoEnumPosition::Advance()
{
    if (!m_initialized) {
        CollectSlotCells();
        m_initialized = true;
    }
    Refill();
}

void CAutoEnumPosition::Refill()
{
    m_pCurrentChoice = nullptr;
    TopUp();
    CAutoChooseData* choice = nullptr;
    CAutoScore score;
    while (ContinueRun() && m_choices.Top(choice, score)) {
        if (!choice->m_replay) {
            m_pCurrentChoice = choice;
            return;
        }
        if (!EvaluateChoice(choice))
            TopUp();
    }
    m_finished = true;
}

int CAutoEnumPosition::GetTargetCount() const
{
    if (m_pGroup->m_singleTimeScale < 0)
        return m_pEngine->m_nDays * m_pEngine->m_nLessonsPerDay;
    return m_pEngine->m_timeScales[static_cast<size_t>(m_pGroup->m_singleTimeScale)].m_lessonCount;
}

void CAutoEnumPosition::TopUp()
{
    // The choices come one after the other from the walk and are scored as they come, by every idle
    // worker too; they are queued in the order they came, which keeps ties as they fall.
    const int target = GetTargetCount();
    // Taken while in use, so that a call in between would start a pool of its own.
    std::vector<HeldMove> pool = std::exchange(ThreadScoredMoves().m_moves, {});
    std::vector<CAutoChooseData*> choices;
    CAutoBestFirst::Scoring scoring(*m_pOwner, *m_pScoredBase,
                                    static_cast<size_t>(std::max(0, target - m_choices.GetCount())));
    while (!m_exhausted && m_choices.GetCount() + static_cast<int>(choices.size()) < target && ContinueRun()) {
        CAutoChooseData* choice = NextChoice().release();
        if (!choice)
            continue;
        CAutoMove& move = ScoredMoveAt(pool, choices.size(), m_pEngine);
        if (PrepareChoice(choice, move)) {
            choices.push_back(choice);
            scoring.Add(&move);
        }
    }
    const std::span<const CAutoScore> scores = scoring.Finish();
    ThreadScoredMoves().m_moves = std::move(pool);
    // A stop may have left some unscored: the enumerator ends, so none is queued.
    const bool stopped = !ContinueRun();
    for (size_t i = 0; i < choices.size(); ++i) {
        if (stopped)
            DropChoice(choices[i]);
        else
            m_choices.Set(choices[i], scores[i]);
    }
}

std::unique_ptr<CAutoEnumPosition::CAutoChooseData> CAutoEnumPosition::NextChoice()
{
    // A pattern that builds no choice leaves it as it was taken, for the next.
    std::unique_ptr<CAutoChooseData> choice;
    while (!m_exhausted) {
        if (!NextPosition()) {
            m_exhausted = true;
            break;
        }
        if (!choice)
            choice = TakeChoice();
        if (BuildChoice(*choice))
            return choice;
    }
    if (choice)
        GiveBack(choice.release());
    return nullptr;
}

std::unique_ptr<CAutoEnumPosition::CAutoChooseData> CAutoEnumPosition::TakeChoice() const
{
    Choices& spares = ThreadSpareChoices().m_choices;
    SharedChoices& shared = TheSharedChoices();
    if (spares.empty())
        TakeBatch(spares, shared.m_choices, shared.m_count, kChoiceBatch, kSpareChoices);
    if (spares.empty())
        return std::make_unique<CAutoChooseData>(m_pBaseMove);
    std::unique_ptr<CAutoChooseData> choice = std::move(spares.back());
    spares.pop_back();
    choice->m_cells.SetParent(m_pBaseMove);
    return choice;
}

void CAutoEnumPosition::GiveBack(CAutoChooseData* choice)
{
    std::unique_ptr<CAutoChooseData> held(choice);
    SpareChoices& spares = ThreadSpareChoices();
    SharedChoices& shared = TheSharedChoices();
    if (spares.m_choices.size() == kSpareChoices)
        ShareBatch(spares.m_choices, shared.m_choices, shared.m_count, kChoiceBatch, kSharedChoices);
    held->Empty(spares.m_deltas);
    if (spares.m_deltas.size() >= kSpareDeltas + kDeltaBatch)
        ShareBatch(spares.m_deltas, shared.m_deltas, shared.m_deltaCount, kDeltaBatch, kSharedDeltas);
    spares.m_choices.push_back(std::move(held));
}

void CAutoEnumPosition::DropChoice(CAutoChooseData* choice)
{
    m_choices.Remove(choice);
    GiveBack(choice);
}

bool CAutoEnumPosition::PrepareChoice(CAutoChooseData* choice, CAutoMove& move)
{
    for (;;) {
        if (RunChoice(*choice) != kCombinationReady) {
            // Given back whether queued or not.
            DropChoice(choice);
            return false;
        }
        if (FillMove(*choice, move))
            return true;
        choice->m_replay = true;
    }
}

bool CAutoEnumPosition::EvaluateChoice(CAutoChooseData* choice)
{
    std::vector<HeldMove> pool = std::exchange(ThreadScoredMoves().m_moves, {});
    CAutoMove& move = ScoredMoveAt(pool, 0, m_pEngine);
    const bool prepared = PrepareChoice(choice, move);
    if (prepared)
        m_choices.Set(choice, m_pOwner->EvaluateChild(&move, *m_pScoredBase));
    ThreadScoredMoves().m_moves = std::move(pool);
    return prepared;
}

uint64_t CAutoEnumPosition::GetDecisionKey(int day, int lesson, uint32_t pattern) const
{
    return CAutoMove::PackChoiceKey(m_pTarget->m_nID, day, lesson, static_cast<int>(pattern));
}

CAutoMove* CAutoEnumPosition::MakeMove(const CAutoChooseData& choice) const
{
    auto* move = new CAutoMove(m_pBaseMove->m_pEngine);
    move->AddRef();
    if (!FillMove(choice, *move)) {
        move->Release();
        return nullptr;
    }
    return move;
}

bool CAutoEnumPosition::FillMove(const CAutoChooseData& choice, CAutoMove& move) const
{
    const uint64_t key = GetDecisionKey(choice.m_day, choice.m_lesson, choice.m_newPattern);
    if (m_pBaseMove->m_expandedChoices.contains(key))
        return false;
    move.m_pEngine = m_pBaseMove->m_pEngine;
    CAutoCellsDelAdd::SpareDeltasLoan loan(move, ThreadScoredMoves().m_spareDeltas);
    move.CopyFrom(*m_pBaseMove);
    ++move.m_depth;
    move.m_expandedChoices.insert(key);
    move.m_removedCount = 0;
    move.m_pChoiceScores = m_pScoredBase;
    for (const auto& [slot, changes] : choice.m_cells.GetSlots())
        move.m_choiceSlots.push_back(slot);
    return move.ApplyChoice(choice.m_cells);
}

CAutoMove* CAutoEnumPosition::NextMove()
{
    if (!m_pCurrentChoice)
        return nullptr;
    CAutoMove* move = MakeMove(*m_pCurrentChoice);
    m_pCurrentChoice->m_replay = true;
    return move;
}

CAutoScore CAutoEnumPosition::BestChoiceScore() const
{
    CAutoChooseData* choice = nullptr;
    CAutoScore score = CAutoTopMoves::NoneScore();
    m_choices.Top(choice, score);
    return score;
}

template <class Visit>
void CAutoEnumPosition::ForEachGroupSlot(Visit visit) const
{
    for (int i = 0; i < m_pGroup->m_timeScales.GetCount(); ++i) {
        const int scale = m_pGroup->m_timeScales.GetAt(i);
        for (int day = 0; day < m_pEngine->GetDayCount(); ++day) {
            for (int lesson = 0; lesson < m_pEngine->GetDayLessonCount(scale, day); ++lesson)
                visit(CAutoTimeSlot(lesson, day, scale));
        }
    }
}

void CAutoEnumPosition::Initialize()
{
    CollectSlotCells();
    ForEachGroupSlot([&](const CAutoTimeSlot& slot) { CandidatesAt(slot); });
}

void CAutoEnumPosition::CollectSlotCells()
{
    m_recordSlots.clear();
    // Most of the group's slots hold none of its cells: each is collected aside, and only one that
    // holds some is given a slot cell, instead of every slot making one and deleting it again.
    CAutoCollectedCells collected;
    ForEachGroupSlot([&](const CAutoTimeSlot& slot) {
        m_pBaseMove->CollectCellsAt(*m_pGroup, slot, collected.Get());
        if (collected.Get().IsEmpty())
            m_slotCells.RemoveSlot(slot);
        else
            std::swap(m_slotCells.GetSlot(slot, true)->m_cells, collected.Get());
    });
}

bool CAutoEnumPosition::IsGroupSlot(const CAutoTimeSlot& slot) const
{
    return m_pGroup->m_timeScales.Find(slot.m_timeScale) >= 0 && slot.m_day >= 0 && slot.m_day < m_pEngine->GetDayCount() &&
           slot.m_lesson >= 0 && slot.m_lesson < m_pEngine->GetDayLessonCount(slot.m_timeScale, slot.m_day);
}

bool CAutoEnumPosition::GetObjectCost(CAutoExObjectInfo* object, const CAutoTimeSlot& slot, int& cost)
{
    ObjectCosts& costs = *m_objectCosts.Get(slot, true);
    if (!costs.m_checked) {
        costs.m_groupSlot = IsGroupSlot(slot);
        costs.m_checked = true;
    }
    if (!costs.m_groupSlot)
        return false;
    const auto [entry, asked] = costs.m_costs.try_emplace(object, kNoCost);
    if (asked) {
        const auto known = m_pEngine->m_exInfos.find(object->m_nID);
        if (known != m_pEngine->m_exInfos.end() && known->second.get() == object &&
            object->m_occupancy.at(static_cast<size_t>(slot.m_timeScale)).TestBit(slot.m_day, slot.m_lesson) == 0)
            entry->second = object->m_pGroup ? m_pBaseMove->CountOverlappingCells(*object->m_pGroup, slot) : 0;
    }
    if (entry->second == kNoCost)
        return false;
    cost = entry->second;
    return true;
}

const CAutoEnumPosition::RecordCosts& CAutoEnumPosition::RecordCostsAt(const CAutoTimeSlot& slot)
{
    if (const RecordCosts* made = m_recordCosts.Get(slot, false))
        return *made;
    RecordCosts& costs = *m_recordCosts.Get(slot, true);
    // A slot that the group's cells hold takes no record.
    if (!IsGroupSlot(slot) || m_slotCells.FindSlot(slot))
        return costs;
    costs.Reserve(m_pGroup->m_members.size());
    for (const auto& [record, soft] : m_pGroup->m_members) {
        if (record->m_timeScale != slot.m_timeScale || record->m_forbidden.TestBit(slot.m_day, slot.m_lesson) != 0 ||
            m_pBaseMove->IsDeletedAt(record, slot))
            continue;
        const int cost =
            record->m_pNeighbourhood ? m_pBaseMove->CountOverlappingCells(*record->m_pNeighbourhood, slot) : 0;
        costs.SetAt(record, cost);
    }
    return costs;
}

bool CAutoEnumPosition::GetCandidateCost(CAutoIDInfo* record, const CAutoTimeSlot& slot, int& cost)
{
    for (int i = 0; i < record->m_exCollections.GetCount(); ++i) {
        const CAutoExObjects& objects = record->m_exCollections.GetAt(i).m_objects;
        const bool chooseOne = objects.m_chooseOne != 0;
        int collectionCost = chooseOne ? std::numeric_limits<int>::max() : 0;
        for (const auto& [object, notes] : objects.GetObjects()) {
            int objectCost = 0;
            if (!GetObjectCost(object, slot, objectCost)) {
                if (!chooseOne)
                    return false;
                continue;
            }
            collectionCost = chooseOne ? std::min(collectionCost, objectCost) : collectionCost + objectCost;
        }
        if (collectionCost == std::numeric_limits<int>::max())
            return false;
        cost += collectionCost;
    }
    return true;
}

const std::vector<CAutoIDInfo*>& CAutoEnumPosition::CandidatesAt(const CAutoTimeSlot& slot)
{
    if (const std::vector<CAutoIDInfo*>* made = m_candidates.Get(slot, false))
        return *made;
    std::vector<CAutoIDInfo*>& candidates = *m_candidates.Get(slot, true);
    const RecordCosts& costs = RecordCostsAt(slot);
    candidates.reserve(costs.GetCosts().size());
    for (const auto& [record, recordCost] : costs.GetCosts()) {
        int cost = recordCost;
        if (GetCandidateCost(record, slot, cost))
            m_candidateHeap.Push(record, cost);
    }
    m_candidateHeap.DrainInto(candidates);
    return candidates;
}
