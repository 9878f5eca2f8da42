#include "controls/message/markup/IntelliHelpMarkup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Control characters written as the markup's authors write them, so that a table reads.
std::wstring Visible(const CString& text)
{
    std::wstring shown;
    for (const wchar_t* ch = text; *ch; ++ch) {
        if (*ch == L'\n')
            shown += L"\\n";
        else if (*ch == L'\r')
            shown += L"\\r";
        else
            shown += *ch;
    }
    return shown;
}

std::wstring Flag(bool set, const wchar_t* name)
{
    return set ? std::wstring(L" ") + name : std::wstring();
}

// One line per section, link and footer, naming only what differs from the defaults.
std::wstring Describe(const CIntelliHelpMarkup& markup)
{
    std::wstring out;
    for (const CIntelliHelpMarkupSection& section : markup.sections) {
        const bool text = section.kind == CIntelliHelpMarkupSection::Kind::Text;
        out += text ? L"text" : L"links";
        if (section.firstColumn != 0 || section.extraColumns != 0)
            out += L" at " + std::to_wstring(section.firstColumn) + L"+" + std::to_wstring(section.extraColumns);
        if (section.pictureIndex != -1)
            out += L" picture " + Visible(section.pictureKey) + L"#" + std::to_wstring(section.pictureIndex);
        out += Flag(section.colorSwatch, L"swatch");
        if (!section.title.IsEmpty())
            out += L" title '" + Visible(section.title) + L"'";
        out += Flag(section.singleLineTitle, L"single-line");
        if (!section.body.IsEmpty())
            out += L" body '" + Visible(section.body) + L"'";
        out += Flag(section.leftToRight, L"ltr") + Flag(section.boldBody, L"bold");
        if (section.treeNumber != 0)
            out += L" tree " + std::to_wstring(section.treeNumber);
        if (section.columns != 1)
            out += L" columns " + std::to_wstring(section.columns);
        out += L"\n";
        for (const CIntelliHelpMarkupLink& link : section.links) {
            out += L"  link '" + Visible(link.label) + L"' " + std::to_wstring(link.GetNumber());
            if (!link.pictureKey.IsEmpty())
                out += L" picture " + Visible(link.pictureKey);
            out += Flag(link.bold, L"bold") + Flag(link.arrow, L"arrow");
            if (!link.tipText.IsEmpty())
                out += L" tip '" + Visible(link.tipText) + L"'";
            out += L"\n";
        }
    }
    if (!markup.footer.IsEmpty() || markup.footerTicked || markup.footerBold)
        out += L"footer '" + Visible(markup.footer) + L"'" + Flag(markup.footerTicked, L"ticked") +
            Flag(markup.footerBold, L"bold") + L"\n";
    return out;
}

struct MarkupCase {
    const wchar_t* name;
    const wchar_t* markup;
    const wchar_t* parsed;
};

