#include "publishing/mime/UtilMimeHeader.h"

#include "publishing/mime/UtilMimeCodeBase.h"

#include <algorithm>

namespace {

constexpr char kContentType[] = "Content-Type";

}  // namespace

void CUtilMimeHeader::Clear()
{
    m_fields.clear();
}

int CUtilMimeHeader::GetLength() const
{
    long long length = 2;
    for (const CUtilMimeField& field : m_fields)
        length += field.GetLength();
    return ClampedLength(length);
}

int CUtilMimeHeader::Store(char* buffer, int size) const
{
    int written = 0;
    for (const CUtilMimeField& field : m_fields) {
        const int stored = field.Store(buffer + written, size - written);
        if (stored < 1)
            return stored;
        written += stored;
    }
    if (size - written < 2)
        return 0;
    buffer[written++] = '\r';
    buffer[written++] = '\n';
    return written;
}

int CUtilMimeHeader::Load(const char* buffer, int size)
{
    int at = 0;
    while (at < size && buffer[at] != '\0' && buffer[at] != '\r') {
        CUtilMimeField field;
        const int loaded = field.Load(buffer + at, size - at);
        if (loaded < 1)
            return loaded;
        m_fields.push_back(std::move(field));
        at += loaded;
    }
    // Over the empty line's CRLF, though never past the end of a header without one.
    return std::min(at + 2, std::max(size, 0));
}

const CUtilMimeField* CUtilMimeHeader::FindField(const char* name) const
{
    const auto found = std::find_if(m_fields.begin(), m_fields.end(),
        [&](const CUtilMimeField& field) { return field.GetName().CompareNoCase(name) == 0; });
    return found == m_fields.end() ? nullptr : &*found;
}

const char* CUtilMimeHeader::GetFieldValue(const char* name) const
{
    const CUtilMimeField* field = FindField(name);
    return field ? static_cast<const char*>(field->GetValue()) : nullptr;
}

CStringA CUtilMimeHeader::GetParameterOf(const char* fieldName, const char* attribute) const
{
    CStringA value;
    if (const CUtilMimeField* field = FindField(fieldName))
        field->GetParameter(attribute, value);
    return value;
}

MimeMediaType CUtilMimeHeader::GetMediaType() const
{
    static constexpr const char* kMainTypes[] = {"text", "image", "audio", "video", "application", "multipart", "message"};
    const CUtilMimeField* field = FindField(kContentType);
    if (!field)
        return MimeMediaType::Text;
    for (int i = 0; i < static_cast<int>(std::size(kMainTypes)); ++i) {
        const int length = static_cast<int>(std::char_traits<char>::length(kMainTypes[i]));
        if (field->GetValue().Left(length).CompareNoCase(kMainTypes[i]) == 0)
            return static_cast<MimeMediaType>(i);
    }
    return MimeMediaType::Other;
}

CStringA CUtilMimeHeader::GetMainType() const
{
    const CUtilMimeField* field = FindField(kContentType);
    if (!field)
        return "text";
    const int slash = field->GetValue().Find('/');
    return slash < 0 ? field->GetValue() : field->GetValue().Left(slash);
}

CStringA CUtilMimeHeader::GetBoundary() const
{
    return GetParameterOf(kContentType, "boundary");
}
