/*
 * Runs an SMTP session as a series of exchanges, each described by a row of the command table:
 * Exchange sends a line, reads the reply into m_lastReply and throws the row's error unless the
 * expected code came. Later steps read m_lastReply too, for the extensions that EHLO offered and
 * for log-in challenges, so they must run before the next exchange replaces it. Connect and
 * SendMail wrap ConnectOnce and SendMailOnce, and close the connection on an ECSmtp, so that no
 * half-finished dialogue is reused.
 */
#include "publishing/smtp/UtilSmtp.h"

#include "foundation/log/UtilLogs.h"
#include "platform/win/NativePath.h"
#include "publishing/smtp/SmtpBase64.h"
#include "publishing/smtp/SmtpLoginAnswers.h"
#include "publishing/smtp/SmtpMessageText.h"
#include "publishing/smtp/SmtpReplies.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

// One row of the command table: its waits in seconds and the reply it expects.
struct SmtpCommand {
    int sendSeconds;
    int receiveSeconds;
    int expected;  // the reply code that means success
    int error;     // thrown for any other code
};

namespace {

// The server speaks first, so this step has no send wait.
constexpr SmtpCommand kGreeting {0, 300, 220, 402};
constexpr SmtpCommand kEhlo {300, 300, 250, 301};
constexpr SmtpCommand kAuthPlain {300, 300, 235, 302};
constexpr SmtpCommand kAuthLogin {300, 300, 334, 303};
constexpr SmtpCommand kAuthCramMd5 {300, 300, 334, 304};
constexpr SmtpCommand kAuthDigestMd5 {300, 300, 334, 305};
constexpr SmtpCommand kDigestMd5Response {300, 300, 334, 306};
constexpr SmtpCommand kUserName {300, 300, 334, 407};
// Ends LOGIN, CRAM-MD5 and DIGEST-MD5 alike; PLAIN gets its 235 from its single command.
constexpr SmtpCommand kLastLogInStep {300, 300, 235, 406};
constexpr SmtpCommand kMailFrom {300, 300, 250, 300};
constexpr SmtpCommand kRcptTo {300, 300, 250, 309};
constexpr SmtpCommand kData {300, 120, 354, 307};
// Blocks inside DATA draw no reply, so just the send wait counts here.
constexpr SmtpCommand kDataBlock {180, 0, 0, 415};
constexpr SmtpCommand kEndOfData {180, 600, 250, 310};
constexpr SmtpCommand kQuit {300, 300, 221, 308};
constexpr SmtpCommand kStartTls {300, 300, 220, 413};

// Bounds the TCP connection and also each wait of the TLS handshake.
constexpr int kConnectSeconds = 180;
// The room of the send buffer without its NUL: a longer block goes out in pieces.
constexpr size_t kSendLimit = 10239;
// The multipart header, the part headers and the closing line must all carry this same text, or a
// mail reader cannot separate the parts.
constexpr const char* kBoundary = "__MESSAGE__ID__54yg6f6h6y456345";
// Kilobytes; the size is rounded down before the comparison.
constexpr std::uintmax_t kAttachmentsLimit = 25600;
// A multiple of 3, so a full piece becomes 72 base64 characters without padding, and the encoded
// lines join into one valid stream.
constexpr size_t kPieceSize = 54;
// Compared with raw bytes plus line ends, 56 for a full piece: a block goes out after 92 pieces
// (5152). Its encoded text is then 92 * 74 = 6808 characters, which fits one send.
constexpr size_t kBlockSize = 5120;

// An attachment by the program's form of its path; a path the system cannot have opens nothing.
std::ifstream OpenAttachment(const CString& path, std::ios::openmode mode)
{
    const std::optional<std::string> native = NativePathFromWindows(path);
    return native ? std::ifstream(*native, mode) : std::ifstream();
}

}  // namespace

CUtilSmtp::CUtilSmtp()
{
    char name[256] = {};
    // One byte is held back so that a name cut to fit still ends in NUL.
    if (gethostname(name, sizeof name - 1) != 0)
        throw ECSmtp(107);
    m_localHostName = name;
}

CUtilSmtp::~CUtilSmtp()
{
    Disconnect(false);
}

void CUtilSmtp::SetServer(const std::string& host, unsigned short port, bool authenticate)
{
    m_host = host;
    m_port = port;
    m_authenticate = authenticate;
}

void CUtilSmtp::SetSenderMail(const std::string& address)
{
    // The address goes as it stands into MAIL FROM and the From field, so it is checked before it
    // is stored. A refused one leaves the former sender in place.
    if (!IsPlainAddress(address))
        throw ECSmtp(201);
    m_senderMail = address;
}

