// libFuzzer target of the Access reader (tools/fuzz impmdb): any bytes are written to a database file
// of the scratch folder and previewed as an Access source, through the database classes and libmdb.

#include "foundation/data/DataTree.h"
#include "import/ImpFile.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream file("input.mdb", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CDataTree tree(nullptr, 0);
    tree.AddColumn(0, CDataStringID(L"Field"));
    tree.AddColumn(0, CDataStringID(L"Target"));
    CImpFile source(tree, nullptr, nullptr);
    source.Read(L"input.mdb", kImpSourceAccess, false);
    return 0;
}
