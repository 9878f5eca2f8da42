#include "foundation/container/DataContainerFile.h"

#include "foundation/cabinet/UtilCabinetCompress.h"
#include "foundation/cabinet/UtilCabinetExtract.h"
#include "foundation/files/UtilFileInfo.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/text/DataTextEncoding.h"
#include "foundation/text/DataTextFile.h"
#include "foundation/text/UtilFileException.h"
#include "platform/mfc/files/Archive.h"
#include "platform/mfc/files/ArchiveException.h"
#include "platform/mfc/files/File.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/files/FileSystem.h"
#include "platform/win/NativePath.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr LPCTSTR kPartSuffix = L".xmlz";
constexpr int kPartSuffixLength = 5;
// The scratch names of the XML text in a part's cabinet, of the text being packed and of the cabinet
// packed, which cannot take a part's name: the cabinet library allows fewer characters.
constexpr LPCTSTR kScratchXml = L"xml";
constexpr LPCTSTR kScratchRawXml = L"xmlraw";
constexpr LPCTSTR kScratchCabinet = L"part.xmlz";
constexpr LPCTSTR kSaveSuffix = L".saving";

constexpr BYTE kWrittenFormat = 9;
constexpr DWORD kHeaderSize = 8;
constexpr DWORD kMaxEntries = 0x00FFFFFF;
constexpr DWORD kSegmentFieldsSize = 12;  // data length, capacity, link
constexpr INT_PTR kSegmentsOfRestructuredPart = 5;
constexpr UINT kCopyGrowBytes = 1024;
constexpr int kStreamBufferSize = 4096;
// Data is copied and filler skipped in pieces of this size, so nothing is allocated for a length that
// the stream does not back with bytes.
constexpr UINT kPieceSize = 64 * 1024;
constexpr UINT kMaxMessageLength = 1024;
constexpr UINT kProbeLineLength = 128;

CString PartName(const CString& name)
{
    return name.Right(kPartSuffixLength) == kPartSuffix ? name : name + kPartSuffix;
}

bool IsStorableName(const CString& name)
{
    if (name.IsEmpty() || name.GetLength() > CDataContainerFile::kMaxNameLength)
        return false;
    const LPCTSTR characters = name;
    return std::all_of(characters, characters + name.GetLength(),
                       [](wchar_t ch) { return ch >= 0x01 && ch <= 0xFF; });
}

// Masks or unmasks UTF-16 little-endian units in place.
void ApplyNameMask(std::string& units)
{
    for (std::size_t at = 0; at + 1 < units.size(); at += 2) {
        units[at] = static_cast<char>(units[at] ^ (CDataContainerFile::kNameMask & 0xFF));
        units[at + 1] = static_cast<char>(units[at + 1] ^ (CDataContainerFile::kNameMask >> 8));
    }
}

CDataContainerFileHeader HeaderFromBytes(const BYTE (&bytes)[kHeaderSize])
{
    CDataContainerFileHeader header;
    header.format = bytes[0];
    std::copy(bytes + 1, bytes + 4, header.ignored);
    header.countAndFlags = bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (static_cast<DWORD>(bytes[7]) << 24);
    return header;
}

void LogError(CUtilLogParam what, CUtilLogParam subject, CUtilLogParam link, CUtilLogParam detail)
{
    WriteLog4(g_logsTrace, 1, CString(), what, subject, link, detail);
    WriteLog4(g_logsFile, kLogError, CString(), what, subject, link, detail);
}

bool ParseText(CFile& file, CDataXml::xml_parser& parser)
{
    CDataTextFileRead reader(&file, textEncodingDetect, textLineEndsAny);
    return parser.parse_stream(reader, CDataXml::parse_keep_options);
}

// What a thread keeps from one part it reads to the next: the copy of the packed bytes, which frees
// the container's lock for the unpacking, and the cabinet reader with the scratch files it unpacks
// into, whose set-up and fresh memory were much of reading a small part. The reader is made again for
// another password, and after a part that did not unpack.
class PartReader {
public:
    static PartReader& OfThisThread()
    {
        thread_local PartReader reader;
        return reader;
    }

