/*
 * Loads groups, students, teachers and electives from XML parts into collections held by a test
 * institution, saves them again and compares the text. Put stores a part in the file, Load reads
 * the three collections, Save writes those marked modified, and Stored gives a part back as text.
 * The groups load first, because students and teachers name their groups by id and the members a
 * group lists are rebuilt from those names. The last two tests open a progress frame themselves
 * and check how far loading the students moves it.
 */
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilProgress.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjGroup.h"
#include "model/ObjProperty.h"
#include "model/ObjStudent.h"
#include "model/ObjTeacher.h"
#include "model/collections/ObjsGroups.h"
#include "model/collections/ObjsStudents.h"
#include "model/collections/ObjsTeachers.h"
#include "tests/foundation/threads/TestProgressWindows.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestXmlText.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using test::Names;

// An institution with the groups, students and teachers, the subjects and a term they name, and the
// file their parts are loaded from, in the institution's order, and saved to.
class PersonsParts : public testing::Test {
protected:
    PersonsParts()
    {
        // These ids are the ones the parts refer to: U="M" names Math, and Uy="Y1[P]" names
        // Physics for the term Y1.
        school.Add(kKindSubject, L"M", L"Math");
        school.Add(kKindSubject, L"P", L"Physics");
        school.Add(kKindTerm, L"Y1", L"Y1");
    }

    // A part is found again by the name of its root element, so putting a second G part replaces
    // the first.
    void Put(const std::string& text) { file.WriteXml(test::ParseXml(text), CString()); }
    void Load()
    {
        groups.LoadXml(file);
        students.LoadXml(file);
        teachers.LoadXml(file);
    }
    // As the institution loads a document again: its indexes forget the objects first.
    void Reload()
    {
        for (CObjs* objs : {static_cast<CObjs*>(&groups), static_cast<CObjs*>(&students), static_cast<CObjs*>(&teachers)}) {
            for (CObj* obj : test::Objects(*objs)) {
                // Find looks objects up by id, so the old entries have to go before Load brings in
                // new objects with the same ids.
                school.RemoveObjectId(*obj);
                school.RemoveFromNameIndex(*obj);
            }
        }
        Load();
    }
    void Save()
    {
        groups.SaveXml(file);
        students.SaveXml(file);
        teachers.SaveXml(file);
    }
    // The part in the file as text; empty without one.
    std::string Stored(const wchar_t* name)
    {
        // The document stays in a local while its root element is turned into text. A missing part
        // shows as a root without a name.
        const CDataMemoryXml part = file.ReadXml(name);
        return part.GetRootElement().has_name() ? test::XmlText(part.GetRootElement()) : std::string();
    }
    template <class Obj>
    Obj& Find(const wchar_t* id)
    {
        // The id has to exist. An object of another class makes the reference cast throw
        // std::bad_cast, which fails the test.
        return dynamic_cast<Obj&>(*school.FindObject(id, -1));
    }

    // Members are initialised in this order: the collections need the institution, which owns
    // them, and the references below only point at them.
    test::TestInstitution school;
    CObjsGroups& groups = school.AddCollection(std::make_unique<CObjsGroups>(&school));
    CObjsStudents& students = school.AddCollection(std::make_unique<CObjsStudents>(&school));
    CObjsTeachers& teachers = school.AddCollection(std::make_unique<CObjsTeachers>(&school));
    CDataContainerFile file;
};

// The parts as they are written: a group under two parents, a relation to a group further on, the
// subjects per term, an elective.
const std::string kGroupsPart = R"(<G>
	<g i="A" N="Alpha" z="0xffffff" ms="0" Sa="0" Ta="0" f="1" cw="C"/>
	<g i="B" N="Beta" z="0xffffff" ms="0" Sa="0" Ta="1" f="1">
		<g i="D" N="Delta" z="0xffffff" P="B,C" ms="0" Sa="0" Ta="0" f="1"/>
	</g>
	<g i="C" N="Gamma" z="0xffffff" ms="12" msm="0" Sa="1" Ta="0" f="1" cw="A">
		<g i="D" N="Delta" z="0xffffff" P="B,C" ms="0" Sa="0" Ta="0" f="1"/>
	</g>
