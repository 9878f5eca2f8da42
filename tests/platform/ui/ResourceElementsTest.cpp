/*
 * Checks how text becomes an element tree and how that tree becomes a dialog template, mostly
 * through input that must be refused. ElementsOfText builds the tree, and ReadDialogTemplate takes
 * its root together with a lookup for other templates. Numbers and styles are tested on their own:
 * a value is taken whole or not at all.
 */
#include "platform/ui/dialogs/DialogTemplate.h"
#include "platform/ui/ResourceElements.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/platform/ui/DialogFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Answers each lookup with nothing, so a mirror-of that names template 2 has nothing to resolve
// to.
std::optional<DialogTemplate> NoOriginalTemplate(int)
{
    return std::nullopt;
}

}  // namespace

TEST(ResourceElementsTest, ElementsAttributesAndEntitiesAreRead)
{
    // The byte order mark, the declaration, a comment holding a double hyphen and the line end
    // after the root are accepted and leave nothing in the tree.
    const auto root = ElementsOfText("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- a -- comment -->\n"
                                     "<a x='1' t=\"&lt;&amp;&gt;&quot;&apos;&#65;&#x263A;\">text<b/><!--c--><c y=\"\"/></a>\n");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, L"a");
    ASSERT_NE(root->Attribute(L"t"), nullptr);
    EXPECT_EQ(*root->Attribute(L"t"), L"<&>\"'A\u263A");
    EXPECT_EQ(root->IntegerAttribute(L"x"), 1);
    EXPECT_EQ(root->Attribute(L"z"), nullptr);
    // Text and comments are not children, so b and c remain and c has index 1.
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[1].name, L"c");
    EXPECT_EQ(*root->children[1].Attribute(L"y"), L"");
}

TEST(ResourceElementsTest, MalformedTextIsRefused)
{
    const char* const texts[] = {
        "", "<a>", "<a></b>", "<a x=1/>", "<a x=\"1\" x=\"2\"/>", "<a/><b/>", "<a t=\"&bogus;\"/>",
        "<a t=\"&#0;\"/>", "<a t=\"&#x110000;\"/>", "<a t=\"&#-5;\"/>", "<a t=\"&amp\"/>", "<!-- open <a/>", "<a x=\"1/>",
    };
    for (const char* text : texts)
        EXPECT_FALSE(ElementsOfText(text)) << text;
}

TEST(ResourceElementsTest, NumbersAndStylesParseWhole)
{
    EXPECT_EQ(ParseResourceNumber(L"0x1F"), 31);
    EXPECT_EQ(ParseResourceNumber(L"-4"), -4);
    // U+0661 is a digit in Unicode but not in ASCII, and is refused like a letter.
    for (const wchar_t* bad : {L"", L"0x", L"12a", L" 1", L"\u0661"})
        EXPECT_FALSE(ParseResourceNumber(bad)) << "bad number";
    EXPECT_EQ(ParseStyleText(L"WS_CHILD | WS_TABSTOP|0x1"), WS_CHILD | WS_TABSTOP | 1u);
    EXPECT_FALSE(ParseStyleText(L"WS_CHILD | WS_NOSUCH"));
    EXPECT_FALSE(ParseStyleText(L"WS_CHILD |"));
    // One more than 32 style bits can hold; it is refused rather than cut down to 0.
    EXPECT_FALSE(ParseStyleText(L"0x100000000"));
}

TEST(ResourceElementsTest, MalformedTemplatesAreRefused)
{
    const char* const texts[] = {
        // DS_SETFONT without a face, and a face without DS_SETFONT
        "<dialog id=\"1\" cx=\"10\" cy=\"10\" style=\"DS_SETFONT\"/>",
        "<dialog id=\"1\" cx=\"10\" cy=\"10\" font=\"Tahoma\" size=\"8\"/>",
        "<dialog id=\"1\" cx=\"10\" cy=\"10\" font=\"Tahoma\" size=\"0\" style=\"DS_SETFONT\"/>",
        "<dialog id=\"1\" cy=\"10\"/>",
        "<dialog id=\"1\" cx=\"10\" cy=\"10\"><control id=\"2\" x=\"1\" y=\"1\" cx=\"1\" cy=\"1\"/></dialog>",
        "<dialog id=\"1\" cx=\"10\" cy=\"10\"><control id=\"2\" class=\"C\" x=\"1\" y=\"1\" cx=\"1\"/></dialog>",
        "<dialog id=\"1\" cx=\"10\" cy=\"10\"><item id=\"2\" class=\"C\" x=\"1\" y=\"1\" cx=\"1\" cy=\"1\"/></dialog>",
        "<dialog id=\"1\" cx=\"10\" cy=\"10\" style=\"WS_BOGUS\"/>",
        "<dialog id=\"1\" mirror-of=\"2\"/>",
        "<dialog id=\"1\" mirror-of=\"2\" cx=\"10\"/>",
        "<dialog id=\"1\" cx=\"10\" cy=\"10\" twin-of=\"1\"/>",
        "<dialog id=\"1\" cx=\"10\" cy=\"10\" twin-of=\"x\"/>",
    };
    for (const char* text : texts) {
        const auto root = ElementsOfText(text);
        // Each text is well formed, so the refusal below comes from the dialog rules and not from
        // the element parser.
        ASSERT_TRUE(root) << text;
        EXPECT_FALSE(ReadDialogTemplate(*root, &NoOriginalTemplate)) << text;
    }
}
