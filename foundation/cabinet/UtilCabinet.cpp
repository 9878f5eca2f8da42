#include "foundation/cabinet/UtilCabinet.h"

#include "foundation/crypto/DataCrypt.h"

CUtilCabinet::CUtilCabinet(const CString& password, CDataMemoryFiles* memoryFiles)
    : m_memoryFiles(memoryFiles ? memoryFiles : &m_ownMemoryFiles)
{
    if (!password.IsEmpty())
        m_cipher = std::make_unique<CDataCrypt>(password, kCryptPrefixPrivate, nullptr);
}

CUtilCabinet::~CUtilCabinet() = default;

CUtilThreadSafeCriticalSection& CUtilCabinet::WriterLock()
{
    static CUtilThreadSafeCriticalSection lock;
    return lock;
}

bool CUtilCabinet::WithMemoryFile(const CString& name, const BYTE* data, UINT length,
                                  const std::function<bool()>& work)
{
    CDataMemoryFile* file = m_memoryFiles->GetFile(name, true);
    file->Attach(const_cast<BYTE*>(data), length, false);
    const bool done = work();
    UINT detached = 0;
    file->Detach(detached);
    m_memoryFiles->DeleteFile(name);
    return done;
}
