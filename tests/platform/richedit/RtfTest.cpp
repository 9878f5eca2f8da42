/*
 * Tests the RTF reader and writer, mostly without a control. Samples are read, written and read
 * again, and the written RTF is also given to the separate unrtf program, so that a mistake shared
 * by reader and writer can still show. Other tests look at single formats, at input that breaks
 * off or exceeds a limit, at the limits themselves, at the exact bytes written, and at pictures,
 * which go through a callback. The reader reports through its complete flag whether it got to the
 * end, and returns the fragment read so far either way.
 */
#include "platform/gdi/images/PngCodec.h"
#include "platform/richedit/RtfReader.h"
#include "platform/richedit/CodePage.h"
#include "platform/richedit/RtfWriter.h"
#include "tests/platform/cab/CabinetTools.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

RichCharFormat Base()
{
    return RichCharFormat{};
}

RichFragment Read(std::string_view rtf)
{
    const RtfReader::Result result = RtfReader::Read(rtf, Base());
    // An input that is not read to its end fails the test here, but the fragment is still
    // returned, so the caller's own checks also report.
    EXPECT_TRUE(result.complete) << rtf;
    return result.fragment;
}

// The characters of the fragment with the format each has.
std::vector<std::pair<wchar_t, RichCharFormat>> Characters(const RichFragment& fragment)
{
    // Spelled out character by character, two fragments compare equal even if their runs are
    // divided differently. The runs must together cover no more than the text, since their lengths
    // drive the index into it.
    std::vector<std::pair<wchar_t, RichCharFormat>> characters;
    std::size_t position = 0;
    for (const RichRun& run : fragment.runs) {
        for (std::size_t index = 0; index < run.length; ++index)
            characters.emplace_back(fragment.text[position++], run.format);
    }
    return characters;
}

struct RoundTrip {
    const char* name;
    const char* rtf;
    std::wstring text;
};

// Holds no state; it only lets the two tests below run over the same samples.
class RtfRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(RtfRoundTripTest, ReadWrittenAndReadAgainIsTheSame)
{
    const RichFragment first = Read(GetParam().rtf);
    EXPECT_EQ(first.text, GetParam().text);
    // Every mark ends a paragraph and the text after the last mark is one more, even when it is
    // empty: "a\r" has two. This is asserted, since the comparisons below mean little without it.
    ASSERT_EQ(first.paragraphs.size(), static_cast<std::size_t>(std::ranges::count(first.text, L'\r')) + 1);
    const std::string written = RtfWriter::Write(first);
    const RichFragment second = Read(written);
    EXPECT_EQ(second.text, first.text) << written;
    EXPECT_EQ(second.paragraphs, first.paragraphs) << written;
    EXPECT_EQ(Characters(second), Characters(first)) << written;
}

const RoundTrip kRoundTrips[] = {
    {"Effects", R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}plain {\b bold} {\i italic} {\ul under}\ulnone{\strike struck}\par}\par)",
        L"plain bold italic understruck\r"},
    {"Colours", R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue128;}{\cf1 red}{\cf2\highlight1 navy on red}\cf0 auto})",
        L"rednavy on redauto"},
    {"FacesAndSizes", R"({\rtf1{\fonttbl{\f0\froman\fprq2 Times New Roman;}{\f1\fmodern Courier New;}}\deff0\f0\fs24 twelve \f1\fs40 twenty})",
        L"twelve twenty"},
    {"Alignments", R"({\rtf1\pard\qc centred\par\pard\qr right\par\pard\qj\li720\fi-360\ri144\sb120\sa240 justified})",
        L"centred\rright\rjustified"},
    {"HebrewWithDigits", R"({\rtf1\ansi\ansicpg1255{\fonttbl{\f0\fcharset177 David;}}\pard\rtlpar\qr\f0 \'f9\'ec\'e5\'ed 2024\par})",
        L"\x05E9\x05DC\x05D5\x05DD 2024\r"},
    {"UnicodeOutsideTheCodePage", R"({\rtf1\ansi\uc1 \u1488?\u-3913?\u55357?\u56832? and \uc0\u8364 x})",
        L"\x05D0\xF0B7\U0001F600 and \x20ACx"},
    {"Windows1252Bytes", R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80 \'93q\'94})", L"caf\xE9 \x20AC \x201Cq\x201D"},
    {"EscapesAndBreaks", R"({\rtf1 a\\b\{c\}\tab d\line e\~f})", L"a\\b{c}\td\x0B" L"e\xA0" L"f"},
    {"BytesInTheFontsCodePage", R"({\rtf1\ansi{\fonttbl{\f0\fcharset177 David;}{\f1\fcharset204 Arial Cyr;}}\f0 \u215?\u1488?\f1 \'c0\u1488?})",
        L"\xD7\x05D0\x0410\x05D0"},
    {"ControlCharactersLeftOut", R"({\rtf1 a\'01\u2?b\u9?c\u13?\'0dd\u11?e})", L"ab\tcd\x0B" L"e"},
};

