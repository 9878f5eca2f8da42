#pragma once
// Events: a manual-reset event stays signalled until it is reset and releases every waiter; an
// auto-reset event releases one waiter and resets itself as it does.

#include "platform/win/BaseTypes.h"
#include "platform/win/sync/Waitable.h"

class Event final : public Waitable {
public:
    Event(bool manualReset, bool initialState);

    void Set();
    void Reset();

private:
    bool IsSignalled() const override;
    void Acquire() override;

    const bool m_manualReset;
    bool m_signalled;
};

// Events are local to the process: a name is refused (ERROR_NOT_SUPPORTED).
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState, LPCTSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
