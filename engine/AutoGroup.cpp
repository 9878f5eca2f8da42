/*
 * Tracks where a group's lessons lie and answers what a move, given as deltas per slot, would make
 * of them without carrying it out. Without a filter object the members' lessons count; with one,
 * the cells that use that object or one of its parts. Changes pass through SetCellsAt or
 * ApplyCellsAt into CellsChangedAt, which brings the occupancy bits, the sole records and the
 * stamp up to date and recomputes the constraint instances unless the group is frozen. A group
 * with one time scale works on bit patterns, one with several merges its lessons by their times.
 * The pattern builders shape that occupancy to a constraint's scope, and the counting and
 * collecting methods look at single slots through up to two moves.
 */
#include "engine/AutoGroup.h"

#include "engine/AutoCellsDelAdd.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEngine.h"
#include "engine/AutoIDInfo.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/ObjSet.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

namespace {

constexpr uint32_t kAllDefined = 0xFFFFFFFF;
// Up to this many members, IsMember searches the group's own map instead of the record's groups.
constexpr size_t kFewMembers = 4;
constexpr size_t kNoSoleRecord = static_cast<size_t>(-1);
constexpr UINT kNotOnlinePhrase = 6431;
constexpr UINT kOnlinePhrase = 6321;

// Engines on several threads make and change groups at once.
std::atomic<uint64_t> g_occupancyStamps{0};

// The counter hands out its old value, so the first stamp is 1. Relaxed order is enough because
// the stamps need only differ from each other; no other memory is published through them.
uint64_t NewOccupancyStamp() { return g_occupancyStamps.fetch_add(1, std::memory_order_relaxed) + 1; }

bool RunsInParallel(int setType) { return setType == CObjSet::SET_SIMULTANEOUS || setType == CObjSet::SET_MAY_OVERLAP; }

void SetBit(CAutoBitPattern& pattern, int bit, bool on)
{
    // Clearing a bit defines it too: a lesson known to be free differs from one that is undefined.
    // The bit must lie in 0 to 31, as the shift is undefined beyond.
    const uint32_t mask = 1U << bit;
    pattern.m_bits = on ? pattern.m_bits | mask : pattern.m_bits & ~mask;
    pattern.m_defined |= mask;
}

// Reads the bit alone; whether it is defined is for the caller to ask.
bool TestBit(const CAutoBitPattern& pattern, int bit) { return (pattern.m_bits >> bit) & 1U; }

// The characters of the number written in decimal, its sign included.
size_t DecimalWidth(int number)
{
    // The sign is counted by starting at 2: for -120 the value goes 120, 12, 1 and the width 2, 3,
    // 4. Negating as unsigned also covers the smallest int, whose positive value no int can hold.
    size_t width = number < 0 ? 2 : 1;
    for (unsigned value = number < 0 ? 0U - static_cast<unsigned>(number) : static_cast<unsigned>(number); value >= 10;
         value /= 10)
        ++width;
    return width;
}

// The number in decimal, its sign included, written to end just before end; where it starts.
wchar_t* WriteDecimalBefore(wchar_t* end, int number)
{
    unsigned value = number < 0 ? 0U - static_cast<unsigned>(number) : static_cast<unsigned>(number);
    // The body runs once before the test, so that zero is written as one digit, the width
    // DecimalWidth gives it.
    do {
        *--end = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (number < 0)
        *--end = L'-';
    return end;
}

bool PassesMemberFilter(const CAutoIDInfo& record, bool soft, bool withSoft, bool withExtracurricular)
{
    return (withSoft || !soft) && (withExtracurricular || !record.m_extracurricular);
}

// The day of a single time scale closed up, given its lesson count, breaks and blocked lessons. Word by
// word, and inline in its two callers: the workers compress every day they score.
inline int CompressScaleDay(CAutoLesPattern& bits, const CAutoConstraint& constraint, int count, uint32_t breakBits,
                            uint32_t blockedBits)
{
    // Shifting a 32-bit value by 32 is undefined, so a full day takes the constant. A day of 6
    // lessons gives the mask 0b111111.
    const uint32_t lessons = count >= 32 ? kAllDefined : (1U << count) - 1;
    const uint32_t breaks = breakBits & lessons;
    // An occupied break is free for every kind but scheduling; an occupied blocked lesson is no longer
    // blocked.
    if (constraint.m_typeCode != 0)
        bits.m_bits &= ~breaks;
    const uint32_t occupied = bits.m_bits & lessons;
    // A break stays unavailable even when scheduling keeps its occupied bit, whereas a blocked
    // lesson with something on it is available. Occupancy is therefore read after the breaks have
    // been cleared.
    const uint32_t unavailable = ((blockedBits & ~occupied) | breaks) & lessons;
    int kept = count;
    // Mode 1 closes the gaps. With 6 lessons, lessons 1 and 4 occupied, 2 a break and 3 blocked,
    // the loop keeps 0, 1, 4 and 5 at positions 0 to 3: the occupied bits become 1 and 2, and 4 is
    // returned.
    if (constraint.GetMode() == 1 && unavailable != 0) {
        uint32_t closed = 0;
        kept = 0;
        for (int i = 0; i < count; ++i) {
            if (((unavailable >> i) & 1U) == 0)
                closed |= ((occupied >> i) & 1U) << kept++;
        }
        // Only the day's own lessons are rewritten; bits above the count stay as they came.
        bits.m_bits = (bits.m_bits & ~lessons) | closed;
    }
    // Every lesson unavailable, without counting them: unavailable is within lessons.
    bits.m_defined = count <= 32 && unavailable == lessons ? 0 : kAllDefined;
    return kept;
}

} // namespace

CAutoGroup::CAutoGroup(CAutoEngine* engine, int id, CString name, int objectKind, const CDataObjs& objects)
    : m_pEngine(engine), m_objects(objects), m_objectKind(objectKind), m_occupancy(engine->GetEmptyDays()),
      m_nID(id), m_blocked(engine), m_blockedDays(engine), m_fixedLessons(engine), m_cells(engine->GetDayCount()),
      m_occupancyStamp(NewOccupancyStamp())
{
    // An empty name makes no Rare, so a group without a name of its own does not pay for the
    // allocation.
    if (!name.IsEmpty())
        GetRare().m_name = std::move(name);
    m_blockedDays.SetDayBits(CAutoBitPattern(engine->GetDayCount(), 0));
}

void CAutoGroup::AddMember(CAutoIDInfo* record, bool soft)
{
    // The first member sets both flags, since the narrowing below can only turn them off. One
    // member that observes breaks, or one that is not extracurricular, clears the flag for the
    // whole group.
    if (m_members.empty()) {
        m_allowsBreaks = record->m_ignoresBreaks;
        m_allExtracurricular = record->m_extracurricular;
    }
    const auto [found, isNew] = m_members.try_emplace(record, soft);
    // A record already held goes on only when it turns from soft to hard; a hard member added
    // again as soft stays hard.
    if (!isNew && (!found->second || soft))
        return;
    m_allowsBreaks = m_allowsBreaks && record->m_ignoresBreaks;
    m_allExtracurricular = m_allExtracurricular && record->m_extracurricular;
    found->second = soft;
    if (!isNew)
        return;
    // Tells the record whether this group is scored. Members present before the first instance
    // learn it from AddInstance, later ones here.
    record->m_groups.Link(m_nID, this, !m_instances.empty());
    const int online = record->m_online ? 1 : 0;
    m_totalQuantity += record->m_quantity;
    ++m_memberCount;
    ++m_memberCountByOnline[online];
    // These members count in the total but not in the quantity needed.
    if (soft || record->m_ignoresBreaks || record->m_extracurricular)
        return;
    CObjSet* set = record->GetParentSet();
    if (!set || !RunsInParallel(set->m_setType)) {
        m_neededQuantity += record->m_quantity;
        m_neededQuantityByOnline[online] += record->m_quantity;
        if (!set)
            return;
    }
    // A set that runs in parallel needs only its largest member: with nothing recorded yet,
    // quantities 2, 5 and 3 add 2, 3 and 0, which makes 5. Members of other sets were added in
    // full above, and for them only the largest quantity is noted. The reference lets the new
    // maximum be stored in place.
    int& previous = ParentSetQuantity(set);
    if (record->m_quantity > previous) {
        if (RunsInParallel(set->m_setType)) {
            m_neededQuantity += record->m_quantity - previous;
            m_neededQuantityByOnline[online] += record->m_quantity - previous;
        }
        previous = record->m_quantity;
    }
}

void CAutoGroup::SetAsideExtracurricular()
{
    // The iterator advances only past records that stay; for the others erase returns the next
    // one, as the erased position is no longer valid.
    for (auto it = m_members.begin(); it != m_members.end();) {
        CAutoIDInfo* record = it->first;
        if (!record->m_extracurricular) {
            ++it;
            continue;
        }
        m_setAside[record] = true;
        // The link on the record's side must go together with the member entry, because IsMember
        // reads that side in groups of more than a few members.
        record->m_groups.erase(m_nID);
        // The needed quantities are left alone, as AddMember did not count extracurricular records
        // in them.
        m_totalQuantity -= record->m_quantity;
        --m_memberCount;
        --m_memberCountByOnline[record->m_online ? 1 : 0];
        it = m_members.erase(it);
    }
}

void CAutoGroup::CopyMembersTo(std::vector<CAutoIDInfo*>& out, bool withSoft, bool withExtracurricular) const
{
    for (const auto& [record, soft] : m_members) {
        if (PassesMemberFilter(*record, soft, withSoft, withExtracurricular))
            out.push_back(record);
    }
}

void CAutoGroup::CopyUnmarkedMembersTo(std::vector<CAutoIDInfo*>& out, bool withSoft, bool withExtracurricular,
                                       std::vector<int>& marks, int round) const
{
    for (const auto& [record, soft] : m_members) {
        if (!PassesMemberFilter(*record, soft, withSoft, withExtracurricular))
            continue;
        // Marks are indexed by record number, and at() throws when the list is too short for one.
        int& mark = marks.at(static_cast<size_t>(record->m_number));
        // A record whose mark equals the round has been taken already. Calling several groups with
        // the same marks and round thus gives their union without duplicates, and a new round
        // number starts afresh without clearing the marks.
        if (mark != round) {
            mark = round;
            out.push_back(record);
        }
    }
}

bool CAutoGroup::HasSameMembers(const std::vector<CAutoIDInfo*>& records) const
{
    if (static_cast<size_t>(m_memberCount) != records.size())
        return false;
    // With equal counts, membership of each record proves the sets equal, provided the list names
    // no record twice.
    return std::all_of(records.begin(), records.end(), [this](CAutoIDInfo* record) { return IsMember(record); });
}

// The key does not depend on the order or on repeats: records numbered 3, 12 and 3 give "12\n3\n",
// as does 12, 3. Equal keys therefore mean equal sets of numbers, and an empty list gives an empty
// key.
CString CAutoGroup::MakeMembersKey(const std::vector<CAutoIDInfo*>& records)
{
    std::vector<int> numbers;
    numbers.reserve(records.size());
    for (const CAutoIDInfo* record : records)
        numbers.push_back(record->m_number);
    // A neighbourhood's list comes sorted by address, which mostly follows the numbers the records
    // were made in: sorting it again would cost more than writing the key.
    if (std::is_sorted(numbers.begin(), numbers.end()))
        std::reverse(numbers.begin(), numbers.end());
    else if (!std::is_sorted(numbers.begin(), numbers.end(), std::greater<>()))
        std::sort(numbers.begin(), numbers.end(), std::greater<>());
    // Unique drops only neighbours, so it relies on the sorting above.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    // Written digit by digit into a buffer of its length, measured first, from its end: a
    // neighbourhood's key lists hundreds of records, and the group keeps it.
    size_t length = 0;
    // Each number takes its digits and one line break: 12 and 3 need 3 + 2 = 5 characters. The
    // length must be exact, since writing starts at the end and has to finish on the first
    // character.
    for (const int number : numbers)
        length += DecimalWidth(number) + 1;
    CString key;
    wchar_t* next = key.GetBufferSetLength(static_cast<int>(length)) + length;
    // Walking from the smallest number while writing backwards leaves the largest first in the
    // text.
    for (auto number = numbers.rbegin(); number != numbers.rend(); ++number) {
        *--next = L'\n';
        next = WriteDecimalBefore(next, *number);
    }
    return key;
}

CString CAutoGroup::GetMembersKey() const
{
    std::vector<CAutoIDInfo*> records;
    // Soft members are part of the key as well.
    for (const auto& [record, soft] : m_members)
        records.push_back(record);
    return MakeMembersKey(records);
}

// Made on first use for what few groups need. Readers such as GetName test the pointer instead of
// calling this, so that asking does not allocate.
CAutoGroup::Rare& CAutoGroup::GetRare()
{
    if (!m_pRare)
        m_pRare = std::make_unique<Rare>();
    return *m_pRare;
}

int& CAutoGroup::ParentSetQuantity(CObj* set)
{
    // The first parent set met gets a field in the group itself; only a second set reaches the map
    // in Rare. The caller passes a real set, because null marks the field as still free.
    if (m_pFirstSet == nullptr)
        m_pFirstSet = set;
    return set == m_pFirstSet ? m_firstSetQuantity : GetRare().m_parentSets[set];
}

CString CAutoGroup::GetName() const
{
    const CString kept = m_pRare ? m_pRare->m_name : CString();
    // Without a group to be named after and without a variant, no name is derived and the kept one
    // stands, even if empty. Otherwise the longer of the two wins, and another group's name goes
    // before one made from the objects.
    if (m_pNamedAfter == nullptr && m_nameVariant < 0)
        return kept;
    // The name made came first, so it stands against one of the same length.
    CString first = m_pNamedAfter != nullptr ? m_pNamedAfter->GetName() : MakeObjectsName();
    return first.GetLength() >= kept.GetLength() ? first : kept;
}

void CAutoGroup::SetName(const CString& name)
{
    // Both sources of a derived name are switched off below; otherwise GetName could prefer a
    // longer derived name to the one set here.
    GetRare().m_name = name;
    m_pNamedAfter = nullptr;
    m_nameVariant = -1;
}

// Stores only the recipe; GetName builds the text each time it is asked. A negative variant turns
// the derived name off.
void CAutoGroup::NameAfterObjects(int variant, int others)
{
    m_nameVariant = variant;
    m_nameOthers = others;
}

CString CAutoGroup::MakeObjectsName() const
{
    CString name;
    for (int i = 0; i < m_objects.GetCount(); ++i) {
        if (i > 0)
            name += L", ";
        name += m_objects.GetAt(i).Format(g_DefaultTextFormat);
    }
    // Variant 0 adds nothing, 1 the first phrase and other values the second. With 3 others, "+3"
    // follows, set off by a space in right-to-left languages.
    if (m_nameVariant != 0)
        name += L" (" + GetPhrase(m_nameVariant == 1 ? kNotOnlinePhrase : kOnlinePhrase) + L")";
    if (m_nameOthers > 0)
        name.AppendFormat(L"%s+%d", g_bRightToLeft ? L" " : L"", m_nameOthers);
    return name;
}

void CAutoGroup::KeepLongerName(const CString& name)
{
    // On equal length the name held stays. A group without Rare counts as having a name of length
    // 0, so an empty name does not create one.
    if ((m_pRare ? m_pRare->m_name.GetLength() : 0) < name.GetLength())
        GetRare().m_name = name;
}

void CAutoGroup::CollectTimeScales()
{
    // Members mostly share one time scale: each run of it is looked up once.
    int previous = -1;
    for (const auto& [record, soft] : m_members) {
        // A time scale of -1 stands for none and is left out.
        if (record->m_timeScale != -1 && record->m_timeScale != previous)
            m_timeScales.Add(record->m_timeScale);
        previous = record->m_timeScale;
    }
    m_timeScales.Sort(true);
    // This choice decides how the rest of the class works: with a single time scale the occupancy
    // bits answer most questions, while a negative value sends the methods to the cells and lesson
    // times.
    if (m_timeScales.GetCount() == 1)
        m_singleTimeScale = m_timeScales.GetAt(0);
}

void CAutoGroup::SetCellsAt(const CAutoTimeSlot& slot, CAutoMapIDCellEx cells)
{
    // Must be read before the store changes: CellsChangedAt compares it with the state afterwards
    // to see whether an entry came or went.
    const bool hadEntry = m_cells.FindSlot(slot) != nullptr;
    if (cells.IsEmpty())
        m_cells.RemoveSlot(slot);
    else
        m_cells.GetSlot(slot, true)->m_cells = std::move(cells);
    CellsChangedAt(slot, hadEntry);
}

void CAutoGroup::ApplyCellsAt(const CAutoTimeSlot& slot, const CAutoCellsDelAdd& move)
{
    // With no cells yet there is nothing to keep, so the slot is built from the move's additions
    // alone. Below, an existing slot is edited in place.
    if (!m_cells.FindSlot(slot)) {
        CAutoMapIDCellEx cells;
        CollectCellsAt(slot, nullptr, cells, &move);
        SetCellsAt(slot, std::move(cells));
        return;
    }
    CAutoMapIDCellEx& own = m_cells.GetSlot(slot, true)->m_cells;
    // A record that the delta leaves unnamed keeps its cell, which CollectCellsAt would copy.
    if (const CAutoCellDelAdd* delta = move.FindDelta(slot)) {
        std::vector<CAutoIDInfo*> named;
        for (const CAutoCellDelAdd::Records* records : {&delta->m_deletedRecords, &delta->m_addedRecords}) {
            for (const auto& [record, notes] : *records)
                named.push_back(record);
        }
        for (const CAutoMapIDCellEx* cells : {&delta->m_deletedCells, &delta->m_addedCells}) {
            for (const auto& [record, cell] : cells->GetCells())
                named.push_back(record);
        }
        // A record is often named both as deleted or added and by its cell; sorting brings the
        // repeats together, so that its change is applied once.
        std::ranges::sort(named);
        named.erase(std::unique(named.begin(), named.end()), named.end());
        CAutoCellEx scratch;
        for (CAutoIDInfo* record : named) {
            const CAutoCellEx* held = own.Find(record);
            const CAutoCellEx* cell = held ? FindCellUnder(record, held, delta, scratch) : nullptr;
            // A record that is deleted and added in the same delta loses its held cell first and
            // then gets a new one from the additions.
            if (!cell)
                cell = FindCellUnder(record, nullptr, delta, scratch);
            // No cell left means the record goes. A cell that is still the held one needs no
            // write; anything else lies in the scratch or in the delta and is copied.
            if (!cell)
                own.Remove(record);
            else if (cell != held)
                *own.GetOrCreate(record) = *cell;
        }
    }
    // Cells that do not use the filter's object have no place here, whether the delta names them
    // or not. They are gathered first, because removing them inside the loop would disturb the map
    // being walked.
    if (m_pExFilter) {
        std::vector<CAutoIDInfo*> unused;
        for (const auto& [record, cell] : own.GetCells()) {
            if (!UsesFilter(*cell))
                unused.push_back(record);
        }
        for (CAutoIDInfo* record : unused)
            own.Remove(record);
    }
    CellsChangedAt(slot, true);
}

void CAutoGroup::CellsChangedAt(const CAutoTimeSlot& slot, bool hadEntry)
{
    CAutoSlotCell* own = m_cells.GetSlot(slot, false);
    const bool empty = own == nullptr;
    CAutoIDInfo* sole = nullptr;
    if (own) {
        // Counted now so that CountCellsThrough can answer from the slot when no move touches it.
        own->m_filterUsers = m_pExFilter ? CountFilterUsers(own->m_cells) : 0;
        if (own->m_cells.GetCount() == 1)
            sole = own->m_cells.GetCells().begin()->first;
    }
    // The table is made when the first slot with exactly one record appears. Once it exists, other
    // slots are written too, with null, so that a second lesson or an emptied slot wipes the old
    // record; KeepsACellUnder trusts what it finds there.
    if (const size_t index = SoleRecordIndex(slot); index != kNoSoleRecord && (sole || !m_soleRecords.empty())) {
        if (m_soleRecords.empty())
            m_soleRecords.resize(static_cast<size_t>(m_pEngine->GetDayCount()) *
                                 static_cast<size_t>(m_pEngine->GetLessonsPerDay()));
        m_soleRecords[index] = sole;
    }
    if (slot.m_timeScale == m_singleTimeScale) {
        CAutoLesPattern* day = m_occupancy.GetDay(slot.m_day);
        const bool occupied = TestBit(*day, slot.m_lesson);
        // True when the bit disagrees with the cells: set on an emptied slot, or clear on a filled
        // one. Only such a flip changes the stamp and the weight, so a second lesson in an
        // occupied slot leaves both as they are.
        if (occupied == empty) {
            SetBit(*day, slot.m_lesson, !occupied);
            m_occupancyStamp = NewOccupancyStamp();
            const int weight = m_pEngine->m_days.at(static_cast<size_t>(slot.m_day)).m_weight;
            m_occupiedWeight += occupied ? -weight : weight;
        }
    } else if (m_timeScales.GetCount() < 2 || hadEntry != empty) {
        // Another time scale's store only matters to a group of several whose entry came or went.
        return;
    }
    // Reached in the single time scale even when no bit flipped, as the cells themselves may
    // differ.
    RefreshInstances();
}

// Returns the group to empty days under a new stamp. Instances are not recomputed here, and their
// results stay until the next refresh.
void CAutoGroup::ResetOccupancy()
{
    m_cells.Clear();
    std::fill(m_soleRecords.begin(), m_soleRecords.end(), nullptr);
    m_occupiedWeight = 0;
    m_occupancy.CopyFrom(m_pEngine->GetEmptyDays());
    m_occupancyStamp = NewOccupancyStamp();
}

void CAutoGroup::AddInstance(CAutoConstraintInstance* instance)
{
    // Has to be asked before the insertion. Only the step from none to one instance changes the
    // members' scored mark, which spares a walk over them for each further instance.
    const bool first = m_instances.empty();
    m_instances[instance->m_nID] = instance;
    if (!first)
        return;
    for (const auto& [record, soft] : m_members)
        record->m_groups.SetScored(m_nID, true);
}

void CAutoGroup::RemoveInstance(int id)
{
    // An unknown id changes nothing, and the mark is taken back only with the last instance.
    if (m_instances.erase(id) == 0 || !m_instances.empty())
        return;
    for (const auto& [record, soft] : m_members)
        record->m_groups.SetScored(m_nID, false);
}

void CAutoGroup::RefreshInstances()
{
    // While frozen, any number of changes leave one note, and unfreezing then recomputes the
    // instances once.
    if (m_frozen != 0) {
        m_refreshPending = 1;
        return;
    }
    m_refreshPending = 0;
    for (const auto& [id, instance] : m_instances)
        instance->Recompute();
}

void CAutoGroup::SetFrozen(bool frozen)
{
    // The flag must be down before RefreshInstances is called, or that would only note the refresh
    // again. It is a flag and not a counter: one unfreeze ends any number of freezes.
    m_frozen = frozen ? 1 : 0;
    if (!frozen && m_refreshPending != 0)
        RefreshInstances();
}

bool CAutoGroup::IsMember(const CAutoIDInfo* record) const
{
    // A lesson group's one or two members are fewer than a record's groups.
    if (m_members.size() <= kFewMembers)
        return m_members.contains(const_cast<CAutoIDInfo*>(record));
    // AddMember links the group into the record and SetAsideExtracurricular takes it out, which
    // keeps this side in step with the member map.
    return record->m_groups.contains(m_nID);
}

// Using a part of a room counts as using the room. Callers must have checked that there is a
// filter, since its partners are read through the pointer.
bool CAutoGroup::UsesFilter(const CAutoCellEx& cell) const { return cell.m_objects.ContainsOrPartner(m_pExFilter); }

inline size_t CAutoGroup::SoleRecordIndex(const CAutoTimeSlot& slot) const
{
    const int lessons = m_pEngine->GetLessonsPerDay();
    if (slot.m_timeScale != m_singleTimeScale || m_singleTimeScale < 0 || slot.m_day < 0 ||
        slot.m_day >= m_pEngine->GetDayCount() || slot.m_lesson < 0 || slot.m_lesson >= lessons)
        return kNoSoleRecord;
    // Day by day: with 5 lessons per day, day 2 lesson 3 is entry 2 * 5 + 3 = 13. Slots of other
    // time scales or out of range were turned away above, so the index fits the table
    // CellsChangedAt allocates.
    return static_cast<size_t>(slot.m_day) * static_cast<size_t>(lessons) + static_cast<size_t>(slot.m_lesson);
}

inline bool CAutoGroup::KeepsACellUnder(const CAutoTimeSlot& slot, const CAutoCellDelAdd& delta) const
{
    // With a filter, a delta can end a cell by taking its objects while the record stays, so the
    // short cut by record does not hold. Null in the table means no record or several, and the
    // cells are then read.
    const size_t index = m_pExFilter ? kNoSoleRecord : SoleRecordIndex(slot);
    if (const CAutoIDInfo* sole = index != kNoSoleRecord && !m_soleRecords.empty() ? m_soleRecords[index] : nullptr) {
        return std::ranges::none_of(delta.m_deletedRecords, [sole](const auto& entry) { return entry.first == sole; });
    }
    return KeepsACellOfCellsUnder(slot, delta);
}

inline bool CAutoGroup::IsOccupiedByMembersUnder(const CAutoTimeSlot& slot, const CAutoCellDelAdd& delta, bool occupied,
                                                 bool deletesMember, bool addsMember) const
{
    // Without a filter only members hold the group's cells: a delta that takes out no member leaves
    // an occupied slot occupied, without a read of its cells.
    if (occupied && !deletesMember)
        return true;
    // Here the slot is either free or loses a member. An added member fills it in both cases, and
    // a free slot without one stays free; only a loss without a gain needs the cells.
    if (addsMember || !occupied)
        return addsMember;
    return KeepsACellUnder(slot, delta);
}

bool CAutoGroup::IsOccupiedNow(const CAutoTimeSlot& slot) const
{
    // A slot of another time scale counts as free for a group with a single one.
    if (m_singleTimeScale >= 0)
        return slot.m_timeScale == m_singleTimeScale && m_occupancy.TestBit(slot.m_day, slot.m_lesson) != 0;
    const CAutoSlotCell* cells = m_cells.FindSlot(slot);
    return cells && !cells->m_cells.IsEmpty();
}

bool CAutoGroup::IsOccupied(const CAutoTimeSlot& slot, const CAutoCellsDelAdd* move) const
{
    const bool occupied = IsOccupiedNow(slot);
    // An empty move, the workers' most common one, costs no look-up.
    const CAutoCellDelAdd* delta = move && !move->IsEmpty() ? move->FindDelta(slot) : nullptr;
    return delta ? IsOccupiedUnder(slot, *delta, occupied) : occupied;
}

bool CAutoGroup::IsOccupiedUnder(const CAutoTimeSlot& slot, const CAutoCellDelAdd& delta, bool occupied) const
{
    if (m_pExFilter) {
        // With a filter, membership is not asked: any record whose added cell uses the object
        // occupies the slot.
        const bool adds = std::ranges::any_of(delta.m_addedCells.GetCells(),
                                              [this](const auto& entry) { return UsesFilter(*entry.second); });
        if (adds || !occupied)
            return adds;
        return KeepsACellUnder(slot, delta);
    }
    const auto member = [this](const auto& entry) { return IsMember(entry.first); };
    const bool deletes = occupied && std::ranges::any_of(delta.m_deletedRecords, member);
    // The additions matter only to a free slot or one whose members' lessons go.
    const bool adds = (!occupied || deletes) && std::ranges::any_of(delta.m_addedRecords, member);
    return IsOccupiedByMembersUnder(slot, delta, occupied, deletes, adds);
}

bool CAutoGroup::KeepsACellOfCellsUnder(const CAutoTimeSlot& slot, const CAutoCellDelAdd& delta) const
{
    // Reached when the delta may have emptied the slot; a single cell that survives is enough for
    // the answer.
    const CAutoSlotCell* cells = m_cells.FindSlot(slot);
    if (!cells)
        return false;
    // A delta takes a cell out only by naming its record: with more cells than names one stays, which
    // spares a search per cell in the slots of the large groups.
    if (cells->m_cells.GetCells().size() > delta.m_deletedRecords.size() + delta.m_deletedCells.GetCells().size())
        return true;
    for (const auto& [record, cell] : cells->m_cells.GetCells()) {
        // The delta names a record or two: comparing addresses spares reading each record's number.
        bool deleted = std::ranges::any_of(
            delta.m_deletedRecords, [named = record](const auto& entry) { return entry.first == named; });
        // With a filter, a record that keeps its lesson still leaves the slot when the delta takes
        // the object away from it.
        if (m_pExFilter && !deleted) {
            const CAutoCellEx* removed = delta.m_deletedCells.Find(record);
            deleted = removed && UsesFilter(*removed);
        }
        if (!deleted)
            return true;
    }
    return false;
}

void CAutoGroup::CollectDayLessons(int day, CAutoDayLessonArray& out, const CAutoCellsDelAdd* move) const
{
    out.clear();
    // The stored slots of the day come first. Under a move each is asked again, since the move may
    // empty it.
    for (const CAutoSlotCell* cell = m_cells.GetDayHead(day); cell; cell = cell->m_pNext) {
        if (move ? IsOccupied(cell->m_slot, move) : !cell->m_cells.IsEmpty())
            out.push_back(&m_pEngine->GetLessonRecord(cell->m_slot));
    }
    if (move) {
        for (const auto& [key, delta] : move->GetSlots()) {
            const CAutoTimeSlot slot = CAutoTimeSlot::FromKey(key);
            // Slots the group already has were handled above; leaving them out here keeps a lesson
            // from being listed twice.
            if (slot.m_day == day && !m_cells.FindSlot(slot) && IsOccupied(slot, move))
                out.push_back(&m_pEngine->GetLessonRecord(slot));
        }
    }
    const auto start = [](const CAutoDayLesson* lesson) {
        // Lessons without a valid time sort behind the others. The stable sort keeps lessons with
        // the same start in the order they were found.
        return lesson->m_time.IsValid() ? static_cast<int>(lesson->m_time.m_start) : INT_MAX;
    };
    std::stable_sort(out.begin(), out.end(), [&](const CAutoDayLesson* a, const CAutoDayLesson* b) { return start(a) < start(b); });
}

void CAutoGroup::BuildLessonPattern(CAutoPattern& out, const CAutoCellsDelAdd* move, int mode) const
{
    if (m_singleTimeScale >= 0) {
        // With one time scale, positions are lesson numbers: the occupancy is copied and just the
        // slots the move names are corrected. The mode plays no part on this path.
        out.CopyFrom(m_occupancy);
        if (!move)
            return;
        for (const auto& [key, delta] : move->GetSlots()) {
            const CAutoTimeSlot slot = CAutoTimeSlot::FromKey(key);
            if (slot.m_timeScale == m_singleTimeScale)
                SetBit(*out.GetDay(slot.m_day), slot.m_lesson, IsOccupiedUnder(slot, *delta, IsOccupiedNow(slot)));
        }
        return;
    }
    const int scales = m_timeScales.GetCount();
    CAutoDayLessonArray lessons;
    for (int day = 0; day < m_pEngine->GetDayCount(); ++day) {
        CollectDayLessons(day, lessons, move);
        // With several time scales a day becomes one merged row in order of time, and for each
        // time scale a second row records which of its lessons stands at each position.
        CAutoLesPattern* merged = out.NewDay(day, CAutoPattern::kDaysEx, scales);
        for (int i = 0; i < scales; ++i)
            out.GetDayEx(day)->GetValues(i)->ClearDefined();
        int slot = 0;
        for (size_t k = 0; k < lessons.size(); ++k) {
            const CAutoTimeSlot& place = lessons[k]->m_place;
            // The first lesson does not start at position 0 but after the lessons that fit before
            // it, counted from the start of the day, for which lesson -1 stands.
            if (k == 0)
                slot = CountLessonsBetween(CAutoTimeSlot(-1, day, place.m_timeScale), place, &out, 0, mode);
            const int index = m_timeScales.Find(place.m_timeScale);
            // Lessons of a time scale the group does not have, and those beyond the row's width,
            // are left out.
            if (index < 0 || slot >= merged->m_width)
                continue;
            SetBit(*merged, slot, true);
            out.GetDayEx(day)->GetValues(index)->Set(slot, place.m_lesson);
            ++slot;
            if (k + 1 < lessons.size()) {
                // The result includes the lesson just placed. If 2 lessons fit in the gap it is 3,
                // and 2 positions are skipped: a lesson at 0 is followed by one at 3. A result of
                // 0, for equal starts, or 1 puts the next lesson in the adjacent position.
                const int between = CountLessonsBetween(place, lessons[k + 1]->m_place, &out, slot, mode);
                if (between > 1)
                    slot += between - 1;
            }
        }
    }
}

bool CAutoGroup::CollectLessonBits(std::span<const MemberChange> memberChanges, std::vector<LessonBit>& out) const
{
    // False means that bits cannot express the change: positions of several time scales depend on
    // their neighbours, and a filter looks at objects instead of members.
    if (m_singleTimeScale < 0 || m_pExFilter)
        return false;
    // Without a filter only members hold the group's cells: the other slots keep their occupancy.
    for (const MemberChange& change : memberChanges) {
        const CAutoTimeSlot slot = CAutoTimeSlot::FromKey(change.m_key);
        if (slot.m_timeScale != m_singleTimeScale)
            continue;
        // The day is read once for its bit and for whether that is defined: every move weighed asks this
        // of each of its groups.
        const CAutoLesPattern* day = m_occupancy.GetDay(slot.m_day);
        const bool occupied = day && TestBit(*day, slot.m_lesson);
        const bool on = IsOccupiedByMembersUnder(slot, *change.m_pChanges, occupied, occupied && change.m_deletes,
                                                 change.m_adds);
        // Only differences are passed on, along with bits not defined so far, which applying them
        // defines. Copying the occupancy and setting these bits therefore gives the same pattern
        // as applying the whole move.
        if (on != occupied || !day || ((day->m_defined >> slot.m_lesson) & 1U) == 0)
            out.push_back({change.m_key, on});
    }
    return true;
}

void CAutoGroup::BuildLessonPattern(CAutoPattern& out, std::span<const LessonBit> bits) const
{
    // For bits from CollectLessonBits, that is for a group with one time scale and no filter.
    out.CopyFrom(m_occupancy);
    for (const auto& [key, on] : bits) {
        const CAutoTimeSlot slot = CAutoTimeSlot::FromKey(key);
        SetBit(*out.GetDay(slot.m_day), slot.m_lesson, on);
    }
}

void CAutoGroup::CollectChangedDays(std::span<const LessonBit> bits, std::vector<ChangedDay>& out) const
{
    out.clear();
    // The bits of the single time scale come in key order, which is day by day.
    for (const auto& [key, on] : bits) {
        const CAutoTimeSlot slot = CAutoTimeSlot::FromKey(key);
        // A new entry starts from a copy of the current day when the day differs from the last
        // one, which relies on the order of the keys: bits on days 1, 1 and 3 give two entries,
        // while unordered bits would split a day.
        if (out.empty() || out.back().m_day != slot.m_day)
            out.push_back({slot.m_day, *m_occupancy.GetDay(slot.m_day)});
        SetBit(out.back().m_lessons, slot.m_lesson, on);
    }
}

int CAutoGroup::CountLessonsBetween(const CAutoTimeSlot& previous, const CAutoTimeSlot& next, CAutoPattern* pattern,
                                    int first, int mode) const
{
    const bool fromLesson = previous.m_lesson != -1;
    const CSchedTime t1 = fromLesson ? m_pEngine->GetLessonTime(previous) : CSchedTime(CDataObj(), 0, 0);
    const CSchedTime& t2 = m_pEngine->GetLessonTime(next);
    // Lessons that start together have nothing between them, not even the earlier one to count.
    if (t1.m_start == t2.m_start)
        return 0;
    int result = 0;
    std::vector<int> found;
    for (int i = 0; i < m_timeScales.GetCount(); ++i) {
        const int scale = m_timeScales.GetAt(i);
        const uint32_t blocked = m_blocked.at(static_cast<size_t>(scale)).GetDay(next.m_day)->m_bits;
        const int count = CountLessonsInWindow(scale, next.m_day, t1.m_end, t2.m_start, found, mode, blocked);
        // The time scale that fits most lessons into the gap decides: with 2 in one and 1 in
        // another the result is 3 after a lesson, or 2 from the start of the day.
        result = std::max(result, count + (fromLesson ? 1 : 0));
        CAutoLesPatternEx* merged = pattern ? pattern->GetDayEx(next.m_day) : nullptr;
        CAutoValuePattern* values = merged ? merged->GetValues(i) : nullptr;
        if (!values)
            continue;
        // Notes which lessons fill the gap, from position first on, and stops at the row's
        // capacity. Without a pattern the lessons are only counted.
        for (int j = 0; j < count && first + j < CAutoValuePattern::kElements; ++j)
            values->Set(first + j, found[static_cast<size_t>(j)]);
    }
    return result;
}

int CAutoGroup::CountLessonsInWindow(int timeScale, int day, int start, int end, std::vector<int>& out, int mode,
                                     uint32_t blocked) const
{
    out.clear();
    for (int lesson = 0; lesson < m_pEngine->GetDayLessonCount(timeScale, day); ++lesson) {
        const CAutoDayLesson& record = m_pEngine->GetLessonRecord(CAutoTimeSlot(lesson, day, timeScale));
        // Lessons are taken in order of time, so the first one starting at or after the end closes
        // the search.
        if (record.m_time.m_start >= end)
            break;
        // In mode 1, blocked lessons do not widen a gap, nor do breaks unless the group allows
        // them.
        if (mode == 1 && (((blocked >> lesson) & 1U) != 0 || (record.m_isBreak && !m_allowsBreaks)))
            continue;
        // A lesson must lie wholly inside. For a window from 600 to 700, one from 590 to 635 is
        // left out and one from 650 to 695 counts.
        if (record.m_time.m_start >= start && record.m_time.m_end <= end)
            out.push_back(lesson);
    }
    return static_cast<int>(out.size());
}

uint32_t CAutoGroup::GetBlockedBits(int timeScale, int day) const
{
    const CAutoLesPattern* blocked = m_blocked.at(static_cast<size_t>(timeScale)).GetDay(day);
    return blocked ? blocked->m_bits : 0;
}

uint32_t CAutoGroup::GetBreakBits(int timeScale, int day) const
{
    // A group that allows breaks treats them as ordinary lessons, so it reports none.
    return m_allowsBreaks ? 0 : m_pEngine->GetBreakBits(timeScale, day);
}

void CAutoGroup::BuildConstraintPattern(CAutoPattern& out, const CAutoConstraint* constraint,
                                        const CAutoCellsDelAdd* move) const
{
    // Without a constraint the plain lessons are wanted: no gaps closed and no lesson skipped.
    if (!constraint) {
        BuildLessonPattern(out, move, 0);
        return;
    }
    if (!CAutoConstraint::IsPatternScope(constraint->m_scope)) {
        // Built in place: the workers' scores make this pattern for every move they weigh.
        BuildLessonPattern(out, move, constraint->GetMode());
        CompressDays(out, *constraint);
        return;
    }
    // The summary has another form than the lessons it is made from, so those need a pattern of
    // their own.
    CAutoPattern built(m_pEngine);
    BuildLessonPattern(built, move, constraint->GetMode());
    SummarizePattern(out, *constraint, built);
}

// Gives what BuildConstraintPattern gives, from lessons already built and left unchanged, so that
// one lesson pattern can serve several constraints. For a group with several time scales it must
// have been built in this constraint's mode, since the mode shifts the merged positions.
void CAutoGroup::DeriveConstraintPattern(CAutoPattern& out, const CAutoConstraint& constraint,
                                         const CAutoPattern& lessons) const
{
    if (!CAutoConstraint::IsPatternScope(constraint.m_scope)) {
        out.CopyFrom(lessons);
        CompressDays(out, constraint);
        return;
    }
    SummarizePattern(out, constraint, lessons);
}

void CAutoGroup::CompressDays(CAutoPattern& pattern, const CAutoConstraint& constraint) const
{
    const int days = m_pEngine->GetDayCount();
    // Merged days have no single table of breaks or blocked lessons, so each goes through
    // CompressDay, which looks only at blocked days.
    if (m_singleTimeScale < 0) {
        for (int day = 0; day < days; ++day) {
            if (CAutoLesPattern* bits = pattern.GetDay(day))
                CompressDay(*bits, day, constraint);
        }
        return;
    }
    // The time scale's tables once for every day: the workers compress every day of every instance
    // they score.
    const CAutoTimeScale& scale = m_pEngine->m_timeScales[static_cast<size_t>(m_singleTimeScale)];
    const auto timeScale = static_cast<size_t>(m_singleTimeScale);
    for (int day = 0; day < days; ++day) {
        CAutoLesPattern* bits = pattern.GetDay(day);
        if (!bits)
            continue;
        // The same arguments as in CompressDay. The two must stay alike, or an instance scored by
        // changed days would differ from one scored as a whole.
        CompressScaleDay(*bits, constraint, scale.m_lessonsPerDay.at(static_cast<size_t>(day)),
                         m_allowsBreaks ? 0 : scale.m_breaks.at(static_cast<size_t>(day)),
                         m_blocked.GetDayBits(timeScale, day));
    }
}

void CAutoGroup::SummarizePattern(CAutoPattern& out, const CAutoConstraint& constraint, const CAutoPattern& built) const
{
    const int days = m_pEngine->GetDayCount();
    switch (constraint.m_scope) {
    case CAutoConstraint::kScopeDayPattern: {
        // One bit per day: lessons on days 0 and 2 give 0b101. A bit that is not defined does not
        // make its day used.
        CAutoBitPattern used(days, 0);
        for (int day = 0; day < days; ++day) {
            const CAutoLesPattern* lessons = built.GetDay(day);
            if (lessons && (lessons->m_bits & lessons->m_defined) != 0)
                used.m_bits |= 1U << day;
        }
        out.SetDayBits(used);
        break;
    }
    case CAutoConstraint::kScopeLessonPattern: {
        // One bit per lesson position, over all days: lesson 1 on one day and lesson 3 on another
        // give bits 1 and 3.
        CAutoBitPattern lessons(m_pEngine->GetLessonsPerDay(), 0);
        for (int day = 0; day < days; ++day) {
            if (const CAutoLesPattern* bits = built.GetDay(day))
                lessons = lessons.Union(*bits);
        }
        out.SetLessonBits(lessons);
        break;
    }
    case CAutoConstraint::kScopeSlotNamePattern: {
        // One bit per slot name, so two lessons sharing a name set the same bit. Names belong to
        // the lessons of one time scale; a group with several gets an empty pattern.
        CAutoBitPattern names(m_pEngine->GetSlotNameCount(), 0);
        if (m_singleTimeScale >= 0) {
            const CAutoTimeScale& scale = m_pEngine->m_timeScales[static_cast<size_t>(m_singleTimeScale)];
            for (int day = 0; day < days; ++day) {
                for (int lesson = 0; lesson < m_pEngine->GetDayLessonCount(m_singleTimeScale, day); ++lesson) {
                    // An index of -1 means the lesson has no name, and shifting by it would be
                    // undefined.
                    const int name = scale.m_nameIndex.At(day, lesson);
                    if (name != -1 && built.TestBit(day, lesson) != 0)
                        names.m_bits |= 1U << name;
                }
            }
        }
        out.SetLessonBits(names);
        break;
    }
    }
}

int CAutoGroup::CompressDay(CAutoLesPattern& bits, int day, const CAutoConstraint& constraint) const
{
    // A merged day is not closed up; only a day blocked as a whole is marked undefined.
    if (m_singleTimeScale < 0) {
        if (((static_cast<uint32_t>(m_blockedDays.GetRaw()) >> day) & 1U) != 0)
            bits.m_defined = 0;
        return m_pEngine->GetLessonsPerDay();
    }
    // From the time scale's tables, as CompressDays reads them: the workers compress a day of every
    // instance scored by days that a move changes.
    const CAutoTimeScale& scale = m_pEngine->m_timeScales[static_cast<size_t>(m_singleTimeScale)];
    return CompressScaleDay(bits, constraint, scale.m_lessonsPerDay.at(static_cast<size_t>(day)),
                            m_allowsBreaks ? 0 : scale.m_breaks.at(static_cast<size_t>(day)),
                            m_blocked.GetDayBits(static_cast<size_t>(m_singleTimeScale), day));
}

int CAutoGroup::ExpandDay(CAutoLesPattern& bits, int day, const CAutoConstraint& constraint) const
{
    if (m_singleTimeScale < 0)
        return m_pEngine->GetLessonsPerDay();
    // The input is kept because its bits are rewritten in place below, where each position is read
    // after earlier ones were set.
    const CAutoLesPattern compressed = bits;
    bits.m_bits = 0;
    bits.m_defined = kAllDefined;
    const int count = m_pEngine->GetDayLessonCount(m_singleTimeScale, day);
    const uint32_t unavailable =
        constraint.GetMode() == 1 ? GetBlockedBits(m_singleTimeScale, day) | GetBreakBits(m_singleTimeScale, day) : 0;
    int skipped = 0;
    // Undoes the closing up. With lessons 2 and 3 unavailable, compressed bits 1 and 2 go back to
    // lessons 1 and 4: at lesson 4 two have been skipped, so position 2 is read. When nothing is
    // unavailable the bits keep their places.
    for (int i = 0; i < count; ++i) {
        if (((unavailable >> i) & 1U) != 0)
            ++skipped;
        else
            SetBit(bits, i, TestBit(compressed, i - skipped));
    }
    return count;
}

bool CAutoGroup::CollectCellOf(CAutoIDInfo* record, const CAutoCellEx* current, CAutoCellEx& out,
                               const CAutoCellDelAdd* delta) const
{
    const CAutoCellEx* cell = FindCellUnder(record, current, delta, out);
    // The result may already have been built in out, which also served as the scratch. On false,
    // out can hold leftovers and must not be read.
    if (cell && cell != &out)
        out = *cell;
    return cell != nullptr;
}

// The answer may point to the current cell, to the delta's added cell or to scratch, so it lasts
// only as long as these stay unchanged. This avoids a copy for cells the delta does not alter.
const CAutoCellEx* CAutoGroup::FindCellUnder(CAutoIDInfo* record, const CAutoCellEx* current,
                                             const CAutoCellDelAdd* delta, CAutoCellEx& scratch) const
{
    if (current && !(delta && delta->m_deletedRecords.contains(record))) {
        const CAutoCellEx* removed = delta ? delta->m_deletedCells.Find(record) : nullptr;
        const CAutoCellEx* added = delta ? delta->m_addedCells.Find(record) : nullptr;
        const CAutoCellEx* cell = current;
        if (removed || added) {
            // The current cell belongs to its store and must not change while a move is only being
            // weighed. Holding 3 of an object, a delta that removes 2 and adds 1 for the same
            // owner leaves 2 in the scratch.
            scratch = *current;
            if (removed)
                scratch.m_objects.Subtract(removed->m_objects);
            if (added)
                scratch.m_objects.AddAll(added->m_objects);
            cell = &scratch;
        }
        // The cell was the group's: only a change of what it uses can take it out.
        return !m_pExFilter || UsesFilter(*cell) ? cell : nullptr;
    }
    if (!delta)
        return nullptr;
    // A new user of the filter's object counts whether or not its record is a member.
    if (m_pExFilter) {
        const CAutoCellEx* added = delta->m_addedCells.Find(record);
        return added && UsesFilter(*added) ? added : nullptr;
    }
    // Without a filter the record itself must be added and be a member; an added cell alone does
    // not put a lesson here.
    if (!delta->m_addedRecords.contains(record) || !IsMember(record))
        return nullptr;
    // Leftovers of an earlier record are cleared first. A lesson without objects still yields a
    // cell, an empty one.
    scratch.Clear();
    if (const CAutoCellEx* added = delta->m_addedCells.Find(record))
        scratch.m_objects.AddAll(added->m_objects);
    return &scratch;
}

int CAutoGroup::CollectCellsAt(const CAutoTimeSlot& slot, const CAutoMapIDCellEx* current, CAutoMapIDCellEx& out,
                               const CAutoCellsDelAdd* move) const
{
    const CAutoCellDelAdd* delta = move ? move->FindDelta(slot) : nullptr;
    CAutoCellEx cell;
    // The starting cells come from the caller instead of the store, so that the result under one
    // move can be the start for the next.
    if (current) {
        for (const auto& [record, held] : current->GetCells()) {
            // Swapping hands the cell over without copying its objects. What comes back in
            // exchange is overwritten before the next result is used.
            if (CollectCellOf(record, held.get(), cell, delta))
                std::swap(*out.GetOrCreate(record), cell);
        }
    }
    if (!delta)
        return out.GetCount();
    ForEachAddedRecord(*delta, [&](CAutoIDInfo* record, bool) {
        // A cell kept above already includes the delta's additions and must not be replaced by one
        // made from them alone.
        if (!out.Contains(record) && CollectCellOf(record, nullptr, cell, delta))
            std::swap(*out.GetOrCreate(record), cell);
    });
    return out.GetCount();
}

// Visits the candidates a delta may add. The visitor's flag is true when the walk itself proved
// membership; false means not checked, not that the record is no member.
template <class Visit>
void CAutoGroup::ForEachAddedRecord(const CAutoCellDelAdd& delta, Visit visit) const
{
    if (m_pExFilter) {
        for (const auto& [record, added] : delta.m_addedCells.GetCells())
            visit(record, false);
    } else if (m_members.size() < delta.m_addedRecords.size()) {
        // A loading move adds hundreds of records at a slot: a small group looks for its own.
        for (const auto& [member, soft] : m_members) {
            if (delta.m_addedRecords.contains(member))
                visit(member, true);
        }
    } else {
        for (const auto& [record, notes] : delta.m_addedRecords)
            visit(record, false);
    }
}

// A record held before counts unless the delta deletes it. One deleted and added again in the same
// delta still counts if it is a member.
bool CAutoGroup::HoldsMemberLessonUnder(CAutoIDInfo* record, bool held, const CAutoCellDelAdd* delta) const
{
    if (held && !(delta && delta->m_deletedRecords.contains(record)))
        return true;
    return delta && delta->m_addedRecords.contains(record) && IsMember(record);
}

// Counts the lessons left after both deltas without building any cells, in three parts that do not
// overlap: the group's own, those new with the first delta and those new with the second. From A
// and B, a first delta replacing A by C and a second replacing B by D leave C and D, so 2.
int CAutoGroup::CountMemberLessonsThrough(const CAutoMapIDCellEx* own, const CAutoCellDelAdd* first,
                                          const CAutoCellDelAdd* second, const CAutoIDInfo* apartChain) const
{
    // The chain's head is no member of its own chain.
    const auto isMember = [&](CAutoIDInfo* record, bool member) {
        // Records of the given chain, its head aside, are taken as no members unless the walk
        // proved otherwise, which spares the look-up in IsMember.
        const bool apart = apartChain && record->m_pChainHead == apartChain && record != apartChain;
        return member || (!apart && IsMember(record));
    };
    const auto heldAfterFirst = [&](CAutoIDInfo* record) {
        return (own && own->Contains(record) && HoldsMemberLessonUnder(record, true, first)) ||
               HoldsMemberLessonUnder(record, false, first);
    };
    int count = 0;
    const auto countAfterSecond = [&](CAutoIDInfo* record) {
        if (HoldsMemberLessonUnder(record, true, second))
            ++count;
    };
    if (own) {
        for (const auto& [record, cell] : own->GetCells()) {
            if (HoldsMemberLessonUnder(record, true, first))
                countAfterSecond(record);
        }
    }
    if (first) {
        ForEachAddedRecord(*first, [&](CAutoIDInfo* record, bool member) {
            // Own lessons that outlast the first delta were counted in the loop above, including
            // those deleted and added again.
            const bool heldBefore = own && own->Contains(record) && HoldsMemberLessonUnder(record, true, first);
            if (isMember(record, member) && !heldBefore)
                countAfterSecond(record);
        });
    }
    if (second) {
        ForEachAddedRecord(*second, [&](CAutoIDInfo* record, bool member) {
            // The second delta adds to the count only what was not there after the first.
            if (isMember(record, member) && !heldAfterFirst(record))
                ++count;
        });
    }
    return count;
}

// The counterpart for a group with a filter. Here the objects in each cell decide, so the cells
// themselves are worked out under both deltas.
int CAutoGroup::CountCellsUnder(const CAutoMapIDCellEx* own, const CAutoCellDelAdd* first,
                                const CAutoCellDelAdd* second) const
{
    // Two scratches, because the cell found under the first delta may lie in the first one while
    // the second delta is applied to it.
    CAutoCellEx firstScratch;
    CAutoCellEx secondScratch;
    const auto ownCell = [own](CAutoIDInfo* record) { return own ? own->Find(record) : nullptr; };
    // What CollectCellsAt leaves of the record under the first delta: its own cell, else the one added.
    const auto afterFirst = [&](CAutoIDInfo* record) {
        const CAutoCellEx* held = ownCell(record);
        const CAutoCellEx* cell = held ? FindCellUnder(record, held, first, firstScratch) : nullptr;
        return cell ? cell : FindCellUnder(record, nullptr, first, firstScratch);
    };
    int count = 0;
    const auto countAfterSecond = [&](CAutoIDInfo* record, const CAutoCellEx* cell) {
        if (FindCellUnder(record, cell, second, secondScratch))
            ++count;
    };
    if (own) {
        for (const auto& [record, held] : own->GetCells()) {
            if (const CAutoCellEx* cell = FindCellUnder(record, held.get(), first, firstScratch))
                countAfterSecond(record, cell);
        }
    }
    // A cell added without the filter's object counts in neither loop: the test of the cell at hand
    // spares the lookups, as a Simultaneously set's members at one slot are looked at again for
    // every use added.
    if (first && first->m_addedCells.MayHoldOrPartner(m_pExFilter)) {
        for (const auto& [record, added] : first->m_addedCells.GetCells()) {
            if (!UsesFilter(*added))
                continue;
            const CAutoCellEx* held = ownCell(record);
            // A cell that outlasts the first delta already took part in the loop over the group's
            // own cells.
            if (held && FindCellUnder(record, held, first, firstScratch))
                continue;
            if (const CAutoCellEx* cell = FindCellUnder(record, nullptr, first, firstScratch))
                countAfterSecond(record, cell);
        }
    }
    if (second && second->m_addedCells.MayHoldOrPartner(m_pExFilter)) {
        for (const auto& [record, added] : second->m_addedCells.GetCells()) {
            if (!UsesFilter(*added))
                continue;
            const CAutoCellEx* cell = afterFirst(record);
            // A cell present after the first delta that also outlasts the second was counted
            // above. What remains is a record without such a cell that the second delta brings in.
            if (!(cell && FindCellUnder(record, cell, second, secondScratch)) &&
                FindCellUnder(record, nullptr, second, secondScratch))
                ++count;
        }
    }
    return count;
}

void CAutoGroup::CollectCellsThrough(const CAutoTimeSlot& slot, CAutoCells& out, const CAutoCellsDelAdd* move,
                                     const CAutoCellsDelAdd* second) const
{
    const CAutoSlotCell* own = m_cells.FindSlot(slot);
    CAutoMapIDCellEx cells;
    CollectCellsAt(slot, own ? &own->m_cells : nullptr, cells, move);
    if (second) {
        CAutoMapIDCellEx after;
        // The second move works on the outcome of the first, into a map of its own, as the one
        // being read must not change.
        CollectCellsAt(slot, &cells, after, second);
        cells.CopyFrom(after);
    }
    // An empty outcome makes no entry, so the slots in out are those that hold something.
    if (!cells.IsEmpty())
        out.GetSlot(slot, true)->m_cells.CopyFrom(cells);
}

int CAutoGroup::CountCellsThrough(const CAutoTimeSlot& slot, const CAutoCellsDelAdd* move,
                                  const CAutoCellsDelAdd* second, const CAutoIDInfo* apartChain) const
{
    const CAutoSlotCell* own = m_cells.FindSlot(slot);
    const CAutoCellDelAdd* first = move ? move->FindDelta(slot) : nullptr;
    const CAutoCellDelAdd* last = second ? second->FindDelta(slot) : nullptr;
    // Deltas that do not name the slot leave the counts kept with it valid, so nothing is walked.
    if (first || last) {
        const CAutoMapIDCellEx* cells = own ? &own->m_cells : nullptr;
        return m_pExFilter ? CountCellsUnder(cells, first, last)
                           : CountMemberLessonsThrough(cells, first, last, apartChain);
    }
    if (!own)
        return 0;
    return m_pExFilter ? own->m_filterUsers : own->m_cells.GetCount();
}

int CAutoGroup::CountFilterUsers(const CAutoMapIDCellEx& cells) const
{
    return static_cast<int>(std::count_if(cells.GetCells().begin(), cells.GetCells().end(),
                                          [this](const auto& entry) { return UsesFilter(*entry.second); }));
}

int CAutoGroup::CountOverlappingCells(const CAutoTimeSlot& slot, const CAutoCellsDelAdd* move,
                                      const CAutoCellsDelAdd* second, const CAutoIDInfo* apartChain) const
{
    // In a single time scale only the slot itself has to be looked at. Otherwise the engine's
    // overlap lists name the places to add up, and a record with lessons in two of them counts
    // twice.
    if (slot.m_timeScale == m_singleTimeScale)
        return CountCellsThrough(slot, move, second, apartChain);
    int count = 0;
    for (const std::vector<CAutoTimeSlot>& places : m_pEngine->GetLessonRecord(slot).m_overlaps) {
        for (const CAutoTimeSlot& place : places)
            count += CountCellsThrough(place, move, second, apartChain);
    }
    return count;
}

int CAutoGroup::CollectOverlappingCells(const CAutoTimeSlot& slot, CAutoCells& out, const CAutoCellsDelAdd* move,
                                        const CAutoCellsDelAdd* second) const
{
    if (slot.m_timeScale == m_singleTimeScale) {
        CollectCellsThrough(slot, out, move, second);
        // Counts everything in out, including cells it held before the call, so it has to come in
        // empty for the count of this slot alone.
        return out.CountCells();
    }
    for (const std::vector<CAutoTimeSlot>& places : m_pEngine->GetLessonRecord(slot).m_overlaps) {
        for (const CAutoTimeSlot& place : places)
            CollectCellsThrough(place, out, move, second);
    }
    return out.CountCells();
}
