// libFuzzer target of the import's XML readers (tools/fuzz impxml): the bytes are previewed as a fetched
// XML source, and read as a stored "import" settings part into a template.

#include "foundation/data/DataTree.h"
#include "foundation/files/DataMemoryFile.h"
#include "foundation/files/DataMemoryFiles.h"
#include "foundation/text/DataTextFile.h"
#include "foundation/xml/DataMemoryXml.h"
#include "import/ImpFiles.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr const wchar_t* kSourceName = L"https://example.org/fuzz.xml";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CDataTree tree(nullptr, 0);
    tree.AddColumn(0, CDataStringID(L"Field"));
    tree.AddColumn(0, CDataStringID(L"Target"));
    CDataMemoryFiles fetched;
    CDataMemoryFile* file = fetched.GetFile(kSourceName, true);
    file->Write(data, static_cast<UINT>(size));
    CImpFile source(tree, &fetched, nullptr);
    source.Read(kSourceName, kImpSourceXml, true);
    if (source.GetRootItem() == nullptr)
        std::abort();

    file->SeekToBegin();
    CDataMemoryXml stored;
    CDataTextFileRead reader(file, textEncodingUtf8, textLineEndsAny);
    stored.CreateEmpty().parse_stream(reader, CDataXml::parse_default);
    CImpFiles files(tree, nullptr);
    files.m_template.ReadSettingsXml(&stored);
    files.m_template.m_fields.SortFields();
    return 0;
}
