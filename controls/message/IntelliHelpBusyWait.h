#pragma once
// The "Please wait..." window of long waits on a UI thread: after half a second the thread's pending
// clicks and keys are dropped, a modeless message window shows what is awaited and who holds it, the
// newest modal dialog (or the main window) is disabled meanwhile, and an endless wait offers to
// restart the program after 15 seconds. The thread's messages are served throughout, except the two
// that must reach the thread's own loop: they end the wait and stay queued.

#include "foundation/threads/UtilWaitable.h"
#include "platform/mfc/values/String.h"

class CIntelliHelpBusyWait final : public CWaitable::CBusyWait {
public:
    // The answers of the window's links.
    static constexpr int kCancelAnswer = 2;
    static constexpr int kRestartAnswer = 6083;
    static constexpr int kSaveAndRestartAnswer = 6429;
    static constexpr DWORD kShowAfter = 500;  // milliseconds
    static constexpr DWORD kRestartOfferAfter = 15000;

    int Wait(CWaitable& waitable, const CWaitable::BusyWaitRequest& request) override;

    // The window's markup: the message, the holder of the awaited lock when there is one, and the
    // Cancel link or the restart offer.
    static CString FormatBusyMessage(const CString& message, const CString& status, bool showCancel,
        bool offerRestart);
};

// From the call on, for the rest of the process, the waits of UI threads show the busy window. The
// application shell calls it as it starts.
void InstallIntelliHelpBusyWait();

// Starts the program again and returns at once; the application shell installs it. Null: nothing
// starts.
using RestartProgramFunction = void (*)();
void SetRestartProgram(RestartProgramFunction restart);

// With saveFirst, locking is suspended and every application thread's document asked to save; then
// the program starts again and this process ends with exit code 241.
[[noreturn]] void RestartAfterHang(bool saveFirst);
