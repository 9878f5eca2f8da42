/*
 * Delivers the outbox to Telegram chats in passes, each on a connection of its own. A pass lists
 * the items, has the relay host turn phone numbers and channels into chat ids, moves items without
 * a reachable chat to the not sent ones and posts the rest to the bot interface. SendText and
 * SendFile both go through Post and report through AddFailure, whose text DeliverItems reads to
 * choose between waiting, giving up the pass and going on. GetChatId finds only what FetchChats
 * stored, so FetchChats must come before SendItem. What already reached a chat is kept in a log in
 * the item's folder, so a repeated item goes on where it stopped.
 */
#include "publishing/PrintExpTelegramer.h"

#include "app/ProgramVersion.h"
#include "controls/ControlMessages.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/files/DataMemoryFile.h"
#include "foundation/files/InstallationSettings.h"
#include "foundation/files/UtilFileInfo.h"
#include "foundation/files/UtilFileLists.h"
#include "foundation/files/UtilFileLoad.h"
#include "foundation/files/UtilPath.h"
#include "foundation/net/HttpTransfer.h"
#include "foundation/net/TransferFileText.h"
#include "foundation/text/UtilString.h"
#include "platform/net/InternetRequest.h"
#include "platform/win/files/FileSystem.h"
#include "publishing/TelegramBotApi.h"
#include "publishing/mime/UtilMimeMessage.h"
#include "vocabulary/PhraseLookup.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

constexpr UINT kTelegramSentPhrase = 6483;
constexpr UINT kTelegramInternetProblem = 6495;
constexpr UINT kWaitToResumePhrase = 6496;
constexpr UINT kTelegramWarningIcon = 2981;
constexpr UINT kTelegramWarningPhrase = 3532;
constexpr UINT kTelegramNotAllSentPhrase = 5806;
constexpr UINT kTelegramSomeNotSentPhrase = 6482;
constexpr UINT kSomeNotSentNotePhrase = 6481;
constexpr UINT kTelegramContinuePhrase = 5307;
// Also the answer number of the cancel link in AskSendAnyway, so it must differ from
// kTelegramContinueAnswer.
constexpr UINT kTelegramCancelPhrase = 2;
constexpr int kTelegramContinueAnswer = 1;
constexpr int kQuestionHeight = 500;
constexpr DWORD kConnectionTimeout = 20000;
constexpr DWORD kRelayTimeout = 10000;
// So many refusals are waited out; the next one without a sent item between them ends the pass.
constexpr int kTooManyRequestsInARow = 3;
// Also the longest a cancel goes unnoticed during a wait, apart from the time a repaint takes.
constexpr std::chrono::milliseconds kWaitStep{250};
constexpr const wchar_t* kSentLogFile = L"Sent.Txt";
constexpr const char* kBoundary = "----BbC15y";

// The placeholders' phrases and the properties that fill them.
constexpr struct {
    UINT phrase;
    int propId;
} kFields[] = {{1772, 246}, {1773, 250}, {3882, 256}};

// The item's own files by kind, in the order a chat gets them.
enum FileGroup { kImages, kDocuments, kCalendars, kOtherFiles, kGroupCount };

CStringA TelegramUtf8(const CString& text)
{
    return CStringA(static_cast<LPCTSTR>(text));
}

// Counts line feeds, so a list's last line counts only when it ends with one, as the lines
// FetchChats writes do.
int CountLines(const CString& list)
{
    int count = 0;
    for (int i = 0; i < list.GetLength(); ++i)
        count += list[i] == L'\n';
    return count;
}

// Telegram's Markdown would read these in a name or note as its own.
CString EscapeMarkdown(const CString& text)
{
    CString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == L'_' || text[i] == L'*' || text[i] == L'[' || text[i] == L'`')
            escaped += L'\\';
        escaped += text[i];
    }
    return escaped;
}

