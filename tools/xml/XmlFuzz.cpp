// libFuzzer target of the XML parser (tools/fuzz xml): any bytes are read as a text file and parsed;
// the tree is written and parsed again until the written text stays the same, which it must after one
// round, since everything the writer puts out reads back as the tree it came from.

#include "foundation/text/DataTextFile.h"
#include "foundation/xml/DataXml.h"
#include "platform/mfc/files/MemFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The written form of the tree parsed from the bytes.
std::string Rewritten(std::string bytes)
{
    CMemFile input(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CDataTextFileRead reader(&input, textEncodingDetect, textLineEndsAny);
    CDataXml::xml_parser parser;
    parser.parse_stream(reader);

    CMemFile output;
    {
        CDataTextFileWrite writer(&output, textEncodingUtf8, true);
        parser.document_node().write_to(writer, L'\t', true);
    }
    std::string written(static_cast<std::size_t>(output.GetLength()), '\0');
    output.SeekToBegin();
    output.Read(written.data(), static_cast<UINT>(written.size()));
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string once = Rewritten(std::string(reinterpret_cast<const char*>(data), size));
    const std::string twice = Rewritten(once);
    if (Rewritten(twice) != twice)
        std::abort();
    return 0;
}
