#include "platform/cab/CabinetWriter.h"

#include "platform/cab/CabinetCall.h"

#include <algorithm>
#include <cstring>
#include <optional>

using namespace CabinetFormat;

namespace {

// The most bytes a cabinet's size and offsets may reach: the callbacks seek with LONG offsets.
constexpr ULONGLONG kMaxCabinetSize = 0x7FFFFFFF;

bool Terminated(const char* text, std::size_t size)
{
    return std::memchr(text, 0, size) != nullptr;
}

bool NamesTerminated(const CCAB& description)
{
    return Terminated(description.szDisk, sizeof description.szDisk) &&
           Terminated(description.szCab, sizeof description.szCab) &&
           Terminated(description.szCabPath, sizeof description.szCabPath);
}

const CCAB& Checked(const CCAB& description)
{
    if (description.cbReserveCFHeader || description.cbReserveCFFolder || description.cbReserveCFData ||
        description.fFailOnIncompressible || !NamesTerminated(description))
        throw CabinetFailure{FCIERR_CAB_FORMAT_LIMIT};
    return description;
}

// The names of a neighbour in a set, as a header holds them: cabinet, then disk, each terminated.
ULONGLONG NamesSize(const CCAB* neighbour)
{
    return neighbour ? std::strlen(neighbour->szCab) + 1 + std::strlen(neighbour->szDisk) + 1 : 0;
}

BYTE* PutText(BYTE* out, const char* text)
{
    const std::size_t size = std::strlen(text) + 1;
    std::memcpy(out, text, size);
    return out + size;
}

}  // namespace

CabinetWriter::CabinetWriter(const Callbacks& callbacks, const CCAB& description, PERF errors)
    : m_filePlaced(callbacks.filePlaced),
      m_errors(errors),
      m_files(callbacks.files),
      m_memory(callbacks.alloc, callbacks.free, FCIERR_ALLOC_FAIL),
      m_description(Checked(description)),
      m_compressor(m_memory),
      m_temp(m_files, callbacks.tempFile, &m_memory),
      m_content(&m_memory)
{
}

void CabinetWriter::AddFile(const char* source, const char* name, bool execute, PFNFCISTATUS status,
                            PFNFCIGETOPENINFO openInfo, TCOMP type)
{
    if (type != tcompTYPE_NONE && type != tcompTYPE_MSZIP)
        throw CabinetFailure{FCIERR_BAD_COMPR_TYPE};
    if (std::strlen(name) + 1 > CB_MAX_FILENAME)
        throw CabinetFailure{FCIERR_CAB_FORMAT_LIMIT};
    PendingFile file{std::pmr::string(name, &m_memory)};
    int err = 0;
    WriterFile input(m_files, openInfo(source, &file.date, &file.time, &file.attribs, &err, m_files.UserData()));
    if (!input.IsOpen())
        throw CabinetFailure{FCIERR_OPEN_SRC, err};
    if (execute)
        file.attribs |= _A_EXEC;

    // Where the set may be cut into several cabinets, each file has a folder of its own: a folder that
    // goes on in the next cabinet then carries one file, the same at each cut, which is how readers
    // that join a folder's parts by the files at its first cut read it.
    if (m_folderOpen) {
        const PendingFolder& folder = m_content.folders.back();
        if (folder.type != type || folder.compressedSize >= m_description.cbFolderThresh ||
            m_description.cb < kMaxCabinetSize)
            FlushFolder(status);
    }
    if (!m_folderOpen)
        OpenFolder(type);
    file.folder = static_cast<DWORD>(m_content.folders.size() - 1);
    file.offset = m_content.folders.back().blockCount * kBlockSize + m_blockSize;
    for (;;) {
        // A full block is committed only when more bytes follow, or with its folder: after a failure to
        // commit it, the next file tries again.
        if (m_blockSize == kBlockSize)
            CommitBlock(status);
        const UINT read =
            m_files.Read(input.Handle(), m_block + m_blockSize, kBlockSize - m_blockSize, FCIERR_READ_SRC);
        if (read == 0)
            break;
        m_blockSize += read;
        file.size += read;
    }
    // The source has given all its bytes; a failure to close it loses nothing.
    input.TryClose();
    m_content.files.push_back(std::move(file));
    ++m_content.folders.back().fileCount;
}

void CabinetWriter::FlushFolder(PFNFCISTATUS status)
{
    if (!m_folderOpen)
        return;
    if (m_blockSize > 0)
        CommitBlock(status);
    m_folderOpen = false;
}

