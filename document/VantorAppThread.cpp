#include "document/VantorAppThread.h"

#include "document/VantorDoc.h"
#include "foundation/threads/UtilWorkingThread.h"
#include "platform/win/Thread.h"

#include <atomic>
#include <optional>

namespace {

std::atomic<CVantorAppThreadMap*> g_appThreadMap = nullptr;

// The calling thread's own entry while its registration lives, which the thread alone writes: a
// worker's many lookups then take no lock that its fellow workers take too.
struct CRegisteredEntry {
    CVantorAppThreadMap* map = nullptr;
    CVantorAppThread* thread = nullptr;
};
thread_local CRegisteredEntry t_registered;

CVantorAppThread* FindAppThread(CVantorAppThreadMap& map, DWORD threadId)
{
    const auto found = map.find(threadId);
    return found != map.end() ? found->second : nullptr;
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
    if (t_registered.thread != nullptr && t_registered.map == map)
        return t_registered.thread;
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

CVantorAppThreadAddRemoveToMap::CVantorAppThreadAddRemoveToMap(CVantorAppThread* owner)
{
    if (owner == nullptr || (m_map = GetAppThreadMap()) == nullptr)
        return;
    m_threadId = GetCurrentThreadId();
    {
        CUtilThreadSafeLock lock(*m_map);
        (*m_map)[m_threadId] = owner;
    }
    t_registered = {m_map, owner};
    SetSchedDocument(owner->GetDocument());
}

CVantorAppThreadAddRemoveToMap::~CVantorAppThreadAddRemoveToMap()
{
    if (m_map == nullptr)
        return;
    SetSchedDocument(nullptr);
    t_registered = {};
    CUtilThreadSafeLock lock(*m_map);
    m_map->erase(m_threadId);
}