// Compares without regard to case. A .jpg lands in kOtherFiles and so goes after the calendars,
// though UploadOf still sends it as a photo.
FileGroup GroupOf(const CString& path)
{
    const CString extension = GetPathExtension(path);
    if (extension.CompareNoCase(L".png") == 0)
        return kImages;
    if (extension.CompareNoCase(L".pdf") == 0)
        return kDocuments;
    if (extension.CompareNoCase(L".ics") == 0)
        return kCalendars;
    return kOtherFiles;
}

// How a file is posted: the bot method, the form field in which that method expects the file, and
// the part's content type. Method and field belong together: sendPhoto reads "photo", sendDocument
// reads "document".
struct CUpload {
    const char* method;
    const char* field;
    const char* contentType;
};

// Expects the extension in lower case with its dot, since it compares exactly; SendFile lowers it
// first. An unknown extension goes as a plain document.
CUpload UploadOf(const CString& extension)
{
    if (extension == L".png")
        return {"sendPhoto", "photo", "image/png"};
    if (extension == L".jpg")
        return {"sendPhoto", "photo", "image/jpeg"};
    if (extension == L".ics")
        return {"sendDocument", "document", "text/calendar; charset=utf-8"};
    if (extension == L".pdf")
        return {"sendDocument", "document", "application/pdf"};
    return {"sendDocument", "document", "application/octet-stream"};
}

// A file name that cannot end its header field or add one.
CStringA EscapeFormFileName(const CStringA& name)
{
    CStringA escaped = name;
    escaped.Replace("\"", "%22");
    escaped.Replace("\r", "%0D");
    escaped.Replace("\n", "%0A");
    return escaped;
}

// "Sent.Txt": one line a part that reached a chat, kept on disk after every part.
class CSentLog {
public:
    explicit CSentLog(const CString& path) : m_path(path)
    {
        const CStringA text = LoadFileText(path);
        // A last line without a line feed counts too: "a\nb" gives "a" and "b".
        for (int start = 0; start < text.GetLength();) {
            int end = text.Find('\n', start);
            if (end < 0)
                end = text.GetLength();
            m_lines.push_back(text.Mid(start, end - start));
            start = end + 1;
        }
    }
    // Whole lines are compared, so a key must be built the same way when it is looked up and when
    // it is added.
    bool Has(const CStringA& line) const { return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end(); }
    // Through a file beside it, so that a run killed halfway leaves the old log or the new one.
    void Add(const CStringA& line)
    {
        m_lines.push_back(line);
        CStringA text;
        for (const CStringA& one : m_lines)
            text += one + "\n";
        const CString temporary = m_path + L".new";
        SaveFileText(temporary, text);
        // A ".new" file left behind has no .txt extension, so a later SendItem would collect it
        // from the folder as one of the item's files.
        if (!MoveFileEx(temporary, m_path, MOVEFILE_REPLACE_EXISTING))
            DeleteFile(temporary);
    }
    void Remove() const { DeleteFile(m_path); }

private:
    CString m_path;
    std::vector<CStringA> m_lines;
};

}  // namespace

void CPrintExpTelegramer::CWaitClock::Sleep(std::chrono::milliseconds time) const
{
    std::this_thread::sleep_for(time);
}

CPrintExpTelegramer::CPrintExpTelegramer(const COptExport& set)
    : CPrintExpOutboxSender(kTelegram, L"Telegram", L"Message.Txt", m_rules, kTelegramSentPhrase, "StaticTelegramerThread")
    , m_set(set)
    , m_botToken(set.m_telegramBotToken)
    , m_botUserName(set.m_telegramBotUserName)
{
    // The token becomes part of the request path in Post and of the relay query, where a blank
    // from the settings would spoil the address.
    m_botToken.Trim();
}

CPrintExpTelegramer::~CPrintExpTelegramer()
{
    Disconnect();
}

