#include "publishing/mime/UtilMimeField.h"

#include "publishing/mime/MimeCharClass.h"
#include "publishing/mime/MimeCoders.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
    return text.size() >= prefix.size() &&
        std::equal(prefix.begin(), prefix.end(), text.begin(), [&](char a, char b) { return lower(a) == lower(b); });
}

}  // namespace

CUtilMimeField::CUtilMimeField(const CStringA& name, const CStringA& value, const CStringA& charset)
    : m_name(name), m_value(value), m_charset(charset)
{
}

int CUtilMimeField::Load(const char* buffer, int size)
{
    m_name.Empty();
    m_value.Empty();
    m_charset.Empty();
    const std::string_view text(buffer, size > 0 ? size : 0);
    size_t at = 0;
    // Continuation lines without a field of their own are skipped.
    while (at < text.size() && IsMimeWhiteSpace(text[at])) {
        if (text[at] == '\r')
            return 0;
        const size_t end = text.find(kLineEnd, at);
        if (end == std::string_view::npos)
            return 0;
        at = end + kLineEnd.size();
    }
    const size_t lineEnd = std::min(text.find_first_of(std::string_view("\0\r\n", 3), at), text.size());
    const size_t colon = text.substr(at, lineEnd - at).find(':');
    size_t value = at;
    if (colon != std::string_view::npos) {
        m_name = CStringA(text.data() + at, static_cast<int>(colon));
        value = at + colon + 1;
        while (value < text.size() && (text[value] == ' ' || text[value] == '\t'))
            ++value;
    }
    size_t end = text.find(kLineEnd, value);
    while (end != std::string_view::npos && end + 2 < text.size() && (text[end + 2] == ' ' || text[end + 2] == '\t'))
        end = text.find(kLineEnd, end + 2);
    if (end == std::string_view::npos)
        return 0;

    const std::unique_ptr<CFieldCodeBase> coder = CreateFieldCoder(m_name);
    coder->SetInput(text.data() + value, static_cast<int>(end - value), false);
    char* decoded = m_value.GetBufferSetLength(coder->GetDecodeLength());
    m_value.ReleaseBuffer(coder->Decode(decoded, m_value.GetLength()));
    m_charset = coder->GetCharset();
    return static_cast<int>(end + kLineEnd.size());
}

int CUtilMimeField::GetLength() const
{
    const std::unique_ptr<CFieldCodeBase> coder = CreateFieldCoder(m_name);
    coder->SetCharset(m_charset);
    coder->SetInput(m_value, m_value.GetLength(), true);
    return ClampedLength(static_cast<long long>(m_name.GetLength()) + coder->GetEncodeLength() + 4);
}

int CUtilMimeField::Store(char* buffer, int size) const
{
    const int frame = m_name.GetLength() + 4;
    if (size < frame)
        return 0;
    std::memcpy(buffer, static_cast<const char*>(m_name), m_name.GetLength());
    int written = m_name.GetLength();
    buffer[written++] = ':';
    buffer[written++] = ' ';
    const std::unique_ptr<CFieldCodeBase> coder = CreateFieldCoder(m_name);
    coder->SetCharset(m_charset);
    coder->SetInput(m_value, m_value.GetLength(), true);
    written += coder->Encode(buffer + written, size - frame);
    buffer[written++] = '\r';
    buffer[written++] = '\n';
    return written;
}

bool CUtilMimeField::GetParameter(const char* attribute, CStringA& value) const
{
    value.Empty();
    const std::string_view text(m_value, m_value.GetLength());
    const std::string_view name(attribute);
    size_t at = text.find(';');
    while (at != std::string_view::npos) {
        while (at < text.size() && (IsMimeWhiteSpace(text[at]) || text[at] == ';'))
            ++at;
        const size_t equals = text.find('=', at);
        if (equals == std::string_view::npos)
            return false;
        const size_t start = equals + 1;
        size_t end = start;
        const size_t quote = start < text.size() && text[start] == '"' ? text.find('"', start + 1) : std::string_view::npos;
        if (quote != std::string_view::npos) {
            end = quote + 1;
        } else {
            while (end < text.size() && IsTokenChar(text[end]))
                ++end;
        }
        const std::string_view rest = text.substr(at);
        if (StartsWithNoCase(rest, name) && rest.size() > name.size() &&
            (IsMimeWhiteSpace(rest[name.size()]) || rest[name.size()] == '=')) {
            std::string_view found = text.substr(start, end - start);
            if (found.starts_with('"'))
                found.remove_prefix(1);
            if (found.ends_with('"'))
                found.remove_suffix(1);
            value = CStringA(found.data(), static_cast<int>(found.size()));
            return true;
        }
        at = end;
    }
    return false;
}
