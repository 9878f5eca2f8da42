#include "platform/gdi/FontStandIns.h"
#include "platform/gdi/TextMetrics.h"
#include "platform/gdi/TextOutput.h"
#include "platform/win/MulDiv.h"
#include "platform/win/NativeText.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/gdi/TestFonts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the layouts of the program assume of each face: a font package update that changes a width
// or a metric shows here as a difference to review, not as a silent change of layout.
const std::vector<std::wstring> kReportedTexts = {
    L"Day",
    L"Monday",
    L"Timetable 2026",
    L"WWWWWWWWWW",
    L"iiiiiiiiii",
    L"0123456789",
    L"Teachers, Classes & Rooms",
    L"\x0420\x0430\x0441\x043F\x0438\x0441\x0430\x043D\x0438\x0435",
    L"\x05DE\x05E2\x05E8\x05DB\x05EA \x05E9\x05E2\x05D5\x05EA",
    L"\x0627\x0644\x062C\x062F\x0648\x0644",
};

// Symbol faces are measured with this one string in place of the ordinary texts. Its codes are in
// the private-use form, 0xF000 plus a byte.
const std::wstring kReportedSymbols = L"\xF04A\xF0FB\xF0FC\xF0E8\xF08C\xF069\xF0EA";

// Each combination of size and weight gives one line of metrics and one line for each text. A text
// face therefore adds 6 x 11 = 66 lines, a symbol face 6 x 2 = 12.
std::string FontReport()
{
    std::ostringstream report;
    const MemoryCanvas canvas(1, 1);
    for (const FontStandIn& standIn : FontStandIns()) {
        for (const int points : {8, 9, 10}) {
            for (const LONG weight : {FW_NORMAL, FW_BOLD}) {
                // MulDiv rounds to the nearest integer, so 8, 9 and 10 points become 11, 12 and 13
                // pixels at 96 dots per inch. The minus sign asks for character height, not cell
                // height.
                const LONG height = -MulDiv(points * 10, 96, 720);
                const SelectedFont font(canvas.Dc(), std::wstring(standIn.face).c_str(), height, weight);
                TEXTMETRICW m;
                GetTextMetricsW(canvas.Dc(), &m);
                // Pitch and charset are byte-sized and are cast to int, since a stream would write
                // them as characters and not as numbers.
                report << WideToUtf8(standIn.face) << ' ' << points << "pt weight " << weight << ": height "
                       << m.tmHeight << " ascent " << m.tmAscent << " descent " << m.tmDescent << " internal "
                       << m.tmInternalLeading << " external " << m.tmExternalLeading << " average "
                       << m.tmAveCharWidth << " max " << m.tmMaxCharWidth << " weight " << m.tmWeight << " pitch "
                       << static_cast<int>(m.tmPitchAndFamily) << " charset " << static_cast<int>(m.tmCharSet) << '\n';
                const std::vector<std::wstring> texts = standIn.symbol ? std::vector<std::wstring>{kReportedSymbols}
                                                                       : kReportedTexts;
                for (const std::wstring& text : texts) {
                    SIZE size{};
                    GetTextExtentPoint32W(canvas.Dc(), text.c_str(), static_cast<int>(text.size()), &size);
                    report << "  " << size.cx << ' ' << WideToUtf8(text) << '\n';
                }
            }
        }
    }
    return report.str();
}

TEST(FontReportTest, TheStandInsMeasureAsTheCheckedInReportSays)
{
    const std::string made = FontReport();
    // Left in the build folder to review, or to check in when a change of fonts is meant.
    std::ofstream("font-report.txt", std::ios::binary) << made;
    // Binary mode leaves line ends untouched, so a carriage return in the checked-in copy would
    // count as a difference.
    std::ifstream checkedIn(TestDataPath("fonts/font-report.txt"), std::ios::binary);
    ASSERT_TRUE(checkedIn) << "no checked-in report";
    std::istringstream madeLines(made);
    std::string expected;
    std::string actual;
    int line = 0;
    while (std::getline(checkedIn, expected)) {
        ++line;
        // Running out of made lines stops the test, while a differing line is only recorded, so
        // one run shows all the lines that changed.
        ASSERT_TRUE(std::getline(madeLines, actual)) << "the report ends before line " << line;
        EXPECT_EQ(actual, expected) << "line " << line;
    }
    // The loop ends with the checked-in report, so lines added at the end of the new one are
    // caught only here.
    EXPECT_FALSE(std::getline(madeLines, actual)) << "the report goes on after line " << line << ": " << actual;
}

}  // namespace
