#include "graphics/GrfxSetRedraw.h"

#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProperties.h"

#include <algorithm>

namespace {

LPCTSTR RedrawCounterName(bool lockUpdate)
{
    return lockUpdate ? L"___MerovaLockUpdateCounter___" : L"___MerovaSetRedrawCounter___";
}

int StoreRedrawCounter(HWND window, bool lockUpdate, int count)
{
    SetProp(window, RedrawCounterName(lockUpdate), reinterpret_cast<HANDLE>(static_cast<INT_PTR>(count)));
    return count;
}

}  // namespace

CGrfxSetRedraw::CGrfxSetRedraw(HWND window, bool redrawAll, bool lockUpdate)
    : m_lockUpdate(lockUpdate)
    , m_redrawAll(redrawAll)
    , m_window(window)
{
    if (m_window)
        SetWindowRedraw(m_window, false, m_redrawAll, m_lockUpdate);
}

CGrfxSetRedraw::~CGrfxSetRedraw()
{
    if (m_window)
        SetWindowRedraw(m_window, true, m_redrawAll, m_lockUpdate);
}

int GetRedrawCounter(HWND window, bool lockUpdate)
{
    return static_cast<int>(reinterpret_cast<INT_PTR>(GetProp(window, RedrawCounterName(lockUpdate))));
}

int IncrementRedrawCounter(HWND window, bool lockUpdate)
{
    return StoreRedrawCounter(window, lockUpdate, GetRedrawCounter(window, lockUpdate) + 1);
}

int DecrementRedrawCounter(HWND window, bool lockUpdate)
{
    return StoreRedrawCounter(window, lockUpdate, std::max(GetRedrawCounter(window, lockUpdate) - 1, 0));
}

bool SetWindowRedraw(HWND window, bool on, bool redrawAll, bool lockUpdate)
{
    if (!window)
        return false;
    if (!on) {
        if (IncrementRedrawCounter(window, lockUpdate) != 1)
            return false;
        if (lockUpdate)
            LockWindowUpdate(window);
        else
            SendMessage(window, WM_SETREDRAW, FALSE, 0);
        return true;
    }
    if (DecrementRedrawCounter(window, lockUpdate) != 0)
        return false;
    if (lockUpdate)
        LockWindowUpdate(nullptr);
    else
        SendMessage(window, WM_SETREDRAW, TRUE, 0);
    if (redrawAll)
        RedrawWindow(window, nullptr, nullptr,
            RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
    else
        InvalidateRect(window, nullptr, FALSE);
    return true;
}
