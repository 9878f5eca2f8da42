/*
 * Tests how parsed markup becomes sections, links and check boxes, on views that never get a
 * window. Describe turns a view into lines of text, so that a whole message can be compared with
 * one expected string. The other tests look at the lists that the view and its sections share, at
 * clearing and refilling, and at the rectangles and limits that the layout relies on.
 */
#include "controls/message/IntelliHelpLink.h"
#include "controls/message/IntelliHelpLinkButton.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "controls/message/IntelliHelpSection.h"
#include "controls/message/IntelliHelpView.h"
#include "graphics/GrfxFont.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// A std::wstring can be joined with + and compared and printed by the test library.
std::wstring W(const CString& text)
{
    return static_cast<const wchar_t*>(text);
}

// Copies the pointers, not the objects, so the result must not be followed after the view has been
// cleared.
template <class TYPE>
std::vector<TYPE*> Items(const CList<TYPE*>& list)
{
    std::vector<TYPE*> items;
    for (POSITION position = list.GetHeadPosition(); position;)
        items.push_back(list.GetNext(position));
    return items;
}

// Index -1 stands for no picture and gives an empty string. Otherwise the text begins with a
// space, so that callers can append it directly: index 5 gives " picture 5", or " swatch 5" with
// the draw flag set.
std::wstring Picture(const CGrfxImage& picture)
{
    if (picture.GetIndex() == -1)
        return std::wstring();
    return std::wstring(picture.GetDrawFlag() ? L" swatch " : L" picture ") + std::to_wstring(picture.GetIndex());
}

// One line per section and link of the view, naming only what differs from the defaults.
std::wstring Describe(const CIntelliHelpView& view)
{
    std::wstring out;
    for (CIntelliHelpView::CSection* section : Items(view.GetSections())) {
        // The back pointers are checked on the way. EXPECT lets the description go on, so a broken
        // pointer and a wrong text are both reported.
        EXPECT_EQ(section->GetView(), &view);
        if (section->GetKind() == CIntelliHelpView::CSection::Kind::Text) {
            const auto* text = static_cast<CIntelliHelpView::CTextSection*>(section);
            out += L"text" + Picture(text->GetPicture());
            if (text->IsColorSwatch())
                out += L" (swatch)";
            out += std::wstring(L" '") + W(text->GetTitle()) + L"' '" + W(text->GetBody()) + L"'";
            if (text->IsBoldBody())
                out += L" bold";
            if (text->IsSingleLineTitle())
                out += L" single-line";
            if (text->GetTreeNumber() != 0)
                out += L" tree " + std::to_wstring(text->GetTreeNumber());
        } else {
            const auto* links = static_cast<CIntelliHelpView::CLinkSection*>(section);
            out += std::wstring(L"links '") + W(links->GetTitle()) + L"'";
            if (links->GetHeaderPicture() != -1)
                out += L" header picture " + std::to_wstring(links->GetHeaderPicture());
            out += L" columns " + std::to_wstring(links->GetColumns());
        }
        // Written as first column + extra columns, so :1:2: gives "at 1+2"; the usual 0 and 0 are
        // left out.
        if (section->GetFirstColumn() != 0 || section->GetExtraColumns() != 0)
            out += L" at " + std::to_wstring(section->GetFirstColumn()) + L"+" +
                std::to_wstring(section->GetExtraColumns());
        if (section->IsLeftToRight())
            out += L" ltr";
        out += L"\n";
        // Only a link section has links, and the cast below relies on this test.
        if (section->GetKind() != CIntelliHelpView::CSection::Kind::Link)
            continue;
        for (CIntelliHelpView::CLink* link : Items(static_cast<CIntelliHelpView::CLinkSection*>(section)->GetLinks())) {
            EXPECT_EQ(link->GetSection(), section);
            EXPECT_TRUE(link->enabled);
            out += std::wstring(L"  '") + W(link->label) + L"' " + W(link->numberText) +
                Picture(link->picture);
            if (link->bold)
                out += L" bold";
            if (link->arrow)
                out += L" arrow";
            if (!link->tipText.IsEmpty())
                out += std::wstring(L" tip '") + W(link->tipText) + L"'";
            out += L"\n";
        }
    }
    return out;
}

// The name also becomes part of the test's name, so two cases must not become equal once their
// punctuation is replaced.
struct ContentCase {
    const char* name;
    const wchar_t* markup;
    const wchar_t* content;
};

