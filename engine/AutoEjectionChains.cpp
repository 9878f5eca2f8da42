#include "engine/AutoEjectionChains.h"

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

// A move's reference for as long as the holder lives.
struct Held {
    explicit Held(CAutoMove* move) : m_pMove(move) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held()
    {
        if (m_pMove)
            m_pMove->Release();
    }
    CAutoMove* m_pMove;
};

}  // namespace

CAutoEjectionChains::CAutoEjectionChains(CAutoEngine& engine, const CAutoConstraintInstance& problem)
    : m_engine(engine), m_problem(problem)
{
}

CAutoEjectionChains::~CAutoEjectionChains()
{
    for (CAutoMove* start : m_starts)
        start->Release();
}

bool CAutoEjectionChains::IsPlain(const CAutoIDInfo& record)
{
    return record.m_pChainHead == nullptr && record.m_pFirst == nullptr && record.m_span < 2 &&
           record.m_pLessonGroup != nullptr;
}

template <class Visit>
void CAutoEjectionChains::ForEachPlace(const CAutoIDInfo& record, Visit visit) const
{
    const int scale = record.m_timeScale;
    for (int day = 0; day < m_engine.GetDayCount(); ++day) {
        const int lessons = m_engine.GetDayLessonCount(scale, day);
        for (int lesson = 0; lesson + record.m_length <= lessons; ++lesson) {
            if (!visit(CAutoTimeSlot(lesson, day, scale)))
                return;
        }
    }
}

void CAutoEjectionChains::CollectBlocks(const CAutoGroup& group, std::vector<Block>& out) const
{
    for (const auto& member : group.m_members) {
        // A name of its own, which the walk's lambda can capture.
        CAutoIDInfo* record = member.first;
        if (!IsPlain(*record))
            continue;
        const CAutoGroup& own = *record->m_pLessonGroup;
        // A block of several periods holds the record at each: the next block starts after it.
        CAutoTimeSlot coveredUntil(-1, -1, -1);
        ForEachPlace(*record, [&](const CAutoTimeSlot& first) {
            if (first.m_day == coveredUntil.m_day && first.m_lesson < coveredUntil.m_lesson)
                return true;
            Block block{record, first, {}};
            for (int period = 0; period < record->m_length; ++period) {
                const CAutoSlotCell* cells = own.m_cells.FindSlot(Later(first, period));
                const CAutoCellEx* cell = cells ? cells->m_cells.Find(record) : nullptr;
                if (cell == nullptr)
                    return true;
                block.m_objects.push_back(cell->m_objects);
            }
            coveredUntil = Later(first, record->m_length);
            out.push_back(std::move(block));
            return true;
        });
    }
}

int CAutoEjectionChains::FindLeftOut(const CAutoMove& move, Block& out)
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
        if (!out.m_objects.empty() && slot != Later(out.m_first, static_cast<int>(out.m_objects.size())))
            break;
        if (out.m_objects.empty())
            out.m_first = slot;
        const CAutoCellEx* cell = changes->m_deletedCells.Find(record);
        out.m_objects.push_back(cell ? cell->m_objects : CAutoExObjects());
        if (static_cast<int>(out.m_objects.size()) == record->m_length)
            break;
    }
    return count;
}

bool CAutoEjectionChains::IsFree(const CAutoMove& move, CAutoExObjectInfo* object, const CAutoTimeSlot& first,
                                  int length)
{
    for (int period = 0; period < length; ++period) {
        const CAutoTimeSlot slot = Later(first, period);
        if (object->m_occupancy.at(static_cast<size_t>(slot.m_timeScale)).TestBit(slot.m_day, slot.m_lesson) != 0 ||
            (object->m_pGroup != nullptr && move.CountOverlappingCells(*object->m_pGroup, slot) > 0))
            return false;
    }
    return true;
}

