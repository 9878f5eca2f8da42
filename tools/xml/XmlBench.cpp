// Times the XML document model on one file: parsing it into the tree (and, of that, reading its text),
// then writing the tree back as the program writes its parts. Used by tools/bench-xml.

#include "foundation/text/DataTextFile.h"
#include "foundation/xml/DataXml.h"
#include "platform/win/NativePath.h"
#include "tools/BenchSeconds.h"

#include <cstdio>
#include <string>


int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s input.xml output.xml\n", argv[0]);
        return 2;
    }
    const CString input = WindowsPathFromNative(argv[1]).c_str();
    const CString output = WindowsPathFromNative(argv[2]).c_str();

    const double reading = SecondsOf([&input] {
        CDataTextFileRead reader(input, nullptr, textEncodingDetect, textLineEndsAny);
        WideTextBuffer text;
        reader.ReadAll(text, L"\r\n");
    });
    CDataXml::xml_parser parser;
    bool parsed = false;
    const double parsing = SecondsOf([&] { parsed = parser.parse_file(input); });
    if (!parsed || parser.parse_status() != CDataXml::status_ok) {
        std::fprintf(stderr, "%s: not a sound XML file (status %d)\n", argv[1], parser.parse_status());
        return 1;
    }
    const double writing = SecondsOf([&] {
        CDataTextFileWrite writer(output, textEncodingUtf8, true);
        parser.document_node().write_to(writer, L'\t', true);
    });
    std::printf("parse %.3f s (reading the text %.3f s)\nwrite %.3f s\ntotal %.3f s\n", parsing, reading,
                writing, parsing + writing);
    return 0;
}