// The order of the words in the expected text is that of Describe, not of the markup. In the body
// flags case, \x2026 is the mark for a single-line title. A hexadecimal escape runs on as long as
// digits follow, so a title starting with a digit or with A to F would be swallowed by it; the T
// ends it.
const ContentCase kContentCases[] = {
    {"an empty message", L"", L""},
    {"bare, bracketed and named pictures", L"|{120}+{A}|{[7]}+{B}|{[lst:3]}+{C}",
        L"text picture 120 'A' ''\ntext picture 7 'B' ''\ntext picture 3 'C' ''\n"},
    {"no picture", L"|{}+{T}+{B}", L"text 'T' 'B'\n"},
    {"a swatch keeps its colour as the index", L"|{#255}", L"text swatch 255 (swatch) '' ''\n"},
    {"body flags, the tree and the single-line title", L"|{}+{\x2026T}+{<>x\r100}",
        L"text 'T' 'x' bold single-line tree 100 ltr\n"},
    {"placement", L"|:1:2:{}+{T}", L"text 'T' '' at 1+2\n"},
    {"links in columns with a header picture", L"@{3}+{Head\r2}+{[5]One}+{1}+{>Two\rtip>}+{2}",
        L"links 'Head' header picture 3 columns 2\n  'One' 1 picture 5\n  'Two' 2 bold arrow tip 'tip'\n"},
    {"sections in markup order", L"@{}+{Yes}+{7}|{}+{After}",
        L"links '' columns 1\n  'Yes' 7\ntext 'After' ''\n"},
};

// A view takes its fonts from the process's cache: each test empties it, as the window tests do, so
// that no font outlives the handle maps at the end of the process.
class IntelliHelpViewContent : public testing::TestWithParam<ContentCase> {
protected:
    void TearDown() override { DeleteAllFonts(); }
};

class IntelliHelpViewContentTest : public testing::Test {
protected:
    void TearDown() override { DeleteAllFonts(); }
};

TEST_P(IntelliHelpViewContent, MakesOneSectionPerPart)
{
    CIntelliHelpView view;
    // Parsing and filling need no window, so a wrong description here points to the parser or to
    // AddSections and not to the layout.
    view.AddSections(CIntelliHelpMarkup::Parse(GetParam().markup));
    EXPECT_EQ(Describe(view), GetParam().content);
}

INSTANTIATE_TEST_SUITE_P(Messages, IntelliHelpViewContent, testing::ValuesIn(kContentCases),
    [](const testing::TestParamInfo<ContentCase>& info) {
        std::string name;
        // The test library accepts letters, digits and underscores in a name: "no picture" becomes
        // "no_picture". The cast is needed because isalnum is undefined for negative char values.
        for (const char* ch = info.param.name; *ch; ++ch)
            name += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
        return name;
    });

TEST_F(IntelliHelpViewContentTest, ViewListsEveryLinkOfEverySectionInOrder)
{
    CIntelliHelpView view;
    view.AddSections(CIntelliHelpMarkup::Parse(L"@{}+{A}+{1}+{B}+{2}|{}+{T}@{}+{C}+{3}"));
    const std::vector<CIntelliHelpView::CLink*> links = Items(view.GetLinks());
    // Three scroll parts and three links. This must be an ASSERT because the elements are indexed
    // below.
    ASSERT_EQ(links.size(), 6u);
    // The scroll parts come first, made by the clear of the new view.
    EXPECT_EQ(links[0], view.GetUpArrow());
    EXPECT_EQ(links[1], view.GetDownArrow());
    EXPECT_EQ(links[2], view.GetScrollBar());
    std::vector<std::wstring> labels;
    // Skips the scroll parts. The text section between the two link sections adds no link, so C
    // follows B directly.
    for (size_t n = 3; n < links.size(); ++n)
        labels.push_back(W(links[n]->label));
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"A", L"B", L"C"}));
}

