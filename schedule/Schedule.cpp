#include "schedule/Schedule.h"

#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/SchedFilter.h"
#include "model/seams/ObjUndoJournal.h"
#include "schedule/SchedScheduleSet.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedDocument.h"
#include "schedule/comparison/SchedComparisonSectionList.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

bool IsActivityOrSet(const CDataObj& obj)
{
    const int kind = obj.GetKind();
    return kind == kKindActivity || kind == kKindSet;
}

// The place of the slot in its day's array, -1 for none.
int PlaceOf(const CSchedSlot& slot)
{
    const int place = slot.GetDaySlot();
    return slot.m_day.IsSet() && place >= 0 && place < CSchedSlot::SLOTS_PER_DAY ? place : -1;
}

// A walk over the slots of one range: both ends lie on the range's day, so the numbers alone decide,
// without asking the slower order of the days.
bool NotPast(const CSchedSlot& slot, const CSchedSlot& last)
{
    return slot.m_slot <= last.m_slot;
}

// The first slot from the given one on, up to the last, whose place (as GetDaySlot gives it) is among
// the places; the one after the last when none is.
int NextSlotAt(unsigned places, int from, int last)
{
    for (int slot = from; slot <= last;) {
        const int place = slot % CSchedSlot::SLOTS_PER_DAY;
        if (const unsigned ahead = places >> place; ahead != 0)
            return std::min(slot + std::countr_zero(ahead), last + 1);
        slot += CSchedSlot::SLOTS_PER_DAY - place;
    }
    return last + 1;
}

// The piece is a lesson the object is chosen in. Most pieces have no choices: every piece stored is
// asked.
bool IsChosenIn(const CSchedCell& piece, const CDataObj& obj)
{
    return piece.GetChoicesRecord() != nullptr && !piece.IsBlocked() && piece.IsChosen(KindOf(obj), obj);
}

// The unblocked minutes of the pieces the object is chosen in move their activities' entries by sign;
// an entry that comes to 0 goes.
void CountChosenMinutes(std::unordered_map<const CObj*, int>& chosen, const CSchedCell* first, const CDataObj& obj,
                        int sign)
{
    for (const CSchedCell* piece = first; piece != nullptr; piece = piece->m_next) {
        if (!IsChosenIn(*piece, obj))
            continue;
        const CObj* activity = piece->m_activity.m_pObj;
        if ((chosen[activity] += piece->m_time.GetLength() * sign) == 0)
            chosen.erase(activity);
    }
}

bool HoldsPlacedCell(const CSchedCellPtr& chain, const CSchedCell& cell)
{
    for (const CSchedCell* present = chain.GetFirst(); present != nullptr; present = present->m_next) {
        if (present->IsSamePlacedCell(cell))
            return true;
    }
    return false;
}

const CDataObjs& NoDays()
{
    static const CDataObjs none;
    return none;
}

// Cutting the chain to the range would change nothing: each cell with a valid range lies within it, on
// its day.
bool LiesWithin(const CSchedCellPtr& chain, const CSchedTime& time)
{
    for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next) {
        const CSchedTime& own = cell->m_time;
        if (!own.IsValid())
            continue;
        const bool afterStart = time.m_start == CSchedTime::kUnset || own.m_start >= time.m_start;
        const bool beforeEnd = time.m_end == CSchedTime::kUnset || time.m_end == 0 || own.m_end <= time.m_end;
        if (own.m_obj.m_pObj != time.m_obj.m_pObj || !afterStart || !beforeEnd)
            return false;
    }
    return true;
}

// The cell's piece in the window of one of its slots. The slots of a cell's range lie on its day, so
// the piece is the overlap, without asking whether the days differ, as every piece filed is made here.
CSchedCell PieceIn(const CSchedCell& cell, const CSchedSlot& slot)
{
    CSchedCell piece(cell);
    piece.m_time = cell.m_time.Overlap(slot.GetTime());
    return piece;
}

// The same piece made where it stays: the cell has no move, so it is copied once, there.
std::unique_ptr<CSchedCell> MakePiece(const CSchedCell& cell, const CSchedSlot& slot)
{
    auto piece = std::make_unique<CSchedCell>(cell);
    piece->m_time = cell.m_time.Overlap(slot.GetTime());
    return piece;
}

}  // namespace

// Days.

CScheduleDay* CScheduleDays::Find(const CDataObj& day)
{
    const auto found = m_days.find(day.m_pObj);
    return found != m_days.end() ? &found->second : nullptr;
}

