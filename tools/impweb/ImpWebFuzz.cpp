// libFuzzer target of the web-page reader (tools/fuzz impweb): the bytes are a fetched page, decoded,
// parsed, laid out and previewed as the page's fields.

#include "foundation/data/DataTree.h"
#include "foundation/files/DataMemoryFile.h"
#include "foundation/files/DataMemoryFiles.h"
#include "import/ImpFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr const wchar_t* kPageName = L"https://example.org/fuzz.html";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CDataTree tree(nullptr, 0);
    tree.AddColumn(0, CDataStringID(L"Field"));
    tree.AddColumn(0, CDataStringID(L"Target"));
    CDataMemoryFiles fetched;
    fetched.GetFile(kPageName, true)->Write(data, static_cast<UINT>(size));
    CImpFile source(tree, &fetched, nullptr);
    source.Read(kPageName, kImpSourceWebPage, true);
    if (source.GetRootItem() == nullptr)
        std::abort();
    return 0;
}
