/*
 * Loads the program's icon strips and cursors and holds their pixels against images.txt, the table
 * of the strips, size classes, sets and images that there should be. A strip is one bitmap with a
 * row for each size class and, in some strips, a second set below the first. The image lists are
 * shared and depend on the current theme, so a test sets a theme, loads, looks, and deletes the
 * lists before it goes on to the next. RowOf and PixelsOf cut out single pictures, which the tint
 * and hue tests compare before and after a change. The last two tests write picture sheets into
 * the working folder, to be looked at by eye.
 */
#include "graphics/theme/ThemeColors.h"
#include "foundation/color/ColorHsl.h"
#include "graphics/GrfxImageLists.h"
#include "platform/gdi/images/PngCodec.h"
#include "platform/gdi/images/PngFile.h"
#include "platform/ui/input/Cursor.h"
#include "platform/win/Resources.h"
#include "tests/graphics/TestTint.h"
#include "tests/resources/PictureTable.h"
#include "tests/resources/StripSheet.h"
#include "tests/support/TestData.h"
#include "vocabulary/GrfxImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// All bits set cannot be a colour made by RGB, whose top byte is 0, so it can stand for no tint.
constexpr COLORREF kNoTint = static_cast<COLORREF>(-1);
// Themes count from 1, so the loops over them run up to and including this number.
constexpr int kThemes = 8;

fs::path ResourcesFolder()
{
    // Folds the two steps upwards out of the path, and does not throw where the end of the path
    // does not exist.
    return fs::weakly_canonical(TestDataPath("../../resources"));
}

const PictureTable& Pictures()
{
    // Read on the first call and then shared by all the tests of the run, which get it as const.
    static const PictureTable table = ReadPictureTable(ResourcesFolder() / "icons" / "images.txt");
    return table;
}

// Cuts each character down to one char, which is right only for plain ASCII names such as the
// strips' sources.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// A pixel holds alpha in its top byte, then red, green and blue.
std::uint32_t Alpha(std::uint32_t argb) { return argb >> 24; }
// A COLORREF has red in its lowest byte, where the pixel has blue, so the channels change places:
// 0xFF102030 becomes 0x00302010.
COLORREF Colour(std::uint32_t argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

// The pixels of one image's row in the current theme's bitmap.
std::vector<std::uint32_t> PixelsOf(const CGrfxImageList& list, const CRect& rect)
{
    // The bitmap is only referred to, but the pixels are copied out, so a result taken before a
    // recolouring still shows the old picture afterwards.
    const ArgbImage& bitmap = list.GetBitmap(0)->Pixels();
    std::vector<std::uint32_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(bitmap.At(x, y));
    }
    return pixels;
}

size_t CountOpaque(const std::vector<std::uint32_t>& pixels)
{
    // A pixel counts from half opaque on, so a soft edge weighs in only where it covers more than
    // it leaves clear.
    return static_cast<size_t>(std::ranges::count_if(pixels, [](std::uint32_t pixel) { return Alpha(pixel) >= 128; }));
}

// The row of a class in the first set, or in the second.
CRect RowOf(const CGrfxImageList& list, int index, int sizeClass, bool secondSet)
{
    // The class is turned into its side in pixels, because GetSourceRect asks for a size and not
    // for a class.
    return list.GetSourceRect(index, kImageClassPixels[sizeClass], secondSet, kNoTint, true);
}

class IconStripsTest : public testing::Test {
protected:
    void SetUp() override { SetTheme(1, 0); }
    void TearDown() override
    {
        // Tests recolour and mirror the shared lists in place. Without this the next test could
        // get the changed pictures.
        DeleteAllImageLists();
        SetTheme(1, 0);
    }

