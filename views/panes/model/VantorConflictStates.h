#pragma once
// The availability state that a choice list shows beside a candidate object, from the conflict flags
// the candidate would get: the two marks of bits 8 and 9 stay, and the low byte becomes the state of
// the gravest conflict (4 bit 1, 5 bit 2, 6 bit 5, 2 bit 3, 3 bit 4, 1 bit 0), 0 without any.

int ConflictFlagsToState(int flags);
