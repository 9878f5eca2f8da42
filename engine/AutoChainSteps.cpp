/*
 * Builds the moves that longer chains are assembled from, each handed out with one reference or as
 * null when a cell operation refuses. CollectBlocks reads lessons from the engine's cells as
 * blocks; TakeOut and Relocate start a new move from such blocks, while Place and Shift work on a
 * copy and leave the move they are given unchanged. FindLeftOut reads from a move which lesson
 * still lacks a place, so that it can be passed on to Place. Results of the cell operations are
 * accumulated, and the first stop ends a step.
 */
#include "engine/AutoChainSteps.h"

#include "engine/AutoCellEx.h"
#include "engine/AutoCells.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEngine.h"
#include "engine/AutoExCollections.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"

namespace {

// The slot the given number of periods after the first on its day.
CAutoTimeSlot Later(const CAutoTimeSlot& first, int periods)
{
    return {first.m_lesson + periods, first.m_day, first.m_timeScale};
}

}  // namespace

// False as well for a block whose periods could not all be gathered, such as one from FindLeftOut
// with 1 of 2 periods.
bool CAutoChainSteps::Block::IsWhole() const
{
    return static_cast<int>(m_objects.size()) == m_pRecord->m_length;
}

bool CAutoChainSteps::IsPlain(const CAutoIDInfo& record)
{
    return record.m_pChainHead == nullptr && record.m_pFirst == nullptr && record.m_span < 2 &&
           record.m_pLessonGroup != nullptr;
}

std::vector<CAutoTimeSlot> CAutoChainSteps::Places(const CAutoEngine& engine, const CAutoIDInfo& record)
{
    std::vector<CAutoTimeSlot> places;
    const int scale = record.m_timeScale;
    for (int day = 0; day < engine.GetDayCount(); ++day) {
        const int lessons = engine.GetDayLessonCount(scale, day);
        // The whole block has to fit on the day: with 6 lessons and a length of 2 the last start
        // is lesson 4. A day shorter than the block gives no place.
        for (int lesson = 0; lesson + record.m_length <= lessons; ++lesson)
            places.emplace_back(lesson, day, scale);
    }
    return places;
}

void CAutoChainSteps::CollectBlocks(const CAutoEngine& engine, const CAutoGroup& group, std::vector<Block>& out)
{
    for (const auto& member : group.m_members) {
        CAutoIDInfo* record = member.first;
        if (!IsPlain(*record))
            continue;
        const CAutoGroup& own = *record->m_pLessonGroup;
        // A block of several periods holds the record at each: the next block starts after it.
        CAutoTimeSlot coveredUntil(-1, -1, -1);
        for (const CAutoTimeSlot& first : Places(engine, *record)) {
            // With a length of 2 and a block found at lesson 1, coveredUntil is lesson 3 of that
            // day: lesson 2 is skipped and lesson 3 is tried again. Without this, four periods in
            // a row would give three overlapping blocks instead of two.
            if (first.m_day == coveredUntil.m_day && first.m_lesson < coveredUntil.m_lesson)
                continue;
            Block block{record, first, {}};
            for (int period = 0; period < record->m_length; ++period) {
                const CAutoSlotCell* cells = own.m_cells.FindSlot(Later(first, period));
                const CAutoCellEx* cell = cells ? cells->m_cells.Find(record) : nullptr;
                // A period without the record ends the gathering, and the incomplete block is
                // dropped without moving coveredUntil, so the next start is still tried.
                if (cell == nullptr)
                    break;
                block.m_objects.push_back(cell->m_objects);
            }
            if (!block.IsWhole())
                continue;
            coveredUntil = Later(first, record->m_length);
            out.push_back(std::move(block));
        }
    }
}

bool CAutoChainSteps::TakeOutInto(CAutoMove& move, const Block& block)
{
    // The map holds this one record, so nothing else in the slot is named for deletion. The block
    // needs at least one period, since the objects of the first are read.
    CAutoMapIDCellEx own;
    own.GetOrCreate(block.m_pRecord)->m_objects.Assign(block.m_objects.front());
    return !CAutoCellsDelAdd::IsStop(move.DeleteCells(own, block.m_first, true));
}

CAutoMove* CAutoChainSteps::TakeOut(CAutoEngine& engine, const Block& block)
{
    auto* taken = new CAutoMove(&engine);
    taken->AddRef();
    taken->m_depth = 1;
    if (!TakeOutInto(*taken, block)) {
        taken->Release();
        return nullptr;
    }
    return taken;
}