void CScheduleDays::RemoveAll()
{
    for (auto& [dayObj, record] : m_days)
        Uncount(CDataObj(dayObj), record);
    m_days.clear();
}

void CScheduleDays::RemoveDay(const CDataObj& day)
{
    const auto found = m_days.find(day.m_pObj);
    if (found == m_days.end())
        return;
    Uncount(day, found->second);
    m_days.erase(found);
}

void CScheduleDays::Uncount(const CDataObj& day, CScheduleDay& record)
{
    for (int place = 0; place < record.GetSize(); ++place)
        m_owner.Count(CSchedSlot(day, place), record, record.GetAt(place), -1);
}

bool CScheduleDays::IsPreloaded(const CDataObj& day) const
{
    return m_owner.m_schedules == nullptr || m_owner.m_schedules->IsDayPreloaded(m_owner.m_obj, day);
}

bool CScheduleDays::IsDayReady(const CDataObj& day)
{
    if (IsPreloaded(day))
        return true;
    const CScheduleDay* found = Find(day);
    return found != nullptr && found->m_loaded;
}

CScheduleDay* CScheduleDays::GetDay(const CDataObj& day, bool create, bool load)
{
    CScheduleDay* found = Find(day);
    // A layer of trials holds only the slots it wrote, each day whole, and a read that it misses goes
    // on to the schedule below, which asks for the day itself: the layer asks only before it makes a
    // record.
    if (found == nullptr && !create && m_owner.m_base != nullptr)
        return nullptr;
    // A record is made only after its day was read, and reading the day again drops the records
    // first: only a missing one asks for the day, so that a walk over slots asks once.
    if (found == nullptr) {
        const int kind = KindOf(day);
        if (kind == kKindDay || kind == kKindChangesDay) {
            if (CSchedDocument* document = GetSchedDocument(); document != nullptr) {
                if (CSchedScheduleSet* main = document->GetMainSchedules(); main != nullptr)
                    main->AddDay(day);
            }
        }
        if (create && m_days.empty() && m_expectedDays > 0)
            m_days.reserve(static_cast<std::size_t>(m_expectedDays));
        // Reading the day may have made the record.
        found = create ? &m_days.try_emplace(day.m_pObj, IsPreloaded(day)).first->second : Find(day);
    }
    if (!load || (found != nullptr && found->m_loaded))
        return found;
    if (found == nullptr && IsPreloaded(day))
        return nullptr;
    LoadDay(day);
    return Find(day);
}

void CScheduleDays::LoadDay(const CDataObj& day)
{
    CObj* obj = m_owner.m_obj.m_pObj;
    if (obj == nullptr || obj->m_deleted || m_owner.m_schedules == nullptr)
        return;
    CScheduleDay* target = GetDay(day, true, false);
    if (target->m_loaded)
        return;
    {
        const CObjUndoRecordingPause pause;
        for (int i = 0; i < obj->m_activities.GetCount(); ++i) {
            CSchedule* activity = m_owner.m_schedules->GetSchedule(*obj->m_activities.GetPtrAt(i), true);
            const CScheduleDay* source = activity != nullptr ? activity->m_days.GetDay(day, false, false) : nullptr;
            if (source == nullptr || source->m_unblockedMinutes == 0)
                continue;
            for (int place = 0; place < source->GetSize(); ++place) {
                if (const CSchedCell* cells = source->GetAt(place).GetCells(); cells != nullptr)
                    m_owner.AddSlotCells(CSchedSlot(day, place), cells, true);
            }
        }
    }
    target->m_loaded = true;
    if (day.GetKind() == kKindDay && m_owner.IsMainSet())
        GetSchedDocument()->OnDayLoaded(day);
}

// Schedule.

CSchedule::CSchedule(CSchedScheduleSet* schedules, const CDataObj& obj, CSchedule* base)
    : m_schedules(schedules), m_obj(obj), m_base(base)
{
}

bool CSchedule::IsMainSet() const
{
    CSchedDocument* document = GetSchedDocument();
    return m_schedules != nullptr && document != nullptr && document->GetMainSchedules() == m_schedules;
}

CSchedSlotCell* CSchedule::GetSlotCell(const CSchedSlot& slot, bool load, CScheduleDay** day)
{
    ++m_slotReads;
    const int place = PlaceOf(slot);
    if (place < 0)
        return nullptr;
    CScheduleDay* found = m_days.GetDay(slot.m_day, true, load);
    if (day != nullptr)
        *day = found;
    return found != nullptr ? &found->ElementAt(place) : nullptr;
}

