/*
 * Checks the limits for entering how many of an equipment item a room has, and some properties of
 * the equipment schema. GetEditLimits takes the maximum from the object behind a tree row: the
 * item's stock, or 99999 when the stock is 0 or the row has no equipment.
 */
#include "model/collections/ObjsEquipment.h"

#include "foundation/data/DataTree.h"
#include "model/ObjPropertyInfo.h"
#include "tests/model/TestRooms.h"

#include <gtest/gtest.h>

namespace {

class EquipmentLimits : public ::testing::Test, protected test::RoomsAndEquipment {};

TEST_F(EquipmentLimits, AnItemsNumberInARoomGoesUpToItsStockAndAnUnlimitedStockKeepsTheMaximum)
{
    CObj& room = Room(L"R");
    const struct {
        const char* row;
        CObj* object;
        int maximum;
    } cases[] = {
        {"a stock of 3", &Equipment(L"E3", 3), 3},
        {"a stock of 1", &Equipment(L"E1", 1), 1},
        {"an unlimited stock", &Equipment(L"E0", 0), 99999},
        {"a room", &room, 99999},
        {"no object", nullptr, 99999},
    };
    CDataTree tree(&m_equipment, 1);
    tree.AddColumn(0, L"Name");
    for (const auto& c : cases) {
        CDataTreeNode* item = tree.InsertItem(L"row", nullptr, nullptr, c.object, false);
        // No case expects -1, so a limit that the call leaves unset fails the test.
        int minimum = -1;
        int maximum = -1;
        CString format;
        int decimals = -1;
        bool flags[3] = {};
        m_equipment.GetEditLimits(nullptr, item, minimum, maximum, format, decimals, flags[0], flags[1], flags[2]);
        EXPECT_EQ(minimum, 0) << c.row;
        EXPECT_EQ(maximum, c.maximum) << c.row;
    }
}

TEST(EquipmentSchema, TheStockShowsZeroAsUnlimitedAndTheRoomsAreNeverStored)
{
    test::TestInstitution school;
    CObjsEquipment equipment(&school);
    EXPECT_TRUE(equipment.m_infos.Find(135)->m_bZeroIsInfinite);
    // An empty attribute keeps the row out of the XML, though it still refers to objects of kind
    // 2.
    EXPECT_TRUE(equipment.m_infos.Find(75)->m_strAttr.IsEmpty());
    EXPECT_EQ(equipment.m_infos.Find(75)->m_nRefKind, 2);
    EXPECT_FALSE(equipment.m_infos.IsEnabled(174));
    equipment.UpdateOverlapMode();
    EXPECT_EQ(equipment.m_nOverlapMode, CObjs::kOverlapAll);
}

}  // namespace
