/*
 * Sends the items of the outbox by SMTP in passes, until all are sent or refused, or the run is
 * cancelled. ApplyServerSettings copies the server's settings into members, from which
 * CreateSmtpClient builds a fresh client for each pass; SendAll then loads the message, asks its
 * questions, connects and hands the items to SendItem. SendItem fills the client through
 * PrepareItem and moves the item to sent or not sent, or leaves it for the next pass.
 * FormatSmtpError reads the client's last reply and the thread's last error, so a failure must be
 * formatted before other calls change them.
 */
#include "publishing/PrintExpEmailer.h"

#include "controls/ControlMessages.h"
#include "controls/ShellHelpers.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "foundation/files/InstallationSettings.h"
#include "foundation/files/UtilErrorText.h"
#include "foundation/files/UtilFileLists.h"
#include "foundation/files/UtilPath.h"
#include "options/export/OptAccountStore.h"
#include "options/export/OptSending.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativeText.h"
#include "publishing/mime/UtilMimeMessage.h"
#include "publishing/smtp/UtilSmtp.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr UINT kSentPhrase = 5800;
constexpr UINT kEmailPhrase = 5780;
constexpr UINT kProblemPhrase = 2211;
constexpr UINT kNoConnectionPhrase = 5805;
constexpr UINT kProviderSetupPhrase = 6416;
// Also the answer number of the Gmail link: ShowConnectionFailure writes it into the link and
// OnAnswer compares with it.
constexpr UINT kGmailPhrase = 6417;
constexpr UINT kSomeNotSentPhrase = 6482;
constexpr UINT kMissingAddressPhrase = 6490;
constexpr UINT kEnterAddressesPhrase = 6489;
constexpr UINT kWarningIconPhrase = 2981;
constexpr UINT kWarningPhrase = 3532;
constexpr UINT kMissingAddressNotePhrase = 6491;
constexpr UINT kContinuePhrase = 5307;
constexpr UINT kAttachmentsPhrase = 5786;
constexpr int kContinueAnswer = 1;
constexpr int kCancelAnswer = 2;
// Where a Gmail account makes the password of an application.
constexpr const wchar_t* kGmailAppPasswords = L"https://myaccount.google.com/apppasswords";

std::string Utf8(const CString& text)
{
    return WideToUtf8(static_cast<LPCTSTR>(text));
}

// Null counts as empty, so callers can pass a field's value without testing it.
CString FromUtf8(const char* text)
{
    return CString(Utf8ToWide(text != nullptr ? text : "").c_str());
}

// A refusal that another pass would only meet again: a 5xx reply to the sender, a recipient or the data.
bool IsRefusedForGood(const ECSmtp& error, const std::string& reply)
{
    const int code = error.GetErrorCode();
    // Any other case is worth a new try: a 4xx reply such as 451, or an empty reply.
    return (code == 300 || code == 309 || code == 310) && !reply.empty() && reply[0] == '5';
}

}  // namespace

CPrintExpEmailer::CPrintExpEmailer(const COptExport& set)
    : CPrintExpOutboxSender(kEmail, L"Email", L"Email.Txt", m_rules, kSentPhrase, "StaticEmailerThread"), m_set(set)
{
}

CPrintExpEmailer::~CPrintExpEmailer() = default;

void CPrintExpEmailer::OnAnswer(int answer)
{
    if (answer == static_cast<int>(kGmailPhrase))
        ShellOpen(kGmailAppPasswords, SW_SHOWNORMAL);
}

void CPrintExpEmailer::ApplyServerSettings()
{
    const COptSmtpServer server = GetSmtpServer(m_set);
    m_host = server.host;
    m_port = server.port;
    m_security = server.security;
    m_login = m_set.m_smtpLogin;
    m_password = m_set.m_smtpPassword;
    // The permission is asked for by host, so m_host must be set before.
    m_allowPlainLogin = COptAccountStore(COptAccountStore::GetUserFile(), CString())
                            .IsAllowed(COptAccountStore::Permission::PlainLogin, m_host);
    // Empty means that no file is set; CreateSmtpClient then leaves the client's certificates
    // alone.
    m_trustedCertificates = GetInstallationSetting(L"TrustedCertificatesFile", L"");
}