const CSchedSlotCell* CSchedule::FindSlotCell(const CSchedSlot& slot, bool load)
{
    ++m_slotReads;
    const int place = PlaceOf(slot);
    if (place < 0)
        return nullptr;
    const CScheduleDay* found = m_days.GetDay(slot.m_day, false, load);
    return found != nullptr ? &found->GetAt(place) : nullptr;
}

// Inline, as the cell query's walk reads each slot through it.
inline const CSchedSlotCell* CSchedule::FindSlotCell(const CSchedSlot& slot, bool load, DayOfWalk& walk)
{
    ++m_slotReads;
    const int place = PlaceOf(slot);
    if (place < 0)
        return nullptr;
    if (!walk.has_value())
        walk = m_days.GetDay(slot.m_day, false, load);
    return *walk != nullptr ? (*walk)->Find(place) : nullptr;
}

CSchedCell* CSchedule::GetSlotCells(const CSchedSlot& slot, bool load)
{
    const CSchedSlotCell* cell = FindSlotCell(slot, load);
    return cell != nullptr ? cell->GetCells() : nullptr;
}

bool CSchedule::IsSlotMarked(const CSchedSlot& slot)
{
    const CSchedSlotCell* cell = FindSlotCell(slot, true);
    return cell != nullptr && cell->IsOwn();
}

bool CSchedule::HasMarkedSlot(const CDataObj& day)
{
    return HasSlotOn(day, false);
}

bool CSchedule::HoldsCellsOn(const CDataObj& day)
{
    return HasSlotOn(day, true);
}

bool CSchedule::HasSlotOn(const CDataObj& day, bool orCells)
{
    const CScheduleDay* found = m_days.GetDay(day, false, false);
    if (found == nullptr)
        return false;
    for (int place = 0; place < found->GetSize(); ++place) {
        const CSchedSlotCell& slot = found->GetAt(place);
        if (slot.IsOwn() || (orCells && slot.GetCells() != nullptr))
            return true;
    }
    return false;
}

CSchedCellPtr CSchedule::GetSlotChain(const CSchedSlot& slot, bool ownOnly, bool load)
{
    return GetShownChain(slot, FindSlotCell(slot, load), ownOnly, load);
}

CSchedCellPtr CSchedule::GetShownChain(const CSchedSlot& slot, const CSchedSlotCell* cell, bool ownOnly, bool load)
{
    const CSchedSourceDaysMemo memo;
    CSchedCellPtr chain;
    const CDataObjs& sources = ShowsOthers(slot, cell, ownOnly) ? CSchedSourceDaysMemo::GetSourceDays(slot.m_day) : NoDays();
    if (const CSchedCell* own = GetShownPieces(slot, cell, ownOnly, load, sources, chain))
        chain.AddCells(own);
    return chain;
}

bool CSchedule::ShowsOthers(const CSchedSlot& slot, const CSchedSlotCell* cell, bool ownOnly) const
{
    return PlaceOf(slot) >= 0 && !ownOnly && m_base == nullptr && (cell == nullptr || !cell->IsOwn());
}

bool CSchedule::ShowsOthersAt(const CSchedSlot& slot, const CSchedSlotCell* cell) const
{
    return m_base != nullptr
        || (ShowsOthers(slot, cell, false) && !CSchedSourceDaysMemo::GetSourceDays(slot.m_day).IsEmpty());
}

const CSchedCell* CSchedule::GetShownPieces(const CSchedSlot& slot, const CSchedSlotCell* cell, bool ownOnly,
                                            bool load, const CDataObjs& sources, CSchedCellPtr& shown,
                                            std::span<DayOfWalk> below)
{
    // The common cases first: the slot shows its own pieces, or none.
    const bool marked = cell != nullptr && cell->IsOwn();
    if (marked || (!ownOnly && m_base == nullptr && sources.IsEmpty()))
        return cell != nullptr ? cell->GetCells() : nullptr;
    if (PlaceOf(slot) < 0 || ownOnly)
        return nullptr;
    if (m_base == nullptr) {
        CopySourcePieces(slot, sources, shown);
        return nullptr;
    }
    // Read where they lie in the schedule below that holds them: the caller copies them once, as it
    // copies a slot's own pieces, instead of each layer of trials copying them on the way up.
    const CSchedSlotCell* baseCell =
        below.empty() ? m_base->FindSlotCell(slot, load) : m_base->FindSlotCell(slot, load, below.front());
    const CDataObjs& baseSources =
        m_base->ShowsOthers(slot, baseCell, false) ? CSchedSourceDaysMemo::GetSourceDays(slot.m_day) : NoDays();
    return m_base->GetShownPieces(slot, baseCell, false, load, baseSources, shown,
                                  below.empty() ? below : below.subspan(1));
}

