#include "foundation/threads/UtilWorkingThread.h"

#include "foundation/threads/ListThreads.h"
#include "platform/win/processes/Thread.h"

#include <memory>

IMPLEMENT_DYNAMIC(CUtilWorkingThread, CWinThread)

namespace {

// Calls the visit with every working thread of the list that runs the callback, in order, until it
// returns true.
template <class Visit>
void ForEachWorkingThread(CListThreads& list, CUtilWorkingThread::Callback callback, Visit visit)
{
    CUtilThreadSafeLock guard(list);
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        CWinThread* const entry = list.GetNext(position);
        if (entry == nullptr || !entry->IsKindOf(RUNTIME_CLASS(CUtilWorkingThread)))
            continue;
        auto* const thread = static_cast<CUtilWorkingThread*>(entry);
        if (thread->GetCallback() == callback && visit(thread))
            return;
    }
}

}  // namespace

CUtilWorkingThread::CUtilWorkingThread(DWORD parentThreadId, Callback callback, LPVOID parameter, std::string name)
    : m_parentThreadId(parentThreadId)
    , m_parameter(parameter)
    , m_callback(callback)
    , m_name(std::move(name))
{
}

BOOL CUtilWorkingThread::InitInstance()
{
    return TRUE;
}

int CUtilWorkingThread::Run()
{
    SetThreadName(GetCurrentThreadId(), ("[Client] " + m_name).c_str());
    const int result = m_callback(m_parameter);
    CUtilThreadSafeLock guard(g_WorkerOwners);
    g_WorkerOwners.erase(GetCurrentThreadId());
    return result;
}

std::optional<DWORD> CUtilWorkingThread::FindParentThreadId(DWORD threadId)
{
    CUtilThreadSafeLock guard(g_WorkerOwners);
    const auto entry = g_WorkerOwners.find(threadId);
    if (entry == g_WorkerOwners.end())
        return std::nullopt;
    return entry->second->m_parentThreadId;
}

CUtilWorkingThread* StartWorkingThread(CUtilWorkingThread::Callback callback, const char* name, LPVOID parameter,
    int priority, DWORD flags)
{
    auto thread = std::make_unique<CUtilWorkingThread>(GetCurrentThreadId(), callback, parameter, name);
    // Held until it is in the map, which it leaves as its callback returns.
    if (!thread->CreateThread(flags | CREATE_SUSPENDED))
        return nullptr;
    CUtilWorkingThread* const started = thread.release();
    started->SetThreadPriority(priority);
    {
        CUtilThreadSafeLock guard(g_WorkerOwners);
        g_WorkerOwners[started->m_nThreadID] = started;
    }
    if ((flags & CREATE_SUSPENDED) == 0)
        started->ResumeThread();
    return started;
}

void SetThreadName(DWORD threadId, const char* name)
{
    NameThreadForDebuggers(threadId, name);
}

int CountWorkingThreads(CListThreads& list, CUtilWorkingThread::Callback callback)
{
    int count = 0;
    ForEachWorkingThread(list, callback, [&count](CUtilWorkingThread*) {
        ++count;
        return false;
    });
    return count;
}

CUtilWorkingThread* FindWorkingThread(CListThreads& list, CUtilWorkingThread::Callback callback)
{
    CUtilWorkingThread* found = nullptr;
    ForEachWorkingThread(list, callback, [&found, &list](CUtilWorkingThread* thread) {
        if (thread == list.GetHead())
            return false;
        found = thread;
        return true;
    });
    return found;
}
