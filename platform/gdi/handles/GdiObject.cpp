/*
 * Counts the holds on an object under a lock of its own.
 */
#include "platform/gdi/handles/GdiObject.h"

int GdiObject::Describe(int, void*) const
{
    return 0;
}

bool GdiObject::Hold(const void* context, bool exclusive)
{
    const std::lock_guard guard(m_lock);
    // The same context may hold an object several times, and each hold needs its own Release.
    if (exclusive && !m_stock && m_holds > 0 && m_holder != context)
        return false;
    ++m_holds;
    m_holder = context;
    return true;
}

void GdiObject::Release()
{
    const std::lock_guard guard(m_lock);
    --m_holds;
}

bool GdiObject::IsHeld() const
{
    const std::lock_guard guard(m_lock);
    return m_holds > 0;
}
