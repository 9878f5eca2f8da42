// OK for the targets that hand their output on: the e-mail and Telegram senders and the upload after
// an export, with the checks of what they need and the question before sending changes of past days.

#include "export/PrintExpDlg.h"

#include "app/VantorMainFrame.h"
#include "controls/message/IntelliHelpParams.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "export/PrintExpSendPage.h"
#include "export/PrintExpSettingsView.h"
#include "foundation/data/DataObj.h"
#include "options/export/OptExports.h"
#include "options/export/OptSending.h"
#include "publishing/PrintExpEmailer.h"
#include "publishing/PrintExpTelegramer.h"
#include "publishing/PrintExpUploader.h"
#include "publishing/TelegramBotApi.h"
#include "vocabulary/GrfxImage.h"
#include "vocabulary/PhraseLookup.h"

#include <cmath>
#include <memory>
#include <utility>

namespace {

constexpr UINT kPhraseEnterValue = 5810;
constexpr UINT kPhraseNoEmailAddresses = 5811;
constexpr UINT kPhraseNoTelegramChats = 6474;
constexpr UINT kPhraseWarning = 2981;
constexpr UINT kPhraseDate = 3867;
constexpr UINT kPhrasePastDates = 6511;
constexpr UINT kPhrasePastDatesQuestion = 6512;
constexpr UINT kPhraseOk = 1;
constexpr UINT kPhraseContinue = 5307;
constexpr UINT kPhraseCancel = 2;
constexpr int kRetry = 5808;
constexpr int kSendAnew = 5809;
constexpr int kCancel = 2;
constexpr int kCheckTimeout = 4000;
constexpr int kBotTimeout = 5000;
constexpr int kNoRecipientTimeout = 7000;
constexpr int kMinutesOfDay = 1440;
constexpr int kQuestionWidth = 300;
constexpr int kQuestionHeight = 400;

// The settings items the checks point at.
enum : int {
    kItemObjects = 18,
    kItemFirstKind = 19,
    kItemSmtpServer = 82,
    kItemSmtpPort = 83,
    kItemSmtpLogin = 85,
    kItemSmtpPassword = 86,
    kItemBotToken = 88,
    kItemCloud = 112,
    kItemAmazonBucket = 116,
    kItemAmazonAccessKey = 118,
    kItemAmazonSecretKey = 119,
    kItemFtpServer = 120,
    kItemFtpUserName = 124,
    kItemFtpPassword = 125,
    kItemPartnerUserName = 126,
    kItemPartnerPassword = 127,
};
// The items of the Email page.
enum : int { kFieldFrom = 1, kFieldFromAddress = 2, kFieldSubject = 4, kFieldMessage = 10 };

// The settings item of each upload field that FindMissingUploadSetting names.
int UploadItem(const CString& field)
{
    static constexpr std::pair<const wchar_t*, int> kItems[] = {
        {L"cloud-type", kItemCloud},
        {L"amazon-bucket", kItemAmazonBucket},
        {L"amazon-access-key", kItemAmazonAccessKey},
        {L"amazon-secret-key", kItemAmazonSecretKey},
        {L"ftp-domain", kItemFtpServer},
        {L"ftp-username", kItemFtpUserName},
        {L"ftp-password", kItemFtpPassword},
        {L"velmarin-username", kItemPartnerUserName},
        {L"velmarin-password", kItemPartnerPassword},
    };
    for (const auto& [name, item] : kItems) {
        if (field == name)
            return item;
    }
    return kItemCloud;
}

CVantorMainFrame* MainFrame()
{
    return dynamic_cast<CVantorMainFrame*>(CWnd::FromHandlePermanent(GetThreadMainWnd()));
}

// True when the frame's sender of the slot is at work: its window comes to the front.
bool BringRunningToTop(CVantorFrameSender::Slot slot)
{
    CVantorMainFrame* frame = MainFrame();
    CVantorFrameSender* running = frame != nullptr ? frame->GetSender(slot) : nullptr;
    if (running == nullptr)
        return false;
    running->BringProgressToTop();
    return true;
}

// Whole days since the start of the epoch, whatever the time of day.
long DayNumber(const COleDateTime& time)
{
    return static_cast<long>(std::floor(static_cast<DATE>(time)));
}

}  // namespace

CRect CPrintExpDlg::GetOkRect() const
{
    CRect rect;
    if (m_okButton.m_hWnd != nullptr)
        m_okButton.GetWindowRect(&rect);
    return rect;
}

bool CPrintExpDlg::DoEmail()
{
    if (BringRunningToTop(CVantorFrameSender::kEmail) || !CheckEmailSettings())
        return false;
    return Send(std::make_unique<CPrintExpEmailer>(Sets().GetActive()), kPhraseNoEmailAddresses);
}

bool CPrintExpDlg::DoTelegram()
{
    if (BringRunningToTop(CVantorFrameSender::kTelegram) || !CheckTelegramBot())
        return false;
    return Send(std::make_unique<CPrintExpTelegramer>(Sets().GetActive()), kPhraseNoTelegramChats);
}

