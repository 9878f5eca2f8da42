// The build step that draws the strips and cursors, run as the build runs it on tables of its own.

#include "platform/gdi/images/PngCodec.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What one run of the tool left: its exit code, and its standard output and error in one string.
struct MakerRun {
    int exitCode = -1;
    std::string messages;
};

// Gives each test an empty folder of its own. Make writes a table there and runs the tool on it,
// the tool draws into the subfolder "made", and Made reads a picture back from it.
class StripMakerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time apart. A folder left by an
        // earlier process with the same id is removed first.
        m_folder = fs::temp_directory_path() / ("strip-maker-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // The table's lines after a header, each drawing named from the fixtures' folder.
    MakerRun Make(const std::string& lines) const
    {
        const fs::path table = m_folder / "images.txt";
        // The stream is a temporary that closes at the end of the statement, so the table is on
        // disk before the tool starts.
        std::ofstream(table) << "# a fixture\n" << lines;
        // The tool is found from the place of the running test program, not from the current
        // folder: a test in <build>/tests uses <build>/tools.
        const fs::path maker = fs::read_symlink("/proc/self/exe").parent_path() / ".." / "tools" / "vantor_strips";
        const std::string command =
            "'" + maker.string() + "' '" + table.string() + "' '" + (m_folder / "made").string() + "' 2>&1";
        const CommandOutput run = RunShellCommand(command);
        return {run.exitCode, run.output};
    }

    static std::string Drawing(const char* name) { return TestDataPath("strips").append(name).string(); }

    // A picture that is missing or cannot be decoded comes back as a default ArgbImage, so the
    // tests check the size before they read a pixel.
    ArgbImage Made(const char* name) const
    {
        std::ifstream in(m_folder / "made" / name, std::ios::binary);
        const std::vector<BYTE> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return DecodePng(bytes).value_or(ArgbImage());
    }

    fs::path m_folder;
};

std::uint32_t Opacity(std::uint32_t argb) { return argb >> 24; }

// Leaves the alpha out of account: a clear pixel of value 0 counts as grey too.
bool IsGrey(std::uint32_t argb)
{
    return ((argb >> 16) & 0xFF) == ((argb >> 8) & 0xFF) && ((argb >> 8) & 0xFF) == (argb & 0xFF);
}

TEST_F(StripMakerTest, DrawsEachImageInEveryClassOfItsColumnWithItsEffectAndTheSecondSetBelow)
{
    // The first strip names columns 0 and 2 and leaves 1 empty. Its classes 1-3 give three rows
    // for each set, and the final 2 asks for two sets. The second strip has class 1 alone, a
    // 16-pixel row, and its only image in column 1.
    const MakerRun run = Make("strip | Icons\\Fixture.png | 1-3 | 2\n"
                              "image | 0 | an arrow | tests | " + Drawing("arrow.svg") + "\n"
                              "image | 2 | the arrow without colours | tests | " + Drawing("arrow.svg") + " grey\n"
                              "strip | PNG:fixture_anim.png | 1-1 | 1\n"
                              "image | 1 | the arrow mirrored | tests | " + Drawing("arrow.svg") + " mirrored\n"
                              "cursor | 7 | 1,2 | an arrow | tests | " + Drawing("arrow.svg") + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.messages;
    const ArgbImage strip = Made("Fixture.png");
    // Three columns of 32 pixels; rows of 32, 24 and 16 pixels, twice.
    ASSERT_EQ(strip.width, 96);
    ASSERT_EQ(strip.height, 2 * (32 + 24 + 16));
    struct Row {
        int top, side;
    };
    int coloured = 0;
    // Each top is the sum of the rows above it: 0, then 32, then 32 + 24 = 56. One set is 56 + 16
    // = 72 pixels high, which is the offset to the second set below.
    for (const Row row : {Row{0, 32}, Row{32, 24}, Row{56, 16}}) {
        for (int y = 0; y < row.side; ++y) {
            for (int x = 0; x < 32; ++x) {
                const std::uint32_t first = strip.At(x, row.top + y);
                ASSERT_EQ(strip.At(x, 72 + row.top + y), first) << "the second set repeats the first";
                ASSERT_EQ(Opacity(strip.At(32 + x, row.top + y)), 0u) << "a column no line names is clear";
                const std::uint32_t grey = strip.At(64 + x, row.top + y);
                ASSERT_EQ(Opacity(grey), Opacity(first));
                ASSERT_TRUE(IsGrey(grey));
                // Counts opaque coloured pixels of the plain arrow over the three rows. A wholly
                // clear strip would satisfy the comparisons in this loop; only the count shows
                // that something was drawn.
                coloured += Opacity(first) == 255 && !IsGrey(first) ? 1 : 0;
                if (x >= row.side) {
                    ASSERT_EQ(Opacity(first), 0u) << "each image sits at the left of its column";
                }
            }
        }
    }
    EXPECT_GT(coloured, 300);
    // The mirrored arrow is the first strip's 16-pixel row seen in a mirror, but for the smoothing of its
    // edges.
    const ArgbImage anim = Made("fixture_anim.png");
    ASSERT_EQ(anim.width, 32);
    ASSERT_EQ(anim.height, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Column 0 of this strip has no image line, so the arrow starts at x = 16.
            EXPECT_EQ(Opacity(anim.At(x, y)), 0u);
            const std::uint32_t mirrored = anim.At(16 + x, y);
            // Pixel x of the mirrored arrow belongs to 15 - x of the plain one: 0 to 15, 15 to 0.
            // Row 56 is where the first strip's 16-pixel image begins.
            const std::uint32_t drawn = strip.At(15 - x, 56 + y);
            EXPECT_NEAR(double(Opacity(mirrored)), double(Opacity(drawn)), 48.0) << x << "," << y;
            // Colours are compared only where both pixels are opaque; at the smoothed edges the
            // opacity may differ by up to 48 of 255.
            if (Opacity(mirrored) == 255 && Opacity(drawn) == 255) {
                EXPECT_EQ(mirrored, drawn) << x << "," << y;
            }
        }
    }
    const ArgbImage cursor = Made("cursors/7.png");
    EXPECT_EQ(cursor.width, 32);
    EXPECT_EQ(cursor.height, 32);
}