void CSchedule::CopySourcePieces(const CSchedSlot& slot, const CDataObjs& sources, CSchedCellPtr& shown)
{
    const bool plainDay = slot.m_day.GetKind() == kKindDay;
    for (int i = 0; i < sources.GetCount(); ++i) {
        const CDataObj& source = *sources.GetPtrAt(i);
        for (const CSchedCell* piece = GetSlotCells(CSchedSlot(source, slot.m_slot), true); piece != nullptr;
             piece = piece->m_next) {
            CSchedCell copy(*piece);
            if (plainDay)
                copy.SetSource(source);
            shown.AddCell(copy);
        }
    }
    shown.SetTimeObject(slot.m_day);
}

void CSchedule::Count(const CSchedSlot& slot, CScheduleDay& day, const CSchedSlotCell& cell, int sign)
{
    // Most slots that a day's reading stores into were empty: their totals are left unwritten, as other
    // loaders are filing into the same schedule.
    if (cell.GetCells() == nullptr)
        return;
    int unblocked = 0;
    const int total = cell.GetLength(unblocked) * sign;
    unblocked *= sign;
    m_totalMinutes += total;
    m_unblockedMinutes += unblocked;
    if (KindOf(slot.m_day) != kKindChangesDay)
        m_unblockedOutsideChanges += unblocked;
    CountChosenMinutes(m_chosenMinutes, cell.GetCells(), m_obj, sign);
    day.m_totalMinutes += total;
    day.m_unblockedMinutes += unblocked;
}

bool CSchedule::RecordsForUndo() const { return m_base == nullptr && !CObjUndoRecordingPause::IsActive(); }

void CSchedule::RecordSlot(const CSchedSlot& slot)
{
    if (!RecordsForUndo())
        return;
    if (CObjUndoJournal* journal = GetCurrentUndo(); journal != nullptr)
        journal->RecordSlot(*this, slot);
}

void CSchedule::RecordRange(const CSchedTime& time)
{
    if (!RecordsForUndo())
        return;
    if (CObjUndoJournal* journal = GetCurrentUndo(); journal != nullptr)
        journal->RecordRangeSlots(*this, time);
}

bool CSchedule::MarksWrites(const CDataObj& day)
{
    if (m_base != nullptr)
        return true;
    CSchedDocument* document = GetSchedDocument();
    return document != nullptr && document->IsChangedDay(day);
}

bool CSchedule::LoadsOnStore(const CSchedCell& cell) const
{
    return KindOf(cell.m_time.m_obj) == kKindChangesDay || m_base != nullptr;
}

void CSchedule::SetSlotCells(const CSchedSlot& slot, CSchedCell* first)
{
    CScheduleDay* day = nullptr;
    CSchedSlotCell* cell = GetSlotCell(slot, false, &day);
    if (cell == nullptr) {
        if (first != nullptr)
            first->DeleteChain();
        return;
    }
    StoreSlotCells(slot, *day, *cell, first);
}

void CSchedule::StoreSlotCells(const CSchedSlot& slot, CScheduleDay& day, CSchedSlotCell& cell, CSchedCell* first)
{
    RecordSlot(slot);
    Count(slot, day, cell, -1);
    cell.Clear();
    if (MarksWrites(slot.m_day))
        cell.SetOwn(true);
    if (first != nullptr)
        first->SetChainBlockedFor(m_obj);
    cell.SetCells(first);
    Count(slot, day, cell, +1);
}

void CSchedule::AddSlotCells(const CSchedSlot& slot, const CSchedCell* first, bool loading)
{
    if (!loading)
        RecordSlot(slot);
    CSchedCellPtr chain;
    bool added = false;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        if (loading ? cell->IsBlocked() : !Accepts(*cell))
            continue;
        if (!added)
            chain = GetSlotChain(slot, false, false);
        added = true;
        // A lesson the object is chosen in was filed before its day was filled, perhaps as one of
        // its activities' lessons too.
        if (loading && HoldsPlacedCell(chain, *cell))
            continue;
        chain.AddCell(*cell);
    }
    if (added)
        SetSlotCells(slot, chain.DetachCells());
}

void CSchedule::ClearSlot(const CSchedSlot& slot)
{
    SetSlotCells(slot, nullptr);
}