std::vector<CAutoExObjects> CAutoEjectionChains::UsesAt(const CAutoMove& move, const Block& block,
                                                        const CAutoTimeSlot& to)
{
    std::vector<CAutoExObjects> uses = block.m_objects;
    const int length = static_cast<int>(uses.size());
    for (const auto& [object, notes] : block.m_objects.front().GetObjects()) {
        const CAutoExCollection* owner = notes.m_pOwner;
        if (owner == nullptr || owner->m_objects.m_chooseOne == 0 || IsFree(move, object, to, length))
            continue;
        for (const auto& [other, otherNotes] : owner->m_objects.GetObjects()) {
            if (other == object || block.m_objects.front().Contains(other) || !IsFree(move, other, to, length))
                continue;
            for (CAutoExObjects& period : uses) {
                CAutoCellNotes held;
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

CAutoMove* CAutoEjectionChains::Place(const CAutoMove& move, const Block& block, const CAutoTimeSlot& to) const
{
    auto* child = new CAutoMove(move);
    child->AddRef();
    int result = child->AddLessonBlock(block.m_pRecord, to, {});
    // The lesson's own lessons there are gone now: its rooms are free there unless others hold them.
    const std::vector<CAutoExObjects> uses =
        CAutoCellsDelAdd::IsStop(result) ? block.m_objects : UsesAt(*child, block, to);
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

bool CAutoEjectionChains::Extend(CAutoMove* move, int displaced, Clock::time_point until,
                                 const std::function<bool(CAutoMove*)>& visit) const
{
    Block leftOut;
    const int open = FindLeftOut(*move, leftOut);
    if (displaced == 0) {
        if (open > 0)
            return true;
        move->AddRef();
        return visit(move);
    }
    // A chain complete sooner was visited at its own length; a lesson of a chain or over several days
    // left out ends the walk from here.
    if (open == 0 || static_cast<int>(leftOut.m_objects.size()) != leftOut.m_pRecord->m_length)
        return true;
    if (Clock::now() >= until)
        return false;
    bool more = true;
    ForEachPlace(*leftOut.m_pRecord, [&](const CAutoTimeSlot& to) {
        const Held child(Place(*move, leftOut, to));
        // A place that leaves more lessons out than before branches the chain instead of moving it on.
        Block next;
        if (child.m_pMove && FindLeftOut(*child.m_pMove, next) <= open)
            more = Extend(child.m_pMove, displaced - 1, until, visit);
        return more;
    });
    return more;
}

void CAutoEjectionChains::MakeStarts()
{
    if (m_problem.m_pGroup == nullptr)
        return;
    const CAutoScore present = m_problem.ComputeScore(nullptr);
    std::vector<Block> blocks;
    CollectBlocks(*m_problem.m_pGroup, blocks);
    for (const Block& block : blocks) {
        const Held taken(new CAutoMove(&m_engine));
        taken.m_pMove->AddRef();
        taken.m_pMove->m_depth = 1;
        CAutoMapIDCellEx own;
        own.GetOrCreate(block.m_pRecord)->m_objects.Assign(block.m_objects.front());
        if (CAutoCellsDelAdd::IsStop(taken.m_pMove->DeleteCells(own, block.m_first, true)))
            continue;
        ForEachPlace(*block.m_pRecord, [&](const CAutoTimeSlot& to) {
            CAutoMove* start = to == block.m_first ? nullptr : Place(*taken.m_pMove, block, to);
            Block leftOut;
            if (start && FindLeftOut(*start, leftOut) > 0 && m_problem.ComputeScore(start) < present)
                m_starts.push_back(start);
            else if (start)
                start->Release();
            return true;
        });
    }
}

bool CAutoEjectionChains::Walk(Clock::time_point until, const std::function<bool(CAutoMove*)>& visit)
{
    if (!m_started) {
        MakeStarts();
        m_started = true;
    }
    for (; m_displaced <= kLongest; ++m_displaced, m_next = 0) {
        for (; m_next < m_starts.size(); ++m_next, m_visited = 0) {
            // A start's chains of one length come in the same order each time: those seen before
            // are passed over.
            size_t seen = 0;
            const auto once = [&](CAutoMove* chain) {
                if (seen++ < m_visited) {
                    chain->Release();
                    return true;
                }
                ++m_visited;
                return visit(chain);
            };
            if (Clock::now() >= until || !Extend(m_starts[m_next], m_displaced, until, once))
                return true;
        }
    }
    return false;
}