// SendAll calls this once a pass. The request object then serves every post of that pass, and Post
// sets the address for each method anew.
bool CPrintExpTelegramer::Connect()
{
    Disconnect();
    m_connection = std::make_unique<CInternetRequest>("https://" + CStringA(GetTelegramApiHost()) + ":443/");
    m_connection->SetTimeout(kConnectionTimeout);
    m_connection->SetTrustedCertificates(CStringA(GetInstallationSetting(L"TrustedCertificatesFile", L"")));
    m_connection->SetVerb("POST");
    m_connected = true;
    return m_connected;
}

void CPrintExpTelegramer::Disconnect()
{
    m_connection.reset();
    m_connected = false;
}

// Returns the HTTP status with the body in answer, or 0 with the reason in failure when the
// transfer itself failed. A refusal by Telegram is therefore no failure here: it comes back as its
// status, such as 400, and the caller reads the answer. The connection must exist, which SendText
// and SendFile check first.
long CPrintExpTelegramer::Post(const char* method, const CStringA& contentType, const CStringA& body,
                               CStringA& answer, CStringA& failure)
{
    m_connection->SetUrl("https://" + CStringA(GetTelegramApiHost()) + ":443/bot" + CStringA(m_botToken) + "/" + method);
    m_connection->AddHeader("Content-Type: " + contentType, true);
    CStringA length;
    length.Format("Content-Length: %d", body.GetLength());
    m_connection->AddHeader(length, true);
    m_connection->SetBody(body);
    if (!m_connection->Perform(failure)) {
        // The request address holds the bot token and a transfer error may quote it. The token is
        // taken out before the text is cut to 1024 characters, since a cut through the token would
        // leave a part that no longer matches.
        failure = RemoveBotToken(failure, m_botToken).Left(1024);
        failure.Trim("\r\n");
        return 0;
    }
    answer = HttpReadResponse(*m_connection);
    return m_connection->GetStatus();
}

// A transfer failure replaces the text collected so far, while a refusal is appended with its
// target and only once, so repeated refusals of one chat do not pile up. The line feed between
// description and target also matters to WaitAfterTooManyRequests, which looks for it after the
// number of seconds.
void CPrintExpTelegramer::AddFailure(const CString& target, long status, const CStringA& answer,
                                     const CStringA& failure, CStringA* error) const
{
    if (error == nullptr)
        return;
    if (status == 0) {
        *error = failure;
        return;
    }
    CStringA text = JsonGetField(answer, "description");
    // An answer without a description, such as one that is not JSON, is shown whole.
    if (text.IsEmpty())
        text = answer;
    text = RemoveBotToken(text, m_botToken) + "\n(" + TelegramUtf8(target) + ")\n";
    if (error->Find(text) < 0)
        *error += text;
}

namespace {

// The one refusal that a second try without parse_mode can cure. Other refusals with status 400
// are not repeated.
bool IsEntityRefusal(long status, const CStringA& answer)
{
    return status == 400 && JsonGetField(answer, "description").Find("can't parse entities") >= 0;
}

}  // namespace

bool CPrintExpTelegramer::SendText(const CString& target, const CString& chatId, const CString& text, CStringA* error)
{
    if (m_connection == nullptr)
        return false;
    long status = 0;
    CStringA answer;
    CStringA failure;
    // Markdown that Telegram cannot read goes once more as plain text.
    for (const bool markdown : {true, false}) {
        nlohmann::ordered_json message;
        message["chat_id"] = std::string(TelegramUtf8(chatId));
        if (markdown)
            message["parse_mode"] = "Markdown";
        message["text"] = std::string(TelegramUtf8(text));
        // With the replace handler a byte sequence that is not valid UTF-8 becomes a replacement
        // character; the default handler would throw.
        const std::string body = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        status = Post("sendMessage", "application/json", CStringA(body.c_str(), static_cast<int>(body.size())), answer,
                      failure);
        if (status == 200)
            return true;
        // Reached after the plain try as well, where the loop ends by itself and the last answer
        // is the one reported.
        if (!IsEntityRefusal(status, answer))
            break;
    }
    AddFailure(target, status, answer, failure, error);
    return false;
}