void CSchedule::RemoveBlockedFromSlot(const CSchedSlot& slot)
{
    CScheduleDay* day = nullptr;
    CSchedSlotCell* cell = GetSlotCell(slot, false, &day);
    if (cell == nullptr || cell->GetCells() == nullptr)
        return;
    CSchedCellPtr chain(cell->GetCells(), false);
    if (!chain.RemoveBlocked())
        return;
    Count(slot, *day, *cell, -1);
    cell->SetCells(chain.CopyCells());
    Count(slot, *day, *cell, +1);
}

void CSchedule::RestoreSlot(const CSchedSlot& slot, const CSchedSlotCell& saved)
{
    CScheduleDay* day = nullptr;
    CSchedSlotCell* cell = GetSlotCell(slot, false, &day);
    if (cell == nullptr)
        return;
    Count(slot, *day, *cell, -1);
    cell->CopyFrom(saved, CDataObj(), false);
    if (CSchedCell* cells = cell->GetCells(); cells != nullptr)
        cells->SetChainBlockedFor(m_obj);
    Count(slot, *day, *cell, +1);
}

bool CSchedule::Accepts(const CSchedCell& cell)
{
    return m_days.IsDayReady(cell.m_time.m_obj) || AcceptsUnready(cell);
}

bool CSchedule::AcceptsUnready(const CSchedCell& cell) const
{
    // Most lessons have no choices: asked of every lesson offered to an object whose day is not ready.
    if (cell.GetChoicesRecord() == nullptr)
        return cell.IsBlocked();
    if (cell.IsBlocked())
        return true;
    const int kind = KindOf(m_obj);
    return kind >= kKindTeacher && kind <= kKindLastResource && cell.IsChosen(kind, m_obj);
}

void CSchedule::AddCell(const CSchedCell& cell, bool unrecorded)
{
    if (!unrecorded)
        RecordRange(cell.m_time);
    if (unrecorded ? cell.IsBlocked() : !Accepts(cell))
        return;
    StorePieces(cell, false, {});
}

void CSchedule::ReplaceCell(const CSchedCell& cell, std::span<std::unique_ptr<CSchedCell>> pieces)
{
    CReplacing(*this).Replace(cell, pieces);
}

CSchedule::CReplacing::CReplacing(CSchedule& schedule)
    : m_schedule(schedule), m_recorded(schedule.RecordsForUndo())
{
}

void CSchedule::CReplacing::Replace(const CSchedCell& cell, std::span<std::unique_ptr<CSchedCell>> pieces)
{
    if (m_recorded)
        m_schedule.RecordRange(cell.m_time);
    if (const CObj* day = cell.m_time.m_obj.m_pObj; !m_ready.has_value() || day != m_day) {
        m_day = day;
        m_ready = m_schedule.m_days.IsDayReady(cell.m_time.m_obj);
    }
    if (*m_ready || m_schedule.AcceptsUnready(cell))
        m_schedule.StorePieces(cell, true, pieces);
}

void CSchedule::MakePieces(const CSchedCell& cell, std::vector<std::unique_ptr<CSchedCell>>& pieces)
{
    const CSchedSlot last = cell.m_time.GetLastSlot();
    for (CSchedSlot slot = cell.m_time.GetFirstSlot(); NotPast(slot, last); ++slot)
        pieces.push_back(MakePiece(cell, slot));
}

void CSchedule::StorePieces(const CSchedCell& cell, bool replacing, std::span<std::unique_ptr<CSchedCell>> pieces)
{
    // A place holds slot p and slot p + 16: only the piece of the slot being stored joins it, so the
    // pieces of the other window stay.
    const bool load = LoadsOnStore(cell);
    const CSchedSlot last = cell.m_time.GetLastSlot();
    // The slots lie on the cell's day, whose record is made (and filled where the store reads it) and
    // looked up once.
    CScheduleDay* day = nullptr;
    const CSchedSourceDaysMemo memo;
    const CSchedSlot first = cell.m_time.GetFirstSlot();
    for (CSchedSlot slot = first; NotPast(slot, last); ++slot) {
        CSchedSlotCell* stored = day != nullptr ? &day->ElementAt(PlaceOf(slot)) : GetSlotCell(slot, load, &day);
        if (stored == nullptr)
            continue;
        // Most slots that a day's reading fills are empty and show nothing else: the piece alone is
        // their chain, without a handle to build it in.
        if (stored->GetCells() == nullptr && !ShowsOthersAt(slot, stored)) {
            const auto made = static_cast<std::size_t>(slot.m_slot - first.m_slot);
            std::unique_ptr<CSchedCell> piece =
                made < pieces.size() && pieces[made] ? std::move(pieces[made]) : MakePiece(cell, slot);
            StoreSlotCells(slot, *day, *stored, piece.release());
            continue;
        }
        CSchedCellPtr chain = GetShownChain(slot, stored, false, load);
        if (replacing)
            chain.RemoveCellTime(cell);
        chain.AddCell(PieceIn(cell, slot));
        StoreSlotCells(slot, *day, *stored, chain.DetachCells());
    }
}

