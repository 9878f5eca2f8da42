/*
 * Checks a newly built cell: its kind number, its empty choice lists keyed by resource kind, and
 * the mapping from property identifiers to the addresses of members.
 */
#include "model/ObjCell.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjCellTest, NewCellIsKindThirtyWithEmptyChoicesPerResourceKind)
{
    CObjCell cell;
    EXPECT_EQ(cell.m_kind, 30);
    ASSERT_EQ(cell.m_cellChoices.GetCount(), 6);
    // An entry's place here is its position in the map, so the same six keys in another order
    // would fail.
    const int order[] = {5, 1, 4, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(*cell.m_cellChoices.GetKeyAt(i), order[i]);
        EXPECT_TRUE(cell.m_cellChoices.GetValueAt(i)->IsEmpty());
    }
    EXPECT_TRUE(cell.m_cellType.IsEmpty());
}

TEST(ObjCellTest, PropertyIdsSelectTheirMembersAndTheRestGoToTheBase)
{
    CObjCell cell;
    // Addresses are compared rather than values, so two identifiers swapped between members of one
    // type are caught. Identifiers 94 to 99 run through resource kinds 0 to 5.
    const struct {
        int propId;
        void* member;
    } cases[] = {
        {90, &cell.m_cellFilter.m_terms},
        {91, &cell.m_cellFilter.m_weeks},
        {92, &cell.m_cellFilter.m_days},
        {93, &cell.m_cellFilter.m_periods},
        {94, cell.m_cellChoices.Lookup(0)},  // teachers
        {95, cell.m_cellChoices.Lookup(1)},  // groups
        {96, cell.m_cellChoices.Lookup(2)},  // rooms
        {97, cell.m_cellChoices.Lookup(3)},  // equipment
        {98, cell.m_cellChoices.Lookup(4)},  // students
        {99, cell.m_cellChoices.Lookup(5)},  // subjects
        {294, &cell.m_cellType},
        {295, &cell.m_cellNote},
        {296, &cell.m_cellLink},
        {246, &cell.m_strName},
        {100, nullptr},  // the main teachers of a scheduled value, no member of a cell
    };
    for (const auto& c : cases)
        EXPECT_EQ(cell.GetMemberPtr(c.propId), c.member) << c.propId;
}

}  // namespace
