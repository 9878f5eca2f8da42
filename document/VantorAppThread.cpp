#include "document/VantorAppThread.h"

#include "document/VantorDoc.h"
#include "foundation/threads/UtilWorkingThread.h"
#include "platform/win/processes/Thread.h"

#include <atomic>
#include <optional>

namespace {

std::atomic<CVantorAppThreadMap*> g_appThreadMap = nullptr;

// Counts the removals of entries by another thread than their own, so that a thread's remembered
// entry is checked against the map again after one.
std::atomic<unsigned> g_entriesTakenAway = 0;

// The calling thread's own entry while it is entered, which the thread alone writes: the many lookups
// of a thread and its workers then take no lock that the other threads take too.
struct CEnteredEntry {
    CVantorAppThreadMap* map = nullptr;
    CVantorAppThread* thread = nullptr;
    unsigned checkedAt = 0;
};
thread_local CEnteredEntry t_entered;

CVantorAppThread* FindAppThread(CVantorAppThreadMap& map, DWORD threadId)
{
    const auto found = map.find(threadId);
    return found != map.end() ? found->second : nullptr;
}

// A worker's owner may be gone as the worker leaves.
void LeaveCallingThread(CVantorAppThreadMap& map)
{
    t_entered = {};
    CUtilThreadSafeLock lock(map);
    map.erase(GetCurrentThreadId());
}

// The remembered entry, while the map still holds it.
CVantorAppThread* EnteredAppThread(CVantorAppThreadMap* map)
{
    if (t_entered.thread == nullptr || t_entered.map != map)
        return nullptr;
    const unsigned takenAway = g_entriesTakenAway;
    if (t_entered.checkedAt == takenAway)
        return t_entered.thread;
    CUtilThreadSafeLock lock(*map);
    if (FindAppThread(*map, GetCurrentThreadId()) != t_entered.thread) {
        t_entered = {};
        return nullptr;
    }
    t_entered.checkedAt = g_entriesTakenAway;
    return t_entered.thread;
}

}  // namespace

void SetAppThreadMap(CVantorAppThreadMap* map)
{
    g_appThreadMap = map;
}

CVantorAppThreadMap* GetAppThreadMap()
{
    return g_appThreadMap;
}

CVantorAppThread* GetCurrentVantorAppThread()
{
    CVantorAppThreadMap* map = GetAppThreadMap();
    if (map == nullptr)
        return nullptr;
    if (CVantorAppThread* thread = EnteredAppThread(map))
        return thread;
    const DWORD threadId = GetCurrentThreadId();
    {
        CUtilThreadSafeLock lock(*map);
        if (CVantorAppThread* thread = FindAppThread(*map, threadId))
            return thread;
    }
    // The owner is looked for outside the map's lock: the workers' map has a lock of its own.
    const std::optional<DWORD> ownerId = CUtilWorkingThread::FindParentThreadId(threadId);
    if (!ownerId)
        return nullptr;
    CUtilThreadSafeLock lock(*map);
    return FindAppThread(*map, *ownerId);
}

CVantorDoc* GetCurrentDoc()
{
    CVantorAppThread* thread = GetCurrentVantorAppThread();
    return thread != nullptr ? thread->GetDocument() : nullptr;
}

HWND GetThreadMainWnd()
{
    // A worker shares its owner's document, never its windows.
    CVantorAppThread* thread = GetCurrentVantorAppThread();
    return thread != nullptr && thread->GetThreadId() == GetCurrentThreadId() ? thread->GetMainWnd() : nullptr;
}

RECT GetCurrentCommandButtonRect(UINT command)
{
    CVantorAppThread* thread = GetCurrentVantorAppThread();
    const CVantorThreadView* view = thread != nullptr ? thread->GetView() : nullptr;
    return view != nullptr ? view->GetCommandButtonRect(command) : RECT{};
}

int EnterAppThread(CVantorAppThreadMap& map, CVantorAppThread& thread)
{
    // The count is read and written under the map's lock, so that no removal falls between the entry
    // and the count it was checked at.
    CUtilThreadSafeLock lock(map);
    map[GetCurrentThreadId()] = &thread;
    t_entered = {&map, &thread, g_entriesTakenAway};
    return static_cast<int>(map.size());
}

void LeaveAppThread(CVantorAppThreadMap& map, const CVantorAppThread& thread)
{
    LeaveCallingThread(map);
    if (GetCurrentThreadId() != thread.GetThreadId())
        return;
    CUtilThreadSafeLock lock(map);
    if (std::erase_if(map, [&thread](const auto& entry) { return entry.second == &thread; }) > 0)
        ++g_entriesTakenAway;
}

CVantorAppThreadAddRemoveToMap::CVantorAppThreadAddRemoveToMap(CVantorAppThread* owner)
{
    if (owner == nullptr || (m_map = GetAppThreadMap()) == nullptr)
        return;
    EnterAppThread(*m_map, *owner);
    SetSchedDocument(owner->GetDocument());
}

CVantorAppThreadAddRemoveToMap::~CVantorAppThreadAddRemoveToMap()
{
    if (m_map == nullptr)
        return;
    SetSchedDocument(nullptr);
    LeaveCallingThread(*m_map);
}