void CSchedule::AddCells(const CSchedCell* first, bool unrecorded)
{
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next)
        AddCell(*cell, unrecorded);
}

template <class Rewrite>
bool CSchedule::RewriteCellSlots(const CSchedCell& cell, Rewrite rewrite)
{
    RecordRange(cell.m_time);
    if (!Accepts(cell))
        return false;
    const bool load = LoadsOnStore(cell);
    const CSchedSlot last = cell.m_time.GetLastSlot();
    for (CSchedSlot slot = cell.m_time.GetFirstSlot(); NotPast(slot, last); ++slot) {
        CSchedCellPtr chain = GetSlotChain(slot, false, load);
        if (!chain.IsEmpty() && rewrite(chain))
            SetSlotCells(slot, chain.DetachCells());
    }
    return true;
}

bool CSchedule::RemoveCell(const CSchedCell& cell)
{
    return RewriteCellSlots(cell, [&cell](CSchedCellPtr& chain) { return chain.RemoveCellTime(cell); });
}

bool CSchedule::SetFixated(const CSchedCell& cell, bool fixate)
{
    return RewriteCellSlots(cell, [&cell, fixate](CSchedCellPtr& chain) {
        return (fixate || chain.HasFixated()) && chain.SetFixatedInRange(cell, fixate);
    });
}

bool CSchedule::UpdateCell(const CSchedCell& cell, bool force)
{
    const bool blocked = cell.IsBlocked();
    const auto isFiledCopy = [&cell, blocked](const CSchedCell& piece) {
        if (piece.IsBlocked() != blocked || !piece.m_time.Intersect(cell.m_time).IsValid())
            return false;
        return blocked ? piece.m_blockedFor.IsSame(cell.m_blockedFor) : piece.m_activity.IsSame(cell.m_activity);
    };
    return RewriteCellSlots(cell, [&cell, force, &isFiledCopy](CSchedCellPtr& chain) {
        CSchedCellPtr rewritten(nullptr, false);
        bool changed = false;
        for (const CSchedCell* piece = chain.GetFirst(); piece != nullptr; piece = piece->m_next) {
            if (!isFiledCopy(*piece)) {
                rewritten.AddCell(*piece);
                continue;
            }
            CSchedCell updated(cell);
            updated.m_next = nullptr;
            updated.m_time = piece->m_time;
            if (!force)
                updated.m_flags = piece->m_flags;
            rewritten.AddCell(updated);
            changed = true;
        }
        if (changed)
            chain = rewritten;
        return changed;
    });
}

CSchedCellPtr CSchedule::GetCells(const CSchedTime& time, bool ownOnly, bool includeBlocked, bool onlyBlocked)
{
    const CSchedSourceDaysMemo memo;
    CSchedCellPtr cells(nullptr, true);
    const auto take = [&](const CSchedCell& cell) {
        const bool blocked = cell.IsBlocked();
        if (cell.m_time.Intersect(time).IsValid() && (blocked || !onlyBlocked) && (!blocked || includeBlocked))
            cells.AddCell(cell);
    };
    const bool load = !onlyBlocked;
    // The day's records of this schedule and of the layers of trials below it: more layers than these
    // are looked up at each slot.
    std::array<DayOfWalk, 8> walk;
    const std::span<DayOfWalk> below = std::span(walk).subspan(1);
    // The day's source days, asked for at the first slot that shows them.
    const CDataObjs* sources = nullptr;
    // A slot that is not its own shows the pieces of others: the base schedule's, or those of the
    // source days, once they are known to have some.
    bool othersShown = !ownOnly && m_base != nullptr;
    // Once a slot can show only its own pieces, the walk goes on to the places holding some, counting
    // the reads of the slots it passes over.
    std::optional<std::uint16_t> withPieces;
    CSchedCellPtr shown;
    const CSchedSlot last = time.GetLastSlot();
    for (CSchedSlot slot = time.GetFirstSlot(); NotPast(slot, last); ++slot) {
        if (withPieces.has_value()) {
            const int next = NextSlotAt(*withPieces, slot.m_slot, last.m_slot);
            m_slotReads += next - slot.m_slot;
            if (next > last.m_slot)
                break;
            slot.m_slot = next;
        }
        const CSchedSlotCell* cell = FindSlotCell(slot, load, walk.front());
        if (sources == nullptr && !othersShown && ShowsOthers(slot, cell, ownOnly)) {
            sources = &CSchedSourceDaysMemo::GetSourceDays(slot.m_day);
            othersShown = !sources->IsEmpty();
        }
        if (!withPieces.has_value() && !othersShown && (sources != nullptr || ownOnly) && walk.front().has_value())
            withPieces = *walk.front() != nullptr ? (*walk.front())->GetPlacesWithPieces() : 0;
        // Most slots of a day hold no pieces and show none of others.
        const bool showsOwnOnly = !othersShown || (cell != nullptr && cell->IsOwn());
        if (showsOwnOnly && (cell == nullptr || cell->GetCells() == nullptr))
            continue;
        // Such a slot shows the pieces as they lie, unless only those of slots marked their own are asked for.
        const CSchedCell* own = !showsOwnOnly
            ? GetShownPieces(slot, cell, ownOnly, load, sources != nullptr ? *sources : NoDays(), shown, below)
            : !ownOnly || cell->IsOwn() ? cell->GetCells() : nullptr;
        // A lone piece is read where it lies; several are sorted first, as a slot's chain is.
        if (own != nullptr && own->m_next == nullptr) {
            take(*own);
            continue;
        }
        if (own != nullptr)
            shown.AddCells(own);
        for (const CSchedCell* piece = shown.GetFirst(); piece != nullptr; piece = piece->m_next)
            take(*piece);
        shown.Release();
    }
    if (!LiesWithin(cells, time))
        cells.RestrictToFilter(CSchedFilter(time));
    return cells;
}

