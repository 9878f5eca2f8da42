#include "foundation/cabinet/CabinetCompress.h"

#include "foundation/cabinet/CabinetAttributes.h"
#include "foundation/cabinet/CabinetDosTime.h"
#include "foundation/crypto/DataCrypt.h"
#include "foundation/files/DataMemoryFiles.h"
#include "foundation/files/UtilFolder.h"
#include "platform/win/files/FileStatus.h"
#include "platform/win/files/FileSystem.h"
#include "platform/win/NativePath.h"
#include "platform/win/SystemTime.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Cabinet {

namespace {

constexpr std::array<CErrorText, 13> kWritingTexts = {{
    {FCIERR_NONE, L"Success"},
    {FCIERR_OPEN_SRC, L"Failure opening file to be stored in cabinet"},
    {FCIERR_READ_SRC, L"Failure reading file to be stored in cabinet"},
    {FCIERR_ALLOC_FAIL, L"Insufficient memory in FCI"},
    {FCIERR_TEMP_FILE, L"Could not create a temporary file"},
    {FCIERR_BAD_COMPR_TYPE, L"Unknown compression type"},
    {FCIERR_CAB_FILE, L"Could not create cabinet file"},
    {FCIERR_USER_ABORT, L"Client requested abort"},
    {FCIERR_MCI_FAIL, L"Failure compressing data"},
    {FCIERR_CAB_FORMAT_LIMIT, L"More than a cabinet can hold, or a cabinet description the library refuses"},
    {CCompress::errorInvalidParameters,
     L"Invalid parameters passed to compression function. Read the documentation!"},
    {CCompress::errorCreateFolder, L"Could not create the directory where to save the CAB file."},
    {CCompress::errorPathTooLong,
     L"The path is too long. (Max 250 Ansii characters or approx 100 Unicode characters)."},
}};

CCompress& Engine(void* pv)
{
    return *static_cast<CCompress*>(pv);
}

// True when the text and its terminator fit the library's buffer of that size.
bool Fits(const CStringA& text, int size)
{
    return text.GetLength() + 1 <= size;
}

bool HasCharAbove127(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        if (static_cast<unsigned>(text[i]) > 127)
            return true;
    }
    return false;
}

void CopyText(char* target, const CStringA& text)
{
    std::memcpy(target, static_cast<const char*>(text), static_cast<size_t>(text.GetLength()) + 1);
}

// The stored date and time of the moment, which the stored form holds from 1980 on.
void StoreTime(const FILETIME& time, USHORT& date, USHORT& dosTime)
{
    if (!DosDateTimeFromFileTime(time, date, dosTime)) {
        date = (1 << 5) | 1;  // 1 January 1980
        dosTime = 0;
    }
}

// The temporary files hold the data unenciphered, so their folder is the user's alone.
CString PrivateTempFolder()
{
    const CString data = GetDataFolder();
    return data.IsEmpty() ? data : data + L"Temp\\";
}

}  // namespace

CCompress::CCompress(CDataMemoryFiles* memoryFiles, bool inMemory, TCOMP compressionType)
    : m_error(kWritingTexts)
    , m_compressionType(compressionType)
    , m_files(memoryFiles, inMemory)
{
    PrepareTempFolder();
}

CCompress::~CCompress()
{
    DestroyFCIContext();
}

