/*
 * Starts framework threads, runs their message loops and ends them. Begin creates a thread
 * suspended, sets its priority and lets it go; ThreadEntry then runs either the controlling
 * function or InitInstance and Run. Run alternates idle steps with PumpMessage, which leaves the
 * message it took in m_msgCur, where the idle test and ExitInstance read it. A thread-local
 * pointer names each thread's object, and the Afx functions work through it, with fallbacks for
 * threads that have none.
 */
#include "platform/mfc/WinThread.h"

#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/KernelObject.h"

#include <memory>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {

thread_local CWinThread* t_currentThread = nullptr;

CWinThread* Begin(std::unique_ptr<CWinThread> thread, int priority, UINT stackSize, DWORD flags,
    LPSECURITY_ATTRIBUTES security)
{
    // Held until its priority is set; from the start on, the thread owns its object.
    if (!thread->CreateThread(flags | CREATE_SUSPENDED, stackSize, security))
        return nullptr;
    // Released before the thread can run, since a running auto-delete object deletes itself and a
    // second owner would delete it again.
    CWinThread* const started = thread.release();
    started->SetThreadPriority(priority);
    // The last use of the object here: after the resume it may be gone, so only the pointer's
    // value is returned.
    if ((flags & CREATE_SUSPENDED) == 0)
        started->ResumeThread();
    return started;
}

// The framework windows from the message's own up through its parents, until one handles it; the
// nearest of them that enabled tool tips shows the tip of the tool under the mouse first.
BOOL PreTranslateInWindows(MSG* message)
{
    // The tool tip window does not consume the message; the second walk still offers it from the
    // start.
    for (HWND window = message->hwnd; window != nullptr; window = GetParent(window)) {
        if (CWnd* const object = CWnd::FromHandlePermanent(window); object != nullptr && object->ToolTipsEnabled()) {
            object->FilterToolTipMessage(message);
            break;
        }
    }
    // Windows without a permanent framework object are passed over. A message without a window
    // skips both walks and is dispatched normally.
    for (HWND window = message->hwnd; window != nullptr; window = GetParent(window)) {
        CWnd* const object = CWnd::FromHandlePermanent(window);
        if (object != nullptr && object->PreTranslateMessage(message))
            return TRUE;
    }
    return FALSE;
}

// Takes one message and dispatches it unless the callable handled it. WM_QUIT is left in the
// record too, so its exit code can still be read there.
template <class PreTranslate>
BOOL TakeAndDispatch(MSG& taken, PreTranslate preTranslate)
{
    // Without a window filter GetMessage fails only for WM_QUIT.
    if (!GetMessage(&taken, nullptr, 0, 0))
        return FALSE;
    // A handled message also skips TranslateMessage, so a key taken as a shortcut makes no
    // WM_CHAR.
    if (!preTranslate(&taken)) {
        TranslateMessage(&taken);
        DispatchMessage(&taken);
    }
    return TRUE;
}

}  // namespace

CWinThread::CWinThread(AFX_THREADPROC function, LPVOID parameter)
    : m_pfnThreadProc(function)
    , m_pThreadParams(parameter)
{
}

CWinThread::~CWinThread()
{
    if (m_hThread != nullptr)
        CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD flags, UINT stackSize, LPSECURITY_ATTRIBUTES security)
{
    if (m_hThread != nullptr) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    // Started held, so that the handle and the id are in place before the thread's own code runs.
    DWORD id = 0;
    const HANDLE thread = ::CreateThread(security, stackSize, &ThreadEntry, this, flags | CREATE_SUSPENDED, &id);
    if (thread == nullptr)
        return FALSE;
    m_hThread = thread;
    m_nThreadID = id;
    // The members are set before this point, and the call uses the local handle, because the
    // object may delete itself once its thread runs.
    if ((flags & CREATE_SUSPENDED) == 0)
        ::ResumeThread(thread);
    return TRUE;
}

DWORD CWinThread::ResumeThread()
{
    return ::ResumeThread(m_hThread);
}

BOOL CWinThread::SetThreadPriority(int priority)
{
    return ::SetThreadPriority(m_hThread, priority);
}

void CWinThread::AttachToCurrentThread()
{
    // No handle is stored, so m_hThread stays null and the destructor has nothing to close.
    m_nThreadID = GetCurrentThreadId();
    t_currentThread = this;
}