CAutoMove* CAutoChainSteps::Relocate(CAutoEngine& engine, const std::vector<Relocation>& relocations)
{
    auto* move = new CAutoMove(&engine);
    move->AddRef();
    move->m_depth = 1;
    // Every lesson leaves before one is placed, so two lessons can trade slots without meeting
    // each other halfway.
    for (const Relocation& relocation : relocations) {
        if (!TakeOutInto(*move, relocation.block)) {
            move->Release();
            return nullptr;
        }
    }
    for (size_t i = 0; i < relocations.size() && move != nullptr; ++i) {
        CAutoMove* next = Place(*move, relocations[i].block, relocations[i].to);
        // Place returned a copy or null, so the predecessor is released in both cases. A null ends
        // the loop and becomes the result.
        move->Release();
        move = next;
    }
    return move;
}

// Returns how many records have a negative net amount, and leaves the block untouched when there
// are none. Callers must check IsWhole before placing the block, because a lesson that is not
// plain comes back with its record alone.
int CAutoChainSteps::FindLeftOut(const CAutoMove& move, Block& out)
{
    int count = 0;
    for (const auto& [record, amount] : move.m_amounts) {
        if (amount < 0 && count++ == 0)
            out = Block{record, {}, {}};
    }
    if (count == 0 || !IsPlain(*out.m_pRecord))
        return count;
    CAutoIDInfo* record = out.m_pRecord;
    // Its first block taken out, by slot in key order: by time scale, then day, then lesson.
    for (const auto& [key, changes] : move.GetSlots()) {
        const auto deleted = changes->m_deletedRecords.find(record);
        if (deleted == changes->m_deletedRecords.end() || deleted->second.m_first == 0)
            continue;
        const CAutoTimeSlot slot = CAutoTimeSlot::FromKey(key);
        // The periods must follow each other on one day. Deletions at lessons 3 and 5 for a length
        // of 2 stop here with one period, so the block is not whole.
        if (!out.m_objects.empty() && slot != Later(out.m_first, static_cast<int>(out.m_objects.size())))
            break;
        if (out.m_objects.empty())
            out.m_first = slot;
        const CAutoCellEx* cell = changes->m_deletedCells.Find(record);
        // A period without a deleted cell still counts, with no objects, so that positions in the
        // list stay equal to offsets from the first slot.
        out.m_objects.push_back(cell ? cell->m_objects : CAutoExObjects());
        if (out.IsWhole())
            break;
    }
    return count;
}

bool CAutoChainSteps::IsFree(const CAutoMove& move, CAutoExObjectInfo* object, const CAutoTimeSlot& first, int length)
{
    for (int period = 0; period < length; ++period) {
        const CAutoTimeSlot slot = Later(first, period);
        // The object's own occupancy is tested first; the cells of its group are counted under the
        // move, so lessons the move took away no longer stand in the way. An object without a
        // group has only its occupancy to pass.
        if (object->m_occupancy.at(static_cast<size_t>(slot.m_timeScale)).TestBit(slot.m_day, slot.m_lesson) != 0 ||
            (object->m_pGroup != nullptr && move.CountOverlappingCells(*object->m_pGroup, slot) > 0))
            return false;
    }
    return true;
}

std::vector<CAutoExObjects> CAutoChainSteps::UsesAt(const CAutoMove& move, const Block& block, const CAutoTimeSlot& to)
{
    // Starts from the block's own objects and edits this copy, while the loops go on reading the
    // unchanged block.
    std::vector<CAutoExObjects> uses = block.m_objects;
    const int length = static_cast<int>(uses.size());
    for (const auto& [object, notes] : block.m_objects.front().GetObjects()) {
        const CAutoExCollection* owner = notes.m_pOwner;
        // Only an object chosen from alternatives can be exchanged. Others stay even when they are
        // not free, and adding them later decides whether the step is refused.
        if (owner == nullptr || owner->m_objects.m_chooseOne == 0 || IsFree(move, object, to, length))
            continue;
        for (const auto& [other, otherNotes] : owner->m_objects.GetObjects()) {
            if (other == object || block.m_objects.front().Contains(other) || !IsFree(move, other, to, length))
                continue;
            for (CAutoExObjects& period : uses) {
                CAutoCellNotes held;
                // The substitute takes over the notes of the object it replaces, and only in
                // periods that held that object. If no alternative is free, the original stays.
                if (period.Lookup(object, held)) {
                    period.Remove(object);
                    period.SetAt(other, held);
                }
            }
            break;
        }
    }
    return uses;
}

