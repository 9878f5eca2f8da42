/*
 * Hands out the installed schedule model, or a fallback that holds no data, so callers get a
 * reference and need no null check. The installed model is not owned and must outlive its
 * installation.
 */
#include "model/seams/ObjScheduleModel.h"

namespace {

class CNoSchedules final : public CObjScheduleModel {
public:
    bool MakeSchedObject(CObj&) override { return false; }
    // Leaves stats as they came, so a sum the caller is building up keeps its figures.
    void AddStats(CObj&, const CDataObj&, bool, CSchedObjectStats&) override {}
    int CountCells(CObj&) override { return 0; }
    int CountCellsWith(CObj&, const CDataObj&) override { return 0; }
    int CountCellsIn(CObj&, const CDataObj&) override { return 0; }
    int CountScheduleCells(CObj&) override { return 0; }
    CSchedDay* GetNextScheduleDay(const CSchedDay&) override { return nullptr; }
    CSchedDay* GetDaySchedule(const CDataObj&) override { return nullptr; }
    void LoadCells(const CSchedDay&) override {}
    CSchedDay* GetDateSchedule(const COleDateTime&, bool, bool) override { return nullptr; }
    bool IsHolidayDate(const COleDateTime&) override { return false; }
    // True where the other yes-or-no answers are false: with no timetable to differ from, the
    // lesson times are accepted.
    bool IsDayLessonArray(const CSchedLessonArray&, const CDataObj&) override { return true; }
};

CNoSchedules g_noSchedules;
CObjScheduleModel* g_model = nullptr;

}  // namespace

void SetScheduleModel(CObjScheduleModel* model)
{
    g_model = model;
}

CObjScheduleModel& GetScheduleModel()
{
    return g_model != nullptr ? *g_model : g_noSchedules;
}