void CUtilSmtp::SetReplyTo(const std::string& address)
{
    if (!address.empty() && !IsPlainAddress(address)) {
        WriteLog(g_logsFile, kLogWarning, CString(),
                 L"The reply-to address is not one mailbox; the message goes without it.");
        // A refused address also removes an earlier good one.
        m_replyTo.clear();
        return;
    }
    m_replyTo = address;
}

const std::string& CUtilSmtp::GetMessageLine(int index) const
{
    if (index < 0 || index >= GetMessageLineCount())
        throw ECSmtp(412);
    return m_messageLines[static_cast<size_t>(index)];
}

void CUtilSmtp::AddRecipient(const std::string& address, const std::string& name)
{
    if (!IsPlainAddress(address))
        throw ECSmtp(209);
    // The pair holds the name first, the reverse of the parameters.
    m_recipients.emplace_back(name, address);
}

bool CUtilSmtp::EnsureConnected()
{
    // An open socket counts as connected; the server is not asked. The result is true or an
    // exception.
    return m_transport.IsOpen() || Connect(m_host, m_port, SMTP_SECURITY_KEEP, m_authenticate);
}

bool CUtilSmtp::Connect(const std::string& host, unsigned short port, int mode, bool authenticate,
                        const std::string& user, const std::string& password)
{
    // Stored before connecting, so that EnsureConnected and SendMail can reconnect later with the
    // same settings.
    SetServer(host, port, authenticate);
    if (mode != SMTP_SECURITY_KEEP)
        m_security = mode;
    if (!user.empty())
        m_user = user;
    if (!password.empty())
        m_password = password;
    try {
        ConnectOnce(host, port, authenticate);
    } catch (const ECSmtp&) {
        // Closing makes IsOpen false, so the next SendMail starts a new session instead of writing
        // into one whose greeting or log-in failed.
        Disconnect(false);
        throw;
    }
    return true;
}

void CUtilSmtp::ConnectOnce(const std::string& host, unsigned short port, bool authenticate)
{
    m_transport.Connect(host, port, Limited(kConnectSeconds));
    // In this mode even the greeting arrives encrypted, so the handshake must come before the
    // first read.
    if (m_security == SMTP_SECURITY_SSL)
        m_transport.StartTls(host, m_trustedCertificatesFile, Limited(kConnectSeconds));
    ReceiveReply(kGreeting);
    SendEhlo();
    if (m_security == SMTP_SECURITY_STARTTLS)
        StartTls();
    // m_lastReply is the latest EHLO reply, the one from inside TLS after STARTTLS. A server that
    // offers no AUTH is used without logging in.
    if (authenticate && IsKeywordSupported(m_lastReply, "AUTH"))
        Authenticate();
}

void CUtilSmtp::SendEhlo()
{
    Exchange(kEhlo, "EHLO " + m_localHostName + "\r\n");
    m_sessionOpen = true;
}

void CUtilSmtp::StartTls()
{
    // There is no fall-back to a plain session when the server does not offer the upgrade.
    if (!IsKeywordSupported(m_lastReply, "STARTTLS"))
        throw ECSmtp(416);
    Exchange(kStartTls, "STARTTLS\r\n");
    m_transport.StartTls(m_host, m_trustedCertificatesFile, Limited(kConnectSeconds));
    // What was offered before the handshake no longer counts, and a server may offer AUTH just
    // over TLS, so the extensions are asked for again.
    SendEhlo();
}

void CUtilSmtp::Authenticate()
{
    if (m_user.empty())
        throw ECSmtp(204);
    if (m_password.empty())
        throw ECSmtp(205);
    using LogIn = void (CUtilSmtp::*)();
    // The order is the preference, whatever order the server uses: for "250-AUTH PLAIN LOGIN" the
    // first match is LOGIN.
    static constexpr std::pair<const char*, LogIn> kMethods[] = {
        {"LOGIN", &CUtilSmtp::LogInWithLogin},
        {"PLAIN", &CUtilSmtp::LogInWithPlain},
        {"CRAM-MD5", &CUtilSmtp::LogInWithCramMd5},
        {"DIGEST-MD5", &CUtilSmtp::LogInWithDigestMd5},
    };
    const auto offered = [this](const auto& entry) { return IsKeywordSupported(m_lastReply, entry.first); };
    const auto* method = std::find_if(std::begin(kMethods), std::end(kMethods), offered);
    if (method == std::end(kMethods))
        throw ECSmtp(417);
    // Stands before the log-in call, so a refusal sends nothing of the log-in. It holds for the
    // two MD5 methods as well.
    if (!m_transport.IsProtected() && !m_allowPlainLogin)
        throw ECSmtp(418);
    (this->*method->second)();
}

