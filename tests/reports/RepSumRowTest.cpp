/*
 * Checks how a subtotal row sets its sum against a limit held by the object its group stands for.
 * The fixture gives teachers a property to be summed and groups a property for the limit, and
 * Limited builds a fresh subtotal for each pair of values. ApplyPropertyLimits runs after the
 * total has been added, and text, mark and colour are then read from the sum.
 */
#include "reports/RepSumRow.h"

#include "model/ObjPropertyInfo.h"
#include "reports/RepReport.h"
#include "reports/RepUserData.h"
#include "tests/document/TestDocSchool.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {
namespace {

// A report of the teachers' extra property "Hours", grouped by a class whose own "Hours" is the limit.
class RepSumRowLimitsTest : public DocSchoolTest {
protected:
    RepSumRowLimitsTest()
    {
        // Properties 300 and 301 share the text "Hours" and the unit, though their ids and kinds
        // differ. Column 6 below carries only id 300, so the limit has to be found from there.
        School().GetObjs(kKindTeacher)->m_infos.Add(std::make_unique<CObjPropertyInfo>(
            300, kKindTeacher, L"hours", L"Hours", L"u1", -1, 0, nullptr, L"", false));
        School().GetObjs(kKindGroup)->m_infos.Add(std::make_unique<CObjPropertyInfo>(
            301, kKindGroup, L"limit", L"Hours", L"u1", -1, 0, nullptr, L"", false));
        auto made = std::make_unique<CRepColumn>(6);
        made->propertyId = 300;
        // The report takes over the column, and the fixture keeps a plain pointer for looking up
        // sums.
        hours = report.AddColumn(std::move(made));
    }

    CObj& group = AddObject(kKindGroup, L"G1");

    // The hours' sum of a subtotal that has the total and closes the group of a class with the limit.
    const CRepSum& Limited(const wchar_t* total, const wchar_t* limit)
    {
        // The limit is stored on the group itself, and the sort key's value refers to that group.
        // This is how the row gets from its key to the limit.
        group.SetProperty(CObjProperty(301, CObjPropertyValue(limit)));
        CRepSortKey key;
        key.value = CObjProperty(30, CObjPropertyValue(group.m_selfRef));
        subtotal = std::make_unique<CRepSumRow>(&report, 0, L"", false, &key);
        subtotal->GetSum(hours).Add(total);
        subtotal->ApplyPropertyLimits();
        // The reference points into the row held by the fixture. The next call replaces that row,
        // so use the result before calling again.
        return subtotal->GetSum(hours);
    }

    CWinApp m_app{L"RepSumRowLimitsTest"};
    EnglishVocabulary m_english{m_app};
    // The user data is declared before the report that points to it, and the subtotal after both,
    // so destruction runs in the opposite order and no pointer outlives its target.
    CRepUserData userData{m_document};
    CRepReport report{4, 6, &userData};
    CRepColumn* hours = nullptr;
    std::unique_ptr<CRepSumRow> subtotal;
};

TEST_F(RepSumRowLimitsTest, TotalsAreMarkedAgainstTheGroupsLimit)
{
    const CString over = CString(L"Webdings:") + L'\xF0EA';
    const CString reached = CString(L"Wingdings:") + L'\xF0FC';
    struct Case {
        const wchar_t* total;
        const wchar_t* limit;
        const wchar_t* text;
        CString mark;
        COLORREF color;
    };
    // Below the limit there is no mark, at 20 of 20 the reached mark, and from 21 on the other
    // one. A limit of 0 or an empty one adds no second part, but a total of 0 is still shown
    // against 20.
    const Case cases[] = {
        {L"19", L"20", L"19 \x2044 20", CString(), CRepSum::kDefaultColor},
        {L"20", L"20", L"20 \x2044 20", reached, report.GetStatusColor(2)},
        {L"21", L"20", L"21 \x2044 20", over, report.GetStatusColor(0)},
        {L"21", L"0", L"21", CString(), CRepSum::kDefaultColor},
        {L"21", L"", L"21", CString(), CRepSum::kDefaultColor},
        {L"0", L"20", L"0 \x2044 20", CString(), CRepSum::kDefaultColor},
    };
    for (const Case& c : cases) {
        const CRepSum& sum = Limited(c.total, c.limit);
        EXPECT_EQ(sum.GetText(CString()), CString(c.text)) << c.total << " against " << c.limit;
        EXPECT_EQ(sum.mark, c.mark) << c.total << " against " << c.limit;
        EXPECT_EQ(sum.color, c.color) << c.total << " against " << c.limit;
    }
}

TEST_F(RepSumRowLimitsTest, ASumOfPartsOrAGroupWithoutObjectsGetsNoLimit)
{
    // The sum already has two parts, so the limit is not appended as a third, and there is no mark
    // although 21 is above 20.
    EXPECT_EQ(Limited(L"21 \x2044 3", L"20").GetText(CString()), CString(L"21 \x2044 3"));
    EXPECT_TRUE(Limited(L"21 \x2044 3", L"20").mark.IsEmpty());

    // Without a sort key there is no group to take a limit from, as in a grand total, so the text
    // stays "21".
    CRepSumRow total(&report, 0, L"", false, nullptr);
    total.GetSum(hours).Add(L"21");
    total.ApplyPropertyLimits();
    EXPECT_EQ(total.GetSum(hours).GetText(CString()), CString(L"21"));
}

}  // namespace
}  // namespace test
