#pragma once
// The framework's thread object. A thread runs either a controlling function, or the object's own
// InitInstance and then Run; it ends with the code they give, and an auto-delete object (the default)
// deletes itself as its thread ends.

#include "platform/mfc/CmdTarget.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"
#include "platform/win/processes/Thread.h"

using AFX_THREADPROC = UINT (*)(LPVOID parameter);

class CWnd;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)

public:
    // For classes that derive from CWinThread and do their work in InitInstance and Run.
    CWinThread() = default;
    // For a thread that runs the function with the parameter and ends with its result.
    CWinThread(AFX_THREADPROC function, LPVOID parameter);
    // Closes the thread's handle; the thread itself is not stopped.
    ~CWinThread() override;

    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // Starts the system thread, held until ResumeThread when the flags hold CREATE_SUSPENDED; a stack
    // size of 0 takes the default. FALSE, with the last error set, when the system refuses, and with
    // ERROR_ALREADY_EXISTS when the object has its thread already.
    BOOL CreateThread(DWORD flags = 0, UINT stackSize = 0, LPSECURITY_ATTRIBUTES security = nullptr);
    // The suspend count before the call, or 0xFFFFFFFF without a thread.
    DWORD ResumeThread();
    BOOL SetThreadPriority(int priority);

    // The thread's start: TRUE runs Run next; FALSE (the default) goes to ExitInstance at once.
    virtual BOOL InitInstance();
    // The thread's work after a successful InitInstance; the result is the exit code. The base runs
    // the thread's message loop until WM_QUIT, then ExitInstance. Whenever the queue is empty it
    // calls OnIdle with the counts 0, 1, ... until OnIdle answers FALSE, and then waits; the next
    // message that is not a mouse move to the same point or a paint starts the counts again.
    virtual int Run();
    // The thread's idle work, in steps: at 0 the main window and every window inside it with an
    // object are sent WM_IDLEUPDATECMDUI, so that bars update the state of their commands; at 1
    // the thread's temporary objects of windows, contexts, menus and GDI objects are deleted.
    // TRUE while there is more to do.
    virtual BOOL OnIdle(LONG count);
    // The thread's main window: destroying it ends the thread's loop (WM_QUIT).
    virtual CWnd* GetMainWnd();
    // Takes the next message, waiting for one, and dispatches it unless PreTranslateMessage handled
    // it; FALSE when the message is WM_QUIT.
    virtual BOOL PumpMessage();
    // Shows the tip of the nearest window up from the message's that enabled tool tips
    // (CWnd::FilterToolTipMessage), then offers the message to the framework windows from its own up
    // through its parents; TRUE when one of them handled it.
    virtual BOOL PreTranslateMessage(MSG* message);
    // Whether the message, just taken, starts the idle work again: any but a paint and a mouse
    // move to the point of the one before.
    virtual BOOL IsIdleMessage(MSG* message);
    // The exit code of a thread whose InitInstance failed or whose run loop ended; in the base the
    // code that WM_QUIT carried, 0 before any.
    virtual int ExitInstance();
    // Called on the thread as it ends: deletes the object when m_bAutoDelete is set.
    virtual void Delete();

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;
    MSG m_msgCur;  // the message the loop took last
    CWnd* m_pMainWnd = nullptr;

protected:
    // For the thread object of a thread the framework did not start (the application's main thread).
    void AttachToCurrentThread();
    void DetachFromCurrentThread();

private:
    static DWORD ThreadEntry(LPVOID thread);

    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;
    POINT m_lastMousePoint{-1, -1};
    UINT m_lastMouseMessage = 0;
};

// Makes and starts a thread object at the priority given (one that the system refuses leaves the
// thread at its first priority); null, with the last error set, when the system cannot start it. A
// CREATE_SUSPENDED thread waits for ResumeThread. The object may be gone by the time the call returns
// when it deletes itself and its thread is short.
CWinThread* AfxBeginThread(AFX_THREADPROC function, LPVOID parameter, int priority = THREAD_PRIORITY_NORMAL,
    UINT stackSize = 0, DWORD flags = 0, LPSECURITY_ATTRIBUTES security = nullptr);
// The same for an object made from its run-time class, which must be a dynamically creatable class
// derived from CWinThread (ERROR_INVALID_PARAMETER otherwise).
CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority = THREAD_PRIORITY_NORMAL,
    UINT stackSize = 0, DWORD flags = 0, LPSECURITY_ATTRIBUTES security = nullptr);

// The thread object of the calling thread; null on a thread that the framework did not start.
CWinThread* AfxGetThread();
// The calling thread's PumpMessage, with the message taken copied out; on a thread that the
// framework did not start, the same taking, pre-translation through the windows and dispatch.
// FALSE when the message is WM_QUIT.
BOOL AfxPumpMessage(MSG* taken);
// The calling thread's IsIdleMessage; without a thread object any message but a paint.
BOOL AfxIsIdleMessage(MSG* taken);
// The calling thread's main window, or else the application's.
CWnd* AfxGetMainWnd();
