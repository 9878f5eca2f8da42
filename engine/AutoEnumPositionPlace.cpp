#include "engine/AutoEnumPosition.h"

#include "engine/AutoEngine.h"
#include "engine/AutoExCollections.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"
#include "model/ObjSet.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

namespace {

CAutoIDInfo* ChainFirst(CAutoIDInfo* record)
{
    return record->m_pFirst ? record->m_pFirst : record;
}

// A placement of the record adds lessons on its slot's day alone.
bool KeepsToDay(CAutoIDInfo* record)
{
    const int kind = record->GetChainKind();
    const CAutoIDInfo* start = kind == CObjSet::SET_CONSECUTIVE ? ChainFirst(record) : record;
    return kind != CObjSet::SET_SUCCESSIVE && record->m_span < 2 && start->m_span < 2;
}

}  // namespace

int CAutoEnumPosition::RunChoice(CAutoChooseData& choice)
{
    m_pChoice = &choice;
    m_stopped = false;
    const CAutoCellsDelAdd::SpareDeltasLoan loan(choice.m_cells, m_spareDeltas);
    if (!choice.m_replay)
        choice.m_stack.clear();
    choice.m_replayPosition = 0;
    if (!StartFromDeletions())
        return kNoCombination;
    if (NextLevel(-1))
        return kCombinationReady;
    if (m_stopped) {
        // The path is cut off part-way: nothing of it may be replayed.
        choice.m_stack.clear();
        choice.m_replay = false;
    }
    return kNoCombination;
}

bool CAutoEnumPosition::StartFromDeletions()
{
    CAutoCellsDelAdd& cells = Cells();
    Deletions& kept = m_deletions;
    if (kept.m_pCells && kept.m_slots == m_pChoice->m_deleteSlots && kept.m_pCells->GetParent() == cells.GetParent() &&
        kept.m_checkConflicts == cells.m_checkConflicts && kept.m_checkPatterns == cells.m_checkPatterns) {
        cells.CopyFrom(*kept.m_pCells);
        return !kept.m_stopped;
    }
    cells.Clear();
    cells.AdvanceRun();
    kept.m_stopped = false;
    for (const CAutoTimeSlot& slot : m_pChoice->m_deleteSlots) {
        CAutoMapIDCellEx held;
        cells.CollectCellsAt(*m_pGroup, slot, held);
        if (CAutoCellsDelAdd::IsStop(cells.DeleteCells(held, slot, true))) {
            kept.m_stopped = true;
            break;
        }
    }
    if (!kept.m_pCells)
        kept.m_pCells = std::make_unique<CAutoCellsDelAdd>(cells.GetParent());
    kept.m_pCells->CopyFrom(cells);
    kept.m_slots = m_pChoice->m_deleteSlots;
    kept.m_checkConflicts = cells.m_checkConflicts;
    kept.m_checkPatterns = cells.m_checkPatterns;
    return !kept.m_stopped;
}

bool CAutoEnumPosition::Stopped()
{
    if (!m_stopped)
        m_stopped = m_pEngine->IsStopRequested();
    return m_stopped;
}

bool CAutoEnumPosition::NextLevel(int level)
{
    if (level + 1 < static_cast<int>(m_pChoice->m_addSets.size()))
        return Level(level + 1);
    if (!m_pChoice->m_replay)
        return true;
    // The replay has rebuilt the combination served last: the deepest level moves on.
    m_pChoice->m_replay = false;
    return false;
}

bool CAutoEnumPosition::Level(int level)
{
    const std::vector<CAutoTimeSlot>& slots = m_pChoice->m_addSets[static_cast<size_t>(level)];
    CAutoChoice choice(*m_pChoice, static_cast<int>(slots.size()));
    for (int index = 0; !Stopped() && choice.Next(index);) {
        if (Alternative(level, slots[static_cast<size_t>(index)]))
            return true;
    }
    return false;
}

bool CAutoEnumPosition::IsClosed(int level)
{
    if (level >= static_cast<int>(m_pChoice->m_addSets.size()))
        return false;
    for (const CAutoTimeSlot& slot : m_pChoice->m_addSets[static_cast<size_t>(level)]) {
        const CAutoCellDelAdd* changes = Cells().FindDelta(slot);
        const std::vector<CAutoIDInfo*>* candidates = m_candidates.Get(slot, false);
        if ((changes && !changes->m_addedRecords.empty()) || (candidates && !candidates->empty()))
            return false;
    }
    return true;
}

bool CAutoEnumPosition::IsClosedOffDay(int level, int day)
{
    if (!IsClosed(level))
        return false;
    const std::vector<CAutoTimeSlot>& slots = m_pChoice->m_addSets[static_cast<size_t>(level)];
    return std::none_of(slots.begin(), slots.end(), [day](const CAutoTimeSlot& slot) { return slot.m_day == day; });
}