    // Made outside the container's lock: a thread's first large block may first gather every small one
    // freed before it, which took tens of milliseconds that the other readers waited through.
    bool HasRoomFor(UINT length) const { return length <= m_packed.capacity(); }
    void MakeRoomFor(UINT length) { m_packed.reserve(length); }
    // The bytes stay the caller's.
    void KeepPacked(const BYTE* bytes, UINT length) { m_packed.assign(bytes, bytes + length); }
    const std::vector<BYTE>& GetPacked() const { return m_packed; }

    // The XML of the bytes kept, and the length of its text; without a document when they do not
    // unpack with the password. `unpacked` is false also for a text that does not parse.
    CDataMemoryXml Unpack(const CString& password, std::size_t& textLength, bool& unpacked)
    {
        if (!m_extract || password != m_password) {
            m_extract.reset();
            m_extract = std::make_unique<CUtilCabinetExtract>(password, true, &m_scratch);
            m_password = password;
        }
        unpacked = m_extract->ExtractMemory(m_packed.data(), static_cast<UINT>(m_packed.size()), CString());
        if (!unpacked)
            m_extract.reset();
        CDataMemoryXml xml;
        textLength = 0;
        CDataMemoryFile* text = m_scratch.GetFile(kScratchXml);
        if (text != nullptr) {
            textLength = static_cast<std::size_t>(text->GetLength());
            unpacked = ParseText(*text, xml.CreateEmpty()) && unpacked;
        } else {
            unpacked = false;
        }
        // Each part is unpacked apart, so that no name stored in one cabinet can meet another's files.
        m_scratch.RemoveAll();
        return xml;
    }

private:
    std::vector<BYTE> m_packed;
    CString m_password;
    CDataMemoryFiles m_scratch;
    std::unique_ptr<CUtilCabinetExtract> m_extract;  // destroyed before the files it unpacks into
};

// The target's memory is grown first, so running out of it leaves the target as it was.
void CopyContents(CDataMemoryFile& source, CDataMemoryFile& target)
{
    UINT length = 0;
    const BYTE* bytes = source.GetBuffer(length);
    if (length > target.GetLength())
        target.SetLength(length);
    target.SeekToBegin();
    target.Write(bytes, length);
    target.SetLength(length);
    target.SeekToBegin();
}

// Reads the stored form forwards, counting the bytes taken from the header's first byte on.
class ContainerReader {
public:
    enum class NameBlock { read, abandoned, end };

    explicit ContainerReader(CArchive& archive) : m_archive(archive) {}

    ULONGLONG GetPosition() const { return m_position; }
    bool IsCorrupt() const { return m_corrupt; }
    void MarkCorrupt() { m_corrupt = true; }

    CDataContainerFileHeader ReadHeader()
    {
        BYTE bytes[kHeaderSize] = {};
        if (Take(bytes, kHeaderSize) < kHeaderSize)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        return HeaderFromBytes(bytes);
    }

    // Passes over words that start no plausible name block. Abandoned: a unit was not masked, and the
    // reading goes on after it. A name that unmasks to nothing names no part and is abandoned too.
    NameBlock ReadNameBlock(CString& name)
    {
        WORD length = 0;
        if (!ReadWord(length))
            return NameBlock::end;
        for (;;) {
            if (length >= 1 && length <= CDataContainerFile::kMaxNameLength) {
                WORD zero = 0;
                if (!ReadWord(zero))
                    return NameBlock::end;
                if (zero == 0)
                    break;
                // The word that should be 0 may itself start the block.
                m_corrupt = true;
                length = zero;
                continue;
            }
            m_corrupt = true;
            if (!ReadWord(length))
                return NameBlock::end;
        }
        std::string units;
        for (WORD unit = 0; length > 0; --length) {
            if (!ReadWord(unit))
                return NameBlock::end;
            if ((unit & 0xFF00) != (CDataContainerFile::kNameMask & 0xFF00)) {
                m_corrupt = true;
                return NameBlock::abandoned;
            }
            units += static_cast<char>(unit & 0xFF);
            units += static_cast<char>(unit >> 8);
        }
        ApplyNameMask(units);
        for (std::size_t at = 0; at < units.size(); at += 2) {
            if (units[at] == 0 && units[at + 1] == 0) {
                units.resize(at);
                break;
            }
        }
        if (units.empty()) {
            m_corrupt = true;
            return NameBlock::abandoned;
        }
        name = DecodeText(units, textEncodingUtf16LittleEndian);
        return NameBlock::read;
    }