// Posts the file as a multipart form of chat id, optional caption and file. As in SendText, a
// caption whose Markdown is refused goes a second time without parse_mode, with the whole form
// built anew.
bool CPrintExpTelegramer::SendFile(const CString& target, const CString& chatId, const CString& path, CStringA* error,
                                   const CString& caption)
{
    if (m_connection == nullptr)
        return false;
    CString extension = GetPathExtension(path);
    extension.MakeLower();
    const CUpload upload = UploadOf(extension);
    const CStringA fileName = EscapeFormFileName(TelegramUtf8(GetPathFileTitle(path) + extension));
    CDataMemoryFile memory(L"", 0);
    UINT fileLength = 0;
    const BYTE* fileBytes = LoadFileIntoMemoryFile(path, memory) ? memory.GetBuffer(fileLength) : nullptr;
    // The length is given, as a file may hold zero bytes that would otherwise end the string
    // early.
    const CStringA file(reinterpret_cast<const char*>(fileBytes), static_cast<int>(fileLength));
    long status = 0;
    CStringA answer;
    CStringA failure;
    for (const bool markdown : {true, false}) {
        // The boundary must occur in no part.
        CStringA boundary = kBoundary;
        // Tries "----BbC15y", then "----BbC15y0", "----BbC15y1" and so on, until neither file,
        // caption nor file name contains it.
        for (int n = 0; file.Find(boundary) >= 0 || TelegramUtf8(caption).Find(boundary) >= 0 || fileName.Find(boundary) >= 0; ++n)
            boundary.Format("%s%d", kBoundary, n);
        CStringA captionPart;
        if (!caption.IsEmpty()) {
            // Each part ends with the boundary line that opens the next one, so captionPart can be
            // empty and the form still fits together.
            captionPart = "Content-Disposition: form-data; name=\"caption\"\r\n\r\n" + TelegramUtf8(caption) + "\r\n--" + boundary + "\r\n";
            if (markdown)
                captionPart += "Content-Disposition: form-data; name=\"parse_mode\"\r\n\r\nMarkdown\r\n--" + boundary + "\r\n";
        }
        CStringA head;
        head.Format("--%s\r\nContent-Disposition: form-data; name=\"chat_id\"\r\n\r\n%s\r\n--%s\r\n%sContent-Disposition: "
                    "form-data; name=\"%s\"; filename=\"%s\"\r\nContent-Type: %s\r\nContent-Length: %u\r\n\r\n",
                    static_cast<const char*>(boundary), static_cast<const char*>(TelegramUtf8(chatId)),
                    static_cast<const char*>(boundary), static_cast<const char*>(captionPart), upload.field,
                    static_cast<const char*>(fileName), upload.contentType, fileLength);
        const CStringA tail = "\r\n--" + boundary + "--\r\n";
        // The file is joined here and not through Format, whose %s would stop at its first zero
        // byte.
        status = Post(upload.method, "multipart/form-data; boundary=" + boundary, head + file + tail, answer, failure);
        if (status == 200)
            return true;
        // Without a caption no parse_mode was sent, so a second try would repeat the same request.
        if (caption.IsEmpty() || !IsEntityRefusal(status, answer))
            break;
    }
    AddFailure(target, status, answer, failure, error);
    return false;
}

// Empty both for a target that was never asked for and for one without a chat; callers treat the
// two alike.
CString CPrintExpTelegramer::GetChatId(const CString& target) const
{
    const auto chat = m_chats.find(target);
    return chat != m_chats.end() ? chat->second : CString();
}

