/*
 * Searches, one combination per RunChoice call, for ways to empty a choice's delete slots and then
 * cover one slot of each add set with a lesson block. The walk is depth first over an explicit
 * list of open levels: Place asks the innermost level for its next index, and TryAlternative acts
 * on it and opens a deeper level, fails or completes. The choice's cells carry the tentative
 * changes, and levels whose alternatives change them hold a mark that Place undoes after a
 * failure. A found combination leaves its levels open, so the next call can resume there;
 * otherwise the recorded path is replayed from the deletions.
 */
#include "engine/AutoEnumPosition.h"

#include "engine/AutoEngine.h"
#include "engine/AutoExCollections.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"
#include "engine/containers/AutoThreadScratch.h"
#include "model/ObjSet.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// A record without m_pFirst counts as its own first member, so the loops over m_pNext work for a
// record outside a chain too.
CAutoIDInfo* ChainFirst(CAutoIDInfo* record)
{
    return record->m_pFirst ? record->m_pFirst : record;
}

// A placement of the record adds lessons on its slot's day alone.
bool KeepsToDay(CAutoIDInfo* record)
{
    // A Successive chain puts its members on different days, and a span of 2 or more repeats a
    // block on further days. For a Consecutively chain the first member's span is tested as well,
    // since the chain is laid from that member.
    const int kind = record->GetChainKind();
    const CAutoIDInfo* start = kind == CObjSet::SET_CONSECUTIVE ? ChainFirst(record) : record;
    return kind != CObjSet::SET_SUCCESSIVE && record->m_span < 2 && start->m_span < 2;
}

// The lessons that a placement keeping to its day may add there, in any of its chain's time scales,
// when the record's block starts at the lesson: the block's addition lays a Simultaneously chain's
// members from that lesson on, and a Consecutively chain's from the start of the first member's.
struct LessonRange {
    // Both ends are included: a block of length 2 at lesson 4 gives 4 and 5.
    int first;
    int last;
};

LessonRange PlacementLessons(CAutoIDInfo* record, int start)
{
    switch (record->GetChainKind()) {
    case CObjSet::SET_SIMULTANEOUS: {
        int length = record->m_length;
        // Members start together, so the longest one sets the end of the range.
        for (const CAutoIDInfo* member = record->m_pFirst; member; member = member->m_pNext)
            length = std::max(length, member->m_length);
        return {start, start + length - 1};
    }
    case CObjSet::SET_CONSECUTIVE: {
        const CAutoIDInfo* first = ChainFirst(record);
        // The first member's start is found by taking off the record's offset. With members of
        // lengths 2 and 1 and first offset 0, the second member has offset 2: started at lesson 6
        // it gives own = 4 and chain = 4, a total length of 3, and so the range 4 to 6.
        const int own = record == first ? start : start - record->m_offset;
        const int chain = own - first->m_offset;
        int length = 0;
        for (const CAutoIDInfo* member = first; member; member = member->m_pNext)
            length += member->m_length;
        // The range joins the first member's own block with the whole chain's run, so it covers
        // both even where the first member has an offset other than zero.
        return {std::min(own, chain), std::max(own + first->m_length, chain + length) - 1};
    }
    default:
        return {start, start + record->m_length - 1};
    }
}

// No member of the chain takes one of a set of alternative objects: after its block, the walk over
// its members that took their required objects would choose nothing and come to the next set.
bool ChoosesNothing(const CAutoIDInfo* start)
{
    for (const CAutoIDInfo* member = start; member; member = member->m_pNext) {
        const CAutoExCollections& collections = member->m_exCollections;
        for (int collection = 0; collection < collections.GetCount(); ++collection) {
            // These are the collections that pass 1 of PlaceLinked opens a level for. The day
            // steps of that walk need no second test, because pass 0 has already taken the same
            // ones.
            if (collections.GetAt(collection).m_objects.m_chooseOne == 1)
                return false;
        }
    }
    return true;
}

// No lesson from the first to the last on the day lies among the slots.
bool Misses(const std::vector<CAutoTimeSlot>& slots, int day, LessonRange lessons)
{
    return std::none_of(slots.begin(), slots.end(), [&](const CAutoTimeSlot& slot) {
        // The slot's time scale is not compared. A lesson in another time scale therefore counts
        // as a hit, which keeps the search going instead of cutting it short.
        return slot.m_day == day && slot.m_lesson >= lessons.first && slot.m_lesson <= lessons.last;
    });
}

}  // namespace