    // The end of the stream inside the value throws.
    DWORD ReadDword()
    {
        DWORD value = 0;
        m_archive >> value;
        m_position += sizeof value;
        return value;
    }

    // Appends what the stream holds of the next `length` bytes; false when it held fewer.
    bool CopyTo(CFile& target, DWORD length)
    {
        return Pass(length, [&target](const BYTE* bytes, UINT count) { target.Write(bytes, count); });
    }

    void Skip(DWORD length)
    {
        Pass(length, [](const BYTE*, UINT) {});
    }

private:
    // False when fewer than 2 bytes are left.
    bool ReadWord(WORD& value)
    {
        BYTE bytes[2] = {};
        if (Take(bytes, 2) < 2)
            return false;
        value = static_cast<WORD>(bytes[0] | (bytes[1] << 8));
        return true;
    }

    UINT Take(BYTE* bytes, UINT count)
    {
        const UINT taken = m_archive.Read(bytes, count);
        m_position += taken;
        return taken;
    }

    bool Pass(DWORD length, const std::function<void(const BYTE*, UINT)>& use)
    {
        if (length > 0 && m_piece.empty())
            m_piece.resize(kPieceSize);
        while (length > 0) {
            const UINT wanted = std::min<DWORD>(length, kPieceSize);
            const UINT taken = Take(m_piece.data(), wanted);
            use(m_piece.data(), taken);
            if (taken < wanted)
                return false;
            length -= taken;
        }
        return true;
    }

    CArchive& m_archive;
    ULONGLONG m_position = 0;
    bool m_corrupt = false;
    std::vector<BYTE> m_piece;
};

// Zeroes the header and the thread's file error record; false, the record telling why, for a file that
// is missing or smaller than the minimum.
bool StartProbe(const CString& path, CDataContainerFileHeader& header, ULONGLONG minimumSize)
{
    header = CDataContainerFileHeader();
    ClearFileException();
    if (!FileExistsMinSize(path, 0)) {
        SetFileException(CFileException(CFileException::fileNotFound, -1, path));
        return false;
    }
    if (GetFileSize64(path) < minimumSize) {
        SetFileException(CFileException(CFileException::invalidFile, -1, path));
        return false;
    }
    return true;
}

// Opens the file for reading, with others reading and writing it too, and reads it; a failure is
// logged, marked in the header and kept in the thread's file error record.
bool ReadProbed(const CString& path, CDataContainerFileHeader& header, const std::function<void(CFile&)>& read)
{
    const auto fail = [&](const CFileException& failure) {
        WriteLog4(g_logsFile, kLogError, CString(), L"Could not open the file", path, L"last error is", GetLastError());
        header.SetFlag(CDataContainerFileHeader::kFlagOpenFailed);
        SetFileException(failure);
        return false;
    };
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone, &error))
        return fail(error);
    try {
        read(file);
    } catch (CFileException* failure) {
        fail(*failure);
        failure->Delete();
        return false;
    }
    return true;
}

// Renames over an existing target in one step.
bool ReplaceFile(const CString& source, const CString& target, CFileException& error)
{
    const auto from = NativePathFromWindows(source);
    const auto to = NativePathFromWindows(target);
    std::error_code failure;
    if (from && to) {
        std::filesystem::rename(*from, *to, failure);
        if (!failure)
            return true;
        SetLastError(Win32ErrorFromErrno(failure.value()));
    }
    error.m_lOsError = static_cast<LONG>(GetLastError());
    error.m_cause = CFileException::OsErrorToException(error.m_lOsError);
    error.m_strFileName = target;
    return false;
}

}  // namespace