CSchedTime CSchedule::GetActivityBlock(const CDataObj& activity, const CSchedTime& time)
{
    const CSchedTime wholeDay(time.m_obj, 0, CSchedTime::kMaxMinute);
    CSchedComparisonSectionList sections(CSchedComparisonSectionList::kCombineOr, time.m_obj);
    sections.Add(CSchedComparisonSection(wholeDay, 0));
    const CSchedCellPtr cells = GetActivityCells(activity, wholeDay, false, false, true, false, true);
    for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
        sections.Add(CSchedComparisonSection(cell->m_time, 1));
    sections.Compact();
    for (const CSchedComparisonSection& section : sections.GetSections()) {
        if (section.m_value == 1 && section.m_time.Intersect(time).IsValid())
            return CSchedTime(time.m_obj, section.m_time.m_start, section.m_time.m_end);
    }
    return CSchedTime();
}

CSchedCellPtr CSchedule::GetActivityCells(const CDataObj& activity, const CSchedTime& time, bool ownOnly,
                                          bool widenFirst, bool includeBlocked, bool follow, bool includeFixated)
{
    CSchedCellPtr cells(nullptr, true);
    CSchedTime range = widenFirst ? GetActivityBlock(activity, time) : time;
    if (widenFirst && !range.IsValid())
        return CSchedCellPtr();
    CDataArrMap<CSchedSlot> slots = range.GetSlots(follow);
    for (int i = 0; i < slots.GetCount(); ++i) {
        const CSchedCellPtr chain = GetSlotChain(slots.GetAt(i), ownOnly, true);
        for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next) {
            if (!cell->m_activity.IsSame(activity) && !cell->m_blockedFor.IsSame(activity))
                continue;
            if (!cell->m_time.Intersect(range).IsValid(follow) || (cell->IsBlocked() && !includeBlocked)
                || (cell->IsFixated() && !includeFixated))
                continue;
            cells.AddCell(*cell);
            if (!follow)
                continue;
            range.MergeWith(cell->m_time);
            const CDataArrMap<CSchedSlot> more = cell->m_time.GetSlots(true);
            for (int j = 0; j < more.GetCount(); ++j)
                slots.Add(more.GetAt(j));
        }
    }
    cells.RestrictToFilter(CSchedFilter(range));
    return cells;
}

