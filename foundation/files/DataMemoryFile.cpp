#include "foundation/files/DataMemoryFile.h"

#include "platform/win/Resources.h"

CDataMemoryFile::CDataMemoryFile(const CString& name, UINT growBytes)
    : CMemFile(growBytes), m_name(name)
{
}

void CDataMemoryFile::Attach(BYTE* buffer, UINT size, bool takeOwnership)
{
    CMemFile::Attach(buffer, size, 0);
    if (takeOwnership && buffer != m_ownedBuffer.get())
        m_ownedBuffer.reset(buffer);
}

BYTE* CDataMemoryFile::Detach(UINT& length)
{
    length = static_cast<UINT>(GetLength());
    BYTE* buffer = CMemFile::Detach();
    if (buffer && buffer == m_ownedBuffer.get())
        m_ownedBuffer.release();
    return buffer;
}

BYTE* CDataMemoryFile::GetBuffer(UINT& length)
{
    length = static_cast<UINT>(GetLength());
    return m_lpBuffer;
}

UINT CDataMemoryFile::Read(void* buffer, UINT count)
{
    if (!m_lpBuffer)
        return 0;
    return CMemFile::Read(buffer, count);
}

void CDataMemoryFile::LoadFromResource(LPCTSTR name, LPCTSTR type)
{
    const CString quotedName = L'"' + CString(name) + L'"';
    const CString quotedType = L'"' + CString(type) + L'"';
    const auto bytes = ResourceBytes(quotedName, quotedType);
    if (!bytes)
        return;
    // The framework's memory file takes no read-only buffer; this one is only read.
    Attach(const_cast<BYTE*>(bytes->data()), static_cast<UINT>(bytes->size()), false);
}
