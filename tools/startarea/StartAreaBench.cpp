// Times the start area's files pane rebuilt for a connected window whose server shares 900 files in
// 60 folders at three levels (6 folders, 3 in each, 2 in each of those; 15 files in every folder,
// listed round the folders so that each folder is met early and late): RefreshStartArea, which builds
// the markup and lays the pane out, beside the markup alone, at the server's top and in a folder of the
// third level. The main frame is built headless at 1024 x 768 as a document thread builds it. Best of
// nine runs, the places in turn. Used by tools/bench-start-area.

#include "app/VantorMDIClient.h"
#include "app/VantorMainFrame.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/app/TestServerClient.h"
#include "tests/support/EnglishVocabulary.h"
#include "tools/BenchAppThread.h"
#include "tools/BenchSeconds.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 9;
constexpr int kTopFolders = 6;
constexpr int kSecondFolders = 3;
constexpr int kThirdFolders = 2;
constexpr int kFilesPerFolder = 15;
constexpr double kGoalMilliseconds = 20.0;

// Every folder of the three levels, each ending with a backslash.
std::vector<CString> ServerFolders()
{
    std::vector<CString> folders;
    for (int top = 0; top < kTopFolders; ++top) {
        CString first;
        first.Format(L"Year %d\\", top + 7);
        folders.push_back(first);
        for (int second = 0; second < kSecondFolders; ++second) {
            CString middle;
            middle.Format(L"%sClass %c\\", static_cast<LPCTSTR>(first), L'A' + second);
            folders.push_back(middle);
            for (int third = 0; third < kThirdFolders; ++third) {
                CString last;
                last.Format(L"%sTerm %d\\", static_cast<LPCTSTR>(middle), third + 1);
                folders.push_back(last);
            }
        }
    }
    return folders;
}

void ShareFiles(test::ConnectedThreadClient& client, const std::vector<CString>& folders)
{
    CUtilThreadSafeLock lock(client.files);
    for (int file = 0; file < kFilesPerFolder; ++file)
        for (size_t folder = 0; folder < folders.size(); ++folder) {
            CString name;
            name.Format(L"%sweek %02d.plorx8", static_cast<LPCTSTR>(folders[folder]), file + 1);
            client.files.Add(CVantorFileDesc(name, CString(), -1));
        }
}

void DrainMessages()
{
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&message);
}

struct Figures {
    double rebuild = 1e9;
    double markup = 1e9;
};

void Measure(CVantorMDIClient& client, const CString& folder, Figures& figures)
{
    client.SetCurrentFolder(folder);
    figures.rebuild = std::min(figures.rebuild, SecondsOf([&] { client.RefreshStartArea(); }));
    figures.markup = std::min(figures.markup, SecondsOf([&] { client.BuildStartAreaText(); }));
}

void Report(const wchar_t* place, const Figures& figures)
{
    const double rebuild = figures.rebuild * 1e3;
    std::printf("%-26ls RefreshStartArea %6.2f ms, of which the markup %6.2f ms (goal under %.0f ms: %s)\n", place,
        rebuild, figures.markup * 1e3, kGoalMilliseconds, rebuild < kGoalMilliseconds ? "met" : "missed");
}

}  // namespace

int main()
{
    BenchAppThread shell("vantor-start-area-bench");
    const test::EnglishVocabulary vocabulary(shell.App());
    auto* const frame = new CVantorMainFrame(shell.Thread());
    if (!frame->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW)) {
        std::fprintf(stderr, "the main frame could not be made\n");
        return 1;
    }
    frame->SetWindowPos(nullptr, 0, 0, 1024, 768, SWP_NOZORDER);
    frame->ShowWindow(SW_SHOW);
    const std::vector<CString> folders = ServerFolders();
    test::ConnectedThreadClient server(1);
    ShareFiles(server, folders);
    shell.Thread().SetClient(&server);
    DrainMessages();

    CVantorMDIClient& client = frame->GetMDIClient();
    Figures top;
    Figures third;
    for (int run = 0; run < kRuns; ++run) {
        Measure(client, CString(), top);
        Measure(client, folders.back(), third);
    }
    std::printf("%d shared files in %d folders at three levels, a files pane %d pixels wide, best of %d:\n",
        static_cast<int>(server.files.GetSize()), static_cast<int>(folders.size()), client.GetSideWidth(), kRuns);
    Report(L"at the server's top", top);
    Report(L"in a third-level folder", third);

    shell.Thread().SetClient(nullptr);
    frame->DestroyWindow();
    return 0;
}