    static CGrfxImageList* Strip(const PictureStrip& strip)
    {
        return GetImageListBySource(CString(strip.source.c_str()), strip.minClass, strip.maxClass, 0, 0);
    }
    static CGrfxImageList* Strip(const wchar_t* source)
    {
        // Null for a source that the table does not know, so callers assert on the list before
        // they use it.
        const PictureStrip* strip = FindPictureStrip(Pictures(), source);
        return strip != nullptr ? Strip(*strip) : nullptr;
    }
};

// What start-up loads: each strip's id, source, classes and whether it is a mono list.
TEST_F(IconStripsTest, EveryStripThatStartUpLoadsIsDrawnInItsClasses)
{
    struct Loaded {
        UINT id;
        const wchar_t* source;
        int minClass, maxClass;
        bool mono;
    };
    const Loaded loaded[] = {
        {20851, L"Icons\\Tree.png", 2, 4, false}, {20987, L"Icons\\Functions.png", 2, 4, false},
        {20496, L"Icons\\Message.png", 5, 5, false}, {20962, L"Icons\\Tutorial.png", 7, 7, false},
        {20988, L"Icons\\Functions.png", 2, 4, false}, {20992, L"Icons\\ActivityTypes.png", 1, 1, false},
        {20989, L"Icons\\ConflictTypes.png", 1, 1, false}, {20991, L"Icons\\ChangeTypes.png", 1, 1, false},
        {20703, L"Icons\\Indicators.png", 1, 1, false}, {20710, L"Icons\\Functions.png", 2, 4, false},
        {20713, L"Icons\\Buttons.png", 1, 1, false}, {20735, L"Icons\\Functions.png", 2, 4, false},
        {20947, L"Icons\\Functions.png", 2, 4, false}, {20369, L"Icons\\Functions.png", 2, 4, false},
        {20761, L"Icons\\Functions.png", 2, 4, false}, {20769, L"Icons\\Functions.png", 2, 4, false},
        {20836, L"Icons\\Constraints.png", 2, 4, false}, {20990, L"Icons\\Tree.png", 2, 4, false},
        {28492, L"Icons\\Icons.png", 2, 4, false}, {20910, L"Icons\\ReportIcons.png", 1, 6, true},
        {20843, L"Icons\\ReportTypes.png", 1, 1, false}, {20353, L"Icons\\ReportSort.png", 1, 1, true},
        {20893, L"Icons\\SortIcons.png", 1, 1, false}, {20974, L"Icons\\Ratios.png", 1, 1, false},
        {20879, L"PNG:combinations_anim.png", 1, 1, false},
    };
    for (const Loaded& strip : loaded) {
        SCOPED_TRACE(testing::Message() << strip.id);
        // The table is compared with the start-up values before the strip is loaded, so a wrong
        // class range is told apart from a strip that does not load.
        const PictureStrip* drawn = FindPictureStrip(Pictures(), strip.source);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->minClass, strip.minClass);
        EXPECT_EQ(drawn->maxClass, strip.maxClass);
        CGrfxImageList* list =
            LoadImageList(strip.id, strip.source, strip.minClass, strip.maxClass, 0, 0, strip.mono, false);
        ASSERT_NE(list, nullptr);
        ASSERT_FALSE(list->IsEmpty(0));
        // The count reaches up to the highest index named, not to the number of names: images 0, 1
        // and 5 give 6, and the columns between stay clear. A strip that names no images counts as
        // a single one.
        EXPECT_EQ(list->count, drawn->images.empty() ? 1 : *drawn->images.rbegin() + 1);
    }
}

