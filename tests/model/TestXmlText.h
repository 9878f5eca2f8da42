#pragma once
// XML of the object tests as text: a node written as the program writes every part, and a text parsed
// into a document that stays alive with the handle.

#include "foundation/text/DataTextFile.h"
#include "foundation/xml/DataMemoryXml.h"
#include "foundation/xml/DataXml.h"
#include "platform/mfc/files/MemFile.h"

#include <string>

namespace test {

// The node and its subtree in UTF-8, tab-indented, one element a line.
inline std::string XmlText(CDataXml::xml_node node)
{
    CMemFile file;
    {
        CDataTextFileWrite writer(&file, textEncodingUtf8, false);
        node.write_to(writer, L'\t', true);
    }
    std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The document of the text; its root element is GetRootElement.
inline CDataMemoryXml ParseXml(const std::string& utf8)
{
    CDataMemoryXml xml;
    xml.CreateEmpty().parse_string(CString(utf8.c_str()));
    return xml;
}

}  // namespace test