int CAutoEnumPosition::RunChoice(CAutoChooseData& choice)
{
    m_pChoice = &choice;
    m_stopped = false;
    const CAutoCellsDelAdd::SpareDeltasLoan loan(choice.m_cells, m_spareDeltas);
    // The levels hold only as the last run left them, over the path it recorded.
    const bool resumed = choice.m_replay && choice.m_suspended && choice.m_stack.size() == choice.m_depth;
    // Cleared at once, so that only a run ending with a combination leaves the levels marked as
    // resumable.
    choice.m_suspended = false;
    PlacedBlocks& placed = CAutoThreadScratch<PlacedBlocks>::Get();
    // The scratch outlives a run and may have served another searcher or choice in between. Its
    // recordings are kept only when this run goes on from the very levels they were made under.
    if (!resumed || placed.m_pOwner != this || placed.m_pChoice != &choice) {
        for (PlacedBlock& block : placed.m_levels)
            block.m_recording.Forget();
        placed.m_pOwner = this;
        placed.m_pChoice = &choice;
    }
    m_pPlacedBlocks = &placed;
    Step step = Step::kFailed;
    if (resumed) {
        // The innermost level moves on, as at the end of a replay.
        choice.m_replay = false;
    } else {
        choice.CloseAll();
        // For a replay the recorded path is kept, since it is what leads the walk back to the last
        // combination. A new search starts with an empty path.
        if (!choice.m_replay)
            choice.m_stack.clear();
        choice.m_replayPosition = 0;
        if (!StartFromDeletions())
            return kNoCombination;
        // Level -1 stands before the first add set, so this opens set 0. With no add sets at all
        // it completes at once, and the deletions alone are the combination.
        step = NextLevel(-1);
    }
    if (Place(step)) {
        choice.m_suspended = true;
        return kCombinationReady;
    }
    if (m_stopped) {
        // The path is cut off part-way: nothing of it may be replayed.
        choice.m_stack.clear();
        choice.m_replay = false;
    }
    return kNoCombination;
}

uint64_t CAutoEnumPosition::TakeSerial()
{
    // The atomic increment gives each caller a different number, whatever thread it runs on.
    // Relaxed order is enough because no other data is published through the counter. The value 0
    // is not handed out first, as counting starts at 1.
    static std::atomic<uint64_t> serials{1};
    return serials.fetch_add(1, std::memory_order_relaxed);
}

const CAutoEnumPosition::Deletions* CAutoEnumPosition::FindDeletions(const KeptDeletions& kept) const
{
    const CAutoCellsDelAdd& cells = m_pChoice->m_cells;
    for (const Deletions& set : kept.m_sets) {
        // A kept result is reused only if everything that shaped it agrees: the owner's serial,
        // the same delete slots in the same order, the same parent and both check settings. A new
        // setting that affects deletions has to be compared here and stored in StartFromDeletions.
        if (set.m_owner == m_serial && set.m_slots == m_pChoice->m_deleteSlots &&
            set.m_pCells->GetParent() == cells.GetParent() && set.m_checkConflicts == cells.m_checkConflicts &&
            set.m_checkPatterns == cells.m_checkPatterns)
            return &set;
    }
    return nullptr;
}

bool CAutoEnumPosition::StartFromDeletions()
{
    CAutoCellsDelAdd& cells = Cells();
    KeptDeletions& kept = CAutoThreadScratch<KeptDeletions>::Get();
    if (const Deletions* found = FindDeletions(kept)) {
        cells.CopyFrom(*found->m_pCells);
        // A refused set of deletions is kept too, so asking for it again fails without repeating
        // the work.
        return !found->m_stopped;
    }
    cells.Clear();
    cells.AdvanceRun();
    bool stopped = false;
    // Each slot's collection empties the map first: its cells are made once for the whole choice.
    CAutoMapIDCellEx held;
    for (const CAutoTimeSlot& slot : m_pChoice->m_deleteSlots) {
        cells.CollectCellsAt(*m_pGroup, slot, held);
        // After the first refusal the remaining slots are left alone. The cells are then only
        // partly changed, but the caller gives up and places nothing on them.
        if (CAutoCellsDelAdd::IsStop(cells.DeleteCells(held, slot, true))) {
            stopped = true;
            break;
        }
    }
    // Enough for the delete slots of the choices a search makes at a group's slots.
    constexpr size_t kKeptSets = 64;
    Deletions* set = nullptr;
    if (kept.m_sets.size() < kKeptSets) {
        set = &kept.m_sets.emplace_back();
        set->m_pCells = std::make_unique<CAutoCellsDelAdd>(cells.GetParent());
    } else {
        set = &kept.m_sets[kept.m_next];
        // Once 64 sets are kept they are overwritten in turn: after index 63 comes 0 again.
        kept.m_next = (kept.m_next + 1) % kKeptSets;
    }
    set->m_owner = m_serial;
    set->m_pCells->CopyFrom(cells);
    set->m_slots = m_pChoice->m_deleteSlots;
    set->m_checkConflicts = cells.m_checkConflicts;
    set->m_checkPatterns = cells.m_checkPatterns;
    set->m_stopped = stopped;
    return !stopped;
}

