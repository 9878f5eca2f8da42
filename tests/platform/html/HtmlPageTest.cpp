/*
 * Loads short HTML pages from memory and checks the resulting elements: position, font, inner text
 * and the decoding of the bytes. Loaded builds the page, Find picks an element by tag and text,
 * and PagePosition adds up its offsets. The page owns its elements, so each test holds the page
 * for as long as it uses the pointers found in it.
 */
#include "platform/html/HtmlPage.h"

#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Data and length are passed separately, so zero bytes inside the text reach the page too.
std::unique_ptr<CHtmlPage> Loaded(std::string_view bytes)
{
    auto page = std::make_unique<CHtmlPage>();
    page->Load(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    return page;
}

// The first element of the tag whose inner text is the text.
const CHtmlElement* Find(const CHtmlPage& page, const wchar_t* tag, const wchar_t* text)
{
    // Inner text takes in that of nested elements, so the cell around a bold "Lab 2" matches as
    // well as the bold element itself; the tag decides between them. The result is null if nothing
    // matches.
    for (const auto& element : page.GetAll()) {
        if (element->GetTagName() == tag && element->GetInnerText() == text)
            return element.get();
    }
    return nullptr;
}

// From the page's origin, as a reader adds the offsets up the chain.
std::pair<int, int> PagePosition(const CHtmlElement& element)
{
    int left = 0;
    int top = 0;
    // Each offset counts from the offset parent alone: a cell's from its table, for one. The sum
    // has to run to the end of the chain to include the body's margin.
    for (const CHtmlElement* at = &element; at != nullptr; at = at->GetOffsetParent()) {
        left += at->GetOffsetLeft();
        top += at->GetOffsetTop();
    }
    return {left, top};
}

// The second name is much longer than the first, so it sets the width of the first column, and one
// of the cells wraps its text in a further element.
constexpr std::string_view kTable = "<table><tr><th>Name</th><th>Room</th></tr>"
                                    "<tr><td>Ann</td><td>Lab 1</td></tr>"
                                    "<tr><td>Bartholomew</td><td><b>Lab 2</b></td></tr></table>";

TEST(HtmlPageTest, TheCellsOfAColumnShareTheirLeftAndTheRowsFollowEachOther)
{
    // Held until the end of the test, since all the pointers below lead into it.
    const std::unique_ptr<CHtmlPage> loaded = Loaded(kTable);
    const CHtmlPage& page = *loaded;
    const CHtmlElement* ann = Find(page, L"td", L"Ann");
    const CHtmlElement* bartholomew = Find(page, L"td", L"Bartholomew");
    const CHtmlElement* lab1 = Find(page, L"td", L"Lab 1");
    const CHtmlElement* lab2 = Find(page, L"b", L"Lab 2");
    const CHtmlElement* name = Find(page, L"th", L"Name");
    ASSERT_TRUE(ann && bartholomew && lab1 && lab2 && name);
    EXPECT_EQ(PagePosition(*ann).first, PagePosition(*bartholomew).first);
    EXPECT_EQ(PagePosition(*ann).first, PagePosition(*name).first);
    // "Ann" is too short to push the next column 40 pixels away by itself, so the longer name in
    // the row below must have done it.
    EXPECT_GT(PagePosition(*lab1).first, PagePosition(*ann).first + 40) << "the widest name sets the column";
    // The bold element is compared with the cell above: it sits one pixel further in, as its own
    // cell starts at the same left.
    EXPECT_EQ(PagePosition(*lab2).first, PagePosition(*lab1).first + 1) << "inside the cell's padding";
    EXPECT_LT(PagePosition(*name).second, PagePosition(*ann).second);
    EXPECT_LT(PagePosition(*ann).second, PagePosition(*bartholomew).second);
    EXPECT_GT(PagePosition(*name).first, 0) << "the body's margin";
    EXPECT_EQ(ann->GetOffsetParent()->GetTagName(), CString(L"table"));
}

TEST(HtmlPageTest, FontsComeFromTheTagsTheFontTagAndTheStyleAttribute)
{
    const std::unique_ptr<CHtmlPage> loaded = Loaded("<p>plain</p><table><tr><th>head</th></tr></table><h1>title</h1>"
                                  "<font face=\"Courier\" size=\"5\">face</font>"
                                  "<span style=\"font-family: 'DejaVu Sans', sans-serif; font-size: 16px; "
                                  "font-weight: 600\">styled</span><pre>code</pre>");
    const CHtmlPage& page = *loaded;
    // Sizes come back in points whatever unit the page used: 16px at 96 pixels per inch is 16 * 72
    // / 96 = 12pt, and 9.75pt is 13px. The family is returned as the style attribute wrote it,
    // with its quotes and its fallback.
    const struct {
        const wchar_t* tag;
        const wchar_t* text;
        const wchar_t* family;
        const wchar_t* size;
        int weight;
    } cases[] = {
        {L"p", L"plain", L"Times New Roman", L"12pt", 400},
        {L"th", L"head", L"Times New Roman", L"12pt", 700},
        {L"h1", L"title", L"Times New Roman", L"24pt", 700},
        {L"font", L"face", L"Courier", L"18pt", 400},
        {L"span", L"styled", L"'DejaVu Sans', sans-serif", L"12pt", 600},
        {L"pre", L"code", L"monospace", L"9.75pt", 400},
    };
    for (const auto& c : cases) {
        // The lookup by text is a check too: an element with other text than expected is not
        // found.
        const CHtmlElement* element = Find(page, c.tag, c.text);
        ASSERT_NE(element, nullptr) << static_cast<const char*>(CStringA(c.text));
        EXPECT_EQ(element->GetCurrentStyle().fontFamily, CString(c.family));
        EXPECT_EQ(element->GetCurrentStyle().fontSize, CString(c.size));
        EXPECT_EQ(element->GetCurrentStyle().fontWeight, c.weight);
    }
}

TEST(HtmlPageTest, InnerTextCollapsesSpaceButKeepsPreformattedLines)
{
    const std::unique_ptr<CHtmlPage> loaded = Loaded("<div>  one\n   two <b>three</b></div><pre>first\n  second</pre><p>a<br>b</p>");
    const CHtmlPage& page = *loaded;
    // The line feed in the preformatted text and the line break element both come out as "\r\n".
    // Children counts elements and not text, so the div has one, the bold element, and the
    // preformatted block has none.
    const struct {
        const wchar_t* tag;
        const wchar_t* text;
        int children;
    } cases[] = {
        {L"div", L"one two three", 1},
        {L"pre", L"first\r\n  second", 0},
        {L"p", L"a\r\nb", 1},
    };
    for (const auto& c : cases) {
        const CHtmlElement* element = Find(page, c.tag, c.text);
        ASSERT_NE(element, nullptr) << static_cast<const char*>(CStringA(c.text));
        EXPECT_EQ(element->GetChildCount(), c.children);
    }
}

TEST(HtmlPageTest, ThePageIsDecodedByItsMarkElseItsCharsetElseAsWindows1252)
{
    // A byte order mark is dropped from the result. The UTF-16 case needs its length of 10 spelled
    // out, as the literal holds zero bytes. Byte B9 is U+0161 in ISO 8859-2, hence C5 A1. In
    // Windows-1252 byte 80 is the euro sign, E2 82 AC. An unknown charset name falls back to
    // Windows-1252 as well, so E9 becomes C3 A9.
    const struct {
        std::string bytes;
        const char* utf8;
    } cases[] = {
        {"\xEF\xBB\xBF<p>caf\xC3\xA9</p>", "<p>caf\xC3\xA9</p>"},
        {std::string("\xFF\xFE<\0p\0>\0\xE9\0", 10), "<p>\xC3\xA9"},
        {"<meta charset=\"iso-8859-2\"><p>\xB9</p>", "<meta charset=\"iso-8859-2\"><p>\xC5\xA1</p>"},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\xC3\xA9",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\xC3\xA9"},
        {"<p>caf\xE9 \x80</p>", "<p>caf\xC3\xA9 \xE2\x82\xAC</p>"},
        {"<meta charset=\"no-such\"><p>\xE9</p>", "<meta charset=\"no-such\"><p>\xC3\xA9</p>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CHtmlPage::DecodeToUtf8(reinterpret_cast<const BYTE*>(c.bytes.data()), c.bytes.size()),
                  std::string(c.utf8));
    }
}