// Fills m_chats for the given items and takes out of items those that cannot be delivered. False
// means that the relay did not answer: items is then untouched and m_errorLines has the reason.
// Targets without a chat go to notSubscribed, one line each as "item (target)".
bool CPrintExpTelegramer::FetchChats(CStringArray& items, CString* notSubscribed)
{
    m_chats.clear();
    for (INT_PTR i = 0; i < items.GetSize() && !IsCancelled(); ++i) {
        const CDataObjs recipients = m_outbox.ReadRecipients(items[i]);
        CStringArray targets;
        GetChatTargets(recipients.GetCount() > 0 ? recipients.GetAt(0) : CDataObj(), targets);
        // Entered with an empty id first, so a target that the relay leaves out of its answer
        // counts as not reached. The map also keeps a target shared by several items from being
        // asked for twice.
        for (INT_PTR t = 0; t < targets.GetSize(); ++t)
            m_chats[targets[t]] = CString();
    }
    CStringA request;
    for (const auto& [target, id] : m_chats)
        request += TelegramUtf8(target) + "\n";
    CArray<BYTE, BYTE> answer;
    CStringA error;
    const CStringA path = "telegramChats/?bot=" + CStringA(m_botToken) + "&ver=" + CStringA(GetProgramVersion(true));
    if (!HttpRequest(CStringA(GetTelegramRelayHost()), path, &answer, kRelayTimeout, nullptr, nullptr, nullptr, true,
                     &error, &request, nullptr, nullptr, false)) {
        CString section;
        section.Format(L"|{}+{%s}+{%s}", static_cast<LPCTSTR>(GetPhrase(kTelegramInternetProblem)),
                       static_cast<LPCTSTR>(EscapeMarkup(CString(RemoveBotToken(error, m_botToken)))));
        m_errorLines += section;
        return false;
    }
    for (const auto& [target, id] : ReadTelegramChatList(
             CStringA(reinterpret_cast<const char*>(answer.GetData()), static_cast<int>(answer.GetSize()))))
        // A chat id of another form would go into the request as it stands: the target is not reached.
        m_chats[target] = IsTelegramChatId(id) ? id : CString();
    // The index moves on only when the item stays, because RemoveAt brings the next item to the
    // same place.
    for (INT_PTR i = 0; i < items.GetSize() && !IsCancelled();) {
        const CDataObjs recipients = m_outbox.ReadRecipients(items[i]);
        const CDataObj first = recipients.GetCount() > 0 ? recipients.GetAt(0) : CDataObj();
        if (!first.IsSet() || first.IsDeleted()) {
            // Only left out of this pass; unlike an item without a reachable chat, it is not moved
            // to the not sent ones here.
            items.RemoveAt(i);
            continue;
        }
        CStringArray targets;
        GetChatTargets(first, targets);
        bool reachable = false;
        for (INT_PTR t = 0; t < targets.GetSize(); ++t) {
            if (!GetChatId(targets[t]).IsEmpty()) {
                reachable = true;
                // One chat is enough to keep the item; its other targets are still gone through,
                // so that they are listed.
                continue;
            }
            if (notSubscribed != nullptr)
                *notSubscribed += items[i] + L" (" + targets[t] + L")\n";
            m_chats.erase(targets[t]);
        }
        if (reachable) {
            ++i;
            continue;
        }
        // Must come before RemoveAt, which takes the name out of the list.
        m_outbox.MoveToNotSent(items[i]);
        items.RemoveAt(i);
    }
    return true;
}

// Fills the placeholders with the recipients' values. These are escaped, as the text goes out as
// Markdown: "A_b" is put in as "A\_b". The message's own Markdown stays in force.
CString CPrintExpTelegramer::FillMessageFields(const CString& text, const CDataObjs& recipients)
{
    CString filled = text;
    for (const auto& field : kFields) {
        CObjTextFormat format;
        format.SetPropIds(field.propId, 246);
        StringReplaceNoCase(filled, GetPhraseInBrackets(field.phrase), EscapeMarkdown(recipients.Format(format)), true);
    }
    return filled;
}

void CPrintExpTelegramer::LoadMessage()
{
    CUtilMimeMessage message;
    LoadMessageFile(message);
    CStringA text;
    message.GetText(text);
    m_messageText = CString(text);
    // A message of blanks alone becomes empty, and SendItem then sends neither text nor caption.
    m_messageText.Trim();
}

