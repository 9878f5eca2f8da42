/*
 * Answers objects' questions about schedules in two ways. Counts and statistics read the data
 * hanging off the object itself, with one shared walk over its schedule and a different test for
 * each count. Calendar questions go to the current document, which is fetched anew on every call
 * and may be absent, so each method has an answer ready for that case.
 */
#include "schedule/SchedScheduleModel.h"

#include "foundation/data/DataObj.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/seams/SchedObjectStats.h"
#include "schedule/SchedSchedules.h"
#include "schedule/Schedule.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedDocument.h"

namespace {

// The whole cells, blocked ones too, over every day the object's schedule holds that pass the test.
template <class Counts>
int CountHeldCells(CObj& obj, Counts counts)
{
    CSchedObject* data = obj.m_pSchedObject;
    CSchedule* schedule = data != nullptr ? data->GetSchedule() : nullptr;
    if (schedule == nullptr)
        return 0;
    int cells = 0;
    // The total runs over all days: two matching cells on one day and one on another give 3.
    schedule->GetDays().ForEachDay([&](CObj* day, const CScheduleDay&) {
        // Minute 0 to kMaxMinute spans the day, so no cell is missed for its hour.
        const CSchedTime whole(day->m_selfRef, 0, CSchedTime::kMaxMinute);
        const CSchedCellPtr chain = schedule->GetCells(whole, false, true, false);
        for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next) {
            if (counts(*cell))
                ++cells;
        }
    });
    return cells;
}

}  // namespace

CSchedSchedules* CSchedScheduleModel::MainSchedules()
{
    CSchedDocument* document = GetSchedDocument();
    // The cast also gives null when the main schedules are of another type, so callers must test
    // the result.
    return document != nullptr ? dynamic_cast<CSchedSchedules*>(document->GetMainSchedules()) : nullptr;
}

bool CSchedScheduleModel::MakeSchedObject(CObj& obj)
{
    CSchedSchedules* schedules = MainSchedules();
    return schedules != nullptr && schedules->GetSchedObject(obj.m_selfRef, true) != nullptr;
}

void CSchedScheduleModel::AddStats(CObj& obj, const CDataObj& item, bool changes, CSchedObjectStats& stats)
{
    if (obj.m_pSchedObject == nullptr)
        return;
    // Adds to what the caller's stats already hold; nothing is reset first, and with nothing found
    // they stay unchanged.
    if (const CSchedObjectStats* found = obj.m_pSchedObject->GetStats(item, changes ? 1 : 0, true); found != nullptr)
        stats.Add(*found);
}

int CSchedScheduleModel::CountCells(CObj& obj)
{
    const int kind = obj.m_selfRef.GetKind();
    // Other kinds get 0 even if their schedule holds cells; CountScheduleCells counts for any
    // kind.
    if (kind != kKindActivity && kind != kKindSet)
        return 0;
    return CountHeldCells(obj, [](const CSchedCell&) { return true; });
}

int CSchedScheduleModel::CountCellsWith(CObj& obj, const CDataObj& ref)
{
    const int kind = ref.GetKind();
    return CountHeldCells(obj, [&](const CSchedCell& cell) {
        // The tests are alternatives within one cell, so a cell matching in several ways still
        // counts once.
        return cell.m_activity.IsSame(ref) || cell.m_blockedFor.IsSame(ref) || cell.GetObjects(kind).Find(ref) >= 0;
    });
}

int CSchedScheduleModel::CountCellsIn(CObj& obj, const CDataObj& ref)
{
    // Compares the day the cell itself carries, not the day being walked.
    return CountHeldCells(obj, [&](const CSchedCell& cell) { return cell.m_time.m_obj.IsSame(ref); });
}

int CSchedScheduleModel::CountScheduleCells(CObj& obj)
{
    return CountHeldCells(obj, [](const CSchedCell&) { return true; });
}

CSchedDay* CSchedScheduleModel::GetNextScheduleDay(const CSchedDay& day)
{
    CSchedDocument* document = GetSchedDocument();
    return document != nullptr ? document->GetNextScheduleDay(day) : nullptr;
}

CSchedDay* CSchedScheduleModel::GetDaySchedule(const CDataObj& day)
{
    CSchedDocument* document = GetSchedDocument();
    return document != nullptr ? document->GetDaySchedule(day) : nullptr;
}

void CSchedScheduleModel::LoadCells(const CSchedDay& day)
{
    if (CSchedDocument* document = GetSchedDocument(); document != nullptr)
        document->LoadCells(day);
}

CSchedDay* CSchedScheduleModel::GetDateSchedule(const COleDateTime& date, bool changes, bool create)
{
    CSchedDocument* document = GetSchedDocument();
    return document != nullptr ? document->GetDateSchedule(date, changes, create) : nullptr;
}

bool CSchedScheduleModel::IsHolidayDate(const COleDateTime& date)
{
    CSchedDocument* document = GetSchedDocument();
    return document != nullptr && document->IsHolidayDate(date);
}

bool CSchedScheduleModel::IsDayLessonArray(const CSchedLessonArray& lessons, const CDataObj& day)
{
    CSchedDocument* document = GetSchedDocument();
    // Without a document the answer is true, unlike IsHolidayDate, which then says false.
    return document == nullptr || document->IsDayLessonArray(lessons, day);
}
