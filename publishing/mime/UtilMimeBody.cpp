#include "publishing/mime/UtilMimeBody.h"

#include "publishing/mime/MimeCoders.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr char kTransferEncoding[] = "Content-Transfer-Encoding";

// The position of delimiter in buffer from from on, or -1.
int FindDelimiter(const char* buffer, int size, int from, const CStringA& delimiter)
{
    const std::string_view text(buffer, size);
    const size_t found = text.find(std::string_view(delimiter, delimiter.GetLength()), std::max(from, 0));
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

// "\r\n--" and the boundary, or empty when the body is not multipart.
CStringA DelimiterOf(const CUtilMimeHeader& header)
{
    const CStringA boundary = header.GetBoundary();
    if (header.GetMediaType() != MimeMediaType::Multipart || boundary.IsEmpty())
        return CStringA();
    return "\r\n--" + boundary;
}

}  // namespace

void CUtilMimeBody::Clear()
{
    DeleteAllParts();
    DropContent();
    CUtilMimeHeader::Clear();
}

bool CUtilMimeBody::AllocateContent(int size)
{
    DropContent();
    m_content.reset(new (std::nothrow) char[static_cast<size_t>(std::max(size, 0)) + 1]);
    if (!m_content)
        return false;
    m_content[0] = '\0';
    return true;
}

void CUtilMimeBody::DropContent()
{
    m_content.reset();
    m_contentSize = 0;
}

bool CUtilMimeBody::SetContent(std::string_view content)
{
    if (!AllocateContent(static_cast<int>(content.size())))
        return false;
    std::copy(content.begin(), content.end(), m_content.get());
    m_contentSize = static_cast<int>(content.size());
    m_content[m_contentSize] = '\0';
    return true;
}

int CUtilMimeBody::GetText(CStringA& text) const
{
    if (!m_content)
        return 0;
    text = m_content.get();
    return m_contentSize;
}

CUtilMimeBody* CUtilMimeBody::CreatePart(const CUtilMimeBody* before)
{
    const auto at = std::find_if(m_parts.begin(), m_parts.end(), [&](const auto& part) { return part.get() == before; });
    return m_parts.insert(at, std::make_unique<CUtilMimeBody>())->get();
}

void CUtilMimeBody::ErasePart(const CUtilMimeBody* part)
{
    std::erase_if(m_parts, [&](const auto& child) { return child.get() == part; });
}

void CUtilMimeBody::DeleteAllParts()
{
    m_parts.clear();
}

int CUtilMimeBody::GetLength() const
{
    const std::unique_ptr<CUtilMimeCodeBase> coder = CreateTransferCoder(GetFieldValue(kTransferEncoding));
    coder->SetInput(m_content.get(), m_contentSize, true);
    long long length = static_cast<long long>(CUtilMimeHeader::GetLength()) + coder->GetEncodeLength();
    if (!m_parts.empty()) {
        const int boundary = GetBoundary().GetLength();
        for (const auto& part : m_parts)
            length += boundary + 6 + part->GetLength();
        length += boundary + 8;
    }
    return ClampedLength(length);
}

int CUtilMimeBody::Store(char* buffer, int size) const
{
    int written = CUtilMimeHeader::Store(buffer, size);
    if (written <= 0)
        return written;
    const std::unique_ptr<CUtilMimeCodeBase> coder = CreateTransferCoder(GetFieldValue(kTransferEncoding));
    coder->SetInput(m_content.get(), m_contentSize, true);
    const int content = coder->Encode(buffer + written, size - written);
    if (content < 0)
        return content;
    written += content;
    if (m_parts.empty())
        return written;

    const CStringA boundary = GetBoundary();
    if (boundary.IsEmpty())
        return -1;
    const auto put = [&](const CStringA& text) {
        std::memcpy(buffer + written, static_cast<const char*>(text), text.GetLength());
        written += text.GetLength();
    };
    bool first = true;
    for (const auto& part : m_parts) {
        if (size - written < boundary.GetLength() + 6)
            break;
        // The first delimiter's CRLF is the one that ends the content or the header.
        if (first && written >= 2 && buffer[written - 2] == '\r' && buffer[written - 1] == '\n')
            written -= 2;
        first = false;
        put("\r\n--" + boundary + "\r\n");
        const int stored = part->Store(buffer + written, size - written);
        if (stored < 0)
            return stored;
        written += stored;
    }
    if (size - written >= boundary.GetLength() + 8)
        put("\r\n--" + boundary + "--\r\n");
    return written;
}

int CUtilMimeBody::Load(const char* buffer, int size)
{
    const int header = CUtilMimeHeader::Load(buffer, size);
    if (header < 1)
        return header;
    DropContent();
    const CStringA delimiter = DelimiterOf(*this);
    int end = size;
    if (!delimiter.IsEmpty()) {
        // From the empty line's CRLF on, so that a delimiter right after the header leaves no preamble.
        const int found = FindDelimiter(buffer, size, header - 2, delimiter);
        if (found >= 0)
            end = found + 2;
    }
    if (end > header) {
        const std::unique_ptr<CUtilMimeCodeBase> coder = CreateTransferCoder(GetFieldValue(kTransferEncoding));
        coder->SetInput(buffer + header, end - header, false);
        const int room = coder->GetDecodeLength();
        if (!AllocateContent(room + 3))
            return -1;
        const int decoded = coder->Decode(m_content.get(), room);
        if (decoded < 0)
            return decoded;
        m_contentSize = decoded;
        m_content[decoded] = '\0';
    }
    if (end >= size || delimiter.IsEmpty())
        return end;
    return LoadParts(buffer, size, end, delimiter);
}

int CUtilMimeBody::LoadParts(const char* buffer, int size, int from, const CStringA& delimiter)
{
    int found = FindDelimiter(buffer, size, from - 2, delimiter);
    while (found >= 0) {
        const int after = found + delimiter.GetLength();
        const int lineEnd = FindDelimiter(buffer, size, after, "\r\n");
        if (lineEnd < 0)
            break;
        if (size - after >= 2 && buffer[after] == '-' && buffer[after + 1] == '-')
            return lineEnd + 2;
        const int start = lineEnd + 2;
        const int next = FindDelimiter(buffer, size, start, delimiter);
        CUtilMimeBody* part = CreatePart();
        const int loaded = part->Load(buffer + start, (next < 0 ? size : next) - start);
        if (loaded < 0) {
            ErasePart(part);
            return loaded;
        }
        found = next;
    }
    return size;
}