bool CAutoEnumPosition::Alternative(int level, const CAutoTimeSlot& slot)
{
    const CAutoCellDelAdd* changes = Cells().FindDelta(slot);
    if (changes && !changes->m_addedRecords.empty())
        return NextLevel(level);
    const std::vector<CAutoIDInfo*>& candidates = *m_candidates.Get(slot, true);
    if (candidates.empty())
        return false;
    const bool closedOffDay = IsClosedOffDay(level + 1, slot.m_day);
    CAutoChoice choice(*m_pChoice, static_cast<int>(candidates.size()));
    for (int index = 0; !Stopped() && choice.Next(index);) {
        CAutoIDInfo* record = candidates[static_cast<size_t>(index)];
        if (!(closedOffDay && KeepsToDay(record)) && PlaceCandidate(level, record, slot))
            return true;
    }
    return false;
}

bool CAutoEnumPosition::PlaceCandidate(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot)
{
    const int placed = record->m_pLessonGroup->m_occupiedWeight + Cells().GetAmount(record);
    const int needed = record->m_length * std::max(1, record->m_span) * m_pEngine->GetDayWeight(slot.m_day);
    const auto own = Cells().m_amounts.find(record);
    const bool takenAway = own != Cells().m_amounts.end() && own->second < 0;
    if (record->m_quantity >= needed + placed && (!m_pEngine->m_bConstraintsOnly || takenAway))
        return record->m_span < 2 ? PlaceAt(level, record, slot) : PlaceOnDays(level, record, slot);

    std::vector<CAutoTimeSlot> removals;
    CollectRemovals(record, slot.m_timeScale, removals);
    if (removals.empty())
        return false;
    CAutoCellsDelAdd::UndoMark mark(Cells());
    CAutoChoice choice(*m_pChoice, static_cast<int>(removals.size()));
    for (int index = 0; !Stopped() && choice.Next(index);) {
        if (!CAutoCellsDelAdd::IsStop(Cells().DeleteLessonBlock(record, removals[static_cast<size_t>(index)], {})) &&
            PlaceCandidate(level, record, slot))
            return true;
        mark.Undo();
    }
    return false;
}

void CAutoEnumPosition::CollectRemovals(CAutoIDInfo* record, int timeScale, std::vector<CAutoTimeSlot>& out)
{
    const CAutoCellsDelAdd& cells = m_pChoice->m_cells;
    int day = -1;
    int next = 0;
    for (const CAutoTimeSlot& slot : GetRecordSlots(record)) {
        if (slot.m_timeScale != timeScale)
            continue;
        if (slot.m_day != day) {
            day = slot.m_day;
            next = 0;
        }
        if (slot.m_lesson < next)
            continue;
        if (!cells.IsDeletedAt(record, slot) && !cells.IsAddedAt(record, slot))
            out.push_back(slot);
        next = slot.m_lesson + record->m_length;
    }
}

