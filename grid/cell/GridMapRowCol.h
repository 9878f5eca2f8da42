#pragma once
// A hash map keyed by a cell of the grid: row + 1 in the high half of the key, column + 1 in the low
// half, so that -1 keys as 0 in either. Its table is sized for a whole grid's positions (thousands for
// a school's tab), allocated with the first entry.

#include "grid/cell/GridRowCol.h"
#include "platform/mfc/values/Map.h"
#include "platform/win/BaseTypes.h"

template <class VALUE>
class CGridMapRowCol : public CMap<DWORD, DWORD, VALUE, VALUE> {
public:
    using CMap<DWORD, DWORD, VALUE, VALUE>::Lookup;
    using CMap<DWORD, DWORD, VALUE, VALUE>::SetAt;
    using CMap<DWORD, DWORD, VALUE, VALUE>::RemoveKey;

    static constexpr UINT kBuckets = 1021;

    CGridMapRowCol() : CMap<DWORD, DWORD, VALUE, VALUE>(10) { this->InitHashTable(kBuckets, false); }

    static DWORD Key(const CGridRowCol& cell)
    {
        return (static_cast<DWORD>(cell.m_nRow + 1) << 16) | (static_cast<DWORD>(cell.m_nCol + 1) & 0xFFFF);
    }
    static CGridRowCol CellOf(DWORD key)
    {
        return CGridRowCol(static_cast<int>(key >> 16) - 1, static_cast<int>(key & 0xFFFF) - 1);
    }

    bool Lookup(const CGridRowCol& cell, VALUE& value) const { return Lookup(Key(cell), value); }
    void SetAt(const CGridRowCol& cell, VALUE value) { SetAt(Key(cell), value); }
    bool RemoveKey(const CGridRowCol& cell) { return RemoveKey(Key(cell)); }
};
