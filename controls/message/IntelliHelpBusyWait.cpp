/*
 * Waits in short slices for something a UI thread needs and, when that takes long, shows a message
 * window whose links can cancel the wait or restart the program. InstallIntelliHelpBusyWait
 * registers the object whose Wait does this. Each round of Wait sleeps, checks for an answer,
 * completion and the time limit, refreshes the window's text and dispatches waiting messages. The
 * window reports a chosen link by writing into a local variable of Wait, so that link must be cut
 * before Wait returns. RestartAfterHang never returns.
 */
#include "controls/message/IntelliHelpBusyWait.h"

#include "controls/BaseDialogBase.h"
#include "controls/ThreadMainWindow.h"
#include "controls/message/IntelliHelpDlg.h"
#include "controls/message/IntelliHelpParams.h"
#include "controls/message/IntelliHelpView.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "document/VantorFrameMessages.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "platform/mfc/dialogs/Dialog.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/sync/Wait.h"
#include "vocabulary/PhraseLookup.h"

#include <atomic>
#include <cstdlib>

namespace {

constexpr DWORD kSliceMilliseconds = 50;
constexpr UINT kBusyAnimation = 29505;
constexpr int kBusyWidth = 300;
constexpr int kBusyHeight = 170;
constexpr int kIconSizeClass = 2;
constexpr int kRestartExitCode = 241;

constexpr UINT kCancelPhrase = 2;
constexpr UINT kTitlePhrase = 3421;
constexpr UINT kUserNamePhrase = 3827;
constexpr UINT kStatusIconPhrase = 5244;
constexpr UINT kOtherUserPhrase = 5454;
constexpr UINT kRestartPhrase = 6083;
constexpr UINT kOverloadedPhrase = 6430;

// Atomic, since it can be set on one thread and read on whichever UI thread is waiting.
std::atomic<RestartProgramFunction> g_restartProgram = nullptr;

CString IconKey(UINT phrase)
{
    return GetPhraseImage(phrase, kIconSizeClass).GetKeyText();
}

// Copies the text while its lock is held, so a writer on another thread cannot change it halfway
// through. A null pointer gives an empty status.
CString ReadStatus(CLockable<CString>* statusLock)
{
    if (statusLock == nullptr)
        return CString();
    CUtilThreadSafeLock lock(*statusLock);
    return *statusLock;
}

// Other values, including the initial 0, leave the wait running.
bool EndsTheWait(int choice)
{
    return choice == CIntelliHelpBusyWait::kCancelAnswer || choice == CIntelliHelpBusyWait::kRestartAnswer
        || choice == CIntelliHelpBusyWait::kSaveAndRestartAnswer;
}

// Clicks and keys given while nothing showed that the thread was busy are not taken as meant.
void DropPendingInput()
{
    MSG message;
    while (::PeekMessage(&message, nullptr, WM_MOUSEFIRST, WM_XBUTTONDBLCLK, PM_REMOVE)) {
    }
    while (::PeekMessage(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
}

CIntelliHelpDlg* ShowBusyWindow(const CWaitable::BusyWaitRequest& request, const CString& text, int* choice)
{
    CIntelliHelpParams params;
    params.animationBitmap = kBusyAnimation;
    params.SetButtons(4, 6, 6, 6, 6);
    params.width = kBusyWidth;
    params.height = kBusyHeight;
    params.parentWnd = CWnd::FromHandle(GetThreadMainWnd());
    if (request.placement != nullptr)
        params.anchorRect = *request.placement;
    params.answerOut = choice;
    return ShowIntelliHelpModeless(CDataStringID(text), CDataStringID(static_cast<int>(kTitlePhrase)), &params, false);
}

// The window the user would otherwise work in: the newest modal dialog, else the main window. Null
// when there is none or it was disabled already.
HWND DisableWorkWindow()
{
    const HWND main = GetThreadMainWnd();
    if (main == nullptr)
        return nullptr;
    HWND work = main;
    if (const CThreadMainWindow* frame = GetThreadMainWindow()) {
        if (const CBaseDialogBase* newest = frame->GetModalDialogHead(); newest != nullptr && newest->owner->m_hWnd)
            work = newest->owner->m_hWnd;
    }
    // A window that was disabled before is not reported, so the end of the wait does not enable
    // something that other code had disabled.
    if (!::IsWindowEnabled(work))
        return nullptr;
    ::EnableWindow(work, FALSE);
    return work;
}

// Tells Wait why dispatching stopped: the queue is empty, a link was chosen, the awaited thing is
// done, or a message must go to the thread's own loop.
enum class Dispatched { Drained, Chosen, Completed, Aborted };

// Every message waiting, one by one, while the wait is still on.
Dispatched DispatchWaiting(CWaitable& waitable, const int& choice)
{
    MSG message;
    // Looks without removing, so a message that has to stay queued can be recognised first. The
    // two checks that follow run before each message, because the one dispatched before it may
    // have changed the answer or ended the wait.
    while (::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        if (EndsTheWait(choice))
            return Dispatched::Chosen;
        if (!waitable.IsPending())
            return Dispatched::Completed;
        // The thread's own loop must see these: the frame answers them once the wait is over.
        if (message.message == WM_APP_REMOTE_CHANGE_APPLIED || message.message == WM_APP_SHARING_CONNECTION_LOST)
            return Dispatched::Aborted;
        // Takes the message out by its own number; if it has gone meanwhile, the loop simply looks
        // again.
        if (!::PeekMessage(&message, nullptr, message.message, message.message, PM_REMOVE))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessage(&message);
    }
    return Dispatched::Drained;
}

}  // namespace

int CIntelliHelpBusyWait::Wait(CWaitable& waitable, const CWaitable::BusyWaitRequest& request)
{
    CString status = ReadStatus(request.statusLock);
    int choice = 0;
    CIntelliHelpDlg* window = request.windowSlot != nullptr ? *request.windowSlot : nullptr;
    // A window kept from an earlier wait is reused, so its answers are directed to this call's
    // variable.
    if (window != nullptr)
        window->answerOut = &choice;
    bool offersRestart = false;
    const DWORD start = MessageClock::Ticks();
    bool shown = false;
    bool completed = false;
    bool failed = false;
    bool timedOut = false;
    bool aborted = false;
    HWND disabled = nullptr;

    while (!completed && !aborted && !EndsTheWait(choice) && waitable.IsValid()) {
        // Until a window exists only sent messages wake the thread early. With a window on screen,
        // its input and paint messages must wake it too.
        const DWORD woke = waitable.MsgWait(kSliceMilliseconds, window != nullptr ? QS_ALLINPUT : QS_SENDMESSAGE);
        // A timeout and a message wake-up continue the loop. Of the other results, WAIT_OBJECT_0
        // means done and the rest count as failure.
        if (woke != WAIT_TIMEOUT && woke != WAIT_OBJECT_0 + 1) {
            completed = woke == WAIT_OBJECT_0;
            failed = !completed;
            break;
        }
        if (EndsTheWait(choice))
            break;
        if (!waitable.IsPending()) {
            completed = true;
            break;
        }
        // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to
        // 0x00000010 it gives 32.
        const DWORD elapsed = MessageClock::Ticks() - start;
        // A negative limit means an endless wait. The limit is checked once per slice, so the wait
        // can run over it by about one slice.
        if (request.timeLimit >= 0 && elapsed >= static_cast<DWORD>(request.timeLimit)) {
            timedOut = true;
            break;
        }
        if (!shown && elapsed >= kShowAfter) {
            shown = true;
            DropPendingInput();
            if (window == nullptr)
                window = ShowBusyWindow(request, FormatBusyMessage(request.message, status, request.showCancel, false),
                    &choice);
            disabled = DisableWorkWindow();
            if (window != nullptr) {
                // The window enables this one itself when a link closes it, as CloseModeless
                // shows.
                if (disabled != nullptr)
                    window->disabledWindow = disabled;
                window->EnableWindow(TRUE);
            }
            ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        }
        if (window == nullptr)
            continue;
        bool reformat = false;
        if (request.statusLock != nullptr) {
            // The text is set again only after a change, not in every slice.
            if (CString now = ReadStatus(request.statusLock); now != status) {
                status = now;
                reformat = true;
            }
        }
        // The restart is offered once, and only where the user has no Cancel link and no time
        // limit will end the wait.
        if (!offersRestart && !request.showCancel && request.timeLimit < 0 && elapsed >= kRestartOfferAfter) {
            offersRestart = true;
            reformat = true;
        }
        if (reformat)
            window->GetView()->SetText(FormatBusyMessage(request.message, status, request.showCancel, offersRestart));
        // A chosen link needs no flag here, as the loop's condition tests the answer itself.
        switch (DispatchWaiting(waitable, choice)) {
        case Dispatched::Completed:
            completed = true;
            break;
        case Dispatched::Aborted:
            aborted = true;
            break;
        case Dispatched::Chosen:
        case Dispatched::Drained:
            break;
        }
    }

    // Messages were dispatched meanwhile, so the disabled window may have been destroyed.
    if (disabled != nullptr && ::IsWindow(disabled))
        ::EnableWindow(disabled, TRUE);
    // A chosen link has closed the window already.
    if (EndsTheWait(choice))
        window = nullptr;
    else if (window != nullptr)
        window->answerOut = nullptr;
    // With a slot the window is handed back for a later wait; without one it is destroyed here. In
    // both cases it no longer points at the local answer.
    if (request.windowSlot != nullptr)
        *request.windowSlot = window;
    else if (window != nullptr)
        window->DestroyWindow();
    DoApplicationWaitCursor(0);
    if (choice == kRestartAnswer || choice == kSaveAndRestartAnswer)
        RestartAfterHang(choice == kSaveAndRestartAnswer);
    // Cancelling and aborting take precedence over failure, and failure over a timeout.
    if (choice == kCancelAnswer || aborted)
        return CWaitable::kAborted;
    if (failed || !waitable.IsValid())
        return CWaitable::kInvalid;
    return timedOut ? CWaitable::kTimedOut : CWaitable::kDone;
}

CString CIntelliHelpBusyWait::FormatBusyMessage(const CString& message, const CString& status, bool showCancel,
    bool offerRestart)
{
    CString body = message;
    if (!status.IsEmpty()) {
        if (!body.IsEmpty())
            body += L"\n\n";
        body += GetPhrase(kOtherUserPhrase);
        // The holder's name is added only when it differs from the current thread's user name.
        if (const CVantorAppThread* thread = GetCurrentVantorAppThread();
            thread != nullptr && thread->GetUserName() != status)
            body += L" " + GetPhrase(kUserNamePhrase) + L": " + status + L".";
    }
    CString text;
    text.Format(L"|{[%s]}+{}+{%s}", IconKey(kStatusIconPhrase), body);
    if (showCancel) {
        // The number at the end of a link is the answer that comes back to Wait.
        text.AppendFormat(L"@{}+{[%s] %s}+{%d}", IconKey(kCancelPhrase), GetPhrase(kCancelPhrase), kCancelAnswer);
    } else if (offerRestart) {
        text.AppendFormat(L"|{}+{}+{%s}@{}+{[%s]>%s}+{%d}", GetPhrase(kOverloadedPhrase), IconKey(kRestartPhrase),
            GetPhrase(kRestartPhrase), kRestartAnswer);
    }
    return text;
}

void InstallIntelliHelpBusyWait()
{
    // Static, because the object's address stays registered after this function returns.
    static CIntelliHelpBusyWait busyWait;
    CWaitable::SetBusyWait(&busyWait);
}

void SetRestartProgram(RestartProgramFunction restart)
{
    g_restartProgram = restart;
}

void RestartAfterHang(bool saveFirst)
{
    if (saveFirst) {
        g_bLockingSuspended = true;
        ForEachAppThread([](CVantorAppThread& thread) {
            // Threads without a document are passed over.
            if (CVantorDoc* document = thread.GetDocument())
                document->RequestSave(CString(), true);
        });
    }
    if (const RestartProgramFunction restart = g_restartProgram)
        restart();
    // Ends the process without running destructors or exit handlers, so a thread that hangs cannot
    // hold it up.
    std::_Exit(kRestartExitCode);
}
