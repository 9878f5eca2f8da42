#include "publishing/PrintExpOutboxSender.h"

#include "controls/ControlMessages.h"
#include "controls/message/IntelliHelpDlg.h"
#include "controls/message/IntelliHelpParams.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "document/VantorAppThread.h"
#include "foundation/files/UtilFileInfo.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/net/TransferFileText.h"
#include "foundation/threads/UtilWorkingThread.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/dates/TimeOfDayText.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/PowerState.h"
#include "platform/win/SystemTime.h"
#include "platform/win/processes/Thread.h"
#include "publishing/mime/UtilMimeMessage.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kMarkupIconSizeClass = 2;
constexpr int kWindowWidth = 300;
constexpr int kWindowHeight = 400;
constexpr UINT kSendPhrase = 5797;
constexpr UINT kSendingPhrase = 5801;
constexpr UINT kPleaseWaitPhrase = 5802;
constexpr UINT kSuccessPhrase = 5804;
constexpr UINT kMessagesSentPhrase = 5803;
constexpr UINT kNotAllSentPhrase = 5806;
constexpr UINT kRetryQuestionPhrase = 5807;
constexpr UINT kRetryPhrase = 5808;
constexpr UINT kSendAnewPhrase = 5809;
constexpr UINT kRetryLaterPhrase = 5815;
constexpr UINT kStopPhrase = 3611;
constexpr UINT kStopIconPhrase = 2617;
constexpr UINT kOkPhrase = 1;
constexpr UINT kCancelPhrase = 2;
constexpr std::chrono::milliseconds kPauseStep{250};

}  // namespace

CPrintExpOutboxSender::CPrintExpOutboxSender(Slot slot, const CString& folder, const CString& messageFile,
                                             const CPrintExpOutbox::CRules& rules, UINT sentPhrase,
                                             const char* threadName)
    : m_outbox(GetDataFolder() + folder + L"\\", messageFile, rules)
    , m_slot(slot)
    , m_sentPhrase(sentPhrase)
    , m_mainWnd(GetThreadMainWnd())
    , m_threadName(threadName)
{
}

void CPrintExpOutboxSender::OnRunEnded()
{
    // A window that closed itself meanwhile is gone with its view.
    const HWND window = m_progressWnd;
    if (m_progress != nullptr && ::IsWindow(window) && CWnd::FromHandlePermanent(window) == m_progress)
        m_progress->GetView()->m_owner = nullptr;
    m_progress = nullptr;
}

int CPrintExpOutboxSender::AskRetry(int queued, int sent, const RECT& rect, CWnd* owner)
{
    m_total = queued + sent;
    m_sent = sent;
    CString text;
    text.Format(L"|{%d}+{%s}+{%s}@{}+{[%s]>%s}+{%d}+{[%s]>%s}+{%d}+{[%s]>%s}+{%d}",
                IconIndex(m_sentPhrase), static_cast<LPCTSTR>(GetPhrase(kSendPhrase)),
                static_cast<LPCTSTR>(GetPhrase(kRetryQuestionPhrase)), static_cast<LPCTSTR>(IconKey(kRetryPhrase)),
                static_cast<LPCTSTR>(GetPhrase(kRetryPhrase)), kRetryPhrase, static_cast<LPCTSTR>(IconKey(kSendAnewPhrase)),
                static_cast<LPCTSTR>(GetPhrase(kSendAnewPhrase)), kSendAnewPhrase, static_cast<LPCTSTR>(IconKey(kCancelPhrase)),
                static_cast<LPCTSTR>(GetPhrase(kCancelPhrase)), kCancelPhrase);
    CIntelliHelpParams params;
    params.width = kWindowWidth;
    params.height = kWindowHeight;
    params.anchorRect = rect;
    params.parentWnd = owner;
    return ShowIntelliHelp(CDataStringID(text), CDataStringID(GetProgressTitle()), &params);
}