const std::vector<CAutoTimeSlot>& CAutoEnumPosition::GetRecordSlots(CAutoIDInfo* record)
{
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

bool CAutoEnumPosition::PlaceOnDays(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot)
{
    std::vector<CAutoTimeSlot> starts{slot};
    for (CAutoTimeSlot day = m_pEngine->GetPrevSameName(slot);
         !day.IsNone() && static_cast<int>(starts.size()) < record->m_span; day = m_pEngine->GetPrevSameName(day))
        starts.push_back(day);
    CAutoChoice choice(*m_pChoice, static_cast<int>(starts.size()));
    for (int index = 0; !Stopped() && choice.Next(index);) {
        if (PlaceAt(level, record, starts[static_cast<size_t>(index)]))
            return true;
    }
    return false;
}

void CAutoEnumPosition::CollectWindows(CAutoIDInfo* record, const CAutoTimeSlot& slot, std::vector<CAutoTimeSlot>& out)
{
    m_windowHeap.Clear();
    for (int start = slot.m_lesson - record->m_length + 1; start <= slot.m_lesson; ++start) {
        const CAutoTimeSlot first(start, slot.m_day, slot.m_timeScale);
        const CAutoTimeSlot last(start + record->m_length - 1, slot.m_day, slot.m_timeScale);
        if (start < 0 || !first.IsValid(*m_pEngine) || !last.IsValid(*m_pEngine))
            continue;
        int cost = 0;
        bool free = true;
        for (CAutoTimeSlot lesson = first; free && lesson.m_lesson <= last.m_lesson; ++lesson.m_lesson) {
            const RecordCosts* costs = m_recordCosts.Get(lesson, false);
            int lessonCost = 0;
            free = costs && costs->Lookup(record, lessonCost);
            cost += lessonCost;
        }
        if (free)
            m_windowHeap.Push(first, cost);
    }
    m_windowHeap.DrainInto(out);
}

bool CAutoEnumPosition::PlaceAt(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot)
{
    std::vector<CAutoTimeSlot> windows;
    CollectWindows(record, slot, windows);
    if (windows.empty())
        return false;
    CAutoCellsDelAdd::UndoMark mark(Cells());
    CAutoChoice choice(*m_pChoice, static_cast<int>(windows.size()));
    for (int index = 0; !Stopped() && choice.Next(index);) {
        const CAutoTimeSlot& first = windows[static_cast<size_t>(index)];
        // The objects add no lessons: a next level that the lessons leave without a way is not worth them.
        if (!CAutoCellsDelAdd::IsStop(Cells().AddLessonBlock(record, first, {})) && !IsClosed(level + 1)) {
            CAutoIDInfo* start = record;
            CAutoTimeSlot at = first;
            bool valid = true;
            switch (record->GetChainKind()) {
            case CObjSet::SET_SIMULTANEOUS:
                start = ChainFirst(record);
                break;
            case CObjSet::SET_CONSECUTIVE:
                start = ChainFirst(record);
                at.m_lesson -= record->m_offset;
                break;
            case CObjSet::SET_SUCCESSIVE:
                start = ChainFirst(record);
                valid = at.PrevDays(*m_pEngine, record->m_offset);
                break;
            default:
                break;
            }
            if (valid && PlaceLinked(0, level, start, at, -1, 1) && PlaceLinked(1, level, start, at, -1, 1))
                return true;
        }
        mark.Undo();
    }
    return false;
}

bool CAutoEnumPosition::PlaceLinked(int pass, int level, CAutoIDInfo* record, const CAutoTimeSlot& slot, int collection,
                                    int part)
{
    const int count = record->m_exCollections.GetCount();
    for (++collection; collection < count; ++collection) {
        if (record->m_exCollections.GetAt(collection).m_objects.m_chooseOne != pass)
            continue;
        Objects objects;
        if (!CollectObjects(record, slot, collection, objects))
            return false;
        return pass == 1 ? ChooseOne(level, record, slot, collection, part, objects)
                         : TakeAll(level, record, slot, collection, part, objects);
    }
    return PlaceNextMember(pass, level, record, slot, part);
}

bool CAutoEnumPosition::PlaceNextMember(int pass, int level, CAutoIDInfo* record, const CAutoTimeSlot& slot, int part)
{
    const int kind = record->GetChainKind();
    const bool together = kind == CObjSet::SET_SIMULTANEOUS || kind == CObjSet::SET_CONSECUTIVE;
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
            return false;
        CAutoIDInfo* member = record;
        if (together) {
            member = ChainFirst(record);
            if (kind == CObjSet::SET_CONSECUTIVE)
                next.m_lesson -= record->m_offset;
        }
        return PlaceLinked(pass, level, member, next, -1, part + 1);
    }
    if (kind == CObjSet::SET_SUCCESSIVE && record->m_pNext) {
        CAutoTimeSlot next = m_pEngine->GetNextSameName(slot);
        if (next.IsNone())
            return false;
        next.m_timeScale = record->m_pNext->m_timeScale;
        return PlaceLinked(pass, level, record->m_pNext, next, -1, 1);
    }
    return pass == 0 || NextLevel(level);
}

bool CAutoEnumPosition::CollectObjects(CAutoIDInfo* record, const CAutoTimeSlot& slot, int collection, Objects& out)
{
    const CAutoExObjects& objects = record->m_exCollections.GetAt(collection).m_objects;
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
    record->m_exCollections.GetAt(collection).m_objects.Lookup(object, notes);
    return Cells().AddExclusiveUseBlock(record, slot, object, notes);
}

bool CAutoEnumPosition::ChooseOne(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot, int collection, int part,
                                  const Objects& objects)
{
    CAutoCellsDelAdd::UndoMark mark(Cells());
    CAutoChoice choice(*m_pChoice, static_cast<int>(objects.size()));
    for (int index = 0; !Stopped() && choice.Next(index);) {
        const int result = AddUse(record, slot, collection, objects[static_cast<size_t>(index)]);
        if (!CAutoCellsDelAdd::IsStop(result) && (result & CAutoCellsDelAdd::kAlreadyThere) == 0 &&
            PlaceLinked(1, level, record, slot, collection, part))
            return true;
        mark.Undo();
    }
    return false;
}

bool CAutoEnumPosition::TakeAll(int level, CAutoIDInfo* record, const CAutoTimeSlot& slot, int collection, int part,
                                const Objects& objects)
{
    // Its only caller is a pass 0, whose window restores the cells when it fails.
    for (CAutoExObjectInfo* object : objects) {
        if (CAutoCellsDelAdd::IsStop(AddUse(record, slot, collection, object)))
            return false;
    }
    return PlaceLinked(0, level, record, slot, collection, part);
}
