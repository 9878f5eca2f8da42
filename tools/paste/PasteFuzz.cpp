// libFuzzer target of what the program takes from other clients (tools/fuzz paste): the first byte
// chooses whether the rest is the clipboard's text as another client offers it, which must come out
// as Unicode text ended by a null with every line feed before the first null after a carriage return,
// or a list of dropped URIs, whose paths must be absolute, free of nulls and no more than the list may
// name.

#include "platform/ui/display/BackEnd.h"
#include "platform/ui/shell/Clipboard.h"
#include "platform/ui/x11/X11UriList.h"
#include "platform/win/GlobalMemory.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void PasteText(std::string_view offered)
{
    BackEnd::Current().SetClipboardText(std::string(offered));
    if (!OpenClipboard(nullptr))
        std::abort();
    const HANDLE block = GetClipboardData(CF_UNICODETEXT);
    if (block) {
        const std::size_t capacity = GlobalSize(block) / sizeof(wchar_t);
        const std::wstring_view whole(static_cast<const wchar_t*>(GlobalLock(block)), capacity);
        GlobalUnlock(block);
        if (capacity == 0 || whole.back() != L'\0')
            std::abort();
        // Readers take the text up to its first null.
        const std::wstring_view text = whole.substr(0, whole.find(L'\0'));
        for (std::size_t index = 0; index < text.size(); ++index) {
            if (text[index] == L'\n' && (index == 0 || text[index - 1] != L'\r'))
                std::abort();
        }
    }
    CloseClipboard();
}

void DropUris(std::string_view list)
{
    const auto paths = LocalPathsOfUriList(list, "fuzzhost");
    if (!paths)
        return;
    if (paths->size() > kMostUris)
        std::abort();
    for (const std::string& path : *paths) {
        if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos)
            std::abort();
    }
}

}  // namespace

// The clipboard is the process's own: no display is reached.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("VANTOR_UI", "headless", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0)
        PasteText(rest);
    else
        DropUris(rest);
    return 0;
}