bool CAutoEnumPosition::Stopped()
{
    // Once a stop has been seen it holds for the rest of the run and the engine is not asked
    // again. RunChoice resets it at its start.
    if (!m_stopped)
        m_stopped = m_pEngine->IsStopRequested();
    return m_stopped;
}

bool CAutoEnumPosition::Place(Step step)
{
    CAutoChooseData& choice = *m_pChoice;
    while (step != Step::kComplete) {
        if (choice.m_depth == 0)
            return false;
        CAutoAlternatives& innermost = *choice.m_levels[choice.m_depth - 1];
        // An alternative that failed may have left the cells half changed. They go back to the
        // mark before the next index is taken; after kOpened there is nothing to undo, as the new
        // level has not acted yet.
        if (step == Step::kFailed && innermost.m_mark)
            innermost.m_mark->Undo();
        int index = 0;
        // A stop request is treated like a level with no alternatives left: the levels close one
        // by one until the depth is 0 and the loop returns false.
        if (Stopped() || !innermost.m_choice->Next(index)) {
            choice.CloseInnermost();
            step = Step::kFailed;
        } else {
            step = TryAlternative(innermost, index);
        }
    }
    return true;
}

CAutoEnumPosition::CAutoAlternatives& CAutoEnumPosition::NextAlternatives()
{
    // Levels are held by pointer, so references to open levels stay valid when this list grows.
    std::vector<std::unique_ptr<CAutoAlternatives>>& levels = m_pChoice->m_levels;
    if (m_pChoice->m_depth == levels.size())
        levels.push_back(std::make_unique<CAutoAlternatives>());
    // This only prepares storage; the depth rises in Open. A caller that finds no alternatives can
    // return kFailed without closing anything, and the failure goes to the level that is still
    // innermost.
    CAutoAlternatives& next = *levels[m_pChoice->m_depth];
    next.m_slots.clear();
    next.m_objects.clear();
    return next;
}

CAutoEnumPosition::Step CAutoEnumPosition::Open(CAutoAlternatives& alternatives, CAutoAlternatives::Kind kind,
                                                int count, bool marked)
{
    alternatives.m_kind = kind;
    // The mark is asked for by levels whose alternatives change the cells themselves: removals,
    // windows and objects. Set slots, candidates and days of a span only lead on to such levels.
    if (marked)
        alternatives.m_mark.emplace(Cells());
    alternatives.m_choice.emplace(*m_pChoice, count);
    ++m_pChoice->m_depth;
    return Step::kOpened;
}

CAutoEnumPosition::Step CAutoEnumPosition::TryAlternative(CAutoAlternatives& alternatives, int index)
{
    const auto at = static_cast<size_t>(index);
    const int level = alternatives.m_level;
    CAutoIDInfo* record = alternatives.m_pRecord;
    switch (alternatives.m_kind) {
    case CAutoAlternatives::kSetSlots:
        return Alternative(level, m_pChoice->m_addSets[static_cast<size_t>(level)][at]);
    case CAutoAlternatives::kCandidates:
        record = CandidatesAt(alternatives.m_slot)[at];
        // m_nextClosed is true only if the next add set exists, so level + 1 is a valid index in
        // LeavesClosed.
        if (alternatives.m_nextClosed && LeavesClosed(level + 1, record, alternatives.m_slot))
            return Step::kFailed;
        return PlaceCandidate(level, record, alternatives.m_slot);
    case CAutoAlternatives::kRemovals:
        if (CAutoCellsDelAdd::IsStop(Cells().DeleteLessonBlock(record, alternatives.m_slots[at], {})))
            return Step::kFailed;
        // Goes back to the same test with one block fewer. If the record still has no room,
        // another removals level opens below this one, and so on until there is room or
        // CollectRemovals finds nothing more.
        return PlaceCandidate(level, record, alternatives.m_slot);
    case CAutoAlternatives::kSpanDays:
        return PlaceAt(level, record, alternatives.m_slots[at]);
    case CAutoAlternatives::kWindows:
        return PlaceWindow(level, record, alternatives.m_slots[at]);
    case CAutoAlternatives::kObjects: {
        const int result = AddUse(record, alternatives.m_slot, alternatives.m_collection, alternatives.m_objects[at]);
        // A choice of one object must add a use of its own, so an object already in use there
        // counts as a failure. TakeAll accepts that case.
        if (CAutoCellsDelAdd::IsStop(result) || (result & CAutoCellsDelAdd::kAlreadyThere) != 0)
            return Step::kFailed;
        return PlaceLinked(1, level, record, alternatives.m_slot, alternatives.m_collection, alternatives.m_part);
    }
    }
    return Step::kFailed;
}

