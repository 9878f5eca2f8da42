#pragma once
// The scheduled lessons of the selection as rows: one per placed cell, per lesson, or per activity and
// day while neither the period nor the times show, with the cell's objects, texts and properties; and,
// on the screen or when the print set asks for blocked cells, the blocked cells with notes, the blocked
// periods an object leaves empty and the holidays of dated days.

#include "model/SchedTime.h"
#include "reports/RepReport.h"

#include <map>
#include <vector>

class CObjInstitution;
class CObj;
class CSchedCellPtr;
class CSchedLesson;
class CSchedLessonArray;

class CRepReportSchedule : public CRepReport {
public:
    static constexpr int kReportType = 12;
    static constexpr int kCategory = 2;
    static constexpr int kColumnSequence = 24;
    static constexpr int kColumnType = 22;
    static constexpr int kColumnLink = 23;
    static constexpr int kColumnWeek = 38;
    static constexpr int kColumnAssistant = 54;
    static constexpr int kColumnObserver = 55;
    // Present only through the stored formats: the cells of one lesson form one row.
    static constexpr int kColumnLessonGroups = 58;
    // Plus the id of a user-defined cell property.
    static constexpr int kFirstPropertyColumn = 100;
    // The bit of the grid's merge flags that joins equal cells of consecutive lessons.
    static constexpr UINT kMergeConsecutive = 2;

    // The merge-flag word of the calling thread's timetable view, which the views install; without it
    // the flags are 0, as on a thread without a view.
    using MergeFlagsLookup = UINT (*)();
    static void SetMergeFlagsLookup(MergeFlagsLookup lookup);

    explicit CRepReportSchedule(CRepUserData* userData);

    void GetObjectKinds(std::map<int, int>& kinds) const override;
    void DefineColumns() override;
    bool Build() override;

    // The rows of the chain's cells: in free mode only blocked cells with a note, or the lesson's
    // blocked period when nothing is placed in it; with merge every cell joins the first row. With the
    // lesson array equal cells of consecutive lessons join under the merge flags.
    void AddCellRows(const CDataObj& object, const CDataObj& day, const CSchedCellPtr& cells,
                     const CSchedLesson* lesson, bool merge, const CSchedLessonArray* lessons, bool freeMode);
    // A row of a time on a day without a placed cell: a blocked period or a holiday.
    void AddTimeRow(const CDataObj& object, const CSchedTime& time, const CSchedLesson* lesson, const CString& text);

    UINT GetMergeFlags() const { return m_mergeFlags; }

private:
    // The print set asks for blocked cells; printing without sets prints them.
    bool ArePrintingBlockedCells() const;
    // The day with the filter's times when both are set in order, else with the fallback's.
    CSchedTime GetRange(const CDataObj& day, int fallbackStart, int fallbackEnd) const;
    // The category, the day, the time and the activity, one a line.
    CString GetRowKey(const CSchedTime& time, const CDataObj& activity) const;
    // The day, its week and the filter's terms that hold it.
    void SetDayCells(CRepRow& row, const CDataObj& day) const;
    // The cells of each lesson of a day, of all activities that share the lesson's array.
    using LessonGroups = std::map<const CSchedLesson*, CSchedCellPtr>;
    // Null groups: the rows go in at once.
    void AddActivityRows(const std::vector<CObj*>& activities, bool merge, bool byLessons,
                         std::vector<LessonGroups>* groups);
    void AddBlockedRows(bool byLessons);
    // The end of the last of the consecutive lessons holding cells equal to the cell, which are marked
    // handled; the cell's own end without them.
    int JoinConsecutive(CSchedCell& cell, const CSchedLessonArray& lessons) const;
    void SetCellValues(CRepRow& row, const CDataObj& object, const CSchedCell& cell, const CSchedLesson* lesson,
                       int end, bool merge);

    CObjInstitution* m_school;
    UINT m_mergeFlags = 0;
    bool m_assistants = false;
    bool m_observers = false;
};