void CPrintExpEmailer::SendAll()
{
    CString undeliverable;
    bool firstPass = true;
    do {
        CStringArray items;
        // Only the first pass asks for the names without an address; later passes keep the list
        // they have.
        m_outbox.ListOutbox(items, firstPass ? &undeliverable : nullptr);
        m_sent = m_outbox.GetSentCount();
        // Counts the items already sent as well: 7 waiting and 3 sent give a total of 10, which
        // m_sent must reach to end the run.
        m_total = static_cast<int>(items.GetSize()) + m_sent;
        m_errorLines.Empty();
        m_connected = false;
        try {
            CreateSmtpClient();
        } catch (const ECSmtp& error) {
            ShowConnectionFailure(error);
            // In a do loop, continue goes to the condition at the end, so a failure here leads to
            // the pause and another pass. firstPass is still true then, and the question about
            // attachments is not lost.
            continue;
        }
        LoadMessage();
        UpdateProgressTitle();
        ShowSending();
        if (firstPass && m_otherAttachments.GetSize() > 0 && !ConfirmOtherAttachments())
            Cancel();
        firstPass = false;
        // The question comes back at every pass of the run, as the names stay.
        if (!IsCancelled() && !undeliverable.IsEmpty() && !ConfirmUndeliverable(undeliverable))
            Cancel();
        // Connecting only after the questions keeps a connection from standing idle while the user
        // thinks about the answer.
        if (!IsCancelled())
            ConnectServer();
        if (!m_connected)
            continue;
        for (INT_PTR i = 0; i < items.GetSize() && !IsCancelled(); ++i) {
            const Outcome outcome = SendItem(items[i]);
            // A failure that may pass ends this pass; the item and those behind it stay in the
            // outbox for the next one.
            if (outcome == Outcome::kFailed)
                break;
            // A refused item will never be sent, so it leaves the total: with one of 10 refused,
            // the run ends at 9 of 9 instead of trying on.
            if (outcome == Outcome::kRefused)
                --m_total;
            else if (!IsCancelled())
                UpdateProgressTitle();
        }
        m_smtp->Disconnect(true);
        if (!IsCancelled())
            ShowPassResult();
    } while (!IsCancelled() && m_sent < m_total && PauseBeforeNextPass());
}

CPrintExpEmailer::Outcome CPrintExpEmailer::SendItem(const CString& item)
{
    CString address;
    // Clears what earlier calls left, or FormatSmtpError would add an unrelated system error to
    // the failure text.
    SetLastError(0);
    try {
        if (!PrepareItem(item, &address)) {
            // An item without an address gets no failure line.
            m_outbox.MoveToNotSent(item);
            return Outcome::kRefused;
        }
    } catch (const ECSmtp& error) {
        // An address that no server could take.
        AddFailureLine(item, address, FormatSmtpError(error));
        m_outbox.MoveToNotSent(item);
        return Outcome::kRefused;
    }
    try {
        m_smtp->SendMail();
    } catch (const ECSmtp& error) {
        AddFailureLine(item, address, FormatSmtpError(error));
        // The reply must be read before the client is used again, as it belongs to the send that
        // just failed.
        if (!IsRefusedForGood(error, m_smtp->GetLastReply()))
            return Outcome::kFailed;
        m_outbox.MoveToNotSent(item);
        return Outcome::kRefused;
    }
    // Moved only after SendMail has returned without an exception, so an item whose sending broke
    // off is not counted as sent.
    m_outbox.MoveToSent(item);
    ++m_sent;
    return Outcome::kSent;
}

