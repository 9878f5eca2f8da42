// libFuzzer target of the import's text reader (tools/fuzz imptext): the first byte picks the
// encoding, the delimiter, the field marks and the fixed width; the rest is previewed as a fetched
// text source.

#include "foundation/data/DataTree.h"
#include "foundation/files/DataMemoryFile.h"
#include "foundation/files/DataMemoryFiles.h"
#include "import/ImpFile.h"
#include "options/export/ImpDelimiter.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

constexpr const wchar_t* kSourceName = L"https://example.org/fuzz.csv";
constexpr int kEncodings = 5;
constexpr int kWidths = 3;

// None, both brackets, both quotes, only the ending bracket.
constexpr std::pair<const wchar_t*, const wchar_t*> kMarks[] = {{L"", L""}, {L"[", L"]"}, {L"\"", L"\""}, {L"", L"]"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int choice = data[0];
    const auto delimiters = GetImpDelimiters();
    const int rows = static_cast<int>(delimiters.size());
    const int markRows = static_cast<int>(std::size(kMarks));

    CDataTree tree(nullptr, 0);
    tree.AddColumn(0, CDataStringID(L"Field"));
    tree.AddColumn(0, CDataStringID(L"Target"));
    CDataMemoryFiles fetched;
    CDataMemoryFile* file = fetched.GetFile(kSourceName, true);
    file->Write(data + 1, static_cast<UINT>(size - 1));
    CImpFile source(tree, &fetched, nullptr);
    CImpTextSettings& settings = source.m_settings;
    settings.m_encoding = choice % kEncodings;
    settings.m_delimiter = delimiters[static_cast<std::size_t>(choice / kEncodings % rows)].m_delimiter;
    const auto& [beginning, ending] = kMarks[choice / (kEncodings * rows) % markRows];
    settings.m_beginning = beginning;
    settings.m_ending = ending;
    settings.m_fixedWidth = 1 + choice / (kEncodings * rows * markRows) % kWidths;
    source.Read(kSourceName, kImpSourceText, true);
    if (source.GetRootItem() == nullptr)
        std::abort();
    return 0;
}
