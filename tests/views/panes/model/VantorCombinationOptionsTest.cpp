// The combinations pane's search kinds without its window: what a selection offers and starts with,
// the ticks the kind list keeps, the choice remembered per group, and the results tab's label.
#include "views/panes/model/VantorCombinationOptions.h"

#include "platform/mfc/WinApp.h"
#include "tests/support/EnglishVocabulary.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// The value is 0x10002: 1 in the upper sixteen bits and 2 in the lower. The table below also
// passes a bare 2, which offers moves and swaps, so the upper half is what makes the rooms case.
constexpr int kCombinationRoomWord = (1 << 16) | 2;

// The three flags of a selection read, by the cases, as lesson, time and students. Students add
// enrollment to moves, fills or scheduling but offer nothing on their own: the cell with neither
// lesson nor time yields 0 although its students flag is set.
TEST(CombinationOptionsTest, EachSelectionOffersItsKinds)
{
    struct Case {
        const char* what;
        CCombinationSelection selection;
        int offered;
    };
    // The first number decides before the flags do: 7 goes through the lesson and time flags, 6
    // gives scheduling with all flags off, and 0 gives nothing even with all flags on. The room
    // word overrides the flags too, so that row gets rooms alone, without enrollment.
    const Case cases[] = {
        {"a lesson", {7, 0, true, true, false}, kCombinationMoves | kCombinationSwaps},
        {"a lesson with students", {7, 0, true, false, true}, kCombinationMoves | kCombinationSwaps | kCombinationEnrollment},
        {"a free time", {7, 0, false, true, false}, kCombinationFillGap | kCombinationFillCell},
        {"a free time with students", {7, 0, false, true, true},
         kCombinationFillGap | kCombinationFillCell | kCombinationEnrollment},
        {"an empty cell without a time", {7, 0, false, false, true}, 0},
        {"a room of a resource schedule", {7, kCombinationRoomWord, true, true, true}, kCombinationRooms},
        {"a room's browse of another kind", {7, 2, true, true, false}, kCombinationMoves | kCombinationSwaps},
        {"activities", {6, 0, false, false, false}, kCombinationScheduling},
        {"activities with students", {6, 0, false, false, true}, kCombinationScheduling | kCombinationEnrollment},
        {"objects", {0, 0, true, true, true}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCombinationAvailableOptions(c.selection), c.offered) << c.what;
}

TEST(CombinationOptionsTest, TheDefaultKindFollowsWhatIsOffered)
{
    // Rooms exclude moves and swaps in the kind list, so a selection offered all three needs a
    // rule for which side starts ticked. The three rows with this mask cover that rule.
    const int moveGroup = kCombinationMoves | kCombinationSwaps | kCombinationRooms;
    struct Case {
        int offered;
        bool bottomShowsRooms;
        bool hasPeriods;
        int expected;
    };
    // Rooms win over moves and swaps when the bottom shows rooms or when there are no periods.
    // They must also be offered: the second row has the bottom showing rooms, yet starts with
    // moves and swaps. Enrollment is never part of an expected default, even where it is offered.
    const Case cases[] = {
        {kCombinationFillGap | kCombinationFillCell | kCombinationEnrollment, false, true, kCombinationFillGap},
        {kCombinationMoves | kCombinationSwaps | kCombinationEnrollment, true, true, kCombinationMoves | kCombinationSwaps},
        {kCombinationScheduling | kCombinationEnrollment, false, true, kCombinationScheduling},
        {kCombinationRooms, false, true, kCombinationRooms},
        {moveGroup, true, true, kCombinationRooms},
        {moveGroup, false, true, kCombinationMoves | kCombinationSwaps},
        {moveGroup, false, false, kCombinationRooms},
        {0, false, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCombinationDefaultOption(c.offered, c.bottomShowsRooms, c.hasPeriods), c.expected) << c.offered;
}

TEST(CombinationOptionsTest, TheListStartsFromTheRememberedChoiceAndEnrollmentTurnsFillGapIntoFillCell)
{
    // In each call below the first argument is what the selection offers, the second what was
    // remembered and the third the default to fall back on.
    const int fills = kCombinationFillGap | kCombinationFillCell | kCombinationEnrollment;
    // Nothing of the remembered choice offered: the default.
    EXPECT_EQ(ChooseCombinationOptions(fills, kCombinationMoves, kCombinationFillGap), kCombinationFillGap);
    // The remembered moves are not offered here and drop out. The fill cell kind survives, so the
    // default is not used.
    EXPECT_EQ(ChooseCombinationOptions(fills, kCombinationFillCell | kCombinationMoves, kCombinationFillGap),
              kCombinationFillCell);
    // Enrollment alone remembered is no choice of a kind.
    EXPECT_EQ(ChooseCombinationOptions(fills, kCombinationEnrollment, kCombinationFillGap),
              kCombinationFillCell | kCombinationEnrollment);
    // Fill gap is both offered and remembered, yet it gives way to fill cell because enrollment is
    // ticked with it. The case before reaches the same result through the default.
    EXPECT_EQ(ChooseCombinationOptions(fills, kCombinationFillGap | kCombinationEnrollment, kCombinationFillGap),
              kCombinationFillCell | kCombinationEnrollment);
    // Enrollment remembered but not offered.
    EXPECT_EQ(ChooseCombinationOptions(kCombinationFillGap | kCombinationFillCell, kCombinationFillGap | kCombinationEnrollment,
                                       kCombinationFillGap),
              kCombinationFillGap);
}

// The first half asks which ticks a newly ticked kind removes. The second half reduces a mask that
// already holds excluding kinds, where no tick came last and a fixed precedence has to decide.
TEST(CombinationOptionsTest, TickingAKindUnticksTheOnesItExcludesAndAReadingKeepsOneOfEach)
{
    EXPECT_EQ(GetCombinationOptionsUntickedBy(kCombinationSwaps), kCombinationRooms);
    // Moves and swaps clear rooms but not each other, so the two may stay ticked together. Rooms
    // clear both in return.
    EXPECT_EQ(GetCombinationOptionsUntickedBy(kCombinationMoves), kCombinationRooms);
    EXPECT_EQ(GetCombinationOptionsUntickedBy(kCombinationRooms), kCombinationMoves | kCombinationSwaps);
    EXPECT_EQ(GetCombinationOptionsUntickedBy(kCombinationFillGap), kCombinationFillCell);
    EXPECT_EQ(GetCombinationOptionsUntickedBy(kCombinationFillCell), kCombinationFillGap);
    // Scheduling and enrollment belong to no excluding pair, so ticking them leaves the rest of
    // the list alone.
    EXPECT_EQ(GetCombinationOptionsUntickedBy(kCombinationScheduling), 0);
    EXPECT_EQ(GetCombinationOptionsUntickedBy(kCombinationEnrollment), 0);

    // Rooms lose against moves or swaps, and fill cell loses against fill gap. Enrollment passes
    // through untouched.
    EXPECT_EQ(ExcludeCombinationOptions(kCombinationSwaps | kCombinationRooms), kCombinationSwaps);
    EXPECT_EQ(ExcludeCombinationOptions(kCombinationMoves | kCombinationSwaps | kCombinationRooms | kCombinationEnrollment),
              kCombinationMoves | kCombinationSwaps | kCombinationEnrollment);
    // A kind that loses to others is kept when it stands alone; the precedence acts only on a
    // conflict.
    EXPECT_EQ(ExcludeCombinationOptions(kCombinationRooms), kCombinationRooms);
    EXPECT_EQ(ExcludeCombinationOptions(kCombinationFillGap | kCombinationFillCell), kCombinationFillGap);
    EXPECT_EQ(ExcludeCombinationOptions(kCombinationFillCell), kCombinationFillCell);
}

TEST(CombinationOptionsTest, TheChoiceIsRememberedPerGroupWithEnrollmentAsRead)
{
    // One kind from each group plus enrollment, so every call shows which group was replaced and
    // which were kept.
    const int remembered = kCombinationSwaps | kCombinationFillCell | kCombinationScheduling | kCombinationEnrollment;
    // A reading of the fill kinds leaves the moves and the scheduling as they were.
    EXPECT_EQ(RememberCombinationOptions(remembered, kCombinationFillGap),
              kCombinationSwaps | kCombinationFillGap | kCombinationScheduling);
    // Moves, swaps and rooms form one group: reading rooms removes the remembered swaps, while
    // fill cell and scheduling stay.
    EXPECT_EQ(RememberCombinationOptions(remembered, kCombinationRooms | kCombinationEnrollment),
              kCombinationRooms | kCombinationFillCell | kCombinationScheduling | kCombinationEnrollment);
    // An empty reading replaces no group, but enrollment is taken from each reading as it stands
    // and so is cleared. The group choices survive a pane that offered nothing.
    EXPECT_EQ(RememberCombinationOptions(remembered, 0), remembered & ~kCombinationEnrollment);
}

TEST(CombinationOptionsTest, TextsAndIconsOfTheKinds)
{
    // A text is looked up for a single kind, and a value without one gives 0, as 3 does.
    EXPECT_EQ(GetCombinationOptionText(kCombinationRooms), 2502u);
    EXPECT_EQ(GetCombinationOptionText(kCombinationFillGap), 5743u);
    EXPECT_EQ(GetCombinationOptionText(3), 0u);
    EXPECT_EQ(GetCombinationOptionsIcon(kCombinationRooms), 2581u);
    EXPECT_EQ(GetCombinationOptionsIcon(kCombinationSwaps), 5421u);
    EXPECT_EQ(GetCombinationOptionsIcon(kCombinationFillCell | kCombinationEnrollment), 6464u);
    // The icon depends on the whole mask and not on one bit of it: moves with swaps give 5419,
    // while swaps alone give 5421. An empty mask has no icon and gives 0.
    EXPECT_EQ(GetCombinationOptionsIcon(kCombinationMoves | kCombinationSwaps), 5419u);
    EXPECT_EQ(GetCombinationOptionsIcon(0), 0u);
}

TEST(CombinationOptionsTest, TheResultsLabelCountsOnceTheFirstCombinationCameAndAtTheEnd)
{
    // The vocabulary is built on the application object, so the application comes first and is
    // destroyed last. Both must be in place before the phrases are read.
    CWinApp app{L"CombinationOptionsTest"};
    const EnglishVocabulary english{app};
    const CString searching = GetPhrase(5430);
    const CString combinations = GetPhrase(5419);
    // With an empty phrase the expected labels would shrink to their punctuation and could still
    // match, so the test stops here.
    ASSERT_FALSE(searching.IsEmpty());
    // During the search a count of 0 is left out; once the search has ended it is shown, as in the
    // last expectation.
    EXPECT_EQ(FormatCombinationsLabel(true, 0), searching + L"...");
    EXPECT_EQ(FormatCombinationsLabel(true, 3), searching + L"... (3)");
    EXPECT_EQ(FormatCombinationsLabel(false, 3), combinations + L" (3)");
    EXPECT_EQ(FormatCombinationsLabel(false, 0), combinations + L" (0)");
}

}  // namespace
}  // namespace test