</G>
)";
// Anna takes Math throughout and Physics in Y1. Ben's G lists Alpha and Delta but not Gamma, which
// he attends as an elective.
const std::string kStudentsPart = R"(<S>
	<s i="S1" N="Anna" ge="2" ag="0" z="0xffffff" on="0" G="A" U="M" Uy="Y1[P]" f="1"/>
	<s i="S2" N="Ben" ge="-1" ag="0" z="0xffffff" on="1" G="A,D" f="1"/>
</S>
)";
// Tom's G="B" is what puts him among Beta's teachers; the mode of that list comes from Ta="1" on
// Beta in the groups' part.
const std::string kTeachersPart = R"(<T>
	<t i="T1" N="Tom" ge="-1" ag="0" z="0xffffff" G="B" U="M" ey="North" ms="0" un="3" f="1"/>
</T>
)";
// Gamma's students come from this part alone, since no student's G names C.
const std::string kElectivesPart = R"(<electives>
	<s i="S2" electives="C"/>
</electives>
)";

TEST_F(PersonsParts, ReadBackTheSameBytesWithTheGroupSideRebuilt)
{
    for (const std::string* part : {&kGroupsPart, &kStudentsPart, &kTeachersPart, &kElectivesPart})
        Put(*part);
    Load();
    // The part has five g elements, but D stands under both B and C and becomes a single object
    // with two parents.
    ASSERT_EQ(test::Objects(groups).size(), 4u) << "the group under two parents is one";
    const CObjGroup& a = Find<CObjGroup>(L"A");
    const CObjGroup& b = Find<CObjGroup>(L"B");
    const CObjGroup& c = Find<CObjGroup>(L"C");
    CObjGroup& d = Find<CObjGroup>(L"D");
    // Names joins the names without a separator, so two parents read as one word.
    EXPECT_EQ(Names(*d.GetParents()), L"BetaGamma");
    EXPECT_EQ(Names(a.m_mayNotOverlap), L"Gamma") << "resolved once the later group is there";
    EXPECT_EQ(Names(c.m_mayNotOverlap), L"Alpha");
    EXPECT_EQ(Names(a.m_students), L"AnnaBen");
    EXPECT_EQ(Names(c.m_students), L"Ben") << "the elective";
    EXPECT_EQ(Names(d.m_students), L"Ben");
    EXPECT_EQ(Names(b.m_teachers), L"Tom");
    EXPECT_EQ(c.m_students.GetFlags(), CObjGroup::kModeSome) << "the mode survives the rebuilt list";
    EXPECT_EQ(b.m_teachers.GetFlags(), CObjGroup::kModeSome);
    EXPECT_EQ(Names(Find<CObjStudent>(L"S2").m_electives), L"Gamma");
    for (CObjs* objs : {static_cast<CObjs*>(&groups), static_cast<CObjs*>(&students), static_cast<CObjs*>(&teachers)})
        EXPECT_FALSE(objs->IsModified());

    // Unmodified collections skip saving. Without these flags the comparisons below would see the
    // text that Put stored and prove nothing about writing.
    for (CObjs* objs : {static_cast<CObjs*>(&groups), static_cast<CObjs*>(&students), static_cast<CObjs*>(&teachers)})
        objs->SetModified(true);
    Save();
    EXPECT_EQ(Stored(L"G"), kGroupsPart);
    EXPECT_EQ(Stored(L"S"), kStudentsPart);
    EXPECT_EQ(Stored(L"T"), kTeachersPart);
    EXPECT_EQ(Stored(L"electives"), kElectivesPart);
}

TEST_F(PersonsParts, UnchangedCollectionsLeaveTheirPartsAndEmptyPartsLoadEmpty)
{
    Put("<G><g i=\"A\"/></G>");
    Put("<S><s i=\"S1\" G=\"A\"/></S>");
    Put("<T/>");
    Load();
    EXPECT_TRUE(test::Objects(teachers).empty());
    // Differs from what was loaded, so if Save wrote the unmodified groups, the part would show A
    // again instead of Other.
    const std::string written = "<G>\n\t<g i=\"Other\"/>\n</G>\n";
    Put(written);
    Put("<S/>");
    Save();
    EXPECT_EQ(Stored(L"G"), written);
    EXPECT_EQ(Stored(L"S"), "<S/>\n");
    EXPECT_EQ(Stored(L"electives"), "") << "a file without the part gains none";
    // Now the students are written, yet S1 has no elective and the file has no such part, so there
    // is still nothing to store.
    students.SetModified(true);
    Save();
    EXPECT_EQ(Stored(L"electives"), "");
}

