#pragma once
// Where the view keeps its layout settings among a browse's general fields, each under its name.

#include "schedule/browse/SchedBrowse.h"

// The host of a browse (the high word of its kind word): 0 a tab, 1 the bottom pane, 2 the mini schedule.
inline constexpr int kBrowseHostTab = 0;
inline constexpr int kBrowseHostBottomPane = 1;
inline constexpr int kBrowseHostMiniSchedule = 2;

inline int BrowseKind(const CSchedBrowse& browse) { return browse.m_viewKind & 0xFFFF; }
inline int BrowseHost(const CSchedBrowse& browse) { return browse.m_viewKind >> 16; }
inline bool IsMergedBrowse(const CSchedBrowse& browse) { return browse.m_oneObjectLayout != 0; }
inline void SetMergedBrowse(CSchedBrowse& browse, bool merged) { browse.m_oneObjectLayout = merged ? 1 : 0; }
// The browse's own layout code for one object or for several, -1 for the options' default.
inline int& BrowseOwnLayout(CSchedBrowse& browse, bool several) { return browse.m_selections[several ? 4 : 3]; }
inline int BrowseOwnLayout(const CSchedBrowse& browse, bool several) { return browse.m_selections[several ? 4 : 3]; }

inline BYTE& TwoLineDayHeader(CSchedBrowse& browse) { return browse.m_displayFlags[0]; }
inline BYTE& TwoLinePeriodHeader(CSchedBrowse& browse) { return browse.m_displayFlags[1]; }
inline BYTE& RederiveBrowseDays(CSchedBrowse& browse) { return browse.m_displayFlags[2]; }
inline BYTE& ProportionalBrowseTime(CSchedBrowse& browse) { return browse.m_displayFlags[3]; }
inline bool HasTwoLineDayHeader(const CSchedBrowse& browse) { return browse.m_displayFlags[0] != 0; }
inline bool HasTwoLinePeriodHeader(const CSchedBrowse& browse) { return browse.m_displayFlags[1] != 0; }
inline bool HasProportionalTime(const CSchedBrowse& browse) { return browse.m_displayFlags[3] != 0; }

// The periods list and the time-scale list that every day shares; null when the days differ.
inline CSchedLessonArrayHold& CommonPeriods(CSchedBrowse& browse) { return browse.m_lessonArrays[0]; }
inline CSchedLessonArrayHold& CommonTimeScale(CSchedBrowse& browse) { return browse.m_lessonArrays[1]; }
// The first slot shown and the largest slot count of a day.
inline int& BrowseFirstSlot(CSchedBrowse& browse) { return browse.m_rowValues[0]; }
inline int& BrowseSlotCount(CSchedBrowse& browse) { return browse.m_rowValues[1]; }
inline int BrowseFirstSlot(const CSchedBrowse& browse) { return browse.m_rowValues[0]; }
inline int BrowseSlotCount(const CSchedBrowse& browse) { return browse.m_rowValues[1]; }
// Minute limits of the times shown, -1 for none.
inline int BrowseStartLimit(const CSchedBrowse& browse) { return browse.m_values[0]; }
inline int BrowseEndLimit(const CSchedBrowse& browse) { return browse.m_values[1]; }
// Copied from the cell options as the grid is built: how a changes day shows lessons no longer held
// (0 not, 1 marked canceled, 2 struck through), and whether a printed changes day collects its cells
// afresh for every time range.
inline int& BrowseCanceledCells(CSchedBrowse& browse) { return browse.m_optionsSetting; }
inline int BrowseCanceledCells(const CSchedBrowse& browse) { return browse.m_optionsSetting; }
inline BYTE& BrowseRegroupsCells(CSchedBrowse& browse) { return browse.m_optionsFlag; }
