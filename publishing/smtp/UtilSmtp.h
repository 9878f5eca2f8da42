#pragma once
// The SMTP client: one session with a server, plain, with STARTTLS or over TLS from the first byte,
// authenticated by LOGIN, PLAIN, CRAM-MD5 or DIGEST-MD5, sending one message at a time. It belongs to
// one thread. Every failure is an ECSmtp; an error while connecting or sending closes the connection.

#include "platform/mfc/values/String.h"
#include "publishing/smtp/SmtpError.h"
#include "publishing/smtp/SmtpTransport.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct SmtpCommand;

inline constexpr int SMTP_SECURITY_NONE = 0;
inline constexpr int SMTP_SECURITY_STARTTLS = 1;
inline constexpr int SMTP_SECURITY_SSL = 2;
inline constexpr int SMTP_SECURITY_KEEP = 3;

class CUtilSmtp {
public:
    // Throws 107 when the host name cannot be read.
    CUtilSmtp();
    // Closes the connection without QUIT.
    virtual ~CUtilSmtp();
    CUtilSmtp(const CUtilSmtp&) = delete;
    CUtilSmtp& operator=(const CUtilSmtp&) = delete;

    // Port 0 is the services database's "mail" port, or 25.
    void SetServer(const std::string& host, unsigned short port, bool authenticate = true);
    void SetSecurity(int mode) { m_security = mode; }
    void SetLogin(const std::string& user) { m_user = user; }
    void SetPassword(const std::string& password) { m_password = password; }
    // Without it, credentials cross only a protected connection: a server that asks for them over a
    // plain one gets none, and the log-in fails with 418.
    void SetAllowPlainLogin(bool allow) { m_allowPlainLogin = allow; }
    // The certificates that verify the server; empty for the system's trusted ones.
    void SetTrustedCertificatesFile(const std::string& path) { m_trustedCertificatesFile = path; }
    // Throws 201 for an address that is not one plain mailbox.
    void SetSenderMail(const std::string& address);
    void SetSenderName(const std::string& name) { m_senderName = name; }
    // An address that is not one plain mailbox is logged and left out of the header.
    void SetReplyTo(const std::string& address);
    void SetSubject(const std::string& subject) { m_subject = subject; }
    void SetHtml(bool html) { m_html = html; }

    void AddMessageLine(const std::string& line) { m_messageLines.push_back(line); }
    int GetMessageLineCount() const { return static_cast<int>(m_messageLines.size()); }
    // Throws 412 for a line that does not exist.
    const std::string& GetMessageLine(int index) const;

    // Throws 209 for an address that is not one plain mailbox.
    void AddRecipient(const std::string& address, const std::string& name = {});
    void ClearRecipients() { m_recipients.clear(); }
    void AddAttachment(const CString& path) { m_attachments.push_back(path); }
    void ClearAttachments() { m_attachments.clear(); }

    // True at once when connected; otherwise connects with the stored settings.
    bool EnsureConnected();
    // A user name and password given replace the stored ones; mode SMTP_SECURITY_KEEP keeps the stored mode.
    bool Connect(const std::string& host, unsigned short port, int mode, bool authenticate,
                 const std::string& user = {}, const std::string& password = {});
    void SendMail();
    // Never throws.
    void Disconnect(bool sendQuit);

    const std::string& GetLastReply() const { return m_lastReply; }
    const std::string& GetLocalHostName() const { return m_localHostName; }

    // For tests: every wait is cut to the limit, and the clock gives DIGEST-MD5's cnonce and the Date.
    void SetWaitLimit(std::chrono::milliseconds limit) { m_waitLimit = limit; }
    void SetClock(std::function<std::time_t()> clock) { m_clock = std::move(clock); }

private:
    void ConnectOnce(const std::string& host, unsigned short port, bool authenticate);
    void SendEhlo();
    void StartTls();
    void Authenticate();
    void LogInWithLogin();
    void LogInWithPlain();
    void LogInWithCramMd5();
    void LogInWithDigestMd5();
    void SendMailOnce();
    void SendAttachment(const CString& path);
    std::string BuildHeader() const;
    std::uintmax_t AttachmentsSize() const;

    // The block in pieces that fit the send buffer.
    void SendData(const SmtpCommand& command, std::string_view block);
    void ReceiveReply(const SmtpCommand& command);
    // Sends the command and reads its reply. The command is traced in the file log at debug level
    // unless it carries credentials; the message's data is not, which would copy every message there.
    void Exchange(const SmtpCommand& command, std::string_view line, bool traced = true);
    std::chrono::milliseconds Limited(int seconds) const;
    std::time_t Now() const;

    std::string m_localHostName;
    std::string m_senderMail;
    std::string m_senderName;
    std::string m_subject;
    std::string m_replyTo;
    std::string m_user;
    std::string m_password;
    std::string m_host;
    unsigned short m_port = 0;
    bool m_authenticate = true;
    bool m_allowPlainLogin = false;
    std::string m_trustedCertificatesFile;
    std::string m_lastReply;
    bool m_sessionOpen = false;
    std::vector<std::pair<std::string, std::string>> m_recipients;  // (name, address)
    std::vector<CString> m_attachments;
    std::vector<std::string> m_messageLines;
    bool m_html = false;
    int m_security = SMTP_SECURITY_NONE;
    CSmtpTransport m_transport;
    std::optional<std::chrono::milliseconds> m_waitLimit;
    std::function<std::time_t()> m_clock;
};