TEST(HtmlPageTest, APageWithoutMarginsStartsAtTheOriginAndNothingRunsOrIsHidden)
{
    const std::unique_ptr<CHtmlPage> loaded = Loaded("<head><title>T</title><script>document.write('x')</script></head>"
                                  "<body style=\"margin: 0\"><div>edge</div></body>");
    const CHtmlPage& page = *loaded;
    const CHtmlElement* edge = Find(page, L"div", L"edge");
    ASSERT_NE(edge, nullptr);
    // With the margin set to 0 by the style attribute, nothing is left to shift the first block.
    EXPECT_EQ(PagePosition(*edge), std::make_pair(0, 0));
    const CHtmlElement* title = Find(page, L"title", L"T");
    ASSERT_NE(title, nullptr);
    // Elements of the head are still listed and found by their text, but their offsets stay 0.
    EXPECT_EQ(PagePosition(*title), std::make_pair(0, 0)) << "the head is not laid out";
    EXPECT_EQ(Find(page, L"div", L"x"), nullptr);
}

TEST(HtmlPageTest, DamagedMarkupAndSpansStillLayOut)
{
    // The inputs are absurd spans, wrongly nested tags with a table inside a table, stray brackets
    // with zero bytes, and an empty view whose data pointer is null. The explicit length of 10
    // keeps the view from ending at its first zero byte.
    for (const std::string_view bytes : {std::string_view("<table><tr><td colspan=99999 rowspan=-4>a<td>b"),
                                         std::string_view("<b><p>x</b></p></i><table><td><table><td>y"),
                                         std::string_view("\0\0<<>>&#0;", 10), std::string_view()}) {
        const std::unique_ptr<CHtmlPage> loaded = Loaded(bytes);
        const CHtmlPage& page = *loaded;
        for (const auto& element : page.GetAll()) {
            // Exact positions are not fixed for such input. Loading must return, every parent
            // chain must end, and no position may be negative.
            const auto [left, top] = PagePosition(*element);
            EXPECT_GE(left, 0);
            EXPECT_GE(top, 0);
        }
    }
}

}  // namespace
