/*
 * Checks how the subjects collection reads its XML part from a container and writes it back. Tests
 * feed text through Load, which puts it in the container and lets the collection read it from
 * there, then look at the subjects or at what Stored finds in that same container. Because the
 * container keeps its content between loading and saving, the part has to be deleted before a test
 * can tell whether a save wrote anything.
 */
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjProperty.h"
#include "tests/model/TestRooms.h"
#include "tests/model/TestSubjects.h"
#include "tests/model/TestXmlText.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SubjectsPart : public ::testing::Test, protected test::Subjects {
protected:
    void Load(const std::string& part)
    {
        m_file.WriteXml(test::ParseXml(part), CString());
        m_subjects.LoadXml(m_file);
    }
    // A part that is not in the container comes back without a named root element; that case
    // becomes an empty string, so a test can compare "nothing written" like any other text.
    std::string Stored()
    {
        const CDataMemoryXml xml = m_file.ReadXml(L"U");
        return xml.GetRootElement().has_name() ? test::XmlText(xml.GetRootElement()) : std::string();
    }

    CDataContainerFile m_file;
};

// L sits in both departments and names M, which the part reads later, as one it may not overlap.
const std::string kSubjectsPart = R"(<U>
	<u i="H" N="Humanities" z="0xffffff" ms="0" f="0">
		<u i="L" N="Logic" z="0xffffff" P="H,S" ty="Lab, Seminar" lv="B1" ms="0" f="0" cw="M" Tc="@logic"/>
	</u>
	<u i="S" N="Sciences" z="0xffffff" ms="0" f="0">
		<u i="L" N="Logic" z="0xffffff" P="H,S" ty="Lab, Seminar" lv="B1" ms="0" f="0" cw="M" Tc="@logic"/>
		<u i="M" N="Maths" z="0xffffff" P="S" ms="30" f="0" cw="L"/>
	</u>
</U>
)";

TEST_F(SubjectsPart, NestedSubjectsAndLaterNamedOverlapsLoad)
{
    Load(kSubjectsPart);
    // The text holds five subject elements, but L stands under both H and S and counts once: H, L,
    // S and M.
    ASSERT_EQ(test::Objects(m_subjects).size(), 4u);
    EXPECT_EQ(test::ListText(*SubjectOf(L"L").GetParents()), L"H S");
    EXPECT_EQ(test::ListText(*SubjectOf(L"M").GetParents()), L"S");
    EXPECT_TRUE(SubjectOf(L"S").GetParents()->IsEmpty());
    EXPECT_EQ(test::ListText(SubjectOf(L"M").m_mayNotOverlap), L"L");
    EXPECT_EQ(test::ListText(SubjectOf(L"L").m_mayNotOverlap), L"M");
    EXPECT_EQ(SubjectOf(L"L").m_types.Format(g_DefaultTextFormat), L"Lab, Seminar");
    EXPECT_EQ(SubjectOf(L"L").GetTelegramChannel(), L"@logic");
    EXPECT_EQ(SubjectOf(L"M").m_maxStudents, 30);
    // No limit shows as infinite and is still written as "0".
    for (const auto& [id, text] : {std::pair{L"S", L"\u221E"}, std::pair{L"M", L"30"}}) {
        CString shown;
        SubjectOf(id).GetPropertyText(shown, kPropSubjectMaxStudents);
        EXPECT_EQ(shown, text) << static_cast<LPCTSTR>(CString(id));
    }
    EXPECT_FALSE(m_subjects.IsModified());
}

TEST_F(SubjectsPart, AnOverlapNamedOnlyByTheEarlierSubjectReachesBoth)
{
    // B names no overlap itself yet ends up with A, so the relation is kept on both sides. Z
    // matches no subject and leaves no trace in A's list.
    Load(R"(<U><u i="A" cw="B,Z"/><u i="B"/></U>)");
    EXPECT_EQ(test::ListText(SubjectOf(L"A").m_mayNotOverlap), L"B");
    EXPECT_EQ(test::ListText(SubjectOf(L"B").m_mayNotOverlap), L"A");
}

TEST_F(SubjectsPart, SavesBackByteForByteOnlyWhenChanged)
{
    Load(kSubjectsPart);
    // With the loaded part gone, the first save has to leave the container empty because nothing
    // was modified. Only after SetModified does the same call write, and it clears the flag again.
    m_file.DeleteXml(L"U");
    m_subjects.SaveXml(m_file);
    EXPECT_EQ(Stored(), "");

    m_subjects.SetModified(true);
    m_subjects.SaveXml(m_file);
    EXPECT_EQ(Stored(), kSubjectsPart);
    EXPECT_FALSE(m_subjects.IsModified());
}

TEST_F(SubjectsPart, AnEmptyPartLoadsNoSubjectsAndAnotherLoadStartsAnew)
{
    Load(kSubjectsPart);
    Load("<U/>");
    EXPECT_TRUE(test::Objects(m_subjects).empty());
    EXPECT_FALSE(m_subjects.IsModified());
}

}  // namespace