void CabinetWriter::FlushCabinet(PFNFCIGETNEXTCABINET nextCabinet, PFNFCISTATUS status)
{
    FlushFolder(status);
    CCAB current = m_description;
    if (!m_named)
        NameNextCabinet(current, nextCabinet, m_lastCabinetSize);
    const CabinetLayout layout(m_content, &m_memory);
    LayoutCursor start;
    std::optional<CCAB> previous;
    for (USHORT index = 0;; ++index) {
        const CCAB* before = previous ? &*previous : nullptr;
        const ULONGLONG limit = std::min<ULONGLONG>(current.cb, kMaxCabinetSize);
        const ULONGLONG header = kHeaderSize + NamesSize(before);
        CabinetPlan plan = layout.Plan(start, header, limit);
        if (plan.complete) {
            WriteCabinet(plan, current, index, before, nullptr, status);
            m_lastCabinetSize = plan.size;
            break;
        }
        if (index == kMaxCount - 1)
            throw CabinetFailure{FCIERR_CAB_FORMAT_LIMIT};
        // With the names of the next cabinet in its header, this one holds a little less.
        CCAB next = current;
        NameNextCabinet(next, nextCabinet, plan.size);
        plan = layout.Plan(start, header + NamesSize(&next), limit);
        WriteCabinet(plan, current, index, before, &next, status);
        previous = current;
        current = next;
        start = plan.end;
    }
    m_description = current;
    m_named = false;
    m_content.folders.clear();
    m_content.blocks.clear();
    m_content.files.clear();
    m_temp.Rewind();
}

void CabinetWriter::OpenFolder(TCOMP type)
{
    PendingFolder folder;
    folder.type = type;
    folder.firstBlock = static_cast<DWORD>(m_content.blocks.size());
    folder.firstFile = static_cast<DWORD>(m_content.files.size());
    m_content.folders.push_back(folder);
    m_folderOpen = true;
    m_compressor.StartFolder();
}

void CabinetWriter::CommitBlock(PFNFCISTATUS status)
{
    PendingFolder& folder = m_content.folders.back();
    if (folder.blockCount == kMaxCount)
        throw CabinetFailure{FCIERR_CAB_FORMAT_LIMIT};
    // Nothing changes before the block's bytes are kept, so that a failure can be tried again.
    m_content.blocks.reserve(m_content.blocks.size() + 1);
    const std::span<const BYTE> block(m_block, m_blockSize);
    const bool compress = folder.type == tcompTYPE_MSZIP;
    const BYTE* bytes = compress ? m_data : m_block;
    const UINT size = compress ? static_cast<UINT>(m_compressor.Compress(block, m_data)) : m_blockSize;
    const ULONGLONG offset = m_temp.Append(bytes, size);
    m_content.blocks.push_back({offset, size, m_blockSize});
    if (compress)
        m_compressor.Keep(block);
    ++folder.blockCount;
    folder.compressedSize += size;
    m_blockSize = 0;
    Report(status, statusFile, size, block.size());
}

void CabinetWriter::NameNextCabinet(CCAB& description, PFNFCIGETNEXTCABINET nextCabinet,
                                    ULONGLONG previousSize) const
{
    ++description.iCab;
    if (!nextCabinet || !nextCabinet(&description, static_cast<ULONG>(previousSize), m_files.UserData()))
        throw CabinetFailure{FCIERR_USER_ABORT};
    if (!NamesTerminated(description))
        throw CabinetFailure{FCIERR_CAB_FORMAT_LIMIT};
}

void CabinetWriter::WriteCabinet(const CabinetPlan& plan, const CCAB& description, USHORT index, const CCAB* previous,
                                 const CCAB* next, PFNFCISTATUS status)
{
    const std::pmr::vector<BYTE> directory = Directory(plan, description, index, previous, next);
    CCAB placed = description;
    for (const PlannedFile& planned : plan.files) {
        const PendingFile& file = m_content.files[planned.file];
        if (m_filePlaced && m_filePlaced(&placed, file.name.c_str(), static_cast<LONG>(file.size), planned.continued,
                                         m_files.UserData()) == -1)
            throw CabinetFailure{FCIERR_USER_ABORT};
    }

    std::pmr::string path(description.szCabPath, &m_memory);
    path += description.szCab;
    WriterFile cabinet(m_files,
                       m_files.Open(path.c_str(), _O_WRONLY | _O_BINARY | _O_CREAT | _O_TRUNC, FCIERR_CAB_FILE));
    try {
        m_files.Write(cabinet.Handle(), directory.data(), static_cast<UINT>(directory.size()), FCIERR_CAB_FILE);
        WriteData(cabinet.Handle(), plan, status);
        cabinet.Close(FCIERR_CAB_FILE);
    } catch (...) {
        // A cabinet cut short would read as a damaged one: it goes.
        cabinet.TryClose();
        m_files.TryDelete(path.c_str());
        throw;
    }
}

