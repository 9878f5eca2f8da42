/*
 * Checks what a collection answers about its contents and about the per-cell flags of a kind. Each
 * test sets up its own institution, adds objects or a property row and reads the answers.
 */
#include "model/Obj.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/ObjsSets.h"
#include "tests/model/TestInstitution.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CollectionContent, OnlyALiveObjectWithContentCounts)
{
    test::TestInstitution school;
    CObjs& teachers = school.Collection(0);
    EXPECT_FALSE(teachers.AnyHasContent());
    auto* gone = new CObj(0);
    // The deleted object stays in the collection, so the collection is not empty and still has no
    // content.
    gone->m_deleted = true;
    teachers.Add(gone, false, nullptr, false);
    EXPECT_FALSE(teachers.AnyHasContent());
    teachers.Add(new CObj(0), false, nullptr, false);
    EXPECT_TRUE(teachers.AnyHasContent());
}

TEST(CollectionContent, EachObjectIsAskedForItsContent)
{
    test::TestInstitution school;
    CObjsSets& sets = school.AddCollection(std::make_unique<CObjsSets>(&school));
    // The set is not deleted, so the answer false has to come from the object itself.
    sets.Add(new CObjSet(), false, nullptr, false);  // no activities
    EXPECT_FALSE(sets.AnyHasContent());
}

// Any collection answers for the row of a kind; the main teachers (42) ask the teachers' row.
TEST(CollectionPerCellFlags, ReadTheFlagWordOfTheKindsRow)
{
    test::TestInstitution school;
    CObjs& lessons = school.Collection(13);
    CObjPropertyInfo* teachers = lessons.m_infos.Add(
        std::make_unique<CObjPropertyInfo>(76, 13, L"teacher", 2577, L"t", 0, 0, nullptr, L"", false));
    // The bit 0x10 makes a kind per cell, and 0x20 on top of it takes away the multiple choice:
    // 0x12 gives both answers, 0x32 only the first. Without 0x10, as in 0x22, both are false.
    const struct {
        int flags;
        bool perCell;
        bool multi;
    } cases[] = {{0x12, true, true}, {0x32, true, false}, {0x22, false, false}, {0x2, false, false}};
    for (const auto& c : cases) {
        teachers->m_nRefFlags = c.flags;
        for (const int kind : {0, 42}) {
            EXPECT_EQ(lessons.HasFlag(kind), c.perCell) << c.flags << " " << kind;
            EXPECT_EQ(lessons.IsPerCellMulti(kind), c.multi) << c.flags << " " << kind;
        }
        // The test adds no row for kind 2, and both answers are then false.
        EXPECT_FALSE(lessons.HasFlag(2));
        EXPECT_FALSE(lessons.IsPerCellMulti(2));
    }
}

}  // namespace
