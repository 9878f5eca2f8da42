/*
 * Advances the fades held in m_fades, a map shared by the callers and the thread and used under
 * its lock. StartFade and StopFade change the map; the wake event makes Run leave its wait and
 * call Tick until no fade remains. Values reach the windows as posted messages, and StopAndDelete
 * must be the last call on the object.
 */
#include "graphics/GrfxFadeThread.h"

#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/win/sync/Event.h"
#include "platform/win/KernelObject.h"
#include "platform/win/sync/Wait.h"

#include <algorithm>

CGrfxFadeThread* g_pFadeThread = nullptr;

namespace {

constexpr DWORD kTickMilliseconds = 40;

void PostFadeValue(HWND window, DWORD id, int value)
{
    PostMessage(window, WM_APP_FADE_STEP, id, value);
}

// Reversed fades also count current upward and are mirrored here: with to at 10, a current of 4
// posts 6 and the last step posts 0.
int PostedValue(const CGrfxFadeElement& element)
{
    return element.reverse ? element.to - element.current : element.current;
}

}  // namespace

IMPLEMENT_DYNCREATE(CGrfxFadeThread, CWinThread)

CGrfxFadeThread::CGrfxFadeThread()
    : m_wake(CreateEvent(nullptr, FALSE, FALSE, nullptr))
{
    // MFC would otherwise delete the object when the thread ends, while StopAndDelete waits on its
    // handle and then deletes it.
    m_bAutoDelete = FALSE;
}

CGrfxFadeThread::~CGrfxFadeThread()
{
    if (m_wake)
        CloseHandle(m_wake);
}

void CGrfxFadeThread::StartFade(HWND window, DWORD id, bool reverse, int from, int to, int step)
{
    const CGrfxFadeElement started{window, id, reverse, from, to, from, step};
    if (from >= to) {
        StopFade(window, id, -1);
        PostFadeValue(window, id, PostedValue(started));
        return;
    }
    {
        const CUtilThreadSafeLock lock(m_fades);
        auto& elements = m_fades[window].elements;
        // An existing entry is left as it is, so a repeated start doesn't set current back; only a
        // change of direction begins again at from.
        const auto [running, added] = elements.try_emplace(id, started);
        if (!added && running->second.reverse != reverse)
            running->second = started;
    }
    SetEvent(m_wake);
}

void CGrfxFadeThread::StopFade(HWND window, DWORD id, int finalValue)
{
    const CUtilThreadSafeLock lock(m_fades);
    const auto fades = m_fades.find(window);
    if (fades == m_fades.end())
        return;
    fades->second.elements.erase(id);
    // Posted under the lock, so Tick can't post an older step of this fade after the final value.
    if (finalValue != -1)
        PostFadeValue(window, id, finalValue);
}

bool CGrfxFadeThread::Tick()
{
    const CUtilThreadSafeLock lock(m_fades);
    for (auto window = m_fades.begin(); window != m_fades.end();) {
        auto& elements = window->second.elements;
        for (auto entry = elements.begin(); entry != elements.end();) {
            CGrfxFadeElement& element = entry->second;
            if (element.current < element.to) {
                // 0 to 10 by 4 posts 4, 8 and 10, and the entry is erased in the pass that posts
                // 10.
                element.current = std::min(element.current + element.step, element.to);
                PostFadeValue(element.window, element.id, PostedValue(element));
            }
            entry = element.current >= element.to ? elements.erase(entry) : std::next(entry);
        }
        window = elements.empty() ? m_fades.erase(window) : std::next(window);
    }
    return !m_fades.empty();
}

void CGrfxFadeThread::StopAndDelete()
{
    // Set before the event, since Run checks it on waking and would otherwise go back to sleep,
    // leaving the wait below endless.
    m_stop = true;
    SetEvent(m_wake);
    if (m_hThread)
        WaitForSingleObject(m_hThread, INFINITE);
    delete this;
}

BOOL CGrfxFadeThread::InitInstance()
{
    return TRUE;
}

int CGrfxFadeThread::Run()
{
    for (;;) {
        if (WaitForSingleObject(m_wake, INFINITE) != WAIT_OBJECT_0 || m_stop)
            return 0;
        PumpMessage();
        while (!m_stop && Tick())
            Sleep(kTickMilliseconds);
    }
}

BOOL CGrfxFadeThread::PumpMessage()
{
    MSG message;
    if (!PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
        return FALSE;
    if (message.message != WM_KICKIDLE && !PreTranslateMessage(&message)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return TRUE;
}
