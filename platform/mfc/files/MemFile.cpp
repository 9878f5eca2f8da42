/*
 * Keeps a file's contents in one block of memory. Position, contents length and buffer size are
 * separate: reading is bounded by the contents, while writing first makes room through GrowBuffer
 * and then extends the contents. m_bAutoDelete tells whose the buffer is, and so whether it may be
 * freed or reallocated.
 */
#include "platform/mfc/files/MemFile.h"

#include "platform/mfc/files/FileException.h"
#include "platform/win/ErrorCodes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT growBytes)
    : m_nGrowBytes(growBytes)
{
}

CMemFile::CMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes)
{
    Attach(buffer, bufferSize, growBytes);
}

CMemFile::~CMemFile()
{
    Close();
}

void CMemFile::Attach(BYTE* buffer, UINT bufferSize, UINT growBytes)
{
    // Frees a buffer of the file's own before its pointer is overwritten.
    Close();
    m_lpBuffer = buffer;
    m_nBufferSize = bufferSize;
    m_nFileSize = growBytes == 0 ? bufferSize : 0;
    m_nGrowBytes = growBytes;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    // Taken before Reset clears it. Reset frees nothing, so the memory passes to the caller.
    BYTE* buffer = m_lpBuffer;
    Reset();
    return buffer;
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    // Seek may leave the position past the end, where the unsigned subtraction below would wrap.
    if (m_nPosition >= m_nFileSize)
        return 0;
    const auto done = static_cast<UINT>(std::min<SIZE_T>(count, m_nFileSize - m_nPosition));
    std::memcpy(buffer, m_lpBuffer + m_nPosition, done);
    m_nPosition += done;
    return done;
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;
    // The sum below must not wrap, or GrowBuffer would see a small length and make no room.
    if (m_nPosition > std::numeric_limits<SIZE_T>::max() - count)
        AfxThrowMemoryException();
    const SIZE_T end = m_nPosition + count;
    GrowBuffer(end);
    // A write past the end fills the gap with zeros: with length 10 and position 15, bytes 10 to
    // 14 are cleared.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, buffer, count);
    m_nPosition = end;
    m_nFileSize = std::max(m_nFileSize, end);
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    LONGLONG origin = 0;
    switch (from) {
    case begin: origin = 0; break;
    case current: origin = static_cast<LONGLONG>(m_nPosition); break;
    case end: origin = static_cast<LONGLONG>(m_nFileSize); break;
    default: AfxThrowFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER);
    }
    // Compared without adding, so nothing overflows: from 10, an offset of -10 lands on 0 and -11
    // is refused.
    if (offset < -origin)
        AfxThrowFileException(CFileException::badSeek, ERROR_NEGATIVE_SEEK);
    if (offset > std::numeric_limits<LONGLONG>::max() - origin)
        AfxThrowFileException(CFileException::badSeek, ERROR_SEEK);
    m_nPosition = static_cast<SIZE_T>(origin + offset);
    return m_nPosition;
}

ULONGLONG CMemFile::GetLength() const
{
    return m_nFileSize;
}

void CMemFile::SetLength(ULONGLONG newLength)
{
    const auto length = static_cast<SIZE_T>(newLength);
    GrowBuffer(length);
    // Clears what an earlier, longer content may have left in the buffer.
    if (length > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, length - m_nFileSize);
    m_nFileSize = length;
}

ULONGLONG CMemFile::GetPosition() const
{
    return m_nPosition;
}

void CMemFile::Flush()
{
}

void CMemFile::Close()
{
    if (m_bAutoDelete && m_lpBuffer)
        Free(m_lpBuffer);
    Reset();
}

void CMemFile::Abort()
{
    Close();
}

BYTE* CMemFile::Alloc(SIZE_T bytes)
{
    return static_cast<BYTE*>(std::malloc(bytes));
}

BYTE* CMemFile::Realloc(BYTE* buffer, SIZE_T bytes)
{
    return static_cast<BYTE*>(std::realloc(buffer, bytes));
}

void CMemFile::Free(BYTE* buffer)
{
    std::free(buffer);
}

void CMemFile::GrowBuffer(SIZE_T length)
{
    if (length <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0 || length > std::numeric_limits<SIZE_T>::max() - m_nGrowBytes)
        AfxThrowMemoryException();
    // Rounds the shortage up to whole steps: from 1024 bytes with step 1024, a length of 2500
    // takes two steps and gives 3072.
    const SIZE_T steps = (length - m_nBufferSize + m_nGrowBytes - 1) / m_nGrowBytes;
    const SIZE_T bufferSize = m_nBufferSize + steps * m_nGrowBytes;
    // The caller's memory must not reach Realloc, so it is copied into a new block instead.
    BYTE* buffer = m_bAutoDelete && m_lpBuffer ? Realloc(m_lpBuffer, bufferSize) : Alloc(bufferSize);
    if (!buffer)
        AfxThrowMemoryException();
    if (!m_bAutoDelete && m_nFileSize > 0)
        std::memcpy(buffer, m_lpBuffer, m_nFileSize);
    // Changed after the allocation has succeeded, so a failed one leaves the file as it was.
    m_lpBuffer = buffer;
    m_nBufferSize = bufferSize;
    m_bAutoDelete = TRUE;
}

void CMemFile::Reset()
{
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
}
