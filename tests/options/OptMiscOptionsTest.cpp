#include "options/OptMiscOptions.h"

#include "foundation/xml/DataMemoryXml.h"
#include "options/OptXml.h"

#include <gtest/gtest.h>

namespace test {
namespace {

TEST(OptMiscOptionsTest, ASplitCellsOfTwoReadsAsOnAndIsWrittenBackAsOne)
{
    CDataMemoryXml xml;
    CDataXml::xml_node root = xml.CreateRoot(L"options");
    CDataXml::xml_node misc = OptXml::AppendElement(root, L"misc-options");
    OptXml::AppendText(misc, L"split-cells", L"2");
    OptXml::AppendText(misc, L"change-xy", L"3");
    COptMiscOptions options;
    options.ReadXml(root);
    EXPECT_TRUE(options.m_splitCells);
    EXPECT_EQ(options.m_changeXY, 3);
    EXPECT_EQ(options.m_changeXYMany, 0);
    options.WriteXml(root);
    ASSERT_EQ(root.child_count(), 1u);
    const CDataXml::xml_node written = OptXml::FindChild(root, L"misc-options");
    EXPECT_EQ(OptXml::ChildText(written, L"split-cells", L""), L"1");
    EXPECT_EQ(OptXml::ChildText(written, L"merged-objs-schedule-many", L""), L"0");
    EXPECT_EQ(written.child_count(), 4u);
}

}  // namespace
}  // namespace test