bool CPrintExpOutboxSender::StartSending(const RECT& rect)
{
    CIntelliHelpParams params;
    params.width = kWindowWidth;
    params.height = kWindowHeight;
    params.anchorRect = rect;
    params.answerWnd = CWnd::FromHandle(m_mainWnd);
    CIntelliHelpDlg* progress = ShowIntelliHelpModeless(CDataStringID(L" "), CDataStringID(GetProgressTitle()), &params, false);
    if (progress == nullptr)
        return false;
    // A taskbar button of its own.
    progress->ModifyStyleEx(WS_EX_TOOLWINDOW, WS_EX_APPWINDOW);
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

void CPrintExpOutboxSender::BringProgressToTop()
{
    if (const HWND window = m_progressWnd; ::IsWindow(window))
        ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void CPrintExpOutboxSender::OnHelpCommand(CIntelliHelpView* view, int answer)
{
    OnAnswer(answer);
    TellFrame(kSenderEndedOperation);
    if (view != nullptr)
        view->m_owner = nullptr;
    m_progress = nullptr;
    m_progressWnd = nullptr;
    m_cancelled = true;
}

void CPrintExpOutboxSender::TellFrame(WPARAM operation)
{
    CUtilWorkingThreadMessageData record(false, 0);
    Slot slot = m_slot;
    record.m_slots[0] = &slot;
    record.m_slots[1] = static_cast<CVantorFrameSender*>(this);
    ::SendMessage(m_mainWnd, WM_APP_THREAD_CALL, operation, reinterpret_cast<LPARAM>(&record));
}

int CPrintExpOutboxSender::RunThread(LPVOID parameter)
{
    std::unique_ptr<CPrintExpOutboxSender> sender(static_cast<CPrintExpOutboxSender*>(parameter));
    SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_AWAYMODE_REQUIRED);
    sender->Run();
    // The frame lets go on its own thread before the sender goes; a frame that is gone answers nothing.
    sender->TellFrame(kSenderEndedOperation);
    return 0;
}

CString CPrintExpOutboxSender::GetProgressTitle() const
{
    CString title;
    title.Format(L"%d/%d %s (%d%%)", m_sent, m_total, static_cast<LPCTSTR>(GetPhrase(m_sentPhrase)),
                 m_total > 0 ? m_sent * 100 / m_total : 0);
    return title;
}

void CPrintExpOutboxSender::UpdateProgressTitle()
{
    if (const HWND window = m_progressWnd; ::IsWindow(window)) {
        ::SetWindowText(window, GetProgressTitle());
        ::InvalidateRect(window, nullptr, TRUE);
        ::UpdateWindow(window);
    }
}

CString CPrintExpOutboxSender::GetRetryText()
{
    CString retry = GetPhrase(kRetryLaterPhrase);
    retry.Trim(L" .");
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return retry + L" (" + FormatTimeOfDay((now.wHour * 60 + now.wMinute + 1) % (24 * 60)) + L").";
}

void CPrintExpOutboxSender::LoadMessageFile(CUtilMimeMessage& message)
{
    const CStringA bytes = LoadFileText(m_outbox.GetMessageFile());
    message.Load(static_cast<const char*>(bytes), bytes.GetLength() + 1);
    m_otherAttachments.RemoveAll();
    for (const CUtilMimeField& field : message.GetFields()) {
        if (field.GetName().CompareNoCase("Attach") != 0)
            continue;
        const CString path(static_cast<const char*>(field.GetValue()));
        if (FileExistsMinSize(path, 0))
            m_otherAttachments.Add(path);
    }
}

CString CPrintExpOutboxSender::IconKey(UINT phrase)
{
    return GetPhraseImage(phrase, kMarkupIconSizeClass).GetKeyText();
}

int CPrintExpOutboxSender::IconIndex(UINT phrase)
{
    return GetPhraseImage(phrase, kMarkupIconSizeClass).GetIndex();
}

CString CPrintExpOutboxSender::PhraseLink(UINT phrase, UINT icon, int answer)
{
    CString link;
    link.Format(L"@{}+{[%s]>%s}+{%d}", static_cast<LPCTSTR>(IconKey(icon)), static_cast<LPCTSTR>(GetPhrase(phrase)), answer);
    return link;
}

CString CPrintExpOutboxSender::GetStopLink()
{
    return PhraseLink(kStopPhrase, kStopIconPhrase, kStopPhrase);
}

CString CPrintExpOutboxSender::GetSentIcon() const
{
    CString icon;
    icon.Format(L"%d", IconIndex(m_sentPhrase));
    return icon;
}

void CPrintExpOutboxSender::ShowSending(const CString& pleaseWait)
{
    SetProgressText(L"|{" + GetSentIcon() + L"}+{" + GetPhrase(kSendingPhrase) + L"}+{" +
                        (pleaseWait.IsEmpty() ? GetPhrase(kPleaseWaitPhrase) : pleaseWait) + L"}" + GetStopLink(),
                    true);
    PostToProgress(WM_APP_HELP_START_ANIMATION);
}

void CPrintExpOutboxSender::ShowPassResult()
{
    PostToProgress(WM_APP_HELP_STOP_ANIMATION);
    if (m_total == 0) {
        PostToProgress(WM_APP_HELP_CLOSE);
        return;
    }
    if (!m_connected)
        return;
    if (m_sent >= m_total)
        SetProgressText(L"|{" + GetSentIcon() + L"}+{" + GetPhrase(kSuccessPhrase) + L"}+{" +
                        GetPhrase(kMessagesSentPhrase) + L"}" + PhraseLink(kOkPhrase, kOkPhrase, kOkPhrase));
    else
        SetProgressText(GetFailedPassText());
}

CString CPrintExpOutboxSender::GetFailedPassText() const
{
    return L"|{}+{}+{" + GetPhrase(kNotAllSentPhrase) + L"}" + m_errorLines + L"|{}+{}+{" +
           EscapeMarkup(GetRetryText()) + L"}" + GetStopLink();
}

void CPrintExpOutboxSender::SetProgressText(const CString& markup, bool wait) const
{
    const HWND window = m_progressWnd;
    if (!::IsWindow(window))
        return;
    auto* const text = new CString(markup);
    if (wait)
        ::SendMessage(window, WM_APP_HELP_SET_TEXT, reinterpret_cast<WPARAM>(text), 0);
    else if (!::PostMessage(window, WM_APP_HELP_SET_TEXT, reinterpret_cast<WPARAM>(text), 0))
        delete text;
}

void CPrintExpOutboxSender::PostToProgress(UINT message) const
{
    if (const HWND window = m_progressWnd; ::IsWindow(window))
        ::PostMessage(window, message, 0, 0);
}

int CPrintExpOutboxSender::AskThroughMainFrame(const CString& title, const CString& text, int height) const
{
    auto* const request = new CIntelliHelpParams;
    request->title = CDataStringID(title);
    request->text = CDataStringID(text);
    request->width = kWindowWidth;
    request->height = height;
    if (const HWND window = m_progressWnd; ::IsWindow(window))
        ::GetWindowRect(window, &request->anchorRect);
    return static_cast<int>(::SendMessage(m_mainWnd, WM_APP_SHOW_HELP_MESSAGE, reinterpret_cast<WPARAM>(request), 0));
}

bool CPrintExpOutboxSender::PauseBeforeNextPass() const
{
    const auto end = std::chrono::steady_clock::now() + m_passPause;
    while (!m_cancelled && std::chrono::steady_clock::now() < end)
        Sleep(static_cast<DWORD>(std::min(kPauseStep, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                          end - std::chrono::steady_clock::now()))
                                     .count()));
    return !m_cancelled;
}
