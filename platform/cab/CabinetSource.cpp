#include "platform/cab/CabinetSource.h"

#include "platform/cab/CabinetCall.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

CabinetSource::CabinetSource(const ReaderCallbacks& callbacks, const char* path)
    : m_callbacks(callbacks), m_handle(callbacks.open(path, _O_RDONLY | _O_BINARY, _S_IREAD))
{
    if (m_handle == -1)
        throw CabinetFailure{FDIERROR_CABINET_NOT_FOUND};
}

CabinetSource::~CabinetSource()
{
    m_callbacks.close(m_handle);
}

LONGLONG CabinetSource::Size()
{
    m_position = -1;
    return m_callbacks.seek(m_handle, 0, SEEK_END);
}

void CabinetSource::ReadAt(ULONGLONG offset, BYTE* buffer, DWORD count, int failure)
{
    if (offset + count > m_limit)
        throw CabinetFailure{failure};
    if (offset >= m_bufferOffset && offset + count <= m_bufferOffset + m_bufferSize) {
        std::memcpy(buffer, m_buffer + (offset - m_bufferOffset), count);
        return;
    }
    if (count >= sizeof m_buffer) {
        if (ReadSome(offset, buffer, count, failure) != count)
            throw CabinetFailure{failure};
        return;
    }
    // The buffer takes what follows too, as far as the limit and the file allow.
    m_bufferSize = 0;
    const DWORD size = static_cast<DWORD>(std::min<ULONGLONG>(sizeof m_buffer, m_limit - offset));
    const DWORD read = ReadSome(offset, m_buffer, size, failure);
    if (read < count)
        throw CabinetFailure{failure};
    m_bufferOffset = offset;
    m_bufferSize = read;
    std::memcpy(buffer, m_buffer, count);
}

DWORD CabinetSource::ReadSome(ULONGLONG offset, BYTE* buffer, DWORD count, int failure)
{
    const LONG target = static_cast<LONG>(offset);
    if (m_position != target) {
        m_position = m_callbacks.seek(m_handle, target, SEEK_SET);
        if (m_position != target) {
            m_position = -1;
            throw CabinetFailure{failure};
        }
    }
    const UINT read = m_callbacks.read(m_handle, buffer, count);
    if (read > count) {
        m_position = -1;
        throw CabinetFailure{failure};
    }
    m_position += read;
    return read;
}
