/*
 * Turns each of a code page's 256 bytes into a character through iconv and answers lookups both
 * ways from that table. Of makes a table at the first request for its number and keeps it in a map
 * under a lock. Entries are neither replaced nor erased, so a pointer it gives stays valid for the
 * life of the process.
 */
#include "platform/richedit/CodePage.h"

#include <iconv.h>


#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

std::unique_ptr<CodePage> MadeCodePage(UINT number)
{
    const std::string name = "CP" + std::to_string(number);
    const iconv_t converter = iconv_open("UTF-32LE", name.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    std::array<wchar_t, 256> characters{};
    for (int byte = 0; byte < 256; ++byte) {
        char in = static_cast<char>(byte);
        std::uint32_t out = 0;
        char* from = &in;
        std::size_t fromLeft = 1;
        char* to = reinterpret_cast<char*>(&out);
        std::size_t toLeft = sizeof(out);
        // Clears what the byte before left in the converter, so that each byte is decoded by
        // itself.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        iconv(converter, &from, &fromLeft, &to, &toLeft);
        // Some code pages hold a letter back for the marks that may follow it.
        if (toLeft != 0)
            iconv(converter, nullptr, nullptr, &to, &toLeft);
        // A character above 0xFFFF does not fit one table entry and counts as unassigned, like a
        // byte that gave no full output.
        const bool whole = toLeft == 0 && out <= 0xFFFF;
        characters[static_cast<std::size_t>(byte)] = whole ? static_cast<wchar_t>(out) : kReplacement;
    }
    iconv_close(converter);
    return std::make_unique<CodePage>(number, characters);
}

}  // namespace

const CodePage* CodePage::Of(UINT number)
{
    // Never destroyed: readers on threads that outlive main may still use them.
    static std::mutex* const lock = new std::mutex;
    static auto* const made = new std::map<UINT, std::unique_ptr<CodePage>>;
    const std::lock_guard guard(*lock);
    auto found = made->find(number);
    // A number that iconv does not know is kept too, as a null, so iconv_open runs once per
    // number.
    if (found == made->end())
        found = made->emplace(number, MadeCodePage(number)).first;
    return found->second.get();
}

std::optional<UINT> CodePage::OfCharset(BYTE charset)
{
    struct Pair {
        BYTE charset;
        UINT codePage;
    };
    static constexpr Pair kPairs[] = {{161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
        {186, 1257}, {204, 1251}, {222, 874}, {238, 1250}};
    const auto* const found = std::ranges::find(kPairs, charset, &Pair::charset);
    if (found == std::end(kPairs))
        return std::nullopt;
    return found->codePage;
}

std::optional<unsigned char> CodePage::Encode(wchar_t character) const
{
    if (character == kReplacement)
        return std::nullopt;
    // The lowest byte wins when several decode to the same character.
    const auto* const found = std::ranges::find(m_characters, character);
    if (found == m_characters.end())
        return std::nullopt;
    return static_cast<unsigned char>(found - m_characters.begin());
}