bool CPrintExpDlg::Send(std::unique_ptr<CPrintExpOutboxSender> sender, UINT noRecipientPhrase)
{
    CPrintExpOutbox& outbox = sender->GetOutbox();
    const int queued = outbox.PrepareOutboxFolders();
    const int sent = outbox.GetSentCount();
    const CRect okRect = GetOkRect();
    bool generate = true;
    if (queued > 0) {
        const int answer = sender->AskRetry(queued, sent, okRect, m_hWnd != nullptr ? this : nullptr);
        if (answer != kRetry && answer != kSendAnew)
            return false;
        generate = answer != kRetry;
    }
    if (generate) {
        if (!ConfirmPastDates())
            return false;
        // A run that queued nothing has already said why.
        if (!RunExport(false) || !outbox.ReplaceOutboxWithPreview())
            return false;
        CStringArray items;
        if (outbox.PrepareOutboxFolders() > 0 && outbox.ListOutbox(items, nullptr) == 0) {
            const COptExport& set = Sets().GetActive();
            const int item = set.m_objTypes.GetCount() == 1 ? kItemFirstKind + set.m_objTypes.GetAt(0) : kItemObjects;
            m_host->PointAtSetting(item, GetPhrase(noRecipientPhrase), kNoRecipientTimeout);
            return false;
        }
    }
    if (!sender->StartSending(okRect))
        return false;
    // From its start the run owns the sender.
    sender.release();
    return true;
}

bool CPrintExpDlg::CheckEmailSettings()
{
    const COptExport& set = Sets().GetActive();
    const COptSmtpServer server = GetSmtpServer(set);
    const std::pair<bool, int> settings[] = {
        {server.host.IsEmpty(), kItemSmtpServer},
        {server.port == 0, kItemSmtpPort},
        {set.m_smtpLogin.IsEmpty(), kItemSmtpLogin},
        {set.m_smtpPassword.IsEmpty(), kItemSmtpPassword},
    };
    for (const auto& [missing, item] : settings) {
        if (missing) {
            m_host->PointAtSetting(item, GetPhrase(kPhraseEnterValue), kCheckTimeout);
            return false;
        }
    }
    const std::pair<const CString*, int> fields[] = {
        {&set.m_emailFrom, kFieldFrom},
        {&set.m_emailFromAddress, kFieldFromAddress},
        {&set.m_emailSubject, kFieldSubject},
        {&set.m_emailMessage, kFieldMessage},
    };
    for (const auto& [value, item] : fields) {
        if (value->IsEmpty())
            return PointAtEmailField(item);
    }
    return true;
}

bool CPrintExpDlg::PointAtEmailField(int item)
{
    // Without the page the value is missing all the same.
    if (m_emailPage != nullptr && m_sheet.m_hWnd != nullptr) {
        m_sheet.SetActivePage(m_sheet.GetPageIndex(m_emailPage));
        m_emailPage->PointAtField(item, GetPhrase(kPhraseEnterValue), kCheckTimeout);
    }
    return false;
}

bool CPrintExpDlg::CheckTelegramBot()
{
    COptExport& set = Sets().GetActive();
    if (set.m_telegramBotToken.IsEmpty()) {
        m_host->PointAtSetting(kItemBotToken, GetPhrase(kPhraseEnterValue), kCheckTimeout);
        return false;
    }
    CString error;
    if (TelegramGetBotInfo(set.m_telegramBotToken, set.m_telegramBotName, set.m_telegramBotUserName, false, &error))
        return true;
    m_host->PointAtSetting(kItemBotToken, GetPhrase(kPhraseWarning) + L"\r" + error, kBotTimeout);
    return false;
}

bool CPrintExpDlg::CheckUploadSettings()
{
    const CString missing = FindMissingUploadSetting(Sets().GetActive());
    if (missing.IsEmpty())
        return true;
    m_host->PointAtSetting(UploadItem(missing), GetPhrase(kPhraseEnterValue), kCheckTimeout);
    return false;
}

bool CPrintExpDlg::UploadExport()
{
    return CheckUploadSettings() && UploadExportedFiles(Sets().GetActive(), GetOkRect());
}

bool CPrintExpDlg::ConfirmPastDates()
{
    const COptExport& set = Sets().GetActive();
    const bool attachments = set.m_exportTo == COptExport::kExportEmail
                                 ? set.m_attachImage || set.m_attachPdfXps || set.m_attachICalendar
                                 : set.m_telegramAttachImage || set.m_telegramAttachPdfXps || set.m_telegramAttachICalendar;
    if (!set.m_changes || !attachments)
        return true;

    const COleDateTime now = m_clock();
    const CVantorDoc* document = GetCurrentDoc();
    const int dayEnd = document != nullptr && document->GetAllLessons().m_dayEnd >= 0 ? document->GetAllLessons().m_dayEnd
                                                                                      : kMinutesOfDay;
    const bool todayPast = now.GetHour() * 60 + now.GetMinute() > dayEnd;
    const long today = DayNumber(now);
    bool past = false;
    for (int d = 0; d < set.m_filter.m_days.GetCount() && !past; ++d) {
        const COleDateTime date = set.m_filter.m_days.GetAt(d).GetDayDate();
        if (date.GetStatus() != COleDateTime::valid || static_cast<DATE>(date) == 0)
            continue;
        const long day = DayNumber(date);
        past = day < today || (day == today && todayPast);
    }
    if (!past)
        return true;

    const auto key = [](UINT phrase) { return GetPhraseImage(phrase, 2).GetKeyText(); };
    CString text;
    text.Format(L"|{[%s]}+{%s}+{%s}@{}+{[%s]>%s \u00BB}+{%d}+{[%s]>%s}+{%d}", LPCTSTR(key(kPhraseDate)),
                LPCTSTR(GetPhrase(kPhrasePastDates)), LPCTSTR(GetPhrase(kPhrasePastDatesQuestion)), LPCTSTR(key(kPhraseOk)),
                LPCTSTR(GetPhrase(kPhraseContinue)), 1, LPCTSTR(key(kPhraseCancel)), LPCTSTR(GetPhrase(kPhraseCancel)),
                kCancel);
    CIntelliHelpParams params;
    params.width = kQuestionWidth;
    params.height = kQuestionHeight;
    params.anchorRect = GetOkRect();
    params.parentWnd = m_hWnd != nullptr ? this : nullptr;
    return m_ask(text, set.m_filter.FormatObjects(false, true, 0), params) == 1;
}