std::pmr::vector<BYTE> CabinetWriter::Directory(const CabinetPlan& plan, const CCAB& description, USHORT index,
                                                const CCAB* previous, const CCAB* next)
{
    const auto& files = m_content.files;
    const ULONGLONG filesOffset =
        kHeaderSize + NamesSize(previous) + NamesSize(next) + kFolderSize * plan.folders.size();
    ULONGLONG directorySize = filesOffset;
    for (const PlannedFile& planned : plan.files)
        directorySize += kFileSize + files[planned.file].name.size() + 1;
    ULONGLONG cabinetSize = directorySize;
    for (const PlannedPiece& piece : plan.pieces)
        cabinetSize += kDataSize + piece.length;

    std::pmr::vector<BYTE> directory(directorySize, &m_memory);
    Header header;
    header.cabinetSize = static_cast<DWORD>(cabinetSize);
    header.filesOffset = static_cast<DWORD>(filesOffset);
    header.folderCount = static_cast<USHORT>(plan.folders.size());
    header.fileCount = static_cast<USHORT>(plan.files.size());
    header.flags = (previous ? kPreviousCabinet : 0) | (next ? kNextCabinet : 0);
    header.setId = description.setID;
    header.cabinetIndex = index;
    Encode(header, directory.data());
    BYTE* out = directory.data() + kHeaderSize;
    for (const CCAB* neighbour : {previous, next})
        if (neighbour)
            out = PutText(PutText(out, neighbour->szCab), neighbour->szDisk);
    ULONGLONG dataOffset = directorySize;
    auto piece = plan.pieces.begin();
    for (const PlannedFolder& planned : plan.folders) {
        const Folder folder{static_cast<DWORD>(dataOffset), static_cast<USHORT>(planned.pieceCount),
                            m_content.folders[planned.folder].type};
        Encode(folder, out);
        out += kFolderSize;
        for (DWORD count = 0; count < planned.pieceCount; ++count, ++piece)
            dataOffset += kDataSize + piece->length;
    }
    for (const PlannedFile& planned : plan.files) {
        const PendingFile& file = files[planned.file];
        Encode(File{file.size, file.offset, planned.folderIndex, file.date, file.time, file.attribs}, out);
        out = PutText(out + kFileSize, file.name.c_str());
    }
    return directory;
}

void CabinetWriter::WriteData(INT_PTR cabinet, const CabinetPlan& plan, PFNFCISTATUS status)
{
    auto piece = plan.pieces.begin();
    for (const PlannedFolder& planned : plan.folders) {
        const PendingFolder& folder = m_content.folders[planned.folder];
        const ULONGLONG folderStart = folder.blockCount ? m_content.blocks[folder.firstBlock].tempOffset : 0;
        for (DWORD count = 0; count < planned.pieceCount; ++count, ++piece) {
            const PendingBlock& block = m_content.blocks[piece->block];
            BYTE* bytes = m_data + kDataSize;
            m_temp.ReadAt(block.tempOffset + piece->from, bytes, piece->length);
            Data record{0, static_cast<USHORT>(piece->length),
                        static_cast<USHORT>(piece->endsBlock ? block.size : 0)};
            record.checksum = DataChecksum(record, nullptr, 0, bytes);
            Encode(record, m_data);
            m_files.Write(cabinet, m_data, kDataSize + piece->length, FCIERR_CAB_FILE);
            const ULONGLONG copied = block.tempOffset + piece->from + piece->length - folderStart;
            Report(status, statusFolder, copied, folder.compressedSize);
        }
    }
}

void CabinetWriter::Report(PFNFCISTATUS status, UINT type, ULONGLONG first, ULONGLONG second) const
{
    if (status && status(type, static_cast<ULONG>(first), static_cast<ULONG>(second), m_files.UserData()) == -1)
        throw CabinetFailure{FCIERR_USER_ABORT};
}
