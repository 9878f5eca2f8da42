/*
 * Drives one extraction engine, with the memory files and the cipher that the base class holds.
 * The constructor readies the engine, and each later call takes the reader's own lock, runs the
 * engine and hands back its result. Both ways of extracting end in the same engine call, since a
 * buffer is first given a name among the memory files.
 */
#include "foundation/cabinet/UtilCabinetExtract.h"

#include "foundation/cabinet/CabinetExtract.h"
#include "foundation/log/UtilLogs.h"

namespace {

// The memory file under which ExtractMemory hands the caller's buffer to the engine.
constexpr LPCTSTR kMemoryCabinet = L"Cabinet.cab";

}  // namespace

CUtilCabinetExtract::CUtilCabinetExtract(const CString& password, bool inMemory, CDataMemoryFiles* memoryFiles)
    : CUtilCabinet(password, memoryFiles)
    , m_engine(std::make_unique<Cabinet::CExtract>(m_memoryFiles, inMemory))
{
    CString failure;
    {
        CUtilThreadSafeLock guard(this);
        m_engine->SetCipher(m_cipher.get());
        if (!m_engine->CreateFDIContext())
            failure = m_engine->GetLastErrorText();
    }
    // Logged outside the reader's lock, as the writer logs outside its own.
    if (!failure.IsEmpty())
        WriteLog2(g_logsFile, kLogError, CString(), L"CreateFDIContext failed, error:", failure);
}

CUtilCabinetExtract::~CUtilCabinetExtract()
{
    CUtilThreadSafeLock guard(this);
    // Reset here, under the lock and while the base with its cipher is still alive; left to member
    // destruction, the engine would go after the guard had let go.
    m_engine.reset();
}

bool CUtilCabinetExtract::ExtractFile(const CString& cabinetPath, const CString& targetFolder)
{
    CUtilThreadSafeLock guard(this);
    const bool extracted = m_engine->ExtractFile(cabinetPath, targetFolder);
    // Rewound after a failure too, so that a later reader of a memory file starts at its first
    // byte.
    m_memoryFiles->RewindAll();
    return extracted;
}

bool CUtilCabinetExtract::ExtractMemory(const BYTE* data, UINT length, const CString& targetFolder)
{
    CUtilThreadSafeLock guard(this);
    // The engine takes a cabinet by name only, so the extraction runs inside the callback, while
    // the buffer stands under that name.
    const bool extracted = WithMemoryFile(kMemoryCabinet, data, length,
                                          [&] { return m_engine->ExtractFile(kMemoryCabinet, targetFolder); });
    m_memoryFiles->RewindAll();
    return extracted;
}

CString CUtilCabinetExtract::GetLastErrorText()
{
    CUtilThreadSafeLock guard(this);
    return m_engine->GetLastErrorText();
}
