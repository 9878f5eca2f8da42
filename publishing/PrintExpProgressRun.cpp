#include "publishing/PrintExpProgressRun.h"

#include "controls/ControlMessages.h"
#include "controls/message/IntelliHelpDlg.h"
#include "controls/message/IntelliHelpParams.h"
#include "document/VantorAppThread.h"
#include "foundation/threads/UtilWorkingThread.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/PowerState.h"
#include "platform/win/processes/Thread.h"
#include "vocabulary/PhraseLookup.h"

#include <memory>

namespace {

constexpr int kMarkupIconSizeClass = 2;
constexpr UINT kStopPhrase = 3611;
constexpr UINT kStopIconPhrase = 2617;

}  // namespace

CPrintExpProgressRun::CPrintExpProgressRun(Slot slot, const char* threadName)
    : m_mainWnd(GetThreadMainWnd()), m_slot(slot), m_threadName(threadName)
{
}

void CPrintExpProgressRun::OnRunEnded()
{
    // A window that closed itself meanwhile is gone with its view.
    const HWND window = m_progressWnd;
    if (m_progress != nullptr && ::IsWindow(window) && CWnd::FromHandlePermanent(window) == m_progress)
        m_progress->GetView()->m_owner = nullptr;
    m_progress = nullptr;
}

bool CPrintExpProgressRun::StartRun(const CIntelliHelpParams& params, const CString& title, int windowData)
{
    CIntelliHelpDlg* progress = ShowIntelliHelpModeless(CDataStringID(L" "), CDataStringID(title), &params, false);
    if (progress == nullptr)
        return false;
    progress->ModifyStyleEx(WS_EX_TOOLWINDOW, WS_EX_APPWINDOW);
    progress->dataValue = windowData;
    progress->GetView()->m_owner = this;
    m_progress = progress;
    m_progressWnd = progress->m_hWnd;
    OnStart();
    CUtilWorkingThread* thread = StartWorkingThread(&RunThread, m_threadName, this, THREAD_PRIORITY_NORMAL, CREATE_SUSPENDED);
    if (thread == nullptr) {
        m_progress->GetView()->m_owner = nullptr;
        progress->PostMessage(WM_APP_HELP_CLOSE);
        m_progress = nullptr;
        m_progressWnd = nullptr;
        return false;
    }
    TellFrame(kSenderStartedOperation);
    thread->ResumeThread();
    return true;
}

void CPrintExpProgressRun::BringProgressToTop()
{
    if (const HWND window = m_progressWnd; ::IsWindow(window))
        ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void CPrintExpProgressRun::OnHelpCommand(CIntelliHelpView* view, int answer)
{
    OnAnswer(answer);
    TellFrame(kSenderEndedOperation);
    if (view != nullptr)
        view->m_owner = nullptr;
    m_progress = nullptr;
    m_progressWnd = nullptr;
    m_cancelled = true;
}

void CPrintExpProgressRun::TellFrame(WPARAM operation)
{
    CUtilWorkingThreadMessageData record(false, 0);
    Slot slot = m_slot;
    record.m_slots[0] = &slot;
    record.m_slots[1] = static_cast<CVantorFrameSender*>(this);
    ::SendMessage(m_mainWnd, WM_APP_THREAD_CALL, operation, reinterpret_cast<LPARAM>(&record));
}

int CPrintExpProgressRun::RunThread(LPVOID parameter)
{
    std::unique_ptr<CPrintExpProgressRun> run(static_cast<CPrintExpProgressRun*>(parameter));
    SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_AWAYMODE_REQUIRED);
    run->Run();
    // The frame lets go on its own thread before the run goes; a frame that is gone answers nothing.
    run->TellFrame(kSenderEndedOperation);
    return 0;
}

void CPrintExpProgressRun::SetProgressTitle(const CString& title) const
{
    if (const HWND window = m_progressWnd; ::IsWindow(window)) {
        ::SetWindowText(window, title);
        ::InvalidateRect(window, nullptr, TRUE);
        ::UpdateWindow(window);
    }
}

void CPrintExpProgressRun::SetProgressText(const CString& markup, bool wait, bool refit) const
{
    const HWND window = m_progressWnd;
    if (!::IsWindow(window))
        return;
    auto* const text = new CString(markup);
    const WPARAM textParameter = reinterpret_cast<WPARAM>(text);
    if (wait)
        ::SendMessage(window, WM_APP_HELP_SET_TEXT, textParameter, refit ? 1 : 0);
    else if (!::PostMessage(window, WM_APP_HELP_SET_TEXT, textParameter, refit ? 1 : 0))
        delete text;
}

void CPrintExpProgressRun::PostToProgress(UINT message) const
{
    if (const HWND window = m_progressWnd; ::IsWindow(window))
        ::PostMessage(window, message, 0, 0);
}

CString CPrintExpProgressRun::IconKey(UINT phrase)
{
    return GetPhraseImage(phrase, kMarkupIconSizeClass).GetKeyText();
}

int CPrintExpProgressRun::IconIndex(UINT phrase)
{
    return GetPhraseImage(phrase, kMarkupIconSizeClass).GetIndex();
}

CString CPrintExpProgressRun::PhraseLink(UINT phrase, UINT icon, int answer)
{
    CString link;
    link.Format(L"@{}+{[%s]>%s}+{%d}", static_cast<LPCTSTR>(IconKey(icon)), static_cast<LPCTSTR>(GetPhrase(phrase)), answer);
    return link;
}

CString CPrintExpProgressRun::GetStopLink()
{
    return PhraseLink(kStopPhrase, kStopIconPhrase, kStopPhrase);
}