void CPrintExpEmailer::CreateSmtpClient()
{
    // A new client starts without message text. LoadMessage adds the text at every pass, so a
    // client kept from the pass before would collect it twice.
    m_smtp = std::make_unique<CUtilSmtp>();
    m_smtp->SetServer(Utf8(m_host), static_cast<unsigned short>(m_port), true);
    m_smtp->SetSecurity(m_security);
    m_smtp->SetLogin(Utf8(m_login));
    m_smtp->SetPassword(Utf8(m_password));
    m_smtp->SetAllowPlainLogin(m_allowPlainLogin);
    if (!m_trustedCertificates.IsEmpty())
        m_smtp->SetTrustedCertificatesFile(Utf8(m_trustedCertificates));
}

void CPrintExpEmailer::LoadMessage()
{
    CUtilMimeMessage message;
    LoadMessageFile(message);
    CString from = FromUtf8(message.GetFieldValue("From"));
    CString replyTo = FromUtf8(message.GetFieldValue("Reply-To"));
    const CString subject = FromUtf8(message.GetFieldValue("Subject"));
    CString name = from;
    CString address = from;
    // For "Office <x>" the brackets are at 7 and 9, so the address is the one character from 8 and
    // the name is "Office " before trimming. Without both brackets the whole text serves as name
    // and address.
    const int open = from.Find(L'<');
    const int close = from.Find(L'>');
    if (open >= 0 && close >= 0) {
        address = from.Mid(open + 1, close - open - 1);
        name = from.Left(open);
    }
    name.Trim();
    address.Trim(L" <>");
    replyTo.Trim(L" <>");
    m_smtp->SetSenderName(Utf8(name));
    try {
        m_smtp->SetSenderMail(Utf8(address));
    } catch (const ECSmtp&) {
        // Without a sender every send fails, and its failure line says why.
    }
    // An empty field is left out, so the client's reply address stays unset.
    if (!replyTo.IsEmpty())
        m_smtp->SetReplyTo(Utf8(replyTo));
    m_smtp->SetSubject(Utf8(subject));
    CStringA text;
    message.GetText(text);
    // A left-to-right language sends the text as it is; a right-to-left one needs HTML, as plain
    // text cannot state its direction.
    if (!g_bRightToLeft) {
        m_smtp->AddMessageLine(static_cast<const char*>(text));
        return;
    }
    m_smtp->SetHtml(true);
    // The order matters: "\r\n" goes first, or replacing "\n" alone would leave a stray "\r". The
    // third step puts a line end behind each tag, so "a\r\nb" becomes "a<br/>\r\nb" and the HTML
    // does not run into one long line.
    text.Replace("\r\n", "<br/>");
    text.Replace("\n", "<br/>");
    text.Replace("<br/>", "<br/>\r\n");
    m_smtp->AddMessageLine(static_cast<const char*>("<div dir=\"rtl\">\r\n" + text + "\r\n</div>"));
}

void CPrintExpEmailer::ConnectServer()
{
    // Lets the failure text show only a system error that arose while connecting.
    SetLastError(0);
    m_connected = false;
    try {
        m_connected = m_smtp->EnsureConnected();
    } catch (const ECSmtp& error) {
        ShowConnectionFailure(error);
    }
}

void CPrintExpEmailer::ShowConnectionFailure(const ECSmtp& error) const
{
    const CString errorText = FormatSmtpError(error);
    CString gmail;
    // The link to the application passwords appears only when the host is Gmail's and its reply
    // refuses the login; for other failures gmail stays empty and adds nothing to the markup.
    if (m_host.Find(L"gmail") >= 0 && errorText.Find(L"535-5.7.8") >= 0)
        gmail.Format(L"@{}+{>%s \u00BB}+{%d}", static_cast<LPCTSTR>(GetPhrase(kGmailPhrase)), kGmailPhrase);
    CString text;
    // Host, error and retry text are escaped, since they may hold signs that the markup would read
    // as its own. The gmail part is markup already and must go in unescaped.
    text.Format(L"|{%d}+{%s:%d}+{%s %s}%s|{}+{}+{<%s}|{}+{}+{%s}", IconIndex(kProblemPhrase),
                static_cast<LPCTSTR>(EscapeMarkup(m_host)), m_port, static_cast<LPCTSTR>(GetPhrase(kNoConnectionPhrase)),
                static_cast<LPCTSTR>(GetPhrase(kProviderSetupPhrase)), static_cast<LPCTSTR>(gmail),
                static_cast<LPCTSTR>(EscapeMarkup(errorText)), static_cast<LPCTSTR>(EscapeMarkup(GetRetryText())));
    SetProgressText(text + GetStopLink());
    PostToProgress(WM_APP_HELP_STOP_ANIMATION);
}