// Repeats passes until all is sent, the run is cancelled or PauseBeforeNextPass declines. Lists,
// message and error lines are made anew for each pass, so the result shows the failures of the
// last pass only.
void CPrintExpTelegramer::SendAll()
{
    for (int pass = 0;; ++pass) {
        CStringArray items;
        CString missingPhone;
        CString missingChannel;
        m_outbox.ListOutbox(items, &missingPhone, &missingChannel);
        m_sent = m_outbox.GetSentCount();
        m_total = static_cast<int>(items.GetSize()) + m_sent;
        m_errorLines.Empty();
        LoadMessage();
        UpdateProgressTitle();
        ShowSending();
        if (Connect()) {
            CString notSubscribed;
            const bool fetched = FetchChats(items, &notSubscribed);
            if (fetched) {
                // FetchChats has shortened the list. With 2 items sent before and 10 listed the
                // total was 12; if 3 have no chat it becomes 9, which m_sent can reach. With the
                // old total the run would never count as finished.
                m_total = static_cast<int>(items.GetSize()) + m_outbox.GetSentCount();
                // Asked in the first pass only. A refusal cancels the run, and DeliverItems then
                // ends before its first item.
                if (pass == 0 && (!missingPhone.IsEmpty() || !missingChannel.IsEmpty() || !notSubscribed.IsEmpty()) &&
                    !AskSendAnyway(items.GetSize() > 0, missingPhone, missingChannel, notSubscribed))
                    Cancel();
                DeliverItems(items);
            }
            if (!IsCancelled())
                ShowPassResult();
        }
        if (IsCancelled() || m_sent >= m_total || !PauseBeforeNextPass())
            return;
    }
}

// Sends the items in order and decides by the error text how to go on. An unresolved host name
// ends the pass, since the next items would meet the same problem; too many requests means waiting
// and trying the same item again; with other errors the item is noted and the next one follows.
void CPrintExpTelegramer::DeliverItems(const CStringArray& items)
{
    int tooManyRequests = 0;
    for (INT_PTR i = 0; i < items.GetSize() && !IsCancelled();) {
        CStringA error;
        if (SendItem(items[i], &error)) {
            m_outbox.MoveToSent(items[i]);
            ++m_sent;
            tooManyRequests = 0;
            if (!IsCancelled())
                UpdateProgressTitle();
            ++i;
            continue;
        }
        error.Trim("\r\n");
        CString line;
        line.Format(L"|{}+{%s}+{%s}", static_cast<LPCTSTR>(EscapeMarkup(items[i])),
                    static_cast<LPCTSTR>(EscapeMarkup(CString(error))));
        // The searches here and in WaitAfterTooManyRequests use lower case, while the line shown
        // keeps the original spelling.
        CStringA lower = error;
        lower.MakeLower();
        if (lower.Find("could not be resolved") >= 0 || lower.Find("could not resolve") >= 0) {
            m_errorLines += line;
            return;
        }
        if (lower.Find("too many requests") >= 0) {
            if (++tooManyRequests > kTooManyRequestsInARow) {
                m_errorLines += line;
                return;
            }
            WaitAfterTooManyRequests(lower);
            // The index stays, so the same item is tried again. Its log keeps parts that already
            // arrived from being sent twice.
            continue;
        }
        m_errorLines += line;
        if (!IsCancelled())
            UpdateProgressTitle();
        ++i;
    }
}

// Takes the error in lower case. From "too many requests: retry after 35", a line feed and the
// target it reads 35 and waits 37 seconds. Without a number from 1 to 3599 followed by a line feed
// it waits 60.
void CPrintExpTelegramer::WaitAfterTooManyRequests(const CStringA& error)
{
    int seconds = 60;
    if (const int retry = error.Find("retry after"); retry >= 0) {
        // Starts behind the 11 characters of "retry after", so it finds the blank before the
        // number.
        const int space = error.Find(' ', retry + 11);
        const int lineFeed = space >= 0 ? error.Find('\n', space) : -1;
        if (lineFeed >= 0) {
            const int n = std::atoi(error.Mid(space + 1, lineFeed - space - 1));
            if (n > 0 && n < 3600)
                seconds = n + 2;
        }
    }
    const auto end = m_clock->Now() + std::chrono::seconds(seconds);
    int shown = -1;
    while (!IsCancelled() && m_clock->Now() < end) {
        m_clock->Sleep(kWaitStep);
        const auto left = std::chrono::duration<double>(end - m_clock->Now()).count();
        const int remaining = static_cast<int>(std::lround(left));
        // The loop turns about four times a second, but the window is written only when the
        // rounded number changes.
        if (remaining > 0 && remaining != shown) {
            ShowWaiting(remaining);
            shown = remaining;
        }
    }
    if (!IsCancelled())
        ShowSending();
}

