#include "options/reports/OptFormatReportProperty.h"

#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/UtilString.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "tests/options/ReportFormatsTestSupport.h"
#include "tests/support/ScopedValue.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace test {
namespace {

constexpr int kActivityColumn = 26;
constexpr int kTeachersProperty = 500;  // the activities' teachers, in the test's schema

// The teachers' schema lists 300, 260, 246 and 251 in this order; 280 and 250 are not in it.
class LinkedOrderTest : public ReportFormatsTest {
protected:
    LinkedOrderTest()
    {
        School().GetObjs(kKindActivity)->m_infos.Add(std::make_unique<CObjPropertyInfo>(
            kTeachersProperty, kKindActivity, L"teachers", 0, L"", kKindTeacher, 0, nullptr, L"", false));
        School().GetObjs(kKindTeacher)->m_infos.TakeAll();
        for (int propId : {300, 260, kPropName, kPropShortOrName})
            School().GetObjs(kKindTeacher)->m_infos.Add(std::make_unique<CObjPropertyInfo>(
                propId, kKindTeacher, L"p" + IntToString(propId), 0, L"", -1, 0, nullptr, L"", false));
    }

    std::vector<int> Sorted(const std::vector<int>& ids)
    {
        COptFormatReportProperty& format = Format(kActivityColumn, kTeachersProperty);
        format.m_linked.RemoveAll(false);
        for (int propId : ids)
            format.m_linked.Add({propId, CString()});
        format.SortLinkedProperties();
        std::vector<int> order;
        for (int i = 0; i < format.m_linked.GetCount(); ++i)
            order.push_back(format.m_linked.GetAt(i).m_propId);
        return order;
    }
};

struct OrderCase {
    std::vector<int> ids;
    std::vector<int> order;
};

TEST_F(LinkedOrderTest, EveryInputOrderGivesTheOneOrder)
{
    const OrderCase cases[] = {
        {{kPropName, kPropParents}, {kPropParents, kPropName}},
        {{kPropShortName, kPropName, kPropParents}, {kPropParents, kPropName, kPropShortName}},
        {{kPropShortOrName, kPropShortName}, {kPropShortName, kPropShortOrName}},
        {{300, 260, kPropShortOrName}, {300, 260, kPropShortOrName}},
        // By schema 300 before 260, by id 260 before 280 and 280 before 300: the cycle of comparing the
        // properties outside the schema by id with everything.
        {{300, 260, 280}, {280, 300, 260}},
        {{300, 260, 280, kPropShortName, kPropParents}, {kPropParents, kPropShortName, 280, 300, 260}},
    };
    for (const OrderCase& sort : cases) {
        std::vector<int> ids = sort.ids;
        std::ranges::sort(ids);
        do {
            EXPECT_EQ(Sorted(ids), sort.order) << testing::PrintToString(ids);
        } while (std::ranges::next_permutation(ids).found);
    }
}

TEST_F(LinkedOrderTest, WithoutTheLinkedKindsSchemaTheListStays)
{
    COptFormatReportProperty& format = Format(kActivityColumn, kPropName);
    format.m_linked.Add({kPropParents, CString()});
    format.SortLinkedProperties();
    ASSERT_EQ(format.m_linked.GetCount(), 2);
    EXPECT_EQ(format.m_linked.GetAt(0).m_propId, kPropName);
}

TEST_F(ReportFormatsTest, AFreshFormatIsWideWrappedAndNamesItsObjects)
{
    const COptFormatReportProperty& format = Format(kActivityColumn, kPropName);
    EXPECT_EQ(format.m_width, L"10%");
    EXPECT_TRUE(format.m_wordWrap);
    ASSERT_EQ(format.m_linked.GetCount(), 1);
    EXPECT_EQ(format.m_linked.GetAt(0).m_propId, kPropName);
    EXPECT_FALSE(format.IsVisibleForAnyKind());
}

TEST_F(ReportFormatsTest, TheAlignmentsTextFollowsTheReadingDirection)
{
    COptFormatReportProperty& format = Format(kActivityColumn, kPropName);
    const struct {
        int alignment;
        bool rightToLeft;
        const wchar_t* text;
    } cases[] = {{0, false, L"Left"}, {0, true, L"Right"}, {1, true, L"Center"}, {2, false, L"Right"},
                 {2, true, L"Left"}, {3, false, L""}};
    for (const auto& alignment : cases) {
        const ScopedValue direction(g_bRightToLeft, alignment.rightToLeft);
        format.m_alignment = alignment.alignment;
        EXPECT_EQ(format.GetAlignmentText(), alignment.text) << alignment.alignment << alignment.rightToLeft;
    }
}

}  // namespace
}  // namespace test
