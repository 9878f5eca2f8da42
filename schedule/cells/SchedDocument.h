#pragma once
// What the schedule model asks of the calling thread's document: its main set of schedules, the records
// of its calendar, its lesson times and the days that its days show, the numbering of its cells, the
// counting of their statistics, and the notices that a
// day was loaded or changed. The document sits above the schedules and installs itself on each thread
// that works on it; tests install small ones of their own.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "model/SchedTime.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"
#include "schedule/cells/SchedLessonArrayHold.h"

#include <list>
#include <optional>
#include <utility>
#include <vector>

class CDataContainerFile;
class CDataObj;
class CObj;
class CSchedBrowse;
class COleDateTime;
class CListTempActivities;
class CSchedCell;
class CSchedChanges;
class CSchedDay;
class CSchedLessons;
class CSchedScheduleSet;
class CSchedStatsFiller;

class CSchedDocument {
public:
    virtual CSchedScheduleSet* GetMainSchedules() = 0;
    // The record of a planned or changes day, built when missing; null for any other object.
    virtual CSchedDay* GetDaySchedule(const CDataObj& day) = 0;
    // The calendar that objects ask through the schedule model: the day after a day's record, the
    // reading of a day's cells, the record of a date's day, the blocking holidays, and whether lesson
    // times are those of their owner on the day.
    virtual CSchedDay* GetNextScheduleDay(const CSchedDay& day) = 0;
    virtual void LoadCells(const CSchedDay& day) = 0;
    virtual CSchedDay* GetDateSchedule(const COleDateTime& date, bool changes, bool create) = 0;
    virtual bool IsHolidayDate(const COleDateTime& date) = 0;
    virtual bool IsDayLessonArray(const CSchedLessonArray& lessons, const CDataObj& day) = 0;
    // The days whose cells the day shows where it has none of its own (a dated day's generic days).
    virtual CDataObjs GetSourceDays(const CDataObj& day) = 0;
    // The day's schedule record carries changes of its own.
    virtual bool IsChangedDay(const CDataObj& day) = 0;
    // The manual number of the cell when it has one, else the one counted over its activity's cells.
    virtual int GetSequenceNumber(const CSchedCell& cell) = 0;
    // The lesson times that apply to an activity or set at the time, and to any other object; null for
    // none. The reader holds them: they stay as they are while it does, whatever is built meanwhile.
    virtual CSchedLessonArrayHold GetActivityLessonArray(const CDataObj& activity, const CSchedTime& time) = 0;
    virtual CSchedLessonArrayHold GetLessonArray(const CDataObj& obj, const CSchedTime& time) = 0;
    // The minutes that must lie free between an in-person and an online activity, where the institution
    // has online activities; 0 for none.
    virtual int GetOnlineGap() = 0;
    // The subjects that the student chose in the terms (all terms for none) and is enrolled in no
    // activity of; with a subject given, only that one.
    virtual CDataObjs GetUnmetElections(const CDataObj& student, const CDataObj& subject, const CDataObjs& terms) = 0;
    // Makes the listed objects the cell's candidates of the kind, standing in for its activity with a
    // temporary one from the list where the activity does not offer them.
    virtual void SetCellCandidates(CSchedCell& cell, int kind, const CDataObjs& list, CListTempActivities& temporary) = 0;
    // The conflict store's generation, which the checked days of objects carry.
    virtual int GetConflictGeneration() = 0;
    // The progress bar and text window of the calling thread's main window, for the progress of long
    // edits; false on a thread without one.
    virtual bool GetProgressWindows(HWND& bar, HWND& text) = 0;
    // What counts the statistics of cells; null while the document has none.
    virtual CSchedStatsFiller* GetStatsFiller() = 0;
    virtual void OnDayLoaded(const CDataObj& day) = 0;
    virtual void OnDayChanged(const CDataObj& day) = 0;
    // The institution's switch of a conflict kind, by the kind's name phrase: 0 off, else on.
    virtual int GetConflictSwitch(UINT namePhrase) = 0;
    // The minutes of a day that the timetable shows, on no object: 0 to 1440 unless set otherwise.
    virtual CSchedTime GetDayRange() = 0;
    // The file's parts, among them each day's cells; null while the document has none.
    virtual CDataContainerFile* GetContainer() = 0;
    // Nested: while frozen, OnDayChanged marks neither the file's cells nor the day modified, as a
    // day is read from its part.
    virtual void FreezeCellsModified(bool freeze) = 0;
    // The tracking of what changes days do differently from their plan; null while there is none.
    virtual CSchedChanges* GetChanges() = 0;
    // The records of every planned and changes day of the calendar.
    virtual std::vector<CSchedDay*> GetScheduleDays() = 0;
    // The document's own lesson times, whose day bounds frame each day's changes.
    virtual const CSchedLessons& GetDefaultLessons() = 0;
    // The windows of the document's views, which recalculations tell of their results.
    virtual std::vector<HWND> GetViewWindows() = 0;
    // Moves the day by steps in the browse's days: with a period name counting only the days whose
    // lesson times for the cell have a period of that name (their lesson times going to lessons when
    // asked), else skipping the dated holidays where the calendar says so. False when no day lies
    // there; a document without such a calendar has none.
    virtual bool FindAdjacentDayLesson(const CSchedCell& /*cell*/, const CSchedBrowse* /*browse*/, CDataObj& /*day*/,
                                       int /*steps*/, const CString& /*periodName*/, bool /*wrap*/,
                                       const CSchedLessonArray** /*lessons*/)
    {
        return false;
    }

protected:
    ~CSchedDocument() = default;
};

// Null removes the document of the calling thread.
void SetSchedDocument(CSchedDocument* document);
// Null when the calling thread has none.
CSchedDocument* GetSchedDocument();

// While one lives on the calling thread, a day's source days are asked of the thread's document once:
// for a query or a filing, during which the calendar stays as it is, that reads many slots of a day.
// An inner one leaves the answers to the outermost.
class CSchedSourceDaysMemo {
public:
    CSchedSourceDaysMemo();
    ~CSchedSourceDaysMemo();
    CSchedSourceDaysMemo(const CSchedSourceDaysMemo&) = delete;
    CSchedSourceDaysMemo& operator=(const CSchedSourceDaysMemo&) = delete;

    // The thread's document's answer for the day (none without a document), asked only while a memo
    // lives on the thread, and kept as long as it does.
    static const CDataObjs& GetSourceDays(const CDataObj& day);

private:
    using Answer = std::pair<const CObj*, CDataObjs>;

    bool m_outermost;
    // The first answer kept, and a list of the others, so that an answer stays where it is while the
    // reading of a source day adds others; a query of one day allocates nothing here.
    std::optional<Answer> m_first;
    std::list<Answer> m_days;
};