TEST_F(PersonsParts, ElectivesThatNameNoStudentOrNoGroupChangeNothing)
{
    Put(kGroupsPart);
    Put(kStudentsPart);
    // The rows name an unknown student, a known student without a usable group, and a group
    // without a student. C is named just by the unknown X9, so it must stay without students.
    Put(R"(<electives>
	<s i="X9" electives="C"/>
	<s i="S1" electives=""/>
	<s i="S1" electives="Q7"/>
	<s i="S1"/>
	<s electives="B"/>
</electives>)");
    Load();
    EXPECT_TRUE(Find<CObjStudent>(L"S1").m_electives.IsEmpty());
    EXPECT_EQ(Names(Find<CObjGroup>(L"C").m_students), L"");
}

// An elective removed from the group's side stays removed after saving and loading again: the part
// the file holds is written from the electives as they are.
TEST_F(PersonsParts, ARemovedElectiveStaysRemovedAfterAReload)
{
    for (const std::string* part : {&kGroupsPart, &kStudentsPart, &kTeachersPart, &kElectivesPart})
        Put(*part);
    Load();
    Find<CObjStudent>(L"S1").SetElectiveGroups(test::List({&Find<CObjGroup>(L"B")}), true);
    // Emptying the group's list from its own side has to take the group out of Ben's electives
    // too, as the next line checks.
    Find<CObjGroup>(L"C").SetPropertyValue(CObjProperty(kPropGroupStudents, CObjPropertyValue(CDataObjs())));
    EXPECT_TRUE(Find<CObjStudent>(L"S2").m_electives.IsEmpty());
    Save();
    // Ben has no elective left and so gets no row; Anna's new one is the whole part.
    EXPECT_EQ(Stored(L"electives"), "<electives>\n\t<s i=\"S1\" electives=\"B\"/>\n</electives>\n");
    Reload();
    EXPECT_TRUE(Find<CObjStudent>(L"S2").m_electives.IsEmpty());
    EXPECT_EQ(Names(Find<CObjGroup>(L"C").m_students), L"");
    EXPECT_EQ(Names(Find<CObjStudent>(L"S1").m_electives), L"Beta");
}

}  // namespace

TEST_F(PersonsParts, TheStudentsLoadStepsTheOpenFrameOncePerStudent)
{
    Put(kStudentsPart);
    TestProgressWindows windows;
    BeginProgress(windows.Bar(), windows.Text(), 100, L"");
    students.LoadXml(file);
    ASSERT_TRUE(IsProgressActive());
    // The frame is read while it is still open, before EndProgress closes it.
    const CUtilProgressData& frame = GetThreadProgress().front();
    EXPECT_EQ(frame.steps, 2);
    EXPECT_EQ(frame.stepCounter, 2);
    // Two students end at the same position as the single student in the next test: the span is
    // fixed and the steps divide it.
    EXPECT_EQ(windows.Position(), 15);
    EndProgress();
}

TEST_F(PersonsParts, CommentsAndTextBetweenStudentsAreNoStepsOfTheLoad)
{
    // Of the four nodes under the root, two comments, a text and one student, just the student
    // counts as a step.
    Put(R"(<S><!-- exported -->loose text<s i="S1" N="Anna" f="1"/><!-- last --></S>)");
    TestProgressWindows windows;
    BeginProgress(windows.Bar(), windows.Text(), 100, L"");
    students.LoadXml(file);
    ASSERT_TRUE(IsProgressActive());
    const CUtilProgressData& frame = GetThreadProgress().front();
    EXPECT_EQ(frame.steps, 1);
    EXPECT_EQ(frame.stepCounter, 1);
    EXPECT_EQ(windows.Position(), 15) << "the part's whole span";
    EndProgress();
    EXPECT_EQ(test::Objects(students).size(), 1u);
}
