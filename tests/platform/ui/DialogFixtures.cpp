/*
 * Turns files of test data into registered program resources and supplies the window procedure of
 * the probe controls. A test has to call RegisterResourceFixtures before it makes a dialog from
 * those templates; after that it reads or clears the shared log through DialogLog. What a probe
 * answers is kept in window properties, so each probe window has its own values and they can be
 * changed at any time.
 */
#include "tests/platform/ui/DialogFixtures.h"

#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowProperties.h"
#include "platform/ui/controls/Button.h"
#include "platform/win/Resources.h"
#include "tests/support/ByteText.h"
#include "tests/support/TestData.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr wchar_t kProbeCodeProperty[] = L"VantorProbeDialogCode";
constexpr wchar_t kProbeCheckProperty[] = L"VantorProbeCheck";

LRESULT ProbeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogLog().push_back(DialogLogEntry{window, message, wParam, lParam});
    // GetProp gives null for a property that was never set, so a probe without a code answers 0
    // and asks for no keys.
    if (message == WM_GETDLGCODE)
        return reinterpret_cast<LRESULT>(GetProp(window, kProbeCodeProperty));
    if (message == BM_SETCHECK) {
        // The check state itself is stored in place of a handle; nothing is allocated, so there is
        // nothing to free.
        SetProp(window, kProbeCheckProperty, reinterpret_cast<HANDLE>(wParam));
        return 0;
    }
    if (message == BM_GETCHECK)
        return reinterpret_cast<LRESULT>(GetProp(window, kProbeCheckProperty));
    return DefWindowProc(window, message, wParam, lParam);
}

struct DialogFixtureFile {
    std::wstring name;
    std::vector<BYTE> bytes;
};

// The folders of tests/data whose files register under the type's id and the file's name.
struct ResourceFixtureFolder {
    const char* folder;
    const wchar_t* type;  // as the text that the table keeps
};

bool RegisterEveryResourceFixture()
{
    WNDCLASS probe;
    probe.lpfnWndProc = &ProbeProcedure;
    probe.lpszClassName = kDialogProbeClass;
    RegisterClass(&probe);
    const ResourceFixtureFolder folders[] = {{"dialogs", L"#5"}, {"menus", L"#4"}, {"accelerators", L"#9"}};
    // The table keeps pointers into the texts and bytes for the life of the process.
    static std::deque<DialogFixtureFile> files;
    std::vector<ProgramResource> resources;
    for (const ResourceFixtureFolder& folder : folders) {
        for (const auto& entry : std::filesystem::directory_iterator(TestDataPath(folder.folder))) {
            std::ifstream in(entry.path(), std::ios::binary);
            // A deque keeps its elements where they are when it grows, so the pointers taken below
            // stay valid. In a vector they wouldn't: a short string holds its characters inside
            // itself and would move with it. The name comes from the file name without its
            // extension, so 61002 becomes "#61002".
            DialogFixtureFile& file = files.emplace_back(DialogFixtureFile{L"#" + entry.path().stem().wstring(),
                {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
            resources.push_back(ProgramResource{
                folder.type, file.name.c_str(), file.bytes.data(), static_cast<DWORD>(file.bytes.size())});
        }
    }
    return RegisterProgramResources(resources);
}

}  // namespace

void RegisterResourceFixtures()
{
    static const bool registered = RegisterEveryResourceFixture();
    (void)registered;
}

// The log is created on first use and returned by reference, so callers clear the log itself. A
// reference to one of its entries may not survive the next logged message.
std::vector<DialogLogEntry>& DialogLog()
{
    static std::vector<DialogLogEntry> log;
    return log;
}

// Takes effect from the next WM_GETDLGCODE on, so a test can change what a control wants while its
// dialog is open.
void SetProbeDialogCode(HWND probe, LRESULT code)
{
    SetProp(probe, kProbeCodeProperty, reinterpret_cast<HANDLE>(code));
}

std::optional<ResourceElement> ElementsOfText(std::string_view text)
{
    return ReadResourceElements(TextBytes(text));
}
