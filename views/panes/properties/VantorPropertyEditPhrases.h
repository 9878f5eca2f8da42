/*
 * Numbers that GetPhrase turns into text, named here so that the edits pick a message or title by
 * constant.
 */
#pragma once
// The phrases that the property edits show and title their steps with.

#include "platform/win/BaseTypes.h"

namespace property_edit_phrases {

inline constexpr UINT kYes = 2616;
inline constexpr UINT kResource = 2620;
inline constexpr UINT kActivity = 3842;
inline constexpr UINT kAdd = 3673;
inline constexpr UINT kLength = 2580;
inline constexpr UINT kSpan = 5934;
inline constexpr UINT kQuantity = 2578;
inline constexpr UINT kDay = 3615;
inline constexpr UINT kTimeRange = 5284;
inline constexpr UINT kNote = 3882;
inline constexpr UINT kColor = 2043;
inline constexpr UINT kChange = 2197;
inline constexpr UINT kAllocatingResources = 5900;
inline constexpr UINT kModifyingActivities = 5766;
// Balloon text when CanEditSelection or CanEditCells refuses because everything lies outside the
// department.
inline constexpr UINT kOutsideDepartment = 6552;
inline constexpr UINT kPlannedInChangesMode = 6164;
inline constexpr UINT kTimeOutsideScale = 5908;
// Title of the time-scale balloon, whose text is kTimeOutsideScale; refusal balloons have no
// title.
inline constexpr UINT kWarning = 2981;
inline constexpr UINT kAddedOneCell = 6162;
inline constexpr UINT kAddedCells = 6163;

}  // namespace property_edit_phrases
