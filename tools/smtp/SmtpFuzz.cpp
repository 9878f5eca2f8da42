// libFuzzer target of the SMTP client's reply reader (tools/fuzz smtp): the input, cut at each NUL byte,
// is a server's chunks, fed one packet each over a socket pair to the reader, which must stop within
// the reply's room; what it read then goes to the extension test and the challenge readers.

#include "publishing/smtp/SmtpError.h"
#include "publishing/smtp/SmtpReplies.h"
#include "publishing/smtp/SmtpTransport.h"

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK, 0, pair) != 0)
        std::abort();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\0'), rest.size());
        if (end > 0 && send(pair[1], rest.data(), end, MSG_NOSIGNAL) != static_cast<ssize_t>(end))
            break;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    shutdown(pair[1], SHUT_WR);

    CSmtpTransport transport;
    transport.Adopt(pair[0]);
    std::string reply;
    try {
        transport.ReceiveReply(reply, std::chrono::milliseconds(100));
    } catch (const ECSmtp&) {
        // A reply too long, cut short or never ended.
    }
    if (reply.size() > CSmtpTransport::kReplyLimit)
        std::abort();
    for (const char* keyword : {"AUTH", "STARTTLS", "LOGIN", "CRAM-MD5"})
        IsKeywordSupported(reply, keyword);
    const std::string challenge = ReadChallenge(reply);
    if (const std::optional<DigestChallenge> digest = ReadDigestChallenge(challenge)) {
        if (digest->nonce.size() > challenge.size() || digest->realm.size() > challenge.size())
            std::abort();
    }
    close(pair[1]);
    return 0;
}
