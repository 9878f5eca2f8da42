#include "publishing/mime/UtilMimeCodeBase.h"

#include <algorithm>
#include <climits>
#include <cstring>

void CUtilMimeCodeBase::SetInput(const char* input, int length, bool encode)
{
    m_input = input;
    m_inputLength = input ? std::max(length, 0) : 0;
    m_encode = encode;
}

int CUtilMimeCodeBase::GetEncodeLength() const
{
    return m_inputLength;
}

int CUtilMimeCodeBase::GetDecodeLength() const
{
    return m_inputLength;
}

int CUtilMimeCodeBase::Encode(char* output, int size) const
{
    const int count = std::clamp(size, 0, m_inputLength);
    if (count > 0)
        std::memcpy(output, m_input, count);
    return count;
}

int CUtilMimeCodeBase::Decode(char* output, int size)
{
    return CUtilMimeCodeBase::Encode(output, size);
}

int ClampedLength(long long length)
{
    return static_cast<int>(std::min<long long>(length, INT_MAX));
}