void CPrintExpTelegramer::ShowWaiting(int seconds)
{
    CString wait = GetPhrase(kWaitToResumePhrase);
    CString number;
    number.Format(L"%d", seconds);
    // The phrase is expected to contain "60", the only place where the number of seconds goes in.
    wait.Replace(L"60", number);
    ShowSending(wait);
}

// Sends the text and files of one item to each of its chats. True lets DeliverItems move the item
// to the sent ones. False can come with an empty error, when the item has no live recipient or no
// target.
bool CPrintExpTelegramer::SendItem(const CString& item, CStringA* error)
{
    if (error != nullptr)
        error->Empty();
    const CDataObjs recipients = m_outbox.ReadRecipients(item);
    const CDataObj first = recipients.GetCount() > 0 ? recipients.GetAt(0) : CDataObj();
    if (!first.IsSet() || first.IsDeleted())
        return false;
    const CString folder = m_outbox.GetOutboxFolder() + item + L"\\";
    CStringArray files;
    FindFiles(folder, files, false, &CompareFilesOldestFirst, L"*");
    CStringArray targets;
    GetChatTargets(first, targets);
    if (targets.GetSize() == 0)
        return false;
    std::vector<CString> groups[kGroupCount];
    int own = 0;
    for (INT_PTR f = 0; f < files.GetSize(); ++f) {
        // Text files are not sent as files: the log and the notes beside the files lie in the same
        // folder.
        if (GetPathExtension(files[f]).CompareNoCase(L".txt") != 0) {
            groups[GroupOf(files[f])].push_back(files[f]);
            ++own;
        }
    }
    // Added after the item's own files and not counted in own, so they do not decide whether the
    // text becomes a caption.
    for (INT_PTR f = 0; f < m_otherAttachments.GetSize(); ++f)
        groups[kOtherFiles].push_back(m_otherAttachments[f]);
    CString text;
    if (!m_messageText.IsEmpty()) {
        text = FillMessageFields(m_messageText, recipients);
        text.Trim();
    }
    // With exactly one file of its own the item's text travels as caption; with none, or with two
    // or more, it goes ahead as a message.
    const CString caption = own == 1 ? text : CString();
    CSentLog log(folder + kSentLogFile);
    bool ok = true;
    for (INT_PTR t = 0; t < targets.GetSize() && ok; ++t) {
        const CString id = GetChatId(targets[t]);
        if (id.IsEmpty())
            continue;
        if (own != 1 && !text.IsEmpty()) {
            const CStringA key = TelegramUtf8(id) + " Text";
            if (!log.Has(key)) {
                if (!SendText(targets[t], id, text, error)) {
                    ok = false;
                    break;
                }
                log.Add(key);
            }
        }
        for (const std::vector<CString>& group : groups) {
            for (const CString& file : group) {
                CString note;
                // A note for "plan.pdf" lies beside it as "plan.pdf.Txt". It follows the caption
                // after an empty line, or is the caption when there is none.
                if (CString noteText; FileExistsMinSize(file + L".Txt", 0)) {
                    noteText = CString(LoadFileText(file + L".Txt"));
                    note = !noteText.IsEmpty() && !caption.IsEmpty() ? L"\n\n" + noteText : noteText;
                }
                // Chat id and full path together: the same file still goes to the item's other
                // chats.
                const CStringA key = TelegramUtf8(id) + " " + TelegramUtf8(file);
                if (log.Has(key))
                    continue;
                if (!SendFile(targets[t], id, file, error, caption + note)) {
                    ok = false;
                    break;
                }
                log.Add(key);
            }
        }
    }
    // After a failure the log stays, so that the next try skips the parts it lists.
    if (ok)
        log.Remove();
    return ok;
}