void CUtilSmtp::LogInWithLogin()
{
    Exchange(kAuthLogin, "AUTH LOGIN\r\n");
    // The server asks for the name and the password in turn, each with a 334; both answers stay
    // out of the log.
    Exchange(kUserName, EncodeBase64(m_user) + "\r\n", false);
    Exchange(kLastLogInStep, EncodeBase64(m_password) + "\r\n", false);
}

void CUtilSmtp::LogInWithPlain()
{
    // The NULs are added as characters; a "\0" literal would add nothing. A user of 3 bytes and a
    // password of 2 give 3 + 1 + 3 + 1 + 2 = 10 bytes.
    const std::string credentials = m_user + '\0' + m_user + '\0' + m_password;
    Exchange(kAuthPlain, "AUTH PLAIN " + EncodeBase64(credentials) + "\r\n", false);
}

void CUtilSmtp::LogInWithCramMd5()
{
    Exchange(kAuthCramMd5, "AUTH CRAM-MD5\r\n");
    // The challenge is taken from m_lastReply now, because the next exchange overwrites it.
    const std::string answer = CramMd5Answer(m_user, m_password, ReadChallenge(m_lastReply));
    if (answer.empty())
        throw ECSmtp(206);
    Exchange(kLastLogInStep, EncodeBase64(answer) + "\r\n", false);
}

void CUtilSmtp::LogInWithDigestMd5()
{
    Exchange(kAuthDigestMd5, "AUTH DIGEST-MD5\r\n");
    const std::optional<DigestChallenge> challenge = ReadDigestChallenge(ReadChallenge(m_lastReply));
    if (!challenge)
        throw ECSmtp(207);
    const std::optional<std::string> peer = m_transport.PeerAddress();
    if (!peer)
        throw ECSmtp(208);
    char cnonce[16];
    // The time is cut to 32 bits, at most 8 hexadecimal digits and a NUL, which fits the buffer:
    // 1000000000 gives "3b9aca00".
    std::snprintf(cnonce, sizeof cnonce, "%x", static_cast<unsigned>(static_cast<std::uint32_t>(Now())));
    const std::string answer = DigestMd5Answer(m_user, m_password, *challenge, cnonce, "smtp/" + *peer);
    if (answer.empty())
        throw ECSmtp(206);
    Exchange(kDigestMd5Response, EncodeBase64(answer) + "\r\n", false);
    // The server answers the response with one more 334; this empty line acknowledges it and
    // brings the final 235.
    Exchange(kLastLogInStep, "\r\n", false);
}

void CUtilSmtp::SendMail()
{
    // An open session is used again, so several messages can follow each other. Connect stands
    // outside the try because it closes the connection itself when it fails.
    if (!m_transport.IsOpen())
        Connect(m_host, m_port, SMTP_SECURITY_KEEP, m_authenticate);
    try {
        SendMailOnce();
    } catch (const ECSmtp&) {
        Disconnect(false);
        throw;
    }
}

std::uintmax_t CUtilSmtp::AttachmentsSize() const
{
    std::uintmax_t total = 0;
    for (const CString& path : m_attachments) {
        // Opened at its end, the file gives its size through tellg without being read.
        std::ifstream file = OpenAttachment(path, std::ios::binary | std::ios::ate);
        if (!file)
            throw ECSmtp(404);
        total += static_cast<std::uintmax_t>(file.tellg());
    }
    return total;
}

void CUtilSmtp::SendMailOnce()
{
    // Checked before MAIL FROM, so no transaction is begun for a message that is too large. The
    // raw sizes count, not the longer base64 text: 26215423 bytes still pass, 26215424 do not.
    if (AttachmentsSize() / 1024 > kAttachmentsLimit)
        throw ECSmtp(405);
    if (m_senderMail.empty())
        throw ECSmtp(201);
    if (m_recipients.empty())
        throw ECSmtp(203);
    Exchange(kMailFrom, "MAIL FROM:<" + m_senderMail + ">\r\n");
    for (const auto& recipient : m_recipients)
        Exchange(kRcptTo, "RCPT TO:<" + recipient.second + ">\r\n");
    Exchange(kData, "DATA\r\n");
    SendData(kDataBlock, BuildHeader());
    // A line holding a single dot would end the message early, hence the dot-stuffing.
    for (const std::string& line : m_messageLines)
        SendData(kDataBlock, DotStuffed(line) + "\r\n");
    if (m_messageLines.empty())
        SendData(kDataBlock, " \r\n");
    for (const CString& path : m_attachments)
        SendAttachment(path);
    if (!m_attachments.empty())
        SendData(kDataBlock, std::string("\r\n--") + kBoundary + "--\r\n");
    // The leading line end puts the dot on a line of its own, whatever came before. The reply to
    // it tells whether the server took the message.
    Exchange(kEndOfData, "\r\n.\r\n");
}

