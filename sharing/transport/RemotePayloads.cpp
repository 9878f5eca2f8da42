/*
 * Moves XML texts, byte blobs and container files through an archive. XML goes by way of a memory
 * file in both directions: writing needs the byte count ahead of the bytes, and reading takes the
 * whole blob first and parses it afterwards. The container functions only forward to the
 * container's own reading and writing.
 */
#include "sharing/transport/RemotePayloads.h"

#include "foundation/container/DataContainerFile.h"
#include "foundation/files/DataMemoryFile.h"
#include "foundation/text/DataTextFile.h"
#include "platform/mfc/files/Archive.h"
#include "platform/mfc/files/ArchiveException.h"

#include <algorithm>
#include <vector>

namespace {

constexpr UINT kGrowBytes = 4096;
constexpr std::size_t kBlobChunk = 64 * 1024;

}  // namespace

int WriteXmlPayload(CArchive& archive, const CDataXml::xml_node& node)
{
    CDataMemoryFile text(CString(), kGrowBytes);
    {
        // The writer lives in a scope of its own and is flushed at its end, so no text is still
        // held back in it when the length is taken below.
        CDataTextFileWrite writer(&text, textEncodingUtf8, true);
        node.write_to(writer, L'\t', true);
        writer.Flush();
    }
    UINT length = 0;
    const BYTE* bytes = text.GetBuffer(length);
    archive << static_cast<LONG>(length);
    archive.Write(bytes, length);
    return static_cast<int>(length);
}

int ReadBlobPayload(CArchive& archive, CDataMemoryFile& file)
{
    LONG count = 0;
    archive >> count;
    // The count is signed, so the wire value 0xFFFFFFFF reads as -1 and is refused before it could
    // size the buffer.
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // In chunks, so that a count far above the bytes that follow fails at their end, not in memory.
    file.SetLength(0);
    // A count of 150,000 is read as 65,536, 65,536 and 18,928 bytes. A count of 0 makes an empty
    // chunk, and the loop is never entered.
    std::vector<BYTE> chunk(std::min<std::size_t>(static_cast<std::size_t>(count), kBlobChunk));
    for (LONG left = count; left > 0;) {
        const UINT step = static_cast<UINT>(std::min<LONG>(left, static_cast<LONG>(chunk.size())));
        if (archive.Read(chunk.data(), step) != step)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        file.Write(chunk.data(), step);
        left -= static_cast<LONG>(step);
    }
    // Writing left the position at the end, while a caller such as ReadXmlPayload reads the
    // content from its start.
    file.SeekToBegin();
    return static_cast<int>(count);
}

int ReadXmlPayload(CArchive& archive, CDataXml::xml_parser& parser)
{
    CDataMemoryFile text(CString(), kGrowBytes);
    const int count = ReadBlobPayload(archive, text);
    CDataTextFileRead reader(&text, textEncodingDetect, textLineEndsAny);
    parser.parse_stream(reader);
    return count;
}

DWORD ReadContainerPayload(CArchive& archive, CDataContainerFile& container)
{
    return container.ReadFrom(archive);
}

DWORD WriteContainerPayload(CArchive& archive, CDataContainerFile& container)
{
    return container.WriteTo(archive);
}
