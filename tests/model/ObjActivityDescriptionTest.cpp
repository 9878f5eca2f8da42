// An activity's description: from the columns of the activities tree, or from its resources.

#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"

#include "tests/model/TestInstitution.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own institution and activity A1, which starts with group 7A, subject Math,
// teacher Smith and room 12.
class ObjActivityDescriptionTest : public ::testing::Test {
protected:
    ObjActivityDescriptionTest()
    {
        m_activity.ApplyRefs(kKindGroup, CDataObjs(m_school.Add(kKindGroup, L"G1", L"7A").m_selfRef));
        m_activity.ApplyRefs(kKindSubject, CDataObjs(m_school.Add(kKindSubject, L"U1", L"Math").m_selfRef));
        m_activity.ApplyRefs(kKindTeacher, CDataObjs(m_school.Add(kKindTeacher, L"T1", L"Smith").m_selfRef));
        m_activity.ApplyRefs(kKindRoom, CDataObjs(m_school.Add(kKindRoom, L"R1", L"12").m_selfRef));
        // With minutes off, the tests expect a quantity of 4 as the plain text "4".
        m_activity.m_inMinutes = false;
    }

    void AddColumns(std::initializer_list<int> properties)
    {
        for (const int property : properties)
            m_school.Collection(6).m_tree.AddColumn(property, L"");
    }

    // Must stay declared before m_activity, whose initializer already calls AddActivity on it.
    test::TestInstitution m_school;
    CObjActivity& m_activity = m_school.AddActivity(L"A1");
};

TEST_F(ObjActivityDescriptionTest, WithoutColumnsTheResourcesDescribeTheActivity)
{
    struct Case {
        bool withQuantity;
        int leaveOut;
        int quantity;
        const wchar_t* text;
    };
    // The texts follow a fixed order of kinds: group, subject, teacher, room. A leaveOut of -1
    // drops none of them. The quantity goes last and is omitted when it is 0, even if asked for.
    const Case cases[] = {
        {false, -1, 4, L"7A, Math, Smith, 12"},
        {false, kKindGroup, 4, L"Math, Smith, 12"},
        {true, -1, 4, L"7A, Math, Smith, 12, 4"},
        {true, -1, 0, L"7A, Math, Smith, 12"},
        {true, kKindSubject, 1, L"7A, Smith, 12, 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_activity.m_quantity = c.quantity;
        EXPECT_EQ(m_activity.Describe(c.withQuantity, c.leaveOut, 246), c.text);
    }
}

TEST_F(ObjActivityDescriptionTest, ManyObjectsShowTwoAndHowManyMore)
{
    CDataObjs groups;
    for (const wchar_t* id : {L"G2", L"G3", L"G4"})
        groups.Add(m_school.Add(kKindGroup, id, id).m_selfRef);
    // AddRefs extends the list, so 7A stays in front and the activity has four groups: two are
    // shown and the other 2 counted. ApplyRefs below replaces the list, and the remaining three
    // groups are all written out.
    m_activity.AddRefs(kKindGroup, groups);
    EXPECT_EQ(m_activity.Describe(false, -1, 246), L"7A, G2 and 2 more, Math, Smith, 12");
    m_activity.ApplyRefs(kKindGroup, CDataObjs(groups));
    EXPECT_EQ(m_activity.Describe(false, kKindSubject, 246), L"G2, G3, G4, Smith, 12");
}

TEST_F(ObjActivityDescriptionTest, EmptyActivityIsAnActivityUnlessAListShowsItsRule)
{
    CObjActivity& empty = m_school.AddActivity(L"A2");
    EXPECT_EQ(empty.Describe(true, -1, 246), L"Activity");
    CDataObjs anyTeacher;
    // The list names no teacher but carries a flag, and that alone turns the text from "Activity"
    // into "Any". Leaving out the teachers takes it away again.
    anyTeacher.SetFlags(CObjActivity::kListChoice);
    empty.ApplyRefs(kKindTeacher, anyTeacher);
    EXPECT_EQ(empty.Describe(true, -1, 246), L"Any");
    EXPECT_EQ(empty.Describe(true, kKindTeacher, 246), L"Activity");
}

TEST_F(ObjActivityDescriptionTest, ColumnsChooseThePartsEachTextOnce)
{
    // Teachers and the note; the subjects twice; periods and the quantity texts are left out.
    AddColumns({76, 81, 256, 81, 86, 274});
    m_activity.m_strNote = L"Lab";
    m_activity.m_quantity = 2;
    EXPECT_EQ(m_activity.Describe(false, -1, 246), L"Smith, Math, Lab");
    // The columns here hold no number, yet the quantity 2 is still appended because the caller
    // asks for it.
    EXPECT_EQ(m_activity.Describe(true, kKindTeacher, 246), L"Math, Lab, 2");
}

TEST_F(ObjActivityDescriptionTest, OnlineColumnNamesOnlyAnOnlineActivity)
{
    AddColumns({77, 20});
    EXPECT_EQ(m_activity.Describe(false, -1, 246), L"7A");
    m_activity.m_online = true;
    EXPECT_EQ(m_activity.Describe(false, -1, 246), L"7A, Online");
    EXPECT_EQ(m_activity.Describe(false, kKindGroup, 246), L"Online");
}

TEST_F(ObjActivityDescriptionTest, ColumnsWithNothingToShowGiveActivity)
{
    // Property 20 is the online column and A1 is not online, so no column yields a text. The
    // group, subject, teacher and room do not step in once columns exist.
    AddColumns({79, 20, 85});
    EXPECT_EQ(m_activity.Describe(true, -1, 246), L"Activity");
}

TEST_F(ObjActivityDescriptionTest, NameColumnShowsTheShortKeyInPlaceOfTheDescription)
{
    // 246 is also the property handed to Describe. Its column adds nothing until a short key is
    // set.
    AddColumns({246, 81});
    EXPECT_EQ(m_activity.Describe(false, -1, 246), L"Math");
    m_activity.m_strShortKey = L"M1";
    EXPECT_EQ(m_activity.Describe(false, -1, 246), L"M1, Math");
}

TEST(ObjActivityJoinWithDashTest, JoinsOnlyTwoTexts)
{
    EXPECT_EQ(CObjActivity::JoinWithDash(L"7A", L"2"), L"7A-2");
    EXPECT_EQ(CObjActivity::JoinWithDash(L"7A", L""), L"7A");
    // Without a first text the second is dropped too, not returned alone.
    EXPECT_EQ(CObjActivity::JoinWithDash(L"", L"2"), L"");
}

}  // namespace
