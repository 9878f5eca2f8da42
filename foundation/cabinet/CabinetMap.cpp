#include "foundation/cabinet/CabinetMap.h"

namespace Cabinet {

int CCabinetMap::Find(INT_PTR handle) const
{
    for (int index = 0; index < m_count; ++index) {
        if (m_handles[index] == handle)
            return index;
    }
    return -1;
}

LONG CCabinetMap::GetPosition(INT_PTR handle) const
{
    const int index = Find(handle);
    return index < 0 ? -1 : m_positions[index];
}

bool CCabinetMap::Set(INT_PTR handle, LONG position)
{
    int index = Find(handle);
    if (index < 0) {
        if (m_count == kCapacity)
            return false;
        index = m_count++;
        m_handles[index] = handle;
    }
    m_positions[index] = position;
    return true;
}

void CCabinetMap::Remove(INT_PTR handle)
{
    const int index = Find(handle);
    if (index < 0)
        return;
    --m_count;
    m_handles[index] = m_handles[m_count];
    m_positions[index] = m_positions[m_count];
}

}  // namespace Cabinet
