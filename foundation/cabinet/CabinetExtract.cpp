#include "foundation/cabinet/CabinetExtract.h"

#include "foundation/cabinet/CabinetAttributes.h"
#include "foundation/cabinet/CabinetDosTime.h"
#include "foundation/cabinet/CabinetTargetPath.h"
#include "foundation/crypto/DataCrypt.h"
#include "platform/win/files/FileSystem.h"
#include "platform/win/NativePath.h"
#include "platform/win/SystemTime.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Cabinet {

namespace {

constexpr std::array<CErrorText, 17> kReadingTexts = {{
    {FDIERROR_NONE, L"Success"},
    {FDIERROR_CABINET_NOT_FOUND, L"Cabinet file (or part of splitted CAB) not found"},
    {FDIERROR_NOT_A_CABINET, L"The file is not a cabinet"},
    {FDIERROR_UNKNOWN_CABINET_VERSION, L"Unknown cabinet version"},
    {FDIERROR_CORRUPT_CABINET, L"Corrupt cabinet"},
    {FDIERROR_ALLOC_FAIL, L"Memory allocation failed"},
    {FDIERROR_BAD_COMPR_TYPE, L"Unknown compression type"},
    {FDIERROR_MDI_FAIL, L"Failure decompressing data"},
    {FDIERROR_TARGET_FILE, L"Failure writing to target file"},
    {FDIERROR_RESERVE_MISMATCH, L"Cabinets in set have different RESERVE sizes"},
    {FDIERROR_WRONG_CABINET, L"Cabinet returned on fdintNEXT_CABINET is incorrect"},
    {FDIERROR_USER_ABORT, L"User aborted"},
    {CExtract::errorInvalidParameters, L"Invalid parameters passed to extraction function. Read the documentation!"},
    {CExtract::errorTooManyCabinets, L"Too many cabinet files open at once"},
    {CExtract::errorNameOutsideTarget, L"Invalid CAB file: a stored file name would leave the target folder"},
    {CExtract::errorLinkInTarget, L"A link in the target folder would lead the extraction out of it"},
    {CExtract::errorCannotDecipher, L"The cabinet does not decipher: wrong password, or not an enciphered cabinet"},
}};

constexpr INT_PTR kInvalidHandle = -1;
constexpr UINT kFailedCount = static_cast<UINT>(-1);
constexpr char kCabinetSignature[] = {'M', 'S', 'C', 'F'};

// Names are UTF-8 when the archive says so, else one character per byte.
CString DecodeName(const char* name, USHORT attributes)
{
    if (attributes & _A_NAME_IS_UTF)
        return CString(name);
    CString decoded;
    for (const char* byte = name; *byte; ++byte)
        decoded += static_cast<wchar_t>(static_cast<unsigned char>(*byte));
    return decoded;
}

bool EndsWithSeparator(const CString& folder)
{
    return folder.Right(1) == L"\\";
}

int LastSeparator(const CString& name)
{
    return std::max(name.ReverseFind(L'\\'), name.ReverseFind(L'/'));
}

void SetLastWriteTime(const CString& path, const FILETIME& time)
{
    const auto native = NativePathFromWindows(path);
    if (!native)
        return;
    const timespec stamp = TimespecFromFileTime(time);
    const auto since = std::chrono::seconds(stamp.tv_sec) + std::chrono::nanoseconds(stamp.tv_nsec);
    const std::chrono::sys_time<std::chrono::nanoseconds> moment(since);
    std::error_code ignored;  // the file keeps its time, as one that cannot be opened would
    std::filesystem::last_write_time(*native, std::chrono::file_clock::from_sys(moment), ignored);
}

}  // namespace

thread_local CExtract* CExtract::s_current = nullptr;