// The text with each run of blanks and line ends as one space, and none at either end.
std::wstring Spaced(std::wstring_view text)
{
    std::wstring spaced;
    for (const wchar_t character : text) {
        const bool blank = character == L' ' || character == L'\t' || character == L'\n' || character == L'\r'
                           || character == L'\x0B';
        if (!blank)
            spaced += character;
        else if (!spaced.empty() && spaced.back() != L' ')
            spaced += L' ';
    }
    // A run of blanks adds at most one space, so taking off one is enough.
    if (!spaced.empty() && spaced.back() == L' ')
        spaced.pop_back();
    return spaced;
}

// unrtf, which no one here wrote, reads the same text from what the writer writes, but for its
// own ways: it shows tabs and line ends as blanks of its own, a character written as \\u by the
// fallback after it (one for each half of a pair), and of any other character only the low byte of
// its code.
TEST_P(RtfRoundTripTest, AnotherReaderReadsTheSameText)
{
    const RichFragment read = Read(GetParam().rtf);
    const ScratchFolder folder;
    const auto file = folder.Path() / "written.rtf";
    WriteDiskFile(file, RtfWriter::Write(read));
    // The test needs unrtf to be installed where it runs; otherwise the status check below ends
    // it.
    const ToolRun run = RunTool("unrtf --text " + Quoted(file));
    ASSERT_EQ(run.status, 0) << run.output;
    // The first such rule ends the heading unrtf prints, and what follows is the document's text.
    const std::string body = "-----------------\n";
    const std::size_t start = run.output.find(body);
    ASSERT_NE(start, std::string::npos) << run.output;
    std::wstring shown;
    // Going through unsigned char keeps bytes from 80 up at 80 to FF; a signed char would widen to
    // a quite different character.
    for (const char byte : run.output.substr(start + body.size()))
        shown += static_cast<wchar_t>(static_cast<unsigned char>(byte));
    const CodePage* const western = CodePage::Of(1252);
    ASSERT_NE(western, nullptr);
    std::wstring expected;
    for (const auto& [character, format] : Characters(read)) {
        const bool ownCodePage = CodePage::OfCharset(format.charset).has_value();
        if (character >= 0x80 && (ownCodePage || !western->Encode(character)))
            expected.append(character > 0xFFFF ? 2 : 1, L'?');
        else
            expected += static_cast<wchar_t>(character & 0xFF);
    }
    EXPECT_EQ(Spaced(shown), Spaced(expected));
}

// The sample's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Samples, RtfRoundTripTest, ::testing::ValuesIn(kRoundTrips),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReaderTest, ReadsFormatsOfTheSamples)
{
    // The group's closing brace brings back the format from before it, so "c" must equal "a" in
    // full; the \b0 after it changes nothing.
    const RichFragment effects = Read(R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset177 David;}}{\colortbl;\red255\green0\blue0;}a{\b\i\cf1\f1\fs30 b}\b0 c})");
    ASSERT_EQ(effects.runs.size(), 3U);
    const RichCharFormat& middle = effects.runs[1].format;
    EXPECT_TRUE(middle.Has(CFE_BOLD));
    EXPECT_TRUE(middle.Has(CFE_ITALIC));
    EXPECT_EQ(middle.weight, FW_BOLD);
    EXPECT_FALSE(middle.Has(CFE_AUTOCOLOR));
    EXPECT_EQ(middle.color, RGB(255, 0, 0));
    EXPECT_EQ(middle.face, L"David");
    EXPECT_EQ(middle.charset, 177);
    // \fs counts half points and the height is in twentieths of a point: 30 times 10 is 300.
    EXPECT_EQ(middle.height, 300);
    EXPECT_EQ(effects.runs[2].format, effects.runs[0].format);
    EXPECT_EQ(effects.runs[0].format.face, L"Arial");

    const RichFragment paragraphs = Read(R"({\rtf1\pard\rtlpar\qc\li720\fi-360 a\par\pard b})");
    ASSERT_EQ(paragraphs.paragraphs.size(), 2U);
    EXPECT_TRUE(paragraphs.paragraphs[0].rightToLeft);
    EXPECT_EQ(paragraphs.paragraphs[0].alignment, PFA_CENTER);
    // The first line starts at \li plus \fi, 720 - 360 = 360, and the offset takes the other lines
    // back out to 720. The \pard before "b" must return everything to the defaults.
    EXPECT_EQ(paragraphs.paragraphs[0].startIndent, 360);
    EXPECT_EQ(paragraphs.paragraphs[0].offset, 360);
    EXPECT_EQ(paragraphs.paragraphs[1], RichParaFormat{});
    // The last paragraph has no \par after it, so its format has to be taken at the end of the
    // input.
    const RichFragment lastRight = Read(R"({\rtf1 a\par\pard\rtlpar\qr b})");
    ASSERT_EQ(lastRight.paragraphs.size(), 2U);
    EXPECT_TRUE(lastRight.paragraphs[1].rightToLeft);
    EXPECT_EQ(lastRight.paragraphs[1].alignment, PFA_RIGHT);
}

