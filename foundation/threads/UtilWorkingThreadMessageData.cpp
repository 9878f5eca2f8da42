#include "foundation/threads/UtilWorkingThreadMessageData.h"

#include <algorithm>

CUtilWorkingThreadMessageData::CUtilWorkingThreadMessageData(bool ownsSlots, int cells)
    : m_ownsSlots(ownsSlots)
{
    if (!ownsSlots)
        return;
    for (int slot = 0; slot < std::clamp(cells, 0, kSlots); ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        m_cells[index] = std::make_unique<int>(0);
        m_slots[index] = m_cells[index].get();
    }
}
