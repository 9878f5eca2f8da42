/*
 * Checks the XML form of profile sections in both directions. FormatProfileXml is compared with an
 * exact text, which ParseProfileXml must turn back into the same sections. Two tables then mark
 * the parser's limits: spellings of XML it has to accept, and input for which it must return no
 * value at all.
 */
#include "platform/profile/ProfileXml.h"

#include <gtest/gtest.h>

#include <string>

TEST(ProfileXml, WritesTheProfileForm)
{
    // Sections and entries are listed out of order on purpose of the comparison: the written form
    // has GotIt before Options and FontSize before Language.
    const ProfileSections sections = {
        {L"Options", {{L"Language", L"Fran\u00E7ais \"&<>\"\n"}, {L"FontSize", 110}}},
        {L"GotIt", {{L"5823", -1}}},
    };
    // The line break is written as a character reference, since XML readers turn a raw one in an
    // attribute into a space. The literal is split after \xA7 because the a that follows would be
    // read as another hex digit.
    const std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<profile>\n"
                                 "\t<section name=\"GotIt\">\n"
                                 "\t\t<int name=\"5823\" value=\"-1\"/>\n"
                                 "\t</section>\n"
                                 "\t<section name=\"Options\">\n"
                                 "\t\t<int name=\"FontSize\" value=\"110\"/>\n"
                                 "\t\t<text name=\"Language\" value=\"Fran\xC3\xA7" "ais &quot;&amp;&lt;&gt;&quot;&#10;\"/>\n"
                                 "\t</section>\n"
                                 "</profile>\n";
    EXPECT_EQ(FormatProfileXml(sections), expected);
    EXPECT_EQ(ParseProfileXml(expected), sections);
}

TEST(ProfileXml, ReadsWhatXmlAllowsInTheForm)
{
    // Empty text counts as an empty profile, not as an error. The longer cases bring a byte order
    // mark, single quotes, blanks around the equals sign, value ahead of name, and character
    // references such as &#65; for A.
    const struct {
        std::string text;
        ProfileSections expected;
    } cases[] = {
        {"", {}},
        {"<profile/>", {}},
        {"<profile><section name=\"S\"/></profile>", {{L"S", {}}}},
        {"\xEF\xBB\xBF<?xml version='1.0'?>\r\n<profile >\r\n <section  name = 'A' >\r\n"
         "  <int value='-5' name='n' />\r\n </section >\r\n</profile>\r\n",
         {{L"A", {{L"n", -5}}}}},
        {"<profile><section name=\"S\"><text name=\"t\" value=\"&#x1F600;&#65;&amp;&apos;&#9;\"/></section></profile>",
         {{L"S", {{L"t", L"\U0001F600A&'\t"}}}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseProfileXml(c.text), c.expected) << c.text;
}

TEST(ProfileXml, RefusesEverythingElse)
{
    // Names must be unique regardless of case: sections S and s clash, and so do a text a and an
    // int A, although their kinds differ. 99999999999 is well-formed but does not fit a 32-bit
    // integer, and &#0; and &#xD800; name no character that XML allows.
    const std::string cases[] = {
        "garbage",
        "<profile>",
        "<profile><section name=\"S\">",
        "<settings/>",
        "<profile/>trailing",
        "<profile>text</profile>",
        "<profile><section><text name=\"a\" value=\"b\"/></section></profile>",
        "<profile><section name=\"S\" name=\"T\"/></profile>",
        "<profile><section name=\"S\"></sectio></profile>",
        "<profile><section name=\"S\"/><section name=\"s\"/></profile>",
        "<profile><section name=\"S\"><text name=\"a\"/></section></profile>",
        "<profile><section name=\"S\"><text name=\"a\" value=\"1\"/><int name=\"A\" value=\"1\"/></section></profile>",
        "<profile><section name=\"S\"><blob name=\"a\" value=\"1\"/></section></profile>",
        "<profile><section name=\"S\"><int name=\"a\" value=\"12a\"/></section></profile>",
        "<profile><section name=\"S\"><int name=\"a\" value=\"99999999999\"/></section></profile>",
        "<profile><section name=\"S\"><int name=\"a\" value=\"\"/></section></profile>",
        "<profile><section name=\"S\"><text name=\"a\" value=\"&bogus;\"/></section></profile>",
        "<profile><section name=\"S\"><text name=\"a\" value=\"&#0;\"/></section></profile>",
        "<profile><section name=\"S\"><text name=\"a\" value=\"&#xD800;\"/></section></profile>",
        "<profile><section name=\"S\"><text name=\"a\" value=\"a<b\"/></section></profile>",
        "<profile><section name=\"S\"><text name=\"a\" value=\"open/></section></profile>",
    };
    // One error discards the whole input: the result is nullopt, not the sections read so far, and
    // so differs from the empty profile that empty text gives.
    for (const auto& text : cases)
        EXPECT_EQ(ParseProfileXml(text), std::nullopt) << text;
}
