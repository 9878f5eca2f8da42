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
    const HRSRC resource = FindResource(nullptr, quotedName, quotedType);
    if (!resource)
        return;
    auto* bytes = static_cast<BYTE*>(LockResource(LoadResource(nullptr, resource)));
    Attach(bytes, SizeofResource(nullptr, resource), false);
}