void CDataContainerFile::SetPassword(const CString& password, bool flag)
{
    CUtilThreadSafeLock guard(this);
    m_password = password;
    m_passwordFlag = flag;
}

bool CDataContainerFile::ReadFromFile(const CString& path)
{
    CUtilThreadSafeLock guard(this);
    m_path = path;
    if (!FileExistsMinSize(path, 0))
        return false;
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone, &error)) {
        RecordFailure(L"Could not load the file", path, error);
        return false;
    }
    try {
        CArchive archive(&file, CArchive::load, kStreamBufferSize);
        return ReadFrom(archive) != kRefused;
    } catch (CFileException* failure) {
        RecordFailure(L"Could not load the file", path, *failure);
        failure->Delete();
    } catch (CArchiveException* failure) {
        RecordFailure(L"Could not load the file", path, *failure);
        failure->Delete();
    }
    return false;
}

DWORD CDataContainerFile::ReadFrom(CArchive& archive)
{
    CUtilThreadSafeLock guard(this);
    RemoveAll();
    m_structureChanged = false;
    m_unreadablePart = false;
    m_damaged = true;  // until every entry is read, also when the stream breaks off with a throw
    ContainerReader reader(archive);
    const CDataContainerFileHeader header = reader.ReadHeader();
    if (!header.IsAcceptedFormat()) {
        m_damaged = false;
        return kRefused;
    }

    const DWORD count = header.GetEntryCount();
    DWORD finished = 0;
    bool cutShort = false;  // a part lacks data that its segment promised
    std::unordered_map<ULONGLONG, CDataContainerSubFile*> pendingLinks;
    while (finished < count) {
        CDataContainerSubFile* part = nullptr;
        if (const auto pending = pendingLinks.find(reader.GetPosition()); pending != pendingLinks.end()) {
            part = pending->second;
            pendingLinks.erase(pending);
        } else {
            CString name;
            const ContainerReader::NameBlock block = reader.ReadNameBlock(name);
            if (block == ContainerReader::NameBlock::end) {
                reader.MarkCorrupt();
                break;
            }
            if (block == ContainerReader::NameBlock::abandoned)
                continue;
            part = GetPart(name, true);
        }
        CDataContainerFileSegment segment;
        segment.position = static_cast<DWORD>(reader.GetPosition());
        segment.dataLength = reader.ReadDword();
        segment.capacity = reader.ReadDword();
        segment.link = reader.ReadDword();
        part->m_segments.AddTail(segment);
        if (part->m_segments.GetCount() >= kSegmentsOfRestructuredPart)
            m_structureChanged = true;
        if (!reader.CopyTo(*part, segment.dataLength)) {
            reader.MarkCorrupt();
            cutShort = true;
        }
        if (segment.capacity > segment.dataLength)
            reader.Skip(segment.capacity - segment.dataLength);
        else if (segment.capacity < segment.dataLength)
            reader.MarkCorrupt();  // no writer makes one; what follows is read where it lies
        if (segment.link == CDataContainerFileSegment::kLastSegment)
            ++finished;
        else
            pendingLinks[segment.link] = part;
    }

    if (reader.IsCorrupt())
        LogError(L"Corrupt file. Read", static_cast<ULONG>(finished), L"/", static_cast<ULONG>(count));
    m_damaged = cutShort || finished < count;
    RewindAll();
    return static_cast<DWORD>(std::min<ULONGLONG>(reader.GetPosition(), kRefused - 1));
}

