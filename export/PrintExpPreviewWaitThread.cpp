/*
 * Runs the wait window of an export run on a second thread and ties its life to the run. Start
 * creates the thread and polls until InitInstance has published the window handle through the
 * atomic m_window, then hands that handle to the run. The window writes the user's answer into
 * m_answer, and OnIdle turns a cancel answer into a call of the run's Cancel from the window's
 * thread. Stop ends the window and joins the thread; the run must still exist at that point.
 */
#include "export/PrintExpPreviewWaitThread.h"

#include "controls/message/IntelliHelpDlg.h"
#include "controls/message/IntelliHelpView.h"
#include "export/run/ExportTargetPhrase.h"
#include "export/run/PrintExpRun.h"
#include "options/export/OptExport.h"
#include "platform/win/processes/Thread.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/sync/Wait.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kPhraseExporting = 5816;
constexpr UINT kPhrasePrintout = 5817;
constexpr UINT kPhrasePreview = 5819;
constexpr UINT kWaitCancelPhrase = 2;
constexpr UINT kPhraseTitle = 5780;
constexpr UINT kAnimation = 33603;
constexpr int kMarkupIconSizeClass = 2;
constexpr int kWidth = 300;
constexpr int kHeight = 400;
constexpr int kImageSize = 48;
constexpr DWORD kQuitRetry = 20;

CString MarkupIcon(UINT phrase)
{
    return GetPhraseImage(phrase, kMarkupIconSizeClass).GetKeyText();
}

}  // namespace

CString CPrintExpPreviewWaitThread::FormatWaitText(int target, bool preview)
{
    // The preview flag wins over the target: the preview of a set aimed at the printer gets the
    // preview text, not the printout text.
    const UINT wait = preview ? kPhrasePreview : target == COptExport::kExportPrinter ? kPhrasePrintout : kPhraseExporting;
    CString text;
    // The closing field becomes {2}, the value of kCancelAnswer, which is also what OnIdle
    // compares m_answer with.
    text.Format(L"|{[%s]}+{}+{%s}@{}+{[%s]>%s}+{%d}", LPCTSTR(MarkupIcon(GetExportTargetPhrase(static_cast<unsigned>(target)))),
                LPCTSTR(GetPhrase(wait)), LPCTSTR(MarkupIcon(kWaitCancelPhrase)), LPCTSTR(GetPhrase(kWaitCancelPhrase)),
                kCancelAnswer);
    return text;
}

CPrintExpPreviewWaitThread::CPrintExpPreviewWaitThread(CPrintExpRun& run, const CRect& anchor, int target, bool preview)
    : m_run(run)
    , m_anchor(anchor)
    , m_target(target)
    , m_preview(preview)
{
    // The starter joins the thread and deletes the object.
    m_bAutoDelete = FALSE;
}

std::unique_ptr<CPrintExpPreviewWaitThread> CPrintExpPreviewWaitThread::Start(CPrintExpRun& run, int target,
                                                                              const CRect& anchor, bool preview)
{
    std::unique_ptr<CPrintExpPreviewWaitThread> thread(new CPrintExpPreviewWaitThread(run, anchor, target, preview));
    // Cleared first, so that the run holds no earlier handle while this window comes up or when no
    // thread starts.
    run.m_progressWindow = nullptr;
    if (!thread->CreateThread(CREATE_SUSPENDED))
        return nullptr;
    thread->ResumeThread();
    // Ten polls of 50 ms end after half a second; if InitInstance fails they all run out and the
    // handle stays null.
    for (int poll = 0; poll < kWindowPolls && thread->GetWindow() == nullptr; ++poll)
        ::Sleep(kWindowPoll);
    run.m_progressWindow = thread->GetWindow();
    return thread;
}

void CPrintExpPreviewWaitThread::Stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    // The run loses the handle before the quit is posted, so that it gets no chance to pick up a
    // window about to be destroyed.
    m_run.m_progressWindow = nullptr;
    // A thread that has no queue yet misses a quit, so it is told until it ends.
    while (m_hThread != nullptr && ::WaitForSingleObject(m_hThread, kQuitRetry) == WAIT_TIMEOUT)
        ::PostThreadMessage(m_nThreadID, WM_QUIT, 0, 0);
}

CPrintExpPreviewWaitThread::~CPrintExpPreviewWaitThread()
{
    // Joins the thread while the members it uses still exist; after an explicit Stop this does
    // nothing.
    Stop();
}

BOOL CPrintExpPreviewWaitThread::InitInstance()
{
    // Deleted by its window as it goes.
    auto* const window = new CIntelliHelpDlg(FormatWaitText(m_target, m_preview), nullptr);
    window->modal = false;
    window->titlePhrase = CDataStringID(static_cast<int>(kPhraseTitle));
    window->animationBitmap = kAnimation;
    window->frameDurations = {6, 6, 6, 6};
    window->width = kWidth;
    window->height = kHeight;
    window->anchorRect = m_anchor;
    window->showDelay = kShowDelay;
    window->answerOut = &m_answer;
    window->GetView()->m_sectionPictureSize = kImageSize;
    if (!window->Create(CIntelliHelpDlg::kTemplateId, &CBaseDialog::NoParentWindow)) {
        delete window;
        // MFC then ends the thread through ExitInstance, which finds m_window still null and
        // destroys nothing.
        return FALSE;
    }
    // Shown above everything without taking the activation from the dialog that runs.
    ::SetWindowPos(window->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    window->UpdateWindowShape(false);
    window->ShowWindow(SW_SHOWNOACTIVATE);
    // Published last, because Start takes a non-null handle as a window that is ready.
    m_window = window->m_hWnd;
    return TRUE;
}

BOOL CPrintExpPreviewWaitThread::OnIdle(LONG count)
{
    // An answered window closes itself.
    if (m_answer != 0) {
        if (m_answer == kCancelAnswer)
            m_run.Cancel();
        // Reset so that one answer cancels once, as idle processing comes round again.
        m_answer = 0;
        m_window = nullptr;
    }
    return CWinThread::OnIdle(count);
}

int CPrintExpPreviewWaitThread::ExitInstance()
{
    // The window is this thread's, so it goes here.
    if (const HWND window = m_window.exchange(nullptr); window != nullptr && ::IsWindow(window))
        ::DestroyWindow(window);
    return CWinThread::ExitInstance();
}