CAutoMove* CAutoChainSteps::Place(const CAutoMove& move, const Block& block, const CAutoTimeSlot& to)
{
    auto* child = new CAutoMove(move);
    child->AddRef();
    int result = child->AddLessonBlock(block.m_pRecord, to, {});
    // The lesson's own lessons there are gone now: its rooms are free there unless others hold them.
    const std::vector<CAutoExObjects> uses =
        CAutoCellsDelAdd::IsStop(result) ? block.m_objects : UsesAt(*child, block, to);
    // Uses go in period by period, after the lesson itself. When adding the lesson was refused,
    // the loop does not run at all.
    for (size_t period = 0; period < uses.size() && !CAutoCellsDelAdd::IsStop(result); ++period) {
        const CAutoTimeSlot slot = Later(to, static_cast<int>(period));
        CAutoCellsDelAdd::AccumulateResult(child->AddCellExclusiveUses(block.m_pRecord, slot, uses[period]), result);
    }
    if (CAutoCellsDelAdd::IsStop(result)) {
        child->Release();
        return nullptr;
    }
    return child;
}

CAutoMove* CAutoChainSteps::Shift(const CAutoMove& move, const Block& block, int by)
{
    CAutoIDInfo* record = block.m_pRecord;
    const int length = static_cast<int>(block.m_objects.size());
    const bool later = by > 0;
    // For periods 2 to 4, a shift by 1 leaves 2, gains 5 and looks beyond at 6; a shift by -1
    // leaves 4, gains 1 and looks beyond at 0.
    const CAutoTimeSlot left = later ? block.m_first : Later(block.m_first, length - 1);
    const CAutoTimeSlot gained = later ? Later(block.m_first, length) : Later(block.m_first, -1);
    const CAutoTimeSlot beyond = later ? Later(gained, 1) : Later(gained, -1);
    const CAutoGroup& own = *record->m_pLessonGroup;
    // The gained slot must exist, but the one beyond may lie off the day, in which case there is
    // no neighbour to run into.
    if (!gained.IsValid(*record->m_pEngine) ||
        (beyond.IsValid(*record->m_pEngine) && move.IsPresentAt(own, record, beyond)))
        return nullptr;
    const CAutoExObjects& objects = later ? block.m_objects.front() : block.m_objects.back();
    auto* child = new CAutoMove(move);
    child->AddRef();
    // The uses are deleted while the lesson is still in the slot, and the lesson after them.
    int result = child->DeleteCellExclusiveUses(record, left, objects);
    if (!CAutoCellsDelAdd::IsStop(result))
        CAutoCellsDelAdd::AccumulateResult(child->DeleteLesson(record, left, {}), result);
    if (!CAutoCellsDelAdd::IsStop(result)) {
        const int added = child->AddLesson(record, gained, {});
        // Present there already, it would merge with the block.
        const bool merges = (added & CAutoCellsDelAdd::kAlreadyThere) != 0;
        CAutoCellsDelAdd::AccumulateResult(merges ? CAutoCellsDelAdd::kInvalid : added, result);
    }
    if (!CAutoCellsDelAdd::IsStop(result)) {
        // A block of one period lets UsesAt exchange rooms for the gained period alone; the
        // periods that stay keep what they hold.
        const Block gainedPeriod{record, gained, {objects}};
        CAutoCellsDelAdd::AccumulateResult(
            child->AddCellExclusiveUses(record, gained, UsesAt(*child, gainedPeriod, gained).front()), result);
    }
    if (CAutoCellsDelAdd::IsStop(result)) {
        child->Release();
        return nullptr;
    }
    return child;
}

// Takes null, so the result of Place or Shift can be passed in directly. On true the caller keeps
// its reference; on false the pointer must not be used again. An equal score does not count as
// lower.
bool CAutoChainSteps::Lowers(CAutoMove* move, const CAutoConstraintInstance& problem, const CAutoScore& present)
{
    if (move == nullptr)
        return false;
    if (problem.ComputeScore(move) < present)
        return true;
    move->Release();
    return false;
}