CAutoEnumPosition::Step CAutoEnumPosition::NextLevel(int level)
{
    // Sets are taken in index order, and the combination is complete once the last one has been
    // passed.
    if (level + 1 < static_cast<int>(m_pChoice->m_addSets.size())) {
        CAutoAlternatives& next = NextAlternatives();
        next.m_level = level + 1;
        const auto count = static_cast<int>(m_pChoice->m_addSets[static_cast<size_t>(level + 1)].size());
        return Open(next, CAutoAlternatives::kSetSlots, count, false);
    }
    if (!m_pChoice->m_replay)
        return Step::kComplete;
    // The replay has rebuilt the combination served last: the innermost level moves on.
    m_pChoice->m_replay = false;
    // Failing here is deliberate: reporting kComplete would serve the same combination twice.
    return Step::kFailed;
}

bool CAutoEnumPosition::IsClosed(int level)
{
    // Past the last set there is nothing left to fill, so the answer is false and the search may
    // complete. An existing set without slots, in contrast, is closed.
    if (level >= static_cast<int>(m_pChoice->m_addSets.size()))
        return false;
    for (const CAutoTimeSlot& slot : m_pChoice->m_addSets[static_cast<size_t>(level)]) {
        const CAutoCellDelAdd* changes = Cells().FindDelta(slot);
        // A slot keeps the set open if a lesson added by this combination already covers it or if
        // some record could still be placed there.
        if ((changes && !changes->m_addedRecords.empty()) || !CandidatesAt(slot).empty())
            return false;
    }
    return true;
}

bool CAutoEnumPosition::LeavesClosed(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot) const
{
    if (!KeepsToDay(record))
        return false;
    // Its windows' starts run up to the slot, and their lessons move with them: the lessons of a
    // block at lesson 0 are walked once for both ends.
    const LessonRange atStart = PlacementLessons(record, 0);
    // For a single record of length 2 and slot lesson 5, the block at lesson 0 covers 0 to 1 and
    // the starts run from 4 to 5, so the windows together cover lessons 4 to 6.
    const LessonRange windows{atStart.first + slot.m_lesson - record->m_length + 1, atStart.last + slot.m_lesson};
    return Misses(m_pChoice->m_addSets[static_cast<size_t>(level)], slot.m_day, windows);
}

bool CAutoEnumPosition::BlockLeavesClosed(int level, CAutoIDInfo* record, const CAutoTimeSlot& first)
{
    if (level >= static_cast<int>(m_pChoice->m_addSets.size()) || !KeepsToDay(record))
        return false;
    const std::vector<CAutoTimeSlot>& slots = m_pChoice->m_addSets[static_cast<size_t>(level)];
    // The lesson comparison comes first because it needs no look at the cells or candidates, and
    // IsClosed runs only when the block misses the set.
    return Misses(slots, first.m_day, PlacementLessons(record, first.m_lesson)) && IsClosed(level);
}

CAutoEnumPosition::Step CAutoEnumPosition::Alternative(int level, const CAutoTimeSlot& slot)
{
    const CAutoCellDelAdd* changes = Cells().FindDelta(slot);
    // A block placed for an earlier set may already cover this slot. Nothing more is placed for
    // this set then.
    if (changes && !changes->m_addedRecords.empty())
        return NextLevel(level);
    const std::vector<CAutoIDInfo*>& candidates = CandidatesAt(slot);
    if (candidates.empty())
        return Step::kFailed;
    CAutoAlternatives& next = NextAlternatives();
    next.m_level = level;
    next.m_slot = slot;
    // Worked out once for all candidates. The cells return to this state between them, because the
    // levels below undo their own changes.
    next.m_nextClosed = IsClosed(level + 1);
    return Open(next, CAutoAlternatives::kCandidates, static_cast<int>(candidates.size()), false);
}

