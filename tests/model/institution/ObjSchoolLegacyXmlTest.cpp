#include "foundation/xml/DataMemoryXml.h"
#include "model/institution/ObjSchool.h"
#include "tests/model/TestXmlText.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

std::string TranslatedLegacy(const std::string& legacy)
{
    const CDataMemoryXml document = test::ParseXml(legacy);
    CObjSchool::TranslateLegacyXml(document.GetRootElement());
    return test::XmlText(document.GetRootElement());
}

struct LegacyTranslationCase {
    const char* name;
    const char* legacy;
    const char* current;
};

TEST(SchoolLegacyXml, TranslatesNamesInPlaceButBelowTheVocabulary)
{
    const LegacyTranslationCase cases[] = {
        {"teachers with their names, codes and colours",
         R"(<merova><morim><more shem="Tom" kod="TM" tzeva="0xff"/></morim></merova>)",
         "<merova>\n\t<T>\n\t\t<t N=\"Tom\" k=\"TM\" z=\"0xff\"/>\n\t</T>\n</merova>\n"},
        {"a value of obj-type under a name that stays",
         R"(<merova><peilut obj-type="peilut"/></merova>)", "<merova>\n\t<a obj-type=\"a\"/>\n</merova>\n"},
        {"a value of tag-xml translated under its old name, then the name",
         R"(<merova><meafyen tag-xml="talmid"/></merova>)", "<merova>\n\t<p X=\"s\"/>\n</merova>\n"},
        {"the other attributes that carry element names",
         R"(<merova><a type="kvutza" objtype="heder" category="shiur" sug="miktzoa"/></merova>)",
         "<merova>\n\t<a type=\"g\" objtype=\"r\" category=\"l\" ty=\"miktzoa\"/>\n</merova>\n"},
        {"the vocabulary and everything below it keep their names",
         R"(<merova><vocabulary shem="x"><more kod="y"/></vocabulary><yom/></merova>)",
         "<merova>\n\t<vocabulary shem=\"x\">\n\t\t<more kod=\"y\"/>\n\t</vocabulary>\n\t<d/>\n</merova>\n"},
        {"unknown and current names stay", R"(<merova><kvutza N="A" zzz="1" obj-type="zzz"/><other/></merova>)",
         "<merova>\n\t<g N=\"A\" zzz=\"1\" obj-type=\"zzz\"/>\n\t<other/>\n</merova>\n"},
        {"two legacy words for one current name", R"(<merova><shibutz kibua="1"/><shibutz zihuy-hitnagshuyot="0"/></merova>)",
         "<merova>\n\t<c f=\"1\"/>\n\t<c f=\"0\"/>\n</merova>\n"},
        {"the longest words and the parts", R"(<merova><velmarin-shaot/><shinuyim/><rohav-amudot-aherot/></merova>)",
         "<merova>\n\t<schedule/>\n\t<changes/>\n\t<OC/>\n</merova>\n"},
    };
    for (const LegacyTranslationCase& c : cases)
        EXPECT_EQ(TranslatedLegacy(c.legacy), c.current) << c.name;
}

// The map is built on first use: two documents that get there at once share one.
TEST(SchoolLegacyXml, TwoThreadsTranslateAtOnce)
{
    const std::string legacy = R"(<merova><talmidim><talmid shem="Ann" min="2"/></talmidim></merova>)";
    std::vector<std::string> results(2);
    std::vector<std::thread> threads;
    for (std::string& result : results)
        threads.emplace_back([&legacy, &result] { result = TranslatedLegacy(legacy); });
    for (std::thread& thread : threads)
        thread.join();
    for (const std::string& result : results)
        EXPECT_EQ(result, "<merova>\n\t<S>\n\t\t<s N=\"Ann\" ge=\"2\"/>\n\t</S>\n</merova>\n");
}

}  // namespace
