#include "publishing/smtp/SmtpReplies.h"

#include "publishing/smtp/SmtpBase64.h"

#include <cctype>

namespace {

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

char Folded(char ch)
{
    return static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
}

bool SameNoCase(std::string_view left, std::string_view right)
{
    if (left.size() != right.size())
        return false;
    for (size_t i = 0; i < left.size(); ++i) {
        if (Folded(left[i]) != Folded(right[i]))
            return false;
    }
    return true;
}

// The quoted value that starts after name="; the outer optional is empty without the name, the inner
// one without the closing quote.
std::optional<std::optional<std::string>> QuotedValue(std::string_view text, std::string_view name)
{
    const size_t at = text.find(name);
    if (at == std::string_view::npos)
        return std::nullopt;
    const size_t start = at + name.size() + 2;
    if (start > text.size())
        return std::optional<std::string>();
    const size_t end = text.find('"', start);
    if (end == std::string_view::npos)
        return std::optional<std::string>();
    return std::optional<std::string>(std::string(text.substr(start, end - start)));
}

}  // namespace

std::optional<int> FinalReplyCode(std::string_view reply)
{
    for (size_t start = 0;;) {
        const size_t end = reply.find("\r\n", start);
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view line = reply.substr(start, end - start);
        if (line.size() >= 3 && IsDigit(line[0]) && IsDigit(line[1]) && IsDigit(line[2])
            && (line.size() == 3 || line[3] == ' '))
            return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
        start = end + 2;
    }
}

bool IsKeywordSupported(std::string_view reply, std::string_view keyword)
{
    if (keyword.empty())
        return false;
    for (size_t at = 1; at + keyword.size() <= reply.size(); ++at) {
        const char before = reply[at - 1];
        if ((before != '-' && before != ' ' && before != '=') || !SameNoCase(reply.substr(at, keyword.size()), keyword))
            continue;
        const std::string_view after = reply.substr(at + keyword.size());
        if (after.starts_with(' ') || after.starts_with('=') || after.starts_with("\r\n"))
            return true;
    }
    return false;
}

std::string ReadChallenge(std::string_view reply)
{
    return reply.size() > 4 ? DecodeBase64(reply.substr(4)) : std::string();
}

std::optional<DigestChallenge> ReadDigestChallenge(std::string_view challenge)
{
    const auto nonce = QuotedValue(challenge, "nonce");
    if (!nonce || !*nonce)
        return std::nullopt;
    const auto realm = QuotedValue(challenge, "realm");
    if (realm && !*realm)
        return std::nullopt;
    return DigestChallenge {**nonce, realm ? **realm : std::string()};
}
