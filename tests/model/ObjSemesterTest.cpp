#include "model/ObjProperty.h"
#include "model/ObjSemester.h"
#include "tests/model/TestCalendar.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestXmlText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::Day;

class Terms : public testing::Test {
protected:
    test::TestInstitution school;
    test::TestCalendar calendar{school};
};

TEST_F(Terms, ANewTermIsAnOpenOrdinaryTermShownExpanded)
{
    const CObjSemester term;
    EXPECT_EQ(term.m_kind, 22);
    EXPECT_TRUE(term.m_treeExpanded);
    EXPECT_EQ(term.m_startDate.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(term.m_endDate.GetStatus(), COleDateTime::invalid);
    EXPECT_TRUE(term.m_workingWeekdays.IsEmpty());
    EXPECT_FALSE(term.m_isDatesTerm);
    EXPECT_FALSE(term.m_hadLength);
}

TEST_F(Terms, ReachTheirMembersByProperty)
{
    CObjSemester term;
    EXPECT_EQ(term.GetMemberPtr(188), &term.m_workingWeekdays);
    EXPECT_EQ(term.GetMemberPtr(223), &term.m_startDate);
    EXPECT_EQ(term.GetMemberPtr(224), &term.m_endDate);
    term.SetPropertyValue(CObjProperty(261, CObjPropertyValue(L"2024/25")));
    term.SetPropertyValue(CObjProperty(262, CObjPropertyValue(L"Autumn")));
    term.SetPropertyValue(CObjProperty(246, CObjPropertyValue(L"First")));
    EXPECT_EQ(term.m_strYear, CString(L"2024/25"));
    EXPECT_EQ(term.m_strType, CString(L"Autumn"));
    EXPECT_EQ(term.m_strName, CString(L"First"));
}

TEST_F(Terms, EveryTermElementSaysWhetherItIsTheDatesTerm)
{
    CObjSemester& ordinary = calendar.AddTerm(L"Y1");
    CObjSemester& dates = calendar.AddTerm(L"planned-semester-dates");
    dates.m_isDatesTerm = true;
    CDataMemoryXml xml;
    calendar.terms.WriteXmlItems(xml.CreateRoot(L"D"));
    EXPECT_EQ(test::XmlText(xml.GetRootElement()),
              "<D>\n"
              "\t<y i=\"Y1\" dates=\"0\"/>\n"
              "\t<y i=\"planned-semester-dates\" dates=\"1\"/>\n"
              "</D>\n");
    EXPECT_FALSE(ordinary.m_isDatesTerm);
}

TEST_F(Terms, ReadTheDatesMarkAsANumber)
{
    const struct {
        const char* attribute;
        bool datesTerm;
    } cases[] = {
        {"", false}, {R"( dates="0")", false}, {R"( dates="1")", true}, {R"( dates="2")", true}, {R"( dates="x")", false},
    };
    for (const auto& c : cases) {
        CObjSemester term;
        term.m_isDatesTerm = !c.datesTerm;
        const CDataMemoryXml xml = test::ParseXml(std::string(R"(<y i="Y2" N="Spring")") + c.attribute + "/>");
        term.ReadXml(xml.GetRootElement());
        EXPECT_EQ(term.m_isDatesTerm, c.datesTerm) << c.attribute;
        EXPECT_EQ(term.m_strName, CString(L"Spring")) << c.attribute;
    }
}

TEST_F(Terms, CompareByTheirFirstThenTheirLastDates)
{
    CObjSemester& autumn = calendar.AddTerm(L"Y1");
    CObjSemester& longer = calendar.AddTerm(L"Y2");
    autumn.m_startDate = longer.m_startDate = Day(2024, 9, 1);
    autumn.m_endDate = Day(2025, 1, 31, 23, 59, 59);
    longer.m_endDate = Day(2025, 2, 1, 23, 59, 59);
    EXPECT_EQ(autumn.CompareTo(&longer), -1440);
    longer.m_startDate = Day(2024, 8, 31);
    EXPECT_EQ(autumn.CompareTo(&longer), 1440);
    longer.m_startDate = autumn.m_startDate;
    longer.m_endDate = autumn.m_endDate;
    autumn.m_order = 7;
    longer.m_order = 3;
    EXPECT_GT(autumn.CompareTo(&longer), 0);
}

}  // namespace