const MarkupCase kMarkupCases[] = {
    {L"plain text shows nothing", L"Hello world", L""},
    {L"the same text as a body", L"|{}+{}+{Hello world}", L"text body 'Hello world'\n"},
    {L"text before the first part is ignored", L"junk|{}+{Title}", L"text title 'Title'\n"},
    {L"a word as picture is picture 0", L"|{word}", L"text picture 0#0\n"},
    {L"bare, bracketed and named pictures", L"|{120}+{A}|{[7]}+{B}|{[lst:3]}+{C}",
        L"text picture 120#120 title 'A'\ntext picture 7#7 title 'B'\ntext picture lst:3#3 title 'C'\n"},
    {L"pie, step number and swatch", L"|{650}|{505}|{#255}",
        L"text picture 650#650\ntext picture 505#505\ntext picture #255 swatch\n"},
    {L"ellipsis title and its escapes", L"|{}+{\x2026" L"a[at]b[plus]c}", L"text title 'a@b+c' single-line\n"},
    {L"left to right then bold", L"|{}+{}+{<>x}", L"text body 'x' ltr bold\n"},
    {L"bold then the \"<\" is text", L"|{}+{}+{><x}", L"text body '<x' bold\n"},
    {L"a break drops one following space", L"|{}+{}+{A[br] B\n  C}", L"text body 'A\\nB\\n C'\n"},
    {L"body escapes in their order", L"|{}+{}+{[at][plus][br]}", L"text body '@+\\n'\n"},
    {L"a tree alone", L"|{}+{}+{\r100}", L"text tree 100\n"},
    {L"the tree is after the last return", L"|{}+{}+{a\r5\r100}", L"text body 'a\\r5' tree 100\n"},
    {L"placement prefix", L"|:1:2:{}+{T}", L"text at 1+2 title 'T'\n"},
    {L"a negative placement is column 0", L"@:-2:-1:{}", L"links\n"},
    {L"an incomplete prefix is text", L"|:1{}+{T}", L"text picture :1{#1 title 'T'\n"},
    {L"braces protect separators", L"|{}+{a|b}+{c@d}@{}+{x|y}+{1}",
        L"text title 'a|b' body 'c@d'\nlinks\n  link 'x|y' 1\n"},
    {L"text after a closing brace keeps the braces", L"|{}+{}+{a}x@{}", L"text body 'a}x@{'\n"},
    {L"an unbalanced brace swallows the rest", L"|{}+{}+{a|b@c", L"text body 'a|b@c'\n"},
    {L"an empty link section", L"@{}", L"links\n"},
    {L"three fields: one link", L"@{}+{Yes}+{7}", L"links\n  link 'Yes' 7\n"},
    {L"two fields: header picture and header", L"@{Yes}+{7}", L"links picture #0 title '7'\n"},
    {L"six fields", L"@{3}+{Head}+{[5]One}+{1}+{[lst:2]Two}+{2}",
        L"links picture #3 title 'Head'\n  link 'One' 1 picture 5\n  link 'Two' 2 picture lst:2\n"},
    {L"a number that is no number answers 0", L"@{}+{A}+{x}", L"links\n  link 'A' 0\n"},
    {L"columns after the header's return", L"@{Pick[at]\r2}+{A}+{1}+{>B}+{2}",
        L"links title 'Pick@' columns 2\n  link 'A' 1\n  link 'B' 2 bold\n"},
    {L"no columns is one column", L"@{\r0}+{A}+{1}", L"links\n  link 'A' 1\n"},
    {L"an arrow after the tip", L"@{}+{[4]>Go[plus]\rtip>}+{3}", L"links\n  link 'Go+' 3 picture 4 bold arrow tip 'tip'\n"},
    {L"a \">\" before the tip is label", L"@{}+{Go>\rtip}+{3}", L"links\n  link 'Go>' 3 tip 'tip'\n"},
    {L"footer ticked then bold", L"|{}+{T}\v^>Never again", L"text title 'T'\nfooter 'Never again' ticked bold\n"},
    {L"footer bold then the \"^\" is text", L"\v>^Never", L"footer '^Never' bold\n"},
    {L"the footer is after the last VT", L"|{}+{}+{a\vb}\vc", L"text body 'a\vb'\nfooter 'c'\n"},
    {L"picture, title, body and a bold link", L"|{[lst:1]}+{Title}+{Body}@{}+{[lst:2]>Close}+{1}",
        L"text picture lst:1#1 title 'Title' body 'Body'\nlinks\n  link 'Close' 1 picture lst:2 bold\n"},
    {L"a left-to-right section between", L"|{[lst:1]}+{}+{Why}|{}+{}+{<C:\\a.tt}@{}+{[lst:2]>OK}+{1}",
        L"text picture lst:1#1 body 'Why'\ntext body 'C:\\a.tt' ltr\nlinks\n  link 'OK' 1 picture lst:2 bold\n"},
    {L"a tree section and two columns",
        L"|{[lst:1]}+{T}+{B}|{}+{}+{\r100}@{\r2}+{[lst:2]No}+{2}+{[lst:3]>Yes}+{1}",
        L"text picture lst:1#1 title 'T' body 'B'\ntext tree 100\nlinks columns 2\n"
        L"  link 'No' 2 picture lst:2\n  link 'Yes' 1 picture lst:3 bold\n"},
};

TEST(IntelliHelpMarkupTest, ParsesSectionsLinksAndFooter)
{
    for (const MarkupCase& test : kMarkupCases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Describe(CIntelliHelpMarkup::Parse(test.markup)), test.parsed);
    }
}

TEST(IntelliHelpMarkupTest, OutTextRendersTitlesBodiesHeadersLabelsAndFooter)
{
    const CIntelliHelpMarkup markup = CIntelliHelpMarkup::Parse(L"|{1}+{T}+{B}@{H}+{L1}+{1}+{L2}+{2}\v^F");
    EXPECT_EQ(Visible(markup.outText), L"\\nT\\nB\\nH\\nL1\\nL2\\nF");
    EXPECT_EQ(Visible(CIntelliHelpMarkup::Parse(L"nothing").outText), L"\\n");
}

TEST(IntelliHelpMarkupTest, EscapedUserTextParsesBack)
{
    const CString user = L"a+b@c|d}+{e";
    EXPECT_EQ(EscapeMarkup(user), L"a[plus]b[at]c\nd}[plus]{e");
    const CIntelliHelpMarkup markup = CIntelliHelpMarkup::Parse(L"|{}+{}+{" + EscapeMarkup(user) + L"}");
    ASSERT_EQ(markup.sections.size(), 1u);
    EXPECT_EQ(markup.sections[0].body, L"a+b@c\nd}+{e");
}

TEST(IntelliHelpMarkupTest, FindNextPartKeepsBracesUntilAClosingBraceEndsThem)
{
    const struct {
        const wchar_t* text;
        int start;
        int next;
    } cases[] = {
        {L"ab|c", 0, 2},
        {L"|a@b", 1, 2},
        {L"{a|b}+{c@d}@", 0, 11},  // "}+{" keeps the braces
        {L"{a}x|b", 0, -1},         // a "}" before other text does not close
        {L"{a}{|b}|", 0, 7},
        {L"{a}", 0, -1},
        {L"", 0, -1},
        {L"a|", 5, -1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(CIntelliHelpMarkup::FindNextPart(test.text, test.start), test.next);
    }
}

TEST(IntelliHelpMarkupTest, StripBracesRemovesPairsAndOneBraceAtEachEnd)
{
    const struct {
        const wchar_t* field;
        const wchar_t* stripped;
    } cases[] = {
        {L"{{a}}", L"{a}"}, {L"{a", L"a"}, {L"a}", L"a"}, {L"a}{b", L"ab"}, {L"}{", L""}, {L"", L""}, {L"}a{", L"}a{"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.field);
        EXPECT_EQ(CIntelliHelpMarkup::StripBraces(test.field), test.stripped);
    }
}

}  // namespace
