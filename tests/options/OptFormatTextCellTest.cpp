#include "options/OptFormatTextCell.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyKeys.h"
#include "options/xml/OptXml.h"
#include "tests/options/OptionsTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {


class OptFormatTextCellTest : public OptionsTest {
protected:
    COptFormatTextCellProperty& Show(int kind, int propId, int position, int userOrder)
    {
        COptFormatTextCellProperty& format = *m_cell.GetTextCellFormat(kind).GetPropertyFormat(propId, true);
        format.m_visible = true;
        format.m_position = position;
        format.m_userOrder = userOrder;
        return format;
    }
    // The property ids of the placed formats in drawing order.
    std::vector<int> Placed() const
    {
        std::vector<int> ids;
        for (int i = 0; i < COptFormatTextCellPart::kPositions; ++i)
            for (const COptFormatTextCellProperty* format : m_cell.GetPosition(i).m_formats)
                ids.push_back(format->m_propId);
        return ids;
    }

    COptFormatTextCell m_cell;
};

TEST_F(OptFormatTextCellTest, AFreshBlockWritesNothingAndAVisibleNameWritesOnlyItsChange)
{
    CDataMemoryXml xml;
    CDataXml::xml_node element = xml.CreateRoot(L"c");
    m_cell.GetTextCellFormat(kKindSubject).GetPropertyFormat(kPropShortName, true);
    m_cell.WriteXml(element);
    EXPECT_EQ(XmlText(element), L"<c/>");

    m_cell.GetTextCellFormat(kKindSubject).GetPropertyFormat(kPropName, true)->m_visible = true;
    m_cell.WriteXml(element);
    const std::wstring key(GetPropertyKey(kKindSubject, kPropName, 0, true));
    EXPECT_EQ(XmlText(element), L"<c><o type=\"u\"><p i=\"" + key + L"\" custom=\"0\" visible=\"1\"/></o></c>");
}

TEST_F(OptFormatTextCellTest, ReadingFillsTheGroupsCountFromTheGroupStudentsAndTakesTheOrderAsUserOrder)
{
    CDataMemoryXml xml;
    const CString text = L"<c><o type=\"group-students\"><p i=\"objlist-count\" visible=\"1\"/></o><o type=\"t\" z=\"none\"><p i=\"" +
                         GetPropertyKey(kKindTeacher, kPropName, 0, true) + L"\" order=\"3\"/></o></c>";
    const CDataXml::xml_node element = ParseRoot(xml, text);
    m_cell.ReadXml(element);
    const COptFormatTextCellProperty* count = m_cell.GetTextCellFormat(kKindGroup).FindPropertyFormat(121);
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->m_visible);
    const COptFormatTextCellProperty* name = m_cell.GetTextCellFormat(kKindTeacher).FindPropertyFormat(kPropName);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->m_userOrder, 3);
    EXPECT_EQ(m_cell.GetTextCellFormat(kKindTeacher).m_colorEffect, COptFormatTextCellObj::kColorEffectNone);
    // Reading completes the element with the defaults it lacked.
    EXPECT_NE(element.child_at(1).child_at(0).find_attribute_record(L"font-size"), nullptr);
}

TEST_F(OptFormatTextCellTest, AKindOutsideTheFifteenGetsTheFallbackFormat)
{
    COptFormatTextCellObj& fallback = m_cell.GetTextCellFormat(99);
    EXPECT_EQ(&fallback, &m_cell.GetTextCellFormat(-5));
    for (const int kind : COptFormatTextCell::kKindKeys) {
        EXPECT_NE(&m_cell.GetTextCellFormat(kind), &fallback);
        EXPECT_EQ(m_cell.GetTextCellFormat(kind).m_kind, kind);
    }
}