// Each image the table names has a picture in every class of its strip and in each set; the columns it
// names not are clear, so that nothing is drawn for them.
TEST_F(IconStripsTest, NamedImagesHaveAPictureInEveryClassAndSetAndTheOthersNone)
{
    ASSERT_FALSE(Pictures().strips.empty());
    for (const PictureStrip& strip : Pictures().strips) {
        SCOPED_TRACE(Narrow(strip.source));
        CGrfxImageList* list = Strip(strip);
        ASSERT_NE(list, nullptr);
        ASSERT_FALSE(list->IsEmpty(0));
        // The sets lie one below the other in the same bitmap, each as high as GetSetHeight says.
        EXPECT_EQ(int(list->GetBitmap(0)->GetHeight()), strip.sets * list->GetSetHeight());
        for (int index = 0; index < list->count; ++index) {
            for (int sizeClass = strip.minClass; sizeClass <= strip.maxClass; ++sizeClass) {
                for (int set = 0; set < strip.sets; ++set) {
                    SCOPED_TRACE(testing::Message() << "image " << index << ", class " << sizeClass << ", set " << set);
                    const CRect row = RowOf(*list, index, sizeClass, set == 1);
                    const int side = kImageClassPixels[sizeClass];
                    ASSERT_EQ(row.Size(), CSize(side, side));
                    // A picture of the second set lies exactly one set height below its fellow in
                    // the first; for set 0 the added offset is 0.
                    EXPECT_EQ(row.top, list->GetSourceRect(index, side, false, kNoTint, false).top + set * list->GetSetHeight());
                    const size_t opaque = CountOpaque(PixelsOf(*list, row));
                    if (strip.images.contains(index)) {
                        // At least a fortieth of the square must be drawn: with a side of 16 that
                        // is 256 / 40, rounded down to 6 pixels. This lets thin glyphs pass but
                        // not an empty cell.
                        EXPECT_GE(opaque, size_t(side * side / 40));
                    } else {
                        EXPECT_EQ(opaque, 0u);
                    }
                }
            }
        }
    }
}

// An image by its strip's source and its index.
struct NamedImage {
    std::wstring source;
    int index;
};

std::vector<NamedImage> ImagesOf(const wchar_t* source, std::initializer_list<int> indexes)
{
    std::vector<NamedImage> images;
    for (const int index : indexes)
        images.push_back(NamedImage{source, index});
    return images;
}