// The engine that the library's file callbacks on this thread reach while it works.
class CExtract::CurrentScope {
public:
    explicit CurrentScope(CExtract* engine)
        : m_previous(s_current)
    {
        s_current = engine;
    }
    ~CurrentScope() { s_current = m_previous; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    CExtract* m_previous;
};

CExtract::CExtract(CDataMemoryFiles* memoryFiles, bool inMemory)
    : m_error(kReadingTexts)
    , m_files(memoryFiles, inMemory)
{
}

CExtract::~CExtract()
{
    DestroyFDIContext();
}

bool CExtract::CreateFDIContext()
{
    m_error.Clear();
    if (m_context)
        return false;
    m_context.reset(FDICreate(OnAlloc, OnFree, OnOpen, OnRead, OnWrite, OnClose, OnSeek, cpu80386,
                              m_error.GetPlatformRecord()));
    return m_context != nullptr;
}

bool CExtract::DestroyFDIContext()
{
    if (!m_context)
        return true;
    CurrentScope current(this);
    return FDIDestroy(m_context.release()) != FALSE;
}

bool CExtract::ExtractFile(const CString& cabinetPath, const CString& targetFolder)
{
    if (!m_context)
        return false;
    m_outputHandle = 0;
    m_outputPath.Empty();
    m_error.Clear();
    m_cabinets.RemoveAll();
    m_targetFolder = targetFolder;
    if (!m_targetFolder.IsEmpty() && !EndsWithSeparator(m_targetFolder))
        m_targetFolder += L'\\';

    const int cut = cabinetPath.ReverseFind(L'\\');
    const CStringA folder(cabinetPath.Left(cut + 1));
    CString cabinet = cabinetPath.Mid(cut + 1);
    if (cabinet.GetLength() < 2) {
        m_error.SetOwn(errorInvalidParameters);
        return false;
    }
    CurrentScope current(this);
    // A set is read cabinet by cabinet, each named by the one before; a name met before ends it.
    std::vector<CString> done;
    for (;;) {
        done.push_back(cabinet);
        m_nextCabinet.Empty();
        m_cabinetInfoSeen = false;
        if (!FDICopy(m_context.get(), CStringA(cabinet), folder, 0, OnNotify, nullptr, this))
            break;
        const auto seen = [this](const CString& name) { return name.CompareNoCase(m_nextCabinet) == 0; };
        if (m_nextCabinet.IsEmpty() || std::any_of(done.begin(), done.end(), seen))
            break;
        cabinet = m_nextCabinet;
    }
    DropOutputFile();
    return !m_error.HasFailed();
}

INT_PTR CExtract::OpenCabinet(const CString& name, int flags)
{
    int error = 0;
    const INT_PTR handle = m_files.Open(name, flags, _S_IREAD, error);
    if (handle == kInvalidHandle)
        return kInvalidHandle;
    if (!m_cabinets.Set(handle, 0)) {
        m_files.Close(handle, error);
        m_error.SetOwn(errorTooManyCabinets);
        return kInvalidHandle;
    }
    return handle;
}

UINT CExtract::ReadCabinet(INT_PTR handle, void* buffer, UINT count)
{
    if (m_cipher)
        return ReadEnciphered(handle, m_cabinets.GetPosition(handle), static_cast<BYTE*>(buffer), count);
    int error = 0;
    return m_files.Read(handle, buffer, count, error);
}

UINT CExtract::ReadEnciphered(INT_PTR handle, LONG position, BYTE* buffer, UINT count)
{
    constexpr LONGLONG kBlock = CDataCrypt::kBlockSize;
    if (position < 0 || count > UINT_MAX - 2 * kBlock)
        return kFailedCount;
    if (count == 0)
        return 0;
    const LONGLONG start = position / kBlock * kBlock;
    const LONGLONG end = (position + count - 1) / kBlock * kBlock + kBlock;
    const auto offset = static_cast<INT_PTR>(position - start);
    int error = 0;
    if (offset != 0 && m_files.Seek(handle, static_cast<LONG>(start), SEEK_SET, error) != start)
        return kFailedCount;
    CArray<BYTE, BYTE> blocks;
    blocks.SetSize(end - start);
    const UINT got = m_files.Read(handle, blocks.GetData(), static_cast<UINT>(blocks.GetSize()), error);
    if (got == kFailedCount)
        return kFailedCount;
    // Only the read that reaches the end of the file holds the padded last block.
    const bool final = got < blocks.GetSize();
    blocks.SetSize(got);
    if (!m_cipher->DecryptBuffer(blocks, final)) {
        m_error.SetOwn(errorCannotDecipher);
        return kFailedCount;
    }
    const INT_PTR available = std::max<INT_PTR>(blocks.GetSize() - offset, 0);
    const auto delivered = static_cast<UINT>(std::min<INT_PTR>(count, available));
    std::memcpy(buffer, blocks.GetData() + offset, delivered);
    // What another pass phrase deciphers is noise from its first bytes on.
    if (position == 0 && delivered >= sizeof kCabinetSignature
        && std::memcmp(buffer, kCabinetSignature, sizeof kCabinetSignature) != 0) {
        m_error.SetOwn(errorCannotDecipher);
        return kFailedCount;
    }
    const LONG next = position + static_cast<LONG>(delivered);
    if (m_files.Seek(handle, next, SEEK_SET, error) != next)
        return kFailedCount;
    m_cabinets.Set(handle, next);
    return delivered;
}

UINT CExtract::Write(INT_PTR handle, const void* buffer, UINT count)
{
    int error = 0;
    const UINT written = m_files.Write(handle, buffer, count, error);
    if (written != count)
        m_error.SetOwn(FDIERROR_TARGET_FILE, error);
    return written;
}

int CExtract::Close(INT_PTR handle)
{
    if (handle == 0 || handle == kInvalidHandle)
        return 0;
    int error = 0;
    const int result = m_files.Close(handle, error);
    if (handle == m_outputHandle)
        m_outputHandle = 0;
    m_cabinets.Remove(handle);
    return result;
}

LONG CExtract::Seek(INT_PTR handle, LONG offset, int origin)
{
    int error = 0;
    const LONG position = m_files.Seek(handle, offset, origin, error);
    if (position >= 0 && m_cabinets.Find(handle) >= 0)
        m_cabinets.Set(handle, position);
    return position;
}

INT_PTR CExtract::StartFile(const FDINOTIFICATION& notification)
{
    const CString name = DecodeName(notification.psz1, notification.attribs);
    if (!IsNameInsideTarget(name)) {
        m_error.SetOwn(errorNameOutsideTarget);
        return kInvalidHandle;
    }
    const bool onDisk = !m_files.IsInMemory();
    if (onDisk && MeetsLinkBelow(m_targetFolder, name)) {
        m_error.SetOwn(errorLinkInTarget);
        return kInvalidHandle;
    }
    const CString path = m_targetFolder + name;
    if (const int error = m_files.CreateFolder(m_targetFolder + name.Left(LastSeparator(name) + 1))) {
        m_error.SetOwn(FDIERROR_TARGET_FILE, error);
        return kInvalidHandle;
    }
    // A read-only file of an earlier extraction is overwritten.
    if (onDisk && GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES)
        SetFileAttributes(path, FILE_ATTRIBUTE_NORMAL);
    int error = 0;
    const INT_PTR handle = m_files.Open(path, _O_BINARY | _O_CREAT | _O_TRUNC | _O_WRONLY | _O_SEQUENTIAL,
                                        _S_IREAD | _S_IWRITE, error);
    if (handle == kInvalidHandle) {
        m_error.SetOwn(FDIERROR_TARGET_FILE, error);
        return kInvalidHandle;
    }
    m_outputHandle = handle;
    m_outputPath = path;
    return handle;
}

void CExtract::FinishFile(const FDINOTIFICATION& notification)
{
    Close(notification.hf);
    const CString path = m_outputPath;
    m_outputPath.Empty();  // complete: kept whatever happens next
    if (m_files.IsInMemory())
        return;
    FILETIME stored;
    if (FileTimeFromDosDateTime(notification.date, notification.time, stored)) {
        FILETIME utc = stored;
        if (!(notification.attribs & kAttributeUtcTime))
            LocalFileTimeToFileTime(&stored, &utc);
        SetLastWriteTime(path, utc);
    }
    SetFileAttributes(path, notification.attribs & kFileAttributesKept);
}

void CExtract::DropOutputFile()
{
    Close(m_outputHandle);
    if (m_outputPath.IsEmpty())
        return;
    int error = 0;
    m_files.Delete(m_outputPath, error);
    m_outputPath.Empty();
}

void* CExtract::OnAlloc(ULONG size)
{
    return std::malloc(size);
}

void CExtract::OnFree(void* memory)
{
    std::free(memory);
}

INT_PTR CExtract::OnOpen(const char* name, int flags, int)
{
    return s_current->OpenCabinet(CString(name), flags);
}

UINT CExtract::OnRead(INT_PTR handle, void* buffer, UINT count)
{
    return s_current->ReadCabinet(handle, buffer, count);
}

UINT CExtract::OnWrite(INT_PTR handle, void* buffer, UINT count)
{
    return s_current->Write(handle, buffer, count);
}

int CExtract::OnClose(INT_PTR handle)
{
    return s_current->Close(handle);
}

LONG CExtract::OnSeek(INT_PTR handle, LONG offset, int origin)
{
    return s_current->Seek(handle, offset, origin);
}

INT_PTR CExtract::OnNotify(FDINOTIFICATIONTYPE type, PFDINOTIFICATION notification)
{
    CExtract& engine = *static_cast<CExtract*>(notification->pv);
    switch (type) {
    case fdintCABINET_INFO:
        // The first is of the cabinet FDICopy was given; others, of cabinets it went on into.
        if (!engine.m_cabinetInfoSeen)
            engine.m_nextCabinet = CString(notification->psz1);
        engine.m_cabinetInfoSeen = true;
        return 0;
    case fdintCOPY_FILE:
        return engine.StartFile(*notification);
    case fdintCLOSE_FILE_INFO:
        engine.FinishFile(*notification);
        return TRUE;
    case fdintNEXT_CABINET:
        if (notification->fdie != FDIERROR_NONE) {
            engine.m_error.SetOwn(notification->fdie);
            return -1;
        }
        return 0;
    case fdintPARTIAL_FILE:
    case fdintENUMERATE:
        return 0;
    }
    return 0;
}

}  // namespace Cabinet