DWORD CDataContainerFile::WriteTo(CArchive& archive)
{
    CUtilThreadSafeLock guard(this);
    CStringList listed;
    ListFiles(CString(), listed, false, false);
    std::vector<CString> names;
    for (POSITION position = listed.GetHeadPosition(); position;)
        names.push_back(listed.GetNext(position));
    std::sort(names.begin(), names.end());
    if (names.size() > kMaxEntries)
        return kRefused;
    ULONGLONG total = kHeaderSize;
    for (const CString& name : names) {
        if (!IsStorableName(name))
            return kRefused;
        total += 4 + 2 * name.GetLength() + kSegmentFieldsSize + GetPart(name)->GetLength();
    }
    if (total >= kRefused)
        return kRefused;

    archive << static_cast<BYTE>(kWrittenFormat) << static_cast<BYTE>(0) << static_cast<BYTE>(0)
            << static_cast<BYTE>(0) << static_cast<DWORD>(names.size());
    for (const CString& name : names) {
        std::string units = EncodeText(name, textEncodingUtf16LittleEndian);
        ApplyNameMask(units);
        UINT length = 0;
        const BYTE* bytes = GetPart(name)->GetBuffer(length);
        archive << static_cast<WORD>(name.GetLength()) << static_cast<WORD>(0);
        archive.Write(units.data(), static_cast<UINT>(units.size()));
        archive << static_cast<DWORD>(length) << static_cast<DWORD>(length) << CDataContainerFileSegment::kLastSegment;
        archive.Write(bytes, length);
    }
    return static_cast<DWORD>(total);
}

bool CDataContainerFile::WriteToFile(const CString& path)
{
    CUtilThreadSafeLock guard(this);
    constexpr LPCTSTR kFailure = L"Could not save the file";
    const CString temporary = path + kSaveSuffix;
    CFileException error;
    std::unique_ptr<CFile> file = CreateSaveFile(temporary, error);
    if (!file) {
        RecordFailure(kFailure, path, error);
        return false;
    }
    bool saved = false;
    try {
        CArchive archive(file.get(), CArchive::store, kStreamBufferSize);
        const bool complete = WriteTo(archive) != kRefused;
        archive.Close();
        file->Flush();
        file->Close();
        if (!complete)
            RecordFailure(kFailure, path, CFileException(CFileException::genericException, -1, path));
        else if (!ReplaceFile(temporary, path, error))
            RecordFailure(kFailure, path, error);
        else
            saved = true;
    } catch (CFileException* failure) {
        RecordFailure(kFailure, path, *failure);
        failure->Delete();
    } catch (CArchiveException* failure) {
        RecordFailure(kFailure, path, *failure);
        failure->Delete();
    }
    if (!saved) {
        file.reset();
        ::DeleteFile(temporary);
    }
    return saved;
}

CDataMemoryXml CDataContainerFile::ReadXml(const CString& name)
{
    return ReadPart(name, nullptr);
}

CDataMemoryXml CDataContainerFile::ReadPart(const CString& name, CDataContainerReadAhead::Part* kept)
{
    // Only the look-up of the part and the copy of its packed bytes hold the lock: the unpacking and the
    // parse, the bulk of a read, run beside those of other threads.
    PartReader& reader = PartReader::OfThisThread();
    const CString stored = PartName(name);
    CString password;
    for (;;) {
        UINT length = 0;
        {
            CUtilThreadSafeLock guard(this);
            CDataContainerSubFile* part = GetPart(stored);
            if (!part)
                return CDataMemoryXml();
            const BYTE* bytes = part->GetBuffer(length);
            if (kept == nullptr && m_readAhead != nullptr) {
                if (std::optional<CDataMemoryXml> xml = m_readAhead->Take(stored, {bytes, length}, m_password))
                    return *std::move(xml);
            }
            if (reader.HasRoomFor(length)) {
                reader.KeepPacked(bytes, length);
                password = m_password;
                break;
            }
        }
        // Looked up again: the part may have been written meanwhile.
        reader.MakeRoomFor(length);
    }
    std::size_t textLength = 0;
    bool unpacked = false;
    CDataMemoryXml xml = reader.Unpack(password, textLength, unpacked);
    if (!unpacked)
        m_unreadablePart = true;
    if (kept != nullptr) {
        kept->name = stored;
        kept->packed = reader.GetPacked();
        kept->password = password;
        kept->textLength = textLength;
    }
    return xml;
}