TEST_F(StripMakerTest, DrawsABitmapsGlyphsSideBySideOnItsMaskAndIconsOf32Pixels)
{
    const MakerRun run = Make("bitmap | 5 | 22x16\n"
                              "image | 1 | an arrow | tests | " + Drawing("arrow.svg") + "\n"
                              "icon | 6 | an arrow | tests | " + Drawing("arrow.svg") + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.messages;
    const ArgbImage bitmap = Made("bitmaps/5.png");
    // The only glyph has index 1, so the bitmap is two cells of 22 pixels wide, and the first cell
    // holds nothing but the mask colour.
    ASSERT_EQ(bitmap.width, 44);
    ASSERT_EQ(bitmap.height, 16);
    int drawn = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 44; ++x) {
            const std::uint32_t pixel = bitmap.At(x, y);
            ASSERT_EQ(Opacity(pixel), 255u) << "opaque, for the mask";
            const bool mask = (pixel & 0xFFFFFF) == 0xC0C0C0;
            // A glyph keeps its aspect, centred: the 16-pixel arrow leaves 3 pixels each side.
            if (x < 22 + 3 || x >= 44 - 3) {
                ASSERT_TRUE(mask) << x << "," << y;
            }
            drawn += mask ? 0 : 1;
        }
    }
    EXPECT_GT(drawn, 40);
    const ArgbImage icon = Made("icons/6.png");
    EXPECT_EQ(icon.width, 32);
    EXPECT_EQ(icon.height, 32);
}

// Any fault stops the build with the table's line and, where a drawing is at fault, its file.
TEST_F(StripMakerTest, AFaultEndsTheRunNamingTheLineAndTheDrawing)
{
    const std::string strip = "strip | Icons\\Fixture.png | 1-1 | 1\n";
    struct Fault {
        std::string lines;
        std::vector<std::string> named;
    };
    // Each entry is a complete table with the parts its message must contain. A duplicate is
    // reported at its second line, such as 4 for the image listed twice. The last entry shows that
    // strips are told apart by the file they produce: Icons\Fixture.png and PNG:Fixture.png both
    // end as Fixture.png.
    const Fault faults[] = {
        {strip + "image | 0 | gone | tests | " + Drawing("gone.svg") + "\n", {"images.txt:3", "gone.svg"}},
        {strip + "image | 0 | broken | tests | " + Drawing("damaged.svg") + "\n", {"images.txt:3", "damaged.svg"}},
        {strip + "image | 0 | bold | tests | " + Drawing("arrow.svg") + " bold\n", {"images.txt:3", "not an effect: bold"}},
        {strip + "image | 0 | one | tests | " + Drawing("arrow.svg") + "\nimage | 0 | two | tests | " + Drawing("arrow.svg")
                + "\n",
            {"images.txt:4", "listed twice"}},
        {strip + "image | x | an arrow | tests | " + Drawing("arrow.svg") + "\n", {"images.txt:3", "not a number: x"}},
        {"strip | Icons\\Fixture.png | 3-2 | 1\n", {"images.txt:2", "classes"}},
        {"strip | Icons\\Fixture.png | 1-8 | 1\n", {"images.txt:2", "classes"}},
        {"image | 0 | an arrow | tests | " + Drawing("arrow.svg") + "\n", {"images.txt:2", "before the first strip or bitmap"}},
        {strip + "icon | 0 | an arrow\n", {"images.txt:3", "not a strip, bitmap, image, cursor or icon line"}},
        {"bitmap | 5 | 16\n", {"images.txt:2", "<width>x<height>"}},
        {"bitmap | 5 | 16x16\nbitmap | 5 | 22x16\n", {"images.txt:3", "a second bitmap 5"}},
        {strip + "strip | PNG:Fixture.png | 1-1 | 1\n", {"images.txt:3", "a second strip Fixture.png"}},
    };
    for (const Fault& fault : faults) {
        // Adds the table's lines to the message of a failure, since all the entries share the same
        // checks.
        SCOPED_TRACE(fault.lines);
        const MakerRun run = Make(fault.lines);
        EXPECT_EQ(run.exitCode, 1);
        for (const std::string& part : fault.named)
            EXPECT_NE(run.messages.find(part), std::string::npos) << run.messages;
    }
}

}  // namespace