void CSchedule::ClearDay(const CDataObj& day, bool clear, bool clearFixated, bool clearBlocked)
{
    const BYTE keep = static_cast<BYTE>((clearBlocked ? 0 : CSchedCell::kBlocked) | (clearFixated ? 0 : CSchedCell::kFixated));
    for (int place = 0; place < CSchedSlot::SLOTS_PER_DAY; ++place) {
        const CSchedSlot slot(day, place);
        CSchedCellPtr chain = GetSlotChain(slot, false, false);
        if (chain.IsEmpty())
            continue;
        if (clear) {
            if (keep != 0)
                SetSlotCells(slot, chain.SelectFlagged(keep).CopyCells());
            else
                ClearSlot(slot);
            continue;
        }
        if (!clearBlocked)
            continue;
        // Read again after each removal; bounded, as cells shown from source days may come back.
        for (int left = chain.CountFlagged(CSchedCell::kBlocked); left > 0; --left) {
            const CSchedCellPtr blocked = GetSlotChain(slot, false, false).SelectFlagged(CSchedCell::kBlocked);
            if (blocked.IsEmpty())
                break;
            RemoveCell(*blocked.GetFirst());
        }
    }
    CScheduleDay* record = m_days.GetDay(day, false, false);
    if (record != nullptr && record->m_loaded && clear && clearFixated && !m_days.IsDayReady(day))
        record->m_loaded = false;
    if (IsMainSet())
        GetSchedDocument()->OnDayChanged(day);
}

void CSchedule::ClearDays(bool clear, bool clearFixated, bool clearBlocked, const CDataObjs* days)
{
    CDataObjs held;
    m_days.ForEachDay([&held](CObj* dayObj, const CScheduleDay&) { held.Add(dayObj->m_selfRef); });
    for (int i = 0; i < held.GetCount(); ++i) {
        const CDataObj& day = *held.GetPtrAt(i);
        if (days == nullptr || days->Find(day) >= 0)
            ClearDay(day, clear, clearFixated, clearBlocked);
    }
}

bool CSchedule::HasBlockedInSlot(const CSchedSlot& slot, const CSchedTime& time)
{
    for (const CSchedCell* cell = GetSlotCells(slot, true); cell != nullptr; cell = cell->m_next) {
        if (cell->IsBlocked() && (!time.IsValid() || cell->m_time.Intersect(time).IsValid()))
            return true;
    }
    return false;
}

bool CSchedule::IsBlockedInRange(const CSchedTime& time)
{
    const CSchedSlot first = time.GetFirstSlot();
    if (first.GetDaySlot() < 0)
        return false;
    const CSchedSlot last = time.GetLastSlot();
    for (CSchedSlot slot = first; NotPast(slot, last); ++slot) {
        if (HasBlockedInSlot(slot, time))
            return true;
    }
    return false;
}

int CSchedule::GetCellCount(const CDataObj& day)
{
    return GetCells(CSchedTime(day, 0, CSchedTime::kMaxMinute), false, true, false).GetCount(true);
}

int CSchedule::GetMinutes(const CDataObj& day, bool unblocked)
{
    if (IsActivityOrSet(m_obj) && day.IsNull())
        return unblocked ? m_unblockedMinutes : m_totalMinutes;
    int minutes = 0;
    CScheduleDay* record = day.IsSet() ? m_days.GetDay(day, false, false) : nullptr;
    if (record != nullptr) {
        minutes = unblocked ? record->m_unblockedMinutes : record->m_totalMinutes;
        if (record->m_loaded)
            return minutes;
    } else if (day.IsNull() && !unblocked) {
        // Its own blocks are among no activity's lessons.
        minutes = m_totalMinutes - m_unblockedMinutes;
    }
    std::vector<const CObj*> counted;
    const CObj* obj = m_obj.m_pObj;
    for (int i = 0; obj != nullptr && m_schedules != nullptr && i < obj->m_activities.GetCount(); ++i) {
        // An activity lists itself among its activities.
        const CDataObj& activity = *obj->m_activities.GetPtrAt(i);
        if (CSchedule* schedule = m_schedules->GetSchedule(activity, false); schedule != nullptr && schedule != this) {
            minutes += schedule->GetMinutes(day, unblocked);
            counted.push_back(activity.m_pObj);
        }
    }
    // The lessons it is chosen in count once: through their activity when it takes part in it.
    const auto isCounted = [&counted](const CObj* activity) {
        return std::ranges::find(counted, activity) != counted.end();
    };
    if (day.IsNull()) {
        for (const auto& [activity, chosen] : m_chosenMinutes) {
            if (!isCounted(activity))
                minutes += chosen;
        }
    } else if (record != nullptr) {
        for (int place = 0; place < record->GetSize(); ++place) {
            for (const CSchedCell* piece = record->GetAt(place).GetCells(); piece != nullptr; piece = piece->m_next) {
                if (IsChosenIn(*piece, m_obj) && isCounted(piece->m_activity.m_pObj))
                    minutes -= piece->m_time.GetLength();
            }
        }
    }
    return minutes;
}

int CSchedule::GetOwnUnblockedMinutes() const
{
    return IsActivityOrSet(m_obj) ? m_unblockedOutsideChanges : 0;
}
