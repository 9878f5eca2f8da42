/*
 * Reads four PNG files of test data into memory and registers them as program resources, two of
 * them under a second name or type as well. The once flag lets repeated calls through without
 * registering again. StripColor computes the colour that a test should find in a square of these
 * strips.
 */
#include "tests/graphics/TestStrips.h"

#include "platform/win/Resources.h"
#include "tests/support/TestData.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

COLORREF StripColor(bool secondSet, int column, int sizeClass)
{
    // The casts keep the low byte, so a product must stay below 256: column 9 gives 225, column 11
    // would wrap to 19. For class 3 in column 2 the sets give RGB(200, 60, 50) and RGB(60, 200,
    // 50).
    const BYTE byClass = static_cast<BYTE>(20 * sizeClass);
    const BYTE byColumn = static_cast<BYTE>(25 * column);
    return secondSet ? RGB(byClass, 200, byColumn) : RGB(200, byClass, byColumn);
}

void RegisterTestStrips()
{
    static std::once_flag once;
    std::call_once(once, [] {
        static std::vector<std::vector<BYTE>> files;
        const auto bytesOf = [](const char* name) -> const std::vector<BYTE>& {
            std::ifstream file(TestDataPath("graphics") / name, std::ios::binary);
            return files.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        };
        // Reserved before the first file is read, because a reallocation in emplace_back would
        // leave the references taken below dangling.
        files.reserve(4);
        const std::vector<BYTE>& strip14 = bytesOf("classes1-4.png");
        const std::vector<BYTE>& single14 = bytesOf("classes1-4-single.png");
        const std::vector<BYTE>& strip24 = bytesOf("classes2-4.png");
        const std::vector<BYTE>& damaged = bytesOf("damaged.png");
        const auto entry = [](LPCTSTR type, LPCTSTR name, const std::vector<BYTE>& bytes) {
            return ProgramResource{type, name, bytes.data(), static_cast<DWORD>(bytes.size())};
        };
        static const ProgramResource resources[] = {
            entry(L"\"PNG\"", L"\"Icons\\Strip14.png\"", strip14),
            entry(L"\"PNG\"", L"\"Icons\\Single14.png\"", single14),
            entry(L"\"PNG\"", L"\"Icons\\Strip24.png\"", strip24),
            entry(L"\"PNG\"", L"\"Icons\\Damaged.png\"", damaged),
            entry(L"\"PNG\"", L"\"strip14.png\"", strip14),
            entry(L"STRIP", L"SINGLE", single14),
        };
        RegisterProgramResources(resources);
    });
}
