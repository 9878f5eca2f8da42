#pragma once
// What objects ask of the schedules: the data the schedules of the calling thread's document keep for
// an object, its statistics on days, weeks and terms, its cell counts, the records of the days with
// their order, and the reading of a day's cells. The
// schedules are built above the object core and installed at start-up; tests install small ones of
// their own. Until then no object has schedule data.

class CDataObj;
class CObj;
class COleDateTime;
class CSchedDay;
class CSchedLessonArray;
class CSchedObjectStats;

class CObjScheduleModel {
public:
    // Makes the object's data in the schedules of the calling thread's document when missing; false
    // without a document, or when the schedules keep no data for the object.
    virtual bool MakeSchedObject(CObj& obj) = 0;
    // Adds into stats the statistics of the object's data on a day, week or term, those of the changes
    // mode when asked; nothing without data.
    virtual void AddStats(CObj& obj, const CDataObj& item, bool changes, CSchedObjectStats& stats) = 0;
    // Through the object's data (CObj::m_pSchedObject), 0 without it: its own cells (only activities and
    // sets count theirs), its cells shared with the referenced object, and its cells at that object.
    virtual int CountCells(CObj& obj) = 0;
    virtual int CountCellsWith(CObj& obj, const CDataObj& ref) = 0;
    virtual int CountCellsIn(CObj& obj, const CDataObj& ref) = 0;
    // Every cell that the object's schedule holds, whatever its kind.
    virtual int CountScheduleCells(CObj& obj) = 0;
    // The record of the day that follows the day in the document's calendar; null after the last, and
    // without a document.
    virtual CSchedDay* GetNextScheduleDay(const CSchedDay& day) = 0;
    // The record of a planned or changes day in the document's calendar, built when missing; null for
    // any other object, and without a document.
    virtual CSchedDay* GetDaySchedule(const CDataObj& day) = 0;
    // Reads the day's cells from the timetable file into the schedules (the changes of a changes day),
    // which sets the day's loaded flag; nothing without a document.
    virtual void LoadCells(const CSchedDay& day) = 0;
    // The record of the document's planned or changes day of the date, made with its day when missing and
    // asked; null without a document.
    virtual CSchedDay* GetDateSchedule(const COleDateTime& date, bool changes, bool create) = 0;
    // Whether a holiday of the document's institution that blocks lessons covers the date.
    virtual bool IsHolidayDate(const COleDateTime& date) = 0;
    // Whether the periods of the lesson times are those that their owner has on the day in the planned
    // timetable; true without a document.
    virtual bool IsDayLessonArray(const CSchedLessonArray& lessons, const CDataObj& day) = 0;

protected:
    ~CObjScheduleModel() = default;
};

// Null removes the schedules.
void SetScheduleModel(CObjScheduleModel* model);
// The installed schedules, or ones that keep no data for any object.
CObjScheduleModel& GetScheduleModel();