TEST_F(IntelliHelpViewContentTest, ClearEmptiesEverythingAndTheViewFillsAgain)
{
    CIntelliHelpView view;
    view.AddSections(CIntelliHelpMarkup::Parse(L"|{}+{}+{~1 a\n~2 b}@{}+{A}+{1}"));
    auto* text = static_cast<CIntelliHelpView::CTextSection*>(view.GetSections().GetHead());
    // The body contains two marks, but adding the sections makes no boxes for them. The two made
    // by hand here are the ones found in the lists.
    CIntelliHelpView::CCtrlCheck* first = text->AddCheckBox(1);
    CIntelliHelpView::CCtrlCheck* second = text->AddCheckBox(2);
    EXPECT_EQ(first->section, text);
    EXPECT_EQ(second->kind, 2);
    EXPECT_FALSE(second->ticked);
    EXPECT_EQ(Items(text->GetCheckBoxes()), (std::vector<CIntelliHelpView::CCtrlCheck*>{first, second}));
    // The section and the view list the same box objects, in the same order.
    EXPECT_EQ(Items(view.GetCheckBoxes()), Items(text->GetCheckBoxes()));

    // From here on text, first and second are not used again. A plain clear empties the sections
    // and boxes but leaves the view with its arrows and scroll bar, in the order up, down, bar.
    view.Clear();
    EXPECT_TRUE(view.GetSections().IsEmpty());
    EXPECT_EQ(Items(view.GetLinks()), (std::vector<CIntelliHelpView::CLink*>{view.GetUpArrow(),
                                          view.GetDownArrow(), view.GetScrollBar()}));
    EXPECT_TRUE(view.GetUpArrow()->IsUp());
    EXPECT_FALSE(view.GetDownArrow()->IsUp());
    EXPECT_TRUE(view.GetCheckBoxes().IsEmpty());
    // With true the scroll parts go too, and their getters return null.
    view.Clear(true);
    EXPECT_TRUE(view.GetLinks().IsEmpty());
    EXPECT_EQ(view.GetUpArrow(), nullptr);

    // Even after the complete clear the view takes new sections, and nothing of the old message
    // shows up among them.
    view.AddSections(CIntelliHelpMarkup::Parse(L"@{}+{B}+{2}"));
    EXPECT_EQ(Describe(view), L"links '' columns 1\n  'B' 2\n");
}

TEST_F(IntelliHelpViewContentTest, LinkRectIsRelativeToItsSection)
{
    CIntelliHelpView view;
    CIntelliHelpView::CLinkSection* section = view.AddLinkSection(L"");
    section->SetRect(CRect(100, 200, 300, 400));
    CIntelliHelpView::CLink* link = section->AddLink(L"A", L"1", CGrfxImage(), false, L"", false);
    link->SetRect(CRect(5, 6, 50, 26));
    // The section's corner is added to both corners of the link: 100 + 5 and 200 + 6 give 105,
    // 206, and 100 + 50 and 200 + 26 give 150, 226.
    EXPECT_EQ(link->GetRect(), CRect(105, 206, 150, 226));
    EXPECT_EQ(link->GetHitRect(), link->GetRect());

    // The view's own buttons, arrows and scroll bar have no section: their rectangle is the view's.
    CIntelliHelpView::CLink button(&view, nullptr);
    button.SetRect(CRect(5, 6, 50, 26));
    EXPECT_EQ(button.GetRect(), CRect(5, 6, 50, 26));
}

// What the layout divides by or indexes with stays usable whoever builds the section.
TEST_F(IntelliHelpViewContentTest, PlacementAndColumnsStayUsable)
{
    struct Case {
        int firstColumn, extraColumns, columns;
        int wantFirst, wantExtra, wantColumns;
    };
    // Negative placements become 0 and a column count below 1 becomes 1, while usable values such
    // as 2, 1, 3 pass unchanged.
    const Case cases[] = {
        {0, 0, 1, 0, 0, 1},
        {2, 1, 3, 2, 1, 3},
        {-2, -1, 0, 0, 0, 1},
        {0, 0, -5, 0, 0, 1},
    };
    CIntelliHelpView view;
    for (const Case& c : cases) {
        CIntelliHelpView::CLinkSection* section = view.AddLinkSection(L"");
        section->SetPlacement(c.firstColumn, c.extraColumns);
        section->SetColumns(c.columns);
        // The input value is printed on failure, since the cases have no names.
        EXPECT_EQ(section->GetFirstColumn(), c.wantFirst) << c.firstColumn;
        EXPECT_EQ(section->GetExtraColumns(), c.wantExtra) << c.extraColumns;
        EXPECT_EQ(section->GetColumns(), c.wantColumns) << c.columns;
    }
}

}  // namespace
