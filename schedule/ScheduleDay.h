#pragma once
// One day of an object's schedule: 16 slots of 90 minutes, each holding the pieces of the object's
// cells that fall in its window, with the day's running totals of minutes. Slot 16 and above, the
// night after the day, share the places of slots 0 to 15, so a place holds the pieces of two windows.
//
// A timetable holds a record per object and day, most of them using one or two of their slots: those
// lie in the record itself, in the order of their places, and the record takes all 16 places apart
// only once a third is used. A small record is much of the time of reading a large timetable.

#include "model/SchedSlot.h"

#include <array>
#include <cstdint>
#include <memory>

class CDataObj;
class CSchedCell;

// A slot's pieces, a raw chain that the slot owns, and whether they are the slot's own cells, which
// must not give way to those of source days or of a base schedule. The mark lies in the lowest bit of
// the chain's pointer (pieces are aligned wider): a day's record holds 16 slots, and a large timetable
// a record per object and day.
class CSchedSlotCell {
public:
    CSchedSlotCell() = default;
    CSchedSlotCell(const CSchedSlotCell&) = delete;
    CSchedSlotCell& operator=(const CSchedSlotCell&) = delete;
    CSchedSlotCell(CSchedSlotCell&& other) noexcept;
    CSchedSlotCell& operator=(CSchedSlotCell&& other) noexcept;
    ~CSchedSlotCell() { Clear(); }

    CSchedCell* GetCells() const { return reinterpret_cast<CSchedCell*>(m_bits & ~kOwnBit); }
    bool IsOwn() const { return (m_bits & kOwnBit) != 0; }
    void SetOwn(bool own) { m_bits = own ? m_bits | kOwnBit : m_bits & ~kOwnBit; }

    // The other's mark and copies of its cells (only the blocked ones when asked), moved onto the time
    // object when it is set.
    void CopyFrom(const CSchedSlotCell& other, const CDataObj& timeObj, bool onlyBlocked);
    // Adopts the chain, each cell stripped of what only passes and views put on it: the marks besides
    // blocked and fixated, saved choices, removed objects, change marks, source and joined counters.
    void SetCells(CSchedCell* first);
    // Adopts the chain as it is, in place of the pieces held; the mark stays.
    void Adopt(CSchedCell* first);
    void Clear();
    // The minutes of the pieces; unblocked receives those of the unblocked ones. 0 without cells.
    int GetLength(int& unblocked) const;

private:
    static constexpr std::uintptr_t kOwnBit = 1;
    std::uintptr_t m_bits = 0;
};

class CScheduleDay {
public:
    explicit CScheduleDay(bool loaded) : m_loaded(loaded) {}
    CScheduleDay(const CScheduleDay&) = delete;
    CScheduleDay& operator=(const CScheduleDay&) = delete;

    static constexpr int GetSize() { return CSchedSlot::SLOTS_PER_DAY; }
    // A place whose slot was never made reads as an empty slot.
    const CSchedSlotCell& GetAt(int place) const;
    // The same, null where the record keeps no slot for the place: inline, for the walks over a day's slots.
    const CSchedSlotCell* Find(int place) const
    {
        if (m_all != nullptr)
            return &(*m_all)[place];
        return (m_inlinePlaces & PlaceBit(place)) != 0 ? &m_inline[CountBefore(m_inlinePlaces, place)] : nullptr;
    }
    // The places whose slots hold pieces, a bit each.
    std::uint16_t GetPlacesWithPieces() const;
    // Makes the place's slot when it is missing, which may move the record's other slots: a slot
    // reached before is not to be used after it.
    CSchedSlotCell& ElementAt(int place);

    int m_totalMinutes = 0;
    int m_unblockedMinutes = 0;
    int m_checkStamp = 0;  // the conflict store's generation when the day was last checked
    // Holds every cell of the day; a day of an object other than an activity is filled from the
    // object's activities on first use while it is not.
    bool m_loaded = false;

private:
    static constexpr int kInlineSlots = 2;
    // The bit of the place, and of the places before it.
    static constexpr unsigned PlaceBit(int place) { return 1u << place; }
    // The bits set, of places held inline, which are few: where the build assumes no instruction that
    // counts bits, the library's count is a call, and every slot stored into a record counts twice.
    static constexpr int CountOfFew(unsigned bits)
    {
        int count = 0;
        for (; bits != 0; bits &= bits - 1)
            ++count;
        return count;
    }
    static constexpr int CountBefore(unsigned places, int place) { return CountOfFew(places & (PlaceBit(place) - 1)); }
    using AllSlots = std::array<CSchedSlotCell, CSchedSlot::SLOTS_PER_DAY>;

    // The inline slots' places, a bit each; beside the flag above, so the record stays small.
    std::uint16_t m_inlinePlaces = 0;
    std::array<CSchedSlotCell, kInlineSlots> m_inline;
    std::unique_ptr<AllSlots> m_all;  // every place, once more were used than lie inline
};
