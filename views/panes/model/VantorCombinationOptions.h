#pragma once
// The combinations pane's search kinds as option bits, with their rules without the pane's window:
// the kinds a selection offers and the one it starts with, the choice the kind list is filled from,
// the exclusions of a reading and of a ticked kind, the choice remembered per group, the kinds' texts
// and icons, and the label of the results tab.

#include "platform/mfc/values/String.h"

enum CombinationOption : int {
    kCombinationMoves = 1,
    kCombinationSwaps = 2,
    kCombinationFillGap = 4,
    kCombinationFillCell = 8,
    kCombinationScheduling = 16,
    kCombinationEnrollment = 32,
    kCombinationRooms = 64,
};

// What the offered kinds depend on.
struct CCombinationSelection {
    int kind = -1;  // 7 cells, 6 activities
    int filterWord = 0;  // object kind 2 with high half 1: a room of a resource schedule
    bool realCell = false;  // the chain's first cell is a lesson, not an empty one
    bool timeRestricted = false;  // the selection's filter has a time restriction
    bool usesStudents = false;  // the institution uses students
};

int GetCombinationAvailableOptions(const CCombinationSelection& selection);
// For the offered kinds; the rooms or the moves and swaps by what the bottom schedule shows and
// whether there are periods to move to.
int GetCombinationDefaultOption(int available, bool bottomShowsRooms, bool hasVisiblePeriods);
// The kinds the list is filled with ticked: the remembered choice within the offered kinds, else the
// default; Enrollment when remembered and offered, with Fill Cell in place of Fill Gap.
int ChooseCombinationOptions(int available, int remembered, int defaultOption);
// The ticked kinds read with their exclusions: Moves or Swaps drop Rooms, Fill Gap drops Fill Cell.
int ExcludeCombinationOptions(int ticked);
// The kinds that ticking the one unticks.
int GetCombinationOptionsUntickedBy(int option);
// The remembered choice after the list closed: each group of kinds ({Moves, Swaps, Rooms},
// {Fill Gap, Fill Cell}, {Scheduling}) taken from the reading when it holds any of the group, and
// Enrollment as read.
int RememberCombinationOptions(int remembered, int read);
// Phrases: a kind's text, and the icon of a combination of kinds.
UINT GetCombinationOptionText(int option);
UINT GetCombinationOptionsIcon(int options);
// "Searching..." before the first combination, then with their count, and "Combinations" with the
// count once the search ended.
CString FormatCombinationsLabel(bool searching, int thumbnails);
