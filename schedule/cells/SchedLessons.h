#pragma once
// A set of lesson arrays, as the document builds one from a time scale: the arrays of its period
// lists, which of them applies to a day, to a weekday or to any day in planned and in changes mode,
// the plain time grid with its one-row group grid, and the day's overall bounds and time step. The
// set owns its arrays; a set that is shared stays while a reader holds one of them.

#include "foundation/data/DataObj.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/cells/SchedLessonArrayHold.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

class CObj;

class CSchedLessons : public std::enable_shared_from_this<CSchedLessons> {
public:
    static constexpr int kWeekdays = 7;  // 0 Sunday to 6 Saturday

    CSchedLessons();
    CSchedLessons(const CSchedLessons&) = delete;
    // The settings, copies of the other set's arrays with the day, weekday and default entries pointing
    // at the copies, and the grids.
    CSchedLessons& operator=(const CSchedLessons& other);
    ~CSchedLessons();

    // The array for a reader to hold: with its set when the set is shared, so that the set lives until
    // the last reader lets go; else, an array of no set or of a set with one owner, as a plain
    // reference that lives as its owner says. Null for null.
    static CSchedLessonArrayHold Hold(const CSchedLessonArray* array);

    // Drops every array and puts the settings back as a new set has them.
    void Reset();
    // A new empty array of the set.
    CSchedLessonArray& AddArray();

    // The first merge takes the other set's step and lengths, later ones the smaller of each; the day
    // widens to take in the other's.
    void MergeSettings(const CSchedLessons& other);
    // Widens the day: an earlier set start, a later set end, a day whose start is not before its end
    // running past midnight. The step is kept a divisor of both.
    void ExtendDay(int start, int end);
    // Keeps the time step a divisor of the minute: 15, 10, 5 or 1, the largest that divides it and is
    // no larger than the step was.
    void AdjustStep(int minute);
    // Lays the time grid out over the day in rows of the row length, grouped by the group length, and
    // the group grid as one row over all of it; nothing until the day has both bounds.
    void BuildTimeGrid();

    // The array for the day: its own, else its weekday's, else the one of a day it shares its timetable
    // with, else for a dated planned day that of the generic day of its date, else the default; the
    // other mode's wherever the asked mode has none. Null when there is none at all.
    CSchedLessonArray* GetDayLessons(const CDataObj& day, bool changesMode) const;

    bool AnyHasNonBreak() const;
    bool AnyHasBreakPeriod() const;
    bool AnyNotEmpty() const;

    std::vector<std::unique_ptr<CSchedLessonArray>> m_arrays;
    // By mode: 0 planned, 1 changes.
    std::array<CSchedLessonArray*, 2> m_defaultArrays{};
    std::array<std::array<CSchedLessonArray*, kWeekdays>, 2> m_weekdayArrays{};
    std::array<std::unordered_map<const CObj*, CSchedLessonArray*>, 2> m_dayArrays;
    std::array<bool, 2> m_modeFlags{};  // from the time scale's mode
    int m_timeStep = 5;
    int m_groupLength = 60;
    int m_rowLength = 30;
    bool m_ownScale = false;  // built from a time scale of its own
    // Lessons laid out past the day's end carry on at the next day, from the day start in minutes.
    bool m_continuesNextDay = false;
    CDataObj m_scaleObject;
    bool m_firstMerge = true;
    int m_dayStart = -1;
    int m_dayEnd = -1;  // may pass 1440
    CSchedLessonArray m_timeGrid{this};
    CSchedLessonArray m_groupGrid{this};

private:
    // The steps of GetDayLessons before the default, over the days not visited yet.
    CSchedLessonArray* FindDayLessons(const CDataObj& day, int mode, std::vector<const CObj*>& visited) const;
    CSchedLessonArray* FindWeekdayLessons(int weekday, int mode) const;
};