TEST(RtfReaderTest, AFontSizePastTheLargestIsTheLargest)
{
    // 3276 half points make 32760, and 3277 is the first to be cut down to that. The last two
    // would overflow 32 bits if simply multiplied by ten, and yet the reading must count as
    // complete.
    for (const char* size : {"3276", "3277", "777777777", "2147483647"}) {
        const RichFragment fragment = Read(std::string(R"({\rtf1\fs)") + size + " a}");
        ASSERT_EQ(fragment.runs.size(), 1U) << size;
        EXPECT_EQ(fragment.runs[0].format.height, 32760) << size;
    }
}

TEST(RtfReaderTest, LeavesOutWhatItDoesNotShow)
{
    // Unknown words and starred groups vanish, but a field and an object leave their result text,
    // "b" and "c". The picture leaves nothing, as no maker is passed.
    const RichFragment fragment = Read(
        R"({\rtf1{\info{\title T}}{\stylesheet{\s0 Normal;}}{\*\generator x;}{\*\unknown y}\unknownword7 a)"
        R"({\pict\pngblip 89504e47}{\field{\*\fldinst HYPERLINK "x"}{\fldrslt b}}{\object\objemb{\*\objdata 0102}{\result c}}})");
    EXPECT_EQ(fragment.text, L"abc");
}

TEST(RtfReaderTest, ReadsTextThatIsNoRtfAsText)
{
    // The length is given because the literal holds a zero byte, which would otherwise end it: 17
    // counts up to the x. "\r\n" and a lone "\n" each become one mark, the bytes 1 and 0 are
    // dropped, and the tab stays.
    const RtfReader::Result result = RtfReader::Read(std::string_view("one\r\ntwo\ncaf\xE9\x01\0\tx", 17), Base());
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.fragment.text, L"one\rtwo\rcaf\xE9\tx");
    EXPECT_EQ(result.fragment.paragraphs.size(), 3U);
}

// An input the reader must give up on, with the text it should have by then. The RTF is a
// std::string because some inputs are put together from repeated parts.
struct Hostile {
    const char* name;
    std::string rtf;
    std::wstring kept;
};

class RtfHostileTest : public ::testing::TestWithParam<Hostile> {};

TEST_P(RtfHostileTest, StopsKeepingWhatCameBefore)
{
    const RtfReader::Result result = RtfReader::Read(GetParam().rtf, Base());
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.fragment.text, GetParam().kept);
    // Breaking off must still leave a well-formed fragment, with one format more than there are
    // marks.
    EXPECT_EQ(result.fragment.paragraphs.size(), static_cast<std::size_t>(std::ranges::count(result.fragment.text, L'\r')) + 1);
}

// Each input passes a limit or ends in the middle of something. Text before that point stays,
// including text in a group still open, as in "keptbold", while "lost" must never appear.
// 2147483648 is one more than a 32-bit int holds, and 33 letters are one more than a control word
// may have.
const Hostile kHostile[] = {
    {"DeepNesting", R"({\rtf1 kept)" + std::string(10000, '{') + "lost" + std::string(10000, '}') + "}", L"kept"},
    {"TruncatedPicture", R"({\rtf1 kept\par{\pict\pngblip\picw10\pich10 89504e470d0a)", L"kept\r"},
    {"FortyDigitNumber", R"({\rtf1 kept\fs1234567890123456789012345678901234567890 lost})", L"kept"},
    {"NumberJustPast32Bits", R"({\rtf1 kept\li2147483648 lost})", L"kept"},
    {"LongControlWord", R"({\rtf1 kept\)" + std::string(33, 'a') + " lost}", L"kept"},
    {"EndInsideAGroup", R"({\rtf1 kept{\b bold)", L"keptbold"},
    {"EndAfterBackslash", R"({\rtf1 kept\)", L"kept"},
    {"EndInsideHexByte", R"({\rtf1 kept\'e)", L"kept"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, RtfHostileTest, ::testing::ValuesIn(kHostile),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReaderTest, AcceptsTheLimitsThemselves)
{
    std::string nested = R"({\rtf1 )";
    // Counting from 1 allows for the brace already there, so the depth reaches kMostDepth exactly.
    // One closing brace fewer leaves the outermost group open for the smallest 32-bit number and a
    // control word of 32 letters, both still accepted.
    for (int depth = 1; depth < RtfReader::kMostDepth; ++depth)
        nested += "{";
    nested += "deep" + std::string(RtfReader::kMostDepth - 1, '}') + "\\li-2147483648\\" + std::string(32, 'a') + "}";
    const RtfReader::Result result = RtfReader::Read(nested, Base());
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.fragment.text, L"deep");
}

