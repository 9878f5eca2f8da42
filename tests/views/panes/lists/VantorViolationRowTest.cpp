/*
 * Checks a single row of the violations list: its category, its text and colour, its place in the
 * two sort orders, and whether a filter lets it through. All of them start from the score, five
 * counts with the most severe first, together with the kind and the ignored flag. The filter
 * compares the category with a mask of ticked categories and then the row's resources with the
 * selection. The tests of text, colour and order need no document; those relating resources to
 * each other use one.
 */
#include "views/panes/lists/VantorViolationRow.h"

#include "model/ObjRoom.h"
#include "model/ObjTeacher.h"
#include "tests/document/TestDocSchool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace test {
namespace {

using ViolRow = CVantorViolationRow;

// Kind 3 is the default because it is not the scheduling kind, which is 0; a test of scheduling
// passes 0 itself.
ViolRow MakeViolRow(ViolRow::Score score, int kind = 3, bool ignored = false, const wchar_t* resources = L"")
{
    ViolRow row;
    row.score = score;
    row.kind = kind;
    row.ignored = ignored;
    row.resourceText = resources;
    return row;
}

TEST(ViolationRow, CategoryByStateKindAndMostSevereCount)
{
    // Categories are sums of bits. Ignored gives 32 whatever the counts. Without counts the
    // scheduling kind gives 1 and others 16. With counts, scheduling gives 2 and others 4, and a
    // critical row adds 8: 10 is 8 + 2, 12 is 8 + 4.
    const std::tuple<bool, bool, ViolRow::Score, int> cases[] = {
        {true, true, {5, 0, 0, 0, 0}, 32},
        {true, false, {}, 32},
        {false, true, {}, 1},
        {false, false, {}, 16},
        {false, true, {0, 0, 2, 0, 0}, 10},
        {false, false, {1, 0, 0, 0, 0}, 12},
        {false, false, {0, 3, 0, 0, 0}, 4},  // violated, not critical, though coloured as critical
        {false, false, {0, 0, 0, 0, 1}, 4},
    };
    for (const auto& [ignored, scheduling, score, category] : cases)
        EXPECT_EQ(ViolRow::CategoryOf(ignored, scheduling, score), category)
            << ignored << scheduling << score[0] << score[1] << score[2] << score[3] << score[4];
}

TEST(ViolationRow, TextCarriesTheTotalWithItsDirection)
{
    // The five counts are added up and the two flags choose the sign: both give plus-minus, one
    // gives plus or minus, none gives no text. So 1 + 2 with both flags reads as plus-minus 3. A
    // total of zero has no sign, right-to-left text has the sign behind the number, and a sum
    // above the largest int stays at that value.
    const std::tuple<ViolRow::Score, bool, bool, bool, const wchar_t*> cases[] = {
        {{}, true, true, false, L"0"},
        {{1, 0, 2, 0, 0}, true, true, false, L"\u00B13"},
        {{0, 0, 3, 0, 0}, true, false, false, L"+3"},
        {{0, 0, 3, 0, 0}, true, false, true, L"3+"},
        {{0, 0, 0, 2, 0}, false, true, false, L"-2"},
        {{0, 0, 0, 2, 0}, false, true, true, L"2-"},
        {{0, 0, 0, 0, 4}, false, false, false, L""},
        {{2147483647, 1, 0, 0, 0}, true, false, false, L"+2147483647"},
    };
    for (const auto& [score, many, few, rightToLeft, text] : cases)
        EXPECT_EQ(ViolRow::ViolationText(score, many, few, rightToLeft), CString(text)) << text;
}

TEST(ViolationRow, StatusColourByTheMostSevereCount)
{
    // The first count that is not zero decides, however large the later ones are: one in the
    // second place beats five in the third. The first two places share a colour, and the ignored
    // flag overrides them all.
    const std::tuple<ViolRow::Score, bool, COLORREF> cases[] = {
        {{9, 0, 0, 0, 0}, true, RGB(223, 223, 223)}, {{1, 0, 0, 0, 0}, false, RGB(255, 150, 150)},
        {{0, 1, 5, 0, 0}, false, RGB(255, 150, 150)}, {{0, 0, 1, 5, 0}, false, RGB(255, 192, 192)},
        {{0, 0, 0, 1, 5}, false, RGB(255, 232, 192)}, {{0, 0, 0, 0, 1}, false, RGB(255, 246, 231)},
        {{}, false, RGB(192, 255, 192)},
    };
    for (const auto& [score, ignored, colour] : cases)
        EXPECT_EQ(MakeViolRow(score, 3, ignored).GetStatusColor(), colour) << score[0] << score[1] << score[2];
}

TEST(ViolationRow, ViolOrderComparesCountsAsNumbers)
{
    std::vector<ViolRow> rows{
        MakeViolRow({0, 0, 999, 0, 0}, 4, false, L"A"), MakeViolRow({0, 0, 1200, 0, 0}, 4, false, L"B"),
        MakeViolRow({0, 0, 0, 0, 0}, 4, true, L"C"),    MakeViolRow({0, 0, 5, 0, 0}, 0, false, L"D"),
        MakeViolRow({0, 1, 0, 0, 0}, 9, false, L"E"),   MakeViolRow({0, 0, 999, 0, 0}, 2, false, L"F"),
        MakeViolRow({0, 0, 999, 0, 0}, 2, false, L"F10"), MakeViolRow({0, 0, 999, 0, 0}, 2, false, L"F9"),
    };
    // The comparison returns a negative, zero or positive number, while the sort needs a plain
    // less-than. As the sort is stable, F10 standing before F9 in the input shows that the
    // comparison itself moves them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ViolRow& first, const ViolRow& second) { return ViolRow::CompareViolations(first, second) < 0; });
    // E has a single count, but in a more severe place than B's 1200, and so comes before it.
    // Among the rows with 999, kind 2 precedes kind 4, which puts A after the three F rows.
    CString order;
    for (const ViolRow& row : rows)
        order += row.resourceText + L" ";
    // The scheduling kind first, the ignored last; a total of 1200 before 999; then the kind and the
    // resources with their digit runs by value.
    EXPECT_EQ(order, CString(L"D E B F F9 F10 A C "));
}

class ViolationRowFilter : public DocSchoolTest {};

TEST_F(ViolationRowFilter, MaskThenAResourceRelatedToTheSelection)
{
    CObjTeacher& teacher = AddObject<CObjTeacher>(kKindTeacher, L"T1");
    CObjTeacher& other = AddObject<CObjTeacher>(kKindTeacher, L"T2");
    CObjRoom& room = AddObject<CObjRoom>(kKindRoom, L"R1");
    CObjActivity& activity = AddActivity(L"A1", {&teacher, &room});

    ViolRow ofTeacher = MakeViolRow({0, 0, 2, 0, 0});
    ofTeacher.resources.Add(teacher.m_selfRef);
    // Kind 0 without any count is fully scheduled, which the default mask leaves out.
    ViolRow ofActivity = MakeViolRow({0, 0, 0, 0, 0}, 0);
    ofActivity.resources.Add(activity.m_selfRef);

    const CDataObjs none;
    EXPECT_TRUE(ofTeacher.PassesFilter(none, ViolRow::kDefaultMask));
    EXPECT_FALSE(ofTeacher.PassesFilter(none, ViolRow::kFulfilled));
    // An empty mask lets no category through, even with nothing selected.
    EXPECT_FALSE(ofTeacher.PassesFilter(none, 0));
    EXPECT_FALSE(ofActivity.PassesFilter(none, ViolRow::kDefaultMask));
    EXPECT_TRUE(ofActivity.PassesFilter(none, ViolRow::kFullyScheduled));

    // From here a selection is given, so a row must pass the mask and also have a resource related
    // to a selected object.
    const CDataObjs teacherSelected(teacher.m_selfRef);
    const CDataObjs otherSelected(other.m_selfRef);
    EXPECT_TRUE(ofTeacher.PassesFilter(teacherSelected, ViolRow::kDefaultMask));
    EXPECT_FALSE(ofTeacher.PassesFilter(otherSelected, ViolRow::kDefaultMask));
    // The selected teacher is not the row's resource but takes part in the activity that is, and
    // this relation is enough.
    EXPECT_TRUE(ofActivity.PassesFilter(teacherSelected, ViolRow::kFullyScheduled)) << "the teacher's activity";
    EXPECT_FALSE(ofActivity.PassesFilter(otherSelected, ViolRow::kFullyScheduled));
    // A row without resources can be related to nothing, so any selection hides it.
    EXPECT_FALSE(MakeViolRow({0, 0, 2, 0, 0}).PassesFilter(teacherSelected, ViolRow::kDefaultMask)) << "no resources";
}

TEST_F(ViolationRowFilter, ResourcesOrderActivitiesThenSetsThenKinds)
{
    CObjTeacher& teacher = AddObject<CObjTeacher>(kKindTeacher, L"T1");
    CObjRoom& room = AddObject<CObjRoom>(kKindRoom, L"R1");
    CObjActivity& activity = AddActivity(L"A1", {&teacher});
    CObjSet& set = AddSet(L"S1");
    auto of = [](const CObj& resource, const wchar_t* text) {
        ViolRow row = MakeViolRow({}, 3, false, text);
        row.resources.Add(resource.m_selfRef);
        return row;
    };
    // The texts run against the expected order, z for the activity down to w for the room, so a
    // comparison by text before type would fail here.
    const ViolRow activityRow = of(activity, L"z");
    const ViolRow setRow = of(set, L"y");
    const ViolRow teacherRow = of(teacher, L"x");
    const ViolRow roomRow = of(room, L"w");
    EXPECT_LT(ViolRow::CompareResources(activityRow, setRow), 0);
    EXPECT_LT(ViolRow::CompareResources(setRow, teacherRow), 0);
    // Between two objects of different kinds the value of the kind constant decides, whatever that
    // order is.
    EXPECT_EQ(ViolRow::CompareResources(teacherRow, roomRow), kKindTeacher < kKindRoom ? -1 : 1);
    // With equal resources the text decides, and its digits count as a number: 9 before 10, where
    // plain text order would put T10 first.
    EXPECT_LT(ViolRow::CompareResources(of(teacher, L"T9"), of(teacher, L"T10")), 0);
    EXPECT_GT(ViolRow::CompareResources(MakeViolRow({}), teacherRow), 0) << "rows without resources last";
}

}  // namespace
}  // namespace test