void CWinThread::DetachFromCurrentThread()
{
    // Leaves the pointer alone when it names another object.
    if (t_currentThread == this)
        t_currentThread = nullptr;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::Run()
{
    MSG next;
    bool idle = true;
    LONG idleCount = 0;
    for (;;) {
        // Looks at the queue before each idle step, so a waiting message interrupts the work. With
        // the base OnIdle an empty queue gives count 0 (TRUE), then count 1 (FALSE), and the loop
        // goes on to wait. If a paint arrives between the two, the count is kept and the work
        // resumes at 1.
        while (idle && !PeekMessage(&next, nullptr, 0, 0, PM_NOREMOVE))
            idle = OnIdle(idleCount++) != FALSE;
        // Waits in GetMessage once the idle work is done; the messages then come one by one
        // until the queue is empty again.
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = true;
                idleCount = 0;
            }
        } while (PeekMessage(&next, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::OnIdle(LONG count)
{
    if (count <= 0) {
        // The window object can outlive its window, hence the second test.
        if (CWnd* const main = GetMainWnd(); main != nullptr && IsWindow(main->m_hWnd)) {
            main->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        // TRUE even without a main window, so that the clean-up at count 1 still gets its turn.
        return TRUE;
    }
    // A pointer that FromHandle made for a temporary object must not be kept past this step.
    if (count == 1) {
        CWnd::DeleteTempMap();
        CDC::DeleteTempMap();
        CMenu::DeleteTempMap();
        CGdiObject::DeleteTempMap();
    }
    return FALSE;
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pMainWnd;
}

BOOL CWinThread::IsIdleMessage(MSG* message)
{
    const MSG& taken = *message;
    // A paint that the idle work caused would otherwise start that work again.
    if (taken.message == WM_PAINT)
        return FALSE;
    // A mouse that rests sends moves to the same point again.
    if (taken.message == WM_MOUSEMOVE || taken.message == WM_NCMOUSEMOVE) {
        // Moves to (10,10), (10,10) and (11,10) give TRUE, FALSE and TRUE. The kind of message
        // counts too: a non-client move to the same point as a client move is new. The test
        // records the move, so ask once for each message taken; a second call for the same move
        // answers FALSE.
        const bool same = taken.message == m_lastMouseMessage && taken.pt.x == m_lastMousePoint.x &&
                          taken.pt.y == m_lastMousePoint.y;
        m_lastMouseMessage = taken.message;
        m_lastMousePoint = taken.pt;
        return !same;
    }
    return TRUE;
}

BOOL CWinThread::PumpMessage()
{
    return TakeAndDispatch(m_msgCur, [this](MSG* message) { return PreTranslateMessage(message); });
}

BOOL CWinThread::PreTranslateMessage(MSG* message)
{
    return PreTranslateInWindows(message);
}

int CWinThread::ExitInstance()
{
    // The code is the value given to PostQuitMessage, carried in wParam.
    return m_msgCur.message == WM_QUIT ? static_cast<int>(m_msgCur.wParam) : 0;
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

DWORD CWinThread::ThreadEntry(LPVOID parameter)
{
    CWinThread* const thread = static_cast<CWinThread*>(parameter);
    t_currentThread = thread;
    // A controlling function takes the place of the whole InitInstance, Run and ExitInstance
    // sequence. The exit code is kept in a local because Delete may destroy the object.
    const DWORD exitCode = thread->m_pfnThreadProc != nullptr ? thread->m_pfnThreadProc(thread->m_pThreadParams)
                           : thread->InitInstance()            ? static_cast<DWORD>(thread->Run())
                                                               : static_cast<DWORD>(thread->ExitInstance());
    thread->Delete();
    // Cleared after Delete, so that destructors can still find the object through AfxGetThread.
    t_currentThread = nullptr;
    return exitCode;
}

CWinThread* AfxBeginThread(AFX_THREADPROC function, LPVOID parameter, int priority, UINT stackSize, DWORD flags,
    LPSECURITY_ATTRIBUTES security)
{
    return Begin(std::make_unique<CWinThread>(function, parameter), priority, stackSize, flags, security);
}

CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority, UINT stackSize, DWORD flags,
    LPSECURITY_ATTRIBUTES security)
{
    // Checked before the object is made; the static_cast below relies on it.
    if (threadClass == nullptr || !threadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::unique_ptr<CObject> object(threadClass->CreateObject());
    // CreateObject gives null for a class that is not dynamically creatable.
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return Begin(std::unique_ptr<CWinThread>(static_cast<CWinThread*>(object.release())), priority, stackSize,
        flags, security);
}

CWinThread* AfxGetThread()
{
    return t_currentThread;
}

BOOL AfxPumpMessage(MSG* taken)
{
    CWinThread* const thread = t_currentThread;
    if (thread == nullptr)
        return TakeAndDispatch(*taken, &PreTranslateInWindows);
    // The copy below is made for WM_QUIT as well, so the caller can read its exit code.
    const BOOL pumped = thread->PumpMessage();
    *taken = thread->m_msgCur;
    return pumped;
}

BOOL AfxIsIdleMessage(MSG* taken)
{
    if (t_currentThread != nullptr)
        return t_currentThread->IsIdleMessage(taken);
    // Nothing is remembered here, so a repeated mouse move counts as new each time.
    return taken->message != WM_PAINT;
}

CWnd* AfxGetMainWnd()
{
    // A worker thread without a main window of its own falls through to the application's.
    if (t_currentThread != nullptr && t_currentThread->GetMainWnd() != nullptr)
        return t_currentThread->GetMainWnd();
    CWinApp* const application = AfxGetApp();
    return application != nullptr ? application->GetMainWnd() : nullptr;
}
