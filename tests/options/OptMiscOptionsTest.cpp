#include "options/OptMiscOptions.h"

#include "foundation/xml/DataMemoryXml.h"
#include "foundation/data/ObjKinds.h"
#include "options/xml/OptXml.h"
#include "tests/options/OptionsTestSupport.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <string>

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

using FormatLayoutTextTest = OptionsTest;

TEST_F(FormatLayoutTextTest, EachLayoutCodeSaysItsAxesForOneObjectSeveralMergedOrSeveral)
{
    const CString objects = GetKindPluralName(kKindTeacher);
    const CString periods = GetPhrase(2503);
    struct Case {
        int code;
        bool oneObject;
        bool merged;
        CString text;
    };
    const Case cases[] = {
        {0, true, false, L"Horizontal: Days; Vertical: " + periods},
        {0, false, true, L"Horizontal: Days; Vertical: " + periods + L" (Merged)"},
        {0, false, false, L"Horizontal: Days+" + objects + L"; Vertical: " + periods},
        // Code 1 has no merged form.
        {1, false, true, L"Horizontal: " + periods + L"; Vertical: Days+" + objects},
        {2, true, false, L"Horizontal: Days+" + periods + L"; Vertical: " + objects},
        {3, false, false, L"Horizontal: " + objects + L"; Vertical: Days+" + periods},
        {4, false, true, L"Horizontal: " + periods + L"; Vertical: Days (Merged)"},
        {4, false, false, L"Horizontal: " + periods + L"+" + objects + L"; Vertical: Days"},
        {5, false, false, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(FormatLayoutText(c.code, c.oneObject, kKindTeacher, c.merged, true)), std::wstring(c.text))
            << c.code << c.oneObject << c.merged;
    EXPECT_EQ(std::wstring(FormatLayoutText(0, true, kKindTeacher, false, false)),
        std::wstring(L"Horizontal: Days; Vertical: " + GetPhrase(5244)));
}

}  // namespace
}  // namespace test
