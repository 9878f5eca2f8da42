#pragma once
// Ids that several of the view's sources use; defined once, since the build may compile those
// sources as one unit.

#include "platform/win/BaseTypes.h"

inline constexpr UINT kDeleteAllCommand = 3932;
// Editing the cells of the timetable: moving, dragging, placing lessons.
inline constexpr UINT kEditCellsCommand = 3357;
inline constexpr UINT kMoveAllCommand = 5431;
inline constexpr UINT kSettingsCommand = 3940;
// The report page's caption drop-downs.
inline constexpr UINT kReportDaysDrop = 21851;
inline constexpr UINT kReportPeriodsDrop = 20436;
// Where a tip stands against its anchor.
inline constexpr int kTipBelow = 2;
inline constexpr int kTipBelowRightToLeft = 3;