CAutoEnumPosition::Step CAutoEnumPosition::PlaceCandidate(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot)
{
    const int placed = record->m_pLessonGroup->m_occupiedWeight + Cells().GetAmount(record);
    // A span below 2 counts as one day. With length 2, no span and day weight 1, needed is 2; a
    // quantity of 6 with 5 placed is too small, since 7 would be used. A removal that lowers the
    // amount by 2 leaves 3 placed, and 5 fits.
    const int needed = record->m_length * std::max(1, record->m_span) * m_pEngine->GetDayWeight(slot.m_day);
    const auto own = Cells().m_amounts.find(record);
    const bool takenAway = own != Cells().m_amounts.end() && own->second < 0;
    // With m_bConstraintsOnly, free quantity is not enough: the record must have a negative
    // balance in this combination, so a block is only ever moved and not added on top.
    if (record->m_quantity >= needed + placed && (!m_pEngine->m_bConstraintsOnly || takenAway))
        return record->m_span < 2 ? PlaceAt(level, record, slot) : PlaceOnDays(level, record, slot);

    CAutoAlternatives& next = NextAlternatives();
    CollectRemovals(record, slot.m_timeScale, next.m_slots);
    if (next.m_slots.empty())
        return Step::kFailed;
    next.m_level = level;
    next.m_pRecord = record;
    next.m_slot = slot;
    return Open(next, CAutoAlternatives::kRemovals, static_cast<int>(next.m_slots.size()), true);
}

void CAutoEnumPosition::CollectRemovals(CAutoIDInfo* record, int timeScale, std::vector<CAutoTimeSlot>& out)
{
    const CAutoCellsDelAdd& cells = m_pChoice->m_cells;
    int day = -1;
    int next = 0;
    // The slots come sorted by day, time scale and lesson, so within the wanted time scale the
    // lessons of a day rise, which the stepping by block length depends on.
    for (const CAutoTimeSlot& slot : GetRecordSlots(record)) {
        if (slot.m_timeScale != timeScale)
            continue;
        if (slot.m_day != day) {
            day = slot.m_day;
            next = 0;
        }
        // Cuts a run of lessons into blocks that do not overlap. With length 2 and lessons 3, 4, 5
        // and 6, the starts are 3 and 5.
        if (slot.m_lesson < next)
            continue;
        if (!cells.IsDeletedAt(record, slot) && !cells.IsAddedAt(record, slot))
            out.push_back(slot);
        // Moves on even if the block was left out as deleted or added, so the starts after it stay
        // the same whatever the combination has changed.
        next = slot.m_lesson + record->m_length;
    }
}

const std::vector<CAutoTimeSlot>& CAutoEnumPosition::GetRecordSlots(CAutoIDInfo* record)
{
    // The list is built on the first request and then reused. It reads m_slotCells and not the
    // choice's cells, which is why CollectRemovals tests for the combination's own deletions and
    // additions.
    const auto [entry, made] = m_recordSlots.try_emplace(record);
    std::vector<CAutoTimeSlot>& slots = entry->second;
    if (!made)
        return slots;
    for (int day = 0; day < m_slotCells.GetDays(); ++day) {
        for (const CAutoSlotCell* place = m_slotCells.GetDayHead(day); place; place = place->m_pNext) {
            if (place->m_cells.Contains(record))
                slots.push_back(place->m_slot);
        }
    }
    std::sort(slots.begin(), slots.end(), [](const CAutoTimeSlot& a, const CAutoTimeSlot& b) {
        return std::tie(a.m_day, a.m_timeScale, a.m_lesson) < std::tie(b.m_day, b.m_timeScale, b.m_lesson);
    });
    return slots;
}

