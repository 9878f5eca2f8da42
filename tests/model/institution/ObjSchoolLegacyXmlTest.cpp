/*
 * Checks the translation of older documents, whose elements and attributes carry transliterated
 * words, into the short names used now. The translation works in place on a parsed tree, so a test
 * parses, translates and then compares the written text or walks the nodes. Further cases cover a
 * very deep tree and two threads translating at once. The last test also files the translated
 * parts in a container and loads a school from it.
 */
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/institution/ObjSchool.h"
#include "tests/model/TestXmlText.h"
#include "tests/model/institution/TestSchoolLoad.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The document is const, yet its tree changes: the root element is a handle to the nodes, and the
// text written afterwards comes from those same nodes.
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
    // In the first row morim becomes T and more becomes t, while shem, kod and tzeva become N, k
    // and z and ordinary values stay. For tag-xml="talmid" the value has to be translated while
    // the attribute still has its old name, because that name marks it as holding an element name;
    // only then does it become X="s". The value of sug stays, although sug itself becomes ty.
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

TEST(SchoolLegacyXml, ADeepTreeTranslatesWhole)
{
    // Deep enough that a translation calling itself for each level would risk running out of
    // stack.
    constexpr int kDepth = 100000;
    std::string legacy = "<merova>";
    for (int i = 0; i < kDepth; ++i)
        legacy += "<yom>";
    // The innermost element has a different name, so finding it as t at the end proves that the
    // translation reached the bottom.
    legacy += "<more/>";
    for (int i = 0; i < kDepth; ++i)
        legacy += "</yom>";
    legacy += "</merova>";
    const CDataMemoryXml document = test::ParseXml(legacy);
    CObjSchool::TranslateLegacyXml(document.GetRootElement());
    CDataXml::xml_node node = document.GetRootElement();
    // Goes down one level per turn in a loop, without recursion, and stops at the first level with
    // a wrong name.
    for (int i = 0; i < kDepth; ++i) {
        node = node.child_at(0);
        ASSERT_TRUE(node.name_equals(L"d")) << i;
    }
    EXPECT_TRUE(node.child_at(0).name_equals(L"t"));
}

// The map is built on first use: two documents that get there at once share one.
TEST(SchoolLegacyXml, TwoThreadsTranslateAtOnce)
{
    const std::string legacy = R"(<merova><talmidim><talmid shem="Ann" min="2"/></talmidim></merova>)";
    // Both slots exist before a thread starts, so the references stay valid and each thread writes
    // only its own result.
    std::vector<std::string> results(2);
    std::vector<std::thread> threads;
    for (std::string& result : results)
        threads.emplace_back([&legacy, &result] { result = TranslatedLegacy(legacy); });
    for (std::thread& thread : threads)
        thread.join();
    for (const std::string& result : results)
        EXPECT_EQ(result, "<merova>\n\t<S>\n\t\t<s N=\"Ann\" ge=\"2\"/>\n\t</S>\n</merova>\n");
}

using SchoolLegacyFile = test::SchoolLoadTest;

// As the document files a translated document: each child of the root becomes the part of its name.
void FileLegacyParts(CDataXml::xml_node root, CDataContainerFile& file)
{
    for (unsigned i = 0; i < root.child_count(); ++i) {
        const CDataXml::xml_node child = root.child_at(i);
        // Skips text and comments between the elements, since only an element has a name to file a
        // part under.
        if (child.kind() == CDataXml::node_element)
            file.WriteXmlNode(child, child.name_or_empty());
    }
}

TEST_F(SchoolLegacyFile, LoadsLikeACurrentOneOnceTranslated)
{
    // The link between teacher and group is written on the teacher alone, through kvutzot="G1". G2
    // names G1 as its parent and is marked deleted, and the vocabulary holds a phrase that the
    // translation must leave as it is.
    const CDataMemoryXml legacy = test::ParseXml(R"(<merova>
	<morim><more id="T1" shem="Tom" kod="TM" kvutzot="G1"/></morim>
	<kvutzot><kvutza id="G1" shem="Alpha"/><kvutza id="G2" shem="Beta" horim="G1" nimhak="1"/></kvutzot>
	<vocabulary><phrase id="1000">Tutors</phrase></vocabulary>
</merova>)");
    // Has to come before the filing, because each part takes the name its element has at that
    // moment: morim must already be T.
    CObjSchool::TranslateLegacyXml(legacy.GetRootElement());
    CDataContainerFile file;
    FileLegacyParts(legacy.GetRootElement(), file);
    school.LoadXml(file);

    const CObj* tom = school.FindObjectById(L"T1", kKindTeacher);
    ASSERT_NE(tom, nullptr);
    EXPECT_EQ(tom->m_strName, L"Tom");
    EXPECT_EQ(tom->m_strShortName, L"TM");
    const std::vector<CObj*> groups = Objects(kKindGroup);
    // Stops the test on a wrong count, because the lines below index both groups.
    ASSERT_EQ(groups.size(), 2u) << "read from memory, the deleted group stays";
    EXPECT_TRUE(groups[1]->IsDeleted());
    EXPECT_EQ(groups[1]->GetParent().m_pObj, groups[0]);
    EXPECT_EQ(Text(*groups[0], kPropGroupTeachers), L"Tom") << "the teacher's side rebuilds the group's";
    EXPECT_EQ(school.m_vocabulary.GetPhraseText(1000), L"Tutors");
    // The document names no periods, so these eight come from the loading itself.
    EXPECT_EQ(Objects(kKindPeriod).size(), 8u) << "and gets what a new file gets";
}

}  // namespace
