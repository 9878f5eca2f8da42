#include "publishing/smtp/SmtpMessageText.h"

#include "publishing/smtp/SmtpBase64.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace {

constexpr size_t kLineLimit = 998;

struct ContentType {
    const wchar_t* extension;
    const char* type;
};

constexpr std::array<ContentType, 10> kContentTypes = {{
    {L".pdf", "application/pdf"},
    {L".png", "image/png"},
    {L".jpg", "image/jpeg"},
    {L".jpeg", "image/jpeg"},
    {L".ics", "text/calendar; charset=utf-8"},
    {L".csv", "text/csv"},
    {L".xps", "application/vnd.ms-xpsdocument"},
    {L".exe", "application/x-msdownload"},
    {L".dll", "application/x-msdownload"},
    {L"", "application/octet-stream"},
}};

const char* ContentTypeOf(const CString& name)
{
    CString lower = name;
    lower.MakeLower();
    for (const ContentType& entry : kContentTypes) {
        const int length = static_cast<int>(wcslen(entry.extension));
        if (length == 0 || (lower.GetLength() > length && lower.Right(length) == entry.extension))
            return entry.type;
    }
    return kContentTypes.back().type;
}

}  // namespace

bool IsPlainAddress(std::string_view address)
{
    for (char ch : address) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7F || ch == ' ' || ch == '<' || ch == '>')
            return false;
    }
    const size_t at = address.find('@');
    return at != std::string_view::npos && at > 0 && at + 1 < address.size()
           && address.find('@', at + 1) == std::string_view::npos;
}

std::string EncodedWord(std::string_view text)
{
    return "=?UTF-8?B?" + EncodeBase64(text) + "?=";
}

std::string DateField(std::time_t now)
{
    static constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local {};
    localtime_r(&now, &local);
    const long minutes = local.tm_gmtoff / 60;
    char text[64];
    std::snprintf(text, sizeof text, "Date: %s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld\r\n", kWeekdays[local.tm_wday],
                  local.tm_mday, kMonths[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec,
                  minutes < 0 ? '-' : '+', std::labs(minutes) / 60, std::labs(minutes) % 60);
    return text;
}

std::string ToField(const std::vector<std::pair<std::string, std::string>>& recipients)
{
    std::string field = "To: ";
    size_t lineStart = 0;
    for (size_t i = 0; i < recipients.size(); ++i) {
        const std::string mailbox = recipients[i].first + '<' + recipients[i].second + '>';
        const bool last = i + 1 == recipients.size();
        // The mailbox and its comma, or the CRLF after the last one, must fit before the limit.
        if (i > 0 && field.size() - lineStart + mailbox.size() + 1 > kLineLimit) {
            field += "\r\n ";
            lineStart = field.size() - 1;
        }
        field += mailbox;
        if (!last)
            field += ',';
    }
    return field + "\r\n";
}

std::string DotStuffed(std::string_view line)
{
    std::string stuffed;
    stuffed.reserve(line.size() + 1);
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '.' && (i == 0 || (i >= 2 && line[i - 2] == '\r' && line[i - 1] == '\n')))
            stuffed += '.';
        stuffed += line[i];
    }
    return stuffed;
}

std::string AttachmentPartHeader(std::string_view boundary, const CString& path)
{
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    const CString name = path.Mid(slash + 1);
    const std::string encodedName = EncodedWord(static_cast<const char*>(CStringA(name)));
    std::string header = "--" + std::string(boundary) + "\r\n";
    header += std::string("Content-Type: ") + ContentTypeOf(name) + "; name=\"" + encodedName + "\"\r\n";
    header += "Content-Transfer-Encoding: base64\r\n";
    header += "Content-Disposition: attachment; filename=\"" + encodedName + "\"\r\n";
    header += "\r\n";
    return header;
}
