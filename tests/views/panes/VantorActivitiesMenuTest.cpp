/*
 * Builds the activities' context menu for a real view and compares its entries, by position, with
 * the expected command numbers. The test switches the time properties off and then on, building a
 * new menu after each switch, so the two lists differ just where recurrence matters.
 */
#include "views/panes/VantorActivitiesMenu.h"

#include "tests/views/TestWeekGrid.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"

#include <vector>

namespace test {
namespace {

// A separator reads as 0, a sub-menu as -1.
std::vector<int> ActivitiesMenuEntries(const CMenu& popup)
{
    std::vector<int> entries;
    // A sub-menu has no command number and reports the largest UINT, which becomes -1 once cast to
    // int.
    for (int position = 0; position < popup.GetMenuItemCount(); ++position)
        entries.push_back(static_cast<int>(popup.GetMenuItemID(position)) == -1 ? -1
                                                                               : static_cast<int>(popup.GetMenuItemID(position)));
    return entries;
}

class ActivitiesMenuTest : public WeekGridTest {
protected:
    // The activities' time properties switched on or off, and with them the recurrence properties.
    void UseRecurrence(bool on) const
    {
        CObjs* const activities = m_view->GetDoc()->GetSchool()->GetObjs(kKindActivity);
        // A property without an entry in the activities' infos is passed over.
        for (const int property : {kPropPeriods, kPropStartTime, kPropEndTime, kPropTimes, kPropDays})
            if (CObjPropertyInfo* const info = activities->m_infos.Find(property))
                info->m_bEnabled = on;
    }
};

TEST_F(ActivitiesMenuTest, SchedulingByPatternIsOfferedOnlyWhileRecurrencePropertiesAreInUse)
{
    // The part common to both states. The -1 is at position 14, counted from 0, which is where the
    // Paste Special checks below look.
    const std::vector<int> head{5316, 0, 3673, 3674, 0, 3922, 3923, 0, 3688, 3687, 0, 3717, 3361, 3360, -1, 0, 6460};
    const auto expected = [&head](std::vector<int> tail) {
        std::vector<int> entries = head;
        entries.insert(entries.end(), tail.begin(), tail.end());
        return entries;
    };

    UseRecurrence(false);
    // Checks that the switch took effect; otherwise the comparison below would say nothing about
    // this state.
    ASSERT_FALSE(m_view->HasRecurrenceProperties());
    CVantorActivitiesMenu plain;
    ASSERT_TRUE(plain.Build(*m_view));
    EXPECT_EQ(ActivitiesMenuEntries(*plain.GetPopup()), expected({0, 6230, 5589}));

    UseRecurrence(true);
    ASSERT_TRUE(m_view->HasRecurrenceProperties());
    CVantorActivitiesMenu recurring;
    ASSERT_TRUE(recurring.Build(*m_view));
    // Scheduling by pattern, 5339, comes with a separator of its own, so the tail grows by two
    // entries and not by one.
    EXPECT_EQ(ActivitiesMenuEntries(*recurring.GetPopup()), expected({0, 5339, 0, 6230, 5589}));

    // Paste Special holds the two ways of pasting, under its own title.
    CMenu* const pastes = recurring.GetPopup()->GetSubMenu(14);
    ASSERT_NE(pastes, nullptr);
    EXPECT_EQ(ActivitiesMenuEntries(*pastes), (std::vector<int>{5516, 5560}));
    CString title;
    // Asked for by position, because a sub-menu has no command number to find it by.
    recurring.GetPopup()->GetMenuString(14, title, MF_BYPOSITION);
    EXPECT_EQ(title, L"Paste Special");
}

}  // namespace
}  // namespace test