// Shows who will not be reached, in up to three sections, and returns whether to go on. If
// hasItems is false there is nothing to go on with, and only the cancel link is offered.
bool CPrintExpTelegramer::AskSendAnyway(bool hasItems, const CString& missingPhone, const CString& missingChannel,
                                        const CString& notSubscribed) const
{
    constexpr struct {
        UINT heading;
        UINT explanation;
    } kSections[] = {{6480, 6484}, {6479, 6485}, {6499, 6500}};
    // In the order of kSections, as both are read with the same index; the first one is also the
    // section whose explanation names the bot.
    const CString* const lists[] = {&notSubscribed, &missingPhone, &missingChannel};
    CString sections;
    int count = 0;
    for (size_t s = 0; s < std::size(kSections); ++s) {
        const CString& list = *lists[s];
        if (list.IsEmpty())
            continue;
        count += CountLines(list);
        CString explanation = GetPhrase(kSections[s].explanation);
        if (s == 0)
            explanation.Replace(L"bot_name", m_botUserName);
        CString section;
        section.Format(L"|{[%s]}+{%s (%d)}+{%s\n\n", static_cast<LPCTSTR>(IconKey(kSections[s].heading)),
                       static_cast<LPCTSTR>(GetPhrase(kSections[s].heading)), CountLines(list),
                       static_cast<LPCTSTR>(EscapeMarkup(explanation)));
        section += EscapeMarkup(list);
        section.Trim(L'\n');
        sections += section + L"}";
    }
    CString title;
    title.Format(L"%s (%d)", static_cast<LPCTSTR>(GetPhrase(kTelegramSomeNotSentPhrase)), count);
    CString continueLink;
    if (hasItems)
        continueLink.Format(L"+{[%s]>%s \u00BB}+{%d}", static_cast<LPCTSTR>(IconKey(1)),
                            static_cast<LPCTSTR>(GetPhrase(kTelegramContinuePhrase)), kTelegramContinueAnswer);
    CString text;
    text.Format(L"|{[%s]}+{%s}+{%s}@{}%s+{[%s]>%s}+{%d}%s", static_cast<LPCTSTR>(IconKey(kTelegramWarningIcon)),
                static_cast<LPCTSTR>(GetPhrase(kTelegramWarningPhrase)), static_cast<LPCTSTR>(GetPhrase(kSomeNotSentNotePhrase)),
                static_cast<LPCTSTR>(continueLink), static_cast<LPCTSTR>(IconKey(kTelegramCancelPhrase)),
                static_cast<LPCTSTR>(GetPhrase(kTelegramCancelPhrase)), static_cast<int>(kTelegramCancelPhrase),
                static_cast<LPCTSTR>(sections));
    const int answer = AskThroughMainFrame(title, text, kQuestionHeight);
    // Whatever answer is not the continue link counts as cancel and closes the progress window
    // too.
    if (answer != kTelegramContinueAnswer)
        PostToProgress(WM_APP_HELP_CLOSE);
    return answer == kTelegramContinueAnswer;
}

CString CPrintExpTelegramer::GetFailedPassText() const
{
    // The error lines already begin with "|", each a section of its own, so they can follow the
    // stop link as they are.
    CString errors = m_errorLines;
    errors.Trim(L'\n');
    return L"|{[" + IconKey(kTelegramWarningIcon) + L"]}+{" + GetPhrase(kTelegramWarningPhrase) + L"}+{" +
           GetPhrase(kTelegramNotAllSentPhrase) + L"}|{}+{}+{" + EscapeMarkup(GetRetryText()) + L"}" + GetStopLink() + errors;
}
