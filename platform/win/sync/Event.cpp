/*
 * Keeps one flag per event, changed by Set and Reset under the dispatcher lock. IsSignalled and
 * Acquire take no lock themselves, so their caller must already hold it.
 */
#include "platform/win/sync/Event.h"

#include "platform/win/ErrorCodes.h"

#include <memory>

Event::Event(bool manualReset, bool initialState)
    : m_manualReset(manualReset)
    , m_signalled(initialState)
{
}

void Event::Set()
{
    const DispatcherGuard guard = LockDispatcher();
    m_signalled = true;
    SignalStateChanged(guard);
}

void Event::Reset()
{
    const DispatcherGuard guard = LockDispatcher();
    m_signalled = false;
}

bool Event::IsSignalled() const
{
    return m_signalled;
}

void Event::Acquire()
{
    // The flag does not count: two Sets before any wait still satisfy only one wait on an
    // auto-reset event.
    if (!m_manualReset)
        m_signalled = false;
}

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES /*security*/, BOOL manualReset, BOOL initialState, LPCTSTR name)
{
    if (name) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    // A BOOL may hold any nonzero value for true, hence the comparison with FALSE.
    return HandleTable::Open(std::make_shared<Event>(manualReset != FALSE, initialState != FALSE));
}

BOOL SetEvent(HANDLE event)
{
    const auto object = HandleTable::Find<Event>(event);
    if (!object)
        return FALSE;
    object->Set();
    return TRUE;
}

BOOL ResetEvent(HANDLE event)
{
    const auto object = HandleTable::Find<Event>(event);
    if (!object)
        return FALSE;
    object->Reset();
    return TRUE;
}
