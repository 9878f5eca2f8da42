#pragma once
// What objects ask of the schedules, answered by the main schedules of the calling thread's document
// and, for its calendar, by the document itself. Installed once at start-up.

#include "model/seams/ObjScheduleModel.h"

class CSchedSchedules;

class CSchedScheduleModel final : public CObjScheduleModel {
public:
    bool MakeSchedObject(CObj& obj) override;
    void AddStats(CObj& obj, const CDataObj& item, bool changes, CSchedObjectStats& stats) override;
    int CountCells(CObj& obj) override;
    int CountCellsWith(CObj& obj, const CDataObj& ref) override;
    int CountCellsIn(CObj& obj, const CDataObj& ref) override;
    int CountScheduleCells(CObj& obj) override;
    CSchedDay* GetNextScheduleDay(const CSchedDay& day) override;
    CSchedDay* GetDaySchedule(const CDataObj& day) override;
    void LoadCells(const CSchedDay& day) override;
    CSchedDay* GetDateSchedule(const COleDateTime& date, bool changes, bool create) override;
    bool IsHolidayDate(const COleDateTime& date) override;
    bool IsDayLessonArray(const CSchedLessonArray& lessons, const CDataObj& day) override;

private:
    // The document's main schedules; null without a document, or when its main set keeps no data.
    static CSchedSchedules* MainSchedules();
};