CAutoEnumPosition::Step CAutoEnumPosition::PlaceOnDays(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot)
{
    CAutoAlternatives& next = NextAlternatives();
    std::vector<CAutoTimeSlot>& starts = next.m_slots;
    // A block runs forward over its days, so to cover the slot it may start there or up to m_span
    // - 1 days of the same name earlier. A span of 3 gives at most three starts, fewer if the
    // earlier days run out.
    starts.push_back(slot);
    for (CAutoTimeSlot day = m_pEngine->GetPrevSameName(slot);
         !day.IsNone() && static_cast<int>(starts.size()) < record->m_span; day = m_pEngine->GetPrevSameName(day))
        starts.push_back(day);
    next.m_level = level;
    next.m_pRecord = record;
    return Open(next, CAutoAlternatives::kSpanDays, static_cast<int>(starts.size()), false);
}

void CAutoEnumPosition::CollectWindows(CAutoIDInfo* record, const CAutoTimeSlot& slot, std::vector<CAutoTimeSlot>& out)
{
    m_windowHeap.Clear();
    // Tries each start whose block covers the slot: for lesson 5 and length 3 these are 3, 4 and
    // 5. Starts before lesson 0 or with an end outside the valid slots are passed over.
    for (int start = slot.m_lesson - record->m_length + 1; start <= slot.m_lesson; ++start) {
        const CAutoTimeSlot first(start, slot.m_day, slot.m_timeScale);
        const CAutoTimeSlot last(start + record->m_length - 1, slot.m_day, slot.m_timeScale);
        if (start < 0 || !first.IsValid(*m_pEngine) || !last.IsValid(*m_pEngine))
            continue;
        int cost = 0;
        bool free = true;
        for (CAutoTimeSlot lesson = first; free && lesson.m_lesson <= last.m_lesson; ++lesson.m_lesson) {
            int lessonCost = 0;
            // One lesson without an entry for the record rules out the window. The cost only
            // orders the windows that remain and rejects none.
            free = RecordCostsAt(lesson).Lookup(record, lessonCost);
            cost += lessonCost;
        }
        if (free)
            m_windowHeap.Push(first, cost);
    }
    m_windowHeap.DrainInto(out);
}

CAutoEnumPosition::Step CAutoEnumPosition::PlaceAt(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot)
{
    CAutoAlternatives& next = NextAlternatives();
    CollectWindows(record, slot, next.m_slots);
    if (next.m_slots.empty())
        return Step::kFailed;
    next.m_level = level;
    next.m_pRecord = record;
    return Open(next, CAutoAlternatives::kWindows, static_cast<int>(next.m_slots.size()), true);
}

CAutoEnumPosition::Step CAutoEnumPosition::PlaceWindow(int level, CAutoIDInfo* record, const CAutoTimeSlot& first)
{
    // A lesson the patterns forbid refuses the block wherever the combination stands, and choices
    // come back to the same blocks again and again.
    const bool patterns = Cells().m_checkPatterns != 0;
    if (patterns && m_forbiddenBlocks.contains({record, first.GetKey()}))
        return Step::kFailed;
    // Neither the block, a Simultaneously chain's many lessons and their uses, nor the objects after
    // it would open the next level.
    if (BlockLeavesClosed(level + 1, record, first))
        return Step::kFailed;
    CAutoIDInfo* start = record;
    // The required and chosen objects are walked from the chain's first member, whichever member
    // was the candidate, so the start must be known before a block is replayed or placed.
    CAutoTimeSlot at = first;
    if (!FindChainStart(record, first, start, at))
        return Step::kFailed;
    std::vector<PlacedBlock>& levels = m_pPlacedBlocks->m_levels;
    if (levels.size() <= static_cast<size_t>(level))
        levels.resize(static_cast<size_t>(level) + 1);
    // Each add set has one entry, holding the block last recorded there. The reference stays valid
    // to the end of the method, since nothing called below resizes this list.
    PlacedBlock& placed = levels[static_cast<size_t>(level)];
    if (ReplaysBlock(placed, record, first)) {
        placed.m_recording.Replay(Cells());
    } else {
        // The recording has to start before the first change and end after pass 0, so that a
        // replay brings back the lessons together with their required objects.
        placed.m_recording.Start(Cells());
        bool anyMember = false;
        if (!PlaceBlock(level, record, first, start, at, anyMember)) {
            placed.m_recording.Abandon();
            return Step::kFailed;
        }
        placed.m_recording.Finish();
        placed.m_pRecord = record;
        placed.m_first = first.GetKey();
        placed.m_anyMember = anyMember;
        placed.m_choosesNothing = ChoosesNothing(start);
    }
    // The objects of pass 1 stay outside the recording, because each of them is an alternative of
    // its own.
    return placed.m_choosesNothing ? NextLevel(level) : PlaceLinked(1, level, start, at, -1, 1);
}

