// Times the import of a text source as the program takes it (tools/bench-import), in a timetable
// document: the preview of the file, then the import itself, the undo depth "Import" opened, the
// import message's items built with every field mapped, the settings document of each source and its
// bytes, handed to the sharing client of a test server on 127.0.0.1, and the depth closed. Prints
// "preview <seconds> s", "lines <count>", "import <seconds> s" and the columns' totals.

#include "document/VantorDoc.h"
#include "foundation/data/DataTree.h"
#include "foundation/threads/UtilWaitable.h"
#include "import/ImpFiles.h"
#include "sharing/client/VantorRemoteClientThread.h"
#include "tests/sharing/TestSharingServer.h"
#include "tools/BenchSeconds.h"
#include "tools/timetable/BenchDocumentThread.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int kColumns = 12;
constexpr int kTotalPrefix = 7;  // "Total: "

long CountLines(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return static_cast<long>(std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: import_bench file.csv timetable\n");
        return 2;
    }
    bench::BenchDocumentThread thread;
    CVantorDoc* document = thread.Open(CString(argv[2]));
    if (document == nullptr) {
        std::fprintf(stderr, "%s: the timetable did not open\n", argv[2]);
        return 1;
    }
    test::TestSharingServer server;
    server.AddUser(L"bench", L"pass", L"salt", 1);
    server.SetImportCount(CountLines(argv[1]) - 1);
    CVantorRemoteClientThread client(nullptr);
    if (!client.Connect(CVantorServerLogin{L"127.0.0.1", server.GetPort(), L"bench", L"pass"}, CString(), CString(),
                        nullptr, false)) {
        std::fprintf(stderr, "the test sharing server did not log the benchmark in\n");
        return 1;
    }

    // The settings view's columns, which hold the rows' texts.
    CDataTree tree(nullptr, 0);
    tree.AddColumn(0, CDataStringID(L"Field"));
    tree.AddColumn(0, CDataStringID(L"Target"));
    CImpFiles files(tree, nullptr);
    bool previewed = false;
    const double preview = SecondsOf([&] { previewed = files.Run(CString(argv[1]), kImpSourceText, RECT{}, false); });
    if (!previewed || files.GetCount() != 1)
        return 1;
    for (int column = 0; column < kColumns; ++column) {
        CString id;
        id.Format(L"%d", column);
        files[0].m_fields.m_fields.SetAt(id, new CImpField(id, L"column " + id, column, 0));
    }
    files.SetSkipLines(1);
    std::vector<CVantorImportItem> items;
    CString error;
    int sequence = 0;
    const double import = SecondsOf([&] {
        if (!document->BeginUndoDepth(L"Import", false, nullptr))
            return;
        if (files.BuildImportItems(false, items, error))
            sequence = client.SendImport(items, false);
        document->EndUndoDepth();
    });
    if (sequence == 0 ||
        client.WaitForReply(CVantorRemoteConnection::kMessageImportResult, sequence, CString(), nullptr) != CWaitable::kDone) {
        std::fprintf(stderr, "the import message was not answered: %ls\n", static_cast<LPCTSTR>(error));
        return 1;
    }
    std::printf("preview %.6f s\nlines %ld\nimport %.6f s (%zu bytes, %ld imported by the server)\n", preview,
                CountLines(argv[1]), import, items[0].data->size(), static_cast<long>(client.GetImportResult()));
    // Each column's total row, as the preview shows it.
    std::printf("totals");
    for (const CDataTreeNode* column = files[0].GetRootItem()->GetFirstChild(); column != nullptr; column = column->GetNext())
        std::printf(" %ls", static_cast<LPCTSTR>(column->GetLastChild()->GetItem().GetText().Mid(kTotalPrefix)));
    std::printf("\n");
    thread.Close();
    return 0;
}
