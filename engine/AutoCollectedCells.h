#pragma once
// A map to collect a slot's cells into, lent by the thread for as long as it lives: cells are
// collected at every slot a placement looks at, and the removal of conflicts nests as deep as the
// placements it takes away, so each nesting takes a map of its own and leaves it emptied.

#include "engine/AutoMapIDCellEx.h"
#include "engine/containers/AutoThreadScratch.h"

#include <cstddef>
#include <memory>
#include <vector>

class CAutoCollectedCells {
public:
    CAutoCollectedCells() : m_pool(CAutoThreadScratch<Pool>::Get())
    {
        if (m_pool.m_used == m_pool.m_maps.size())
            m_pool.m_maps.push_back(std::make_unique<CAutoMapIDCellEx>());
        m_cells = m_pool.m_maps[m_pool.m_used++].get();
    }
    CAutoCollectedCells(const CAutoCollectedCells&) = delete;
    CAutoCollectedCells& operator=(const CAutoCollectedCells&) = delete;
    ~CAutoCollectedCells()
    {
        m_cells->DeleteAll();
        --m_pool.m_used;
    }

    CAutoMapIDCellEx& Get() { return *m_cells; }

private:
    // One map for each nesting in use, and those kept from deeper ones.
    struct Pool {
        std::vector<std::unique_ptr<CAutoMapIDCellEx>> m_maps;
        size_t m_used = 0;
    };

    Pool& m_pool;
    CAutoMapIDCellEx* m_cells;
};
