/*
 * A waiting thread tests its objects under the dispatcher lock and, when they are not ready,
 * enters a PendingWait in the list of each and sleeps on that record's own condition variable. The
 * thread that signals an object then does the rest in SignalStateChanged: it takes the objects for
 * the waiter, stores the result, removes the record from the lists and wakes the waiter. Since the
 * lists hold plain pointers to stack records, a record must leave them before Wait returns.
 */
#include "platform/win/sync/Waitable.h"

#include "platform/win/sync/Wait.h"

#include <algorithm>
#include <atomic>
#include <chrono>

// A wait that could not be satisfied at once, listed with every object it waits for until it is
// satisfied or gives up. It lives on the waiting thread's stack.
class Waitable::PendingWait {
public:
    PendingWait(std::span<const std::shared_ptr<Waitable>> objects, bool waitAll)
        : m_objects(objects)
        , m_waitAll(waitAll)
    {
    }

    // Takes the objects when the wait can end now.
    bool TrySatisfy()
    {
        if (m_waitAll) {
            // Testing all before taking any keeps a failed try free of side effects.
            if (!std::ranges::all_of(m_objects, IsSignalledObject))
                return false;
            for (const auto& object : m_objects)
                object->Acquire();
            m_result = WAIT_OBJECT_0;
            return true;
        }
        // The lowest index wins: with objects 1 and 3 signalled, object 1 is taken and the result
        // is WAIT_OBJECT_0 + 1.
        const auto signalled = std::ranges::find_if(m_objects, IsSignalledObject);
        if (signalled == m_objects.end())
            return false;
        (*signalled)->Acquire();
        m_result = WAIT_OBJECT_0 + static_cast<DWORD>(signalled - m_objects.begin());
        return true;
    }

    // Must run under the same hold of the dispatcher lock as the failed try before it, or a signal
    // in between would be missed.
    void Enlist()
    {
        for (const auto& object : m_objects)
            object->m_pendingWaits.push_back(this);
    }

    // Erases every entry of this wait, also when a wait for any lists one object twice.
    void Withdraw()
    {
        for (const auto& object : m_objects)
            std::erase(object->m_pendingWaits, this);
    }

    bool IsSatisfied() const { return m_result.has_value(); }
    DWORD Result() const { return *m_result; }
    std::condition_variable& Wakeup() { return m_wakeup; }

private:
    static bool IsSignalledObject(const std::shared_ptr<Waitable>& object) { return object->IsSignalled(); }

    const std::span<const std::shared_ptr<Waitable>> m_objects;
    const bool m_waitAll;
    // Empty while the wait is pending. The sleeping thread tests it on each wakeup, so a spurious
    // one changes nothing.
    std::optional<DWORD> m_result;
    std::condition_variable m_wakeup;
};

namespace {

// Never destroyed: threads that outlive main may still signal objects during exit.
std::mutex& TheDispatcherLock()
{
    static std::mutex* const lock = new std::mutex;
    return *lock;
}

std::atomic<Waitable::WaitObserver*> g_waitObserver = nullptr;


}  // namespace

// The observer is read once and kept, so WaitEnds goes to the one that heard WaitBegins, even if
// Observe runs in between.
Waitable::ObservedBlock::ObservedBlock()
    : m_observer(g_waitObserver.load(std::memory_order_acquire))
{
    if (m_observer)
        m_observer->WaitBegins();
}

Waitable::ObservedBlock::~ObservedBlock()
{
    if (m_observer)
        m_observer->WaitEnds();
}

Waitable::DispatcherGuard Waitable::LockDispatcher()
{
    return DispatcherGuard(TheDispatcherLock());
}

std::optional<std::vector<std::shared_ptr<Waitable>>> Waitable::FromHandles(std::span<const HANDLE> handles, bool waitAll)
{
    std::vector<std::shared_ptr<Waitable>> objects;
    for (const HANDLE handle : handles) {
        auto object = HandleTable::Find<Waitable>(handle);
        if (!object)
            return std::nullopt;
        objects.push_back(std::move(object));
    }
    if (waitAll) {
        // Sorts a copy, as the order of objects decides the index that Wait returns.
        std::vector<std::shared_ptr<Waitable>> sorted = objects;
        std::ranges::sort(sorted);
        if (std::ranges::adjacent_find(sorted) != sorted.end()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return std::nullopt;
        }
    }
    return objects;
}

DWORD Waitable::Wait(std::span<const std::shared_ptr<Waitable>> objects, bool waitAll, DWORD milliseconds)
{
    PendingWait wait(objects, waitAll);
    if (milliseconds == 0) {
        const DispatcherGuard guard = LockDispatcher();
        return wait.TrySatisfy() ? wait.Result() : WAIT_TIMEOUT;
    }

    // Declared before the guard and so destroyed after it: the observer hears both calls with the
    // dispatcher lock free. A test with 0 milliseconds returns above and is not reported.
    const ObservedBlock observed;
    DispatcherGuard guard = LockDispatcher();
    if (wait.TrySatisfy())
        return wait.Result();

    wait.Enlist();
    if (milliseconds == INFINITE) {
        wait.Wakeup().wait(guard, [&] { return wait.IsSatisfied(); });
    } else {
        // A fixed deadline on the steady clock, so neither spurious wakeups nor a change of the
        // system time stretch the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        // False only when the wait is still unsatisfied at the deadline; one satisfied at the last
        // moment counts as a success, as its objects are already taken.
        if (!wait.Wakeup().wait_until(guard, deadline, [&] { return wait.IsSatisfied(); })) {
            wait.Withdraw();
            return WAIT_TIMEOUT;
        }
    }
    return wait.Result();
}

void Waitable::Observe(WaitObserver& observer)
{
    g_waitObserver.store(&observer, std::memory_order_release);
}

void Waitable::SignalStateChanged(const DispatcherGuard& /*guard*/)
{
    // A satisfied wait withdraws from every list, this one included, so walk a copy.
    const std::vector<PendingWait*> waits = m_pendingWaits;
    for (PendingWait* wait : waits) {
        // An earlier wait in the list may have used up the signal, for example the last slot of a
        // semaphore.
        if (!IsSignalled())
            return;
        // The copy holds a wait twice when it lists this object twice; without the first test it
        // would take a second slot.
        if (!wait->IsSatisfied() && wait->TrySatisfy()) {
            wait->Withdraw();
            // Notified with the lock still held: the waiter cannot return, and its record cannot
            // vanish, before this thread lets go.
            wait->Wakeup().notify_one();
        }
    }
}
