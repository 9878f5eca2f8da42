#include "publishing/PrintExpOutboxSender.h"

#include "controls/ControlMessages.h"
#include "controls/message/IntelliHelpParams.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "foundation/files/UtilFileInfo.h"
#include "foundation/files/UtilFolder.h"
#include "foundation/net/TransferFileText.h"
#include "model/dates/TimeOfDayText.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/win/SystemTime.h"
#include "platform/win/processes/Thread.h"
#include "publishing/mime/UtilMimeMessage.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

namespace {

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
constexpr UINT kOkPhrase = 1;
constexpr UINT kCancelPhrase = 2;
constexpr std::chrono::milliseconds kPauseStep{250};

}  // namespace

CPrintExpOutboxSender::CPrintExpOutboxSender(Slot slot, const CString& folder, const CString& messageFile,
                                             const CPrintExpOutbox::CRules& rules, UINT sentPhrase,
                                             const char* threadName)
    : CPrintExpProgressRun(slot, threadName)
    , m_outbox(GetDataFolder() + folder + L"\\", messageFile, rules)
    , m_sentPhrase(sentPhrase)
{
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
    return StartRun(params, GetProgressTitle());
}

CString CPrintExpOutboxSender::GetProgressTitle() const
{
    CString title;
    title.Format(L"%d/%d %s (%d%%)", m_sent, m_total, static_cast<LPCTSTR>(GetPhrase(m_sentPhrase)),
                 m_total > 0 ? m_sent * 100 / m_total : 0);
    return title;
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

int CPrintExpOutboxSender::AskThroughMainFrame(const CString& title, const CString& text, int height) const
{
    auto* const request = new CIntelliHelpParams;
    request->title = CDataStringID(title);
    request->text = CDataStringID(text);
    request->width = kWindowWidth;
    request->height = height;
    if (const HWND window = GetProgressWindow(); ::IsWindow(window))
        ::GetWindowRect(window, &request->anchorRect);
    return static_cast<int>(::SendMessage(m_mainWnd, WM_APP_SHOW_HELP_MESSAGE, reinterpret_cast<WPARAM>(request), 0));
}

bool CPrintExpOutboxSender::PauseBeforeNextPass() const
{
    const auto end = std::chrono::steady_clock::now() + m_passPause;
    while (!IsCancelled() && std::chrono::steady_clock::now() < end)
        Sleep(static_cast<DWORD>(std::min(kPauseStep, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                          end - std::chrono::steady_clock::now()))
                                     .count()));
    return !IsCancelled();
}
