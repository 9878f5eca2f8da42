#include "reports/RepReportTypes.h"

#include "platform/mfc/WinApp.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/KindNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {

class RepReportTypesTest : public testing::Test {
protected:
    CWinApp m_app{L"RepReportTypesTest"};
    EnglishVocabulary m_english{m_app};
};

TEST_F(RepReportTypesTest, NineTypesInTheirOrderWithoutTheSecondActivitiesMode)
{
    std::vector<int> types;
    for (const CReportType& type : GetReportTypes())
        types.push_back(type.reportType);
    EXPECT_EQ(types, (std::vector<int>{4, 3, 12, 2, 1, 11, 13, 15, 14}));
}

TEST_F(RepReportTypesTest, NamesAndLookUps)
{
    EXPECT_EQ(GetReportName(4, 0), GetKindPluralName(0));
    EXPECT_EQ(GetReportName(4, -1), CString(L"Resources"));
    EXPECT_EQ(GetReportName(1, 0), CString(L"Conflicts"));
    EXPECT_EQ(GetReportName(10, 0), CString());
    for (const wchar_t* text : {L"conflicts", L"CONFLICTS", L"Conflicts"})
        EXPECT_EQ(FindReportType(text), 1) << text;
    EXPECT_EQ(FindReportType(L"Conflict"), -1);
}

}  // namespace
}  // namespace test