bool CAutoEnumPosition::ReplaysBlock(const PlacedBlock& placed, CAutoIDInfo* record, const CAutoTimeSlot& first)
{
    const CAutoIDInfo* other = placed.m_pRecord;
    // The recording is usable only at the same first slot and on cells it matches, as the effects
    // of a block depend on what is already there.
    if (placed.m_first != first.GetKey() || !other || !placed.m_recording.Matches(Cells()))
        return false;
    // Another member of a Simultaneously chain may stand in for the recorded one, since adding
    // either lays the whole chain. Time scale, length and span must agree, so that both describe
    // the same block.
    return record == other || (placed.m_anyMember && record->m_pChainHead == other->m_pChainHead &&
                               record->m_timeScale == first.m_timeScale && record->m_length == other->m_length &&
                               record->m_span == other->m_span);
}

bool CAutoEnumPosition::PlaceBlock(int level, CAutoIDInfo* record, const CAutoTimeSlot& first, CAutoIDInfo* start,
                                   const CAutoTimeSlot& at, bool& anyMember)
{
    const int removed = Cells().m_removedCount;
    const int added = Cells().AddLessonBlock(record, first, {});
    if (CAutoCellsDelAdd::IsStop(added)) {
        // Only refusals by pattern are remembered. Other stops are not entered, so the block is
        // tried again when the cells differ.
        if (Cells().m_checkPatterns != 0 && (added & CAutoCellsDelAdd::kForbidden) != 0)
            m_forbiddenBlocks.insert({record, first.GetKey()});
        return false;
    }
    // The objects add no lessons: a next level that the lessons leave without a way is not worth them.
    if (IsClosed(level + 1))
        return false;
    // Each member's conflicts are counted apart from the chain's: when none has any, the order in
    // which the members come changes nothing. The online gap looks at other lessons of the day,
    // among them longer members' lessons added before or after.
    const bool onlineGap = Cells().m_checkConflicts != 0 && m_pEngine->m_nOnlineGap > 0;
    // Besides kAdded the result may carry no other flag, and the count of removals must be
    // unchanged; otherwise the outcome could depend on which member was added first.
    anyMember = record->GetChainKind() == CObjSet::SET_SIMULTANEOUS && record->m_timeScale == first.m_timeScale &&
                !onlineGap && (added & ~CAutoCellsDelAdd::kAdded) == 0 && Cells().m_removedCount == removed;
    // In pass 0, kComplete means only that all required objects were taken, not that the
    // combination is finished.
    return PlaceLinked(0, level, start, at, -1, 1) != Step::kFailed;
}

bool CAutoEnumPosition::FindChainStart(CAutoIDInfo* record, const CAutoTimeSlot& first, CAutoIDInfo*& start,
                                       CAutoTimeSlot& at) const
{
    start = record;
    at = first;
    switch (record->GetChainKind()) {
    case CObjSet::SET_SIMULTANEOUS:
        start = ChainFirst(record);
        return true;
    case CObjSet::SET_CONSECUTIVE:
        start = ChainFirst(record);
        // A Consecutively member with offset 2 placed at lesson 6 has its chain start at lesson 4
        // of the same day.
        at.m_lesson -= record->m_offset;
        return true;
    case CObjSet::SET_SUCCESSIVE:
        start = ChainFirst(record);
        // For a Successive chain the offset counts days, not lessons. If there are not enough
        // earlier days, the placement fails.
        return at.PrevDays(*m_pEngine, record->m_offset);
    default:
        return true;
    }
}

CAutoEnumPosition::Step CAutoEnumPosition::PlaceLinked(int pass, int level, CAutoIDInfo* record,
                                                       const CAutoTimeSlot& slot, int collection, int part)
{
    const int count = record->m_exCollections.GetCount();
    // The walk goes on after the given collection, so callers pass -1 to begin a record, and a
    // chosen object's level passes its own collection to continue behind it.
    for (++collection; collection < count; ++collection) {
        // m_chooseOne doubles as the pass number: 0 marks collections taken whole, 1 those from
        // which one object is chosen.
        if (record->m_exCollections.GetAt(collection).m_objects.m_chooseOne != pass)
            continue;
        // Pass 0 opens no level, and lists its objects in the storage of the next one.
        CAutoAlternatives& next = NextAlternatives();
        if (!CollectObjects(record, slot, collection, next.m_objects))
            return Step::kFailed;
        if (pass == 0)
            return TakeAll(level, record, slot, collection, part, next.m_objects);
        next.m_level = level;
        next.m_pRecord = record;
        next.m_slot = slot;
        next.m_collection = collection;
        next.m_part = part;
        return Open(next, CAutoAlternatives::kObjects, static_cast<int>(next.m_objects.size()), true);
    }
    return PlaceNextMember(pass, level, record, slot, part);
}