bool CDataContainerFile::WriteXml(const CDataMemoryXml& xml, const CString& name)
{
    return WriteXmlNode(xml.GetRootElement(), name);
}

bool CDataContainerFile::WriteXmlNode(CDataXml::xml_node node, const CString& name)
{
    if (node.empty())
        return false;
    const CString partName = PartName(name.IsEmpty() ? CString(node.name_or_empty()) : name);
    if (!IsStorableName(partName))
        return false;

    CUtilThreadSafeLock guard(this);
    CDataMemoryFiles scratch;
    {
        CUtilCabinetCompress cabinet(kScratchCabinet, m_password, true, true, &scratch);
        CDataMemoryFile* raw = scratch.GetFile(kScratchRawXml, true);
        {
            CDataTextFileWrite writer(raw, textEncodingUtf8, true);
            node.write_to(writer, L'\t', true);
            writer.Flush();
        }
        UINT length = 0;
        const BYTE* text = raw->GetBuffer(length);
        if (!cabinet.AddMemoryFile(text, length, kScratchXml, true) || !cabinet.CloseCabinet())
            return false;
    }
    // Only a whole new part takes the old one's place, which keeps its segments.
    CDataContainerSubFile* part = GetPart(partName, true);
    CopyContents(*scratch.GetFile(kScratchCabinet), *part);
    part->m_modified = true;
    return true;
}

bool CDataContainerFile::WriteEmptyXml(const CString& rootName)
{
    CDataMemoryXml xml;
    xml.CreateRoot(rootName);
    return WriteXml(xml, CString());
}

void CDataContainerFile::DeleteXml(const CString& name)
{
    CUtilThreadSafeLock guard(this);
    DeleteFile(PartName(name));
    m_structureChanged = true;
}

void CDataContainerFile::DeleteXmlList(const CStringList& names)
{
    CUtilThreadSafeLock guard(this);
    for (POSITION position = names.GetHeadPosition(); position;)
        DeleteXml(names.GetNext(position));
}

bool CDataContainerFile::RenameXml(const CString& oldName, const CString& newName)
{
    const CString from = PartName(oldName);
    const CString to = PartName(newName);
    CUtilThreadSafeLock guard(this);
    CDataContainerSubFile* source = GetPart(from);
    if (!source || !IsStorableName(to))
        return false;
    if (from == to)
        return true;
    DeleteFile(to);
    CDataContainerSubFile* target = GetPart(to, true, kCopyGrowBytes);
    CopyContents(*source, *target);
    target->m_segments.AddTail(&source->m_segments);
    target->m_modified = source->m_modified;
    DeleteFile(from);
    m_structureChanged = true;
    return true;
}

bool CDataContainerFile::CopyXml(const CString& sourceName, const CString& targetName)
{
    const CString from = PartName(sourceName);
    const CString to = PartName(targetName);
    CUtilThreadSafeLock guard(this);
    CDataContainerSubFile* source = GetPart(from);
    if (!source || !IsStorableName(to))
        return false;
    CDataContainerSubFile* target = GetPart(to, true, kCopyGrowBytes);
    if (target != source)
        CopyContents(*source, *target);
    target->m_modified = true;
    return true;
}

void CDataContainerFile::Clear()
{
    CUtilThreadSafeLock guard(this);
    RemoveAll();
    m_structureChanged = true;
}

void CDataContainerFile::MoveAllTo(CDataMemoryFiles& target)
{
    CUtilThreadSafeLock guard(this);
    CDataMemoryFiles::MoveAllTo(target);
    m_structureChanged = true;
}

