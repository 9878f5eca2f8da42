#pragma once
// Kernel objects that a thread can wait for, and the one wait that serves them all.
//
// One dispatcher lock guards the signal state of every waitable and every pending wait, so a wait
// for several objects sees them in one consistent state and takes all of them or none. When an
// object becomes signalled it hands itself to the pending waits in the order they began, and each
// wait it satisfies takes what it consumes (a semaphore slot, an auto-reset event's signal) at
// that moment: an auto-reset event releases exactly one waiter, a semaphore released by k exactly
// k, even when the releasing thread changes the object again before the waiters run.
//
// Joining a wait: another kind (such as a thread's message queue) derives from Waitable, answers
// IsSignalled and Acquire from state that it changes only under the dispatcher lock, and calls
// SignalStateChanged after any change that may satisfy a wait. A wait that must also wake for the
// queue appends the queue to the objects of its handles (FromHandles) and passes them all to Wait;
// when the queue's index comes back, the caller serves what arrived and waits again for the time
// that is left.
//
// Watching waits: one observer for the process hears, on the waiting thread, when a wait that may
// block begins and ends, so that a watch can tell a thread blocked in a wait from one at work.

#include "platform/win/KernelObject.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

class Waitable : public KernelObject {
public:
    using DispatcherGuard = std::unique_lock<std::mutex>;

    static DispatcherGuard LockDispatcher();

    // The objects behind the handles of a wait; empty, with the last error set, when a handle is
    // not a waitable or a wait for all names one object twice (it could not take it twice at once).
    static std::optional<std::vector<std::shared_ptr<Waitable>>> FromHandles(std::span<const HANDLE> handles, bool waitAll);

    // Blocks until one of the objects (or, with waitAll, every one of them at once) is signalled,
    // for at most the given milliseconds (INFINITE: no limit, 0: only a test). Returns the index of
    // the object that ended the wait (0 with waitAll) or WAIT_TIMEOUT. With waitAll, the objects
    // must be distinct. The references keep the objects alive while the wait runs, even when their
    // handles are closed.
    static DWORD Wait(std::span<const std::shared_ptr<Waitable>> objects, bool waitAll, DWORD milliseconds);

    // Called without the dispatcher lock; an observer must not wait.
    class WaitObserver {
    public:
        virtual void WaitBegins() = 0;
        virtual void WaitEnds() = 0;

    protected:
        ~WaitObserver() = default;
    };

    // The observer stays for the rest of the process's life.
    static void Observe(WaitObserver& observer);

    // Tells the observer, if there is one, that the thread is blocked for the life of the scope:
    // waits and contended locks alike.
    class ObservedBlock {
    public:
        ObservedBlock();
        ~ObservedBlock();
        ObservedBlock(const ObservedBlock&) = delete;
        ObservedBlock& operator=(const ObservedBlock&) = delete;

    private:
        WaitObserver* const m_observer;
    };

protected:
    // Both are called with the dispatcher lock held.
    virtual bool IsSignalled() const = 0;
    virtual void Acquire() = 0;

    // Offers this object to the pending waits; the guard shows that the dispatcher lock is held.
    void SignalStateChanged(const DispatcherGuard& guard);

private:
    class PendingWait;

    std::vector<PendingWait*> m_pendingWaits;  // in the order the waits began
};