TEST_F(OptFormatTextCellTest, ArrangeNumbersThePlacesByTheirLowestUserOrderWithEmptyOnesLast)
{
    Show(kKindSubject, kPropName, 4, 3);
    Show(kKindGroup, kPropName, 7, 1);
    Show(kKindTeacher, kPropName, 4, 5);
    Show(kKindTeacher, kPropShortName, 0, 9);
    m_cell.Arrange();
    EXPECT_EQ(Placed(), (std::vector<int>{kPropName, kPropName, kPropName, kPropShortName}));
    EXPECT_EQ(m_cell.GetPosition(0).m_alignment, GetPositionAlignment(7));
    EXPECT_EQ(m_cell.GetPosition(1).m_alignment, GetPositionAlignment(4));
    EXPECT_FALSE(m_cell.GetPosition(2).m_formats.empty());
    EXPECT_TRUE(m_cell.GetPosition(3).m_formats.empty());
    std::vector<int> orders;
    for (int i = 0; i < 3; ++i)
        for (const COptFormatTextCellProperty* format : m_cell.GetPosition(i).m_formats)
            orders.push_back(format->m_order);
    EXPECT_EQ(orders, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(m_cell.GetArrangedCount(), 4);
    EXPECT_EQ(m_cell.FindArrangedProperty(kPropShortName)->m_kind, kKindTeacher);
}

TEST_F(OptFormatTextCellTest, FormatsOfOrderLastOrOfUserOrderLastGoBehindTheirPlaceOrTheirKind)
{
    // The teacher's kind is arranged before the group's and the subject's.
    Show(kKindSubject, kPropName, 4, 1);
    Show(kKindGroup, kPropName, 4, 3);
    COptFormatTextCellProperty& moved = Show(kKindTeacher, kPropShortName, 4, 3);
    moved.m_order = COptFormatTextCellProperty::kOrderLast;
    m_cell.Arrange();
    ASSERT_EQ(m_cell.GetPosition(0).m_formats.size(), 3u);
    EXPECT_EQ(m_cell.GetPosition(0).m_formats.back(), &moved);

    Show(kKindSubject, kPropShortName, 4, COptFormatTextCellProperty::kOrderLast);
    Show(kKindSubject, kPropShortName + 1, 4, COptFormatTextCellProperty::kOrderLast);
    m_cell.Arrange();
    // Both right behind the subject's name.
    const std::vector<COptFormatTextCellProperty*>& placed = m_cell.GetPosition(0).m_formats;
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(placed[1]->m_propId, kPropShortName);
    EXPECT_EQ(placed[2]->m_propId, kPropShortName + 1);
    EXPECT_EQ(placed[0]->m_kind, kKindSubject);
    EXPECT_EQ(placed[0]->m_propId, kPropName);
}

TEST_F(OptFormatTextCellTest, AnAngleOfALaterFormatTurnsItsWholePlace)
{
    // The subject's kind is placed after the teacher's.
    Show(kKindTeacher, kPropName, 4, 2);
    Show(kKindSubject, kPropName, 4, 1).m_angle = 90;
    m_cell.Arrange();
    for (const COptFormatTextCellProperty* format : m_cell.GetPosition(0).m_formats)
        EXPECT_EQ(format->m_angle, 90);
}

TEST_F(OptFormatTextCellTest, FontSizesStepWithinSixtyAndThreeHundred)
{
    COptFormatTextCellProperty& format = *m_cell.GetTextCellFormat(kKindSubject).GetPropertyFormat(kPropName, true);
    struct Case {
        int from;
        int step;
        std::vector<int> sizes;
    };
    const Case cases[] = {
        {280, 10, {290, 300, 300, 300, 300}},
        {70, -10, {60, 60}},
        {70, -20, {60}},
        {290, 20, {300}},
    };
    for (const Case& c : cases) {
        format.m_fontSize = c.from;
        for (const int expected : c.sizes) {
            m_cell.ChangeFontSize(c.step);
            EXPECT_EQ(format.m_fontSize, expected) << c.from << " by " << c.step;
        }
    }
}

TEST_F(OptFormatTextCellTest, APlaceTellsWhetherAFormatIsAloneOnItsLine)
{
    COptFormatTextCellProperty& subject = Show(kKindSubject, kPropName, 4, 1);
    COptFormatTextCellProperty& teacher = Show(kKindTeacher, kPropName, 4, 2);
    COptFormatTextCellProperty& group = Show(kKindGroup, kPropName, 4, 3);
    m_cell.Arrange();
    const COptFormatTextCellPart& place = m_cell.GetPosition(0);
    EXPECT_TRUE(place.IsAloneOnLine(&subject));
    // A format's own line break is not looked at: the ones before it count.
    EXPECT_FALSE(place.IsAloneOnLine(&group));
    teacher.m_newLine = false;
    EXPECT_FALSE(place.IsAloneOnLine(&subject));
    EXPECT_FALSE(place.IsAloneOnLine(&teacher));
}

TEST_F(OptFormatTextCellTest, TheSmallestFontOfAPlaceIsResizedByTheStepDownToTheFloor)
{
    Show(kKindSubject, kPropName, 4, 1).m_fontSize = 120;
    Show(kKindTeacher, kPropName, 4, 2);
    m_cell.Arrange();
    const COptFormatTextCellPart& place = m_cell.GetPosition(0);
    const int normal = place.GetSmallestFontSize(0, 0);
    ASSERT_GT(normal, 0);
    EXPECT_EQ(place.GetSmallestFontSize(-20, 0), normal - 20);
    EXPECT_EQ(place.GetSmallestFontSize(-20, normal - 10), normal - 10);
    EXPECT_EQ(m_cell.GetPosition(1).GetSmallestFontSize(0, 0), 0);
    EXPECT_GE(m_cell.GetLineHeight(nullptr, 0, 0), m_cell.GetLineHeight(nullptr, -20, 0));
}

}  // namespace
}  // namespace test