CAutoEnumPosition::Step CAutoEnumPosition::PlaceNextMember(int pass, int level, CAutoIDInfo* record,
                                                           const CAutoTimeSlot& slot, int part)
{
    const int kind = record->GetChainKind();
    const bool together = kind == CObjSet::SET_SIMULTANEOUS || kind == CObjSet::SET_CONSECUTIVE;
    // Simultaneous and Consecutively chains finish all members on one day before the span moves to
    // the next. A Successive chain does the reverse: with spans 2 and 1, the first member takes
    // two days and the second the day after.
    if (together && record->m_pNext) {
        CAutoTimeSlot next = slot;
        if (kind == CObjSet::SET_CONSECUTIVE)
            next.m_lesson += record->m_length;
        next.m_timeScale = record->m_pNext->m_timeScale;
        return PlaceLinked(pass, level, record->m_pNext, next, -1, part);
    }
    if (part < record->m_span) {
        CAutoTimeSlot next = m_pEngine->GetNextSameName(slot);
        if (next.IsNone())
            return Step::kFailed;
        CAutoIDInfo* member = record;
        if (together) {
            member = ChainFirst(record);
            // The record is the last member here, so its offset leads back to the chain's start:
            // from lesson 6 with offset 2, the next day begins at lesson 4.
            if (kind == CObjSet::SET_CONSECUTIVE)
                next.m_lesson -= record->m_offset;
        }
        return PlaceLinked(pass, level, member, next, -1, part + 1);
    }
    if (kind == CObjSet::SET_SUCCESSIVE && record->m_pNext) {
        CAutoTimeSlot next = m_pEngine->GetNextSameName(slot);
        if (next.IsNone())
            return Step::kFailed;
        next.m_timeScale = record->m_pNext->m_timeScale;
        return PlaceLinked(pass, level, record->m_pNext, next, -1, 1);
    }
    if (pass == 0)
        return Step::kComplete;
    return NextLevel(level);
}

bool CAutoEnumPosition::CollectObjects(CAutoIDInfo* record, const CAutoTimeSlot& slot, int collection, Objects& out)
{
    const CAutoExObjects& objects = record->m_exCollections.GetAt(collection).m_objects;
    // Cleared first because an early return below can leave entries of the previous call in this
    // shared heap.
    m_objectHeap.Clear();
    for (const auto& [object, notes] : objects.GetObjects()) {
        int cost = 0;
        bool free = true;
        for (CAutoTimeSlot lesson = slot; free && lesson.m_lesson < slot.m_lesson + record->m_length; ++lesson.m_lesson) {
            int lessonCost = 0;
            free = GetObjectCost(object, lesson, lessonCost);
            cost += lessonCost;
        }
        if (free)
            m_objectHeap.Push(object, cost);
        else if (objects.m_chooseOne == 0)
            return false;
    }
    m_objectHeap.DrainInto(out);
    return !out.empty();
}

int CAutoEnumPosition::AddUse(CAutoIDInfo* record, const CAutoTimeSlot& slot, int collection, CAutoExObjectInfo* object)
{
    CAutoCellNotes notes;
    // The object was listed from this same collection, so the lookup finds its notes.
    record->m_exCollections.GetAt(collection).m_objects.Lookup(object, notes);
    return Cells().AddExclusiveUseBlock(record, slot, object, notes);
}

CAutoEnumPosition::Step CAutoEnumPosition::TakeAll(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot,
                                                   int collection, int part, const Objects& objects)
{
    // Its only caller is a pass 0, whose window restores the cells when it fails.
    for (CAutoExObjectInfo* object : objects) {
        if (CAutoCellsDelAdd::IsStop(AddUse(record, slot, collection, object)))
            return Step::kFailed;
    }
    // Must come after the loop: the call may reuse the storage that objects refers to, and
    // NextAlternatives clears it.
    return PlaceLinked(0, level, record, slot, collection, part);
}