TEST(RtfWriterTest, WritesTheCodePageAndUnicodeEscapes)
{
    RichFragment fragment = RichFragment::Plain(L"caf\xE9 \x05D0{}", RichCharFormat{}, RichParaFormat{});
    const std::string written = RtfWriter::Write(fragment);
    EXPECT_NE(written.find("\\ansicpg1252"), std::string::npos);
    EXPECT_NE(written.find("caf\\'e9 \\u1488?\\{\\}"), std::string::npos) << written;
    EXPECT_NE(written.find("{\\fonttbl{\\f0\\fnil\\fcharset1 Arial;}}"), std::string::npos) << written;
    EXPECT_EQ(written.find("colortbl"), std::string::npos) << written;
}

}  // namespace

TEST(RtfReaderTest, PicturesComeThroughTheMakerAtTheirSizeUpToTheLargest)
{
    ArgbImage image(1, 1);
    image.pixels = {0xFF112233u};
    const std::vector<BYTE> png = *EncodePng(image);
    std::string hex;
    for (const BYTE byte : png) {
        static constexpr char kDigits[] = "0123456789abcdef";
        // High half first, as \pict expects: the byte 89 gives "89".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    const std::string binary(png.begin(), png.end());
    // Declares one byte more than the largest picture, but carries only the real image so far; the
    // zeros are added below.
    const std::string tooLarge = "\\bin" + std::to_string(RtfReader::kLargestPicture + 1) + " " + binary;
    struct {
        const char* what;
        std::string rtf;
        int made;
        // In hundredths of a millimetre, from goals in twips, 1440 to the inch: 1440 gives 2540
        // and 720 gives 1270. A scale of 50 halves only the width. The huge goal is held to
        // 254000, or 100 inches, and one twip, 1.76, is rounded to 2.
        SIZEL size;
    } cases[] = {
        {"hex at its goal", "{\\rtf1 a{\\pict\\picwgoal1440\\pichgoal720\\pngblip " + hex + "}b}", 1, SIZEL{2540, 1270}},
        {"scaled", "{\\rtf1 a{\\pict\\picwgoal1440\\pichgoal720\\picscalex50\\pngblip " + hex + "}b}", 1, SIZEL{1270, 1270}},
        {"no goal", "{\\rtf1 a{\\pict\\pngblip " + hex + "}b}", 1, SIZEL{0, 0}},
        {"beyond the largest goal", "{\\rtf1 a{\\pict\\picwgoal2000000000\\pichgoal1\\pngblip " + hex + "}b}", 1,
            SIZEL{254000, 2}},
        {"binary", "{\\rtf1 a{\\pict\\pngblip\\bin" + std::to_string(binary.size()) + " " + binary + "}b}", 1, SIZEL{0, 0}},
        {"larger than the largest picture", {}, 0, SIZEL{0, 0}},
    };
    // The bytes beyond the picture are zeros.
    std::string& largest = cases[std::size(cases) - 1].rtf;
    largest.reserve(RtfReader::kLargestPicture + 64);
    largest = "{\\rtf1 a{\\pict\\pngblip" + tooLarge;
    // Fills up with zeros to exactly the count \bin declares, so that the reader, skipping that
    // many bytes, finds the "}b}" after them as RTF again.
    largest.resize(largest.size() + RtfReader::kLargestPicture + 1 - binary.size());
    largest += "}b}";
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        int made = 0;
        // A size no case expects, so that {0, 0} for a picture without a goal can only have come
        // from the maker.
        SIZEL size{-1, -1};
        const RtfReader::PictureMaker maker = [&](const ArgbImage& read, SIZEL shown) {
            ++made;
            size = shown;
            EXPECT_EQ(read.pixels, image.pixels);
            return std::shared_ptr<const RichPicture>();
        };
        const RtfReader::Result result = RtfReader::Read(test.rtf, Base(), maker);
        // A picture that is too large is skipped, not an error: the reading goes on to the "b" and
        // the maker is not called.
        EXPECT_TRUE(result.complete);
        EXPECT_EQ(result.fragment.text, L"ab") << "a picture the maker makes nothing of is left out";
        EXPECT_EQ(made, test.made);
        if (test.made > 0) {
            EXPECT_EQ(size.cx, test.size.cx);
            EXPECT_EQ(size.cy, test.size.cy);
        }
    }
}
