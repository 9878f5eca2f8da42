/*
 * Turns a folder's chain of data blocks into one run of bytes. Start sets the stream on a folder,
 * Read hands out decompressed bytes and calls LoadBlock when its output buffer is empty, and
 * Continue moves to the next cabinet once NeedsNextCabinet is true. Start must come before Read,
 * since it sets the cabinet pointers Read follows.
 */
#include "platform/cab/FolderStream.h"

#include "platform/cab/CabinetDirectory.h"
#include "platform/cab/CabinetCall.h"
#include "platform/cab/CabinetSource.h"
#include "platform/cab/Fdi.h"

#include <algorithm>
#include <cstring>

using namespace CabinetFormat;

FolderStream::FolderStream(CallbackMemory& memory) : m_decompressor(memory)
{
}

void FolderStream::Start(CabinetSource& source, const CabinetDirectory& directory, USHORT folder)
{
    m_origin = &directory;
    m_originFolder = folder;
    m_type = directory.Folders()[folder].type;
    m_position = 0;
    m_inputSize = 0;
    m_outputSize = m_outputRead = 0;
    m_decompressor.StartFolder();
    m_source = &source;
    m_directory = &directory;
    m_folder = folder;
    m_blocksRead = 0;
    m_nextBlock = directory.Folders()[folder].dataOffset;
}

// Origin, type, position, decompressor and waiting input stay untouched: the folder is still the
// one Start named, and the first part of a cut block must survive to be joined.
void FolderStream::Continue(CabinetSource& source, const CabinetDirectory& directory)
{
    m_source = &source;
    m_directory = &directory;
    m_folder = 0;
    m_blocksRead = 0;
    m_nextBlock = directory.Folders()[0].dataOffset;
}

bool FolderStream::IsReading(const CabinetDirectory& directory, USHORT folder) const
{
    return m_origin == &directory && m_originFolder == folder;
}

DWORD FolderStream::Read(BYTE* out, DWORD count)
{
    DWORD given = 0;
    while (given < count) {
        if (m_outputRead == m_outputSize) {
            // Checked again after each load, because the first part of a cut block yields no
            // output and uses up the last block here.
            if (NeedsNextCabinet())
                break;
            LoadBlock();
            continue;
        }
        // With 1000 of 32768 bytes used, a request for 40000 takes 31768 here and 8232 from the
        // next block.
        const DWORD size = std::min(count - given, m_outputSize - m_outputRead);
        if (out)
            std::memcpy(out + given, m_output + m_outputRead, size);
        m_outputRead += size;
        given += size;
    }
    m_position += given;
    return given;
}

bool FolderStream::NeedsNextCabinet() const
{
    return m_outputRead == m_outputSize && m_blocksRead == m_directory->Folders()[m_folder].blockCount;
}

void FolderStream::LoadBlock()
{
    const DWORD reserve = m_directory->Reserve().data;
    BYTE header[kDataSize + 255];
    m_source->ReadAt(m_nextBlock, header, kDataSize + reserve);
    const Data record = DecodeData(header);
    // The waiting part counts too: after 20000 bytes, a second part of 15000 needs room for 35000.
    if (m_inputSize + record.compressedSize > sizeof m_input || record.uncompressedSize > kBlockSize)
        ThrowCorruptCabinet();
    BYTE* bytes = m_input + m_inputSize;
    m_source->ReadAt(m_nextBlock + kDataSize + reserve, bytes, record.compressedSize);
    // A stored checksum of 0 means there is none to compare. The sum covers this record's bytes
    // alone, so the two parts of a cut block are checked separately.
    if (record.checksum != 0 && DataChecksum(record, header + kDataSize, reserve, bytes) != record.checksum)
        ThrowCorruptCabinet();
    m_nextBlock += kDataSize + reserve + record.compressedSize;
    m_inputSize += record.compressedSize;
    ++m_blocksRead;

    if (record.uncompressedSize == 0) {
        // A block cut at the end of a cabinet can only be the last of its last folder, in a set that goes on.
        const auto& folders = m_directory->Folders();
        if (m_blocksRead != folders[m_folder].blockCount || m_folder + 1u != folders.size() || !m_directory->HasNext())
            ThrowCorruptCabinet();
        return;
    }

    const std::span<const BYTE> input(m_input, m_inputSize);
    const std::span<BYTE> output(m_output, record.uncompressedSize);
    if (m_type == tcompTYPE_MSZIP) {
        m_decompressor.Decompress(input, output);
    } else {
        if (input.size() != output.size())
            ThrowCorruptCabinet();
        std::memcpy(output.data(), input.data(), output.size());
    }
    // Emptied only after a whole block is unpacked; the early return above keeps the bytes for the
    // next record.
    m_inputSize = 0;
    m_outputSize = record.uncompressedSize;
    m_outputRead = 0;
}