// The icon keys that the English vocabulary gives its phrases, by phrase id.
const std::map<int, std::string>& EnglishIconKeys()
{
    // Filled once, on the first call. If the file cannot be opened the text is empty and so is the
    // map, and the callers' checks of the number of icons fail.
    static const std::map<int, std::string> keys = [] {
        std::ifstream in(ResourcesFolder() / "languages" / "English.xml");
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The icon must follow the id directly to be found. The raw string needs its own
        // delimiter, because the pattern itself contains a bracket followed by a quote, which
        // would end a plain one.
        const std::regex phrase(R"re(<phrase id="(\d+)" icon="([^"]*)")re");
        std::map<int, std::string> found;
        // The matches point into the text, so it is a named string that lives as long as the loop.
        for (auto match = std::sregex_iterator(text.begin(), text.end(), phrase); match != std::sregex_iterator(); ++match)
            found[std::stoi((*match)[1])] = (*match)[2];
        return found;
    }();
    return keys;
}

// The first image of each phrase's icon; a phrase without one adds none, which the caller counts.
std::vector<NamedImage> PhraseIcons(std::initializer_list<int> phrases)
{
    std::vector<NamedImage> images;
    for (const int phrase : phrases) {
        const auto key = EnglishIconKeys().find(phrase);
        if (key == EnglishIconKeys().end())
            continue;
        // The key must contain a colon. Of a key such as Icons\Tree.png:3:5 the part before the
        // first colon is the source, and stoi reads the 3 and stops at the next colon, so only the
        // first image is taken.
        const size_t colon = key->second.find(':');
        images.push_back(NamedImage{std::wstring(key->second.begin(), key->second.begin() + long(colon)),
            std::stoi(key->second.substr(colon + 1))});
    }
    return images;
}

// The tints of start-up: each recoloured row keeps its shape, and where it is opaque takes the colour in
// the tone of the picture it is made from.
TEST_F(IconStripsTest, StartUpTintsColourTheRowsTheyName)
{
    struct Tint {
        std::vector<NamedImage> images;
        std::vector<int> classes;
        int slot;  // -1: the colour below
        // Picks the set whose row is written. The picture that the tint is made from is the second
        // set's in either case.
        bool intoSecondSet;
        COLORREF colour = 0;
    };
    const std::vector<NamedImage> phraseIcons = PhraseIcons({3466, 5518, 5523, 5519, 5520});
    // PhraseIcons passes over phrases without an icon, so a lost key would otherwise just mean
    // fewer images tested.
    ASSERT_EQ(phraseIcons.size(), 5u);
    const std::vector<NamedImage> showMe = PhraseIcons({5731});
    ASSERT_EQ(showMe.size(), 1u);
    // The order matters for ActivityTypes: its first set is tinted while the second still holds
    // the plain pictures. The other way round, the first would be made from pictures that are
    // already tinted.
    const Tint tints[] = {
        {ImagesOf(L"Icons\\ActivityTypes.png", {4, 6, 7}), {1}, THEME_FRAME, false},
        {ImagesOf(L"Icons\\ActivityTypes.png", {4, 6, 7}), {1}, THEME_LINE, true},
        {ImagesOf(L"Icons\\Tree.png", {15}), {2}, THEME_TEXT, false},
        {ImagesOf(L"Icons\\Functions.png", {0, 1, 2, 3, 4, 5}), {2}, 10, false},
        {ImagesOf(L"PNG:combinations_anim.png", {0, 1, 2, 3, 4, 5, 6, 7}), {1}, THEME_TEXT, false},
        {phraseIcons, {2, 3, 4}, THEME_TEXT_ACCENT, false},
        {showMe, {2, 3, 4}, -1, false, RGB(190, 140, 80)},
    };
    for (const int theme : {1, 2, 6}) {
        SetTheme(theme, 0);
        for (const Tint& tint : tints) {
            // A slot is looked up under the theme just set, so the same entry gives each theme its
            // own colour.
            const COLORREF colour = tint.slot >= 0 ? GetThemeColor(tint.slot) : tint.colour;
            for (const NamedImage& image : tint.images) {
                CGrfxImageList* list = Strip(image.source.c_str());
                ASSERT_NE(list, nullptr);
                for (const int sizeClass : tint.classes) {
                    SCOPED_TRACE(testing::Message() << "theme " << theme << ", " << Narrow(image.source) << ":"
                                                    << image.index << ", class " << sizeClass << ", slot " << tint.slot);
                    const CRect row = RowOf(*list, image.index, sizeClass, tint.intoSecondSet);
                    // Copied before the recolouring, which writes over this very row when the tint
                    // goes into the second set.
                    const std::vector<std::uint32_t> picture =
                        PixelsOf(*list, RowOf(*list, image.index, sizeClass, true));
                    const size_t before = CountOpaque(PixelsOf(*list, row));
                    // An empty row would pass the checks below without showing anything.
                    ASSERT_GT(before, 0u);
                    list->RecolourImage(image.index, sizeClass, colour, tint.intoSecondSet);
                    const std::vector<std::uint32_t> after = PixelsOf(*list, row);
                    EXPECT_EQ(CountOpaque(after), before);
                    for (size_t at = 0; at < after.size(); ++at) {
                        // Pixels that are partly clear are left out of the comparison of colours;
                        // the count above is what watches over the edges.
                        if (Alpha(after[at]) == 255) {
                            ASSERT_EQ(Colour(after[at]), TintOf(Colour(picture[at]), colour));
                        }
                    }
                }
            }
        }
        // The tinted rows stay in the lists, so without this the next theme would start from
        // pictures that are already coloured.
        DeleteAllImageLists();
    }
}

// How far apart the lightest and the darkest opaque pixels are, on a scale of 255.
int ToneSpread(const std::vector<std::uint32_t>& pixels)
{
    // Both start at the opposite end, so the first opaque pixel sets them both. Without any opaque
    // pixel they remain at 255 and 0, and the -255 that this gives is raised to 0 at the end.
    int darkest = 255, lightest = 0;
    for (const std::uint32_t pixel : pixels) {
        if (Alpha(pixel) < 255)
            continue;
        const COLORREF colour = Colour(pixel);
        // Weighs the channels by how bright they look to the eye. The weights add up to 1000, so
        // white stays 255, while pure red gives 255 * 299 / 1000 = 76.
        const int tone = (GetRValue(colour) * 299 + GetGValue(colour) * 587 + GetBValue(colour) * 114) / 1000;
        darkest = std::min(darkest, tone);
        lightest = std::max(lightest, tone);
    }
    return std::max(0, lightest - darkest);
}

// The flat pictures, which every theme tints as they load, keep the inner lines of the pictures they are
// made from: wherever a picture has two tones or more, its flat one keeps a third of their spread.
TEST_F(IconStripsTest, FlatPicturesKeepTheirInnerLinesUnderEveryTheme)
{
    // A picture with a smaller spread than this counts as having one tone, and then there are no
    // inner lines to keep.
    constexpr int kTwoTones = 24;
    for (int theme = 1; theme <= kThemes; ++theme) {
        SetTheme(theme, 1);
        int checked = 0;
        for (const PictureStrip& strip : Pictures().strips) {
            // A strip with one set has no second one with the pictures that flat ones are made
            // from, so there is nothing to compare.
            if (strip.sets < 2)
                continue;
            CGrfxImageList* list = Strip(strip);
            ASSERT_NE(list, nullptr);
            for (const int index : strip.images) {
                for (int sizeClass = strip.minClass; sizeClass <= strip.maxClass; ++sizeClass) {
                    SCOPED_TRACE(testing::Message() << "theme " << theme << ", " << Narrow(strip.source) << ":"
                                                    << index << ", class " << sizeClass);
                    const int picture = ToneSpread(PixelsOf(*list, RowOf(*list, index, sizeClass, true)));
                    if (picture < kTwoTones)
                        continue;
                    // Multiplying instead of dividing keeps the third exact in whole numbers: for
                    // a spread of 100 the flat picture needs 34, since 3 * 33 = 99 falls short.
                    EXPECT_GE(3 * ToneSpread(PixelsOf(*list, RowOf(*list, index, sizeClass, false))), picture);
                    ++checked;
                }
            }
        }
        // So many pictures are passed over above that the loop could succeed with next to nothing
        // checked; this sets a floor for each theme.
        EXPECT_GT(checked, 200) << "theme " << theme;
        DeleteAllImageLists();
    }
}

// The hue changes of start-up on the tree strips: every coloured pixel takes the hue, and its lightness
// the factor; a factor of 0 leaves the glyphs black.
TEST_F(IconStripsTest, StartUpHueChangesRecolourTheWholeTreeStrip)
{
    double slotHue = 0, lightness = 0, saturation = 0;
    SetTheme(3, 0);
    // Only the hue is used later. Lightness and saturation are there to take the other two results
    // and are overwritten by the next call.
    RgbToHsl(GetThemeColor(20), slotHue, lightness, saturation);
    double tanHue = 0;
    RgbToHsl(RGB(196, 161, 111), tanHue, lightness, saturation);
    struct Change {
        double hue, lightnessFactor;
    };
    for (const Change change : {Change{slotHue, 0.7}, Change{tanHue, 0.7}, Change{slotHue, 0.0}}) {
        SCOPED_TRACE(testing::Message() << "hue " << change.hue << ", lightness " << change.lightnessFactor);
        CGrfxImageList* list = Strip(L"Icons\\Tree.png");
        ASSERT_NE(list, nullptr);
        // The green tick of a checked box, in its largest row.
        const CRect row = RowOf(*list, 2, 4, false);
        const std::vector<std::uint32_t> before = PixelsOf(*list, row);
        list->AdjustHsl(change.hue, change.lightnessFactor, 1.0);
        const std::vector<std::uint32_t> after = PixelsOf(*list, row);
        int checked = 0;
        for (size_t at = 0; at < before.size(); ++at) {
            // Holds for every pixel, the ones passed over below included: a change of hue must not
            // touch the shape.
            ASSERT_EQ(Alpha(after[at]), Alpha(before[at]));
            double oldHue = 0, oldLightness = 0, oldSaturation = 0, newHue = 0, newLightness = 0, newSaturation = 0;
            RgbToHsl(Colour(before[at]), oldHue, oldLightness, oldSaturation);
            // Pale, dark and partly clear pixels are left out, since the hue of a nearly grey or
            // black pixel swings widely with the rounding of its channels.
            if (Alpha(before[at]) < 255 || oldSaturation < 0.5 || oldLightness < 0.2)
                continue;
            RgbToHsl(Colour(after[at]), newHue, newLightness, newSaturation);
            EXPECT_NEAR(newLightness, oldLightness * change.lightnessFactor, 0.02);
            // At a factor of 0 the result is black, which has no hue to compare.
            if (change.lightnessFactor > 0) {
                // The remainder brings the difference into -180 to 180, so hues on both sides of
                // the zero point count as near: 359 against 1 gives -2 and not 358.
                EXPECT_LT(std::fabs(std::remainder(newHue - change.hue, 360.0)), 3.0);
            }
            ++checked;
        }
        EXPECT_GT(checked, 20);
        // AdjustHsl changes the whole strip, so the next change has to begin with a freshly loaded
        // one.
        DeleteAllImageLists();
    }
}

// The images that a right-to-left layout flips point one way, so that the flip shows; flipping twice
// gives them back.
TEST_F(IconStripsTest, ImagesThatFlipForRightToLeftAreNotSymmetric)
{
    std::vector<NamedImage> flipped = PhraseIcons({2889, 2890, 6229, 3922, 3923, 3610, 3612, 2741, 6230});
    ASSERT_EQ(flipped.size(), 9u);
    // These images have no phrase whose icon key could lead to them, so they are given by source
    // and index.
    for (std::vector<NamedImage> more : {ImagesOf(L"Icons\\ConflictTypes.png", {12}),
             ImagesOf(L"Icons\\ChangeTypes.png", {0, 1, 2}), ImagesOf(L"Icons\\Message.png", {14})})
        flipped.insert(flipped.end(), more.begin(), more.end());
    for (const NamedImage& image : flipped) {
        SCOPED_TRACE(testing::Message() << Narrow(image.source) << ":" << image.index);
        CGrfxImageList* list = Strip(image.source.c_str());
        ASSERT_NE(list, nullptr);
        // The fingerprints are taken in the strip's largest class only.
        const int side = kImageClassPixels[list->maxClass];
        const std::uint64_t before = list->GetFingerprint(image.index, side);
        list->MirrorImage(image.index, false);
        // A picture that is its own mirror image would keep its fingerprint, and nobody could see
        // the flip.
        EXPECT_NE(list->GetFingerprint(image.index, side), before);
        list->MirrorImage(image.index, false);
        // The second flip also leaves the shared list as it was for a later image of the same
        // strip.
        EXPECT_EQ(list->GetFingerprint(image.index, side), before);
    }
}

// Every icon key of every vocabulary of the program names a strip of the table, drawn in the classes
// that key texts load, and an image it names.
TEST_F(IconStripsTest, EveryVocabularyIconKeyNamesADrawnImage)
{
    // Unlike the pattern for the phrases, this finds the attribute on any element. The word
    // boundary keeps it from matching the tail of a longer attribute name.
    const std::regex iconAttribute(R"re(\bicon="([^"]*)")re");
    int keys = 0;
    for (const auto& entry : fs::directory_iterator(ResourcesFolder() / "languages")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // Kept as a named string, because the matches refer to it all through the loop.
        const std::string content = text.str();
        for (auto match = std::sregex_iterator(content.begin(), content.end(), iconAttribute);
             match != std::sregex_iterator(); ++match) {
            const std::string key = (*match)[1];
            SCOPED_TRACE(entry.path().filename().string() + ": " + key);
            std::vector<std::string> fields;
            std::istringstream parts(key);
            // Splits the key at its colons: Icons\Tree.png:3:5 gives the source and the indexes 3
            // and 5, and each index is looked up below, not just the first.
            for (std::string field; std::getline(parts, field, ':');)
                fields.push_back(field);
            ASSERT_GE(fields.size(), 2u);
            const PictureStrip* strip = FindPictureStrip(Pictures(), std::wstring(fields[0].begin(), fields[0].end()));
            ASSERT_NE(strip, nullptr);
            // A key text loads its strip with the classes 2 to 4.
            EXPECT_EQ(strip->minClass, 2);
            EXPECT_EQ(strip->maxClass, 4);
            for (size_t at = 1; at < fields.size(); ++at)
                EXPECT_TRUE(strip->images.contains(std::stoi(fields[at]))) << fields[at];
            ++keys;
        }
    }
    std::printf("%d icon keys of the vocabularies checked\n", keys);
}

// Each cursor is a 32-pixel picture with the hot spot of the table on the picture or next to it: those
// that start-up loads and the scroll bars' two.
TEST_F(IconStripsTest, CursorsAreDrawnWithTheirHotSpots)
{
    // Makes sure that the table has these ids at all. The loop after it goes over the table, so it
    // would not notice a cursor that is absent there.
    for (const int id : {20640, 20805, 20803, 20800, 20806, 20804, 20975, 20976, 20130, 20974})
        EXPECT_TRUE(Pictures().cursorHotSpots.contains(id)) << id;
    for (const auto& [id, hotSpotText] : Pictures().cursorHotSpots) {
        SCOPED_TRACE(id);
        const HCURSOR handle = LoadCursorW(nullptr, MAKEINTRESOURCE(WORD(id)));
        ASSERT_NE(handle, nullptr);
        const std::shared_ptr<const Cursor> cursor = Cursor::Find(handle);
        ASSERT_NE(cursor, nullptr);
        const POINT hotSpot = cursor->HotSpot();
        // The table keeps the hot spot as text, so it is put together in the same form, x and y
        // with a comma and no blank.
        EXPECT_EQ(std::to_string(hotSpot.x) + "," + std::to_string(hotSpot.y), hotSpotText);
        const std::optional<ArgbImage> picture = DecodePng(cursor->Png());
        ASSERT_TRUE(picture.has_value());
        ASSERT_EQ(picture->width, 32);
        ASSERT_EQ(picture->height, 32);
        bool nearHotSpot = false;
        // Looks at the 9 by 9 pixels round the hot spot, cut off at the edges of the picture: for
        // a hot spot at 0,0 only the 5 by 5 in the corner remain. One pixel that is at least half
        // opaque is enough.
        for (int y = std::max(0, int(hotSpot.y) - 4); y <= std::min(31, int(hotSpot.y) + 4); ++y) {
            for (int x = std::max(0, int(hotSpot.x) - 4); x <= std::min(31, int(hotSpot.x) + 4); ++x)
                nearHotSpot = nearHotSpot || Alpha(picture->At(x, y)) >= 128;
        }
        EXPECT_TRUE(nearHotSpot);
        DestroyCursor(handle);
    }
}

// The folders of drawings hold only what the table draws, beside the theme's licence.
TEST_F(IconStripsTest, EveryDrawingOfTheFoldersIsInTheTable)
{
    const fs::path folder = ResourcesFolder() / "icons";
    size_t drawings = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".svg")
            continue;
        ++drawings;
        // The table names drawings relative to the icons folder with forward slashes, which
        // generic_string gives on every platform.
        EXPECT_TRUE(Pictures().drawings.contains(fs::relative(entry.path(), folder).generic_string())) << entry.path();
    }
    // Each file was found in the table, so equal numbers also mean that the table names no drawing
    // that the folders lack.
    EXPECT_EQ(drawings, Pictures().drawings.size());
    EXPECT_TRUE(fs::exists(folder / "tango" / "COPYING"));
}

// Not a golden: every strip as stored and every cursor, for a look after a change.
TEST_F(IconStripsTest, EveryStripAndCursorIsDrawnOnTheContactSheet)
{
    // The entries keep pointers into this vector, so all the cursors are decoded before the first
    // address is taken; a later push_back could move them.
    std::vector<ArgbImage> cursors;
    std::vector<StripSheetEntry> entries;
    for (const PictureStrip& strip : Pictures().strips) {
        CGrfxImageList* list = Strip(strip);
        ASSERT_NE(list, nullptr);
        std::wstringstream caption;
        caption << strip.source << L": classes " << strip.minClass << L" to " << strip.maxClass << L", "
                << strip.sets << (strip.sets == 1 ? L" set" : L" sets");
        // The entry points at the list's own pixels, so the lists must stay loaded until the sheet
        // is drawn.
        entries.push_back(StripSheetEntry{caption.str(), &list->GetBitmap(0)->Pixels()});
    }
    for (const auto& [id, hotSpot] : Pictures().cursorHotSpots) {
        const HCURSOR handle = LoadCursorW(nullptr, MAKEINTRESOURCE(WORD(id)));
        ASSERT_NE(handle, nullptr);
        cursors.push_back(*DecodePng(Cursor::Find(handle)->Png()));
        DestroyCursor(handle);
    }
    // The second walk over the same map meets the ids in the same order, so this index finds the
    // cursor that belongs to each.
    size_t at = 0;
    for (const auto& [id, hotSpot] : Pictures().cursorHotSpots) {
        const std::string text = "cursor " + std::to_string(id) + ", hot spot " + hotSpot;
        entries.push_back(StripSheetEntry{std::wstring(text.begin(), text.end()), &cursors[at++]});
    }
    const PixelImage sheet = DrawStripSheet(entries);
    const fs::path file = fs::current_path() / "icon-strips.png";
    ASSERT_TRUE(WritePngFile(sheet, file));
    std::printf("The icon strips' contact sheet: %s\n", file.c_str());
    EXPECT_GT(sheet.Height(), 0);
}

// Not a golden: under each theme with the flat pictures, the strips that it tints as they load, over
// the toolbars' and the start area's grounds; one sheet a theme.
TEST_F(IconStripsTest, EveryTintedStripIsDrawnOnAContactSheetUnderEveryTheme)
{
    for (int theme = 1; theme <= kThemes; ++theme) {
        SetTheme(theme, 1);
        std::vector<StripSheetEntry> entries;
        for (const PictureStrip& strip : Pictures().strips) {
            // Strips with a single set are left out here, as in the check of the flat pictures'
            // inner lines.
            if (strip.sets < 2)
                continue;
            CGrfxImageList* list = Strip(strip);
            ASSERT_NE(list, nullptr);
            // Each strip appears twice, because a tint that stands out on one ground may sink into
            // the other.
            for (const int slot : {THEME_WINDOW, THEME_FRAME}) {
                std::wstringstream caption;
                caption << L"theme " << theme << L", " << strip.source << L" over "
                        << (slot == THEME_WINDOW ? L"the toolbars'" : L"the start area's") << L" ground";
                entries.push_back(StripSheetEntry{caption.str(), &list->GetBitmap(0)->Pixels(), GetThemeColor(slot)});
            }
        }
        const fs::path file = fs::current_path() / ("icon-strips-theme-" + std::to_string(theme) + ".png");
        // The sheet has to be drawn before the lists are deleted below, as the entries only point
        // at their pixels.
        ASSERT_TRUE(WritePngFile(DrawStripSheet(entries), file));
        std::printf("The tinted strips of theme %d: %s\n", theme, file.c_str());
        DeleteAllImageLists();
    }
}

}  // namespace
