#include "foundation/cabinet/UtilCabinetCompress.h"

#include "foundation/cabinet/CabinetCompress.h"
#include "foundation/files/UtilPath.h"
#include "foundation/log/UtilLogs.h"
#include "platform/win/files/FileSystem.h"

namespace {

// LZX with a window of 2^19 bytes: the type 3 with the window's exponent in the high byte.
constexpr TCOMP kCompressLzx19 = 0x1303;
// The engine never breaks a cabinet below this size into a set.
constexpr ULONG kNoSizeLimit = 0x7FFFFFFF;

}  // namespace

CUtilCabinetCompress::CUtilCabinetCompress(const CString& cabinetPath, const CString& password, bool inMemory,
                                           bool mszip, CDataMemoryFiles* memoryFiles)
    : CUtilCabinet(password, memoryFiles)
    , m_cabinetPath(cabinetPath.IsEmpty() ? CString(L"Cabinet.cab") : cabinetPath)
    , m_engine(std::make_unique<Cabinet::CCompress>(m_memoryFiles, inMemory, mszip ? tcompTYPE_MSZIP : kCompressLzx19))
{
    CString failure;
    {
        CUtilThreadSafeLock guard(this);
        m_engine->SetCipher(m_cipher.get());
        m_started = m_engine->CreateFCIContext(m_cabinetPath, true, kNoSizeLimit, 0);
        if (!m_started)
            failure = m_engine->GetLastErrorText();
    }
    // Logged outside the writer lock: a log sink packs its old logs into cabinets under its own lock.
    if (!m_started)
        WriteLog2(g_logsFile, kLogError, CString(), L"CreateFCIContext failed, error:", failure);
}

CUtilCabinetCompress::~CUtilCabinetCompress()
{
    CUtilThreadSafeLock guard(this);
    m_engine.reset();
}

bool CUtilCabinetCompress::AddFile(const CString& sourcePath, const CString& nameInCabinet, bool compress)
{
    CUtilThreadSafeLock guard(this);
    const CString name = nameInCabinet.IsEmpty() ? GetPathFileName(sourcePath) : nameInCabinet;
    return m_engine->AddFile(sourcePath, name, compress);
}

bool CUtilCabinetCompress::AddMemoryFile(const BYTE* data, UINT length, const CString& nameInCabinet,
                                         bool compress)
{
    CUtilThreadSafeLock guard(this);
    return WithMemoryFile(nameInCabinet, data, length,
                          [&] { return m_engine->AddFile(nameInCabinet, nameInCabinet, compress); });
}

bool CUtilCabinetCompress::CloseCabinet()
{
    CUtilThreadSafeLock guard(this);
    const bool written = m_engine->DestroyFCIContext();
    m_memoryFiles->RewindAll();
    return m_started && written;
}

CString CUtilCabinetCompress::GetLastErrorText()
{
    CUtilThreadSafeLock guard(this);
    return m_engine->GetLastErrorText();
}

void CUtilCabinetCompress::Lock()
{
    WriterLock().Lock();
}

void CUtilCabinetCompress::Unlock()
{
    WriterLock().Unlock();
}

void MoveFilesIntoCabinet(const CString& cabinetPath, const std::vector<CString>& files)
{
    CUtilCabinetCompress cabinet(cabinetPath, CString(), false, true, nullptr);
    std::vector<CString> packed;
    for (const CString& file : files) {
        if (cabinet.AddFile(file, CString(), true))
            packed.push_back(file);
    }
    if (cabinet.CloseCabinet()) {
        for (const CString& file : packed)
            DeleteFile(file);
    }
}