bool CPrintExpEmailer::ConfirmUndeliverable(const CString& names) const
{
    int count = 0;
    // Counts line ends, which is right as long as every name ends with one: "A\nB\n" gives 2.
    for (int at = names.Find(L'\n'); at >= 0; at = names.Find(L'\n', at + 1))
        ++count;
    CString title;
    title.Format(L"%s (%d)", static_cast<LPCTSTR>(GetPhrase(kSomeNotSentPhrase)), count);
    CString details;
    // The last brace group stays open here. The names are added to it, the line end after the last
    // name is trimmed off, and only then is the group closed.
    details.Format(L"|{[%s]}+{%s (%d)}+{%s\n\n", static_cast<LPCTSTR>(IconKey(kMissingAddressPhrase)),
                   static_cast<LPCTSTR>(GetPhrase(kMissingAddressPhrase)), count,
                   static_cast<LPCTSTR>(GetPhrase(kEnterAddressesPhrase)));
    details += EscapeMarkup(names);
    details.Trim(L'\n');
    details += L"}";
    CString text;
    text.Format(L"|{[%s]}+{%s}+{%s}", static_cast<LPCTSTR>(IconKey(kWarningIconPhrase)),
                static_cast<LPCTSTR>(GetPhrase(kWarningPhrase)), static_cast<LPCTSTR>(GetPhrase(kMissingAddressNotePhrase)));
    return AskToContinue(title, text, details);
}

bool CPrintExpEmailer::ConfirmOtherAttachments() const
{
    CString files;
    // One path to a line, escaped on its own so that the line ends between the paths stay as they
    // are.
    for (INT_PTR f = 0; f < m_otherAttachments.GetSize(); ++f)
        files += EscapeMarkup(m_otherAttachments[f]) + L"\n";
    files.TrimRight(L'\n');
    CString text;
    text.Format(L"|{[%s]}+{%s}+{%s}", static_cast<LPCTSTR>(IconKey(kWarningIconPhrase)),
                static_cast<LPCTSTR>(GetPhrase(kAttachmentsPhrase)), static_cast<LPCTSTR>(files));
    return AskToContinue(GetPhrase(kAttachmentsPhrase), text, CString());
}

bool CPrintExpEmailer::AskToContinue(const CString& title, const CString& text, const CString& details) const
{
    CString links;
    // The number after each link is the answer that comes back for it, so the two constants must
    // differ and match the test below.
    links.Format(L"@{}+{[%s]>%s \u00BB}+{%d}+{[%s]>%s}+{%d}", static_cast<LPCTSTR>(IconKey(1)),
                 static_cast<LPCTSTR>(GetPhrase(kContinuePhrase)), kContinueAnswer, static_cast<LPCTSTR>(IconKey(2)),
                 static_cast<LPCTSTR>(GetPhrase(2)), kCancelAnswer);
    const int answer = AskThroughMainFrame(title, text + links + details);
    // Anything but the answer to continue counts as a refusal and also asks the progress window to
    // close.
    if (answer != kContinueAnswer)
        PostToProgress(WM_APP_HELP_CLOSE);
    return answer == kContinueAnswer;
}