void CUtilSmtp::SendAttachment(const CString& path)
{
    SendData(kDataBlock, AttachmentPartHeader(kBoundary, path));
    std::ifstream file = OpenAttachment(path, std::ios::binary);
    // The file may have gone since its size was taken. DATA is already under way, but SendMail
    // then closes the connection before the final dot is sent.
    if (!file)
        throw ECSmtp(404);
    std::string block;
    size_t counted = 0;  // raw bytes and line ends of the block
    char piece[kPieceSize];
    // Starts at a full piece so that the loop runs at least once. A 100-byte file gives pieces of
    // 54 and 46, and the short one ends the loop.
    size_t count = kPieceSize;
    // A file whose size is a multiple of the piece ends with an empty line.
    while (count == kPieceSize) {
        file.read(piece, kPieceSize);
        count = static_cast<size_t>(file.gcount());
        block += EncodeBase64(piece, count) + "\r\n";
        counted += count + 2;
        if (counted >= kBlockSize) {
            SendData(kDataBlock, block);
            block.clear();
            counted = 0;
        }
    }
    if (!block.empty())
        SendData(kDataBlock, block);
}

std::string CUtilSmtp::BuildHeader() const
{
    const std::time_t now = Now();
    // std::time gives -1 when it has no time to tell.
    if (now <= 0)
        throw ECSmtp(409);
    std::string header = DateField(now);
    if (m_senderName.empty())
        header += "From:  <" + m_senderMail + ">\r\n";
    else
        header += "From: " + EncodedWord(m_senderName) + " <" + m_senderMail + ">\r\n";
    if (!m_replyTo.empty())
        header += "Reply-To: " + m_replyTo + "\r\n";
    header += "X-Priority: 3 (Normal)\r\n";
    std::vector<std::pair<std::string, std::string>> recipients;
    for (const auto& [name, address] : m_recipients)
        recipients.emplace_back(name.empty() ? std::string() : EncodedWord(name) + ' ', address);
    header += ToField(recipients);
    header += m_subject.empty() ? std::string("Subject:  \r\n") : "Subject: " + EncodedWord(m_subject) + "\r\n";
    header += "MIME-Version: 1.0\r\n";
    const char* textType = m_html ? "text/html" : "text/plain";
    if (m_attachments.empty()) {
        header += m_html ? "Content-Type: text/html; charset=\"UTF-8\"\r\n"
                         : "Content-type: text/plain; charset=\"UTF-8\"\r\n";
    } else {
        // The empty line ends the message's own header; the boundary then opens the text part. The
        // transfer encoding added last thus belongs to that part, or to the whole message when
        // there are no attachments.
        header += std::string("Content-Type: multipart/mixed; boundary=\"") + kBoundary + "\"\r\n\r\n";
        header += std::string("--") + kBoundary + "\r\n";
        header += std::string("Content-type: ") + textType + "; charset=UTF-8\r\n";
    }
    header += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    return header;
}

void CUtilSmtp::Disconnect(bool sendQuit)
{
    if (m_sessionOpen && sendQuit && m_transport.IsOpen()) {
        m_sessionOpen = false;
        try {
            // A missing or unexpected reply must not keep the connection from being closed below.
            Exchange(kQuit, "QUIT\r\n");
        } catch (const ECSmtp&) {
            // The session is over either way.
        }
    }
    m_sessionOpen = false;
    m_transport.Close();
}

void CUtilSmtp::SendData(const SmtpCommand& command, std::string_view block)
{
    // A block of 25000 bytes goes out as 10239, 10239 and 4522, each with its own time-out; an
    // empty block sends nothing.
    for (size_t start = 0; start < block.size(); start += kSendLimit)
        m_transport.Send(block.substr(start, kSendLimit), Limited(command.sendSeconds));
}

void CUtilSmtp::ReceiveReply(const SmtpCommand& command)
{
    m_transport.ReceiveReply(m_lastReply, Limited(command.receiveSeconds));
    // m_lastReply keeps the refused reply after the throw, so GetLastReply can still show it.
    if (FinalReplyCode(m_lastReply) != command.expected)
        throw ECSmtp(command.error);
}

void CUtilSmtp::Exchange(const SmtpCommand& command, std::string_view line, bool traced)
{
    SendData(command, line);
    if (traced)
        WriteLog(g_logsFile, kLogDebug, CString(), CString(std::string(line).c_str()));
    ReceiveReply(command);
}

std::chrono::milliseconds CUtilSmtp::Limited(int seconds) const
{
    const std::chrono::milliseconds wait = std::chrono::seconds(seconds);
    // The limit can shorten a wait but not lengthen it: with a limit of 50 ms, 300 s become 50 ms.
    return m_waitLimit ? std::min(wait, *m_waitLimit) : wait;
}

std::time_t CUtilSmtp::Now() const
{
    return m_clock ? m_clock() : std::time(nullptr);
}
