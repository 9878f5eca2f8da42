#pragma once
// The lessons of one object: the rows of a day, each a range of minutes with texts, made from the
// periods of a period list or laid out as the plain time grid. Views, placements, conflict checks and
// reports ask an array which lessons a range covers, how far apart two ranges lie in lessons, and how
// a range falls into lessons. The document builds the arrays and keeps them in their sets
// (CSchedLessons); an array refers to its periods without owning them.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "model/SchedFilter.h"
#include "model/SchedTime.h"
#include "model/SchedTimes.h"
#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/String.h"

#include <algorithm>

class CObjLesson;
class CSchedLessonArray;
class CSchedLessons;

class CSchedLesson {
public:
    CSchedLesson() = default;
    CSchedLesson(const CSchedLesson&) = default;
    // Everything but the owner: a lesson stays in the array it was put in.
    CSchedLesson& operator=(const CSchedLesson& other);

    int GetLength() const { return m_end - m_start; }
    // A set start, an end of 1 or more and a length of 1 or more.
    bool IsValid() const;
    // The lesson comes from a period that is a break.
    bool IsBreakPeriod() const;
    // The live period object, null for a grid row.
    CObjLesson* GetPeriod() const;

    CSchedLessonArray* m_pOwner = nullptr;
    CDataObj m_period;  // empty for grid rows
    int m_index = 0;    // the row of a grid row
    CString m_strName;  // of a grid row, the clock text of its start
    CString m_strRange;
    CString m_strGroupName;
    CString m_strGroupRange;
    int m_start = -1;
    int m_end = -1;
    bool m_isBreak = false;  // skipped where lessons are counted or stepped over
    bool m_breakFlag = false;
};

// Two ranges, each looked up in its own array, and what GetDistance answers about them.
struct CSchedLessonDistance {
    CSchedTime first{};
    CSchedTime second{};
    const CSchedLessonArray* secondLessons = nullptr;
    bool countLessons = false;  // breaks are left out
    int distance = 0;
    CString name{};  // of the lesson both end in, when they do
};

class CSchedLessonArray : public CArray<CSchedLesson> {
public:
    enum : int { kPeriods = 0, kTimeGrid = 1 };

    explicit CSchedLessonArray(CSchedLessons* owner = nullptr);
    // The lessons and the numbers, not the filter nor the owning set.
    CSchedLessonArray& operator=(const CSchedLessonArray& other);
    // The same with only the other's first count lessons.
    void AssignFirst(const CSchedLessonArray& other, INT_PTR count);

    // Appends a copy that this array owns.
    void AddLesson(const CSchedLesson& lesson);

    // The lessons that the range overlaps, first to last; unset bounds stand for the array's. count
    // takes the lessons the range runs past from the first on, covered whether the range starts with
    // the first lesson and ends with the last. Without any, first 0, last -1 and false.
    bool FindLessons(const CSchedTime& time, int& first, int& last, bool* covered = nullptr, int* count = nullptr) const;
    // The distance in lessons from the first range to the second, 0 when both end in lessons of the
    // same name; false unless both ranges are valid and the second has an array.
    bool GetDistance(CSchedLessonDistance& request) const;
    // The lessons from the smaller index to the larger, the larger left out: those that are not
    // breaks, and the first one whatever it is.
    int CountLessons(int a, int b) const;
    // Moves the index by steps lessons (back for negative ones), stepping over breaks, no further than
    // the first lesson nor, unless pastEnd, the last; true when every step was made.
    bool StepIndex(int& index, int steps, bool pastEnd) const;

    // The lesson's bounds; for -1 or an index outside, the first set start and the last set end. -1
    // when there is none.
    int GetStart(int index) const;
    int GetEnd(int index) const;
    CSchedTime GetSpan(const CDataObj& obj) const;
    // Unset outside the array.
    CSchedTime GetLessonTime(const CDataObj& obj, int index) const;
    // The periods of the lessons from one index to another (-1: the last).
    CDataObjs GetPeriods(int from, int to) const;
    // The names of those lessons as a list text, each once.
    CString FormatNames(int from, int to) const;
    // The parts of the range in each lesson, in order; with gaps also the parts that no lesson covers,
    // and hadGap tells whether there were any.
    CSchedTimes SplitTime(const CSchedTime& time, bool withGaps, bool* hadGap = nullptr) const;

    bool ContainsPeriod(const CDataObj& period) const;
    bool HasBreak() const;
    bool HasNonBreak() const;
    bool HasFlaggedBreak() const;
    // False outside the array.
    bool IsBreak(int index) const;
    bool HasBreakPeriod() const;
    // Every lesson from a to b (-1: a alone) comes from a period that is a break.
    bool AllBreakPeriods(int a, int b) const;
    const CSchedLesson* FindByName(const CString& name) const;
    // In whole minutes over the lessons that are not breaks; 0 without one.
    int GetAverageLength() const;

    // By start where both have different ones, else by the periods' order; stable.
    void Sort();
    // Over sorted periods: a lesson ends where the next one starts, and one left without length goes,
    // its period emptied to 0-0. Every period seen is shown again in its collection's tree. True when a
    // lesson was cut or removed.
    bool TrimOverlaps();
    // The periods whose working bounds differ from their entered ones.
    CDataObjs GetChangedPeriods() const;

    CSchedLessons* m_pOwnerLessons;
    CSchedFilter m_filter;  // the days, and times of day, that the array applies to
    int m_kind = kPeriods;
    int m_timeStep = 5;
    int m_groupLength = -1;  // set for a grid
    int m_rowLength = -1;    // set for a grid

private:
    // Calls visit with each lesson from one index to another (-1: the last).
    template <class Visit>
    void ForLessons(int from, int to, Visit visit) const
    {
        if (to == -1)
            to = static_cast<int>(GetUpperBound());
        for (int i = std::max(from, 0); i <= to && i < GetSize(); ++i)
            visit((*this)[i]);
    }
};
