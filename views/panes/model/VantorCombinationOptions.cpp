/*
 * Works out which search kinds a selection offers, which of them start ticked and what is
 * remembered, all as sums of option bits. The offered bits feed the default, and both feed the
 * choice together with the remembered bits. After the user ticks, the exclusions settle
 * conflicting kinds and the reading is merged back into the remembered bits. Enrollment is handled
 * apart throughout, because it accompanies another kind instead of competing with it.
 */
#include "views/panes/model/VantorCombinationOptions.h"

#include "foundation/data/ObjKinds.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr int kCombinationCellsKind = 7;
constexpr int kCombinationActivitiesKind = 6;
constexpr int kCombinationMovesGroup = kCombinationMoves | kCombinationSwaps | kCombinationRooms;
constexpr int kCombinationFillGroup = kCombinationFillGap | kCombinationFillCell;
constexpr UINT kCombinationsPhrase = 5419;
constexpr UINT kSearchingPhrase = 5430;
constexpr UINT kRoomsPluralPhrase = 2502;
constexpr UINT kRoomSingularPhrase = 2581;
constexpr UINT kEnrollmentPhrase = 6464;

struct CombinationOptionPhrases {
    int option;
    UINT text;
    UINT icon;
};
// Each entry holds a single option bit, so a lookup with several bits finds nothing here.
constexpr CombinationOptionPhrases kCombinationOptionPhrases[] = {
    {kCombinationMoves, 5420, 5420},       {kCombinationSwaps, 5421, 5421},
    {kCombinationFillGap, 5743, 5743},     {kCombinationFillCell, 5422, 5422},
    {kCombinationScheduling, 5425, 5425},  {kCombinationEnrollment, kEnrollmentPhrase, kEnrollmentPhrase},
    {kCombinationRooms, kRoomsPluralPhrase, kRoomSingularPhrase},
};

}  // namespace

int GetCombinationAvailableOptions(const CCombinationSelection& selection)
{
    const int enrollment = selection.usesStudents ? kCombinationEnrollment : 0;
    if (selection.kind == kCombinationActivitiesKind)
        return enrollment | kCombinationScheduling;
    if (selection.kind != kCombinationCellsKind)
        return 0;
    // Low half the room kind and high half 1, as in 0x10002. This test comes before the cell
    // tests, so such a selection offers Rooms alone, without Enrollment.
    if ((selection.filterWord & 0xFFFF) == kKindRoom && (selection.filterWord >> 16) == 1)
        return kCombinationRooms;
    if (selection.realCell)
        return enrollment | kCombinationMoves | kCombinationSwaps;
    // An empty cell can only be filled when the filter restricts the time; otherwise nothing is
    // offered, not even Enrollment.
    return selection.timeRestricted ? enrollment | kCombinationFillGap | kCombinationFillCell : 0;
}

// The two flags matter only when Moves, Swaps and Rooms are all offered. Otherwise Fill Gap wins
// if both fill kinds are offered, and failing that everything offered except Enrollment is the
// default: 1 + 2 + 32 gives 3.
int GetCombinationDefaultOption(int available, bool bottomShowsRooms, bool hasVisiblePeriods)
{
    if ((available & kCombinationMovesGroup) != kCombinationMovesGroup) {
        if ((available & kCombinationFillGroup) == kCombinationFillGroup)
            return kCombinationFillGap;
        return available & ~kCombinationEnrollment;
    }
    if (bottomShowsRooms)
        return kCombinationRooms;
    return hasVisiblePeriods ? kCombinationMoves | kCombinationSwaps : kCombinationRooms;
}

int ChooseCombinationOptions(int available, int remembered, int defaultOption)
{
    // The remembered bits may stem from another kind of selection, so those not offered now are
    // dropped. Enrollment is left out here because on its own it must not suppress the default.
    int chosen = remembered & ~kCombinationEnrollment & available;
    if (chosen == 0)
        chosen = defaultOption;
    if ((remembered & available & kCombinationEnrollment) != 0)
        chosen |= kCombinationEnrollment;
    // Fill Gap cannot go with Enrollment. With 44 offered and 36 remembered, the choice is 4, then
    // 36 with Enrollment, and ends as 40.
    if ((chosen & kCombinationEnrollment) != 0 && (chosen & kCombinationFillGap) != 0)
        chosen = (chosen & ~kCombinationFillGap) | kCombinationFillCell;
    return chosen;
}

int ExcludeCombinationOptions(int ticked)
{
    // A reading does not tell which kind was ticked last, so a fixed side wins: 65 becomes 1, and
    // 12 becomes 4.
    if ((ticked & (kCombinationMoves | kCombinationSwaps)) != 0)
        ticked &= ~kCombinationRooms;
    if ((ticked & kCombinationFillGroup) == kCombinationFillGroup)
        ticked &= ~kCombinationFillCell;
    return ticked;
}

// Here the option just ticked is known, so the exclusion works in both directions, unlike in
// ExcludeCombinationOptions. Moves and Swaps do not untick each other.
int GetCombinationOptionsUntickedBy(int option)
{
    switch (option) {
    case kCombinationMoves:
    case kCombinationSwaps:
        return kCombinationRooms;
    case kCombinationFillGap:
        return kCombinationFillCell;
    case kCombinationFillCell:
        return kCombinationFillGap;
    case kCombinationRooms:
        return kCombinationMoves | kCombinationSwaps;
    default:
        return 0;
    }
}

int RememberCombinationOptions(int remembered, int read)
{
    // A group absent from the reading keeps its old choice: 68 remembered and 1 read give 5, with
    // Rooms replaced by Moves and Fill Gap kept. The int{} gives the braced list a single element
    // type, without which the loop would not compile.
    for (const int group : {kCombinationMovesGroup, kCombinationFillGroup, int{kCombinationScheduling}})
        if ((read & group) != 0)
            remembered = (remembered & ~group) | (read & group);
    // Enrollment has no group, so its absence from the reading clears it.
    return (remembered & ~kCombinationEnrollment) | (read & kCombinationEnrollment);
}

UINT GetCombinationOptionText(int option)
{
    for (const CombinationOptionPhrases& phrases : kCombinationOptionPhrases)
        if (phrases.option == option)
            return phrases.text;
    return 0;
}

UINT GetCombinationOptionsIcon(int options)
{
    // Enrollment outranks whatever it is combined with. Other sums, such as 3 for Moves and Swaps,
    // match no entry and get the general icon.
    if ((options & kCombinationEnrollment) != 0)
        return kEnrollmentPhrase;
    for (const CombinationOptionPhrases& phrases : kCombinationOptionPhrases)
        if (phrases.option == options)
            return phrases.icon;
    return options != 0 ? kCombinationsPhrase : 0;
}

CString FormatCombinationsLabel(bool searching, int thumbnails)
{
    CString label = searching ? GetPhrase(kSearchingPhrase) + L"..." : GetPhrase(kCombinationsPhrase);
    // A count of 0 is left out while searching but shown as " (0)" afterwards, which tells an
    // empty result from one still pending.
    if (!searching || thumbnails > 0) {
        CString count;
        count.Format(L" (%d)", thumbnails);
        label += count;
    }
    return label;
}
