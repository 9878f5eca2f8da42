#pragma once
// What the rows of the institution, its vocabulary and the property definitions share between their
// building and their editing: the phrases they store texts under, and the setting values they ask for.

#include "platform/win/BaseTypes.h"

namespace school_rows {

inline constexpr UINT kYes = 2616;
inline constexpr UINT kNo = 2617;
inline constexpr UINT kEnabled = 5299;
inline constexpr UINT kMode = 6590;
// What the views refresh after a step of these edits: all but the cells' own marks.
inline constexpr DWORD kStepMask = 0xFABFFF;

// Vocabulary phrases edited from a definition's rows, stored as the vocabulary's texts.
inline constexpr UINT kDepartmentList = 6255;
inline constexpr UINT kExtracurricularTypes = 6516;
inline constexpr UINT kNotForSchedulingTypes = 6566;
// The online value whose activities take the distance from home.
inline constexpr int kOnlineWithDistance = 2;
// The entry-state values offered only to the conflicts' switches, which lie between these phrases.
inline constexpr DWORD kConflictsOnlyState = 2;
inline constexpr UINT kFirstConflictSwitch = 6346;
inline constexpr UINT kLastConflictSwitch = 6370;

}  // namespace school_rows