void CDataContainerFile::CopyTo(CDataContainerFile& target)
{
    if (&target == this)
        return;
    // The container at the lower address is locked first, so that two copies the other way round
    // cannot wait for each other.
    const bool sourceFirst = std::less<const CDataContainerFile*>()(this, &target);
    CUtilThreadSafeLock first(sourceFirst ? *this : target);
    CUtilThreadSafeLock second(sourceFirst ? target : *this);
    CStringList names;
    ListFiles(CString(), names, false, false);
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;) {
        const CString& name = names.GetNext(pos);
        CDataContainerSubFile* copy = target.GetPart(name, true, kCopyGrowBytes);
        CopyContents(*GetPart(name), *copy);
        copy->m_modified = true;
    }
}

bool CDataContainerFile::ReadContainerFileHeader(const CString& path, CDataContainerFileHeader& header)
{
    if (!StartProbe(path, header, kHeaderSize))
        return false;
    const bool read = ReadProbed(path, header, [&header](CFile& file) {
        BYTE bytes[kHeaderSize] = {};
        if (file.Read(bytes, kHeaderSize) == kHeaderSize)
            header = HeaderFromBytes(bytes);
    });
    return read && header.IsAcceptedFormat();
}

bool CDataContainerFile::ReadXmlFileHeader(const CString& path, CDataContainerFileHeader& header)
{
    if (!StartProbe(path, header, 0))
        return false;
    char line[kProbeLineLength + 1] = {};
    const bool read = ReadProbed(path, header, [&line](CFile& file) {
        const UINT count = file.Read(line, kProbeLineLength);
        // Only the first line counts: what followed its line feed is as if never read.
        if (auto* lineFeed = static_cast<char*>(std::memchr(line, '\n', count)))
            std::fill(lineFeed + 1, line + count, '\0');
    });
    if (!read)
        return false;
    if (std::strstr(line, "merova")) {
        header.format = 9;
        header.SetFlag(CDataContainerFileHeader::kFlagPlainXml);
    } else {
        header.format = std::any_of(line, line + kProbeLineLength, [](char byte) { return byte != 0; }) ? 9 : 0;
    }
    return header.IsAcceptedFormat();
}

bool CDataContainerFile::LoadSinglePartFile(const CString& path, const CString& password, bool plain,
                                            CDataXml::xml_parser& parser)
{
    if (plain)
        return parser.parse_file(path);
    CDataMemoryFiles scratch;
    CUtilCabinetExtract extract(password, true, &scratch);
    extract.ExtractFile(path, CString());
    CDataMemoryFile* text = scratch.GetFile(kScratchXml);
    if (!text) {
        parser.clear();
        return false;
    }
    return ParseText(*text, parser);
}

std::unique_ptr<CDataMemoryFile> CDataContainerFile::CreateFile(const CString& name, UINT growBytes)
{
    return std::make_unique<CDataContainerSubFile>(name, growBytes);
}

std::unique_ptr<CFile> CDataContainerFile::CreateSaveFile(const CString& path, CFileException& error)
{
    auto file = std::make_unique<CFile>();
    if (!file->Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite, &error))
        return nullptr;
    return file;
}

CDataContainerSubFile* CDataContainerFile::GetPart(const CString& name, bool create, UINT growBytes)
{
    return static_cast<CDataContainerSubFile*>(GetFile(name, create, growBytes));
}

void CDataContainerFile::RecordFailure(LPCTSTR what, const CString& path, const CException& failure)
{
    wchar_t message[kMaxMessageLength + 1] = {};
    failure.GetErrorMessage(message, kMaxMessageLength + 1);
    LogError(what, path, L"error was:", message);
    if (const auto* fileFailure = dynamic_cast<const CFileException*>(&failure)) {
        m_lastError.m_cause = fileFailure->m_cause;
        m_lastError.m_lOsError = fileFailure->m_lOsError;
        m_lastError.m_strFileName = fileFailure->m_strFileName;
        m_lastSystemError = 0;
    } else {
        m_lastError.m_cause = CFileException::none;
        m_lastError.m_lOsError = -1;
        m_lastError.m_strFileName.Empty();
        m_lastSystemError = GetLastError();
    }
}
