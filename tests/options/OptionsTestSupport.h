#pragma once
// What the options tests share: the English texts, and XML given and compared as text.

#include "foundation/text/DataTextFile.h"
#include "foundation/xml/DataMemoryXml.h"
#include "platform/mfc/files/MemFile.h"
#include "platform/mfc/WinApp.h"
#include "platform/win/NativeText.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/OutsideTool.h"

#include <gtest/gtest.h>

#include <string>

namespace test {

// The node and its subtree on one line.
inline std::wstring XmlText(CDataXml::xml_node node)
{
    CMemFile file;
    {
        CDataTextFileWrite writer(&file, textEncodingUtf8, false);
        node.write_to(writer, 0, false);
    }
    file.SeekToBegin();
    CString text;
    CDataTextFileRead(&file, textEncodingUtf8, textLineEndsAny).ReadAll(text, L"");
    return std::wstring(text);
}

// The root element of the text, which the xml keeps.
inline CDataXml::xml_node ParseRoot(CDataMemoryXml& xml, LPCTSTR text)
{
    xml.CreateEmpty().parse_string(text, CDataXml::parse_default);
    return xml.GetRootElement();
}

// The node written to a file of the folder; the file's native path quoted for a shell.
inline std::string WriteXmlFile(const FileTestFolder& folder, const char* name, CDataXml::xml_node node)
{
    folder.WriteFile(name, WideToUtf8(XmlText(node)));
    return "'" + folder.Native(name).string() + "'";
}

class OptionsTest : public testing::Test {
protected:
    CWinApp m_app{L"OptionsTest"};
    EnglishVocabulary m_english{m_app};
};

}  // namespace test
