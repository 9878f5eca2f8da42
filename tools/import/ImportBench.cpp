// Times the import of a text source as the program takes it (tools/bench-import): the preview of the
// file, then the import message's items built with every field mapped, the settings document of each
// source and its bytes. Prints "preview <seconds> s" and "items <seconds> s".

#include "foundation/data/DataTree.h"
#include "import/ImpFiles.h"
#include "platform/mfc/WinApp.h"
#include "tools/BenchSeconds.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: import_bench file.csv\n");
        return 2;
    }
    CWinApp app(L"ImportBench");
    CDataTree tree(nullptr, 0);
    CImpFiles files(tree, nullptr);
    const CString path(argv[1]);
    bool previewed = false;
    const double preview = SecondsOf([&] { previewed = files.Run(path, kImpSourceText, RECT{}, false); });
    if (!previewed || files.GetCount() != 1)
        return 1;
    for (int column = 0; column < 12; ++column) {
        CString id;
        id.Format(L"%d", column);
        files[0].m_fields.m_fields.SetAt(id, new CImpField(id, L"column " + id, column, 0));
    }
    std::vector<CVantorImportItem> items;
    CString error;
    bool built = false;
    const double building = SecondsOf([&] { built = files.BuildImportItems(false, items, error); });
    if (!built)
        return 1;
    std::printf("preview %.6f s\nitems %.6f s (%zu bytes)\n", preview, building, items[0].data->size());
    return 0;
}