// Loads one item into the client; false, with nothing added, when its recipient has no address. An
// exception from the client, for example over an address it rejects, goes on to SendItem, which
// then refuses the item.
bool CPrintExpEmailer::PrepareItem(const CString& item, CString* address)
{
    // Nothing of the item before may go out with this one.
    m_smtp->ClearRecipients();
    m_smtp->ClearAttachments();
    const CDataObjs recipients = m_outbox.ReadRecipients(item);
    // Only the first recipient counts. The address comes from the person at each try, so one
    // corrected between two passes is used.
    const CString addresses = CPrintExpEmailRules::GetAddressText(recipients.GetCount() > 0 ? recipients.GetAt(0) : CDataObj());
    if (addresses.IsEmpty())
        return false;
    // Handed out before AddRecipient, which may throw, so that SendItem can still name the address
    // in its failure line.
    if (address != nullptr)
        *address = addresses;
    for (const std::string& one : SplitAddresses(addresses))
        m_smtp->AddRecipient(one);
    CStringArray files;
    FindFiles(m_outbox.GetOutboxFolder() + item + L"\\", files, false, &CompareFilesOldestFirst, L"*");
    for (INT_PTR f = 0; f < files.GetSize(); ++f) {
        // The kIdFile entry in the item's folder is not part of the mail; every other file there
        // is attached.
        if (GetPathFileName(files[f]).CompareNoCase(CPrintExpOutbox::kIdFile) != 0)
            m_smtp->AddAttachment(files[f]);
    }
    // Needed for each item again, as ClearAttachments has removed these along with the files of
    // the item before.
    for (INT_PTR f = 0; f < m_otherAttachments.GetSize(); ++f)
        m_smtp->AddAttachment(m_otherAttachments[f]);
    return true;
}

// Splits at semicolons, commas and blanks: "a;b, <c>" first becomes "a b  <c>", then the pieces
// "a", "b", an empty one that is skipped, and "<c>", which loses its brackets. The result is a, b,
// c.
std::vector<std::string> CPrintExpEmailer::SplitAddresses(const CString& text)
{
    std::vector<std::string> addresses;
    CString rest = text;
    rest.Replace(L';', L' ');
    rest.Replace(L',', L' ');
    for (int start = 0; start < rest.GetLength();) {
        int end = rest.Find(L' ', start);
        if (end < 0)
            end = rest.GetLength();
        CString piece = rest.Mid(start, end - start);
        piece.Trim(L" <>");
        if (!piece.IsEmpty())
            addresses.push_back(Utf8(piece));
        start = end + 1;
    }
    return addresses;
}

// Joins up to three parts, one below the other: the client's error, the server's last reply and
// the system's error. "Login failed" with the reply "535 no" and no system error gives "Login
// failed.\n535 no".
CString CPrintExpEmailer::FormatSmtpError(const ECSmtp& error) const
{
    CString text = FromUtf8(error.GetErrorText().c_str());
    text.Trim(L" \r\n");
    if (text.Right(1) != L".")
        text += L".";
    auto append = [&text](const CString& more) {
        if (!text.IsEmpty() && text.Right(1) != L"\n")
            text += L"\n";
        text += more;
        text.Trim(L" \r\n");
    };
    if (const CString reply = FromUtf8(m_smtp != nullptr ? m_smtp->GetLastReply().c_str() : ""); !reply.IsEmpty())
        append(reply);
    // Zero means that no system call failed since the caller cleared the value, so no line is
    // added.
    if (const DWORD system = GetLastError(); system != 0)
        append(GetSystemErrorText(system));
    // Replies end their lines with "\r\n"; the markup text uses "\n" alone.
    text.Remove(L'\r');
    return text;
}

// Collects the failures of one pass; SendAll empties m_errorLines at the start of the next. The
// address may be empty when preparing the item failed before it was known.
void CPrintExpEmailer::AddFailureLine(const CString& item, const CString& address, const CString& error)
{
    CString line;
    line.Format(L"|{%d}+{%s\n%s: %s}+{%s}", IconIndex(kProblemPhrase), static_cast<LPCTSTR>(EscapeMarkup(item)),
                static_cast<LPCTSTR>(GetPhrase(kEmailPhrase)), static_cast<LPCTSTR>(EscapeMarkup(address)),
                static_cast<LPCTSTR>(EscapeMarkup(error)));
    m_errorLines += line;
}
