#include "foundation/data/ObjKinds.h"
#include "model/temporary/ObjTempActivity.h"

#include "model/ObjSet.h"
#include "model/temporary/ListTempActivities.h"
#include "tests/model/TestInstitution.h"

#include <gtest/gtest.h>

namespace {

CDataObjs List(CObj& obj)
{
    CDataObjs list;
    list.Add(obj.m_selfRef);
    list.SetFlags(1);
    return list;
}

class ObjTempActivityTest : public ::testing::Test {
protected:
    test::TestInstitution m_school;
    CObj& m_teacher = m_school.Add(kKindTeacher, L"T1", L"Ann");
    CObj& m_other = m_school.Add(kKindTeacher, L"T2", L"Bob");
    CObjSet& m_set = m_school.AddSet(L"Z1");
    CObjActivity& m_source = m_school.AddActivity(L"A1", &m_set);
    CObjActivity& m_resolved = m_school.AddActivity(L"A2");
};

TEST_F(ObjTempActivityTest, NewCopyStandsForNothingYet)
{
    const CObjTempActivity temp;
    EXPECT_TRUE(temp.GetRefs(7).IsEmpty());
    EXPECT_TRUE(temp.m_source.IsNull());
    EXPECT_TRUE(temp.m_resolved.IsNull());
    EXPECT_FALSE(temp.m_bChangesDay);
    EXPECT_EQ(temp.m_pObjs, nullptr);
}

TEST_F(ObjTempActivityTest, CopyOfAnActivityHasItsValuesButNoSetAndNoReferences)
{
    m_source.ApplyRefs(kKindTeacher, List(m_teacher));
    m_source.m_quantity = 3;

    const CObjTempActivity temp(m_source);
    EXPECT_EQ(test::Names(temp.m_teachers), L"Ann");
    EXPECT_EQ(temp.m_quantity, 3);
    EXPECT_TRUE(temp.GetRefs(7).IsEmpty());
    EXPECT_TRUE(temp.m_source.IsNull());
    EXPECT_TRUE(temp.m_resolved.IsNull());
    EXPECT_FALSE(temp.m_bChangesDay);
    EXPECT_EQ(m_set.GetChildren()->GetCount(), 1);
    // A copy outside any collection is not linked back.
    EXPECT_EQ(m_teacher.m_activities.Find(temp.m_selfRef), -1);
}

TEST_F(ObjTempActivityTest, AssigningCopiesTheReferencesTheMarkAndTheActivity)
{
    CObjTempActivity from(m_source);
    from.ApplyRefs(kKindTeacher, List(m_other));
    from.m_source = m_source.m_selfRef;
    from.m_resolved = m_resolved.m_selfRef;
    from.m_bChangesDay = true;

    CObjTempActivity to;
    to = from;
    EXPECT_EQ(test::Names(to.m_teachers), L"Bob");
    EXPECT_TRUE(to.m_source == m_source.m_selfRef);
    EXPECT_TRUE(to.m_resolved == m_resolved.m_selfRef);
    EXPECT_TRUE(to.m_bChangesDay);

    // A list keeps its copies by value; each still stands for its activity.
    CListTempActivities list;
    list.AddTail(from);
    EXPECT_TRUE(list.GetTail().m_source == m_source.m_selfRef);
    EXPECT_TRUE(list.GetTail().m_resolved == m_resolved.m_selfRef);
    EXPECT_TRUE(list.GetTail().m_bChangesDay);
    EXPECT_EQ(test::Names(list.GetTail().m_teachers), L"Bob");
}

TEST_F(ObjTempActivityTest, RemoveAllEmptiesTheListAndTheMap)
{
    CListTempActivities list;
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(list.m_map.IsEmpty());

    list.AddTail(CObjTempActivity(m_source));
    list.m_map[&m_source] = &list.GetTail();
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(list.m_map.IsEmpty());
}

}  // namespace