bool CCompress::PrepareTempFolder()
{
    if (m_files.IsInMemory())
        return true;  // the temporary files are memory files
    m_tempFolder = PrivateTempFolder();
    if (m_tempFolder.IsEmpty()) {
        m_error.SetOwn(errorCreateFolder, ENOENT);
        return false;
    }
    if (const int error = m_files.CreateFolder(m_tempFolder)) {
        m_error.SetOwn(errorCreateFolder, error);
        m_tempFolder.Empty();
        return false;
    }
    std::error_code error;
    std::filesystem::permissions(*NativePathFromWindows(m_tempFolder), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    if (error) {
        m_error.SetOwn(errorCreateFolder, error.value());
        m_tempFolder.Empty();
        return false;
    }
    return true;
}

bool CCompress::CreateFCIContext(const CString& cabinetPath, bool utc, ULONG sizeLimit, USHORT setId)
{
    const int cut = cabinetPath.ReverseFind(L'\\');
    const CString folder = cabinetPath.Left(cut + 1);
    const CString name = cabinetPath.Mid(cut + 1);
    m_error.Clear();
    if (m_context || name.GetLength() < 3 || sizeLimit < 20000
        || (sizeLimit < kSingleCabinetLimit && name.Find(L'%') < 0)) {
        m_error.SetOwn(errorInvalidParameters);
        return false;
    }
    if (const int error = m_files.CreateFolder(folder)) {
        m_error.SetOwn(errorCreateFolder, error);
        return false;
    }
    m_utc = utc;
    m_flushPending = true;
    m_cabinetHandle = 0;
    m_createdCabinets = L"|";

    m_description = CCAB();
    const CStringA folderUtf8(folder);
    if (!Fits(folderUtf8, CB_MAX_CAB_PATH)) {
        m_error.SetOwn(errorPathTooLong);
        return false;
    }
    CopyText(m_description.szCabPath, folderUtf8);
    m_description.cb = sizeLimit & 0x7FFFFFFF;
    m_description.cbFolderThresh = kFolderThreshold;
    m_description.iCab = 1;
    m_description.iDisk = 1;
    m_description.setID = setId;
    m_cabinetPattern = CStringA(name);
    if (!NameCabinet(m_description))
        return false;

    m_context.reset(FCICreate(m_error.GetPlatformRecord(), OnFilePlaced, OnAlloc, OnFree, OnOpen, OnRead, OnWrite,
                              OnClose, OnSeek, OnDelete, OnGetTempFile, &m_description, this));
    return m_context != nullptr;
}

bool CCompress::AddFile(const CString& sourcePath, const CString& nameInCabinet, bool compress)
{
    if (!m_context)
        return false;
    m_flushPending = true;
    m_utf8Name = HasCharAbove127(nameInCabinet);
    const TCOMP type = compress ? m_compressionType : tcompTYPE_NONE;
    return FCIAddFile(m_context.get(), CStringA(sourcePath), CStringA(nameInCabinet), FALSE, OnGetNextCabinet,
                      OnStatus, OnGetOpenInfo, type)
        != FALSE;
}

bool CCompress::DestroyFCIContext()
{
    if (!m_context)
        return true;
    bool flushed = true;
    if (m_flushPending) {
        m_flushPending = false;
        flushed = FCIFlushCabinet(m_context.get(), FALSE, OnGetNextCabinet, OnStatus) != FALSE;
    }
    const bool destroyed = FCIDestroy(m_context.release()) != FALSE;
    return flushed && destroyed;
}

bool CCompress::NameCabinet(CCAB& description)
{
    CStringA name;
    name.Format(m_cabinetPattern, description.iCab);
    if (!Fits(name, CB_MAX_CABINET_NAME)) {
        m_error.SetOwn(errorPathTooLong);
        return false;
    }
    CopyText(description.szCab, name);
    CStringA disk;
    disk.Format("Disk %d", description.iDisk++);
    CopyText(description.szDisk, disk);
    m_createdCabinets += CString(description.szCabPath) + CString(description.szCab) + L'|';
    return true;
}

INT_PTR CCompress::Open(const CString& name, int flags, int mode, int& error)
{
    const INT_PTR handle = m_files.Open(name, flags, mode, error);
    // A whole entry of the list, not any text within it.
    if (handle != -1 && m_cipher && m_createdCabinets.Find(L'|' + name + L'|') >= 0)
        m_cabinetHandle = handle;
    return handle;
}

UINT CCompress::Write(INT_PTR handle, const void* buffer, UINT count, int& error)
{
    if (handle != m_cabinetHandle || count == 0)
        return m_files.Write(handle, buffer, count, error);
    CArray<BYTE, BYTE> enciphered;
    if (!m_cipher->EncryptStream(static_cast<const BYTE*>(buffer), count, enciphered)) {
        error = EIO;
        return static_cast<UINT>(-1);
    }
    const auto size = static_cast<UINT>(enciphered.GetSize());
    if (size > 0 && m_files.Write(handle, enciphered.GetData(), size, error) != size)
        return static_cast<UINT>(-1);
    return count;
}

int CCompress::Close(INT_PTR handle, int& error)
{
    bool ended = true;
    if (handle == m_cabinetHandle) {
        m_cabinetHandle = 0;
        ended = EndCipherStream(handle, error);
    }
    // Closed also when the last block failed, so that no handle is left open.
    const int closed = m_files.Close(handle, error);
    return ended ? closed : -1;
}

LONG CCompress::Seek(INT_PTR handle, LONG offset, int origin, int& error)
{
    // Bytes written after a seek start a cipher stream of their own.
    if (handle == m_cabinetHandle && !EndCipherStream(handle, error))
        return -1;
    return m_files.Seek(handle, offset, origin, error);
}

bool CCompress::EndCipherStream(INT_PTR handle, int& error)
{
    CArray<BYTE, BYTE> last;
    if (!m_cipher->EncryptStream(nullptr, 0, last)) {
        error = EIO;
        return false;
    }
    const auto size = static_cast<UINT>(last.GetSize());
    return size == 0 || m_files.Write(handle, last.GetData(), size, error) == size;
}

bool CCompress::GetTempFile(char* buffer, int size)
{
    CString name;
    if (m_files.IsInMemory()) {
        CUtilThreadSafeLock guard(m_files.GetMemoryFiles());
        do
            name.Format(L"CabTemp%04u", m_tempCounter++);
        while (m_files.IsMemoryFile(name));
    } else {
        if (m_tempFolder.IsEmpty())
            return false;  // no folder of the user's to put it in
        // Only a candidate: the library creates it exclusively, so that a name taken meanwhile fails.
        do
            name.Format(L"%sCabTemp%04u", m_tempFolder, m_tempCounter++);
        while (GetFileAttributes(name) != INVALID_FILE_ATTRIBUTES);
    }
    const CStringA utf8(name);
    if (!Fits(utf8, size)) {
        m_error.SetOwn(errorPathTooLong);
        return false;
    }
    CopyText(buffer, utf8);
    return true;
}

INT_PTR CCompress::GetOpenInfo(const CString& name, USHORT& date, USHORT& time, USHORT& attributes, int& error)
{
    if (m_files.IsMemoryFile(name)) {
        // Added from memory now; marked as UTC, so stored as UTC.
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        StoreTime(now, date, time);
        attributes = kAttributeUtcTime | _A_NAME_IS_UTF;
        return Open(name, _O_RDONLY | _O_BINARY, 0, error);
    }
    const INT_PTR handle = Open(name, _O_RDONLY | _O_BINARY | _O_SEQUENTIAL, 0, error);
    if (handle == -1)
        return -1;
    const auto native = NativePathFromWindows(name);
    const auto status = native ? ReadFileStatus(*native) : std::nullopt;
    if (!status) {
        int ignored = 0;
        m_files.Close(handle, ignored);
        error = ENOENT;
        return -1;
    }
    FILETIME stamp = status->lastWriteTime;
    if (!m_utc)
        FileTimeToLocalFileTime(&status->lastWriteTime, &stamp);
    StoreTime(stamp, date, time);
    attributes = static_cast<USHORT>(status->attributes & kFileAttributesKept);
    if (m_utc)
        attributes |= kAttributeUtcTime;
    if (m_utf8Name)
        attributes |= _A_NAME_IS_UTF;
    return handle;
}

int CCompress::OnFilePlaced(PCCAB, const char*, LONG, BOOL, void*)
{
    return 0;
}

void* CCompress::OnAlloc(ULONG size)
{
    return std::malloc(size);
}

void CCompress::OnFree(void* memory)
{
    std::free(memory);
}

INT_PTR CCompress::OnOpen(const char* name, int flags, int mode, int* error, void* pv)
{
    return Engine(pv).Open(CString(name), flags, mode, *error);
}

UINT CCompress::OnRead(INT_PTR handle, void* buffer, UINT count, int* error, void* pv)
{
    return Engine(pv).m_files.Read(handle, buffer, count, *error);
}

UINT CCompress::OnWrite(INT_PTR handle, void* buffer, UINT count, int* error, void* pv)
{
    return Engine(pv).Write(handle, buffer, count, *error);
}

int CCompress::OnClose(INT_PTR handle, int* error, void* pv)
{
    return Engine(pv).Close(handle, *error);
}

LONG CCompress::OnSeek(INT_PTR handle, LONG offset, int origin, int* error, void* pv)
{
    return Engine(pv).Seek(handle, offset, origin, *error);
}

int CCompress::OnDelete(const char* name, int* error, void* pv)
{
    return Engine(pv).m_files.Delete(CString(name), *error);
}

BOOL CCompress::OnGetTempFile(char* buffer, int size, void* pv)
{
    return Engine(pv).GetTempFile(buffer, size);
}

BOOL CCompress::OnGetNextCabinet(PCCAB description, ULONG, void* pv)
{
    return Engine(pv).NameCabinet(*description);
}

LONG CCompress::OnStatus(UINT, ULONG, ULONG, void*)
{
    return 0;
}

INT_PTR CCompress::OnGetOpenInfo(const char* name, USHORT* date, USHORT* time, USHORT* attributes, int* error,
                                 void* pv)
{
    return Engine(pv).GetOpenInfo(CString(name), *date, *time, *attributes, *error);
}

}  // namespace Cabinet
